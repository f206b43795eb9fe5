/*
 * Builds the import dialog from the DataImport control models and sends what its widgets report to
 * DataImport's functions. InstallDataImportWindow fills DataImport::Hooks() with the functions
 * that show and close the dialog, so the controller can reach it without knowing the class. At
 * most one dialog is held, in theWindow, and a close is reported back through closeEvent.
 */
#include "mainwindow/views/DataImportWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/MenuCommands.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {
// Becomes null by itself when the dialog is deleted, so the tests of it below stay valid after
// WA_DeleteOnClose has done its work.
QPointer<DataImportWindow> theWindow;
}  // namespace

DataImportWindow::DataImportWindow(QWidget* parent) : QDialog(parent) {
  ui::ChildWindow(*this, QStringLiteral("DataImport"), Qt::NonModal, QStringLiteral("Import Delimited Text Data"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // A larger desktop font gets a larger window in the same proportions.
  const double k = ui::DesignScale();
  ui::SetWindowSize(*this, QSize(ui::Scaled(DataImport::kWidth, k), ui::Scaled(DataImport::kHeight, k)));
  content_ = new QWidget(this);
  content_->setGeometry(0, 0, width(), height());
  form_ = std::make_unique<ui::FormWidget>(DataImport::Controls, [this](int) { return content_; }, k);
  form_->Build();
  // A QDialog gives its push buttons the auto-default role, which would let Return press one. This
  // has to follow Build(), since findChildren sees just the buttons that exist by then.
  for (QPushButton* b : content_->findChildren<QPushButton*>()) b->setAutoDefault(false);
  // The index is captured by value, so a click on ImportOp[2] calls ImportOpAction(2).
  for (int i = 0; i < 4; ++i)
    if (auto* b = form_->As<QAbstractButton>(DataImport::ImportOp[i]))
      ui::Connect(b, &QAbstractButton::clicked, this, [i] { DataImport::ImportOpAction(i); });
  // The field's model takes the typed text first (the form's own connection).
  if (auto* e = form_->As<QLineEdit>(DataImport::DataImportT2)) {
    ui::Connect(e, &QLineEdit::textEdited, this, [] { DataImport::DataImportT2TextChange(); });
    // Read by the choice beside it, whose delimiter it holds.
    e->setAccessibleName(QStringLiteral("Other Delimiter"));
  }
  if (auto* b = form_->As<QAbstractButton>(DataImport::CheckBox1))
    ui::Connect(b, &QAbstractButton::clicked, this, [] { DataImport::NamesChange(); });
  if (auto* b = form_->As<QAbstractButton>(DataImport::PushButton1))
    ui::Connect(b, &QAbstractButton::clicked, this, [] {
      DataImport::Import();
      if (MainWindow::CommandLinks.afterCommand) MainWindow::CommandLinks.afterCommand();
    });
  if (auto* b = form_->As<QAbstractButton>(DataImport::PushButton3))
    ui::Connect(b, &QAbstractButton::clicked, this, [] { DataImport::Cancel(); });
  form_->SetFocusOrder({&DataImport::DataImportT2, &DataImport::PushButton1, &DataImport::DataImportGrid1, &DataImport::ImportOp[0], &DataImport::ImportOp[1], &DataImport::ImportOp[2], &DataImport::ImportOp[3], &DataImport::CheckBox1, &DataImport::PushButton3});
}

DataImportWindow::~DataImportWindow() = default;

DataImportWindow* DataImportWindow::Instance() { return theWindow; }

void DataImportWindow::closeEvent(QCloseEvent* e) {
  ui::Handle([] { DataImport::Closed(); });
  QDialog::closeEvent(e);
}

void InstallDataImportWindow(QWidget* mainWindow) {
  auto& hooks = DataImport::Hooks();
  hooks.show = [mainWindow] {
    // A dialog that still exists is presented again where the user left it; only a new one is
    // built and centred.
    if (!theWindow) {
      theWindow = new DataImportWindow(mainWindow);
      theWindow->setAttribute(Qt::WA_DeleteOnClose);
      ui::ClosesAfterItsAction(*theWindow);
      // Centred over the main window.
      const QRect m = mainWindow->frameGeometry();
      // With the main window's centre at (960, 540) and a dialog of 400 by 300, the corner goes to
      // (760, 390).
      theWindow->move(m.center() - QPoint(theWindow->width() / 2, theWindow->height() / 2));
    }
    ui::Present(*theWindow);
  };
  hooks.close = [] {
    if (theWindow) theWindow->close();
  };
  // The show hook holds mainWindow as a bare pointer, so the hooks are emptied when that window is
  // destroyed.
  ui::ConnectQuietly(mainWindow, &QObject::destroyed, mainWindow, [] { DataImport::Hooks() = {}; });
}

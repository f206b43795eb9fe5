/*
 * Builds the paste preview from the DataView1 control models and sends its buttons to DataView1's
 * functions. InstallDataView1Window fills DataView1::Hooks(), through which the controller shows,
 * closes and resizes the dialog; its height comes from DataView1::Height(), at opening and on each
 * resize. theWindow refers to the latest dialog and turns null when that one is deleted.
 */
#include "mainwindow/views/DataView1Window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/MenuCommands.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {
QPointer<DataView1Window> theWindow;
}  // namespace

DataView1Window::DataView1Window(QWidget* parent) : QDialog(parent) {
  ui::ChildWindow(*this, QStringLiteral("DataView1"), Qt::WindowModal, QStringLiteral("Clipboard Contents"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setSizeGripEnabled(true);
  content_ = new QWidget(this);
  // A larger desktop font gets a larger window in the same proportions.
  scale_ = ui::DesignScale();
  // The content takes kAdjustedHeight from the start, while the window takes DataView1::Height().
  // A change of the window's height therefore moves or resizes no control.
  content_->setGeometry(0, 0, ui::Scaled(DataView1::kWidth, scale_), ui::Scaled(DataView1::kAdjustedHeight, scale_));
  form_ = std::make_unique<ui::FormWidget>(DataView1::Controls, [this](int) { return content_; }, scale_);
  form_->Build();
  if (auto* text = form_->As<QPlainTextEdit>(DataView1::ViewText)) {
    // Tab moves on to the next control instead of being handled as text input, so the keyboard can
    // leave the box.
    text->setTabChangesFocus(true);
    text->setAccessibleName(QStringLiteral("Clipboard Contents"));  // the text about to be pasted
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
  }
  // The bottom row's buttons take no default role: Return and Escape do nothing to them.
  for (QAbstractButton* b : content_->findChildren<QAbstractButton*>()) {
    // Check boxes and radio buttons are QAbstractButtons too but have no auto-default role, hence
    // the cast.
    if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
  }
  // Takes a plain function pointer, so both DataView1's functions and a lambda without captures,
  // as for PushButton2, can be passed.
  auto button = [this](ui::Control& c, void (*f)()) {
    if (auto* b = form_->As<QAbstractButton>(c)) ui::Connect(b, &QAbstractButton::clicked, this, [f] { f(); });
  };
  button(DataView1::PushButton1, &DataView1::Cancel);
  button(DataView1::PushButton2, [] {
    // The command comes first, so that afterCommand, where one is set, runs on what it left
    // behind.
    DataView1::Continue();
    if (MainWindow::CommandLinks.afterCommand) MainWindow::CommandLinks.afterCommand();
  });
  button(DataView1::ExampleButton, &DataView1::ShowExample);
  button(DataView1::PushButton4, &DataView1::Adjust);
  button(DataView1::PushButton3, &DataView1::Set);
  form_->SetFocusOrder({&DataView1::PushButton1, &DataView1::ViewText, &DataView1::PushButton2, &DataView1::ExampleButton, &DataView1::TextField1, &DataView1::PushButton3, &DataView1::PushButton4, &DataView1::CheckBox1});
  ui::SetWindowSize(*this, QSize(ui::Scaled(DataView1::kWidth, scale_), ui::Scaled(DataView1::Height(), scale_)), false,
                    QSize(64, 64));
}

DataView1Window::~DataView1Window() = default;

DataView1Window* DataView1Window::Instance() { return theWindow; }

void DataView1Window::closeEvent(QCloseEvent* e) {
  ui::Handle([] { DataView1::Closed(); });
  QDialog::closeEvent(e);
}

void InstallDataView1Window(QWidget* mainWindow) {
  auto& hooks = DataView1::Hooks();
  hooks.show = [mainWindow] {
    // Each opening starts from the window's design state.
    if (theWindow) theWindow->close();
    // theWindow now refers to the new dialog; the closed one is deleted through its own
    // WA_DeleteOnClose and needs no pointer here.
    theWindow = new DataView1Window(mainWindow);
    theWindow->setAttribute(Qt::WA_DeleteOnClose);
    ui::Present(*theWindow);
  };
  hooks.close = [] {
    if (theWindow) theWindow->close();
  };
  hooks.resized = [] {
    // Keeps the width the user may have dragged and replaces just the height. The dialog's own
    // scale is used, so a design height of 400 at scale 1.5 becomes 600.
    if (theWindow)
      ui::SetWindowSize(*theWindow, QSize(theWindow->width(), ui::Scaled(DataView1::Height(), theWindow->Scale())), false,
                        QSize(64, 64));
  };
  ui::ConnectQuietly(mainWindow, &QObject::destroyed, mainWindow, [] { DataView1::Hooks() = {}; });
}

/*
 * Keeps a single tool window around one stored picture, and paints, copies, prints and saves that
 * same picture. InstallBarWindow hands the chart and page code three callbacks to show, redraw and
 * close it. Showing creates the window on demand but leaves a new one without a picture; the
 * redraw makes it, so show has to come before redraw. Closing deletes the window, after which the
 * guarded pointer reads null and the next show builds a fresh one.
 */
#include "calculators/BarWindow.h"

#include <QAction>
#include <QColorDialog>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

#include "calculators/CalcBars.h"
#include "calculators/CalcLayouts.h"
#include "texts/PicturesQt.h"
#include "ui/ConnectQt.h"
#include "ui/GraphicsQt.h"
#include "ui/PictureExport.h"
#include "ui/ScreenFitQt.h"
#include "ui/ToolbarKeysQt.h"
#include "ui/WindowKeysQt.h"

namespace {

constexpr int kCanvasW = 540, kCanvasH = 250;
QPointer<BarWindow> theWindow;
QWidget* theParent = nullptr;

QAction* Item(QToolBar* bar, const char* name, const char* caption, const char* icon) {
  QAction* a = bar->addAction(QIcon(Pictures::ByName(icon)), QString::fromUtf8(caption));
  a->setObjectName(QString::fromUtf8(name));
  return a;
}

}  // namespace

BarWindow::BarWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  ui::ChildWindow(*this, QStringLiteral("BarWindow"), Qt::NonModal, QStringLiteral("Chart Options"));
  setAttribute(Qt::WA_DeleteOnClose);
  bar_ = new QToolBar(this);
  bar_->setObjectName(QStringLiteral("Toolbar31"));
  bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar_->setIconSize(QSize(24, 24));
  QAction* save = Item(bar_, "ToolItemSave", "Save", "SaveButtonImage");
  QAction* copy = Item(bar_, "ToolItemCopy", "Copy", "CopyButtonImage");
  background_ = Item(bar_, "ToolItemColor", "Background", "Paint32");
  background_->setToolTip(QStringLiteral("Change background color"));
  auto* space = new QWidget(bar_);
  space->setFixedWidth(16);
  bar_->addWidget(space);
  QAction* print = Item(bar_, "ToolItemPrint", "Print", "PrintButtonImage");
  ui::ToolbarTakesKeys(*bar_);
  ui::Connect(save, &QAction::triggered, this, [this] {
    if (picture_) Charts::SaveBarPicture(*picture_);
  });
  ui::Connect(copy, &QAction::triggered, this, [this] {
    if (picture_) ui::ThePictureExport().Copy(*picture_);
  });
  ui::Connect(background_, &QAction::triggered, this, [this] { Background(); });
  ui::Connect(print, &QAction::triggered, this, [this] {
    if (picture_) ui::ThePictureExport().Print(*picture_);
  });
  // Cancelling the dialog gives an invalid colour, passed on as no value, which BackgroundCommand
  // takes as a return to the standard background.
  chooseColor = [this](ui::Color start) -> std::optional<ui::Color> {
    const QColor c = QColorDialog::getColor(ui::ToQColor(start), this, QStringLiteral("Choose a color"));
    if (!c.isValid()) return std::nullopt;
    return ui::RGB(c.red(), c.green(), c.blue());
  };
  // The height is taken once the items are in the bar; it sets both the window's height and the
  // picture's top edge in paintEvent.
  top_ = bar_->sizeHint().height();
  bar_->setGeometry(0, 0, kCanvasW, top_);
  // Centred over the main window on its screen as it is first shown.
  ui::SetWindowSize(*this, QSize(kCanvasW, kCanvasH + top_));
}

void BarWindow::Redraw() {
  // Built at the fixed canvas size and kept, so a repaint does not go back to the calculator's
  // data; changed data show only after another Redraw.
  picture_ = Charts::EnlargedBarPicture(kCanvasW, kCanvasH);
  update();
}

void BarWindow::Background() {
  // The caption is the command's state: "Reset" drops the chosen colour, other text opens the
  // chooser, and the text returned becomes the next state.
  background_->setText(
      QString::fromStdString(Charts::BackgroundCommand(background_->text().toStdString(), chooseColor)));
  Redraw();
}

void BarWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  // The picture's texts are made as it is drawn.
  if (picture_ && !ui::Painted([&] { ui::DrawPictureInto(p, *picture_, QRectF(0, top_, kCanvasW, kCanvasH)); }))
    ui::PaintAgainLater(this);
}

BarWindow* TheBarWindow() { return theWindow.data(); }

void InstallBarWindow(QWidget* parent) {
  theParent = parent;
  Charts::ShowBarWindow = [] {
    if (!theWindow) theWindow = new BarWindow(theParent);
    theWindow->show();
    theWindow->raise();
  };
  Charts::RedrawBarWindow = [] {
    if (theWindow) theWindow->Redraw();
  };
  StatCalc1::CloseBarWindow = [] {
    if (theWindow && theWindow->isVisible()) theWindow->close();
  };
}

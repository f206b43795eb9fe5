/*
 * Shows the SplitData control models in a window-modal dialog and passes its clicks, key moves,
 * drags and drops on to SplitData's handlers. The models are shared globals and the dialog keeps
 * no data of its own, so Show has SplitData::Open fill them before the constructor builds widgets
 * from them. Wire then connects those widgets, and Dress sets the title and the dark background.
 * InstallDataToolWindows ties the menu commands to these windows and to the file merge.
 */
#include "transform/SplitDataView.h"

#include <QAbstractButton>
#include <QPointer>

#include "pages/MenuBar1.h"
#include "transform/Filter1View.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/PickList.h"
#include "ui/ReadingOrderQt.h"
#include "ui/StringsQt.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace {
// Becomes null by itself when the dialog is deleted, which closing it brings about
// (WA_DeleteOnClose), so Instance gives null while no window exists.
QPointer<SplitDataView> theWindow;
using ui::Q;
}  // namespace

SplitDataView::SplitDataView(QWidget* parent) : QDialog(parent) {
  ui::ChildWindow(*this, QStringLiteral("SplitData"), Qt::WindowModal);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  ui::ClosesAfterItsAction(*this);
  // A larger desktop font gets a larger window in the same proportions.
  const double k = ui::DesignScale();
  ui::SetWindowSize(*this, QSize(ui::Scaled(SplitData::Controls.Width(), k), ui::Scaled(SplitData::Controls.Height(), k)));
  content_ = new QWidget(this);
  content_->setGeometry(0, 0, width(), height());
  // Every container index maps to content_, so all controls share one parent and are scaled by the
  // same k as the window.
  form_ = std::make_unique<ui::FormWidget>(SplitData::Controls, [this](int) { return content_; }, k);
  for (ui::Label* l : {&SplitData::SplitLab}) l->SetTextColor(ui::DialogTextColor(ui::IsDarkMode()));
  form_->Build();
  // The arrow between the lists moves the variable chosen across, either way.
  if (QWidget* b = form_->WidgetOf(SplitData::PushButton1)) b->setAccessibleName(QStringLiteral("Move Variable"));
  // Wire looks its widgets up in form_, so it has to follow Build.
  Wire();
  Dress();
}

SplitDataView::~SplitDataView() = default;

SplitDataView* SplitDataView::Instance() { return theWindow; }

SplitDataView* SplitDataView::Show(QWidget* parent, SplitData::Mode mode) {
  // An earlier window goes at once, not through close(), so none is left showing the models while
  // Open refills them for the new mode.
  if (theWindow) delete theWindow;
  SplitData::Open(mode);
  theWindow = new SplitDataView(parent);
  theWindow->show();
  theWindow->raise();
  return theWindow;
}

void SplitDataView::Dress() {
  setWindowTitle(Q(SplitData::Title()));
  // The dark appearance fills the window with a dark grey behind the lists.
  if (!ui::IsDarkMode()) return;
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(70, 70, 70));
  setPalette(p);
}

void SplitDataView::Wire() {
  auto button = [this](ui::Control& c, std::function<void()> f) {
    // Where the form has no button for the model, nothing is connected.
    if (auto* b = form_->As<QAbstractButton>(c)) ui::Connect(b, &QAbstractButton::clicked, this, f);
  };
  button(SplitData::PushButton1, [] { SplitData::ArrowButton(); });
  button(SplitData::PushButton2, [this] { close(); });
  button(SplitData::PushButton3, [this] {
    // The window stays open when the action returns false, with the lists as the action left them.
    if (SplitData::ActionButton()) close();
  });
  for (int which : {1, 2}) {
    // The models outlive the window, so onDragRow may keep this reference after the loop has
    // ended.
    ui::ListBox& model = which == 1 ? SplitData::List1 : SplitData::List2;
    auto* list = form_->As<ui::ListBoxWidget>(model);
    if (!list) continue;
    list->backgroundShowsSelection = true;
    // The rows paint their own selection: the style adds no highlight over them.
    QPalette pal = list->palette();
    pal.setColor(QPalette::Highlight, Qt::transparent);
    list->setPalette(pal);
    // A row reached by the keys is chosen as a clicked one is: the arrow then takes it.
    auto choose = [which](int row) {
      if (which == 1) SplitData::List1Click();
      else SplitData::List2Click(row);
    };
    list->onCellClick = [choose](int row, int, int, int) {
      choose(row);
      return false;
    };
    list->onRowReached = choose;
    list->onHeaderPressed = [](int) { return true; };
    list->onCellBackgroundPaint = [which](ui::Graphics& g, int row, int) {
      return SplitData::PaintListCell(which, g, row, ui::IsDarkMode());
    };
    list->onCellTextColor = [which](int row, ui::Color& c) {
      c = SplitData::ListTextColor(which, row, ui::IsDarkMode());
      return true;
    };
    // The dragged text is the variable's name from cell 0; the drop handlers ignore it and work
    // from the selected rows.
    list->onDragRow = [&model](int row) { return Q(model.Cell(row, 0)); };
    list->onDropObject = [which](const QString&) {
      if (which == 2) SplitData::DropOnList2();
      else SplitData::DropOnList1();
    };
    list->EnableDragAndDrop();
  }
}

bool SplitDataView::focusNextPrevChild(bool next) {
  return ui::Took([&] { return ui::FocusNextInReadingOrder(this, next); });
}

void InstallDataToolWindows(QWidget* mainWindow) {
  MenuHandlers::Register("DataFilter", [mainWindow] {
    Filter1View::Show(mainWindow);
    return true;
  });
  const std::pair<const char*, SplitData::Mode> chooser[] = {{"EditWgt", SplitData::Mode::Weight},
                                                             {"DataSplit", SplitData::Mode::Split},
                                                             {"DataMerge2", SplitData::Mode::RecordId}};
  // The mode is copied into each handler, because chooser is gone by the time a command runs.
  for (const auto& [name, mode] : chooser)
    MenuHandlers::Register(name, [mainWindow, mode = mode] {
      SplitDataView::Show(mainWindow, mode);
      return true;
    });
  // This merge needs no record ID, so it runs at once without the chooser.
  MenuHandlers::Register("DataMerge1", [] {
    Tools1::OpenSys2();
    return true;
  });
}

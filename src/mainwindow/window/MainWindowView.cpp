#include "mainwindow/window/MainWindowView.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <QCloseEvent>
#include <cmath>

#include "calculators/CalcPage.h"
#include "calculators/CountCalcRoutines.h"
#include "calculators/MgtSciTools.h"
#include "calculators/StatCalc1.h"
#include "calculators/SummaryCalcRoutines.h"
#include "charts/builder/ChartsRun.h"
#include "charts/windows/ChartWindowsQt.h"
#include "charts/procedure/Chart11.h"
#include "dialogs/DataWindowsQt.h"
#include "dialogs/ForecastOptionsWindow.h"
#include "dialogs/HelpWindowsQt.h"
#include "mainwindow/controller/CoreRoutines.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/controller/WindowTexts.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/ExplorePageQt.h"
#include "mainwindow/views/FormatPanelWidget.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/views/SumStatsPageQt.h"
#include "mainwindow/views/TablesPageQt.h"
#include "mainwindow/views/ToolbarQt.h"
#include "mainwindow/window/FileCommandsQt.h"
#include "output/ExploreStore.h"
#include "output/OutputLogPageWidget.h"
#include "output/OutputPage.h"
#include "pages/DataGrid.h"
#include "pages/Toolbar2.h"
#include "procedures/ChartBuilderRuns.h"
#include "transform/Recode1View.h"
#include "transform/SplitDataView.h"
#include "ui/AccessibleNameQt.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/FocusFrameQt.h"
#include "ui/PaintRoomQt.h"
#include "ui/ReadingOrderQt.h"
#include "ui/ScreenFitQt.h"
#include "ui/StringsQt.h"
#include "ui/TypedCellsQt.h"

using ui::Q;

namespace {
// The controls whose widgets the output log's and the data grid's views stand in for.
std::vector<const ui::Control*> ShownByViews() {
  using namespace MainWindow;
  return {&LogList, &Output, &DataGrid2, &DataGrid, &IDControl, &ColumnBack, &ColumnForward, &DataFormat,
          &ButtonCopy, &ButtonPaste, &ButtonSet};
}
}  // namespace

MainWindowView::MainWindowView(QWidget* parent, Pages pages) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Quilmet"));
  // Every control of the program's windows is read out by the name the program gave it.
  ui::ReadNamesAsSet();
  MainWindow::ResetProperties();

  // The pages scroll where the screen gives the window less room than the content's
  // minimum (a large interface font on a small screen).
  scroller_ = new QScrollArea(this);
  scroller_->setObjectName(QStringLiteral("contentScroller"));
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidgetResizable(true);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("content"));
  scroller_->setWidget(content_);
  setCentralWidget(scroller_);
  // A control reached by the keys comes into view, all of it where it fits.
  ui::BringFocusIntoView(*scroller_, *content_);
  for (int i = 0; i < 5; ++i) {
    pages_[i] = new QWidget(content_);
    pages_[i]->setObjectName(QStringLiteral("page%1").arg(i));
    pages_[i]->setVisible(i == 0);
  }
  scale_ = ui::DesignScale();
  form_ = std::make_unique<ui::FormWidget>(
      MainWindow::Controls,
      [this](int page) -> QWidget* {
        return page == MainWindow::kWindowStrip ? content_ : pages_[MainWindow::TabOfFormPage(page)];
      },
      scale_);
  // The output log and the data grid show these controls in views of their own.
  for (const ui::Control* c : ShownByViews()) form_->Release(*c);
  // The first window needs the strip below the pages and the page shown at the start; every
  // other page is built when it is first shown, or when a widget of it is asked for.
  form_->BuildPagesWhenNeeded([this](int page) { WirePage(page); });
  form_->BuildPage(MainWindow::kWindowStrip);
  form_->BuildPage(MainWindow::FormPage(MainWindow::Explore));
  if (pages == Pages::AtStart)
    for (int tab = 0; tab < 5; ++tab) form_->BuildPage(MainWindow::FormPage(tab));

  tabBar_ = new QTabBar(content_);
  tabBar_->setObjectName(QStringLiteral("TabPanel1"));
  tabBar_->setDrawBase(false);
  ui::MarkFocus(tabBar_);
  tabBar_->setExpanding(false);
  for (const auto& c : MainWindow::TabPanel1.Captions()) tabBar_->addTab(Q(c));
  ui::NameTabs(*tabBar_, QStringLiteral("Pages"));
  ui::NameButtonsWhenShown();
  tabBar_->raise();
  ui::Connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
    // The page is built before it is chosen: where memory runs out the choice is refused in
    // words and the bar goes back to the page in view.
    struct BarFollowsModel {
      QTabBar* bar;
      ~BarFollowsModel() {
        const QSignalBlocker b(bar);
        bar->setCurrentIndex(MainWindow::TabPanel1.Value());
      }
    } follow{tabBar_};
    if (i >= 0 && i < 5) form_->BuildPage(MainWindow::FormPage(i));
    MainWindow::TabPanel1.SetValue(i);
  });
  tabSub_ = MainWindow::TabPanel1.Subscribe([this](ui::Change c, int, int) {
    if (c != ui::Change::Selection) return;
    const int v = MainWindow::TabPanel1.Value();
    QSignalBlocker b(tabBar_);
    tabBar_->setCurrentIndex(v);
    for (int i = 0; i < 5; ++i) pages_[i]->setVisible(i == v);
    // A page a command shows before it was ever shown is built now; where memory runs out
    // the command is refused and the page is finished the next time it is shown.
    if (v >= 0 && v < 5) form_->BuildPage(MainWindow::FormPage(v));
  });

  InstallCoreRoutines();
  MainWindow::InstallSumStatsPage();
  StatCalc1::InstallSummaryCalculators();
  StatCalc1::InstallCountCalculators();
  MgtSciTools::InstallDecisionTools();
  MainWindow::ApplyInterfaceTexts();
  InstallMenuBarQt(*this, [] { return MainWindow::TabPanel1.Value(); });
  InstallRecodeWindow(this);
  InstallDataToolWindows(this);
  BuildToolbar();
  InstallHooks();
  Chart11::InstallRoutines();
  ChartsModule::InstallRoutines();
  ChartsModule::InstallProcedureRuns();
  InstallChartWindowsQt(this);
  WireHandlers();
  WireExplorePageQt(*this, Widgets());
  InstallTablesPageQt(*this);
  InstallSumStatsPageQt(*this, Widgets());
  BuildOutputPage();
  BuildDataPage();
  InstallFileCommands(*this);
  InstallDataWindows(this);
  InstallForecastOptionsWindow(this);
  InstallHelpWindows(this);
  // Under an address-space limit the window keeps back the room its repaint at the screen's
  // size takes.
  ui::InstallPaintRoom();
  content_->installEventFilter(this);
  resizeDone_.setSingleShot(true);
  resizeDone_.setInterval(150);
  ui::Connect(&resizeDone_, &QTimer::timeout, this, [] { MainWindow::Event_Resized(); });

  // Application opening: the user cannot make the content smaller than 880 x 440.
  MainWindow::AppOpen();
  resize(Px(945), Px(600) + FrameExtraHeight());
  LayoutContent();
  MainWindow::Event_Open();
  // The pages and the toolbar together: the toolbar shows only where they have 480.
  least_ = QSize(Px(880), Px(440));
  FitMinimumToScreen();
  RefreshToolbar();
}

MainWindowView::~MainWindowView() {
  MainWindow::TabPanel1.Unsubscribe(tabSub_);
  DataPage::Unsubscribe(dataSub_);
  for (auto& [control, id] : outputSubs_) control->Unsubscribe(id);
  MainWindow::Hooks = {};
}

QAction* MainWindowView::ToolItem(int index) const {
  return (index >= 0 && index < static_cast<int>(toolItems_.size())) ? toolItems_[index] : nullptr;
}

// ---- Menus and toolbar ----------------------------------------------------
// The toolbar's items are the model's 22 items in order, so index i of the model is
// action i of the toolbar. Every push button goes through the window's command
// dispatcher, which refuses the commands that are not available on the page in view.
void MainWindowView::BuildToolbar() {
  toolbar_ = InstallToolbarQt(*this);
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  const auto actions = toolbar_->actions();
  const auto& names = MainWindow::ToolItemNames();
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    QAction* a = i < actions.size() ? actions[i] : nullptr;
    const bool button = Toolbar21().Item(i).Style == ToolItemStyle::PushButton;
    toolItems_.push_back(button ? a : nullptr);
    if (!button) continue;
    const std::string name = names[i];
    ToolbarCommands::Attach(name, [this, name] {
      MainWindow::Toolbar21_Action(name);
      RefreshToolbar();
    });
  }
  SyncToolbarQt(*this);
}

void MainWindowView::RefreshToolbar() {
  const auto& names = MainWindow::ToolItemNames();
  const int page = MainWindow::TabPanel1.Value();
  SyncToolbarQt(*this);
  for (int i = 0; i < static_cast<int>(toolItems_.size()); ++i)
    if (QAction* a = toolItems_[i])
      a->setEnabled(a->isEnabled() && MainWindow::ToolbarCommandAvailable(names[i], page));
}

void MainWindowView::closeEvent(QCloseEvent* e) {
  bool canClose = false;
  ui::Handle([&canClose] { canClose = Lifecycle::CanClose(); });
  if (!canClose) {
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
}

// The Output Log page: the entry list and the report text area are shown by one
// page widget laid over the place of the two controls.
void MainWindowView::BuildOutputPage() {
  outputPage_ = new OutputLogPageWidget(pages_[2]);
  outputPage_->setObjectName(QStringLiteral("OutputLogPage"));
  PlaceOutputPage();
  // The page follows the two controls whenever the layout moves them.
  for (ui::Control* c : {static_cast<ui::Control*>(&MainWindow::LogList), static_cast<ui::Control*>(&MainWindow::Output)})
    outputSubs_.push_back({c, c->Subscribe([this](ui::Change ch, int, int) {
                             if (ch == ui::Change::Geometry) PlaceOutputPage();
                           })});
  outputPage_->refresh();
  OutputPage::TheHooks().runInProgress = [] { return MainWindow::Busy(); };
  Lifecycle::TheHooks().showPage = [](int page) { MainWindow::TabPanel1.SetValue(page); };
  ui::Connect(outputPage_, &OutputLogPageWidget::convertRequested, this, [this] {
    if (MainWindow::Routines.FormatOutput1) MainWindow::Routines.FormatOutput1();
    outputPage_->refresh();
  });
  ui::Connect(outputPage_, &OutputLogPageWidget::logChanged, this, [] { Tools1::ToolbarUpdate(); });
}

// The Data page: the grid with its row labels, ID control and pager fills the grid
// area (Canvas14), the variable-format panel fills its area (Canvas10); each goes and
// comes with its area.
void MainWindowView::BuildDataPage() {
  using namespace MainWindow;
  QWidget* gridArea = form_->WidgetOf(Canvas14);
  QWidget* panelArea = form_->WidgetOf(Canvas10);
  dataGrid_ = new DataGridWidget(gridArea ? gridArea : pages_[1]);
  dataGrid_->setObjectName(QStringLiteral("DataGridPage"));
  formatPanel_ = new FormatPanelWidget(panelArea ? panelArea : pages_[1]);
  formatPanel_->setObjectName(QStringLiteral("FormatPanel"));
  formatPanel_->onDeselectGrid = [this] { dataGrid_->ClearGridSelection(); };
  for (QWidget* area : {gridArea, panelArea})
    if (area) area->installEventFilter(this);
  PlaceDataPage();
  Routines.GridConfig = [](double rows, double cols) { Tools1::GridConfig(rows, cols); };
  Routines.AddRow = [] { Tools1::AddRow(); };
  dataSub_ = DataPage::Subscribe([](const DataPage::Event& e) {
    DataInstall::FollowVariableLists(e);
    switch (e.what) {
      case DataPage::What::Status:
        if (e.a == 1) MainWindow::Status1.SetText(e.text);
        else if (e.a == 2) MainWindow::Status2.SetText(e.text);
        else if (e.a == 3) MainWindow::Status3.SetText(e.text);
        break;
      case DataPage::What::ToolbarUpdate:
        Tools1::ToolbarUpdate();
        break;
      default:
        break;
    }
  });
}

void MainWindowView::PlaceDataPage() {
  if (dataGrid_ && dataGrid_->parentWidget()) dataGrid_->setGeometry(dataGrid_->parentWidget()->rect());
  if (formatPanel_ && formatPanel_->parentWidget()) formatPanel_->setGeometry(formatPanel_->parentWidget()->rect());
}

void MainWindowView::PlaceOutputPage() {
  if (!outputPage_) return;
  const int left = MainWindow::LogList.Left();
  const int top = std::min(MainWindow::LogList.Top(), MainWindow::Output.Top());
  // The page fills the panel it lies in up to the panel's right edge, so no strip of the
  // panel's white shows beside the report in the dark appearance.
  const int right = std::max(MainWindow::Output.Left() + MainWindow::Output.Width(),
                             MainWindow::Rectangle1.Left() + MainWindow::Rectangle1.Width());
  const int bottom = std::max(MainWindow::LogList.Top() + MainWindow::LogList.Height(),
                              MainWindow::Output.Top() + MainWindow::Output.Height());
  outputPage_->setGeometry(ui::Scaled(QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)), scale_));
}

int MainWindowView::FrameExtraHeight() const {
  int extra = 0;
  if (toolbar_ && !toolbar_->isHidden()) extra += toolbar_->sizeHint().height();
  if (QWidget* mb = menuWidget(); mb && !mb->isHidden()) extra += mb->sizeHint().height();
  return extra;
}

// ---- Hooks ----------------------------------------------------------------
void MainWindowView::InstallHooks() {
  auto& h = MainWindow::Hooks;
  h.setToolbarVisible = [this](bool on) {
    if (toolbar_->isHidden() == !on) return;
    // The window keeps its height: the pages give the toolbar its room or take it back,
    // so the height that decides whether it shows is the same after as before.
    // The pages' least is lowered before the toolbar takes its room, raised after it gave it.
    if (on) content_->setMinimumHeight(std::max(0, least_.height() - toolbar_->sizeHint().height()));
    toolbar_->setVisible(on);
    FitMinimumToScreen();
    if (layout()) layout()->activate();
  };
  h.toolbarHeight = [this] { return toolbar_->isHidden() ? 0 : Design(toolbar_->sizeHint().height()); };
  h.toolbarVisible = [this] { return !toolbar_->isHidden(); };
  // Captions and help tags live in the toolbar model, which the toolbar follows.
  h.setToolItemCaption = [this](int i, const std::string& t) {
    Toolbar21().SetCaption(i, t);
    SyncToolbarQt(*this);
  };
  h.setToolItemHelpTag = [this](int i, const std::string& t) {
    Toolbar21().SetHelpTag(i, t);
    SyncToolbarQt(*this);
  };
  h.setToolItemEnabled = [this](int i, bool e) {
    if (QAction* a = ToolItem(i)) a->setEnabled(e);
  };
  h.toolbarChanged = [this] { RefreshToolbar(); };
  h.setTitle = [this](const std::string& t) { setWindowTitle(Q(t)); };
  h.resizeContent = [this](int w, int hh) { ResizeContent(w, hh); };
  // The default locale: the system's, unless the program was given another.
  h.decimalSeparator = [] { return QLocale().decimalPoint().toStdString(); };
  h.storeTypedCells = [] { ui::StoreTypedCells(); };
  h.availableScreenHeight = [this] {
    QScreen* s = screen();
    return s ? Design(s->availableGeometry().height()) : 10000;
  };
}

// ---- Handlers of the window's own routines ---------------------------------
namespace {
// Runs f on a left mouse press over the widget.
class PressFilter : public QObject {
 public:
  PressFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      ui::Handle(f_);
      return true;
    }
    return false;
  }

 private:
  std::function<void()> f_;
};
}  // namespace

void MainWindowView::WireHandlers() {
  using namespace MainWindow;
  if (auto* c = form_->As<ui::CanvasWidget>(Canvas1)) c->onPaint = [](ui::Graphics& g) { Canvas1_Paint(g); };
  if (auto* c = form_->As<ui::CanvasWidget>(SumStatCtl)) c->onPaint = [](ui::Graphics& g) { SumStatCtl_Paint(g); };
  // The procedure charts keep their picture between paints until their data, a setting,
  // the size or the appearance changes (writers of the chart tables call Refresh).
  if (auto* c = form_->As<ui::CanvasWidget>(GraphCanvas)) {
    c->cached = true;
    c->onPaint = [](ui::Graphics& g) {
      if (Routines.GraphCanvas_Paint) Routines.GraphCanvas_Paint(g);
    };
  }
  // The chevron strip, the drop zone and its help text toggle the options panel.
  for (const ui::Control* c : {static_cast<const ui::Control*>(&ExploreClick), static_cast<const ui::Control*>(&Canvas9),
                               static_cast<const ui::Control*>(&HelpMsg)})
    if (QWidget* w = form_->WidgetOf(*c)) w->installEventFilter(new PressFilter(w, [] { ExploreControl(); }));
}

// A page built after the start: its handlers, as the start wires those of the page shown.
void MainWindowView::WirePage(int page) {
  using namespace MainWindow;
  switch (TabOfFormPage(page)) {
    case OutputLog:
      // The log's view was made with the window; the page's own widgets lie behind it.
      if (outputPage_) outputPage_->raise();
      break;
    case SumStats:
      WireSumStatsPageQt(*form_);
      // The epidemic curve keeps its picture between paints as the procedure charts do.
      if (auto* c = form_->As<ui::CanvasWidget>(GraphCanvas2)) {
        c->cached = true;
        c->onPaint = [](ui::Graphics& g) {
          if (Routines.GraphCanvas2_Paint) Routines.GraphCanvas2_Paint(g);
        };
      }
      break;
    case TablesPage:
      WireTablesPageQt(*form_);
      break;
    default:
      break;
  }
}

// ---- Size -----------------------------------------------------------------
void MainWindowView::LayoutContent() {
  const QSize s = content_->size();
  for (auto* p : pages_) p->setGeometry(0, 0, s.width(), s.height());
  const QSize tb = tabBar_->sizeHint();
  const int x = Px(MainWindow::TabPanel1.Left() + MainWindow::TabPanel1.Width() / 2) - tb.width() / 2;
  tabBar_->setGeometry(std::max(0, x), 0, tb.width(), tb.height());
}

void MainWindowView::ContentResized(bool final) {
  LayoutContent();
  const QSize s(Design(content_->width()), Design(content_->height()));
  if (s.width() == MainWindow::Controls.Width() && s.height() == MainWindow::Controls.Height() && !final) return;
  MainWindow::Resize(s.width(), s.height(), final);
  PlaceOutputPage();
  if (!final) resizeDone_.start();
}

void MainWindowView::ResizeContent(int w, int h) {
  ResizeWithinScreen(QSize(Px(w), Px(h) + FrameExtraHeight()));
  content_->resize(Px(w), Px(h));  // settle now, also before the window is first shown
  laying_ = true;
  LayoutContent();
  MainWindow::Resize(w, h, false);
  resizeDone_.stop();
  MainWindow::Event_Resized();
  laying_ = false;
  // The toolbar's showing or hiding gave the pages another height.
  if (Design(content_->width()) != MainWindow::Controls.Width() ||
      Design(content_->height()) != MainWindow::Controls.Height())
    ContentResized(true);
}

bool MainWindowView::eventFilter(QObject* o, QEvent* e) {
  if (o == content_ && e->type() == QEvent::Resize && !laying_) ui::Handle([this] { ContentResized(false); });
  if (e->type() == QEvent::Resize && dataGrid_ && (o == dataGrid_->parentWidget() || o == formatPanel_->parentWidget()))
    PlaceDataPage();
  return QMainWindow::eventFilter(o, e);
}

void MainWindowView::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The layout runs the window's resize routines: as a handler of its own.
  ui::Handle([this] {
    LayoutContent();
    if (!placed_) {
      // The menu bar and toolbar know their real heights only once shown: the window
      // then takes the size that gives the content its design size.
      if (content_->height() != Px(MainWindow::Controls.Height()))
        ResizeContent(MainWindow::Controls.Width(), MainWindow::Controls.Height());
      // The window opens centred on its screen, its frame whole on it, the top first: a
      // frame not yet known takes the room of a stand-in for it.
      placed_ = true;
      fittedMargins_ = FrameMargins();
      FitMinimumToScreen();
      ResizeWithinScreen(size());
      const QScreen* s = screen();
      const QRect avail = s ? s->availableGeometry() : QRect();
      const QMargins m = FrameMargins();
      const QSize frame = size().grownBy(m);
      setGeometry(QRect(QPoint(avail.left() + std::max(0, (avail.width() - frame.width()) / 2) + m.left(),
                               avail.top() + std::max(0, (avail.height() - frame.height()) / 2) + m.top()),
                        size()));
      if (!screenWatched_ && windowHandle()) {
        screenWatched_ = true;
        ui::Connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitMinimumToScreen(); });
      }
      // A window manager frames the window a moment after it is shown, without moving it.
      ui::LaterQuietly(300, this, [this] { RefitToFrame(); });
    }
  });
}

// A window manager's frame is known only once it has framed the shown window: the window
// then fits again, with that frame, within the screen, the frame's top left first.
void MainWindowView::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  ui::Quietly([this] { RefitToFrame(); });
}

bool MainWindowView::event(QEvent* e) {
  const bool r = QMainWindow::event(e);
  // Fitting to the screen leaves the rest undone where it finds no memory, as the screen
  // fit of every window does.
  ui::Quietly([this, e] { FitAfter(e); });
  return r;
}

void MainWindowView::FitAfter(const QEvent* e) {
  const QEvent::Type type = e->type();
  if (type == QEvent::ActivationChange) RefitToFrame();
  // A size asked for beyond the screen (a window manager's restore, a tiling or a session
  // tool asks the window itself, past the program's own resizing) is capped to the screen's
  // room, and one beyond its bottom or right keeps the frame on the screen. A maximized or
  // full-screen window is the window manager's own fit to the screen, whatever frame it
  // draws then. A size the window finds no room to paint at is not taken.
  if (type == QEvent::Resize && placed_ && isVisible()) {
    if (ui::BeyondScreenRoom(*this)) ResizeWithinScreen(size());
    ui::KeepSizeWithoutRoomToPaint(*this);
    ui::KeepFrameOnScreen(*this);
  }
  // The first paint in a new frame: the window fits again once the paint is done.
  if (type == QEvent::Paint && placed_ && FrameMargins() != fittedMargins_)
    ui::LaterQuietly(0, this, [this] { RefitToFrame(); });
}

// A window manager's frame is known only once it has framed the shown window: the window
// then fits again, with that frame, within the screen, the frame's top left first.
void MainWindowView::RefitToFrame() {
  if (!placed_ || !isVisible() || FrameMargins() == fittedMargins_) return;
  fittedMargins_ = FrameMargins();
  FitMinimumToScreen();
  ResizeWithinScreen(size());
  ui::KeepFrameOnScreen(*this);
}

QMargins MainWindowView::FrameMargins() const { return ui::WindowFrame(*this); }

// The least of the pages and the toolbar together, and the menu bar above them, where the
// screen has room for them; on a smaller screen the pages scroll within the room it has.
// The toolbar shows only where the window is higher than that, and its showing or hiding
// moves room between it and the pages: the window's minimum stays as it was.
void MainWindowView::FitMinimumToScreen() {
  const int bar = toolbar_ && !toolbar_->isHidden() ? toolbar_->sizeHint().height() : 0;
  content_->setMinimumSize(least_.width(), std::max(0, least_.height() - bar));
  QWidget* mb = menuWidget();
  const int menu = mb && !mb->isHidden() ? mb->sizeHint().height() : 0;
  setMinimumSize(QSize(least_.width(), least_.height() + menu).boundedTo(ui::ScreenRoom(*this).size()));
}

void MainWindowView::ResizeWithinScreen(QSize s) { resize(s.boundedTo(ui::ScreenRoom(*this).size())); }

int MainWindowView::Px(int v) const { return ui::Scaled(v, scale_); }
int MainWindowView::Design(int px) const { return static_cast<int>(std::lround(px / scale_)); }

bool MainWindowView::focusNextPrevChild(bool next) {
  return ui::Took([&] { return ui::FocusNextInReadingOrder(this, next); });
}

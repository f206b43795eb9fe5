#include "mainwindow/views/SumStatsPageQt.h"

#include <QAbstractButton>
#include <algorithm>
#include <vector>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QSlider>

#include "calculators/BarWindow.h"
#include "calculators/CalcBars.h"
#include "calculators/CalcLayouts.h"
#include "calculators/CalcPage.h"
#include "calculators/ClearOptionsWindow.h"
#include "calculators/StatCalc1.h"
#include "charts/procedure/Chart11.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/HelpWindowsQt.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "model/Tools1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "texts/TranslationStatTerms.h"
#include "ui/Appearance.h"
#include "ui/ConnectQt.h"
#include "ui/EventHookQt.h"
#include "ui/FontsQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"

namespace {

using namespace MainWindow;

using ui::EventHook;

void OnClick(ui::FormWidget& f, ui::Control& c, std::function<void()> action) {
  if (auto* b = f.As<QAbstractButton>(c)) ui::Connect(b, &QAbstractButton::clicked, b, [action] { action(); });
}

// The last column the calculator labels in the grid's first row; -1 when it labels none.
int LastLabelColumn() {
  for (int c = SumGrid.ColumnCount() - 1; c >= 0; --c)
    if (SumGrid.CellView(0, c).find_first_not_of(' ') != std::string_view::npos) return c;
  return -1;
}

// The calculator grid: white framed entry cells, a khaki label row over the columns the
// calculator labels, ending with them (an empty first row would stand as a bare band above
// the inputs, and the columns past the last label lie under the report); dark appearance
// leaves other cells without a background and frames entry cells in white.
bool SumGrid_CellBackgroundPaint(ui::Graphics& g, int row, int col) {
  const double w = g.Width(), h = g.Height();
  const bool dark = ui::IsDarkMode();
  if (!dark) {
    g.SetColor(row == 0 && col <= LastLabelColumn() ? ui::RGB(240, 230, 140) : ui::RGB(255, 255, 255));
    g.FillRect(0, 0, w, h);
  }
  if (row >= SumRStart && row <= SumREnd && col >= SumCStart && col <= SumCEnd) {
    g.SetColor(dark ? (row == 0 ? ui::RGB(240, 230, 140) : ui::RGB(255, 255, 255)) : ui::RGB(180, 180, 180));
    g.FillRect(0, 0, w, h);
    g.SetColor(dark ? ui::RGB(100, 100, 100) : ui::RGB(255, 255, 255));
    g.FillRect(1, 1, col == SumCEnd ? w - 2 : w - 1, row == SumREnd ? h - 2 : h - 1);
  }
  return true;
}

bool SumGrid_CellTextColor(int row, ui::Color& c) {
  if (ui::IsDarkMode()) c = ui::RowMark(SumGrid.Selected(row));
  else c = row == 0 ? ui::RGB(30, 30, 30) : ui::RGB(0, 0, 0);
  return true;
}

// The calculator list: a pale fill, the selected row in a blue gradient; in the dark
// appearance the cell is cleared to the list's own background (no selection band) and
// gold text marks the selected row.
bool SumStatList_CellBackgroundPaint(ui::Graphics& g, int row) {
  const double w = g.Width(), h = g.Height();
  if (ui::IsDarkMode()) {
    g.ClearRect(0, 0, w, h);
    return true;
  }
  g.SetColor(ui::RGB(220, 220, 210));
  g.FillRect(0, 0, w, h);
  if (row == SumStatList.ListIndex()) {
    for (int i = 40; i >= 1; --i) {
      g.SetColor(ui::RGB(120 - 2 * i, 170 - 2 * i, 255));
      g.FillRect(0, 0, w, h * i / 40.0);
    }
  }
  return true;
}

bool SumStatList_CellTextColor(int row, ui::Color& c) {
  if (ui::IsDarkMode()) {
    c = ui::RowMark(row == SumStatList.ListIndex());
    return true;
  }
  if (row == SumStatList.ListIndex()) {
    c = ui::RGB(255, 255, 255);
    return true;
  }
  return false;
}

// The option group's backing and the page title in the appearance in force; light takes
// back the colours the page is designed with.
void ApplyAppearance() {
  const bool dark = ui::IsDarkMode();
  RoundRectangle1.SetFillColor(dark ? ui::RGB(50, 50, 50) : ui::RGB(255, 255, 255));
  SumTitle.SetTextColor(dark ? ui::RGB(255, 255, 255) : ui::RGB(76, 76, 76));
}

// The epidemic curve opens enlarged in the procedure chart window.
void GraphCanvas2_MouseDown() {
  if (!Routines.ShowWindow5) return;
  ChartWindowSetup s;
  s.maximizeWhenScreenSmaller = true;
  s.items.push_back({ChartTool::Chart3D, false, std::nullopt, std::nullopt});
  s.items.push_back({ChartTool::ChartChisel, false, std::nullopt, std::nullopt});
  if (Chart11::ChartPercent)
    s.items.push_back({ChartTool::ChartCount, true, TranslationStatTerms::StatCount(""), "Change Y Axis to counts"});
  else
    s.items.push_back({ChartTool::ChartCount, true, "Percent", "Change Y Axis to percentages"});
  Routines.ShowWindow5(s);
}

// A number wider than its entry column widens the column so that it shows whole; the
// confidence box beside the column then moves right to stay clear of it, and goes back to
// its place once the column is narrow again.
void KeepConfidenceBoxClear(ui::FormWidget& f) {
  auto* grid = f.As<ui::ListBoxWidget>(SumGrid);
  QWidget* box = f.WidgetOf(Canvas12);
  if (!grid || !box || box->isHidden()) return;
  f.Place(Canvas12);
  const int col = std::min(SumCEnd, grid->model()->columnCount() - 1);
  if (col < 0) return;
  const int right = grid->viewport()->x() + grid->columnViewportPosition(col) + grid->columnWidth(col);
  const int clear = right + grid->fontMetrics().averageCharWidth();
  if (box->x() < clear) box->move(clear, box->y());
}

}  // namespace

void InstallSumStatsPageQt(QWidget& window, ui::FormWidget& f) {
  InstallBarWindow(&window);
  Routines.ShowClearOptions = [&window] { ShowClearOptions(&window); };
  // The option group's backing and the page title follow the appearance, at opening and
  // whenever the desktop switches between light and dark.
  ApplyAppearance();
  window.installEventFilter(new EventHook(&window, {QEvent::PaletteChange, QEvent::ApplicationPaletteChange}, ApplyAppearance));
  // The hidden text area: the default fixed-pitch font when it is installed.
  TextArea1.SetTextFont(ui::FontInstalled(Tools1::FontTypeDefault) ? Tools1::FontTypeDefault : "System", 0);
  StatCalc1::ShowStatGuide = [] { HelpWeb::OpenWhenOnline(Help::kStatGuidePage); };
  ExampleCanvas.SetHelpTag("View Stat Guide");
  // The arrows of the window's strip step through the saved calculations.
  OnClick(f, ButtonL, StatCalc1::ButtonL_Action);
  OnClick(f, ButtonR, StatCalc1::ButtonR_Action);
  if (QWidget* b = f.WidgetOf(ButtonL)) b->setAccessibleName(QStringLiteral("Previous Calculation"));
  if (QWidget* b = f.WidgetOf(ButtonR)) b->setAccessibleName(QStringLiteral("Next Calculation"));
}

void WireSumStatsPageQt(ui::FormWidget& f) {
  if (auto* w = f.As<ui::ListBoxWidget>(SumStatList)) {
    w->backgroundShowsSelection = true;
    w->onCellClick = [](int row, int, int, int) {
      SumStatList_CellClick(row);
      return false;
    };
    w->onKeyDown = [](int key, const QString&) {
      if (key == Qt::Key_Down || key == Qt::Key_Up) SumStatList_KeyDown(key == Qt::Key_Down);
      return false;
    };
    // Every other key that moves the highlight (a letter, the page keys, Home, End) and a
    // press dragged over the rows choose the calculator it lands on.
    w->onRowReached = SumStatList_RowReached;
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return SumStatList_CellBackgroundPaint(g, row); };
    w->onCellTextColor = SumStatList_CellTextColor;
  }
  // The group canvases (Canvas12, Canvas15) are left without a paint handler: a canvas
  // that draws nothing is transparent, so the grid's background shows through them in
  // either appearance.
  if (auto* w = f.As<ui::ListBoxWidget>(SumGrid)) {
    // The grid is read out under the calculator's title above it.
    const auto name = [w] { w->setAccessibleName(QString::fromStdString(SumTitle.Text())); };
    name();
    const int titled = SumTitle.Subscribe([name](ui::Change, int, int) { name(); });
    ui::ConnectQuietly(w, &QObject::destroyed, w, [titled] { SumTitle.Unsubscribe(titled); });
    w->backgroundShowsSelection = true;
    w->onCellClick = [](int row, int col, int, int) {
      SumGrid_CellClick(row, col);
      return false;
    };
    w->onCellTextChange = [](int row, int col) { SumGrid_CellTextChange(row, col); };
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int col) { return SumGrid_CellBackgroundPaint(g, row, col); };
    w->onCellTextColor = SumGrid_CellTextColor;
    w->takesInput = SumGrid_TakesInput;
    w->onCellKeyMove = [](int row, int col, int key) -> std::optional<std::pair<int, int>> {
      GridKeys k;
      k.left = key == Qt::Key_Left;
      k.right = key == Qt::Key_Right;
      k.down = key == Qt::Key_Down;
      k.up = key == Qt::Key_Up;
      k.enter = key == Qt::Key_Return || key == Qt::Key_Enter;
      if (!(k.left || k.right || k.down || k.up || k.enter)) return std::nullopt;
      return SumGrid_CellKeyDown(row, col, k);
    };
  }
  if (auto* grid = f.As<ui::ListBoxWidget>(SumGrid); grid && f.WidgetOf(Canvas12)) {
    auto keepClear = [&f] { KeepConfidenceBoxClear(f); };
    ui::Connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid, keepClear);
    f.WidgetOf(Canvas12)->installEventFilter(new EventHook(f.WidgetOf(Canvas12), {QEvent::Show}, keepClear));
  }
  for (ui::RadioButton* b : {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5})
    if (auto* q = f.As<QAbstractButton>(*b))
      ui::Connect(q, &QAbstractButton::clicked, q, [](bool) { EpiButton_Action(); });
  if (auto* s = f.As<QSlider>(Slider1))
    ui::Connect(s, &QSlider::valueChanged, s, [](int) { Slider1_ValueChanged(); });
  OnClick(f, PushButton1, PushButton1_Action);

  if (auto* c = f.As<ui::CanvasWidget>(ChartCanvas)) {
    c->onPaint = [](ui::Graphics& g) { Charts::ChartCanvas_Paint(g); };
    c->onMouseDown = [](int, int) {
      Charts::ChartCanvas_MouseDown();
      return false;
    };
    c->installEventFilter(new EventHook(c, {QEvent::Enter}, [] { ChartCanvas.SetHelpTag(Charts::ChartCanvasHelpTag()); }));
  }
  if (auto* c = f.As<ui::CanvasWidget>(GraphCanvas2)) {
    c->onMouseDown = [](int, int) {
      GraphCanvas2_MouseDown();
      return false;
    };
  }
  // The guide icon is the canvas's own picture (its backdrop); nothing is painted over it.
  if (auto* c = f.As<ui::CanvasWidget>(ExampleCanvas)) {
    c->onMouseDown = [](int, int) {
      if (StatCalc1::ShowStatGuide) StatCalc1::ShowStatGuide();
      return false;
    };
  }
}

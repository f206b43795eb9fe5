// A result of many columns and charts of many points or values, on the roads a user takes
// to them: the window measures and sizes the columns it shows, as they come into view, and
// strokes what the pixels of a plot show, not all that the data hold. What it did is
// counted (texts measured, columns sized one by one, points stroked and those stroked as
// one outline), never timed.
#include <gtest/gtest.h>

#include "ListInput.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/WorkCount.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "tables/Tables.h"
#include "tables/TablesPage.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"

using namespace MainWindow;
namespace CM = ChartsModule;

namespace {

struct Counted {
  std::uint64_t texts = 0, columns = 0, stroked = 0, joined = 0;
  static Counted Now() {
    return {WorkCount::Texts(), WorkCount::Columns(), WorkCount::StrokedPoints(), WorkCount::JoinedPoints()};
  }
  Counted Since(const Counted& before) const {
    return {texts - before.texts, columns - before.columns, stroked - before.stroked, joined - before.joined};
  }
};

class ShownNotHeld : public testsupport::MainWindowFixture {};

// A data set of the named columns, each case's cells from a function of the case (0 first).
void Install(const std::vector<std::string>& names, int cases, const std::function<std::string(int var, int i)>& cell) {
  const auto vars = static_cast<std::int64_t>(names.size());
  Stats1::DataTable t(15 + cases, vars);
  for (std::int64_t v = 0; v < vars; ++v) {
    t.Set(Stats1::kNameRow, v + 1, names[static_cast<std::size_t>(v)]);
    for (int i = 0; i < cases; ++i) t.Set(16 + i, v + 1, cell(static_cast<int>(v), i));
  }
  Stats1::InstallDataSet(std::move(t), cases, static_cast<double>(vars));
  DataPage::DataSetReplaced();
}

// The columns the list shows, from the first to the last.
std::pair<int, int> InView(const ui::ListBoxWidget& list) {
  const QHeaderView* h = list.horizontalHeader();
  const int last = h->logicalIndexAt(list.viewport()->width() - 1);
  return {std::max(h->logicalIndexAt(0), 0), last < 0 ? h->count() - 1 : last};
}

// Every column in view is as wide as its heading and the texts of its first rows.
void ExpectWideEnough(const ui::ListBoxWidget& list, const ui::ListBox& m) {
  const QFontMetrics cell = list.fontMetrics(), head = list.horizontalHeader()->fontMetrics();
  const int pad = list.CellPad();
  const auto [first, last] = InView(list);
  for (int c = first; c <= last; ++c) {
    int need = head.horizontalAdvance(QString::fromStdString(m.Heading(c))) + pad + 6;
    for (int r = 0; r < std::min(m.ListCount(), ui::ListBox::kMeasuredRows); ++r)
      need = std::max(need, cell.horizontalAdvance(QString::fromStdString(m.Cell(r, c))) + pad);
    EXPECT_GE(list.columnWidth(c), need) << "column " << c << " " << m.Cell(1, c);
  }
}

// Picks a chart kind by its row of the charts list, drops the variables of these rows of
// the variable list onto the role lists, and runs the chart.
void RunChart(MainWindowView& w, int kindRow, int dv, int iv) {
  if (!Tools1::ChartOn) MenuHandlers::Invoke("ViewCharts");
  QApplication::processEvents();
  ASSERT_TRUE(Tools1::ChartOn);
  listinput::Click(listinput::List(w, StatList), kindRow);
  listinput::Click(listinput::List(w, VarList), dv);
  listinput::Drop(listinput::List(w, DVList), QString::fromStdString(VarList.Cell(dv, 0)));
  if (iv >= 0) {
    listinput::Click(listinput::List(w, VarList), iv);
    listinput::Drop(listinput::List(w, IVList), QString::fromStdString(VarList.Cell(iv, 0)));
  }
  ASSERT_TRUE(MenuHandlers::Invoke("RunMenuChart"));
  QApplication::processEvents();
}

int VariableRow(const std::string& name) {
  for (int r = 0; r < VarList.ListCount(); ++r)
    if (VarList.Cell(r, 0) == name) return r;
  ADD_FAILURE() << "no variable " << name;
  return 0;
}

}  // namespace

// The roads, one after another in one window: the Trend Line's example, a Tables result
// whose column variable has 20,000 values (each a text of 21 characters, wider than a
// column is laid out), the same table scrolled to its last columns, a Trend Forecast of the
// 2018 survey sample (degree against childs: four lines zigzagging over the plot's height
// at sub-pixel steps), a Trend Line of 200,000 points and a Donut Chart of an id of 200,000
// values. On its way to the result a table measures the heading and first rows of the
// columns in view and sizes one by one only those of another width than most (the rest in
// one step), each column in view as wide as its texts; a paint of a chart strokes no more
// points than the pixel columns of its plot show, and a line that doubles back over its
// rows segment by segment, while a line of a few points stays one outline.
TEST_F(ShownNotHeld, TheWindowMeasuresSizesAndStrokesWhatItShows) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  ui::ListBoxWidget* sheet = listinput::List(w, TableSpreadsheet);
  QWidget* canvas = w.Widgets().WidgetOf(GraphCanvas3);
  ASSERT_NE(canvas, nullptr);
  // A line's points in a paint: each pixel column of the plot (fewer than the canvas's)
  // keeps its first, lowest, highest and last point, stroked as at most three segments of
  // two points and one to the next column.
  auto mostStroked = [canvas](std::uint64_t lines) { return lines * 8 * static_cast<std::uint64_t>(canvas->width()); };
  constexpr std::uint64_t kOtherLists = 1000;  // the variable and role lists the roads show anew
  const int tableRows = 5 + 10 + 1;  // the head, b's title and nine categories, a blank row
  // The most columns the sheet's viewport can show: as many as its narrowest fit.
  auto mostInView = [&] {
    int narrowest = sheet->viewport()->width();
    for (int c = 0; c < sheet->horizontalHeader()->count(); ++c)
      if (const int x = sheet->columnWidth(c); x > 0) narrowest = std::min(narrowest, x);
    return static_cast<std::uint64_t>(sheet->viewport()->width() / std::max(narrowest, 1) + 2);
  };
  struct Road {
    const char* name;
    std::function<void()> take;           // up to the result shown
    QWidget* shows;                       // painted once more after it
    std::function<void(const Counted& road, const Counted& paint)> expect;
  };
  const Road roads[] = {
      {"Trend Line: its example of five days",
       [&] {
         MenuHandlers::Invoke("ViewCharts");
         QApplication::processEvents();
         listinput::Click(listinput::List(w, StatList), 6);
         QApplication::processEvents();
       },
       canvas,
       [&](const Counted&, const Counted& paint) {
         EXPECT_EQ(CM::ChartProc, 7);
         // One outline through the five points, its joins as Qt draws them.
         EXPECT_EQ(paint.stroked, 5u);
         EXPECT_EQ(paint.joined, 5u);
       }},
      {"Tables: 20,000 column categories",
       [&] {
         Install({"a", "b"}, 40000, [](int v, int i) {
           return v == 0 ? "category number " + std::to_string(10000 + i % 20000) : std::to_string(1 + i % 9);
         });
         w.TabBar()->setCurrentIndex(TablesPage);
         QApplication::processEvents();
         Tables::ConfigTables();
         TableListVar.DeleteAllRows();
         TableListVar.AddRow({"a", "1", ""});
         TableListVar.AddRow({"b", "2", ""});
         listinput::Click(listinput::List(w, TableListVar), 1);
         listinput::Drop(listinput::List(w, TableListRow), QStringLiteral("b"));
         listinput::Click(listinput::List(w, TableListVar), 0);
         listinput::Drop(listinput::List(w, TableListCol), QStringLiteral("a"));
         Toolbar21_Action("RunButton");
         QApplication::processEvents();
       },
       sheet,
       [&](const Counted& road, const Counted&) {
         ASSERT_EQ(TableSpreadsheet.ColumnCount(), 20002);
         EXPECT_EQ(sheet->model()->columnCount(), 20002);
         EXPECT_EQ(TableSpreadsheet.ListCount(), tableRows);
         // Each column in view's heading and rows, and the first column sized apart.
         EXPECT_LE(road.texts, mostInView() * (tableRows + 1) + kOtherLists);
         EXPECT_LE(road.columns, mostInView() + 1);
         ExpectWideEnough(*sheet, TableSpreadsheet);
         // A column never in view keeps the width laid out for it, narrower than its texts.
         EXPECT_LT(sheet->columnWidth(10000), sheet->fontMetrics().horizontalAdvance(
                                                  QString::fromStdString(TableSpreadsheet.Cell(1, 10000))));
       }},
      {"Tables: scrolled to the last columns",
       [&] {
         for (int move = 0; move < 2; ++move) {
           sheet->horizontalScrollBar()->setValue(sheet->horizontalScrollBar()->maximum());
           QApplication::processEvents();
         }
       },
       sheet,
       [&](const Counted& road, const Counted&) {
         EXPECT_EQ(InView(*sheet).second, 20001);
         // The columns in view on each of the two moves.
         EXPECT_LE(road.texts, 2 * mostInView() * (tableRows + 1));
         EXPECT_LE(road.columns, 2 * mostInView());
         ExpectWideEnough(*sheet, TableSpreadsheet);
       }},
      {"Trend Forecast: degree against childs",
       [&] {
         ASSERT_TRUE(MenuHandlers::Invoke("DataMenuGSS18"));
         QApplication::processEvents();
         ASSERT_EQ(Stats1::Count1, 2348);
         RunChart(w, 7, VariableRow("degree"), VariableRow("childs"));
       },
       canvas,
       [&](const Counted&, const Counted& paint) {
         EXPECT_EQ(CM::ChartProc, 8);
         const auto lines = static_cast<std::uint64_t>(CM::CMLinek);
         EXPECT_EQ(lines, 4u);
         EXPECT_GT(paint.stroked, 2348u);
         EXPECT_LE(paint.stroked, mostStroked(lines));
         EXPECT_EQ(paint.joined, 0u);
       }},
      {"Trend Line: 200,000 points",
       [&] {
         Install({"t", "y"}, 200000, [](int v, int i) {
           // Up and down by up to 12 about a slow rise and fall.
           return v == 0 ? std::to_string(i + 1) : std::to_string(i * 7919 % 13 + (i / 4000) % 50);
         });
         RunChart(w, 6, 1, 0);
       },
       canvas,
       [&](const Counted&, const Counted& paint) {
         EXPECT_EQ(CM::ChartProc, 7);
         EXPECT_GT(paint.stroked, 0u);
         EXPECT_LE(paint.stroked, mostStroked(1));
         EXPECT_EQ(paint.joined, 0u);
       }},
      {"Donut Chart: an id of 200,000 values",
       [&] {
         Install({"id"}, 200000, [](int, int i) { return std::to_string(i + 1); });
         RunChart(w, 4, 0, -1);
       },
       canvas,
       [&](const Counted&, const Counted&) {
         EXPECT_EQ(CM::ChartProc, 5);
         EXPECT_EQ(CM::CMArray.Bound1(), 200000);
         ASSERT_TRUE(CM::PreviewPicture);
         EXPECT_EQ(CM::PreviewPicture->Of("pie").size(), CM::kMaxBars);
         // A value and a category a wedge, and the title.
         const std::vector<std::string> texts = CM::PreviewPicture->Texts();
         EXPECT_EQ(texts.size(), 2 * CM::kMaxBars + 1);
         EXPECT_NE(std::find(texts.begin(), texts.end(), "Other"), texts.end());
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const Counted before = Counted::Now();
    road.take();
    const Counted taken = Counted::Now();
    road.shows->grab();
    road.expect(taken.Since(before), Counted::Now().Since(taken));
  }
}

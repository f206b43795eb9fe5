// A result of many columns, on the roads a user takes to it: the window measures and sizes
// the columns it shows, as they come into view, not all that the data hold. What it did is
// counted (texts measured, columns sized one by one), never timed.
#include <gtest/gtest.h>

#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Resources.h"
#include "base/WorkCount.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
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
#include "ui/Services.h"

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

class ShownNotHeld : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Chart11::ResetProperties();
    CM::ResetProperties();
    Tables::ResetProperties();
    Routines = {};
    MenuHandlers::Clear();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  }
  void TearDown() override {
    Resources::ResetProperties();
    Routines = {};
    MenuHandlers::Clear();
  }
};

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

}  // namespace

// The roads, one after another in one window: a Tables result whose column variable has
// 20,000 values (each a text of 21 characters, wider than a column is laid out), and the
// same table scrolled to its last columns. On its way to the result a table measures the
// heading and first rows of the columns in view and sizes one by one only those of another
// width than most (the rest in one step), each column in view as wide as its texts.
TEST_F(ShownNotHeld, TheWindowMeasuresSizesAndStrokesWhatItShows) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  ui::ListBoxWidget* sheet = listinput::List(w, TableSpreadsheet);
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

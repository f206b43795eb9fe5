#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <string>
#include <vector>

#include "../common/ProcedureRows.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/ExploreLayout.h"
#include "output/ExploreStore.h"
#include "output/ResultFacts.h"
#include "pages/MenuBar1.h"
#include "ui/Services.h"

using ui::Border;

namespace {

class ExploreStoreTest : public ::testing::Test {
 protected:
  ui::ListBox& g = MainWindow::ExploreListbox;

  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    MainWindow::Routines = {};
    MainWindow::Hooks = {};
    MainWindow::ResetProperties();
    Explore::ResetProperties();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  void TearDown() override { MainWindow::Routines = {}; }

  // Appends n rows whose cells read "<tag><row>.<col>" in columns 0 to lastCol.
  void Append(int n, int lastCol, const std::string& tag = "r") {
    for (int i = 0; i < n; ++i) {
      const int row = g.ListCount();
      std::vector<std::string> cells;
      for (int c = 0; c <= lastCol; ++c) cells.push_back(tag + std::to_string(row) + "." + std::to_string(c));
      g.AddRow(cells);
    }
  }
  // A listing of one variable saved: three rows of cells and a row whose other cells were
  // never written (missing values).
  void SaveListing() {
    MainWindow::DVList.AddRow({"Age", "4"});
    g.SetHeading(1, "Age");
    Stats1::DVListCount = 1;
    Append(3, 10);
    g.AddRow("short");
    Explore::ExploreListSave(11);
  }
  // Restores the listing SaveListing saved, and checks its first and last rows.
  void LoadListingAsSaved() {
    Explore::ExploreListLoad(11);
    ASSERT_EQ(g.ListCount(), 4);
    EXPECT_EQ(Row(0, 10), (std::vector<std::string>{"r0.0", "r0.1", "r0.2", "r0.3", "r0.4", "r0.5", "r0.6", "r0.7",
                                                    "r0.8", "r0.9", "r0.10"}));
    EXPECT_EQ(g.Cell(3, 0), "short");
  }
  std::vector<std::string> Row(int r, int lastCol) const {
    std::vector<std::string> out;
    for (int c = 0; c <= lastCol; ++c) out.push_back(g.Cell(r, c));
    return out;
  }
  std::vector<int> RuledColumns(int r, bool top = false) const {
    std::vector<int> out;
    for (int c = 0; c < 62; ++c)
      if ((top ? g.CellBorderTop(r, c) : g.CellBorderBottom(r, c)) == Border::ThinSolid) out.push_back(c);
    return out;
  }
};

struct GridCode {
  int code;
  int lastText;
};
const GridCode kGridCodes[] = {{1, 3},  {3, 60}, {4, 3},  {5, 4},  {8, 1},  {13, 5}, {14, 1},
                               {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 5}, {20, 4}};

// Every grid code keeps its text columns, one cell each, and nothing beyond them; a
// one-row result comes back like a longer one.
TEST_F(ExploreStoreTest, EveryGridCodeRestoresWhatItSaved) {
  for (const auto& gc : kGridCodes) {
    for (int rows : {1, 3}) {
      SCOPED_TRACE("code " + std::to_string(gc.code) + ", rows " + std::to_string(rows));
      Explore::ResetProperties();
      g.DeleteAllRows();
      Append(rows, gc.lastText + 1);
      g.SetCell(0, gc.lastText, "a;b;c");
      std::vector<std::vector<std::string>> saved;
      for (int r = 0; r < rows; ++r) saved.push_back(Row(r, gc.lastText));
      Explore::ExploreListSave(gc.code);
      EXPECT_TRUE(Explore::StoreOf(gc.code)->HoldsResult());
      EXPECT_EQ(Explore::ExploreListCount[gc.code], rows - 1);

      g.DeleteAllRows();
      Append(2, 3, "other");
      Explore::ExploreListLoad(gc.code);
      ASSERT_EQ(g.ListCount(), rows);
      for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(Row(r, gc.lastText), saved[r]);
        EXPECT_EQ(g.Cell(r, gc.lastText + 1), "");
      }
      EXPECT_EQ(g.ScrollPosition(), rows - 1);
    }
  }
}

TEST_F(ExploreStoreTest, CodesWithoutAGridStoreChangeNothing) {
  Append(3, 5);
  for (double code : {2.0, 6.0, 7.0, 9.0, 10.0, 0.0, procrows::CodeBeyondTheTable(), 1.5}) {
    Explore::ExploreListSave(code);
    Explore::ExploreListLoad(code);
    EXPECT_EQ(g.ListCount(), 0) << code;
    Append(3, 5);
  }
  for (const Stats1::ProcedureRow& r : Stats1::ProcedureRows()) {
    if (auto* st = Explore::StoreOf(r.code)) {
      EXPECT_FALSE(st->HoldsResult()) << r.code;
    }
  }
  EXPECT_EQ(Explore::ExploreListCount, std::vector<double>(26, 0.0));
}

// A code whose facts name no store keeps its rows in one of its own, the same at every
// registration, and its count beyond the codes counted at start.
TEST_F(ExploreStoreTest, ACodeWithoutANamedStoreKeepsItsRowsInOneOfItsOwn) {
  const double code = 40;
  const Explore::ResultFacts facts{.keep = Explore::Keep::NewRows, .lastText = 2, .rules = Explore::Rules::HeadRule};
  Explore::RegisterResult(code, facts);
  Explore::Store* own = Explore::StoreOf(code);
  ASSERT_NE(own, nullptr);
  for (const auto& [c, s] : Explore::Results()) {
    if (c != code) {
      EXPECT_NE(s.store, own) << c;
    }
  }
  Append(3, 2);
  Explore::ExploreListSave(code);
  EXPECT_EQ(Explore::ExploreListCount[40], 2);
  g.DeleteAllRows();
  Explore::ExploreListLoad(code);
  ASSERT_EQ(g.ListCount(), 3);
  EXPECT_EQ(Row(2, 2), (std::vector<std::string>{"r2.0", "r2.1", "r2.2"}));
  Explore::RegisterResult(code, facts);
  EXPECT_EQ(Explore::StoreOf(code), own);
  EXPECT_TRUE(own->HoldsResult());
  // The procedure table's registration holds its own codes only.
  ResetAllModules();
  EXPECT_EQ(Explore::StoreOf(code), nullptr);
}

// A second run appends rows: the save copies from the last stored row on, so an earlier
// row that the grid changed meanwhile keeps its stored text.
TEST_F(ExploreStoreTest, IncrementalSaveCopiesTheAppendedRows) {
  Append(3, 3);
  Explore::ExploreListSave(17);
  g.SetCell(0, 1, "changed");
  g.SetCell(2, 1, "rewritten");
  Append(2, 3);
  Explore::ExploreListSave(17);
  EXPECT_EQ(Explore::ExploreListCount[17], 4);
  EXPECT_EQ(Explore::ExploreMannWhitney.Bound1(), 4);
  EXPECT_EQ(Explore::ExploreMannWhitney.Text(0, 1), "r0.1");
  EXPECT_EQ(Explore::ExploreMannWhitney.Text(2, 1), "rewritten");
  EXPECT_EQ(Explore::ExploreMannWhitney.Text(4, 3), "r4.3");
  EXPECT_EQ(g.ScrollPosition(), 2);

  // Saving an empty grid leaves nothing to restore; the next save starts at row 0.
  g.DeleteAllRows();
  Explore::ExploreListSave(17);
  EXPECT_EQ(Explore::ExploreListCount[17], -1);
  EXPECT_FALSE(Explore::ExploreMannWhitney.HoldsResult());
  Append(2, 3, "n");
  Explore::ExploreListSave(17);
  EXPECT_EQ(Explore::ExploreMannWhitney.Text(0, 0), "n0.0");
}

// The store keeps the grid's rows without copying them: whatever the grid does next, the
// stored rows and their rules come back as they were saved. A save after the grid was
// emptied and filled again keeps the rows before its first as they were stored; a write
// into the store itself leaves every other cell as it was.
TEST_F(ExploreStoreTest, SavedRowsStayAsSavedWhateverTheGridDoes) {
  Append(4, 3);
  g.SetCellBorderBottom(3, 0, Border::ThinSolid);
  Explore::ExploreListSave(1);
  std::vector<std::vector<std::string>> saved;
  for (int r = 0; r < 4; ++r) saved.push_back(Row(r, 3));
  g.SetCell(0, 1, "changed");
  g.RemoveRow(2);
  g.DeleteAllRows();
  Append(2, 3, "other");
  Explore::ExploreListLoad(1);
  ASSERT_EQ(g.ListCount(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Row(r, 3), saved[r]) << r;
  EXPECT_EQ(RuledColumns(3), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(RuledColumns(1).empty());

  // Emptied and filled again with more rows: rows 0 to 2 stay as stored, 3 to 5 are new.
  g.DeleteAllRows();
  Append(6, 3, "n");
  g.SetCellBorderBottom(5, 0, Border::ThinSolid);
  Explore::ExploreListSave(1);
  const Explore::Store& st = Explore::ExploreFreq;
  EXPECT_EQ(st.Bound1(), 5);
  EXPECT_EQ(st.Text(0, 1), "r0.1");
  EXPECT_EQ(st.Text(2, 3), "r2.3");
  EXPECT_EQ(st.Text(3, 0), "n3.0");
  EXPECT_EQ(st.Text(5, 3), "n5.3");
  EXPECT_EQ(st.Num(3, 4), 0.0);  // the old last row's rule went with its row
  EXPECT_EQ(st.Num(5, 4), 1.0);
  Explore::ExploreFreq.SetText(4, 2, "typed");
  EXPECT_EQ(st.Text(4, 2), "typed");
  EXPECT_EQ(st.Text(0, 1), "r0.1");
  EXPECT_EQ(st.Text(5, 3), "n5.3");
  EXPECT_EQ(st.Num(5, 4), 1.0);
  EXPECT_EQ(st.Bound2(), 4);
}

// The t test rules the first row of every run, also after a first run of one row.
TEST_F(ExploreStoreTest, TTestMarksTheFirstRowOfEachRun) {
  Append(1, 3);
  Explore::ExploreListSave(4);
  Append(3, 3);
  Explore::ExploreListSave(4);
  Append(2, 3);
  Explore::ExploreListSave(4);
  g.DeleteAllRows();
  Explore::ExploreListLoad(4);
  ASSERT_EQ(g.ListCount(), 6);
  std::vector<int> ruled;
  for (int r = 0; r < 6; ++r)
    if (!RuledColumns(r).empty()) ruled.push_back(r);
  EXPECT_EQ(ruled, (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(RuledColumns(4), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ExploreStoreTest, RuleFlagsAndHeadingRowsComeBack) {
  // Frequencies: the flag of column 0's rule brings back a rule on columns 0-3.
  Append(3, 3);
  g.SetCellBorderBottom(1, 0, Border::ThinSolid);
  Explore::ExploreListSave(1);
  Explore::ExploreListLoad(1);
  EXPECT_EQ(RuledColumns(0), std::vector<int>{});
  EXPECT_EQ(RuledColumns(1), (std::vector<int>{0, 1, 2, 3}));

  // Crosstabs: only filled columns of a flagged row are ruled.
  g.DeleteAllRows();
  g.AddRow({"Row", "a", "b", "c"});
  g.AddRow({"x", "1"});
  g.SetCellBorderBottom(0, 0, Border::ThinSolid);
  Explore::ExploreListSave(3);
  Explore::ExploreListLoad(3);
  EXPECT_EQ(RuledColumns(0), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(RuledColumns(1), std::vector<int>{});

  // Codes 16 to 20: row 0 alone gets the picture and the rule, whatever the runs.
  const std::pair<int, std::vector<int>> heads[] = {
      {16, {0, 1, 2, 3}}, {17, {0, 1, 2, 3}}, {18, {0, 1, 2, 3}}, {19, {0, 1, 2, 3, 4, 5}}, {20, {0, 1, 2, 3, 4}}};
  for (const auto& [code, cols] : heads) {
    g.DeleteAllRows();
    Append(2, 5);
    Explore::ExploreListSave(code);
    Append(2, 5);
    Explore::ExploreListSave(code);
    Explore::ExploreListLoad(code);
    ASSERT_EQ(g.ListCount(), 4);
    EXPECT_EQ(RuledColumns(0), cols) << code;
    EXPECT_EQ(g.RowPicture(0), "Output109");
    EXPECT_EQ(RuledColumns(2), std::vector<int>{}) << code;
    EXPECT_EQ(g.RowPicture(2), "");
  }
  // Analysis of variance and logistic regression: the picture of row 0, no rule.
  for (int code : {5, 8}) {
    g.DeleteAllRows();
    Append(3, 4);
    g.SetCellBorderBottom(0, 0, Border::ThinSolid);
    Explore::ExploreListSave(code);
    Explore::ExploreListLoad(code);
    EXPECT_EQ(g.RowPicture(0), "Output109");
    EXPECT_EQ(RuledColumns(0), std::vector<int>{});
  }
}

// Means by group keeps how far each rule reached and draws bottom rules only under
// "Variable Category" rows.
TEST_F(ExploreStoreTest, MeansByGroupRulesFollowTheirExtents) {
  g.AddRow({"Variable Category", "Mean"});
  g.AddRow({"Variable Category", "1"});
  g.AddRow({"group", "2"});
  g.AddRow({" Variable Category", "3"});
  g.AddRow({"Variable Category", "4"});
  for (int c : {0, 1, 2}) g.SetCellBorderBottom(0, c, Border::ThinSolid);
  for (int c : {0, 4}) g.SetCellBorderBottom(1, c, Border::ThinSolid);
  g.SetCellBorderBottom(2, 0, Border::ThinSolid);
  g.SetCellBorderBottom(3, 0, Border::ThinSolid);
  g.SetCellBorderBottom(4, 2, Border::ThinSolid);
  for (int c : {0, 1}) g.SetCellBorderTop(2, c, Border::ThinSolid);
  Explore::ExploreListSave(13);
  EXPECT_EQ(Explore::ExploreMean1.Num(0, 8), 3);
  EXPECT_EQ(Explore::ExploreMean1.Num(1, 8), 5);
  EXPECT_EQ(Explore::ExploreMean1.Num(4, 8), 0);
  EXPECT_EQ(Explore::ExploreMean1.Num(2, 7), 2);

  Explore::ExploreListLoad(13);
  ASSERT_EQ(g.ListCount(), 5);
  EXPECT_EQ(RuledColumns(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(RuledColumns(1), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(RuledColumns(2), std::vector<int>{});  // not a category row
  EXPECT_EQ(RuledColumns(2, true), (std::vector<int>{0, 1}));
  EXPECT_EQ(RuledColumns(3), std::vector<int>{});  // a leading blank does not match
  EXPECT_EQ(RuledColumns(4), std::vector<int>{});
  EXPECT_EQ(g.RowPicture(1), "Output109");
  EXPECT_EQ(g.RowPicture(2), "");
  EXPECT_EQ(g.RowPicture(3), "");
}

// A means grid saved again after a change keeps what a save of the whole grid into an
// empty store keeps: rows added at the end, the last row saved before written on, and any
// row before it changed, moved, removed or the grid filled afresh.
TEST_F(ExploreStoreTest, MeansByGroupSavedAgainHoldsTheWholeGrid) {
  const auto cells = [](const Explore::Store& st) {
    std::vector<std::string> out;
    for (std::int64_t i = 0; i <= st.Bound1(); ++i)
      for (std::int64_t j = 0; j <= st.Bound2(); ++j) out.push_back(st.Text(i, j));
    out.push_back(std::to_string(st.Bound1()) + "," + std::to_string(st.Bound2()));
    return out;
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"rows added", [&] { Append(2, 5, "n"); }},
      {"last row written on", [&] {
         g.SetCell(3, 2, "more");
         g.SetCellBorderTop(3, 1, Border::ThinSolid);
         Append(1, 5, "n");
       }},
      {"text of an earlier row", [&] { g.SetCell(1, 2, "changed"); }},
      {"bottom rule of an earlier row", [&] { g.SetCellBorderBottom(0, 4, Border::ThinSolid); }},
      {"top rule of an earlier row", [&] { g.SetCellBorderTop(2, 0, Border::ThinSolid); }},
      {"typed into an earlier row", [&] { g.UserSetCell(2, 0, "Variable Category"); }},
      {"row moved", [&] { g.MoveRow(3, 0); }},
      {"row inserted", [&] { g.InsertRow(1, {"inserted"}); }},
      {"last row removed and added", [&] {
         g.RemoveRow(3);
         Append(1, 5, "n");
       }},
      {"filled afresh", [&] {
         g.DeleteAllRows();
         Append(5, 5, "f");
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    g.DeleteAllRows();
    Explore::ExploreMean1.Empty();
    g.AddRow({"Variable Category", "Mean"});
    for (int c : {0, 1, 2}) g.SetCellBorderBottom(0, c, Border::ThinSolid);
    Append(3, 5);
    Explore::ExploreListSave(13);
    change();
    Explore::ExploreListSave(13);
    const std::vector<std::string> again = cells(Explore::ExploreMean1);
    Explore::ExploreMean1.Empty();
    Explore::ExploreListSave(13);
    EXPECT_EQ(again, cells(Explore::ExploreMean1));
  }
}

TEST_F(ExploreStoreTest, ListCasesBringsBackTheListedVariables) {
  auto run = [&](const std::vector<std::string>& names, int cases) {
    MainWindow::DVList.DeleteAllRows();
    g.DeleteAllRows();
    for (std::size_t i = 0; i < names.size(); ++i) {
      MainWindow::DVList.AddRow({names[i], std::to_string(i + 4)});
      g.SetHeading(static_cast<int>(i) + 1, names[i]);
    }
    Stats1::DVListCount = static_cast<double>(names.size());
    Append(cases, 10);
    Explore::ExploreListSave(11);
  };
  run({"Age", "Income", "Region"}, 2);
  run({"Height", "Weight"}, 3);  // a shorter listing leaves nothing of the first behind

  MainWindow::DVList.DeleteAllRows();
  Stats1::DVListCount = 0;
  g.DeleteAllRows();
  for (int c = 1; c <= 10; ++c) g.SetHeading(c, "old");
  Explore::ExploreListLoad(11);
  ASSERT_EQ(MainWindow::DVList.ListCount(), 2);
  EXPECT_EQ(Stats1::DVListCount, 2);
  EXPECT_EQ(MainWindow::DVList.Cell(1, 0), "Weight");
  EXPECT_EQ(MainWindow::DVList.Cell(1, 1), "5");
  EXPECT_EQ(g.Heading(2), "Weight");
  EXPECT_EQ(g.Heading(3), "");
  ASSERT_EQ(g.ListCount(), 3);
  EXPECT_EQ(g.Cell(0, 0), "r0.0");
  EXPECT_EQ(g.Cell(2, 10), "r2.10");

  // The window keeps the count equal to the list's rows as they arrive: still 2, not 4.
  MainWindow::InstallExploreRoutines();
  MainWindow::DVList.DeleteAllRows();
  g.DeleteAllRows();
  Explore::ExploreListLoad(11);
  MainWindow::RemoveExploreRoutines();
  EXPECT_EQ(Stats1::DVListCount, 2);
}

// The listing's rows stay as saved in the store (three header rows above them) while the
// grid changes, and a cell written into the store keeps the header and the other rows.
TEST_F(ExploreStoreTest, ListingStaysAsSavedWhateverTheGridDoes) {
  SaveListing();
  const Explore::Store& st = Explore::ExploreListList;

  g.SetCell(0, 1, "changed");
  g.RemoveRow(1);
  Append(2, 10, "n");
  auto check = [&](const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(st.Bound1(), 6);
    EXPECT_EQ(st.Bound2(), 10);
    EXPECT_EQ(st.Text(0, 1), "Age");
    EXPECT_EQ(st.Text(1, 1), "4");
    EXPECT_EQ(st.Num(1, 1), 4);
    EXPECT_EQ(st.Text(2, 1), "Age");
    EXPECT_EQ(st.At(0, 2), Explore::Cell{});
    EXPECT_EQ(st.Text(3, 1), "r0.1");
    EXPECT_EQ(st.Text(4, 0), "r1.0");
    EXPECT_EQ(st.Text(5, 10), "r2.10");
    EXPECT_EQ(st.At(6, 0), Explore::Cell{std::string("short")});
    EXPECT_EQ(st.At(6, 10), Explore::Cell{std::string()});
    EXPECT_EQ(st.At(7, 0), Explore::Cell{});
  };
  check("shared");
  g.DeleteAllRows();
  check("grid emptied");

  Explore::ExploreListList.SetText(4, 2, "typed");
  EXPECT_EQ(st.Text(4, 2), "typed");
  check("a cell written");

  LoadListingAsSaved();
  EXPECT_EQ(g.Cell(1, 2), "typed");
  EXPECT_EQ(g.Heading(1), "Age");
}

// A listing saved without a copy comes back without one, as saved, and the grid it comes
// back to changes as any grid does while the store keeps the rows as saved.
TEST_F(ExploreStoreTest, ListingComesBackAsSavedAndTheGridStaysItsOwn) {
  SaveListing();
  const Explore::Store& st = Explore::ExploreListList;
  g.SetCell(0, 1, "changed");
  Append(2, 10, "n");
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    LoadListingAsSaved();
    EXPECT_EQ(g.Cell(2, 10), "r2.10");
    EXPECT_EQ(g.Cell(3, 4), "");
    g.SetCell(0, 1, "edited");
    g.RemoveRow(1);
    Append(1, 10, "m");
    g.SetCell(3, 12, "past the end");
    EXPECT_EQ(g.Cell(0, 1), "edited");
    EXPECT_EQ(g.Cell(1, 0), "r2.0");
    EXPECT_EQ(g.Cell(3, 1), "m3.1");
    EXPECT_EQ(g.Cell(3, 12), "past the end");
    EXPECT_EQ(st.Bound1(), 6);
    EXPECT_EQ(st.Text(3, 1), "r0.1");
    EXPECT_EQ(st.Text(4, 0), "r1.0");
    EXPECT_EQ(st.Text(6, 0), "short");
  }
}

TEST_F(ExploreStoreTest, DiagnosticAccuracyKeepsRowsAndRocPoints) {
  auto setRoc = [](int points) {
    Chart11::CArray3.Redim(points - 1, 3);
    for (int i = 0; i < points; ++i) {
      Chart11::CArray3(i, 0) = i / 10.0;
      Chart11::CArray3(i, 1) = std::string("y") + std::to_string(i);
    }
  };
  for (auto [rows, points] : {std::pair{3, 6}, std::pair{5, 2}, std::pair{1, 0}}) {
    SCOPED_TRACE(std::to_string(rows) + " rows, " + std::to_string(points) + " points");
    g.DeleteAllRows();
    Append(rows, 8);
    setRoc(points);
    Explore::ExploreListSave(12);
    Chart11::CArray3.Redim(0, 0);
    g.DeleteAllRows();
    Explore::ExploreListLoad(12);
    ASSERT_EQ(g.ListCount(), rows);
    EXPECT_EQ(g.Cell(rows - 1, 8), "r" + std::to_string(rows - 1) + ".8");
    EXPECT_EQ(RuledColumns(1), rows > 1 ? (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}) : std::vector<int>{});
    EXPECT_EQ(Chart11::CArray3.Bound1(), points - 1);
    EXPECT_EQ(Chart11::CArray3.Bound2(), 3);
    if (points > 0) {
      EXPECT_EQ(std::get<double>(Chart11::CArray3(points - 1, 0)), (points - 1) / 10.0);
      EXPECT_EQ(std::get<std::string>(Chart11::CArray3(points - 1, 1)), "y" + std::to_string(points - 1));
    }
  }
}

// Reads beyond a store's cells give empty cells, however the counts disagree with it.
TEST_F(ExploreStoreTest, ReadsStayInsideTheStore) {
  Append(2, 3);
  Explore::ExploreListSave(1);
  Explore::ExploreListCount[1] = 40;
  Explore::ExploreListLoad(1);
  EXPECT_EQ(g.ListCount(), 2);
  Explore::ExploreListCount[2] = 99;
  Explore::ExploreD.SetHoldsResult(true);
  g.DeleteAllRows();
  g.AddRow({"Variable"});
  EXPECT_NO_THROW(Explore::ExploreDLoad());
  EXPECT_EQ(g.ListCount(), 1);
  EXPECT_NO_THROW(Explore::ExploreDDisplay(7));
  EXPECT_NO_THROW(Explore::ExploreXYDisplay(3));
  EXPECT_NO_THROW(Explore::ExploreOLSDisplay(3));
  EXPECT_EQ(Explore::ExploreD.Text(500, 500), "");
  EXPECT_THROW(Explore::ExploreD.Set(-1, 0, 1.0), std::out_of_range);
}

// Cells keep their kind and value through rewrites, shrinking, regrowing and a change
// of the column count; a text never leaks into a cell that was dropped and grown again.
TEST(ExploreStoreCells, KeepTheirValuesThroughRewritesAndResizes) {
  Explore::Store st;
  const std::string longText(70000, 'x');
  st.Set(0, 0, std::string("alpha"));
  st.Set(0, 1, 2.5);
  st.Set(1, 0, std::string(""));
  st.Set(1, 1, std::string("beta"));
  st.Set(1, 1, 7.0);  // a text overwritten by a number
  st.Set(2, 2, longText);
  EXPECT_EQ(st.Bound1(), 2);
  EXPECT_EQ(st.Bound2(), 2);
  struct Case {
    int i, j;
    Explore::Cell want;
  };
  const Case before[] = {{0, 0, std::string("alpha")}, {0, 1, 2.5},        {1, 0, std::string("")},
                         {1, 1, 7.0},                  {2, 2, longText},   {0, 2, Explore::Cell{}},
                         {5, 5, Explore::Cell{}},      {-1, 0, Explore::Cell{}}};
  for (const auto& c : before) EXPECT_EQ(st.At(c.i, c.j), c.want) << c.i << "," << c.j;
  EXPECT_EQ(st.Text(0, 1), "2.5");
  EXPECT_EQ(st.Num(0, 0), 0);

  st.Resize(0, 2);  // rows 1 and 2 go
  st.Resize(2, 2);  // and come back empty
  EXPECT_EQ(st.At(1, 1), Explore::Cell{});
  EXPECT_EQ(st.At(2, 2), Explore::Cell{});
  st.Resize(3, 4);  // another column count keeps what fits
  EXPECT_EQ(st.At(0, 0), Explore::Cell{std::string("alpha")});
  EXPECT_EQ(st.At(0, 1), Explore::Cell{2.5});
  st.Resize(3, 0);
  EXPECT_EQ(st.Text(0, 0), "alpha");
  EXPECT_EQ(st.At(0, 1), Explore::Cell{});

  // Many rewrites of one cell: the text buffer is compacted, the other cells stay.
  for (int k = 0; k < 40; ++k) {
    st.Set(1, 0, std::string(5000, static_cast<char>('a' + k % 26)));
    st.Resize(3, 0);
  }
  EXPECT_EQ(st.Text(1, 0), std::string(5000, static_cast<char>('a' + 39 % 26)));
  EXPECT_EQ(st.Text(0, 0), "alpha");
  st.Empty();
  EXPECT_EQ(st.Bound1(), -1);
  st.Set(1, 1, std::string("again"));
  EXPECT_EQ(st.At(0, 0), Explore::Cell{});
  EXPECT_EQ(st.Text(1, 1), "again");
}

// A store that gains a row at a time (a result row for each run of a long run of pairs)
// costs the same for each row however long it is: 2,000,000 rows of 4 columns, whose
// cells all moved for each new row when its room grew by exactly that row (some 7e13
// bytes copied).
TEST(ExploreStoreCells, ARowAtATimeCostsTheSameHoweverLongTheStore) {
  constexpr std::int64_t kRows = 2'000'000;
  Explore::Store st;
  st.Set(0, 3, 0.0);
  for (std::int64_t i = 0; i < kRows; ++i) st.Set(i, 0, static_cast<double>(i));
  EXPECT_EQ(st.Bound1(), kRows - 1);
  EXPECT_EQ(st.Bound2(), 3);
  for (const std::int64_t i : {std::int64_t{0}, std::int64_t{12345}, kRows - 1}) EXPECT_EQ(st.Num(i, 0), i);
  EXPECT_EQ(st.At(kRows - 1, 3), Explore::Cell{});
}

// ---------------------------------------------------------------------------
// Chart-row stores

class ChartRowTest : public ExploreStoreTest {
 protected:
  void Histogram(const std::string& title, int base) {
    Chart11::CArray1.Redim(8, 3);
    for (int k = 0; k < 9; ++k) {
      Chart11::CArray1(k, 0) = "class" + std::to_string(k);
      Chart11::CArray1(k, 1) = static_cast<double>(base + k);
    }
    Chart11::CArray1(0, 3) = 5.0;
    Chart11::CArray1(1, 3) = title;
  }
  void Scatter(int points, int base) {
    Chart11::CArray1.Redim(6, 2);
    auto p = std::make_shared<Chart11::ScatterPoints>();
    p->yMin = base - points;
    p->xMin = 0;
    for (int i = 0; i < points; ++i)
      p->offsets.push_back({static_cast<float>(points - i), static_cast<float>(base + i)});  // y base - i, x base + i
    Chart11::XYPoints = p;
    for (int i = 0; i < 7; ++i) Chart11::CArray1(i, 2) = "scale" + std::to_string(base + i);
  }
};

TEST_F(ChartRowTest, DescriptivesRowsKeepTheirHistograms) {
  g.AddRow({"Variable", "Mean", "Median"});
  g.AddRow({"Age", "41.5", "40", "12.1", "100", "2.4"});
  Histogram("Age", 10);
  MainWindow::ExploreOut3.SetText("stats of Age");
  Explore::ExploreDSave();
  EXPECT_EQ(Explore::ExploreListCount[2], 2);
  g.AddRow({"Group A"});  // a caption row above the next result
  g.AddRow({"Income", "5.5", "5", "1", "80", "0.2"});
  Histogram("Income", 20);
  MainWindow::ExploreOut3.SetText("stats of Income");
  Explore::ExploreDSave();
  EXPECT_EQ(Explore::ExploreListCount[2], 6);

  // Choosing the procedure again: the heading row, then the stored rows.
  g.DeleteAllRows();
  g.AddRow({"Variable", "Mean"});
  Explore::ExploreDLoad();
  ASSERT_EQ(g.ListCount(), 4);
  EXPECT_EQ(Row(1, 5), (std::vector<std::string>{"Age", "41.5", "40", "12.1", "100", "2.4"}));
  EXPECT_EQ(Row(2, 1), (std::vector<std::string>{"Group A", ""}));
  EXPECT_EQ(g.Cell(3, 0), "Income");
  EXPECT_EQ(g.RowPicture(0), "Output109");

  Explore::ExploreDDisplay(1);
  EXPECT_EQ(std::get<std::string>(Chart11::CArray1(1, 3)), "Age");
  EXPECT_EQ(std::get<double>(Chart11::CArray1(8, 1)), 18.0);
  EXPECT_EQ(MainWindow::ExploreOut3.Text(), "stats of Age");
  EXPECT_EQ(Chart11::ChartTitleX, "Mean  41.5        Median  40");
  Explore::ExploreDDisplay(2);  // a caption row has no chart: the chart stays as it was
  EXPECT_EQ(std::get<std::string>(Chart11::CArray1(1, 3)), "Age");
  EXPECT_EQ(MainWindow::ExploreOut3.Text(), "stats of Age");
  EXPECT_EQ(Chart11::ChartTitleX, "Mean  41.5        Median  40");
  Explore::ExploreDDisplay(3);
  EXPECT_EQ(std::get<std::string>(Chart11::CArray1(1, 3)), "Income");
}

TEST_F(ChartRowTest, RegressionKeepsItsControlCaptions) {
  Stats1::DCZ = 3;
  g.AddRow({"Adj Rsq", "Regression Results"});
  for (int run = 1; run <= 2; ++run) {
    g.AddRow({"Control", "Region = " + std::to_string(run)});
    g.AddRow({"0.50" + std::to_string(run), "Y = " + std::to_string(run) + "X"});
    Histogram("Residuals", run);
    Explore::ExploreOLSSave();
  }
  EXPECT_EQ(Explore::ExploreListCount[7], 8);
  g.DeleteAllRows();
  g.AddRow({"Adj Rsq", "Regression Results"});
  Explore::ExploreOLSLoad();
  ASSERT_EQ(g.ListCount(), 5);
  EXPECT_EQ(Row(3, 1), (std::vector<std::string>{"Control", "Region = 2"}));
  EXPECT_EQ(Row(4, 1), (std::vector<std::string>{"0.502", "Y = 2X"}));
  Explore::ExploreOLSDisplay(4);
  EXPECT_EQ(std::get<double>(Chart11::CArray1(0, 1)), 2.0);
}

// Each correlation cell is kept on its own, so a ";" inside one stays in its cell; a
// pair with few points shows only its own points.
TEST_F(ChartRowTest, CorrelationRowsKeepCellsAndPoints) {
  g.AddRow({"Variables", "R", "R Sq", "p <", "Count"});
  g.AddRow({"Age; Income", "0.5", "0.25", "0.01", "100"});
  Scatter(40, 100);
  MainWindow::ExploreOut3.SetText("pair 1");
  Explore::ExploreXYSave();
  g.AddRow({"Height", "-0.2", "0.04", "0.3", "3"});
  Scatter(3, 7);
  MainWindow::ExploreOut3.SetText("pair 2");
  Explore::ExploreXYSave();
  EXPECT_EQ(Explore::ExploreListCount[6], 4);

  g.DeleteAllRows();
  g.AddRow({"Variables"});
  Explore::ExploreXYLoad();
  ASSERT_EQ(g.ListCount(), 3);
  EXPECT_EQ(Row(1, 5), (std::vector<std::string>{"Age; Income", "0.5", "0.25", "0.01", "100", ""}));
  EXPECT_EQ(Row(2, 4), (std::vector<std::string>{"Height", "-0.2", "0.04", "0.3", "3"}));

  Explore::ExploreXYDisplay(2);
  EXPECT_EQ(Chart11::CArray1.Bound1(), 6);
  ASSERT_NE(Chart11::XYPoints, nullptr);
  ASSERT_EQ(Chart11::XYPoints->size(), 3u);
  EXPECT_EQ(Chart11::XYPoints->X(2), 9.0);
  EXPECT_EQ(Chart11::XYPoints->Y(2), 5.0);
  EXPECT_EQ(std::get<std::string>(Chart11::CArray1(6, 2)), "scale13");
  EXPECT_EQ(MainWindow::ExploreOut3.Text(), "pair 2");
  Explore::ExploreXYDisplay(1);
  ASSERT_EQ(Chart11::XYPoints->size(), 40u);
  EXPECT_EQ(Chart11::XYPoints->Y(39), 61.0);
  // Emptying the store lets the points go.
  Explore::ExploreXY.Empty();
  EXPECT_TRUE(Explore::ExploreXY.points.empty());
}

// Descriptives and repeated samples share one store.
TEST_F(ChartRowTest, RepeatedSamplesRowsShowUnderDescriptives) {
  Stats1::StatProc = 10;
  g.AddRow({"Variable"});
  g.AddRow({"Sample 1", "3"});
  Histogram("Sample 1", 0);
  Explore::ExploreDSave();
  g.DeleteAllRows();
  g.AddRow({"Variable"});
  Explore::ExploreDLoad();
  EXPECT_EQ(g.Cell(1, 0), "Sample 1");
}

// ---------------------------------------------------------------------------
// Resets

class ExploreResetTest : public ExploreStoreTest {
 protected:
  void SetUp() override {
    ExploreStoreTest::SetUp();
    for (const char* v : {"Age", "Income"}) {
      MainWindow::VarList.AddRow({v, "", "1"});
      MainWindow::VarList.SetRowPicture(MainWindow::VarList.LastIndex(), "Dot1");
    }
    MainWindow::VarList.SetSelected(1, true);
    // The charts view switch, as the window installs it.
    MainWindow::Routines.ViewChart = MainWindow::ViewChart;
    // Procedure selection as the window does it: the old code first, then the layout.
    MainWindow::Routines.StatSelect = [this](double row) {
      selected.push_back(row);
      Tools1::StatProcOld = Stats1::StatProc;
      if (Explore::ExploreResetVars) Explore::ExploreResetVars = false;
      else MainWindow::ExploreFormat(Stats1::StatProc);
    };
    MainWindow::StatList.AddRow("proc");
    MainWindow::StatList.SetListIndex(0);
  }
  void Select(double code) {
    Tools1::StatProcOld = Stats1::StatProc;
    Stats1::StatProc = code;
    MainWindow::ExploreFormat(code);
  }
  bool RoleMarksCleared() const {
    for (int r = 0; r < MainWindow::VarList.ListCount(); ++r)
      if (MainWindow::VarList.Cell(r, 2) != "" || MainWindow::VarList.RowPicture(r) != "Data16") return false;
    return true;
  }
  std::vector<double> selected;
};

TEST_F(ExploreResetTest, ResetDiscardsTheCurrentResultOnly) {
  Select(17);
  Append(3, 3);
  Explore::ExploreListSave(17);
  Select(5);
  Append(2, 4);
  Explore::ExploreListSave(5);

  Explore::ExploreReset();
  EXPECT_EQ(selected, std::vector<double>{0});
  EXPECT_FALSE(Explore::ExploreResetYes);
  EXPECT_EQ(Explore::ExploreANOVA.Bound1(), -1);
  EXPECT_EQ(Explore::ExploreListCount[5], 0);
  ASSERT_EQ(g.ListCount(), 1);  // the heading row, laid out anew
  EXPECT_EQ(g.Cell(0, 1), "F-Statistic");
  EXPECT_FALSE(g.Visible());
  EXPECT_TRUE(Explore::ExploreMannWhitney.HoldsResult());
  EXPECT_TRUE(RoleMarksCleared());
  EXPECT_TRUE(MainWindow::VarList.Selected(0));
  EXPECT_FALSE(MainWindow::VarList.Selected(1));

  // The next run stores from row 0, the heading row included.
  Append(1, 4);
  Explore::ExploreListSave(5);
  g.DeleteAllRows();
  Explore::ExploreListLoad(5);
  EXPECT_EQ(g.ListCount(), 2);
  EXPECT_EQ(g.Cell(0, 0), "Variables");
}

TEST_F(ExploreResetTest, ResetOfChartDataGoesWithItsCode) {
  Select(12);
  Chart11::CArray3.Redim(4, 3);
  Explore::ExploreReset();
  EXPECT_EQ(Chart11::CArray3.Bound1(), 0);
  Select(1);
  Chart11::CArray4.Redim(5, 1);
  Chart11::ChartCustomBar = true;
  Explore::ExploreReset();
  EXPECT_EQ(Chart11::CArray4.Bound1(), 0);
  EXPECT_FALSE(Chart11::ChartCustomBar);
}

TEST_F(ExploreResetTest, VariableResetKeepsResultsAndPutsBackTheRoleCaptions) {
  const struct {
    double code;
    std::vector<std::string> y, x;
  } cases[] = {{12, {"Test Variable"}, {"Gold Standard"}},
               {10, {" Analysis Variable"}, {}},
               {9, {}, {}},
               {18, {"Ordinal Variable"}, {"Categorical Variable"}}};
  for (const auto& c : cases) {
    Select(c.code);
    Append(2, 8);
    const int rows = g.ListCount();
    MainWindow::VarList.SetCell(0, 2, "1");
    MainWindow::VarList.SetSelected(1, true);
    Explore::ExploreReset2();
    EXPECT_FALSE(Explore::ExploreResetVars);
    EXPECT_EQ(g.ListCount(), rows) << c.code;
    std::vector<std::string> y, x;
    for (int r = 0; r < MainWindow::ExploreDVList.ListCount(); ++r) y.push_back(MainWindow::ExploreDVList.Cell(r, 0));
    for (int r = 0; r < MainWindow::ExploreIVList.ListCount(); ++r) x.push_back(MainWindow::ExploreIVList.Cell(r, 0));
    EXPECT_EQ(y, c.y) << c.code;
    EXPECT_EQ(x, c.x) << c.code;
    EXPECT_TRUE(RoleMarksCleared());
    EXPECT_TRUE(MainWindow::VarList.Selected(1));  // the selection stays
  }
}

TEST_F(ExploreResetTest, InTheChartsViewBothResetsOnlyLeaveIt) {
  Select(4);
  Append(2, 3);
  Explore::ExploreListSave(4);
  Tools1::ChartOn = true;
  Explore::ExploreReset();
  EXPECT_FALSE(Tools1::ChartOn);
  EXPECT_EQ(MainWindow::ResetStats.Caption(), "Reset");
  EXPECT_TRUE(Explore::ExploreT.HoldsResult());
  EXPECT_TRUE(selected.empty());
  Tools1::ChartOn = true;
  Explore::ExploreReset2();
  EXPECT_FALSE(Tools1::ChartOn);
  EXPECT_FALSE(Explore::ExploreResetVars);
  EXPECT_TRUE(Explore::ExploreT.HoldsResult());
  EXPECT_TRUE(RoleMarksCleared());
}

// Another data set: no result of the old one comes back, and the grid starts afresh.
TEST_F(ExploreResetTest, NewDataSetEmptiesEveryStore) {
  Select(2);
  g.AddRow({"Age", "1"});
  Chart11::CArray1.Redim(8, 3);
  Explore::ExploreDSave();
  Select(15);
  Append(3, 3);
  Explore::ExploreListSave(15);
  Explore::ResetStores();
  for (const Stats1::ProcedureRow& r : Stats1::ProcedureRows()) {
    if (auto* st = Explore::StoreOf(r.code)) {
      EXPECT_FALSE(st->HoldsResult()) << r.code;
    }
  }
  EXPECT_EQ(Explore::ExploreListCount, std::vector<double>(26, 0.0));
  ASSERT_EQ(g.ListCount(), 1);
  EXPECT_EQ(g.Cell(0, 1), "Rho Coef");
  Select(2);
  EXPECT_EQ(g.ListCount(), 1);
}

TEST_F(ExploreResetTest, InstalledRoutinesReachTheStore) {
  InstallResultStoreRoutines();
  ASSERT_TRUE(MainWindow::Routines.ExploreFormat && MainWindow::Routines.ExploreListSave &&
              MainWindow::Routines.ExploreReset2 && MainWindow::Routines.ExploreCopySel &&
              MainWindow::Routines.CopyGrid && MainWindow::Routines.CopyLog && MainWindow::Routines.FormatOutput1 &&
              MainWindow::Routines.ExploreResetStores && MainWindow::Routines.ExploreXYDisplay);
  Append(2, 3);
  MainWindow::Routines.ExploreListSave(1);
  EXPECT_TRUE(Explore::ExploreFreq.HoldsResult());
  EXPECT_TRUE(MenuHandlers::Has("EditCopyData") && MenuHandlers::Has("EditConvert"));
  MenuHandlers::Clear();
}

}  // namespace

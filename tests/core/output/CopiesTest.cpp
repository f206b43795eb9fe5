#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/Copies.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "ui/Services.h"

namespace {

class CopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    auto c = std::make_unique<ui::MemoryClipboard>();
    // The raw pointer is taken before the unique_ptr is moved away. The fixture does not own the
    // object, so clip is usable just as long as this clipboard stays installed; notices works the
    // same way.
    clip = c.get();
    ui::InstallClipboard(std::move(c));
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    Stats1::NewDataSet();
  }
  ui::MemoryClipboard* clip = nullptr;
  ui::RecordingNotices* notices = nullptr;
  ui::ListBox& g = MainWindow::ExploreListbox;
};

TEST_F(CopiesTest, ResultRowsCopyEveryColumnOfTheChosenRows) {
  g.SetColumnCount(4);
  clip->text = "old";
  Explore::ExploreCopySel();
  EXPECT_EQ(clip->text, "");  // an empty grid

  for (int r = 0; r < 6; ++r) g.AddRow({"r" + std::to_string(r), "b"});
  g.SetCell(0, 2, "");
  g.SetCell(0, 3, "d");
  Explore::ExploreCopySel();
  // With no row selected, all rows go out. Each cell is followed by a tab, the last one too, so
  // four columns give four tabs; the first two lines take 9 + 8 = 17 characters.
  EXPECT_EQ(clip->text.substr(0, 17), "r0\tb\t\td\t\nr1\tb\t\t\t\n");
  EXPECT_EQ(std::count(clip->text.begin(), clip->text.end(), '\n'), 6);

  // Row 5 is selected before row 2, yet the copy follows grid order.
  g.SetSelected(5, true);
  g.SetSelected(2, true);
  Explore::ExploreCopySel();
  EXPECT_EQ(clip->text, "r2\tb\t\t\t\nr5\tb\t\t\t\n");

  // A tab or line break inside a cell would split it: it goes out as a blank.
  g.SetListIndex(-1);
  g.DeleteAllRows();
  g.AddRow({"a\tb", "line\r\nnext", "x\ny"});
  Explore::ExploreCopySel();
  EXPECT_EQ(clip->text, "a b\tline  next\tx y\t\t\n");
}

TEST_F(CopiesTest, DataSetCopiesNamesAndCases) {
  // Row 15 holds the variable names and the cases start in row 16. Without cases the names go out
  // with no line break after them.
  Stats1::SetCell(15, 1, "A");
  Stats1::SetCell(15, 2, "B");
  MainWindow::CopyGrid();
  EXPECT_EQ(clip->text, "A\tB");
  Stats1::SetCell(16, 1, "1");
  Stats1::SetCell(16, 2, "x\ty");
  Stats1::SetCell(17, 1, "2");
  MainWindow::CopyGrid();
  EXPECT_EQ(clip->text, "A\tB\n1\t\"x\ty\"\n2\t");  // quoted as the paste reads it
  EXPECT_EQ(MainWindow::Status1.Text(), "Ready");
  EXPECT_TRUE(notices->shown.empty());

  Stats1::NewDataSet();
  Stats1::Count1 = 5;
  MainWindow::CopyGrid();
  EXPECT_EQ(clip->text, "");  // no variables
}

TEST_F(CopiesTest, LargeDataSetCopyShowsTheProgressNotice) {
  // The sizes are set directly, without cell data: 100 cases by 200 variables stay silent, and one
  // variable more brings up the notice.
  Stats1::Count1 = 100;
  Stats1::Vars = 200;
  MainWindow::CopyGrid();
  EXPECT_TRUE(notices->shown.empty());
  Stats1::Vars = 201;
  MainWindow::CopyGrid();
  ASSERT_FALSE(notices->shown.empty());
  EXPECT_EQ(notices->shown.front().kind, "progress");
  EXPECT_EQ(notices->shown.front().text, "Copying data . . .");
  EXPECT_FALSE(Tools1::Load1Active);
  EXPECT_EQ(MainWindow::Status1.Text(), "Ready");
  // One line of names and 100 cases make 101 lines, hence 100 breaks.
  EXPECT_EQ(std::count(clip->text.begin(), clip->text.end(), '\n'), 100);
}

TEST_F(CopiesTest, OutputLogCopyLeavesTheUnsavedFlag) {
  OutputLog::InstallEntries({{"Frequencies", "report 1"}, {"Crosstabs", "report 2"}}, "Output109");
  Tools1::OutputChanged = true;
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  MainWindow::CopyLog();
  EXPECT_EQ(clip->text, "");
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
  MainWindow::CopyLog();
  EXPECT_EQ(clip->text,
            "Output Log: Frequencies\nreport 1\n\n<Page Break>\n"
            "Output Log: Crosstabs\nreport 2\n\n<Page Break>\n");
  EXPECT_TRUE(Tools1::OutputChanged);
}

}  // namespace

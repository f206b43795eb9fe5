/*
 * Drives the crosstab procedure through the program's global state and prints what it leaves
 * behind. The fixture resets that state, loads one text per case, puts the chosen columns into
 * Stats1 and calls ProcXtab. The results are then read from Out1, the log list and the Explore
 * list box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/XtabChartData.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/StandInState.h"
#include "mainwindow/WindowLinks.h"
#include "model/Dispatch.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "stats/XtabProc.h"

namespace {

class XtabProcTest : public ::testing::Test {
 protected:
  // The tables are emptied before the install calls; emptied after them, they would lose whatever
  // those calls had put in.
  void SetUp() override {
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    Tools1::ResetProperties();
    StandInState::ResetProperties();
    MainWindow::ResetProperties();
    MainWindow::Routines = {};
    Stats1::Procedures = {};
    ChartsModule::ResetGroupedBarData();
    ChartsModule::GroupedBars = {};
    OutputLog::ResetLinks();
    MainWindow::InstallWindowLinks();
    Stats1::SetDecimalSep(".");
    InstallCrosstabProcedure();
  }
  // These globals outlive the fixture object, so they are put back for whichever test runs next in
  // the same process.
  void TearDown() override {
    MainWindow::Routines = {};
    Stats1::Procedures = {};
    OutputLog::ResetLinks();
    Stats1::SetDecimalSep(".");
  }

  // Variables by name with one text per case.
  static void Load(const std::vector<std::pair<std::string, std::vector<std::string>>>& vars) {
    Stats1::NewDataSet();
    for (std::size_t c = 0; c < vars.size(); ++c) {
      Stats1::SetName(c + 1.0, vars[c].first);
      for (std::size_t r = 0; r < vars[c].second.size(); ++r) Stats1::SetCell(16.0 + r, c + 1.0, vars[c].second[r]);
    }
  }
  // Cases of the table: count[i][j] cases with row value rows[i] and column value cols[j].
  static void LoadTable(const std::vector<std::string>& rows, const std::vector<std::string>& cols,
                        const std::vector<std::vector<int>>& count) {
    std::vector<std::string> r, c;
    // Counts become single cases, row value by row value: {{12, 8}, {14, 16}} gives 12 cases of
    // the first pair, then 8, 14 and 16. A count of 0 adds no case.
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < cols.size(); ++j)
        for (int k = 0; k < count[i][j]; ++k) {
          r.push_back(rows[i]);
          c.push_back(cols[j]);
        }
    // The row variable goes to column 1 and the column variable to column 2, which Run takes by
    // default.
    Load({{"smoker", r}, {"sex", c}});
  }
  static void Run(double y = 1, double x = 2) {
    // ProcXtab takes no arguments, so the selection must be in these globals before the call.
    Stats1::DCY = y;
    Stats1::DCX = x;
    Stats1::StatProc = 3;
    Stats1::ProcXtab();
  }
  static std::string LastEntry() {
    const auto n = static_cast<std::size_t>(Stats1::LogListCount);
    // The count is unsigned here, so without the test for 0 an empty log would make n - 1 wrap to
    // a huge index.
    return n == 0 ? std::string() : Stats1::LogArray[n - 1];
  }
  static std::string LastTitle() { return MainWindow::LogList.Cell(MainWindow::LogList.ListCount() - 1, 0); }
};

TEST_F(XtabProcTest, Scratch) {
  // 50 cases, with row totals 20 and 30 and column totals 26 and 24.
  LoadTable({"No", "Yes"}, {"1", "2"}, {{12, 8}, {14, 16}});
  Stats1::SetValueLabelText(2, 1, "1=Male");
  Stats1::SetValueLabelText(2, 2, "2=Female");
  MainWindow::CheckBox1.SetValue(true);
  MainWindow::CheckBox2.SetValue(true);
  Run();
  std::printf("%s|END\n", Stats1::Out1.c_str());
  std::printf("title %s\n", LastTitle().c_str());
  for (int i = 0; i < MainWindow::ExploreListbox.ListCount(); ++i) {
    std::string l;
    for (int j = 0; j < 5; ++j) l += MainWindow::ExploreListbox.Cell(i, j) + "\t";
    std::printf("%s\n", l.c_str());
  }
}

}  // namespace

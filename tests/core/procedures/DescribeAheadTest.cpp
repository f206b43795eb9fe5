// Descriptives of many variables computed ahead on several threads leave what one call
// after another leaves on one thread, byte for byte: the reports, the log entries, the
// grid rows, the histogram kept with the last row; and memory running out while the
// threads work is the run's refusal in words, with nothing filed.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "FailingAllocation.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "procedures/DescriptivesAhead.h"
#include "ui/Services.h"

namespace {

class DescribeAheadTest : public AllProceduresFixture {
 protected:
  void TearDown() override {
    Stats1::DescribeAheadThreads = 0;
    AllProceduresFixture::TearDown();
  }
  // a: decimals with blanks, "NA" and a text; b: whole numbers about 1e15; one: a single
  // case; t: texts alone (no observation: refused); z: tiny values with ties (extra
  // decimals); w: weights with 0, a blank and a negative one; g: a control variable.
  void Load() {
    std::vector<std::string> a, b, one, t, z, w, g;
    for (int i = 0; i < 300; ++i) {
      a.push_back(i % 17 == 3 ? "" : i % 23 == 5 ? "NA" : i == 40 ? "x" : Text::NumStr(10 + (i * 37 % 101) * 0.125));
      b.push_back(Text::NumStr(1e15 + (i * 7 % 13)));
      one.push_back(i == 150 ? "42.5" : "");
      t.push_back(i % 2 ? "text" : "more");
      z.push_back(Text::NumStr((i % 5) * 1e-9));
      w.push_back(i % 31 == 0 ? "0" : i % 37 == 0 ? "" : i == 77 ? "-1" : Text::NumStr(1 + i % 3));
      g.push_back(std::to_string(1 + i % 2));
    }
    LoadData({{"a", a}, {"b", b}, {"one", one}, {"t", t}, {"z", z}, {"w", w}, {"g", g}});
  }
  // What the run leaves from log entry `first` on: the entries, their titles, the grid's
  // rows and the histogram kept with the last row.
  static std::vector<std::string> Results(std::size_t first) {
    std::vector<std::string> out;
    for (std::size_t k = first; k < static_cast<std::size_t>(Stats1::LogListCount); ++k)
      out.push_back(Stats1::LogArray[k]);
    for (const std::string& title : Titles()) out.push_back(title);
    for (const std::vector<std::string>& row : Grid()) {
      std::string line;
      for (const std::string& cell : row) line += cell + "|";
      out.push_back(line);
    }
    for (int k = 0; k < 9; ++k)
      out.push_back(Txt(Chart11::CArray1(k, 0)) + " " + Text::NumStr(Num(Chart11::CArray1(k, 0))) + " " +
                    Text::NumStr(Num(Chart11::CArray1(k, 1))));
    out.push_back(Chart11::ChartTitleX + "|" + MainWindow::ExploreOut3.Text());
    return out;
  }
  std::vector<std::string> RunAll(unsigned threads) {
    Stats1::DescribeAheadThreads = threads;
    Load();
    std::vector<std::string> all;
    for (const double weight : {0, 6})
      for (const bool histogram : {false, true})
        for (const bool control : {false, true}) {
          Stats1::ResetOutputProperties();
          Choose(2);
          MainWindow::ExploreListbox.DeleteAllRows();
          MainWindow::CheckBox2.SetValue(histogram);
          Stats1::DCW = weight;
          Stats1::DCZ = control ? 7 : 0;
          Stats1::DCZOp = control ? Cases::ControlOp::Equal : Cases::ControlOp::None;
          MainWindow::CtlVal.SetText(control ? "2" : "");
          const auto first = static_cast<std::size_t>(Stats1::LogListCount);
          Run(2, {1, 2, 3, 4, 5});
          const std::vector<std::string> r = Results(first);
          all.push_back("weight " + Text::NumStr(weight) + (histogram ? " histogram" : "") + (control ? " control" : ""));
          all.insert(all.end(), r.begin(), r.end());
        }
    return all;
  }
};

TEST_F(DescribeAheadTest, SeveralThreadsLeaveWhatOneLeaves) {
  const std::vector<std::string> one = RunAll(1), several = RunAll(3);
  ASSERT_EQ(several.size(), one.size());
  for (std::size_t k = 0; k < one.size(); ++k) ASSERT_EQ(several[k], one[k]) << "item " << k;
  // (The runs filed their reports, and the text variable's refusal.)
  EXPECT_NE(std::find(one.begin(), one.end(), "Descriptives - Error"), one.end());
}

// Memory running out while the threads work lets the calls gather their own cases one
// after another, as the readers read again on one thread: the run then files what it
// files without running out, or, where memory runs out again, is refused in words with
// nothing filed.
TEST_F(DescribeAheadTest, MemoryRunningOutWhileTheThreadsWorkLeavesTheRunOrItsRefusal) {
  if (!testsupport::AllocationFailuresAvailable()) GTEST_SKIP() << "no failing allocation under a sanitizer";
  Stats1::DescribeAheadThreads = 3;
  Load();
  Choose(2);
  MainWindow::CheckBox2.SetValue(true);  // (the histograms' texts are made on the threads)
  Stats1::DCW = 6;
  // The log's entries and titles and the grid's rows.
  auto filed = [] {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < static_cast<std::size_t>(Stats1::LogListCount); ++k) out.push_back(Stats1::LogArray[k]);
    for (const std::string& title : Titles()) out.push_back(title);
    for (const std::vector<std::string>& row : Grid())
      for (const std::string& cell : row) out.push_back(cell);
    return out;
  };
  auto fresh = [] {
    Stats1::ResetOutputProperties();
    MainWindow::LogList.DeleteAllRows();
    MainWindow::ExploreListbox.DeleteAllRows();
  };
  fresh();
  Run(2, {1, 2, 5, 3});
  const std::vector<std::string> once = filed();
  Stats1::RunProc();
  const std::vector<std::string> twice = filed();
  ASSERT_EQ(Messages(), std::vector<std::string>{});
  const std::vector<std::string> refusal = {
      "Out of Memory|You ran out of memory. The command stopped, and nothing was changed."};
  int refused = 0, done = 0;
  for (std::int64_t nth = 1;; ++nth) {
    fresh();
    Stats1::RunProc();
    notices->shown.clear();
    testsupport::FailAllocationOnAnyThread(nth);
    bool outside = false;
    try {
      Stats1::RunProc();
    } catch (const std::bad_alloc&) {
      outside = true;  // (the run's own start and close, outside the command's guard)
    }
    testsupport::FailAllocationOnAnyThread(0);
    if (!testsupport::AllocationFailed()) break;
    if (outside) continue;
    if (Messages().empty()) {
      ++done;
      ASSERT_EQ(filed(), twice) << "allocation " << nth;
    } else {
      ++refused;
      ASSERT_EQ(filed(), once) << "allocation " << nth;
      ASSERT_EQ(Messages(), refusal) << "allocation " << nth;
    }
  }
  EXPECT_GT(refused, 10);
  EXPECT_GT(done, 0);  // a failure on the threads, done without
}

}  // namespace

// Descriptives and frequencies of many variables computed ahead on several threads leave
// what one call after another leaves on one thread, byte for byte: the reports, the log
// entries, the grid rows, the chart data kept with the last row; and memory running out
// while the threads work is the run's refusal in words, with nothing filed.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "FailingAllocation.h"
#include "datafile/ReadThreads.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "procedures/CallsAhead.h"
#include "ui/Services.h"

namespace {

// The procedures whose calls over many variables are computed ahead, with the title of
// the refusal of a variable with too few cases, and the variables a run runs out of memory
// on (each road of the count or gathering, and a refusal).
struct Procedure {
  double code;
  const char* refusal;
  std::vector<int> columns;
};
const Procedure kProcedures[] = {{1, "Frequencies - Error", {6, 2, 4, 3, 5}},
                                 {2, "Descriptives - Error", {1, 2, 5, 3, 8}}};

class CallsAheadTest : public AllProceduresFixture {
 protected:
  void TearDown() override {
    ReadThreads::HelpersFirst = false;
    Stats1::CallsAheadThreads = 0;
    Stats1::CallsAheadCases = std::size_t{1} << 20;
    AllProceduresFixture::TearDown();
  }
  // a: decimals with blanks, "NA" and a text; b: whole numbers about 1e15; one: a single
  // case; t: texts alone (no observation: refused); z: tiny values with ties (extra
  // decimals) and a text in a case of weight 0; w: weights with 0, a blank and a negative one (codes of a narrow range);
  // g: a control variable; c: whole numbers spread too wide for a window of codes.
  void Load() {
    std::vector<std::string> a, b, one, t, z, w, g, c;
    for (int i = 0; i < 300; ++i) {
      a.push_back(i % 17 == 3 ? "" : i % 23 == 5 ? "NA" : i == 40 ? "x" : Text::NumStr(10 + (i * 37 % 101) * 0.125));
      b.push_back(Text::NumStr(1e15 + (i * 7 % 13)));
      one.push_back(i == 150 ? "42.5" : "");
      t.push_back(i % 2 ? "text" : "more");
      z.push_back(i == 62 ? "y" : Text::NumStr((i % 5) * 1e-9));
      w.push_back(i % 31 == 0 ? "0" : i % 37 == 0 ? "" : i == 77 ? "-1" : Text::NumStr(1 + i % 3));
      g.push_back(std::to_string(1 + i % 2));
      c.push_back(i % 19 == 0 ? "" : std::to_string(i * 1009 % 30011));
    }
    LoadData({{"a", a}, {"b", b}, {"one", one}, {"t", t}, {"z", z}, {"w", w}, {"g", g}, {"c", c}});
  }
  // What the run leaves from log entry `first` on: the entries, their titles, the grid's
  // rows and the chart data kept with the last row.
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
    for (const Stats1::Array2<Stats1::Variant>* chart : {&Chart11::CArray1, &Chart11::CArray4})
      for (std::int64_t k = 0; k <= chart->Bound1(); ++k) {
        std::string line;
        for (std::int64_t j = 0; j <= chart->Bound2(); ++j)
          line += Txt((*chart)(k, j)) + " " + Text::NumStr(Num((*chart)(k, j))) + "|";
        out.push_back(line);
      }
    out.push_back(Chart11::ChartTitleX + "|" + MainWindow::ExploreOut3.Text());
    return out;
  }
  // threads: as CallsAheadThreads; batchCases: as CallsAheadCases.
  std::vector<std::string> RunAll(double code, unsigned threads, std::size_t batchCases = std::size_t{1} << 20) {
    Stats1::CallsAheadThreads = threads;
    Stats1::CallsAheadCases = batchCases;
    Load();
    std::vector<std::string> all;
    // (Under a decimal comma the decimals above are texts, and the whole numbers' histogram
    // classes are written with commas.)
    for (const char* sep : {".", ","})
      for (const double weight : {0, 6})
        for (const bool boxes : {false, true})
          for (const bool control : {false, true}) {
            Stats1::SetDecimalSep(sep);
            Stats1::ResetOutputProperties();
            Choose(code);
            MainWindow::ExploreListbox.DeleteAllRows();
            MainWindow::CheckBox1.SetValue(boxes);
            MainWindow::CheckBox2.SetValue(boxes);
            Stats1::DCW = weight;
            Stats1::DCZ = control ? 7 : 0;
            Stats1::DCZOp = control ? Cases::ControlOp::Equal : Cases::ControlOp::None;
            MainWindow::CtlVal.SetText(control ? "2" : "");
            const auto first = static_cast<std::size_t>(Stats1::LogListCount);
            Run(code, {1, 2, 3, 4, 5, 6, 8});
            const std::vector<std::string> r = Results(first);
            all.push_back(std::string(sep) + " weight " + Text::NumStr(weight) + (boxes ? " boxes" : "") +
                          (control ? " control" : ""));
            all.insert(all.end(), r.begin(), r.end());
          }
    return all;
  }
};

TEST_F(CallsAheadTest, SeveralThreadsLeaveWhatOneLeaves) {
  for (const Procedure& p : kProcedures) {
    SCOPED_TRACE(p.refusal);
    const std::vector<std::string> one = RunAll(p.code, 1);
    // All the calls in one batch, and a batch of 3 calls at a time (the last call alone,
    // computing its own).
    for (const std::size_t batchCases : {std::size_t{1} << 20, std::size_t{300}}) {
      const std::vector<std::string> several = RunAll(p.code, 3, batchCases);
      ASSERT_EQ(several.size(), one.size());
      for (std::size_t k = 0; k < one.size(); ++k) ASSERT_EQ(several[k], one[k]) << "item " << k << " " << batchCases;
    }
    // (The runs filed their reports, and the refusal of a variable of too few cases.)
    EXPECT_NE(std::find(one.begin(), one.end(), p.refusal), one.end());
  }
}

// Memory running out while the threads work lets the calls gather their own cases one
// after another, as the readers read again on one thread: the run then files what it
// files without running out, or, where memory runs out again, is refused in words with
// nothing filed. The helpers take their first jobs before the calling thread takes any, so
// some allocation of theirs is among those made to fail however few and busy the cores.
TEST_F(CallsAheadTest, MemoryRunningOutWhileTheThreadsWorkLeavesTheRunOrItsRefusal) {
  if (!testsupport::AllocationFailuresAvailable()) GTEST_SKIP() << "no failing allocation under a sanitizer";
  ReadThreads::HelpersFirst = true;
  for (const Procedure& p : kProcedures) {
    SCOPED_TRACE(p.refusal);
    Stats1::CallsAheadThreads = 3;
    Load();
    Choose(p.code);
    MainWindow::CheckBox2.SetValue(true);  // (the descriptives' histogram texts are made on the threads)
    Stats1::DCW = 6;
    // The log's entries and titles and the grid's rows.
    auto filed = [] {
      std::vector<std::string> out;
      for (std::size_t k = 0; k < static_cast<std::size_t>(Stats1::LogListCount); ++k)
        out.push_back(Stats1::LogArray[k]);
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
    Run(p.code, p.columns);
    const std::vector<std::string> once = filed();
    Stats1::RunProc();
    const std::vector<std::string> twice = filed();
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    const std::vector<std::string> refusal = {
        "Out of Memory|You ran out of memory. The command stopped, and nothing was changed."};
    int refused = 0, doneAfterAHelperRanOut = 0;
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
        doneAfterAHelperRanOut += testsupport::AllocationFailedOnAnotherThread();
        ASSERT_EQ(filed(), twice) << "allocation " << nth;
      } else {
        ++refused;
        ASSERT_EQ(filed(), once) << "allocation " << nth;
        ASSERT_EQ(Messages(), refusal) << "allocation " << nth;
      }
    }
    EXPECT_GT(refused, 10);
    EXPECT_GT(doneAfterAHelperRanOut, 0);  // a failure on the threads, done without
  }
}

}  // namespace

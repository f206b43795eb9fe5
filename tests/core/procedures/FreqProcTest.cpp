// The frequencies procedure: its report, grid rows and chart data.
#include "ProcTestSupport.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "model/Tools1Format.h"
#include "pages/WindowFrame.h"
#include "procedures/CallsAhead.h"

using namespace MainWindow;


TEST_F(ProcFixture, FrequenciesReportWithGoodnessOfFitAndPareto) {
  LoadData({{"x", {"1", "1", "2", "1", ""}}});
  Stats1::SetLabel(1, "Answer");
  CheckBox1.SetValue(true);
  CheckBox2.SetValue(true);
  Run(1, {1});
  const std::string rule(65, '-');
  const std::string want =
      "Frequencies\n\nVariable: x     Answer\n\n"
      "Value                       Count        Percent      Cumulative\n" + rule + "\n" +
      "1" + S(19) + S(12) + "3" + S(10) + "75.00" + S(11) + "75.00\n" +
      "2" + S(19) + S(12) + "1" + S(10) + "25.00" + S(10) + "100.00\n" + rule + "\n" +
      "           Total                4\n"
      "           Missing              0\n"
      "           Value Count          2\n\n\n"
      // E = 4 / 2; chi-square ((3-2)^2 + (1-2)^2) / 2 = 1 on 1 df.
      // R: chisq.test(c(3, 1))$p.value = 0.3173105
      "\nGoodness-of-Fit               Value         DF            p < \n" + rule + "\n" +
      "One-Sample Chi-square         1.000          1         0.3173\n\n"
      "Note: Frequency Expected = 2.00\n\n" +
      // Pareto: the first bar is int(3/4 x 50) = 37 long, the second int(1/4 x 50) = 12.
      "\nPareto Sort                 Count " + S(41) + "Cumulative\n" + std::string(86, '-') + "\n" +
      "1" + S(19) + S(12) + "3" + S(5) + std::string(37, ']') + S(5) + "75.00\n" +
      "2" + S(19) + S(12) + "1" + S(5) + std::string(12, ']') + S(29) + "100.00\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "Freq-x");
  EXPECT_EQ(LastEntry(), want);

  // Grid: heading, one row per value (the last with a rule under it), total, spacer.
  ASSERT_EQ(ExploreListbox.ListCount(), 5);
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"Answer", "Count", "Percent", "Cumulative"}));
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"     1", "3", "75.00", "75.00"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"     2", "1", "25.00", "100.00"}));
  EXPECT_EQ(ExploreListbox.CellBorderBottom(2, 3), ui::Border::ThinSolid);
  EXPECT_EQ(GridRow(3), (std::vector<std::string>{"     Total", "4"}));
  EXPECT_TRUE(GridRow(4).empty());

  // Chart: most frequent first, shares as fractions, total and title in column 3.
  EXPECT_EQ(Txt(Chart11::CArray4(0, 0)), "1");
  EXPECT_EQ(Num(Chart11::CArray4(0, 2)), 0.75);
  EXPECT_EQ(Num(Chart11::CArray4(1, 1)), 1);
  EXPECT_EQ(Num(Chart11::CArray4(0, 3)), 4);
  EXPECT_EQ(Txt(Chart11::CArray4(1, 3)), "Answer");
}

// A run's report is held once: Out1, its log entry and the report text area are one
// text, and the next run's report leaves the earlier entry as it was.
TEST_F(ProcFixture, FrequenciesReportIsHeldOnce) {
  LoadData({{"x", {"1", "2", "2"}}});
  Run(1, {1});
  ASSERT_EQ(Stats1::LogListCount, 1);
  EXPECT_TRUE(Stats1::LogArray[0].SameAs(Stats1::Out1));
  EXPECT_EQ(&Output.Text(), &Stats1::Out1.str());
  const std::string first = Stats1::Out1;

  CheckBox1.SetValue(true);  // a second report that differs: with its goodness of fit
  Run(1, {1});
  ASSERT_EQ(Stats1::LogListCount, 2);
  EXPECT_NE(Stats1::Out1, first);
  EXPECT_EQ(Stats1::LogArray[0], first);
  EXPECT_TRUE(Stats1::LogArray[1].SameAs(Stats1::Out1));
  EXPECT_EQ(&Output.Text(), &Stats1::Out1.str());
}

// Weights of 0, below 0 or missing leave the case out (it counts as missing), and counts
// keep their fractions in the report and the chart but not in the grid.
TEST_F(ProcFixture, FrequenciesWeightedLeavesUnusableWeightsOut) {
  LoadData({{"x", {"1", "1", "2", "1", "2", "2"}}, {"w", {"1.25", "1", "1.75", "0", "-1", ""}}});
  Stats1::DCW = 2;
  Run(1, {1});
  const std::string& out = Stats1::Out1;
  EXPECT_EQ(out.substr(0, 37), "Frequencies - Weighted by w\n\nVariable");
  EXPECT_NE(out.find("1" + S(19) + S(9) + "2.25" + S(10) + "56.25" + S(11) + "56.25\n"), std::string::npos) << out;
  EXPECT_NE(out.find("2" + S(19) + S(9) + "1.75" + S(10) + "43.75" + S(10) + "100.00\n"), std::string::npos);
  EXPECT_NE(out.find("           Total                4\n           Missing              3\n"), std::string::npos);
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"     1", "2", "56.25", "56.25"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"     2", "2", "43.75", "100.00"}));
  EXPECT_EQ(Num(Chart11::CArray4(0, 1)), 2.25);
  EXPECT_EQ(Num(Chart11::CArray4(1, 2)), 0.4375);
  EXPECT_EQ(Txt(Chart11::CArray4(1, 3)), "Most Frequent Categories");
}

// A text among numbers makes the variable a text variable (the type comes from all its
// values): the text is its own category and nothing becomes a phantom 0.
TEST_F(ProcFixture, FrequenciesTypeComesFromAllValues) {
  LoadData({{"x", {"2", "10", "abc", "2"}}, {"t", {"Yes", "yes", "No", "no "}}});
  Run(1, {1, 2});
  EXPECT_FALSE(Stats1::NumTest);
  std::vector<std::string> cats;
  for (int r = 0; r < ExploreListbox.ListCount(); ++r) cats.push_back(ExploreListbox.Cell(r, 0));
  // Numbers before texts; "no " differs from "No" by its blank; Yes/yes are one.
  EXPECT_EQ(cats, (std::vector<std::string>{"x", "     2", "     10", "     abc", "     Total", "",
                                            "t", "     No", "     no ", "     Yes", "     Total", ""}));
  EXPECT_EQ(ExploreListbox.Cell(9, 1), "2");
  EXPECT_EQ(ExploreListbox.Cell(1, 1), "2");
}

TEST_F(ProcFixture, FrequenciesEdgeCases) {
  // One usable case: only the error entry.
  LoadData({{"x", {"1", ""}}});
  Run(1, {1});
  EXPECT_EQ(LastTitle(), "Frequencies - Error");
  EXPECT_EQ(ExploreListbox.ListCount() > 0 ? ExploreListbox.Cell(0, 1) : "", "");
  EXPECT_EQ(Stats1::Out1, "");

  // One category: df 0 and p 1; the chart keeps row 1 for its title.
  LoadData({{"x", {"5", "5"}}});
  CheckBox1.SetValue(true);
  Run(1, {1});
  EXPECT_NE(Stats1::Out1.find("One-Sample Chi-square         0.000          0         1.0000\n"), std::string::npos)
      << Stats1::Out1;
  EXPECT_EQ(Chart11::CArray4.Bound1(), 1);
  EXPECT_EQ(Num(Chart11::CArray4(0, 2)), 1);

  // A very uneven distribution: p shows its floor, with the decimal separator in force.
  std::vector<std::string> cases(300, "1");
  cases.push_back("2");
  LoadData({{"x", cases}});
  Stats1::SetDecimalSep(",");
  Run(1, {1});
  // R: chisq.test(c(300, 1))$statistic = 297.0133, p.value < 1e-60
  EXPECT_NE(Stats1::Out1.find("297,013          1         0,0001\n"), std::string::npos) << Stats1::Out1;
  Stats1::SetDecimalSep(".");
}

// A control variable heads the report and the grid; with the options panel put away each
// run starts the grid afresh, otherwise runs pile up.
TEST_F(ProcFixture, FrequenciesControlLineAndGridAccumulation) {
  LoadData({{"x", {"1", "2", "2", "3"}}, {"g", {"1", "1", "1", "2"}}});
  Stats1::SetValueLabelText(2, 1, "1=North");
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlVal.SetText("1");
  Run(1, {1});
  EXPECT_EQ(Stats1::Out1.substr(0, 40), "Controlling for g = North\n\nFrequencies\n\n");
  EXPECT_NE(Stats1::Out1.find("Missing              1\n"), std::string::npos);
  EXPECT_EQ(ExploreListbox.Cell(0, 0), "Controlling for g = North\n\n");
  const int first = ExploreListbox.ListCount();
  Run(1, {1});
  EXPECT_EQ(ExploreListbox.ListCount(), 2 * first);
  Chart11::ExploreAll = true;
  Run(1, {1});
  EXPECT_EQ(ExploreListbox.ListCount(), first);
}

// Many categories under a control variable that has labels of its own: every row shows
// the analysed variable's labels (the control line loads the control's), and the chart
// takes the most frequent rows first, ties in value order, and knows there are more than
// the 30 it draws.
TEST_F(ProcFixture, FrequenciesManyCategoriesKeepTheirOwnLabelsUnderAControl) {
  std::vector<std::string> x, g;
  for (int k = 1; k <= 40; ++k) x.push_back(std::to_string(k));
  x.insert(x.end(), {"7", "7"});
  g.assign(x.size(), "1");
  LoadData({{"x", x}, {"g", g}});
  Stats1::SetValueLabelText(1, 1, "7=Seven");
  Stats1::SetValueLabelText(2, 1, "1=North");
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlVal.SetText("1");
  Run(1, {1});
  EXPECT_NE(Stats1::Out1.find("\nSeven" + S(15) + S(12) + "3" + S(10) + " 7.14"), std::string::npos) << Stats1::Out1;
  EXPECT_EQ(ExploreListbox.Cell(8, 0), "     Seven");
  EXPECT_EQ(ExploreListbox.Cell(7, 0), "     6");
  EXPECT_EQ(Txt(Chart11::CArray4(0, 0)), "Seven");
  EXPECT_EQ(Num(Chart11::CArray4(0, 1)), 3);
  EXPECT_EQ(Txt(Chart11::CArray4(1, 0)), "1");
  EXPECT_EQ(Txt(Chart11::CArray4(7, 0)), "8");
  EXPECT_EQ(Txt(Chart11::CArray4(29, 0)), "30");
  EXPECT_GT(Chart11::CArray4.Bound1(), 29);
  EXPECT_EQ(Txt(Chart11::CArray4(1, 3)), "Most Frequent Categories");
}

// Frequencies weighted by 1e-9: no nonzero figure reads as 0, in the report (its log entry
// the same text) or in the grid, under either decimal separator.
TEST_F(ProcFixture, FrequenciesOfTinyWeightsNeverReadAsZero) {
  struct Case {
    std::vector<std::string> x, w;
    std::vector<std::string> counts;  // the report's and the grid's, then the total
    std::string chiLine, expected;
  };
  // exact: scripts/exact_small_figures.py: chi-square exactly 1e-9 in both;
  // R: pchisq(1e-9, 1, lower.tail = FALSE) = 0.9999748, pchisq(1e-9, 2, lower.tail = FALSE) = 0.9999999995
  const Case cases[] = {
      {{"1", "1", "1", "2"}, {"1e-9", "1e-9", "1e-9", "1e-9"}, {"3e-09", "1e-09", "4e-09"},
       "One-Sample Chi-square         1e-09          1         1.0000", "2e-09"},
      {{"1", "2", "3"}, {"1e-9", "3e-9", "2.5e-9"}, {"1e-09", "3e-09", "2.5e-09", "6.5e-09"},
       "One-Sample Chi-square         1e-09          2         1.0000", "2.167e-09"},
  };
  for (const char* sep : {".", ","}) {
    for (const Case& c : cases) {
      const auto local = [sep](std::string t) {
        std::replace(t.begin(), t.end(), '.', sep[0]);
        return t;
      };
      std::vector<std::string> w;
      for (const std::string& t : c.w) w.push_back(local(t));
      LoadData({{"x", c.x}, {"w", w}});
      Stats1::SetDecimalSep(sep);
      Stats1::DCW = 2;
      CheckBox1.SetValue(true);
      Chart11::ExploreAll = true;  // the grid holds this run's rows alone
      Run(1, {1});
      const std::size_t rows = c.counts.size() - 1;
      for (std::size_t k = 0; k < rows; ++k) {
        const std::string count = local(c.counts[k]);
        EXPECT_EQ(Line(std::to_string(k + 1)).substr(0, 33), std::to_string(k + 1) + S(32 - count.size()) + count)
            << sep << " " << Stats1::Out1.str();
        EXPECT_EQ(GridRow(static_cast<int>(k) + 1)[1], count) << sep;
      }
      const std::string total = local(c.counts[rows]);
      EXPECT_EQ(Line("           Total"), "           Total" + S(17 - total.size()) + total) << sep;
      EXPECT_EQ(GridRow(static_cast<int>(rows) + 1), (std::vector<std::string>{"     Total", total})) << sep;
      EXPECT_EQ(Line("One-Sample"), local(c.chiLine)) << sep;
      EXPECT_EQ(Line("Note:"), "Note: Frequency Expected = " + local(c.expected)) << sep;
      EXPECT_EQ(LastEntry(), Stats1::Out1) << sep;
    }
  }
  Stats1::SetDecimalSep(".");
}

// A table of many values is laid out in parts, on several threads or on one: every line and
// grid row reads as one pass over the rows writes it, across the parts' seams too (a
// count's texts shared with the row before, the cumulative percent summed on), and the
// report and grid are the same bytes on any count of threads.
TEST_F(ProcFixture, FrequenciesOfManyValuesReadTheSameInParts) {
  // 10,000 values, 1 to 3 cases each, so runs of a shared count cross the seams.
  std::vector<std::string> x;
  std::vector<int> cases;
  for (int v = 1; v <= 10000; ++v) {
    cases.push_back(1 + (v / 1500) % 3);
    for (int k = 0; k < cases.back(); ++k) x.push_back(std::to_string(v));
  }
  const double n = static_cast<double>(x.size());
  std::vector<std::string> reports;
  std::vector<std::vector<std::vector<std::string>>> grids;
  for (const unsigned threads : {1u, 3u}) {
    LoadData({{"x", x}});
    Stats1::CallsAheadThreads = threads;
    Chart11::ExploreAll = true;
    Run(1, {1});
    reports.push_back(Stats1::Out1);
    grids.push_back(Grid());
  }
  Stats1::CallsAheadThreads = 0;
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(grids[0], grids[1]);
  const auto& grid = grids[0];
  ASSERT_EQ(grid.size(), 10000u + 3);
  double cum = 0;
  std::size_t at = Stats1::Out1.str().find("\n1 ");
  ASSERT_NE(at, std::string::npos);
  for (int v = 1; v <= 10000; ++v) {
    const double pct = cases[v - 1] / n * 100;
    cum += pct;
    const std::vector<std::string> row = {S(5) + std::to_string(v), std::to_string(cases[v - 1]),
                                          Tools1::FormatMasked(pct, "0.00"), Tools1::FormatMasked(cum, "0.00")};
    ASSERT_EQ(grid[v], row) << v;
    std::string line = std::to_string(v);
    line += S(20 - line.size()) + S(13 - row[1].size()) + row[1] + S(15 - row[2].size()) + row[2] +
            S(16 - row[3].size()) + row[3] + "\n";
    ASSERT_EQ(Stats1::Out1.str().substr(at + 1, line.size()), line) << v;
    at += line.size();
  }
}

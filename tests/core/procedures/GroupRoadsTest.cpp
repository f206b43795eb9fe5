// The grouped procedures find a case's group by direct index where the grouping values are
// whole-number codes of a narrow range, and by their general road otherwise: both roads
// give every report, log entry and grid row alike. The same cases run twice: once with
// the cases left out of the groups blank (codes 1 to 3 alone: the direct index), once with
// them holding 99999, missing by the variable's rule (its numbers span too wide a range
// for the index: the general road).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"

using namespace MainWindow;

namespace {

class GroupRoadsTest : public AllProceduresFixture {
 protected:
  // What a run leaves: the log entries it filed from entry `first` on, then the grid's rows.
  static std::vector<std::string> Results(std::size_t first) {
    std::vector<std::string> out;
    for (std::size_t k = first; k < static_cast<std::size_t>(Stats1::LogListCount); ++k)
      out.push_back(Stats1::LogArray[k]);
    for (const std::vector<std::string>& row : Grid()) {
      std::string line;
      for (const std::string& cell : row) line += cell + "|";
      out.push_back(line);
    }
    return out;
  }
  // The data: y with decimals, a text and blanks among them; g codes 1 to 3 with the
  // cases of no group holding `left`, the first case among them (99999 there: no window of
  // codes about the first number holds the codes used, and the pass takes the general
  // road); w a weight, 0 and a blank among them.
  void Load(const std::string& left) {
    std::vector<std::string> y, g, w;
    for (int i = 0; i < 48; ++i) {
      y.push_back(i == 5 ? "NA" : i == 17 ? "" : Text::NumStr(10 + (i * 37 % 23) * 0.25 + (i % 3)));
      g.push_back(i % 7 == 4 || i == 0 ? left : std::to_string(1 + i * 5 % 3));
      w.push_back(i == 8 ? "0" : i == 30 ? "" : Text::NumStr(1 + i % 4));
    }
    LoadData({{"y", y}, {"g", g}, {"w", w}});
    Stats1::SetMissingRuleText(2, "99999|||||");
  }
  std::vector<std::string> RunAll(const std::string& left) {
    Load(left);
    std::vector<std::string> all;
    std::string group1, group2;  // the typed pair of groups, none for every pair
    auto run = [&](double code, double weight, bool box1, bool box2) {
      Stats1::ResetOutputProperties();
      Choose(code);  // empties the group fields
      ExploreListbox.DeleteAllRows();  // the rows of the runs before, shown again by the choice
      CheckBox1.SetValue(box1);
      CheckBox2.SetValue(box2);
      OpBox1.SetText(group1);
      OpBox2.SetText(group2);
      Stats1::DCW = weight;
      const auto first = static_cast<std::size_t>(Stats1::LogListCount);
      Run(code, {1}, {2});
      const std::vector<std::string> r = Results(first);
      all.push_back("code " + Text::NumStr(code));
      all.insert(all.end(), r.begin(), r.end());
    };
    run(4, 0, false, false);  // every pair
    run(5, 0, true, true);    // with the group table and the Bonferroni section
    run(13, 0, false, false);
    run(13, 3, false, false);
    Tools1::SuppressOut = true;  // the table of means
    run(13, 3, false, false);
    Tools1::SuppressOut = false;
    run(16, 0, true, true);
    run(17, 0, false, false);
    run(18, 0, true, false);
    group1 = "3";
    group2 = "1";
    run(4, 0, false, false);
    run(16, 0, true, true);
    run(17, 0, false, false);
    return all;
  }
};

// Frequencies count whole-number codes, and the crosstab its pairs of them, by direct index
// in the pass that selects the cases: the same runs by every road, weighted and not, with
// -0 among the codes, a missing code, blanks, and weights of 0, below 0, blank and tiny.
// The cases left out hold nothing (the codes are counted in a window about the first one
// as their range is found), 5000 (a missing code beyond that window: the range is found
// first), or 99999 (a range too wide for the index: the general road).
TEST_F(GroupRoadsTest, CountsByCodeGiveTheGeneralRoadsResults) {
  auto runAll = [&](const std::string& left) {
    std::vector<std::string> g, c, w;
    for (int i = 0; i < 61; ++i) {
      g.push_back(i % 9 == 4 ? left : i == 11 ? "-0" : i == 20 ? "" : std::to_string(i * 5 % 7 - 2));
      c.push_back(i % 13 == 6 ? left : std::to_string(1 + i * 3 % 4));
      w.push_back(i == 8 ? "0" : i == 30 ? "" : i == 33 ? "-1" : i == 40 ? "1e-9" : Text::NumStr(1 + i % 4 * 0.25));
    }
    LoadData({{"g", g}, {"c", c}, {"w", w}});
    Stats1::SetMissingRuleText(1, "99999|3|5000|||");
    Stats1::SetMissingRuleText(2, "99999|5000||||");
    std::vector<std::string> all;
    for (const double weight : {0.0, 3.0})
      for (const bool boxes : {false, true}) {
        for (const double code : {1.0, 3.0}) {
          Stats1::ResetOutputProperties();
          Choose(code);
          ExploreListbox.DeleteAllRows();
          CheckBox1.SetValue(boxes);
          CheckBox2.SetValue(boxes);
          Stats1::DCW = weight;
          const auto first = static_cast<std::size_t>(Stats1::LogListCount);
          if (code == 1) Run(code, {1});
          else Run(code, {1}, {2});
          const std::vector<std::string> r = Results(first);
          all.push_back("code " + Text::NumStr(code) + " weight " + Text::NumStr(weight));
          all.insert(all.end(), r.begin(), r.end());
        }
      }
    return all;
  };
  const std::vector<std::string> window = runAll("");
  ASSERT_GT(window.size(), 40u);
  EXPECT_EQ(window, runAll("5000"));
  EXPECT_EQ(window, runAll("99999"));
}

// The t test, the analysis of variance and the point-biserial test the cases of small codes
// in blocks of rows, without a branch on each case, where both cells hold numbers: 300
// cases, so whole blocks and a tail, a block with a blank group (case by case), y missing
// as a text, a blank and by its rule, a code missing by its rule, -0 among the codes; and a
// value that is no code (2.5) or a text far down, where the pass gives up for the general
// road. The cases of no group hold nothing (the blocks) or 99999, missing by the rule (the
// general road).
TEST_F(GroupRoadsTest, CodesTestedInBlocksGiveTheGeneralRoadsResults) {
  struct Case {
    const char* yRule;
    const char* xRule;  // besides 99999
    const char* odd;    // the grouping cell of case 250
  };
  const Case cases[] = {{"", "", "3"}, {"-9", "0", "3"}, {"-9", "", "2.5"}, {"", "0", "x"}};
  for (const Case& c : cases) {
    auto runAll = [&](const std::string& left) {
      std::vector<std::string> y, g;
      for (int i = 0; i < 300; ++i) {
        y.push_back(i == 70 ? "NA" : i == 140 ? "" : i % 31 == 7 ? "-9" : Text::NumStr(10 + (i * 37 % 23) * 0.25 + i % 3));
        g.push_back(i == 250 ? c.odd : i == 100 || i == 103 ? left : i == 9 ? "-0" : std::to_string(i * 5 % 4));
      }
      LoadData({{"y", y}, {"g", g}});
      Stats1::SetMissingRuleText(1, std::string(c.yRule) + "|||||");
      Stats1::SetMissingRuleText(2, "99999|" + std::string(c.xRule) + "||||");
      std::vector<std::string> all;
      for (const double code : {4.0, 5.0, 16.0}) {
        Stats1::ResetOutputProperties();
        Choose(code);
        ExploreListbox.DeleteAllRows();
        CheckBox1.SetValue(true);
        CheckBox2.SetValue(true);
        OpBox1.SetText("");
        OpBox2.SetText("");
        const auto first = static_cast<std::size_t>(Stats1::LogListCount);
        Run(code, {1}, {2});
        const std::vector<std::string> r = Results(first);
        all.insert(all.end(), r.begin(), r.end());
      }
      return all;
    };
    const std::vector<std::string> blocks = runAll("");
    ASSERT_GT(blocks.size(), 10u);
    EXPECT_EQ(blocks, runAll("99999")) << c.yRule << " " << c.xRule << " " << c.odd;
  }
}

// The means by group of 20,000 cases, every case used, each category's median and that of
// all found together over one grid, give the table and grid rows of the same cases and one
// more, of group 99999, missing by the rule: unweighted, the values laid out from the
// column itself, which is the cases in case order, against a pass that leaves a case out;
// weighted, the direct index against the general road (99999 widens the codes' range past
// the index).
TEST_F(GroupRoadsTest, MeansOfEveryCaseUsedGiveTheGeneralRoadsResults) {
  auto runAll = [&](bool oneMore) {
    std::vector<std::string> y, g, w;
    for (int i = 0; i < 20000; ++i) {
      y.push_back(Text::NumStr(10 + (i * 37 % 23) * 0.25 + i % 3));
      g.push_back(std::to_string(1 + (i * 7 + i / 3) % 4));
      w.push_back(Text::NumStr(1 + i % 4 * 0.5));
    }
    if (oneMore) {
      y.push_back("12");
      g.push_back("99999");
      w.push_back("1");
    }
    LoadData({{"y", y}, {"g", g}, {"w", w}});
    Stats1::SetMissingRuleText(2, "99999|||||");
    std::vector<std::string> all;
    Tools1::SuppressOut = true;  // the table of means, which counts no missing case
    for (const double weight : {0.0, 3.0}) {
      Stats1::ResetOutputProperties();
      Choose(13);
      ExploreListbox.DeleteAllRows();
      Stats1::DCW = weight;
      const auto first = static_cast<std::size_t>(Stats1::LogListCount);
      Run(13, {1}, {2});
      const std::vector<std::string> r = Results(first);
      all.insert(all.end(), r.begin(), r.end());
    }
    Tools1::SuppressOut = false;
    return all;
  };
  const std::vector<std::string> direct = runAll(false);
  ASSERT_GT(direct.size(), 10u);
  EXPECT_EQ(direct, runAll(true));
}

TEST_F(GroupRoadsTest, DirectIndexAndGeneralRoadGiveTheSameResults) {
  const std::vector<std::string> direct = RunAll("");
  const std::vector<std::string> general = RunAll("99999");
  ASSERT_GT(direct.size(), 40u);
  EXPECT_EQ(direct, general);
}

}  // namespace

// A run of every pair of a grouping variable's values (the t test, the point-biserial
// correlation and Mann-Whitney with the group fields empty): above 50 values it asks
// first, a No runs nothing, a Yes runs them all under the progress notice; groups that no
// pair can compare are left out before the question, and a run of none says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "pages/ExploreFields.h"

using namespace MainWindow;

namespace {

class EveryPairTest : public AllProceduresFixture {
 protected:
  // `groups` values of g, each with three cases of y (a pair has the six Mann-Whitney needs),
  // and `singles` values more of one case each, as an id would give.
  void LoadGroups(int groups, int singles = 0) {
    std::vector<std::string> y, g;
    for (int k = 0; k < groups; ++k)
      for (int r = 0; r < 3; ++r) {
        y.push_back(std::to_string(k + 3 * r));
        g.push_back(std::to_string(k));
      }
    for (int k = 0; k < singles; ++k) {
      y.push_back(std::to_string(k % 7));
      g.push_back(std::to_string(1000 + k));
    }
    LoadData({{"y", y}, {"g", g}});
  }
  std::size_t Count(const std::string& kind) const {
    std::size_t n = 0;
    for (const auto& s : notices->shown) n += s.kind == kind;
    return n;
  }
};

struct PairRun {
  double code;
  const char* title;
  const char* tests;
};
const PairRun kPairRuns[] = {
    {4, "T-Test", "t tests"}, {16, "Point-Biserial", "point-biserial correlations"}, {17, "Mann-Whitney", "Mann-Whitney tests"}};

TEST_F(EveryPairTest, ManyValuesAskFirstAndANoRunsNothing) {
  for (const PairRun& p : kPairRuns) {
    SCOPED_TRACE(p.title);
    for (const int groups : {50, 51}) {
      for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        if (groups == 50 && answer == ui::Answer::No) continue;  // nothing is asked
        LoadGroups(groups);
        Stats1::ResetOutputProperties();
        Choose(p.code);
        ExploreListbox.DeleteAllRows();
        notices->shown.clear();
        notices->answers = {answer};
        OpBox1.SetText("7");  // one field typed, the other empty: every pair
        Run(p.code, {1}, {2});
        const std::size_t pairs = static_cast<std::size_t>(groups) * (groups - 1) / 2;
        if (groups == 50) {
          EXPECT_EQ(Count("ask"), 0u);
        } else {
          ASSERT_EQ(Count("ask"), 1u);
          EXPECT_EQ(notices->shown[0].title, p.title);
          EXPECT_EQ(notices->shown[0].text,
                    "g has 51 values: comparing every pair runs 1,275 " + std::string(p.tests) + ". Run them all?");
        }
        const bool runs = groups == 50 || answer == ui::Answer::Yes;
        EXPECT_EQ(Stats1::LogListCount, runs ? static_cast<double>(pairs) : 0) << groups;
        EXPECT_EQ(ExploreListbox.ListCount() > 0, runs) << groups;
        // The long run shows the progress notice, and its end closes it.
        EXPECT_EQ(Count("progress"), groups == 51 && runs ? 1u : 0u) << groups;
        EXPECT_EQ(Count("progress-close"), Count("progress")) << groups;
        EXPECT_FALSE(Tools1::Load1Active);
        EXPECT_EQ(OpBox1.Text(), "");
        EXPECT_EQ(OpBox2.Text(), "");
        if (runs) {
          EXPECT_EQ(LogList.ListIndex(), static_cast<int>(pairs) - 1);  // the last entry is current
        }
      }
    }
  }
}

// A group of fewer than two usable cases takes part in no pair of a t test or a
// point-biserial correlation: the question counts only the pairs that can run, and where
// fewer than two groups can, the run says so rather than filing nothing after the user's Yes.
TEST_F(EveryPairTest, GroupsOfOneCaseTakePartInNoPairAndARunOfNoneSaysWhy) {
  const struct {
    const PairRun& run;
    const char* none;
  } runs[] = {{kPairRuns[0], "Fewer than two values of g have two usable cases of y: no pair of groups can be compared."},
              {kPairRuns[1], "Fewer than two values of g have two usable cases: no pair of groups can be compared."}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.run.title);
    for (const int groups : {0, 1, 3, 51}) {
      LoadGroups(groups, 200);
      Stats1::ResetOutputProperties();
      Choose(r.run.code);
      ExploreListbox.DeleteAllRows();
      notices->shown.clear();
      notices->answers = {ui::Answer::Yes};
      Run(r.run.code, {1}, {2});
      const std::size_t pairs = static_cast<std::size_t>(groups) * (groups - 1) / 2;
      if (groups == 51) {
        ASSERT_EQ(Count("ask"), 1u);
        EXPECT_EQ(notices->shown[0].text,
                  "g has 51 values: comparing every pair runs 1,275 " + std::string(r.run.tests) + ". Run them all?");
      } else {
        EXPECT_EQ(Count("ask"), 0u) << groups;
      }
      if (pairs > 0) {
        EXPECT_EQ(Stats1::LogListCount, static_cast<double>(pairs)) << groups;
        EXPECT_EQ(Titles().back().find("Error"), std::string::npos) << groups << " " << LastEntry();
      } else {
        ASSERT_EQ(Stats1::LogListCount, 1) << groups;
        EXPECT_EQ(LastTitle(), std::string(r.run.title) + " - Error");
        EXPECT_NE(LastEntry().find(r.none), std::string::npos) << LastEntry();
      }
      EXPECT_EQ(Count("progress"), groups == 51 ? 1u : 0u) << groups;
      EXPECT_FALSE(Tools1::Load1Active);
      EXPECT_EQ(OpBox1.Text(), "");
      EXPECT_EQ(OpBox2.Text(), "");
    }
  }
}

}  // namespace

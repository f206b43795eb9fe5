// Means by a grouping variable of many categories: one call per category, each taking its
// cases from one gathering of them and filing only its own rows, so a run's work grows
// with its cases and rows, not with their product; and what a run files, as kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "FixtureText.h"
#include "base/WorkCount.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"

using namespace MainWindow;

namespace {

class MeansByGroupTest : public AllProceduresFixture {
 protected:
  // Runs means of y by g as the Run command does, the grid holding what it held.
  void RunMeans() {
    Stats1::DVListCount = Stats1::IVListCount = 1;
    DVList.DeleteAllRows();
    IVList.DeleteAllRows();
    DVList.AddRow({"y", "1"});
    IVList.AddRow({"g", "2"});
    Stats1::StatProc = 13;
    Stats1::RunProc();
  }
};

// 300 categories of two cases each: texts (one differing in case), numbers that are no
// codes, and codes, which take another road through the cases; in full and in limited
// output. A run that passed over every case for each category, or filed every row listed
// so far for each category, would walk some 100 times the rows it does.
TEST_F(MeansByGroupTest, WorkGrowsWithTheCasesAndRowsNotTheirProduct) {
  constexpr int kCategories = 300;
  const std::pair<const char*, std::string (*)(int)> kinds[] = {
      {"texts", [](int k) { return (k % 2 ? "Group " : "group ") + std::to_string(k); }},
      {"numbers", [](int k) { return Text::NumStr(k * 1.5 + 0.25); }},
      {"codes", [](int k) { return std::to_string(k); }},
  };
  for (const auto& [kind, category] : kinds) {
    for (const bool limited : {false, true}) {
      SCOPED_TRACE(std::string(kind) + (limited ? " limited" : " full"));
      std::vector<std::string> y, g;
      for (int i = 0; i < 2 * kCategories; ++i) {
        y.push_back(Text::NumStr(i % 7 + 0.5));
        g.push_back(category(i / 2));
      }
      LoadData({{"y", y}, {"g", g}});
      Choose(13);
      Tools1::SuppressOut = limited;
      // The second run finds the first one's rows listed.
      for (int run = 0; run < 2; ++run) {
        const std::uint64_t before = WorkCount::Rows();
        RunMeans();
        const std::uint64_t walked = WorkCount::Rows() - before;
        const auto rows = static_cast<std::uint64_t>(ExploreListbox.ListCount());
        EXPECT_GE(rows, static_cast<std::uint64_t>(kCategories) * (run + 1));
        EXPECT_LE(walked, 8 * (y.size() + rows)) << "run " << run;
      }
    }
  }
}

// Texts of a grouping variable beyond Latin-1 are one category where Unicode's folding makes
// them one text (Žena and žena as Anna and anna, ẞ and ß, the micro sign and μ) and two
// where it does not (łąka and Ńąka, ß and "ss"), each category with its own cases.
TEST_F(MeansByGroupTest, TextCategoriesBeyondLatin1AreThoseUnicodeFoldingMakes) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
            {"g", {"łąka", "Ńąka", "Žena", "žena", "Anna", "anna", "ẞ", "ß", "µ", "μ", "ss"}}});
  Choose(13);
  const auto first = static_cast<std::size_t>(Stats1::LogListCount);
  RunMeans();
  std::string got;
  for (std::size_t k = first; k < static_cast<std::size_t>(Stats1::LogListCount); ++k) {
    const std::string title = LogList.Cell(static_cast<int>(k), 0), text = Stats1::LogArray[k].str();
    const std::size_t count = text.find_first_not_of(' ', text.find("Count") + 5);
    got += title + ": " + text.substr(count, text.find(' ', count) - count) + "\n";
  }
  EXPECT_EQ(got,
            "Exp-y by g = Anna: 2\n"
            "Exp-y by g = ss: 1\n"
            "Exp-y by g = ẞ: 2\n"
            "Exp-y by g = łąka: 1\n"
            "Exp-y by g = Ńąka: 1\n"
            "Exp-y by g = Žena: 2\n"
            "Exp-y by g = µ: 2\n"
            "Exp-y by All: 11\n");
}

// Every log entry, the grid's rows with their rules and pictures, the store's cells and
// the grid the store gives back, over runs that find the runs before listed: groups that
// differ only in case or blanks, numbers written alike in a text variable, ties, missing
// values by rule and blank, weights of 0, below 0 and blank, and a control variable with
// one value and with "All"; in full and in limited output.
TEST_F(MeansByGroupTest, ReportsLogEntriesAndGridRowsAsKept) {
  LoadData({{"y", {"3", "3", "4.5", "", "abc", "7", "7", "2.25", "3", "9", "9", "1", "5", "5", "6", "2", "8", "4", "4",
                   "3.5"}},
            {"g", {"North", "north", " NORTH ", "South", "south ", "2", "2.0", "02", "", "East", "3", "3", "NA", "West",
                   "2", "East", "North", "South", "3", "west"}},
            {"w", {"1", "2", "0", "1", "-1", "", "1.5", "1", "2", "1", "1", "3", "1", "0.5", "1", "2", "1", "1", "1",
                   "2"}},
            {"z", {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2"}}});
  Stats1::SetMissingRuleText(2, "NA|||||");
  Stats1::SetMissingRuleText(1, "9|||||");
  Choose(13);
  std::string text;
  auto run = [&](const std::string& name) {
    const auto first = static_cast<std::size_t>(Stats1::LogListCount);
    RunMeans();
    text += "== " + name + "\n";
    for (std::size_t k = first; k < static_cast<std::size_t>(Stats1::LogListCount); ++k)
      text += "-- " + LogList.Cell(static_cast<int>(k), 0) + "\n" + Stats1::LogArray[k].str() + "\n";
  };
  auto grid = [&](const std::string& name) {
    const ui::ListBox& g = ExploreListbox;
    text += "== " + name + "\n";
    for (int r = 0; r < g.ListCount(); ++r) {
      text += g.RowPicture(r);
      for (int c = 0; c < g.ColumnCount(); ++c)
        text += "|" + g.Cell(r, c) + (g.CellBorderTop(r, c) == ui::Border::ThinSolid ? "^" : "") +
                (g.CellBorderBottom(r, c) == ui::Border::ThinSolid ? "_" : "");
      text += "\n";
    }
  };
  run("full");
  Tools1::SuppressOut = true;
  Stats1::DCW = 3;
  run("limited, weighted");
  Tools1::SuppressOut = false;
  Stats1::DCW = 0;
  Stats1::DCZ = 4;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlOp1.SetText("=");
  CtlVal.SetText("1");
  Stats1::ControlValue = "1";
  run("full, z = 1");
  Tools1::SuppressOut = true;
  Stats1::DCZOp = Cases::ControlOp::All;
  CtlOp1.SetText("All");
  CtlVal.SetText("");
  Stats1::ControlValue = "";
  run("limited, z All");
  grid("grid");
  const Explore::Store& st = Explore::ExploreMean1;
  text += "== store\n";
  for (std::int64_t i = 0; i <= st.Bound1(); ++i) {
    for (std::int64_t j = 0; j <= st.Bound2(); ++j) text += st.Text(i, j) + "|";
    text += "\n";
  }
  Explore::ExploreListLoad(13);
  grid("grid from the store");
  ExpectSameAsFixture(text, "procedures/means-by-group.txt");
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../common/ProcedureRows.h"
#include "model/Text.h"
#include "output/ExplorePrint.h"

using Explore::ExplorePrintPages;
using Explore::PageLines;

namespace {

const std::string kDate = "Wednesday, December 16, 2026";  // 28 characters

std::unique_ptr<ui::ListBox> Grid(int cols, const std::string& widths) {
  auto g = std::make_unique<ui::ListBox>();
  g->SetColumnCount(cols);
  g->SetColumnWidths(widths);
  return g;
}

// A heading row and n body rows "r1", "r2", ... with one more text cell each.
std::unique_ptr<ui::ListBox> Numbered(int bodyRows, int cols = 2, const std::string& widths = "250,150") {
  auto gp = Grid(cols, widths);
  ui::ListBox& g = *gp;
  std::vector<std::string> head(static_cast<std::size_t>(cols), "H");
  g.AddRow(head);
  for (int i = 1; i <= bodyRows; ++i) {
    std::vector<std::string> row(static_cast<std::size_t>(cols), "x");
    row[0] = "r" + std::to_string(i);
    g.AddRow(row);
  }
  return gp;
}

// The first cells (trimmed) of a page's lines from line `from` on.
std::vector<std::string> Firsts(const PageLines& p, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < p.size(); ++i) out.push_back(Text::Trim(p[i].substr(0, std::min<std::size_t>(p[i].size(), 10))));
  return out;
}

std::string Body(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "r" + std::to_string(i) + ",";
  return s;
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + ",";
  return s;
}

}  // namespace

TEST(ExplorePrint, ColumnWidthsByThresholdAndBase) {
  struct Case {
    const char* entry;
    int threshold, base, width;
  } cases[] = {
      {"40%", 50, 94, 37}, {"25%", 50, 94, 23}, {"100", 50, 94, 14}, {"90", 50, 94, 13}, {"80", 50, 94, 11},
      {"250", 50, 94, 36}, {"150", 50, 94, 21}, {"2000", 50, 94, 289},
      {"40%", 50, 95, 38},   // the diagnostic layout's base
      {"50%", 70, 94, 47},   // the rank tests' threshold
      {"60", 0, 94, 8},      // crosstab and list: every entry is in pixels
      {"*", 50, 94, 0}, {"", 50, 94, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Explore::PrintColumnWidth(c.entry, c.threshold, c.base), c.width) << c.entry << " " << c.base;
}

TEST(ExplorePrint, GenericFrameWidthsRuleAndHeader) {
  auto gp = Grid(6, "25%,90,90,90,80,90");
  ui::ListBox& g = *gp;
  g.AddRow({"Variable", "N", "Mean", "Median", "SD", "SE"});
  g.AddRow({"weight", "20", "150.25", "149", "12.5", "2.79"});
  const auto pages = ExplorePrintPages(g, 2, kDate, false, 0);
  ASSERT_EQ(pages.size(), 1u);
  const PageLines& p = pages[0];
  ASSERT_EQ(p.size(), 9u);
  // Header: 86 characters wide with the page label last; then the title.
  EXPECT_EQ(p[0], "Quilmet Output - " + kDate + std::string(86 - 25 - 28, ' ') + "  Page 1");
  EXPECT_EQ(Text::Len(p[0]), 86u);
  EXPECT_EQ(p[1], "");
  EXPECT_EQ(p[2], "Explore Output:  Descriptives Procedure");
  EXPECT_EQ(p[3] + p[4], "");
  EXPECT_EQ(p[5], "Variable" + std::string(15 + 12, ' ') + "N" + std::string(9, ' ') + "Mean" + std::string(7, ' ') +
                      "Median" + std::string(9, ' ') + "SD" + std::string(11, ' ') + "SE");
  EXPECT_EQ(p[6], std::string(86, '_'));
  EXPECT_EQ(p[7], "");
  EXPECT_EQ(Text::Len(p[8]), 86u);  // all six columns: 23 + 13 + 13 + 13 + 11 + 13
}

TEST(ExplorePrint, GenericPageBreaksRepeatHeadingAndCutWideRows) {
  struct Case {
    int rows;  // grid rows including the heading
    std::vector<std::string> bodies;
  } cases[] = {
      {55, {Body(1, 54)}},
      {56, {Body(1, 54), Body(55, 55)}},
      {110, {Body(1, 54), Body(55, 109)}},
      {111, {Body(1, 54), Body(55, 109), Body(110, 110)}},
  };
  for (const auto& c : cases) {
    const auto pages = ExplorePrintPages(*Numbered(c.rows - 1), 10, kDate, false, 0);
    ASSERT_EQ(pages.size(), c.bodies.size()) << c.rows;
    for (std::size_t k = 0; k < pages.size(); ++k) {
      EXPECT_EQ(pages[k][2], "") << "code 10 has no title";
      EXPECT_EQ(Text::Trim(pages[k][5]).substr(0, 1), "H") << "the heading repeats";
      EXPECT_EQ(pages[k][6], std::string(57, '_'));
      EXPECT_EQ(Join(Firsts(pages[k], 8)), c.bodies[k]) << c.rows << " page " << k + 1;
    }
  }
  // Widths 14, 289 and 13: the rule is 96 wide and every row stops after its second column.
  auto widep = Grid(3, "100,2000,90");
  ui::ListBox& wide = *widep;
  wide.AddRow({"a", "b", "c"});
  wide.AddRow({"1", "2", "3"});
  const auto p = ExplorePrintPages(wide, 13, kDate, false, 0)[0];
  EXPECT_EQ(p[6], std::string(96, '_'));
  EXPECT_EQ(p[8], "1" + std::string(13, ' ') + std::string(288, ' ') + "2");
  EXPECT_EQ(p[0].substr(p[0].size() - 8), "  Page 1");
  // A text longer than its column is cut and followed by one blank; a figure is written
  // whole, two blanks after the column before it.
  auto cutp = Grid(2, "100,90");
  ui::ListBox& cut = *cutp;
  cut.AddRow({"h", "h"});
  cut.AddRow({"v", "abcdefghijklmnopqrst"});
  cut.AddRow({"v", "12345678901234567890"});
  EXPECT_EQ(ExplorePrintPages(cut, 2, kDate, false, 0)[0][8], "v" + std::string(13, ' ') + "abcdefghijklm ");
  EXPECT_EQ(ExplorePrintPages(cut, 2, kDate, false, 0)[0][9], "v" + std::string(15, ' ') + "12345678901234567890");
}

TEST(ExplorePrint, PageLabelsStayEightCharactersUntilPageOneThousand) {
  const auto pages = ExplorePrintPages(*Numbered(54 + 55 * 999), 2, kDate, false, 0);
  ASSERT_EQ(pages.size(), 1000u);
  auto label = [&](int page) {
    const std::string& h = pages[static_cast<std::size_t>(page - 1)][0];
    return h.substr(17 + kDate.size() + 4);  // width 57: 4 blanks after the date
  };
  EXPECT_EQ(label(9), "  Page 9");
  EXPECT_EQ(label(10), " Page 10");
  EXPECT_EQ(label(100), "Page 100");
  EXPECT_EQ(label(1000), "Page 100 ");
}

TEST(ExplorePrint, NothingToPrintWithTheHeadingRowAlone) {
  auto gp = Grid(2, "100,90");
  ui::ListBox& g = *gp;
  EXPECT_EQ(Explore::NothingToPrint(g), "There is nothing to print.");
  g.AddRow({"Variable", "N"});
  EXPECT_EQ(Explore::NothingToPrint(g), "There is nothing to print.");
  EXPECT_TRUE(ExplorePrintPages(g, 2, kDate, false, 0).empty());
  g.AddRow({"x", "1"});
  EXPECT_EQ(Explore::NothingToPrint(g), "");
  for (double code : {0.0, 9.0, procrows::CodeBeyondTheTable(), 2.5}) EXPECT_TRUE(ExplorePrintPages(g, code, kDate, false, 0).empty()) << code;
}

TEST(ExplorePrint, TitlesAndLayoutsByCode) {
  EXPECT_EQ(Explore::ExploreStatLabel(1), "Explore Output:  Frequencies Procedure");
  EXPECT_EQ(Explore::ExploreStatLabel(15), "Explore Output:  Spearman rho Correlation Procedure");
  EXPECT_EQ(Explore::ExploreStatLabel(20), "Explore Output:  Wilcoxon Rank Procedure");
  for (double code : {9.0, 10.0, 0.0, procrows::CodeBeyondTheTable()}) EXPECT_EQ(Explore::ExploreStatLabel(code), "") << code;
  using L = Explore::PrintLayout;
  const L expected[] = {L::None, L::Freq,      L::Generic,   L::Xtab,      L::TTest,     L::Anova, L::Anova,
                        L::Ols,  L::Ols,       L::None,      L::Generic,   L::List,      L::Diag,  L::Generic,
                        L::Real, L::Anova,     L::RankTest3, L::RankTest3, L::RankTest4, L::RankTest4,
                        L::RankTest4};
  for (int code = 0; code <= 20; ++code) EXPECT_EQ(Explore::PrintLayoutOf(code), expected[code]) << code;
}

TEST(ExplorePrint, AnovaAndDiagnosticCapTheLineAndKeepEveryColumn) {
  auto gp = Grid(3, "40%,500,100");
  ui::ListBox& g = *gp;
  g.AddRow({"Source", "SS", "F"});
  g.AddRow({"Second", "2", "3"});
  g.AddRow({"Body", "5", "6"});
  const auto anova = ExplorePrintPages(g, 5, kDate, false, 0)[0];
  EXPECT_EQ(anova[6], std::string(94, '_'));
  EXPECT_EQ(Text::Len(anova[8]), 37u + 72u + 14u);  // no column cut: the line runs past the rule
  const auto diag = ExplorePrintPages(g, 12, kDate, false, 0)[0];
  // Two heading rows above a 95-wide rule; the first column takes 38 of 95.
  EXPECT_EQ(Text::Trim(diag[5].substr(0, 38)), "Source");
  EXPECT_EQ(Text::Trim(diag[6].substr(0, 38)), "Second");
  EXPECT_EQ(diag[7], std::string(95, '_'));
  EXPECT_EQ(diag[8], "");
  EXPECT_EQ(Text::Trim(diag[9].substr(0, 10)), "Body");
  // A grid of the two heading rows: one page with no body line.
  g.RemoveRow(2);
  const auto only = ExplorePrintPages(g, 12, kDate, false, 0);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].size(), 9u);
}

TEST(ExplorePrint, RegressionCellsContinueInPiecesOf84) {
  struct Case {
    int length, lines;
    std::string lastLine;
  } cases[] = {
      {84, 1, ""},
      {85, 2, std::string(10, ' ') + "y"},
      {168, 2, std::string(10, ' ') + std::string(84, 'y')},
  };
  for (const auto& c : cases) {
    auto gp = Grid(2, "ignored");
  ui::ListBox& g = *gp;
    g.AddRow({"  Variable  ", "Coefficient"});
    g.AddRow({"x", std::string(84, 'x') + std::string(static_cast<std::size_t>(c.length - 84), 'y')});
    const auto p = ExplorePrintPages(g, 7, kDate, false, 0)[0];
    EXPECT_EQ(p[0], "Quilmet Output - " + kDate + std::string(69 - 28, ' ') + "  Page 1");
    EXPECT_EQ(p[5], "Variable  Coefficient");
    EXPECT_EQ(p[6], std::string(94, '_'));
    ASSERT_EQ(p.size(), 8u + static_cast<std::size_t>(c.lines)) << c.length;
    EXPECT_EQ(p[8], "x" + std::string(9, ' ') + std::string(84, 'x'));
    if (c.lines > 1) {
      EXPECT_EQ(p[9], c.lastLine);
    }
  }
  // Landscape: the heading and 41 body rows, then rows 42 to 83.
  const auto pages = ExplorePrintPages(*Numbered(90), 8, kDate, true, 0);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Join(Firsts(pages[0], 8)), Body(1, 41));
  EXPECT_EQ(Join(Firsts(pages[1], 8)), Body(42, 83));
  EXPECT_EQ(ExplorePrintPages(*Numbered(90), 8, kDate, false, 0).size(), 2u);  // portrait: 57
}

TEST(ExplorePrint, FrequenciesPageBreaksBySectionAndOrientation) {
  // One section: heading, 58 values, the total, the closing empty row (61 rows).
  auto gp = Grid(4, "");
  ui::ListBox& g = *gp;
  g.AddRow({"colour", "Count", "Percent", "Cumulative"});
  for (int i = 1; i <= 58; ++i) g.AddRow({"     v" + std::to_string(i), "1", "1.00", "1.00"});
  g.AddRow({"     Total", "58"});
  g.AddRow(std::string());
  struct Case {
    bool landscape;
    int firstPageRows;
  } cases[] = {{false, 56}, {true, 41}};
  for (const auto& c : cases) {
    const auto pages = ExplorePrintPages(g, 1, kDate, c.landscape, 0);
    ASSERT_EQ(pages.size(), 2u) << c.landscape;
    const PageLines& p1 = pages[0];
    EXPECT_EQ(p1[0], "Quilmet Output - " + kDate + std::string(90 - 45 - 6, ' ') + "Page 1");
    EXPECT_EQ(p1[2], "Explore Output:  Frequencies Procedure");
    EXPECT_EQ(p1[3], "");
    // Heading, rule, empty line, then values up to the page's budget of grid rows.
    EXPECT_EQ(Text::Trim(p1[4].substr(0, 51)), "colour");
    EXPECT_EQ(Text::Len(p1[4]), 51u + 3 * 13);
    EXPECT_EQ(p1[5], std::string(90, '_'));
    EXPECT_EQ(p1[6], "");
    EXPECT_EQ(p1.size(), 4u + 2 + static_cast<std::size_t>(c.firstPageRows));
    EXPECT_EQ(Text::Trim(p1.back().substr(0, 51)), "v" + std::to_string(c.firstPageRows - 1));
    // The next page starts with a rule and an empty line, and a rule stands above the total.
    const PageLines& p2 = pages[1];
    EXPECT_EQ(p2[4], std::string(90, '_'));
    EXPECT_EQ(p2[5], "");
    EXPECT_EQ(Text::Trim(p2[6].substr(0, 51)), "v" + std::to_string(c.firstPageRows));
    EXPECT_EQ(p2[p2.size() - 2], std::string(90, '_'));
    EXPECT_EQ(Text::Trim(p2.back().substr(0, 51)), "Total");
  }
  // Two short sections: two pages, the closing empty row of the last not printed.
  auto twop = Grid(4, "");
  ui::ListBox& two = *twop;
  for (const char* name : {"a", "b"}) {
    two.AddRow({name, "Count", "Percent", "Cumulative"});
    two.AddRow({"     1", "2", "100.00", "100.00"});
    two.AddRow({"     Total", "2"});
    two.AddRow(std::string());
  }
  const auto pages = ExplorePrintPages(two, 1, kDate, false, 0);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1][0].substr(pages[1][0].size() - 6), "Page 2");
  // The closing empty row of the first section, heading, rule, empty line, value, rule, total.
  EXPECT_EQ(pages[1].size(), 4u + 7);
  EXPECT_EQ(Text::Trim(pages[1][4]), "");
  EXPECT_EQ(Text::Trim(pages[1].back().substr(0, 51)), "Total");
}

TEST(ExplorePrint, TTestBlankRowsAtPageEdgesButTextRowsWhole) {
  // Groups of three rows and a blank separator; the marked row gets a rule and an empty line.
  auto gp = Grid(3, "40%,100,100");
  ui::ListBox& g = *gp;
  g.AddRow({"Group", "N", "Mean"});
  g.SetCellBorderBottom(0, 0, ui::Border::ThinSolid);
  g.AddRow({"", "", ""});  // blank on a page with one row: one empty line
  int added = 2;
  while (added < 36) {
    g.AddRow({"g" + std::to_string(added), "1", "2"});
    ++added;
  }
  g.AddRow({"", "", ""});          // read with 34 or more rows on the page: ends the page
  g.AddRow({"", "5", "6"});        // text after an empty first cell prints whole
  g.AddRow({"last", "", ""});
  const auto pages = ExplorePrintPages(g, 4, kDate, false, 0);
  ASSERT_EQ(pages.size(), 2u);
  const PageLines& p1 = pages[0];
  EXPECT_EQ(p1[2], "Explore Output:  T-Test of Means Procedure");
  EXPECT_EQ(Text::Trim(p1[5].substr(0, 37)), "Group");
  EXPECT_EQ(p1[6], std::string(37 + 14 + 14, '_'));
  EXPECT_EQ(p1[7], "");
  EXPECT_EQ(p1[8], "");  // the blank row, cut short
  EXPECT_EQ(Text::Trim(p1.back().substr(0, 37)), "g35");
  const PageLines& p2 = pages[1];
  EXPECT_EQ(p2[5], std::string(37, ' ') + std::string(13, ' ') + "5" + std::string(13, ' ') + "6");
  EXPECT_EQ(Text::Trim(p2[6]), "last");
}

TEST(ExplorePrint, RankTestsSendGroupsInTheKeepTogetherZoneToANewPage) {
  struct Case {
    double code;
    int blankAt;  // body position of the blank row (its n is blankAt - 1... counted from row 0)
    bool newPage;
  } cases[] = {{18, 44, false}, {18, 45, true}, {18, 48, true}, {16, 45, false}, {16, 46, true}};
  for (const auto& c : cases) {
    auto gp = Grid(2, "50%,100");
  ui::ListBox& g = *gp;
    g.AddRow({"Group", "Rank"});
    for (int i = 1; i <= 60; ++i) {
      if (i == c.blankAt) g.AddRow({"", ""});
      else g.AddRow({"r" + std::to_string(i), "1"});
    }
    const auto pages = ExplorePrintPages(g, c.code, kDate, false, 0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Text::Len(pages[0][8]), 47u + 14u);
    const std::string first = Join(Firsts(pages[0], 8));
    if (c.newPage) {
      EXPECT_EQ(first, Body(1, c.blankAt - 1)) << c.code << " " << c.blankAt;
      EXPECT_EQ(Join(Firsts(pages[1], 8)), Body(c.blankAt + 1, 60));
    } else {
      EXPECT_EQ(Firsts(pages[0], 8).size(), 48u) << c.code << " " << c.blankAt;
    }
  }
  // A row with text and an empty cell in the zone prints whole.
  auto gp = Grid(2, "50%,100");
  ui::ListBox& g = *gp;
  g.AddRow({"Group", "Rank"});
  for (int i = 1; i <= 50; ++i) g.AddRow({"r" + std::to_string(i), i == 47 ? "" : "1"});
  const auto pages = ExplorePrintPages(g, 17, kDate, false, 0);
  EXPECT_EQ(Join(Firsts(pages[0], 8)), Body(1, 48));
}

TEST(ExplorePrint, CrosstabSetupAndRules) {
  auto xtab = [](int used) {
    auto gp = Grid(16, "100,60,60,60,60,60,60,60,60,60,60,60,60,60,60,60");
  ui::ListBox& g = *gp;
    std::vector<std::string> head(16, "");
    head[0] = "Row";
    g.AddRow(head);
    std::vector<std::string> row(16, "");
    for (int k = 0; k < used; ++k) row[static_cast<std::size_t>(k)] = "c" + std::to_string(k);
    g.AddRow(row);
    return gp;
  };
  struct Case {
    int used;
    bool landscape;
    double points;
    bool note;
  } cases[] = {{13, true, 7, true}, {10, true, 7.5, false}, {9, true, 8.5, false}, {8, true, 7, false},
               {6, false, 7, false}};
  for (const auto& c : cases) {
    const auto s = Explore::ExplorePrintSetup(*xtab(c.used), 3, 0);
    EXPECT_EQ(s.landscape, c.landscape) << c.used;
    EXPECT_EQ(s.pointSize, c.points) << c.used;
    EXPECT_EQ(!s.note.empty(), c.note) << c.used;
  }
  // Every column prints, so the note promises no cut to 12.
  EXPECT_EQ(Explore::ExplorePrintSetup(*xtab(13), 3, 0).note,
            "Note: There are too many columns to print properly.  Every column will print, in landscape; "
            "columns beyond the width of the page will run off its edge.");
  // Columns 0 to c print; marked heading cells make the rule; the header has no padding.
  auto xp = xtab(3);
  ui::ListBox& g = *xp;
  for (int k : {0, 1, 2}) g.SetCellBorderBottom(0, k, ui::Border::ThinSolid);
  const auto p = ExplorePrintPages(g, 3, kDate, true, 0)[0];
  EXPECT_EQ(p[0], "Quilmet Output - " + kDate + "     Page 1");
  EXPECT_EQ(p[2], "Explore Output:  Crosstabulation Procedure");
  EXPECT_EQ(Text::Len(p[5]), 14u + 3 * 8);
  EXPECT_EQ(p[6], std::string(14 + 8 + 8, '_'));
  EXPECT_EQ(Text::Trim(p[7].substr(0, 14)), "c0");
  // List cases: landscape above 7 variables, headings from the grid's column headings.
  EXPECT_EQ(Explore::ExplorePrintSetup(*xtab(3), 11, 8).landscape, std::optional<bool>(true));
  EXPECT_EQ(Explore::ExplorePrintSetup(*xtab(3), 11, 7).landscape, std::nullopt);
}

TEST(ExplorePrint, ListCasesHeadingsRuleAndRowsPerPage) {
  auto gp = Grid(12, "60,100,100,100,100,100,100,100,100,100,100,100");
  ui::ListBox& g = *gp;
  g.SetHasHeading(true);
  g.SetHeading(-1, "Obs\tage\theight");
  for (int i = 1; i <= 100; ++i) g.AddRow({std::to_string(i), "30", "170"});
  const auto three = ExplorePrintPages(g, 11, kDate, false, 2);
  ASSERT_EQ(three.size(), 2u);
  EXPECT_EQ(three[0][5], "Obs     " + std::string(11, ' ') + "age" + std::string(8, ' ') + "height");
  EXPECT_EQ(three[0][6], std::string(8 + 14 + 14, '_'));
  EXPECT_EQ(three[0].size(), 8u + 54);  // row 0 is a body row: 54 rows a portrait page
  const auto eight = ExplorePrintPages(g, 11, kDate, true, 8);
  EXPECT_EQ(eight[0][6], std::string(118, '_'));  // 8 + 8 x 14 = 120, capped at 118
  EXPECT_EQ(eight[0].size(), 8u + 37);
}

TEST(ExplorePrint, AppraisalRuleInsideMarkedRows) {
  auto gp = Grid(2, "40%,100");
  ui::ListBox& g = *gp;
  g.AddRow({"Ratio Statistics", ""});
  g.SetCellBorderBottom(0, 0, ui::Border::ThinSolid);
  g.AddRow({"Mean", "1.02"});
  g.SetCellBorderBottom(1, 0, ui::Border::ThinSolid);
  const auto p = ExplorePrintPages(g, 14, kDate, false, 0)[0];
  ASSERT_EQ(p.size(), 9u);
  EXPECT_EQ(Text::Trim(p[5]), "Ratio Statistics");
  EXPECT_EQ(p[6], std::string(51, '_') + std::string(14, ' '));
  EXPECT_EQ(Text::Trim(p[7]), "Mean");
  EXPECT_EQ(p[8], std::string(51, '_') + std::string(10, ' ') + "1.02");
}

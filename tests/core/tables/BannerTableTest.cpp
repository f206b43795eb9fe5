// The banner table of the Tables page, computed alone from a data set and its options,
// and its printed pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/DataTable.h"
#include "tables/BannerTable.h"
#include "tables/Tables.h"

namespace {

using Column = std::pair<std::string, std::vector<std::string>>;

Stats1::DataTable MakeTable(const std::vector<Column>& columns) {
  const std::size_t n = columns.empty() ? 0 : columns[0].second.size();
  Stats1::DataTable t(15 + static_cast<std::int64_t>(n), static_cast<std::int64_t>(columns.size()));
  for (std::size_t c = 0; c < columns.size(); ++c) {
    t.Set(15, static_cast<std::int64_t>(c + 1), columns[c].first);
    for (std::size_t r = 0; r < columns[c].second.size(); ++r)
      t.Set(16 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(c + 1), columns[c].second[r]);
  }
  return t;
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = s.find(',', at);
    out.push_back(s.substr(at, comma - at));
    if (comma == std::string::npos) return out;
    at = comma + 1;
  }
}

// R: mtcars$cyl, $gear, $am, $vs, $hp.
const std::vector<Column> kMtcars = {
    {"cyl", Split("6,6,4,6,8,6,8,4,4,6,6,8,8,8,8,8,8,4,4,4,4,8,8,8,8,4,4,4,8,6,8,4")},
    {"gear", Split("4,4,4,3,3,3,3,4,4,4,4,3,3,3,3,3,3,4,4,4,3,3,3,3,3,4,5,5,5,5,5,4")},
    {"am", Split("1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,0,0,0,0,0,1,1,1,1,1,1,1")},
    {"vs", Split("0,0,1,1,0,1,0,1,1,1,1,0,0,0,0,0,0,1,1,1,1,0,0,0,0,1,0,1,0,0,0,1")},
    {"hp", Split("110,110,93,110,175,105,245,62,95,123,123,180,180,180,205,215,230,66,52,65,97,150,150,245,175,66,91,"
                 "113,264,175,335,109")},
};

tables::BannerInput Input(const Stats1::DataTable& t, std::vector<std::int64_t> rows, std::vector<std::int64_t> cols) {
  tables::BannerInput in;
  in.data = &t;
  in.lastRow = t.RowBound();
  in.rowVariables = std::move(rows);
  in.columnVariables = std::move(cols);
  in.options.decimals = 1;
  in.options.marginDecimals = 2;
  return in;
}

std::string At(const tables::BannerTable& b, std::size_t row, std::size_t col) {
  if (row >= b.rows.size() || col >= b.rows[row].size()) return "";
  return b.rows[row][col];
}

// The cells of one sheet row from column 0 to the last used column.
std::vector<std::string> Row(const tables::BannerTable& b, std::size_t row) {
  std::vector<std::string> out;
  for (int c = 0; c < b.columns; ++c) out.push_back(At(b, row, static_cast<std::size_t>(c)));
  return out;
}

using V = std::vector<std::string>;

}  // namespace

// R: prop.table(table(cyl)), prop.table(table(cyl, am), 2), prop.table(table(cyl, vs), 2),
// qnorm(0.975) * sqrt(0.25 / n) for the margins.
TEST(BannerTable, MtcarsRowsCylGearByAmAndVs) {
  const Stats1::DataTable t = MakeTable(kMtcars);
  const tables::BannerTable b = tables::BuildBanner(Input(t, {1, 2}, {3, 4}));
  ASSERT_EQ(b.columns, 6);
  ASSERT_EQ(b.rows.size(), 15u);
  EXPECT_EQ(Row(b, 0), (V{"", "", "am", "", "vs", ""}));
  EXPECT_EQ(Row(b, 1), (V{"", "Total", "0", "1", "0", "1"}));
  EXPECT_EQ(Row(b, 2), (V{"Count", "32", "19", "13", "18", "14"}));
  EXPECT_EQ(Row(b, 3), (V{"95% Margin of Error (+/-)", "17.32%", "22.48%", "27.18%", "23.10%", "26.19%"}));
  EXPECT_EQ(Row(b, 4), (V{"", "", "", "", "", ""}));
  EXPECT_EQ(Row(b, 5), (V{"cyl (n)", "32", "", "", "", ""}));
  EXPECT_EQ(Row(b, 6), (V{"     4", "34.4%", "15.8%", "61.5%", "5.6%", "71.4%"}));
  EXPECT_EQ(Row(b, 7), (V{"     6", "21.9%", "21.1%", "23.1%", "16.7%", "28.6%"}));
  EXPECT_EQ(Row(b, 8), (V{"     8", "43.8%", "63.2%", "15.4%", "77.8%", "0.0%"}));
  EXPECT_EQ(Row(b, 9), (V{"", "", "", "", "", ""}));
  EXPECT_EQ(Row(b, 10), (V{"gear (n)", "32", "", "", "", ""}));
  // R: prop.table(table(gear)) 46.9, 37.5, 15.6; prop.table(table(gear, am), 2).
  EXPECT_EQ(Row(b, 11), (V{"     3", "46.9%", "78.9%", "0.0%", "66.7%", "21.4%"}));
  EXPECT_EQ(Row(b, 12), (V{"     4", "37.5%", "21.1%", "61.5%", "11.1%", "71.4%"}));
  EXPECT_EQ(Row(b, 13), (V{"     5", "15.6%", "0.0%", "38.5%", "22.2%", "7.1%"}));
  EXPECT_TRUE(b.skipped.empty());
  EXPECT_EQ(b.totalCount, 32);
}

// A table of many cases and columns calls its progress callback while it is built, as
// often as its passes over the cases and its cells fill blocks of Progress::kItems, and
// comes out as it does without one; a small one calls it never.
TEST(BannerTable, ATableOfManyCasesAndColumnsLetsTheWindowTurnWhileItIsBuilt) {
  constexpr int kCases = 200000, kColumns = 20000;
  std::vector<Column> data = {{"a", {}}, {"b", {}}};
  for (int i = 0; i < kCases; ++i) {
    data[0].second.push_back(std::to_string(i % kColumns));
    data[1].second.push_back(std::to_string(1 + i % 9));
  }
  const Stats1::DataTable t = MakeTable(data);
  tables::BannerInput in = Input(t, {2}, {1});
  const tables::BannerTable plain = tables::BuildBanner(in);
  int calls = 0;
  in.progress = [&calls] { ++calls; };
  const tables::BannerTable b = tables::BuildBanner(in);
  EXPECT_EQ(b.rows, plain.rows);
  ASSERT_EQ(b.columns, 2 + kColumns);
  // At least b's values, its block and a's values (three passes over the cases), and ten
  // cells a column (its label, count, margin and nine shares).
  EXPECT_GE(calls, (3 * kCases + 10 * kColumns) / static_cast<int>(Progress::kItems));

  const Stats1::DataTable small = MakeTable(kMtcars);
  tables::BannerInput few = Input(small, {1, 2}, {3, 4});
  few.progress = [&calls] { ++calls; };
  calls = 0;
  tables::BuildBanner(few);
  EXPECT_EQ(calls, 0);
}

// R: h <- mtcars[mtcars$hp > 100, ]; prop.table(table(h$cyl)); prop.table(table(h$cyl, h$am), 2).
TEST(BannerTable, AControlFilterKeepsOnlyItsCases) {
  const Stats1::DataTable t = MakeTable(kMtcars);
  tables::BannerInput in = Input(t, {1}, {3});
  in.controls[0] = {5, Cases::ControlOp::Greater, ">", "100"};
  const tables::BannerTable b = tables::BuildBanner(in);
  EXPECT_EQ(Row(b, 0), (V{"Control 1:  hp > 100", "", "am", ""}));
  EXPECT_EQ(Row(b, 2), (V{"Count", "23", "16", "7"}));
  EXPECT_EQ(At(b, 3, 1), "20.43%");
  EXPECT_EQ(Row(b, 6), (V{"     4", "8.7%", "0.0%", "28.6%"}));
  EXPECT_EQ(Row(b, 7), (V{"     6", "30.4%", "25.0%", "42.9%"}));
  EXPECT_EQ(Row(b, 8), (V{"     8", "60.9%", "75.0%", "28.6%"}));
}

// Shares stay percent units (59.38); a margin of error stays a proportion (0.1732 is 0.17).
TEST(BannerTable, WithoutThePercentSignSharesArePercentUnitsAndMarginsProportions) {
  const Stats1::DataTable t = MakeTable(kMtcars);
  tables::BannerInput in = Input(t, {3}, {3});
  in.options.percentSign = false;
  in.options.decimals = 2;
  const tables::BannerTable b = tables::BuildBanner(in);
  EXPECT_EQ(b.percentMask, "0.00");
  EXPECT_EQ(Row(b, 3), (V{"95% Margin of Error (+/-)", "0.17", "0.22", "0.27"}));
  EXPECT_EQ(Row(b, 6), (V{"     0", "59.38", "100.00", "0.00"}));
}

TEST(BannerTable, CategoriesFollowTheOneOrderOfValues) {
  // Numbers by value, 2 and 2.0 one category; in a text variable letter case is ignored.
  const Stats1::DataTable t = MakeTable({{"n", {"-1", "10", "-10", "2", "2.0", "-2", "10", "9"}},
                                         {"s", {"b", "B", "a", "A", "b", "10", "9", "b"}},
                                         {"g", {"b", "a", "b", "a", "b", "a", "b", "a"}}});
  const tables::BannerTable b = tables::BuildBanner(Input(t, {1, 2}, {3}));
  std::vector<std::string> labels;
  for (std::size_t r = 6; r < b.rows.size(); ++r) labels.push_back(At(b, r, 0));
  EXPECT_EQ(labels, (V{"     -10", "     -2", "     -1", "     2", "     9", "     10", "", "s (n)", "     9",
                       "     10", "     a", "     b", ""}));
  EXPECT_EQ(At(b, 9, 1), "25.0%");   // 2 and 2.0
  EXPECT_EQ(At(b, 17, 1), "50.0%");  // b and B
  EXPECT_EQ(Row(b, 1), (V{"", "Total", "a", "b"}));
}

TEST(BannerTable, WeightsCountInPercentsAndUnusableWeightsLeaveCasesOut) {
  const Stats1::DataTable t = MakeTable({{"sex", {"1", "1", "2", "2", "2", "1"}},
                                         {"w", {"3", "1", "2", "0", "-1", ""}},
                                         {"grp", {"a", "b", "a", "b", "a", "b"}}});
  tables::BannerInput in = Input(t, {1}, {3});
  in.weightColumn = 2;
  const tables::BannerTable b = tables::BuildBanner(in);
  // Kept: rows 1-3 (weights 3, 1, 2); the weights 0, -1 and the missing one leave theirs out.
  EXPECT_EQ(Row(b, 5), (V{"sex (n)", "6", "", ""}));
  EXPECT_EQ(At(b, 6, 1), "66.7%");
  EXPECT_EQ(At(b, 7, 1), "33.3%");
  // The count is the cases, not the weights; shares count cases.
  EXPECT_EQ(At(b, 2, 1), "3");
  EXPECT_EQ(Row(b, 2), (V{"Count", "3", "2", "1"}));
  EXPECT_EQ(At(b, 6, 2), "50.0%");
}

TEST(BannerTable, BlocksKeepTheirOwnCategoriesAndCounts) {
  // Row variable a meets column categories 1 and 2 only, b meets 2 and 3 only.
  const Stats1::DataTable t = MakeTable({{"a", {"u", "v", "u", "", "", ""}},
                                         {"b", {"", "", "p", "q", "p", "q"}},
                                         {"x", {"1", "2", "2", "3", "3", "2"}},
                                         {"few", {"", "", "", "", "7", ""}}});
  const tables::BannerTable b = tables::BuildBanner(Input(t, {1, 4, 2}, {3}));
  EXPECT_EQ(b.skipped, (V{"few"}));
  EXPECT_EQ(Row(b, 1), (V{"", "Total", "1", "2", "3"}));
  // Per column the smallest total over the row variables that meet it: 1 (a), 2 (a and b), 2 (b).
  EXPECT_EQ(Row(b, 2), (V{"Count", "3", "1", "2", "2"}));
  EXPECT_EQ(Row(b, 6), (V{"     u", "66.7%", "100.0%", "50.0%", ""}));
  EXPECT_EQ(Row(b, 7), (V{"     v", "33.3%", "0.0%", "50.0%", ""}));
  EXPECT_EQ(Row(b, 10), (V{"     p", "50.0%", "", "50.0%", "50.0%"}));
  EXPECT_EQ(Row(b, 11), (V{"     q", "50.0%", "", "50.0%", "50.0%"}));
}

TEST(BannerTable, DecimalCommaAndLabels) {
  Stats1::DataTable t = MakeTable({{"v", {"1,5", "1,5", "2", "1,5"}}, {"g", {"1", "2", "1", "1"}}});
  t.SetDecimalSeparator(',');
  t.Set(4, 1, "2=Two");
  t.Set(2, 2, "Group");
  tables::BannerInput in = Input(t, {1}, {2});
  in.options.decimalSep = ',';
  in.options.groupSep = '.';
  in.options.useVariableNames = false;
  const tables::BannerTable b = tables::BuildBanner(in);
  EXPECT_EQ(At(b, 0, 2), "Group");
  EXPECT_EQ(Row(b, 6), (V{"     1,5", "75,0%", "66,7%", "100,0%"}));
  EXPECT_EQ(Row(b, 7), (V{"     Two", "25,0%", "33,3%", "0,0%"}));
  EXPECT_EQ(At(b, 3, 1), "49,00%");
}

TEST(BannerTable, HeadingsMasksAndDecimals) {
  EXPECT_EQ(tables::ColumnHeading(0), "A");
  EXPECT_EQ(tables::ColumnHeading(21), "V");
  EXPECT_EQ(tables::ColumnHeading(22), "X");
  EXPECT_EQ(tables::ColumnHeading(24), "Z");
  EXPECT_EQ(tables::ColumnHeading(25), "AA");
  EXPECT_EQ(tables::ColumnHeading(26), "AB");
  EXPECT_EQ(tables::ColumnHeading(49), "AZ");
  EXPECT_EQ(tables::ColumnHeading(50), "BA");
  EXPECT_EQ(tables::PercentMask(3, true), "0.000%");
  EXPECT_EQ(tables::PercentMask(0, false), "0");
  const std::pair<const char*, int> decimals[] = {{"3", 3}, {"2.7", 2}, {"abc", 0}, {"", 0}, {"-1", 0}, {"12", 9}};
  for (const auto& [text, n] : decimals) EXPECT_EQ(tables::DecimalsFromText(text), n) << text;
  // R: qnorm(0.975) * sqrt(0.25 / 400)
  EXPECT_NEAR(tables::MarginOfError(400), 0.04899909961, 1e-10);
  EXPECT_TRUE(std::isnan(tables::MarginOfError(0)));
}

// ---- Printed pages ------------------------------------------------------------------

namespace {

std::vector<std::vector<std::string>> Sheet(int bodyRows, int columns) {
  std::vector<std::vector<std::string>> s(5, std::vector<std::string>(static_cast<std::size_t>(columns)));
  s[1][1] = "Total";
  s[2][0] = "Count";
  for (int r = 0; r < bodyRows; ++r) {
    std::vector<std::string> row(static_cast<std::size_t>(columns));
    row[0] = "row " + std::to_string(r + 5);
    row[1] = std::to_string(r);
    s.push_back(row);
  }
  return s;
}

const std::string kWidths = "220,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,70,";

}  // namespace

TEST(TablePrint, PagesKeepTheirRowsAndTheHeadingBlock) {
  // Portrait, two columns, 60 body rows: rows 5-59 on page 1, 60-64 on page 2.
  Tables::PrintLayout p = Tables::TablePrintPages(Sheet(60, 2), kWidths, 2, "Survey", "", false);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.fontSize, 9);
  EXPECT_EQ(p.pages[0].size(), 7u + 55u);
  EXPECT_EQ(p.pages[1].size(), 7u + 5u);
  // Header: the text and the page label ending at the table width (31 + 10 characters).
  EXPECT_EQ(p.pages[1][0], "Survey" + std::string(41 - 6 - 6, ' ') + "Page 2");
  EXPECT_EQ(p.pages[0][3], std::string(31, ' ') + "     Total");
  EXPECT_EQ(p.pages[1][4], "Count" + std::string(26, ' ') + std::string(10, ' '));
  EXPECT_EQ(p.pages[1][7], "row 60" + std::string(25, ' ') + "        55");
  // Exactly 55 body rows make one page; a head without a body prints nothing.
  EXPECT_EQ(Tables::TablePrintPages(Sheet(55, 2), kWidths, 2, "", "", false).pages.size(), 1u);
  EXPECT_TRUE(Tables::TablePrintPages(Sheet(1, 2), kWidths, 2, "", "", false).pages.empty());
}

TEST(TablePrint, HeaderTextDateAndCutCells) {
  std::vector<std::vector<std::string>> s = Sheet(3, 2);
  s[5][1] = "12345678901";  // longer than its 10 characters
  s[6][1] = "abcdefghijk";
  Tables::PrintLayout p = Tables::TablePrintPages(s, kWidths, 2, "default header", "16 December 2026", false);
  EXPECT_EQ(p.pages[0][0], "Quilmet Output - 16 December 2026  Page 1");
  // A header that leaves the label no room keeps the label whole after a blank.
  p = Tables::TablePrintPages(s, kWidths, 2, "Default Header", "Wednesday, 16 December 2026", false);
  EXPECT_EQ(p.pages[0][0], "Quilmet Output - Wednesday, 16 December 2026 Page 1");
  // A cell longer than its column: a text is cut and followed by a blank, a figure is
  // written whole, apart from the column before it.
  EXPECT_EQ(p.pages[0][7], "row 5" + std::string(28, ' ') + "12345678901");
  EXPECT_EQ(p.pages[0][8], "row 6" + std::string(26, ' ') + "abcdefghij ");
  EXPECT_EQ(Tables::TablePrintPages(s, kWidths, 2, "", "", false).pages[0][0], std::string(35, ' ') + "Page 1");
}

TEST(TablePrint, FontSizeAndRowsFollowOrientationAndWidth) {
  struct Case {
    bool landscape;
    int columns;
    double size;
    int rows;
    int inset;
  } cases[] = {{false, 8, 9, 55, 20}, {false, 9, 8.5, 65, 20}, {false, 12, 7, 95, 20}, {false, 13, 6, 95, 0},
               {true, 11, 9, 42, 20}, {true, 12, 8.5, 45, 20}, {true, 15, 7, 54, 20}};
  for (const Case& c : cases) {
    const Tables::PrintLayout p = Tables::TablePrintPages(Sheet(3, c.columns), kWidths, c.columns, "", "", c.landscape);
    EXPECT_EQ(p.fontSize, c.size) << c.columns;
    EXPECT_EQ(p.bodyRows, c.rows) << c.columns;
    EXPECT_EQ(p.leftInset, c.inset) << c.columns;
  }
}

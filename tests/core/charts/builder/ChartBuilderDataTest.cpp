/*
 * Checks the data side of the chart builder: columns of cells are turned into categories, lines,
 * scatter pairs and histogram classes, and then put into the module's globals that the charts
 * read. Building and installing are separate steps for the first three: a build returns a result
 * with either data or a refusal text, and installing a refused result must leave the previous
 * chart untouched. The histogram writes straight into CMArray. Palettes and number labels are
 * checked on their own. The globals are shared by all tests here, so the fixture resets them
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "procedures/DescriptiveProcedures.h"

namespace {

using namespace ChartsModule;
using stats::CellValue;

// NaN stands for a missing or non-numeric value. It compares unequal even to itself, so an
// EXPECT_EQ on it fails instead of passing by accident.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Cells as the statistics receive them: the text and its number (NaN for a text).
struct Cells {
  std::vector<std::string> texts;
  std::vector<CellValue> cells;
  // Kept at the same index as cells, so both can be passed as columns of the same cases.
  std::vector<double> nums;  // the numbers alone
  explicit Cells(std::vector<std::string> t) : texts(std::move(t)) {
    for (const std::string& s : texts) {
      char* end = nullptr;
      const double v = std::strtod(s.c_str(), &end);
      // A text counts as a number only if strtod consumes all of it. The empty text needs its own
      // check: strtod stops at once on the terminator and returns 0, which would turn a missing
      // cell into a zero.
      cells.push_back({s, !s.empty() && *end == 0 ? v : kNaN});
      nums.push_back(cells.back().num);
    }
  }
};

// Reads a table cell as a number whether it is stored as a number or as text. A text without a
// number gives 0, not NaN, so blank labels are checked with Txt instead.
double Num(const Stats1::Variant& v) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const std::string* s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr);
  return kNaN;
}
// The axis labels of a line build, in time order.
std::vector<std::string> Labels(const LineData& d) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < d.points; ++i) out.push_back(d.Label(i));
  return out;
}
// A cell that holds a number gives the empty string, so a match on a non-empty text also proves
// that the cell is stored as text.
std::string Txt(const Stats1::Variant& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return "";
}

class ChartBuilderDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProperties(); }
  void TearDown() override { ResetProperties(); }
};

TEST_F(ChartBuilderDataTest, StartValuesAndWindowOpening) {
  EXPECT_EQ(ChartProc, 0);
  EXPECT_TRUE(CMChartPercent);
  EXPECT_EQ(CMArray.Bound1(), 0);
  EXPECT_EQ(CMArray.Bound2(), 0);
  EXPECT_FALSE(CMCustomBG);
  EXPECT_EQ(CMColorBG, ui::RGB(255, 255, 255));
  MainWindowOpened();
  EXPECT_TRUE(CMCustomBG);
  EXPECT_EQ(CMColorBG, ui::RGB(0xDC, 0xDC, 0xD2));
  EXPECT_EQ(ForecastArray, (std::vector<double>{2, 0.25, 0.25, 0.25, 0.25, 0, 0, 0.1, 0.3}));
  // All three are switched on first, so that the check after KindChosen sees them being cleared
  // rather than never set.
  CMChartPercent = CMScaleY = NestAll = true;
  KindChosen(4);
  EXPECT_EQ(ChartProc, 4);
  EXPECT_FALSE(CMChartPercent || CMScaleY || NestAll);
}

TEST_F(ChartBuilderDataTest, CategoryCountsOrderAndLabel) {
  // The empty cell is left out and five cases remain. 1.00001 is a different number from 1, so it
  // gets no "Male" label and stays a category of its own, although it is displayed as "1".
  Cells v({"2", "1", "2", "3", "", "1.00001"});
  auto labels = [](const CellValue& c) -> std::string {
    if (c.num == 1) return "Male";
    if (c.num == 3) return "10";  // a label that is a number is written as one
    return "";
  };
  // The blanks around the name are trimmed, as the header cell shows after installing.
  const CategoryCounts c = CountCategories(v.cells, {}, " sex ", "Gender", labels, " by Region = North");
  ASSERT_TRUE(c.Ok());
  EXPECT_TRUE(c.numeric);
  EXPECT_EQ(c.texts, (std::vector<std::string>{"Male", "1", "2", "10"}));  // 1.00001 masks to "1"
  EXPECT_EQ(c.counts, (std::vector<double>{1, 1, 2, 1}));
  EXPECT_EQ(c.title, "Gender by Region = North");
  InstallCategoryCounts(c);
  // Row 0 holds the headers and the four categories follow in rows 1 to 4, so category i of the
  // result lands in row i + 1.
  EXPECT_EQ(CMArray.Bound1(), 4);
  EXPECT_EQ(CMArray.Bound2(), 3);
  EXPECT_EQ(Txt(CMArray(0, 0)), "sex");
  EXPECT_EQ(Txt(CMArray(0, 1)), "Gender");
  EXPECT_EQ(Txt(CMArray(3, 0)), "2");
  EXPECT_EQ(Num(CMArray(3, 1)), 2);
  EXPECT_EQ(CMTitle, "Gender by Region = North");
}

TEST_F(ChartBuilderDataTest, CategoryCountsTypeWeightsAndRefusal) {
  // Text variable: ordered as texts (10 before 9), no labels asked.
  Cells t({"9", "10", "b", "10"});
  // A single text that is not a number, "b", makes the whole variable a text variable. The label
  // function may then be null.
  const CategoryCounts tc = CountCategories(t.cells, {}, "v", "", nullptr, "");
  ASSERT_TRUE(tc.Ok());
  EXPECT_FALSE(tc.numeric);
  EXPECT_EQ(tc.title, "v");  // no label: the name

  // Weights: 0, negative and missing leave the case out; fractions add up.
  Cells w({"1", "1", "2", "2", "2"});
  // Category 1 adds 1.5 and skips the 0; category 2 keeps the 2 and skips both -1 and NaN. The
  // sums are 1.5 and 2.
  const std::vector<double> weights{1.5, 0, 2, -1, kNaN};
  const CategoryCounts wc = CountCategories(w.cells, weights, "v", "", nullptr, "");
  ASSERT_TRUE(wc.Ok());
  EXPECT_EQ(wc.counts, (std::vector<double>{1.5, 2}));

  // Fewer than two usable cases: a refusal that changes nothing.
  CMTitle = "previous";
  CMArray.Redim(3, 3);
  // One usable case beside an empty cell, and no cells at all.
  for (const std::vector<std::string>& one : {std::vector<std::string>{"5", ""}, std::vector<std::string>{}}) {
    Cells c(one);
    const CategoryCounts r = CountCategories(c.cells, {}, "v", "", nullptr, "");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.refusal, TwoObservationsMessage());
    InstallCategoryCounts(r);
    EXPECT_EQ(CMTitle, "previous");
    EXPECT_EQ(CMArray.Bound1(), 3);
  }
  // Two equal values make one category of 2.
  Cells two({"4", "4"});
  // The minimum applies to the cases, not to the categories, so a single category is accepted.
  const CategoryCounts tw = CountCategories(two.cells, {}, "v", "", nullptr, "");
  ASSERT_TRUE(tw.Ok());
  EXPECT_EQ(tw.counts, (std::vector<double>{2}));
}

TEST_F(ChartBuilderDataTest, Palette) {
  const std::vector<ui::Color> p = Palette(225, 0, 125, 70);
  // A palette for n has n + 1 entries, since entry 0 is black and the colors are numbered from 1.
  // A count of 0 therefore gives one entry, and a negative count gives none.
  ASSERT_EQ(p.size(), 71u);
  const struct { int entry; ui::Color c; } rows[] = {
      {1, ui::RGB(110, 118, 255)}, {8, ui::RGB(205, 133, 63)},  {9, ui::RGB(225, 0, 125)},
      {23, ui::RGB(125, 0, 225)},  {32, ui::RGB(0, 125, 225)},  {42, ui::RGB(0, 0, 0)},
      {44, ui::RGB(0, 225, 125)},  {47, ui::RGB(220, 20, 60)},  {52, ui::RGB(25, 133, 63)},
      {53, ui::RGB(225, 0, 125)},  {58, ui::RGB(205, 225, 225)}, {67, ui::RGB(145, 0, 225)},
      {68, ui::RGB(0, 0, 0)},      {70, ui::RGB(0, 0, 0)},      {0, ui::RGB(0, 0, 0)}};
  for (const auto& r : rows) EXPECT_EQ(p[static_cast<std::size_t>(r.entry)], r.c) << "entry " << r.entry;
  // The fixed eight whatever the base values.
  EXPECT_EQ(Palette(1, 2, 3, 8), std::vector<ui::Color>(p.begin(), p.begin() + 9));
  ColorPallet(225, 0, 125, 40);
  // The second, smaller call replaces the array of the first; 20 colors leave 21 entries, not 41.
  ColorPallet(225, 0, 125, 20);
  EXPECT_EQ(ColorArray.size(), 21u);
  EXPECT_TRUE(Palette(225, 0, 125, -1).empty());
  EXPECT_EQ(Palette(225, 0, 125, 0).size(), 1u);
}

TEST_F(ChartBuilderDataTest, LabelFormats) {
  // At most four decimals are kept and trailing zeros dropped. The percent form multiplies by 100
  // before rounding and has no thousands separators. So -0.00001 rounds to "0" without a minus
  // sign, while its percent still shows -0.001%.
  const struct { double v; const char* two; const char* pct; } rows[] = {
      {1e6, "1,000,000", "100000000%"}, {42, "42", "4200%"},       {-3, "-3", "-300%"},
      {2.5, "2.5", "250%"},             {1234.56789, "1,234.5679", "123456.789%"},
      {-12.125, "-12.125", "-1212.5%"}, {2.00001, "2", "200.001%"}, {0, "0", "0%"},
      {0.75, "0.75", "75%"},            {0.25, "0.25", "25%"},       {0.1234567, "0.1235", "12.3457%"},
      {0.005, "0.005", "0.5%"},         {-0.1, "-0.1", "-10%"},      {-0.00001, "0", "-0.001%"}};
  for (const auto& r : rows) {
    EXPECT_EQ(FDecimal2(r.v, 4), r.two) << r.v;
    EXPECT_EQ(FDecimalPercent(r.v, 4), r.pct) << r.v;
  }
  // The decimal separator comes first, the thousands separator second.
  EXPECT_EQ(FDecimal2(1234.5, 4, ',', '.'), "1.234,5");
  // Axis texts padded on the left: two blanks for each character short of the width.
  const struct { const char* text; double width; std::string padded; } right[] = {
      {"0", 6, std::string(10, ' ') + "0"}, {"0%", 6, std::string(8, ' ') + "0%"},
      {"1,250", 6, "  1,250"},              {"Percent", 7, "Percent"},
      {"1,000,000", 6, "1,000,000"},        {"", 2, "    "},
      {"\xc3\xa9t\xc3\xa9", 4, "  \xc3\xa9t\xc3\xa9"}};  // counted in characters, not bytes
  for (const auto& r : right) EXPECT_EQ(Chart11::FormatRight(r.text, r.width), r.padded) << r.text;
  // Values that are not finite give an empty label instead of a text such as "nan" or "inf".
  EXPECT_EQ(FDecimal2(std::nan(""), 4), "");
  EXPECT_EQ(FDecimalPercent(HUGE_VAL, 4), "");
}

TEST_F(ChartBuilderDataTest, LinePairsOnTimeAndKeepsPrecision) {
  // Times out of order and numeric (10 after 9); line b lacks time 9 and has 12.
  Cells time({"10", "9", "1990", "12", "9"});
  Cells a({"1.25", "2", "7.5", "", "3"});
  Cells b({"4", "", "5", "6", ""});
  // The numbers of each line are matched to the times by index; the empty lists select no subset
  // of the cases.
  std::vector<LineInput> lines{{" a ", a.nums, {}, false}, {"b", b.nums, {}, false}};
  auto label = [](const CellValue& c) -> std::string { return c.num == 1990 ? "Y90" : ""; };
  const LineData d = BuildLineData(time.cells, lines, " year ", label, " by g = 1");
  ASSERT_TRUE(d.Ok()) << d.refusal;
  // Repeated times are not merged: the two 9s remain separate points in input order, with values 2
  // and 3. 1990 is placed by its number, not by its label "Y90".
  EXPECT_EQ(Labels(d), (std::vector<std::string>{"9", "9", "10", "12", "Y90"}));
  ASSERT_EQ(d.points, 5u);
  EXPECT_EQ(d.Value(0, 0), 2.0);
  EXPECT_EQ(d.Value(1, 0), 3.0);
  EXPECT_FALSE(d.Value(0, 1).has_value());
  EXPECT_EQ(d.Value(2, 0), 1.25);  // full precision
  EXPECT_EQ(d.Value(2, 1), 4.0);
  EXPECT_FALSE(d.Value(3, 0).has_value());
  EXPECT_EQ(d.Value(3, 1), 6.0);
  // The range covers both lines: 1.25 and 7.5 come from line a, while b runs from 4 to 6.
  EXPECT_EQ(d.minY, 1.25);
  EXPECT_EQ(d.maxY, 7.5);
  EXPECT_EQ(d.title, "a, b by year by g = 1");
  EXPECT_EQ(d.titleX, "year");
  EXPECT_EQ(d.titleY, "a, b");  // the lines' names, not a placeholder
  InstallLineData(d);
  EXPECT_EQ(CMLinek, 2);
  EXPECT_EQ(LineTable.points, 5u);
  EXPECT_EQ(LineTable.names[0], "a");
  EXPECT_EQ(LineTable.Value(2, 0), 1.25);
  EXPECT_FALSE(LineTable.Value(0, 1).has_value());
  EXPECT_EQ(Labels(LineTable), Labels(d));
  EXPECT_EQ(CMMinY, 1.25);
  EXPECT_EQ(CMTitle, "a, b by year by g = 1");
  EXPECT_EQ(CMArray.Bound1(), -1);  // the variant table holds no copy of the points
  EXPECT_EQ(ColorArray.size(), 3u);

  // Text times sort as texts, case ignored.
  Cells tt({"b", "A", "c"});
  Cells y({"1", "2", "3"});
  const LineData t = BuildLineData(tt.cells, {{"y", y.nums, {}, false}}, "t", nullptr, "");
  ASSERT_TRUE(t.Ok());
  EXPECT_EQ(Labels(t), (std::vector<std::string>{"A", "b", "c"}));
}

TEST_F(ChartBuilderDataTest, LineRefusalsKeepThePreviousChart) {
  Cells time({"1", "2", "3"});
  // Only the 5 is usable. The mask keeps every case, so the refusal comes from the values and not
  // from the selection.
  Cells y({"5", "", "x"});
  const std::vector<std::uint8_t> use{1, 1, 1};
  CMTitle = "previous";
  CMLinek = 3;
  const LineData few = BuildLineData(time.cells, {{"y", y.nums, use, false}}, "t", nullptr, "");
  EXPECT_EQ(few.refusal, TwoObservationsMessage());
  const LineData twice = BuildLineData(time.cells, {{"t", time.nums, {}, true}}, "t", nullptr, "");
  EXPECT_EQ(twice.refusal, "The column variable must be different than the row variable.");
  // A marker value, set without any data behind it, that a refused install must not overwrite.
  LineTable.points = 7;
  InstallLineData(few);
  InstallLineData(twice);
  EXPECT_EQ(CMTitle, "previous");
  EXPECT_EQ(CMLinek, 3);
  EXPECT_EQ(LineTable.points, 7u);
}

TEST_F(ChartBuilderDataTest, ScatterPairsTitlesAndRefusals) {
  Cells y({"1", "2", "", "4", "x"});
  Cells x({"10", "20", "30", "", "50"});
  // A case counts only when both numbers are present, so the last three drop out. The title takes
  // the label of y, while the axis keeps its name.
  const ScatterData d = BuildScatterData(y.nums, x.nums, {}, "income", "Annual income", "age", "", "");
  ASSERT_TRUE(d.Ok()) << d.refusal;
  EXPECT_EQ(d.y, (std::vector<double>{1, 2}));
  EXPECT_EQ(d.x, (std::vector<double>{10, 20}));
  EXPECT_EQ(d.title, "Annual income by age");
  EXPECT_EQ(d.titleX, "age");
  EXPECT_EQ(d.titleY, "income");
  InstallScatterData(d);
  EXPECT_EQ(XYData.y.size(), 2u);
  EXPECT_EQ(CMTitle, "Annual income by age");

  Cells same({"3", "3", "3"});
  Cells other({"1", "2", "3"});
  const ScatterData constY = BuildScatterData(same.nums, other.nums, {}, "c", "", "o", "", "");
  const ScatterData constX = BuildScatterData(other.nums, same.nums, {}, "o", "", "c", "", "");
  // The mask leaves one case of otherwise good data, so the refusal is about the count, not about
  // a constant variable.
  const std::vector<std::uint8_t> keepOne{1, 0, 0};
  const ScatterData one = BuildScatterData(other.nums, other.nums, keepOne, "o", "", "o", "", "");
  for (const ScatterData* r : {&constY, &constX, &one}) {
    EXPECT_FALSE(r->Ok());
    EXPECT_TRUE(r->y.empty());
    InstallScatterData(*r);
    EXPECT_EQ(XYData.y.size(), 2u);
    EXPECT_EQ(CMTitle, "Annual income by age");
  }
  EXPECT_NE(constY.refusal.find("c"), std::string::npos);
  EXPECT_EQ(one.refusal, TwoObservationsMessage());
}

TEST_F(ChartBuilderDataTest, HistogramClasses) {
  const std::vector<double> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ArrayHistogram(ten, {}, 0, 9, 10, "T");
  // Nine classes over 0 to 9 are 1 wide and closed at the top: 0 and 1 both fall into class 0, 2
  // into class 1, and 9 into class 8.
  const double freq[9] = {2, 1, 1, 1, 1, 1, 1, 1, 1};
  // Rows 0 to 7 hold the lower edges of their classes, but row 8 holds the maximum, 9, instead of
  // its lower edge 8.
  const double label[9] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(Num(CMArray(k, 1)), freq[k]) << k;
    EXPECT_EQ(Num(CMArray(k, 0)), label[k]) << k;
  }
  EXPECT_EQ(Txt(CMArray(1, 3)), "T");
  // All values equal: everything in class 0 and the maximum still at (8, 0).
  const std::vector<double> equal{5, 5, 5};
  // With equal minimum and maximum the class width is 0, so the classes cannot be found by
  // dividing by it. The labels between the ends are a blank, which is why the last check reads
  // text.
  ArrayHistogram(equal, {}, 5, 5, 3, "E");
  EXPECT_EQ(Num(CMArray(0, 1)), 3);
  EXPECT_EQ(Num(CMArray(8, 0)), 5);
  EXPECT_EQ(Num(CMArray(8, 1)), 0);
  EXPECT_EQ(Txt(CMArray(4, 0)), " ");
}

}  // namespace

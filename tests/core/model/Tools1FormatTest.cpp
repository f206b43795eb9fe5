#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/Stats1.h"
#include "model/Tools1Format.h"
#include "procedures/Multivariate.h"

namespace {

std::string Blanks(int n) { return std::string(n, ' '); }

class Tools1Format : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Multivariate::ResetProperties();
  }
  void TearDown() override {
    Stats1::ResetProperties();
    Multivariate::ResetProperties();
  }
};

}  // namespace

TEST_F(Tools1Format, RepetitionCountsWholeTimes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Tools1::Space(3), "   ");
  EXPECT_EQ(Tools1::Space(2.7), "  ");
  for (double c : {0.0, 0.9, -1.0, nan, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(Tools1::Space(c), "") << c;
    EXPECT_EQ(Tools1::StringChr(c, "ab"), "") << c;
  }
  EXPECT_EQ(Tools1::StringChr(3, "ab"), "ababab");
  EXPECT_EQ(Tools1::StringChr(30, "_"), std::string(30, '_'));
  EXPECT_EQ(Tools1::StringChr(2.9, "–"), "––");
}

TEST_F(Tools1Format, LabelsAreCutOrFilled) {
  struct Case {
    const char* text;
    double width;
    const char* left;   // FormatLabel
    const char* right;  // FormatLabelB4
  };
  const Case cases[] = {
      {"Mean", 10, "Mean      ", "      Mean"},
      {"Mean", 4, "Mean", "Mean"},
      {"Mean", 0, " ", " "},
      {"Standard Deviation", 8, "Standard ", "Standard "},
      {"", 0, "", ""},
      {"12", 5, "12   ", "   12"},
      {"Variance", 3, "Var ", "Var "},
      {"Variance", 3.9, "Var ", "Var "},
      {"Mean", 6.7, "Mean  ", "  Mean"},
      {"Größe", 7, "Größe  ", "  Größe"},
      {"Größe", 3, "Grö ", "Grö "},
      // A negative width counts as 0.
      {"Mean", -5, " ", " "},
      {"", -3, "", ""},
      // A figure is never cut, and a blank keeps it apart from its neighbour whatever its width.
      {"27345678901234.5", 15, "27345678901234.5 ", "  27345678901234.5"},
      {"1234.5", 6, "1234.5 ", " 1234.5"},
      {"-1,234", 5, "-1,234 ", "  -1,234"},
      {"2.5e+17", 4, "2.5e+17 ", "  2.5e+17"},
      {"NA", 2, "NA ", " NA"},
      {"  9.5", 5, "  9.5 ", "  9.5"},
      {"Q1234", 3, "Q12 ", "Q12 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " width " + std::to_string(c.width));
    EXPECT_EQ(Tools1::FormatLabel(c.text, c.width), c.left);
    EXPECT_EQ(Tools1::FormatLabelB4(c.text, c.width), c.right);
  }
}

TEST_F(Tools1Format, CategoryLabelsNormaliseNumbers) {
  EXPECT_EQ(Tools1::FormatLabel1("2.0", 0), "2");
  EXPECT_EQ(Tools1::FormatLabel1("Male", 0), "Male");
  EXPECT_EQ(Tools1::FormatLabel1("03", 4), "3   ");
  EXPECT_EQ(Tools1::FormatLabel1("1.00", -2), "1");
  EXPECT_EQ(Tools1::FormatLabel1("Female", 3), "Fem ");
  // The numeric test follows the separator in force; the plain number text is always ".".
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(Tools1::FormatLabel1("2,50", 0), "2.5");
  EXPECT_EQ(Tools1::FormatLabel1("2.50", 0), "2.50");
}

// After "p <" a p that reads as zero becomes the smallest value its decimals show.
TEST_F(Tools1Format, APUnderPLessNeverReadsZero) {
  const struct {
    const char *text, *shown;
  } cases[] = {
      {"    0.0000", "    0.0001"}, {"0,000", "0,001"}, {" 0.00000", " 0.00001"}, {".0000", ".0001"},
      {"    0.0312", "    0.0312"}, {"1.0000", "1.0000"},  {"NA", "NA"},           {"  NA", "  NA"},
      {"0", "0"},                   {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Tools1::PLessShown(c.text), c.shown) << c.text;
}

TEST_F(Tools1Format, NumberColumns) {
  EXPECT_EQ(Tools1::FormatNumResult(3.14159, 8, 2), Blanks(4) + "3.14");
  EXPECT_EQ(Tools1::FormatNumResult(12, 6, 0), Blanks(4) + "12");
  EXPECT_EQ(Tools1::FormatNumResult(-0.5, 6, 1), Blanks(2) + "-0.5");
  EXPECT_EQ(Tools1::FormatNumResult(0, 6, 2), Blanks(2) + "0.00");
  EXPECT_EQ(Tools1::FormatNumResult(0, 6, 0), Blanks(5) + "0");
  EXPECT_EQ(Tools1::FormatNumResult(2.125, 5, 2), " 2.13");
  EXPECT_EQ(Tools1::FormatNumResult(-1.5, 4, 9), "  -1.500000000");
  // Too wide for the column: two blanks; exactly filling it: one, so that it never touches
  // the column before it. Width 0 or less likewise.
  EXPECT_EQ(Tools1::FormatNumResult(1234567.891, 8, 3), "  1234567.891");
  EXPECT_EQ(Tools1::FormatNumResult(1234.5, 6, 1), " 1234.5");
  EXPECT_EQ(Tools1::FormatNumResult(7, 0, 0), "  7");
  EXPECT_EQ(Tools1::FormatNumResult(7, -4, 0), "  7");
  // The masked text (17 characters) is too long: the plain number text instead.
  EXPECT_EQ(Tools1::FormatNumResult(123456789012.34, 20, 4), Blanks(5) + "123456789012.34");
  // No mask for the count: the number is still written, never an empty cell or inf/nan.
  EXPECT_EQ(Tools1::FormatNumResult(2.5, 6, 12), Blanks(3) + "2.5");
  EXPECT_EQ(Tools1::FormatNumResult(std::nan(""), 5, 2), Blanks(3) + "NA");

  EXPECT_EQ(Tools1::FormatNumResult1(123456789012.0, 15, 0), Blanks(3) + "123456789012");
  EXPECT_EQ(Tools1::FormatNumResult1(1234.5678, 12, 2), Blanks(5) + "1234.57");
  // 19 characters keep the mask, 20 fall back to the plain number text.
  EXPECT_EQ(Tools1::FormatNumResult1(123456789012.5, 19, 6), " 123456789012.500000");
  EXPECT_EQ(Tools1::FormatNumResult1(123456789012.5, 19, 7), Blanks(5) + "123456789012.5");

  EXPECT_EQ(Tools1::FormatNumCurrency(1234.5, 12, 2), Blanks(3) + "$1,234.50");
  EXPECT_EQ(Tools1::FormatNumCurrency(1234.5, 12, 0), Blanks(6) + "$1,235");
  EXPECT_EQ(Tools1::FormatNumCurrency(1234.56, 12, 1), Blanks(4) + "$1,234.6");
  EXPECT_EQ(Tools1::FormatNumCurrency(1234.5, 12, 5), Blanks(3) + "$1,234.50");
  EXPECT_EQ(Tools1::FormatNumCurrency(1e15, 20, 2), Blanks(14) + "$1e+15");
}

// In a column that holds its width and no more, a nonzero figure that the decimals show
// as zeros keeps the significant digits that leave its blank, and never reads as 0.
TEST_F(Tools1Format, NumberCellsStayWithinTheirColumn) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.996, "    0.996"}, {0, "    0.000"}, {-1, "   -1.000"}, {8.586e-18, " 8.59e-18"}, {-2.068e-17, " -2.1e-17"},
      {-2.372e-12, " -2.4e-12"}, {1.5e-300, " 1.5e-300"}, {-1.5e-300, "  -2e-300"}, {0.0004, "   0.0004"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tools1::FormatNumResultIn(c.value, 9, 3), c.text) << c.value;
}

TEST_F(Tools1Format, ExtraDecimalsOnRequest) {
  Stats1::DecimalAdjust = 1;
  EXPECT_EQ(Tools1::FormatNumResult(3.14159, 8, 2), Blanks(3) + "3.142");
  EXPECT_EQ(Tools1::FormatNumResult(12, 6, 0), Blanks(4) + "12");
  EXPECT_EQ(Tools1::FormatNumCurrency(1234.5, 12, 2), Blanks(3) + "$1,234.50");
  // Two extra decimals after a logistic regression, three otherwise.
  EXPECT_EQ(Tools1::FormatNumResult1(1.0 / 3, 10, 3), "   .333333");
  Multivariate::LogisticOption = true;
  EXPECT_EQ(Tools1::FormatNumResult1(1.0 / 3, 10, 3), "    .33333");
  EXPECT_EQ(Tools1::FormatNumResult1(5, 4, 0), "   5");
}

TEST_F(Tools1Format, DecimalCommaLocale) {
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(Tools1::GroupChar(), '.');
  EXPECT_EQ(Tools1::FormatNumResult(2.5, 5, 2), " 2,50");
  EXPECT_EQ(Tools1::FormatNumResult(123456789012.34, 20, 4), Blanks(5) + "123456789012.34");
  EXPECT_EQ(Tools1::FormatNumCurrency(1234.5, 12, 2), Blanks(3) + "$1.234,50");
  EXPECT_EQ(Tools1::FDecimal(-1.26, 1), "-1,3");
  EXPECT_EQ(Tools1::FormatMasked(1234.5, Tools1::DecimalSet2("2", 1234.5)), "1.234,50");
}

TEST_F(Tools1Format, FDecimalDropsTrailingZeros) {
  EXPECT_EQ(Tools1::FDecimal(3, 7), "3");
  EXPECT_EQ(Tools1::FDecimal(2.5, 7), "2.5");
  EXPECT_EQ(Tools1::FDecimal(-1.26, 1), "-1.3");
  EXPECT_EQ(Tools1::FDecimal(1.0 / 3, 4), ".3333");
  EXPECT_EQ(Tools1::FDecimal(2.6, 0), "3");
  EXPECT_EQ(Tools1::FDecimal(12345678, 2), "12345678");
  // An empty text would read as a missing value.
  EXPECT_EQ(Tools1::FDecimal(0, 3), "0");
  EXPECT_EQ(Tools1::FDecimal(-0.0, 3), "0");
  EXPECT_EQ(Tools1::FDecimal(0.0001, 3), "0");
  EXPECT_EQ(Tools1::FDecimal(std::nan(""), 3), "NA");
}

// The places count as whole places, as many as asked: a count that is not whole, not a
// number or below one, and counts past the usual few.
TEST_F(Tools1Format, FDecimalTakesAnyCountOfPlaces) {
  const struct {
    double value, decimals;
    const char* expected;
  } cases[] = {
      {1.0 / 3, -1, "0"},
      {1.0 / 3, 0.5, "0"},
      {2.0 / 3, std::nan(""), "1"},
      {1.0 / 3, 2.7, ".33"},
      {-2.0 / 3, 15, "-.666666666666667"},
      {2.0 / 3, 16, ".6666666666666666"},
      {2.0 / 3, 20, ".6666666666666666"},
      {0.125, 2, ".13"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tools1::FDecimal(c.value, c.decimals), c.expected) << c.decimals;
}

TEST_F(Tools1Format, MasksBySize) {
  struct Case {
    double value;
    const char* mask;
    const char* written;
  };
  const Case cases[] = {
      {7, "-0.0", "7.0"},           {5, "-0.0", "5.0"},
      {0.25, "-0.0000", "0.2500"},  {-20, "-0.0000", "-20.0000"},
      {5.5, "-0.000", "5.500"},     {12.5, "-0.000", "12.500"},
      {150, "-0.00", "150.00"},     {999.99, "-0.00", "999.99"},
      {2500, "-###,###.0", "2,500.0"}, {9999.9, "-###,###.0", "9,999.9"},
      {10000, "-###,###,###", "10,000"}, {123456.7, "-###,###,###", "123,457"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Tools1::DecimalSet(c.value), c.mask);
    EXPECT_EQ(Tools1::FormatMasked(c.value, c.mask), c.written);
  }
  EXPECT_EQ(Tools1::DecimalSet(std::nan("")), "");
}

TEST_F(Tools1Format, MasksByChosenDecimals) {
  struct Case {
    const char* decimals;
    double value;
    const char* mask;
    const char* written;
  };
  const Case cases[] = {
      {"2", 50, "-0.00", "50.00"},
      {"2", 999, "-0.00", "999.00"},
      {"0", 999, "-0", "999"},
      {"6", 0.5, "-0.000000", "0.500000"},
      // Every count the options offer has a mask, also above 6.
      {"8", 50, "-0.00000000", "50.00000000"},
      {"10", 1.0 / 3, "-0.0000000000", "0.3333333333"},
      // From 1000 on: grouped, with the chosen decimals.
      {"2", 1500, "-###,###,##0.00", "1,500.00"},
      {"2", 1234.5, "-###,###,##0.00", "1,234.50"},
      {"0", 1234567, "-###,###,##0", "1,234,567"},
      {"8", 1500, "-###,###,##0.00000000", "1,500.00000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.decimals) + " " + std::to_string(c.value));
    EXPECT_EQ(Tools1::DecimalSet2(c.decimals, c.value), c.mask);
    EXPECT_EQ(Tools1::FormatMasked(c.value, c.mask), c.written);
  }
  EXPECT_EQ(Tools1::DecimalSet2("11", 50), "");
  EXPECT_EQ(Tools1::DecimalSet2("Auto", 1500), "");
}

TEST_F(Tools1Format, NotesFooterAndCInt) {
  EXPECT_EQ(Tools1::Out2(), "\n\nNotes\n" + std::string(30, '_') + "\n\n");
  EXPECT_EQ(Tools1::CInt(2.7), 2.7);
  EXPECT_EQ(Tools1::CInt(-3.5), -3.5);
}

// A result's figure reads as 0 only when it is 0: where the fixed decimals would show a
// nonzero value as zeros, it takes four significant digits (all of them when stored), under
// either separator. A probability keeps its decimals ("0.0000"), as does a plain mask.
TEST_F(Tools1Format, NonzeroFiguresNeverReadAsZero) {
  using Tools1::FigureMasked, Tools1::FormatNumResult, Tools1::FormatNumCurrency, Tools1::FormatP;
  const struct {
    const char* sep;
    std::string (*shown)();
    const char* expected;
  } cases[] = {
      {".", [] { return FormatNumResult(1.7351e-9, 12, 4); }, "   1.735e-09"},
      {".", [] { return FormatNumResult(-2.00004e-5, 12, 4); }, "    -0.00002"},
      {".", [] { return FormatNumResult(0, 8, 4); }, "  0.0000"},
      {".", [] { return FormatNumResult(0.00012, 8, 4); }, "  0.0001"},
      {".", [] { return Tools1::FormatNumResult1(1.7351e-9, 12, 4); }, "   1.735e-09"},
      {".", [] { return FormatNumCurrency(0.004, 8, 2); }, "  $0.004"},
      {".", [] { return FormatNumCurrency(-3.2e-7, 12, 0); }, "   -$3.2e-07"},
      {".", [] { return FigureMasked(4.40912e-9, "0.0000"); }, "4.409e-09"},
      {".", [] { return FigureMasked(-1.890256e-10, "-#.000"); }, "-1.89e-10"},
      {".", [] { return FigureMasked(0, "-#.000"); }, ".000"},
      {".", [] { return FigureMasked(0.25, "-#.000"); }, ".250"},
      {".", [] { return FigureMasked(2.5e-7, "0.0%"); }, "0.000025%"},
      {".", [] { return Tools1::StoredFigureMasked(4.409123456789e-9, "0.00000"); }, "4.409123456789e-09"},
      {".", [] { return Tools1::StoredFigureMasked(4.409123456789, "0.00000"); }, "4.40912"},
      {".", [] { return FormatP(1e-20, 10, 4); }, "    0.0000"},
      {".", [] { return Tools1::PLessShown(FormatP(1e-20, 10, 4)); }, "    0.0001"},
      {".", [] { return Tools1::FormatMasked(1e-9, "0.00"); }, "0.00"},
      {",", [] { return FormatNumResult(1.7351e-9, 12, 4); }, "   1,735e-09"},
      {",", [] { return FigureMasked(2.5e-6, "0.0000"); }, "2,5e-06"},
      {",", [] { return Tools1::StoredFigureMasked(2.5e-7, "0.00000"); }, "2,5e-07"},
  };
  for (const auto& c : cases) {
    Stats1::SetDecimalSep(c.sep);
    EXPECT_EQ(c.shown(), c.expected) << c.expected << " under \"" << c.sep << "\"";
  }
}

// Figures judged by the data's own rounding: a fit is exact, and r is 1, only when the
// residuals are no more than the rounding the values carry; a real residual, however small
// beside the spread of the data, shows in every figure of the report, the Output Log, the
// results grid and the figures beside the chart, under either decimal separator.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "FitProcTestSupport.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/NonparametricProcedures.h"

using namespace MainWindow;

namespace {

class DataRoundingTest : public FitProcFixture {
 protected:
  // A text written with "." for the decimal and "," for grouping, in the separators in force.
  static std::string Local(std::string t) {
    if (Stats1::DecimalChar() == ',')
      for (char& c : t) c = c == '.' ? ',' : c == ',' ? '.' : c;
    return t;
  }
  static std::vector<std::string> Local(std::vector<std::string> texts) {
    for (std::string& t : texts) t = Local(t);
    return texts;
  }
  static std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  }
  // Whether the words of some line of text are the expected ones: each as written (in the
  // separators in force, where it holds a digit), or, written "~figure", a figure within 1e-8 of it (the report
  // gives such figures to 16 digits, more than the data's doubles hold) or "~figure:rel".
  static ::testing::AssertionResult HasLine(const std::string& text, const std::string& expected) {
    const std::vector<std::string> want = Words(expected);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> got = Words(line);
      if (got.size() != want.size() || got.empty()) continue;
      bool same = true;
      for (std::size_t k = 0; k < got.size() && same; ++k) {
        if (want[k][0] != '~') {
          const bool figure = want[k].find_first_of("0123456789") != std::string::npos;
          same = got[k] == (figure ? Local(want[k]) : want[k]);
          continue;
        }
        const std::size_t colon = want[k].find(':');
        const double figure = std::strtod(want[k].c_str() + 1, nullptr);
        const double rel = colon == std::string::npos ? 1e-8 : std::strtod(want[k].c_str() + colon + 1, nullptr);
        std::string g = got[k];
        if (Stats1::DecimalChar() == ',') std::replace(g.begin(), g.end(), ',', '.');
        char* end = nullptr;
        const double v = std::strtod(g.c_str(), &end);
        same = *end == 0 && std::fabs(v - figure) <= rel * std::fabs(figure);
      }
      if (same) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no line \"" << expected << "\" in\n" << text;
  }
  static std::string Fixed(double v, int decimals) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    return b;
  }
};

// Whole cents as a decimal text.
std::string Cents(long long c) { return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100); }

struct FitFamily {
  const char* name;
  std::function<void(std::vector<std::string>& y, std::vector<std::string>& x)> data;
  bool noConstant;
  std::vector<const char*> lines;  // of the report and its log entry, word by word
  std::vector<std::string> grid;   // the results grid's row
  const char* chartFigures;        // the figures beside the chart, one a line
};

}  // namespace

// y = 2x + 3 +- e (each residual sign in turn), exact for e = 0 alone: e = 1e-9 and 1e-6
// beside a spread of 11.8 are real residuals (sums of squares 2e-17 and 2e-11, which a
// cut-off at the rounding of the total sum of squares, 6e-13, withdrew). 2,000 cases at
// +-0.001; fits through the origin on x near 1e9 and 1e6, whose level is no rounding of
// their residuals; amounts in euros converted at 1.0842 and rounded to cents.
// exact: scripts/regression_exact_figures.py (its decimal families: fractions on the
// values' decimal texts). "~" figures are those the report prints to 16 digits, of which
// the doubles of the texts hold fewer (near 6 for e = 1e-9).
// R: summary(lm(y ~ x)) on the cents: constant 1.0909076e-05, SE 1.8260887e-05, t 0.5974012,
// p 0.5502409; the constant's p keeps its last printed digit, 0.55024, where the rounding of
// the sums over 100,000 cases left 0.55025.
TEST_F(DataRoundingTest, ALeastSquaresFitIsExactOnlyAtTheRoundingOfItsValues) {
  auto twoXPlusThree = [](const char* e, int n, int decimals) {
    return [=](std::vector<std::string>& y, std::vector<std::string>& x) {
      for (int i = 1; i <= n; ++i) {
        x.push_back(std::to_string(i));
        y.push_back(Fixed(2.0 * i + 3 + (i % 2 ? 1 : -1) * std::atof(e), decimals));
      }
    };
  };
  const std::vector<FitFamily> families = {
      {"2x + 3", twoXPlusThree("0", 20, 0), false,
       {"20 1.0000 1.0000 0.0000", "Regression 2660.000000 1 2660.000000 NA NA", "Residual .000000 18 .000000",
        "Constant 3.000000 0.000000 NA NA", "x 2.000000 0.000000 1.000000 NA NA"},
       {"1.000", "y = 3.000(Constant) + 2.000(x)"}, "1.000 1.000 NA NA 0.000 0.000 20"},
      {"2x + 3 +- 1e-9", twoXPlusThree("0.000000001", 20, 9), false,
       {"20 1.0000 1.0000 1.05e-09", "Regression 2660.000000 1 2660.000000 ~2.41213636360009e21:1e-5 0.00010",
        "Residual 1.985e-17 18 1.103e-18", "Constant 3.000000 4.878e-10 ~6149874262.19335:1e-5 0.00010",
        "x 2.000000 4.072e-11 1.000000 ~49113504900.3845:1e-5 0.00010"},
       {"1.000", "y = 3.000(Constant)* + 2.000(x)*"}, "1.000 1.000 0.000 ~2.41213636360009e21:1e-5 0.000 0.000 20"},
      {"2x + 3 +- 1e-6", twoXPlusThree("0.000001", 20, 6), false,
       {"20 1.0000 1.0000 1.05e-06", "Regression 2659.999960 1 2659.999960 ~2412136327363640 0.00010",
        "Residual 1.985e-11 18 1.103e-12", "Constant 3.000000 4.878e-07 ~6149874.58554727 0.00010",
        "x 2.000000 4.072e-08 1.000000 ~49113504.5314793 0.00010"},
       {"1.000", "y = 3.000(Constant)* + 2.000(x)*"}, "1.000 1.000 0.000 ~2412136327363640 0.000 0.000 20"},
      {"2x + 3 +- 0.001, 2,000 cases", twoXPlusThree("0.001", 2000, 3), false,
       {"2000 1.0000 1.0000 0.0010", "Regression 2666665996.000000 1 2666665996.000000 ~2664001328005500 0.00010",
        "Residual .002000 1998 .000001", "Constant 3.000002 0.000045 67023.4070 0.00010",
        "x 2.000000 3.875e-08 1.000000 ~51613964.4670461 0.00010"},
       {"1.000", "y = 3.000(Constant)* + 2.000(x)*"}, "1.000 1.000 0.000 ~2664001328005500 -0.001 0.001 2,000"},
      {"1.5 x + whole numbers through the origin, x near 1e9",
       [](std::vector<std::string>& y, std::vector<std::string>& x) {
         for (int i = 1; i <= 20; ++i) {
           const long long xi = 1000000000LL + 1000LL * i;
           x.push_back(std::to_string(xi));
           y.push_back(std::to_string(xi * 3 / 2 + (37 * i) % 301 - 150));
         }
       },
       true,
       {"20 1.000 1.000 86.814",
        "Regression ~4.50009448684576e19 1 ~4.50009448684576e19 ~5970954104096710 0.0001",
        "Residual 143196.202 19 7536.642", "x 1.50000 1.941e-08 77271949.012 0.0001"},
       {"1.000", "y = 1.500(x)*"}, "1.000 1.000 0.000 ~5970954104096710 -120.700 148.300 20"},
      {"x + thousandths through the origin, x near 1e6",
       [](std::vector<std::string>& y, std::vector<std::string>& x) {
         for (int i = 1; i <= 20; ++i) {
           x.push_back(std::to_string(1000000 + 7 * i));
           y.push_back(Fixed(1000000 + 7 * i + ((53 * i) % 101 - 50) / 1000.0, 3));
         }
       },
       true,
       {"20 1.0000 1.0000 0.0287", "Regression ~20002940200654.15 1 ~20002940200654.15 ~2.4292526888962e16 0.00010",
        "Residual .015645 19 .000823", "x 1.000000 6.416e-09 ~155860600.823178 0.00010"},
       {"1.000", "y = 1.000(x)*"}, "1.000 1.000 0.000 ~2.4292526888962e16 -0.047 0.046 20"},
      {"euros to dollars, rounded to cents, 100,000 cases",
       [](std::vector<std::string>& y, std::vector<std::string>& x) {
         for (long long i = 0; i < 100000; ++i) {
           const long long eur = 100 + (i * 7919 + (i * i) % 977) % 1000000;
           x.push_back(Cents(eur));
           y.push_back(Cents((10842 * eur + 5000) / 10000));
         }
       },
       false,
       {"100000 1.0000 1.0000 0.0029", "Regression ~979404925787.996 1 ~979404925787.996 ~1.17509257745588e17 0.00010",
        "Residual .833454 99998 .000008", "Constant 0.000011 0.000018 0.5974 0.55024",
        "x 1.084200 3.163e-09 1.000000 ~342796233.563888 0.00010"},
       {"1.000", "y = 0.00001091(Constant) + 1.084(x)*"}, "1.000 1.000 0.000 ~1.17509257745588e17 -0.005 0.005 100,000"},
  };
  for (const FitFamily& f : families) {
    SCOPED_TRACE(f.name);
    UnderEitherSeparator([&] {
      std::vector<std::string> y, x;
      f.data(y, x);
      LoadData({{"y", Local(y)}, {"x", Local(x)}});
      CheckBox3.SetValue(f.noConstant);
      Run(7, {1}, {2});
      ASSERT_EQ(LastTitle(), "OLS-y");
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      for (const char* line : f.lines) EXPECT_TRUE(HasLine(Stats1::Out1.str(), line));
      EXPECT_EQ(GridRow(ExploreListbox.LastIndex()), Local(f.grid));
      std::string chart = ExploreOut3.Text();
      std::replace(chart.begin(), chart.end(), '\n', ' ');
      EXPECT_TRUE(HasLine(chart, f.chartFigures));
    });
  }
}

// Pearson's r of y = 2x + 3 +- e is 1 (its p "." as not computed) only for e = 0: at
// +-1e-6 it rounds to 1.0000 but has a p, in the pair's report, its log entry and grid
// row, and in the matrix.
// exact: scripts/regression_exact_figures.py, "2x + 3 +- 0.000001": t of x 49113504.5, so
// p (df 18) is below 1e-100 and shows at its floor, 0.0001 (0.001 in the matrix).
TEST_F(DataRoundingTest, PearsonsRIsOneOnlyAtTheRoundingOfTheValues) {
  UnderEitherSeparator([&] {
    for (const double e : {0.0, 0.000001}) {
      SCOPED_TRACE(e);
      std::vector<std::string> y, x;
      for (int i = 1; i <= 20; ++i) {
        x.push_back(std::to_string(i));
        y.push_back(Local(Fixed(2.0 * i + 3 + (i % 2 ? e : -e), 6)));
      }
      LoadData({{"y", y}, {"x", x}});
      const std::string p = e == 0 ? "." : "0.0001";
      Stats1::ExploreCorrelation = false;
      Run(6, {1, 2});
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      EXPECT_TRUE(HasLine(LastEntry(), "Pearson Correlation Coefficient (r): 1.0000 p < " + p));
      EXPECT_EQ(GridRow(ExploreListbox.LastIndex()), (std::vector<std::string>{"y by x", Local(" 1.0000"), Local(" 1.0000"), e == 0 ? p : Local(p), "20"}));
      Stats1::ExploreCorrelation = true;
      Run(6, {1, 2});
      EXPECT_TRUE(HasLine(LastEntry(), "y| 1.000 | 1.000 |"));
      EXPECT_TRUE(HasLine(LastEntry(), std::string("| . | ") + (e == 0 ? "." : "0.001") + " |"));
    }
  });
}

// Whole numbers carry no rounding, so a fit of them is exact only at the rounding of the
// computation on their deviations: at 1e15, as at 2e14, x = level + 0..4 with y = level +
// {0, 2, 4, 6, 9} leaves a residual sum of squares of 0.4, and 20 cases of y = level + 2i
// plus a unit at i = 3, 6, .., 18 one of 4.2, in the fit, the pair's r and the matrix (the
// last place of 1e15 read as the values' rounding took both for exact fits, r 1). Exact
// fits stay exact at any level: 1e12 + 3x and 1e15 + 2x.
// exact: scripts/whole_number_figures.py
TEST_F(DataRoundingTest, WholeNumbersNear1e15FitWithTheirResiduals) {
  struct Case {
    const char* name;
    long long level;
    std::vector<long long> y, x;  // above the level
    std::vector<const char*> fit;  // lines of the fit's report
    const char* equationEnd;      // of the grid's model
    const char* chart;            // the figures beside the fit's chart
    const char* r;                // the pair's report line
    std::vector<std::string> pairRow;
    const char* matrixR;
    const char* matrixP;
  };
  std::vector<long long> twentyX, twentyY, line3, line2;
  for (long long i = 1; i <= 20; ++i) {
    twentyX.push_back(i);
    twentyY.push_back(2 * i + (i % 3 == 0 ? 1 : 0));
    line3.push_back(3 * i);
    line2.push_back(2 * i);
  }
  const std::vector<const char*> five = {"5 0.992 0.989 0.365", "Regression 48.400 1 48.400 363.000 0.0003",
                                         "Residual .400 3 .133", "x 2.20000 0.11547 0.99589 19.053 0.0003"};
  const std::vector<const char*> twenty = {"20 0.998 0.998 0.483", "Regression 2660.000 1 2660.000 11400.000 0.0001",
                                           "Residual 4.200 18 .233", "x 2.00000 0.01873 0.99921 106.771 0.0001"};
  const Case cases[] = {
      {"five at 1e15", 1000000000000000LL, {0, 2, 4, 6, 9}, {0, 1, 2, 3, 4}, five, "+ 2.200(x)*",
       "0.989 0.992 0.000 363.000 -0.400 0.400 5", "Pearson Correlation Coefficient (r): 0.9959 p < 0.0003",
       {"y by x", " 0.9959", " 0.9918", "  0.0003", "5"}, "y| 1.000 | 0.996 |", "| . | 0.001 |"},
      {"five at 2e14", 200000000000000LL, {0, 2, 4, 6, 9}, {0, 1, 2, 3, 4}, five, "+ 2.200(x)*",
       "0.989 0.992 0.000 363.000 -0.400 0.400 5", "Pearson Correlation Coefficient (r): 0.9959 p < 0.0003",
       {"y by x", " 0.9959", " 0.9918", "  0.0003", "5"}, "y| 1.000 | 0.996 |", "| . | 0.001 |"},
      {"twenty at 1e15", 1000000000000000LL, twentyY, twentyX, twenty, "+ 2.000(x)*",
       "0.998 0.998 0.000 11400.000 -0.300 0.700 20", "Pearson Correlation Coefficient (r): 0.9992 p < 0.0001",
       {"y by x", " 0.9992", " 0.9984", "0.0001", "20"}, "y| 1.000 | 0.999 |", "| . | 0.001 |"},
      {"twenty at 2e14", 200000000000000LL, twentyY, twentyX, twenty, "+ 2.000(x)*",
       "0.998 0.998 0.000 11400.000 -0.300 0.700 20", "Pearson Correlation Coefficient (r): 0.9992 p < 0.0001",
       {"y by x", " 0.9992", " 0.9984", "0.0001", "20"}, "y| 1.000 | 0.999 |", "| . | 0.001 |"},
      {"1e12 + 3x", 1000000000000LL, line3, twentyX, {"20 1.0000 1.0000 0.0000", "Residual .000000 18 .000000",
        "x 3.000000 0.000000 1.000000 NA NA"}, "+ 3.000(x)", "1.000 1.000 NA NA 0.000 0.000 20",
       "Pearson Correlation Coefficient (r): 1.0000 p < .", {"y by x", " 1.0000", " 1.0000", ".", "20"},
       "y| 1.000 | 1.000 |", "| . | . |"},
      {"1e15 + 2x", 1000000000000000LL, line2, twentyX, {"20 1.0000 1.0000 0.0000", "Residual .000000 18 .000000",
        "x 2.000000 0.000000 1.000000 NA NA"}, "+ 2.000(x)", "1.000 1.000 NA NA 0.000 0.000 20",
       "Pearson Correlation Coefficient (r): 1.0000 p < .", {"y by x", " 1.0000", " 1.0000", ".", "20"},
       "y| 1.000 | 1.000 |", "| . | . |"},
  };
  UnderEitherSeparator([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::vector<std::string> y, x;
      const bool exactLine = c.fit.size() == 3;
      for (std::size_t i = 0; i < c.y.size(); ++i) {
        y.push_back(std::to_string(c.level + c.y[i]));
        x.push_back(std::to_string((exactLine ? 0 : c.level) + c.x[i]));
      }
      LoadData({{"y", y}, {"x", x}});
      Stats1::ExploreCorrelation = false;
      Run(7, {1}, {2});
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      for (const char* line : c.fit) EXPECT_TRUE(HasLine(LastEntry(), line));
      const std::vector<std::string> row = GridRow(ExploreListbox.LastIndex());
      ASSERT_EQ(row.size(), 2u);
      const std::string end = Local(c.equationEnd);
      EXPECT_EQ(row[1].substr(row[1].size() - std::min(row[1].size(), end.size())), end);
      std::string chart = ExploreOut3.Text();
      std::replace(chart.begin(), chart.end(), '\n', ' ');
      EXPECT_TRUE(HasLine(chart, c.chart));
      Run(6, {1, 2});
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      EXPECT_TRUE(HasLine(LastEntry(), c.r));
      std::vector<std::string> pair = c.pairRow;
      for (std::string& cell : pair)
        if (cell.find_first_of("0123456789") != std::string::npos) cell = Local(cell);
      EXPECT_EQ(GridRow(ExploreListbox.LastIndex()), pair);
      Stats1::ExploreCorrelation = true;
      Run(6, {1, 2});
      EXPECT_TRUE(HasLine(LastEntry(), c.matrixR));
      EXPECT_TRUE(HasLine(LastEntry(), c.matrixP));
    }
  });
}

// A mean is the double nearest the exact one however its terms' magnitudes differ: one
// value of 1e15 among sixteen small whole numbers has the mean 58823529411764.941176, whose
// nearest double reads 58823529411764.94, first or last in the column (the rounding of the
// sums of deviations from a first mean printed 58823529411765.0000).
// exact: scripts/whole_number_figures.py, "1e15 among 16 small whole numbers".
TEST_F(DataRoundingTest, AMeanOfLargeAndSmallValuesIsTheNearestDouble) {
  UnderEitherSeparator([&] {
    for (const bool largeFirst : {true, false}) {
      SCOPED_TRACE(largeFirst);
      std::vector<std::string> v(12, "0");
      v.insert(v.end(), 4, "1");
      v.insert(largeFirst ? v.begin() : v.end(), "1000000000000000");
      LoadData({{"v", v}});
      Run(2, {1});
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      EXPECT_TRUE(HasLine(LastEntry(), "Mean 58823529411764.9400 Pop Std ~235294117647058.76:1e-15"));
      const std::vector<std::string> row = GridRow(ExploreListbox.LastIndex());
      ASSERT_GE(row.size(), 2u);
      EXPECT_EQ(row[1], Local("58,823,529,411,765"));
    }
  });
}

// Whole numbers near 1e15 carry no rounding (each is its double exactly), so their skewness
// stands: 1e15 + {0, 0, 0, 1} is 2, 1e15 + {0, 0, 0, 1, 1} 0.6086, and 60 cases of 1e15 +
// (28 k^2 + k) mod 89 read as they do without 1e15, -0.0237; a rule that took the level's
// last place for the values' rounding read each as 0.
// exact: scripts/exact_moments.py, "skewness of whole numbers at 1e15".
TEST_F(DataRoundingTest, WholeNumbersNear1e15KeepTheirSkewness) {
  struct Case {
    std::vector<long long> parts;
    const char* skewness;
  };
  std::vector<long long> sixty;
  for (long long k = 0; k < 60; ++k) sixty.push_back((28 * k * k + k) % 89);
  const Case cases[] = {{{0, 0, 0, 1}, "2.0000"}, {{0, 0, 0, 1, 1}, ".6086"}, {sixty, "-.0237"}};
  UnderEitherSeparator([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.skewness);
      std::vector<std::string> v;
      for (const long long p : c.parts) v.push_back(std::to_string(1000000000000000LL + p));
      LoadData({{"v", v}});
      Run(2, {1});
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      EXPECT_TRUE(HasLine(Stats1::Out1.str(), std::string("Skewness ") + c.skewness + " t-test(mu=0) |p<| 0.0001"));
    }
  });
}

// Whole numbers whose cross-products vanish have r exactly 0, however their means round
// (x's mean is 7/3 here, and y at 1e15 + 1 .. 6): 0.0000 with p 1.0000 in the pair's report,
// its log entry and grid row, and in the matrix, where sums of rounded deviations printed
// 3.5e-17 or so.
// exact: sum (y - 3.5)(x - 7/3) = -2.5 - 3 - 2 + 2 + 3 + 2.5 = 0.
TEST_F(DataRoundingTest, AnExactZeroOfWholeNumbersIsAnExactZero) {
  UnderEitherSeparator([&] {
    for (const long long level : {0LL, 1000000000000000LL}) {
      SCOPED_TRACE(level);
      std::vector<std::string> y;
      for (int i = 1; i <= 6; ++i) y.push_back(std::to_string(level + i));
      LoadData({{"y", y}, {"x", {"1", "2", "4", "4", "2", "1"}}});
      Stats1::ExploreCorrelation = false;
      Run(6, {1, 2});
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      EXPECT_TRUE(HasLine(LastEntry(), "Pearson Correlation Coefficient (r): 0.0000 p < 1.0000"));
      EXPECT_EQ(GridRow(ExploreListbox.LastIndex()),
                (std::vector<std::string>{"y by x", Local(" 0.0000"), Local(" 0.0000"), Local("  1.0000"), "6"}));
      Stats1::ExploreCorrelation = true;
      Run(6, {1, 2});
      EXPECT_TRUE(HasLine(LastEntry(), "y| 1.000 | 0.000 |"));
      EXPECT_TRUE(HasLine(LastEntry(), "| . | 1.000 |"));
    }
  });
}

// Values of a few decimals are whole numbers of tenths or halves, on which their sums are
// exact: an exact 0 of theirs is 0, where the rounding of their doubles printed noise.
// Twenty y in halves against x = 1..20 whose cross-products vanish (r 0 in the pair's
// report, grid and matrix, where -2.068e-17 also outgrew the matrix's column); groups in
// halves with means of 31/3 and in tenths with means of 0.4 (t 0 and the point-biserial r
// 0); nine pairs in tenths whose differences sum to 0 (the paired mean difference 0).
// exact: scripts/whole_number_figures.py ("halves against 1..20", "groups", "paired
// tenths": cross-products summing to 0, means 31/3 and 2/5, differences summing to 0 with
// a standard error of 0.1201850).
TEST_F(DataRoundingTest, AnExactZeroOfDecimalsIsAnExactZero) {
  struct Case {
    const char* name;
    double code;
    std::vector<std::vector<std::string>> columns;  // y, then x or the groups
    std::vector<const char*> lines;
    std::vector<std::string> grid;  // the figures' cells of the last grid row ("" where none)
  };
  std::vector<std::string> halves, whole;
  for (const int k : {6, 8, 1, 19, 23, 20, 29, 6, 26, 0, 26, 10, 13, 21, 11, 5, 19, 9, 2, 22})
    halves.push_back(std::to_string(k / 2) + (k % 2 ? ".5" : ""));
  for (int i = 1; i <= 20; ++i) whole.push_back(std::to_string(i));
  const std::vector<std::string> groups = {"1", "1", "1", "2", "2", "2"};
  const std::vector<std::string> a = {"1.3", "2.7", "0.1", "5.5", "3.2", "4.4", "0.9", "2.2", "1.8"};
  const std::vector<std::string> b = {"0.7", "2.9", "0.4", "5.1", "3.6", "4.3", "1.2", "1.9", "2.0"};
  const Case cases[] = {
      {"halves against whole numbers", 6, {halves, whole}, {"Pearson Correlation Coefficient (r): 0.0000 p < 1.0000"},
       {" 0.0000", " 0.0000", "  1.0000", "20"}},
      {"halves, means of 31/3: t", 4, {{"14", "7.5", "9.5", "11", "9", "11"}, groups}, {"Equal Variance 0.0000 4 1.0000",
        "Unequal Variance 0.0000 2.95 Err"}, {}},
      {"halves, means of 31/3: point-biserial", 16, {{"14", "7.5", "9.5", "11", "9", "11"}, groups},
       {"Correlation Coefficient .0000", "t Test Statistic .0000", "p < (2-tailed) 1.0000"}, {"    0.0000", "    1.0000", "6"}},
      {"tenths, means of 0.4: t", 4, {{"0.7", "0.1", "0.4", "0.2", "0.5", "0.5"}, groups},
       {"Equal Variance 0.00000 4 1.00000", "Unequal Variance 0.00000 4.400 Err"}, {}},
      {"tenths, means of 0.4: point-biserial", 16, {{"0.7", "0.1", "0.4", "0.2", "0.5", "0.5"}, groups},
       {"Correlation Coefficient .0000000", "t Test Statistic .0000000", "p < (2-tailed) 1.00000"},
       {"   0.00000", "   1.00000", "6"}},
      {"tenths, paired", 19, {a, b}, {".0000 0.1202 0.0000 8 1.0000"}, {"2.5", "2.5", "0.0", "1.0000", "9"}},
  };
  UnderEitherSeparator([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      LoadData({{"y", Local(c.columns[0])}, {"x", Local(c.columns[1])}});
      Stats1::ExploreCorrelation = false;
      const int before = ExploreListbox.ListCount();
      if (c.code == 6) Run(6, {1, 2});
      else Run(c.code, {1}, {2});
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      for (const char* line : c.lines) EXPECT_TRUE(HasLine(LastEntry(), line));
      if (c.grid.empty()) continue;
      ASSERT_GT(ExploreListbox.ListCount(), before);
      std::vector<std::string> row = GridRow(ExploreListbox.LastIndex());
      ASSERT_FALSE(row.empty());
      row.erase(row.begin());
      EXPECT_EQ(row, Local(c.grid));
      if (c.code != 6) continue;
      // In the matrix, 0.000 in both cells, each within its column: every line of the
      // table puts its rules where the heading puts them.
      Stats1::ExploreCorrelation = true;
      Run(6, {1, 2});
      const std::string matrix = LastEntry();
      EXPECT_TRUE(HasLine(matrix, "y| 1.000 | 0.000 |"));
      EXPECT_TRUE(HasLine(matrix, "x| 0.000 | 1.000 |"));
      std::istringstream in(matrix);
      std::string rules;
      for (std::string line; std::getline(in, line);) {
        if (line.find('|') == std::string::npos) continue;
        std::string at;
        for (const char ch : line) at += ch == '|' ? '|' : ' ';
        at.erase(at.find_last_not_of(' ') + 1);
        if (rules.empty()) rules = at;
        EXPECT_EQ(at.size(), rules.size()) << line;
      }
    }
  });
}

// Groups of whole numbers at 1e15 with equal means, 1e15 + 7/3 ({1, 2, 4} and {3, 2, 2, 3,
// 2, 2} above 1e15): t 0 (p 1) and the point-biserial r 0, where the rounding of the two
// means printed t -3.392e-16 and r 1.282e-16. Absolute deviations from the medians of 1e15
// + {0, 0, 1} and 1e15 + {0, 0, 0, 1, 1, 0} have the same mean, 1/3: the Brown-Forsythe F
// is 0 (p 1), where the between sum of their rounding printed 9.7e-32.
// exact: sums above 1e15 7 = 14 / 2 times 3 / 6; mean absolute deviations 1/3 and 2/6.
TEST_F(DataRoundingTest, EqualMeansOfWholeNumbersDifferByExactly0) {
  auto load = [&](std::vector<int> one, std::vector<int> two) {
    std::vector<std::string> y, g;
    for (const int p : one) y.push_back(std::to_string(1000000000000000LL + p)), g.push_back("1");
    for (const int p : two) y.push_back(std::to_string(1000000000000000LL + p)), g.push_back("2");
    LoadData({{"y", y}, {"g", g}});
  };
  UnderEitherSeparator([&] {
    load({1, 2, 4}, {3, 2, 2, 3, 2, 2});
    Run(4, {1}, {2});
    EXPECT_EQ(LastEntry(), Stats1::Out1.str());
    EXPECT_TRUE(HasLine(LastEntry(), "Equal Variance 0.0000 7 1.0000"));
    EXPECT_TRUE(HasLine(LastEntry(), "Unequal Variance 0.0000 2.46 Err"));
    Run(16, {1}, {2});
    EXPECT_EQ(LastEntry(), Stats1::Out1.str());
    EXPECT_TRUE(HasLine(LastEntry(), "Correlation Coefficient .0000"));
    EXPECT_TRUE(HasLine(LastEntry(), "t Test Statistic .0000"));
    EXPECT_TRUE(HasLine(LastEntry(), "p < (2-tailed) 1.0000"));
    EXPECT_EQ(GridRow(ExploreListbox.LastIndex()),
              (std::vector<std::string>{"y by g: 1 & 2", Local("    0.0000"), Local("    1.0000"), "9"}));
    load({0, 0, 1}, {0, 0, 0, 1, 1, 0});
    CheckBox2.SetValue(true);
    Run(16, {1}, {2});
    EXPECT_TRUE(HasLine(LastEntry(), "F-Ratio 0.0000"));
    EXPECT_TRUE(HasLine(LastEntry(), "p < 1.0000"));
    CheckBox2.SetValue(false);
  });
}

// Values of order 1e-300 keep every figure of their spread: the powers of their deviations
// are summed in the unit of their reach (a power of two), where their squares (1e-600)
// would leave the double range. Variances, which no double holds, read NA.
// exact: scripts/exact_moments.py, "1e-300" (mean 2.21e-299, sd 1.16866e-299, pop sd
// 1.14901e-299, std error 2.13367e-300, cv% 52.880396, skewness -0.5168663, kurtosis
// -0.7776342, r 0.1904617).
// R: k <- 0:29; y <- (7*k^2 + 3*k) %% 41 + 1; x <- (13*k + 5) %% 37 + 1; g <- k %% 2 + 1;
// cor.test(y, x)$p.value 0.3133866; t.test(y[g == 1], y[g == 2], var.equal = TRUE): t
// -0.2304811, p 0.8193937; anova(lm(y ~ factor(g))): F 0.05312; cor(y, g) 0.04351557
TEST_F(DataRoundingTest, DataOfOrder1eMinus300KeepTheirSpread) {
  UnderEitherSeparator([&] {
    std::vector<std::string> y, x, g;
    for (int k = 0; k < 30; ++k) {
      y.push_back(std::to_string((7 * k * k + 3 * k) % 41 + 1) + "e-300");
      x.push_back(std::to_string((13 * k + 5) % 37 + 1) + "e-300");
      g.push_back(std::to_string(k % 2 + 1));
    }
    LoadData({{"y", y}, {"x", x}, {"g", g}});
    const struct {
      double code;
      std::vector<int> dv, iv;
      std::vector<const char*> lines;
      std::vector<std::string> grid;
    } runs[] = {
        {2, {1}, {},
         {"Count 30 Pop Var NA", "Mean 2.21e-299 Pop Std 1.149e-299", "Median 2.25e-299 Sam Std 1.169e-299",
          "Min 1e-300 Std Error 2.134e-300", "Max 3.8e-299 CV% 52.88040", "Skewness -.5168663 t-test(mu=0) |p<| 0.00010",
          "Kurtosis -.7776342"},
         {"y", "2.21e-299", "2.25e-299", "1.169e-299", "30", "4.364e-300"}},
        {6, {1, 2}, {}, {"Pearson Correlation Coefficient (r): 0.1905 p < 0.3134"},
         {"y by x", " 0.1905", " 0.0363", "  0.3134", "30"}},
        {4, {1}, {3}, {"Equal Variance -0.23048 28 0.81939", "Std Deviation 1.266e-299 1.104e-299"}, {}},
        {5, {1}, {3}, {"Between Groups NA 1 NA 0.053 0.8194"}, {"y by g", "     0.053", "    0.8194", "      0.044", "      0.002"}},
        {16, {1}, {3}, {"Correlation Coefficient .0435156", "t Test Statistic .2304811", "p < (2-tailed) 0.81939"},
         {"y by g: 1 & 2", "   0.04352", "   0.81939", "30"}},
    };
    Stats1::ExploreCorrelation = false;
    for (const auto& run : runs) {
      SCOPED_TRACE(run.code);
      const int before = ExploreListbox.ListCount();
      Run(run.code, run.dv, run.iv);
      EXPECT_EQ(LastEntry(), Stats1::Out1.str());
      for (const char* line : run.lines) EXPECT_TRUE(HasLine(LastEntry(), line));
      if (!run.grid.empty()) {
        ASSERT_GT(ExploreListbox.ListCount(), before);
        EXPECT_EQ(GridRow(ExploreListbox.LastIndex()), Local(run.grid));
      }
    }
  });
}

// Groups of whole numbers up to 1e15 whose sums pass 2^53, in 3 x 50, 3 x 500 and 2 x 100
// cases: each group's values are u and 1e15 - u in turn for u of a Weyl sequence, so that
// every mean is exactly 5e14, or a half or a unit off where the group's last value moves.
// Every procedure that shows a group's mean shows the same one, the double nearest the exact
// mean, in the cases' order and reversed: the analysis of variance and Kruskal-Wallis (their
// groups' lines), the t test and the point-biserial (of the last pair), the means by group,
// the descriptives of all and the paired t test of all against the cases reversed; equal means have no Between Groups SS, Eta, t or r, where
// the doubles' sums left .098 to 2.279, t up to 5.1e-15 and means of 499999999999999.94.
// exact: scripts/whole_number_figures.py ("equal means", "means apart": sums, means, between
// SS, F, t and the point-biserial r).
TEST_F(DataRoundingTest, GroupsWhoseSumsPass2To53ShowTheirExactMeansEverywhere) {
  Stats1::InstallNonparametricProcedures();
  struct Case {
    int groups, size;
    std::vector<long long> moves;     // added to each group's last value (none: equal means)
    std::vector<std::string> means;   // each group's, as shown
    const char* total;                // the mean of all, and of the last pair
    const char* lastPair;
    const char* between;              // the analysis of variance's line
    const char* t;                    // the t test's line of the last pair
    const char* r;                    // the point-biserial's r of the last pair
  };
  const std::string m = "500000000000000";
  const Case cases[] = {
      {3, 50, {}, {m, m, m}, "500000000000000", "500000000000000", "Between Groups .000 2 .000 0.000 1.0000",
       "Equal Variance 0.0000 98 1.0000", "Correlation Coefficient .0000"},
      {3, 500, {}, {m, m, m}, "500000000000000", "500000000000000", "Between Groups .000 2 .000 0.000 1.0000",
       "Equal Variance 0.0000 998 1.0000", "Correlation Coefficient .0000"},
      {2, 100, {}, {m, m}, "500000000000000", "500000000000000", "Between Groups .000 1 .000 0.000 1.0000",
       "Equal Variance 0.0000 198 1.0000", "Correlation Coefficient .0000"},
      {3, 50, {25, -75, 50}, {"500000000000000.5", "499999999999998.5", "500000000000001"}, "500000000000000",
       "499999999999999.75", "Between Groups 175.000 2 87.500 1.073e-27 1.0000", nullptr, nullptr},
      {2, 100, {50, -150}, {"500000000000000.5", "499999999999998.5"}, "499999999999999.5", "499999999999999.5",
       "Between Groups 200.000 1 200.000 2.373e-27 1.0000", "Equal Variance 4.871e-14 198 1.0000",
       "Correlation Coefficient -3.462e-15"},
  };
  // Whether some line's first words are those of `words`, each figure in the separators in
  // force or, too long for its column, as its plain number text (which keeps its ".").
  auto starts = [](const std::string& text, const std::string& words) {
    const std::vector<std::string> want = Words(words);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> got = Words(line);
      bool same = got.size() >= want.size();
      for (std::size_t k = 0; same && k < want.size(); ++k) same = got[k] == want[k] || got[k] == Local(want[k]);
      if (same) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no line starting \"" << words << "\" in\n" << text;
  };
  UnderEitherSeparator([&] {
    for (const Case& c : cases) {
      for (const bool reversed : {false, true}) {
        SCOPED_TRACE(std::to_string(c.groups) + " x " + std::to_string(c.size) + (c.moves.empty() ? "" : " apart") +
                     (reversed ? ", reversed" : ""));
        const long long top = 1000000000000000LL;
        std::vector<std::string> y, g;
        for (int i = 0; i < c.groups * c.size; ++i) {
          const int h = i % c.groups + 1, j = i / c.groups, half = c.size / 2;
          // The group's j-th value: u(h, j), then 1e15 - u(h, j - half), in an order that
          // takes them out of turn (j 37 mod the size).
          const int at = j * 37 % c.size;
          const long long u = ((1000LL * h + at % half + 1) * 618033988749895LL) % top;
          long long v = at < half ? u : top - u;
          if (j == c.size - 1 && !c.moves.empty()) v += c.moves[static_cast<std::size_t>(h - 1)];
          y.push_back(std::to_string(v));
          g.push_back(std::to_string(h));
        }
        if (reversed) {
          std::reverse(y.begin(), y.end());
          std::reverse(g.begin(), g.end());
        }
        LoadData({{"y", y}, {"g", g}, {"z", std::vector<std::string>(y.rbegin(), y.rend())}});
        CheckBox1.SetValue(true);
        Run(19, {1}, {3});
        EXPECT_TRUE(starts(LastEntry(), std::string("Sample Mean ") + c.total + " " + c.total));
        Run(5, {1}, {2});
        EXPECT_TRUE(HasLine(LastEntry(), c.between));
        for (std::size_t k = 0; k < c.means.size(); ++k)
          EXPECT_TRUE(starts(LastEntry(), std::to_string(k + 1) + " " + std::to_string(c.size) + " " + c.means[k]));
        Run(18, {1}, {2});
        for (std::size_t k = 0; k < c.means.size(); ++k)
          EXPECT_TRUE(starts(LastEntry(), std::to_string(k + 1) + " " + c.means[k]));
        const std::string& one = c.means[c.means.size() - 2];
        const std::string& two = c.means.back();
        Run(4, {1}, {2});
        EXPECT_TRUE(starts(LastEntry(), "Sample Mean " + one + " " + two));
        if (c.t) {
          EXPECT_TRUE(HasLine(LastEntry(), c.t));
        }
        Run(16, {1}, {2});
        EXPECT_TRUE(starts(LastEntry(), std::string("Mean ") + c.lastPair + " " + one + " " + two));
        if (c.r) {
          EXPECT_TRUE(HasLine(LastEntry(), c.r));
        }
        const int before = static_cast<int>(Stats1::LogListCount);
        Run(13, {1}, {2});
        std::string byGroup;
        for (int e = before; e < static_cast<int>(Stats1::LogListCount); ++e) byGroup += Stats1::LogArray[static_cast<std::size_t>(e)];
        for (const std::string& mean : c.means) EXPECT_TRUE(starts(byGroup, "Mean " + mean));
        Run(2, {1});
        EXPECT_TRUE(starts(LastEntry(), std::string("Mean ") + c.total));
        CheckBox1.SetValue(false);
      }
    }
  });
}

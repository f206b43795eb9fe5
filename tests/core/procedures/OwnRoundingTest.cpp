// Fits, coefficients and moments judged by each value's own rounding: whole numbers, halves
// and quarters carry none (their doubles are their texts), other decimals half a unit in
// their last place, and every value from 2^53 on half its spacing. Families drawn at levels
// from -1e16 to 1e17, and values beside the double next to them, give their exact figures at
// the digits they print in the report, its Output Log entry and the results grid, under
// either decimal separator: true exact fits are exact, a residual of one unit shows, a y
// varying by no more than its rounding has no R square, r or standard errors, and r is the
// same in either order.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FitProcTestSupport.h"
#include "PrintedFigures.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "transform/Transforms.h"

using namespace MainWindow;

namespace {

struct OwnRoundingFamily {
  const char* name;
  std::vector<const char*> y, x, x2;  // x2 empty for one predictor
  bool flat;                          // y varies by no more than its own rounding
  bool exact;                         // the texts fit exactly
  double rsq, adjRsq, seEst, regressionSs, residualSs, f;
  std::vector<double> b, se, t;  // of each predictor (NaN: no value)
  double r, p;                   // Pearson's r of y and x and its p (NaN: not computed)
  double biserialR, biserialT, biserialP;  // y by the groups 1, 2, 1, 2, ...
  double mean, sd, skewness;  // skewness NaN: within the values' rounding, not judged
};

// A named case of the test whether y varies beyond its own rounding and of the coefficients
// that test and an exact fit leave.
struct RoundingCase {
  const char* name;
  std::vector<const char*> y, x, x2;  // x2 empty for one predictor
  bool flat;                          // y varies by no more than its own rounding
  bool exact;                         // the texts fit exactly
  double rsq, f;                      // of y on x (and x2)
  std::vector<double> b;              // the constant, then each predictor
  double r, p;                        // Pearson's r of y and x and its p (NaN: none)
};

// The families and cases of exact zeros and bounds (the header's second part): the
// analysis of variance, the point-biserial's Brown-Forsythe F, skewness and Compute.
struct AnovaFamily {
  const char* name;
  std::vector<const char*> y, groups;
  double ssb, msb, f, p, ssw, eta, etaSq;  // exact; NaN: no value
};
struct SpreadFamily {
  const char* name;
  std::vector<const char*> y;  // by the groups 1, 2, 1, 2, ...
  double f, p;
};
struct SkewnessFamily {
  const char* name;
  std::vector<const char*> y;
  double skewness;
};
struct ComputeCase {
  const char* x;
  char op;  // '+' or '-'
  const char* y;
  const char* result;  // the exact result's decimal text
};
struct ExactCheck {
  double code;        // the procedure
  const char* first;  // the first word of the report's line
  std::size_t words, at;
  double figure;  // NaN: "NA"
  bool p;         // a p-value (its floor shown for smaller ones)
};
struct ExactCase {
  const char* name;
  std::vector<const char*> y, groups;  // groups empty: 1, 2, 1, 2, ...
  std::vector<ExactCheck> checks;
};

#include "OwnRoundingFamilies.h"

class OwnRoundingTest : public FitProcFixture {
 protected:
  static std::vector<std::string> Words(const std::string& line) { return printed::Words(line); }
  static std::vector<std::vector<std::string>> Lines(const std::string& text) { return printed::Lines(text); }
  // The words of the first line from `from` on whose first word is `first` and that has
  // `count` words; empty where none.
  static std::vector<std::string> Find(const std::vector<std::vector<std::string>>& lines, const std::string& first,
                                       std::size_t count, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].size() == count && lines[i][0] == first) return lines[i];
    return {};
  }
  static std::size_t IndexOf(const std::vector<std::vector<std::string>>& lines, const std::string& first) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].empty() && lines[i][0] == first) return i;
    return lines.size();
  }
  // Whether a printed figure is the exact one at its printed digits (half a unit of its
  // last digit, in the separators in force); NaN wants "NA" (or `none`).
  static ::testing::AssertionResult At(const std::string& word, double exact, const char* none = "NA") {
    return printed::At(word, exact, 1e-12 * std::fabs(exact), none);
  }
  // A p at its digits, or at the floor the report shows for smaller ones (0.0001, or
  // 0.001 in the matrix); NaN wants ".".
  static ::testing::AssertionResult AtP(const std::string& word, double exact) {
    for (const char* floor : {"0.0001", "0.001"})
      if (word == Sep(floor) && exact < std::atof(floor)) return ::testing::AssertionSuccess();
    return At(word, exact, ".");
  }
  static std::string Local(const char* t) { return Sep(t); }
  void Load(const OwnRoundingFamily& f) {
    std::vector<std::string> y, x, x2, g;
    for (std::size_t i = 0; i < f.y.size(); ++i) {
      y.push_back(Local(f.y[i]));
      x.push_back(Local(f.x[i]));
      if (!f.x2.empty()) x2.push_back(Local(f.x2[i]));
      g.push_back(i % 2 ? "2" : "1");
    }
    if (f.x2.empty()) LoadData({{"y", y}, {"x", x}, {"g", g}});
    else LoadData({{"y", y}, {"x", x}, {"g", g}, {"x2", x2}});
  }
};

}  // namespace

// exact: scripts/own_rounding_figures.py (the families and their figures, by Python
// fractions on the values' decimal texts).
TEST_F(OwnRoundingTest, FamiliesGiveTheirExactFiguresAtTheirPrintedDigits) {
  UnderEitherSeparator([&] {
    for (const OwnRoundingFamily& f : kOwnRoundingFamilies) {
      SCOPED_TRACE(f.name);
      Load(f);
      const double nan = NAN;
      // Least squares: the model's fit, its analysis of variance and each slope.
      Run(7, {1}, f.x2.empty() ? std::vector<int>{2} : std::vector<int>{2, 4});
      ASSERT_EQ(LastEntry(), Stats1::Out1.str());
      auto lines = Lines(Stats1::Out1.str());
      const std::vector<std::string> model = Find(lines, std::to_string(f.y.size()), 4);
      ASSERT_EQ(model.size(), 4u);
      EXPECT_TRUE(At(model[1], f.flat ? nan : f.exact ? 1 : f.rsq)) << "R Square";
      EXPECT_TRUE(At(model[2], f.flat ? nan : f.exact ? 1 : f.adjRsq)) << "Adj Rsq";
      // A y within its rounding has no sum of squares, as a constant y: no standard error,
      // t or beta weight.
      EXPECT_TRUE(At(model[3], f.flat || f.exact ? 0 : f.seEst)) << "SE Est.";
      const std::vector<std::string> regression = Find(lines, "Regression", 6);
      const std::vector<std::string> residual = Find(lines, "Residual", 4);
      ASSERT_EQ(regression.size(), 6u);
      ASSERT_EQ(residual.size(), 4u);
      EXPECT_TRUE(At(regression[4], f.flat || f.exact ? nan : f.f)) << "F";
      EXPECT_TRUE(At(regression[1], f.flat ? 0 : f.regressionSs)) << "Regression SS";
      EXPECT_TRUE(At(residual[1], f.flat || f.exact ? 0 : f.residualSs)) << "Residual SS";
      const std::size_t from = IndexOf(lines, "Coefficients");
      for (std::size_t j = 0; j < f.b.size(); ++j) {
        const std::vector<std::string> term = Find(lines, j == 0 ? "x" : "x2", 6, from);
        ASSERT_EQ(term.size(), 6u) << j;
        if (!f.flat) {
          EXPECT_TRUE(At(term[1], f.b[j])) << "b" << j + 1;
        }
        EXPECT_TRUE(At(term[2], f.flat || f.exact ? 0 : f.se[j])) << "SE of b" << j + 1;
        if (f.flat) {
          EXPECT_TRUE(At(term[3], nan)) << "BetaWgt of b" << j + 1;
        }
        EXPECT_TRUE(At(term[4], f.flat || f.exact ? nan : f.t[j])) << "t of b" << j + 1;
        if (f.flat || f.exact) {
          EXPECT_TRUE(At(term[5], nan)) << "p of b" << j + 1;
        }
      }
      std::vector<std::string> row = GridRow(ExploreListbox.LastIndex());
      ASSERT_EQ(row.size(), 2u);
      EXPECT_TRUE(At(row[0], f.flat ? nan : f.exact ? 1 : f.adjRsq)) << "the grid's adjusted R Square";
      if (f.flat) {
        EXPECT_EQ(row[1].find('*'), std::string::npos) << "a significance mark in " << row[1];
      }

      // Pearson's r of the pair in both orders, in the report, the grid and the matrix.
      const double r = f.flat ? nan : f.r, p = f.flat ? nan : f.p;
      for (const std::vector<int>& pair : {std::vector<int>{1, 2}, std::vector<int>{2, 1}}) {
        SCOPED_TRACE(pair[0]);
        Stats1::ExploreCorrelation = false;
        Run(6, pair);
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        lines = Lines(Stats1::Out1.str());
        const std::vector<std::string> line = Find(lines, "Pearson", 8);
        ASSERT_EQ(line.size(), 8u);
        EXPECT_TRUE(At(line[4], r)) << "r";
        if (!f.flat) {
          EXPECT_TRUE(AtP(line[7], p)) << "p of r";
        }
        row = GridRow(ExploreListbox.LastIndex());
        ASSERT_EQ(row.size(), 5u);
        EXPECT_TRUE(At(Words(row[1])[0], r)) << "the grid's r";
        if (!f.flat) {
          EXPECT_TRUE(AtP(Words(row[3])[0], p)) << "the grid's p";
        }
        Stats1::ExploreCorrelation = true;
        Run(6, pair);
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        lines = Lines(Stats1::Out1.str());
        const std::size_t at = IndexOf(lines, pair[0] == 1 ? "y|" : "x|");
        ASSERT_LT(at + 2, lines.size());
        ASSERT_EQ(lines[at].size(), 5u);
        EXPECT_TRUE(At(lines[at][3], r)) << "the matrix's r";
        if (!f.flat) {
          EXPECT_TRUE(AtP(lines[at + 2][3], p)) << "the matrix's p";
        }
      }
      Stats1::ExploreCorrelation = false;
      if (f.flat) continue;

      // The point-biserial of y by the alternate groups, and y's moments.
      Run(16, {1}, {3});
      ASSERT_EQ(LastEntry(), Stats1::Out1.str());
      lines = Lines(Stats1::Out1.str());
      const std::vector<std::string> rpb = Find(lines, "Correlation", 3), tpb = Find(lines, "t", 4);
      ASSERT_EQ(rpb.size(), 3u);
      ASSERT_EQ(tpb.size(), 4u);
      EXPECT_TRUE(At(rpb[2], f.biserialR)) << "point-biserial r";
      EXPECT_TRUE(At(tpb[3], f.biserialT)) << "point-biserial t";
      row = GridRow(ExploreListbox.LastIndex());
      ASSERT_EQ(row.size(), 4u);
      EXPECT_TRUE(At(Words(row[1])[0], f.biserialR)) << "the grid's point-biserial r";
      EXPECT_TRUE(AtP(Words(row[2])[0], f.biserialP)) << "the grid's point-biserial p";
      Run(2, {1});
      ASSERT_EQ(LastEntry(), Stats1::Out1.str());
      lines = Lines(Stats1::Out1.str());
      const std::vector<std::string> mean = Find(lines, "Mean", 5), median = Find(lines, "Median", 5),
                                     skew = Find(lines, "Skewness", 5);
      ASSERT_EQ(mean.size(), 5u);
      ASSERT_EQ(median.size(), 5u);
      ASSERT_EQ(skew.size(), 5u);
      EXPECT_TRUE(At(mean[1], f.mean)) << "mean";
      EXPECT_TRUE(At(median[4], f.sd)) << "Sam Std";
      if (!std::isnan(f.skewness)) {
        EXPECT_TRUE(At(skew[1], f.skewness)) << "skewness";
      }
      row = GridRow(ExploreListbox.LastIndex());
      ASSERT_GE(row.size(), 4u);
      EXPECT_TRUE(At(row[1], f.mean)) << "the grid's mean";
      EXPECT_TRUE(At(row[3], f.sd)) << "the grid's sd";
    }
  });
}

// Named cases: real residuals that a bound of the level's last place took for an exact fit
// (microsecond timestamps against decimals; whole numbers and halves near 1e15 and 4e15;
// one value 2e-7 off 1e8, in either order; two predictors at 1e15); a true exact fit at the
// rounding of its own values (y = 2x + 3 moved two units in the last place at every third
// case); exact zeros of halves near 1e15 and 4e15, where only a binary scale holds them as
// whole numbers (the point-biserial's r and t, Levene's F of absolute deviations equal in
// mean); a skewness of tenths at 1e14 among values exact in binary.
// exact: scripts/own_rounding_figures.py --cases (fractions on the decimal texts; the
// skewness that of the texts, 0.24184, where the doubles give 0.25221). The zeros: the groups'
// sums in halves above the level are 14 and 14 at 1e15, 11 and 11 at 4e15, of three cases
// each; Levene's second group is the first moved by 1.5 and taken twice, so its absolute
// deviations are the first's.
TEST_F(OwnRoundingTest, NamedCasesGiveTheirExactFigures) {
  struct Check {
    double code;
    std::vector<int> dv, iv;
    const char* first;  // the first word of the report's line
    std::size_t words, at;
    double figure;      // NaN: "." (a p not computed)
    bool p = false;     // a p-value (its floor shown for smaller ones)
  };
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> columns;  // y, x, then a third column
    std::vector<Check> checks;
  };
  auto above = [](const char* level, std::vector<const char*> parts) {
    std::vector<std::string> out;
    for (const char* p : parts) out.push_back(std::string(level) + p);
    return out;
  };
  auto count = [](int from, int to, long long level = 0) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(level + i));
    return out;
  };
  std::vector<std::string> pm, two, twoX2, v, moved;
  for (int i = 1; i <= 10; ++i) pm.push_back(std::to_string(1000000000000000LL + 2 * i - (i % 2 ? 0 : 1)) + ".5");
  for (int i = 1; i <= 12; ++i) {
    const long long y2 = 2000000000000000LL + 4LL * i + (i % 2 ? 1 : 2);  // twice y
    two.push_back(std::to_string(y2 / 2) + (y2 % 2 ? ".5" : ""));
    twoX2.push_back(std::to_string((7 * i) % 5));
  }
  for (int i = 1; i <= 25; ++i) v.push_back(i == 20 ? "100000000.0000002" : "100000000");
  for (const char* t : {"5", "7", "9.000000000000004", "11", "13", "15.000000000000004", "17", "19",
                        "21.000000000000007", "23", "25", "27.000000000000007", "29", "31", "33.000000000000014", "35",
                        "37", "39.000000000000014", "41", "43"})
    moved.push_back(t);
  const std::vector<std::string> groups = {"1", "1", "1", "2", "2", "2"};
  std::vector<std::string> levene = above("100000000000000", {"0.5", "1", "0.5", "0", "1.5"});
  for (int k = 0; k < 2; ++k)
    for (const char* t : {"2", "2.5", "2", "1.5", "3"}) levene.push_back(std::string("100000000000000") + t);
  std::vector<std::string> leveneGroups(5, "1");
  leveneGroups.insert(leveneGroups.end(), 10, "2");
  const Case cases[] = {
      {"microsecond timestamps", {{"1.1", "2.3", "2.9", "4.2", "5.1", "5.8", "7.2", "7.9"}, count(1, 8, 1700000000000000LL)},
       {{7, {1}, {2}, "8", 4, 1, 0.99530892363208004}, {7, {1}, {2}, "8", 4, 3, 0.17666442047089578},
        {6, {1, 2}, {}, "Pearson", 8, 4, 0.99765170457032751}, {6, {2, 1}, {}, "Pearson", 8, 4, 0.99765170457032751}}},
      {"five at 1e15, the first y 0.5 above",
       {above("100000000000000", {"0.5", "2", "4", "6", "9"}), count(0, 4, 1000000000000000LL)},
       {{7, {1}, {2}, "5", 4, 1, 0.984375}, {7, {1}, {2}, "5", 4, 3, 0.48304589153964795},
        {6, {1, 2}, {}, "Pearson", 8, 4, 0.99215674164922147},
        {6, {1, 2}, {}, "Pearson", 8, 7, 0.00083285047182538605, true}}},
      {"halves at 4e15 with r 0", {above("400000000000000", {"0.5", "1.5", "1.5", "0.5"}), count(1, 4)},
       {{7, {1}, {2}, "Regression", 6, 1, 0}, {7, {1}, {2}, "Residual", 4, 1, 1},
        {7, {1}, {2}, "4", 4, 3, 0.70710678118654752}, {6, {1, 2}, {}, "Pearson", 8, 4, 0},
        {6, {2, 1}, {}, "Pearson", 8, 4, 0}, {6, {1, 2}, {}, "Pearson", 8, 7, 1, true}}},
      {"halves at 1e15", {above("100000000000000", {"0.5", "1.5", "1", "2"}), count(1, 4)},
       {{6, {1, 2}, {}, "Pearson", 8, 4, 0.8}, {6, {1, 2}, {}, "Pearson", 8, 7, 0.2, true},
        {7, {1}, {2}, "x", 6, 1, 0.4}, {7, {1}, {2}, "x", 6, 2, 0.21213203435596426}}},
      {"1e15 + 2x +- 0.5", {pm, count(1, 10)},
       {{7, {1}, {2}, "10", 4, 3, 0.5504818825631803}, {7, {1}, {2}, "Regression", 6, 4, 1056.25},
        {7, {1}, {2}, "x", 6, 4, 32.5}}},
      {"1e8 and one value 2e-7 off it, against 1..25", {v, count(1, 25)},
       {{7, {1}, {2}, "25", 4, 1, 0.039262820512820513}, {7, {2}, {1}, "25", 4, 1, 0.039262820512820513},
        {6, {1, 2}, {}, "Pearson", 8, 4, 0.19814848097530426}, {6, {2, 1}, {}, "Pearson", 8, 4, 0.19814848097530426},
        {6, {1, 2}, {}, "Pearson", 8, 7, 0.34237636437714872, true},
        {6, {2, 1}, {}, "Pearson", 8, 7, 0.34237636437714872, true}}},
      {"two predictors at 1e15", {two, count(1, 12), twoX2},
       {{7, {1}, {2, 3}, "12", 4, 1, 0.99874878975199225}, {7, {1}, {2, 3}, "12", 4, 3, 0.28365431446558772},
        {7, {1}, {2, 3}, "Regression", 6, 4, 3592.0178571428571}}},
      {"2x + 3 moved two units in the last place", {moved, count(1, 20)},
       {{7, {1}, {2}, "20", 4, 1, 1}, {7, {1}, {2}, "Residual", 4, 1, 0}, {6, {1, 2}, {}, "Pearson", 8, 4, 1},
        {6, {1, 2}, {}, "Pearson", 8, 7, NAN, true}}},
      {"point-biserial of halves at 1e15", {above("100000000000000", {"1.5", "2", "3.5", "4", "2", "1"}), groups},
       {{16, {1}, {2}, "Correlation", 3, 2, 0}, {16, {1}, {2}, "t", 4, 3, 0}}},
      {"point-biserial of halves at 4e15", {above("400000000000000", {"1", "0.5", "4", "1.5", "1.5", "2.5"}), groups},
       {{16, {1}, {2}, "Correlation", 3, 2, 0}, {16, {1}, {2}, "t", 4, 3, 0}}},
      {"Levene's F of halves at 1e15", {levene, leveneGroups}, {{5, {1}, {2}, "Levene", 4, 3, 0}}},
      {"skewness of tenths at 1e14",
       {{"100000000000000.0", "100000000000000.1", "100000000000000.2", "100000000000000.3", "100000000000000.4",
         "100000000000000.5", "100000000000000.6", "100000000000000.7", "100000000000000.9"}, count(1, 9)},
       {{2, {1}, {}, "Skewness", 5, 1, 0.24184181329229856}}},
  };
  UnderEitherSeparator([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::vector<std::pair<std::string, std::vector<std::string>>> data;
      const char* names[] = {"y", "x", "z"};
      for (std::size_t k = 0; k < c.columns.size(); ++k) {
        std::vector<std::string> cells;
        for (const std::string& t : c.columns[k]) cells.push_back(Local(t.c_str()));
        data.push_back({names[k], cells});
      }
      LoadData(data);
      Stats1::ExploreCorrelation = false;
      for (const Check& check : c.checks) {
        SCOPED_TRACE(check.first);
        Run(check.code, check.dv, check.iv);
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        const auto lines = Lines(Stats1::Out1.str());
        std::size_t from = check.code == 7 && std::string(check.first) == "x" ? IndexOf(lines, "Coefficients") : 0;
        const std::vector<std::string> line = Find(lines, check.first, check.words, from);
        ASSERT_EQ(line.size(), check.words) << Stats1::Out1.str();
        EXPECT_TRUE(check.p ? AtP(line[check.at], check.figure) : At(line[check.at], check.figure));
      }
    }
  });
}

// ---- Exact zeros and bounds ----------------------------------------------------------

namespace {

class ExactZerosTest : public OwnRoundingTest {
 protected:
  // y and its groups (empty: 1, 2, 1, 2, ...) as the data set's first two columns, in the
  // separator in force.
  void LoadGroups(const std::vector<const char*>& y, const std::vector<const char*>& groups) {
    std::vector<std::string> ys, gs;
    for (std::size_t i = 0; i < y.size(); ++i) {
      ys.push_back(Sep(y[i]));
      gs.push_back(groups.empty() ? (i % 2 ? "2" : "1") : groups[i]);
    }
    LoadData({{"y", ys}, {"g", gs}});
  }
};

}  // namespace

// The analysis of variance of three to five groups at levels from 1 to +-4e15, in whole
// numbers, halves, quarters, tenths and hundredths: means exactly equal (each group's sum
// its count times one mean) have a between sum of squares, F, eta and eta squared of
// exactly 0 and p 1, in the report and the grid, where the rounding of the means left
// 1e-31; equal but for one unit, or apart, they keep their figures.
// exact: scripts/own_rounding_figures.py (fractions on the decimal texts).
TEST_F(ExactZerosTest, AnovaFamiliesGiveTheirExactFiguresAndExactZeros) {
  ASSERT_GE(kAnovaFamilies.size(), 60u);
  UnderEitherSeparator([&] {
    for (const AnovaFamily& f : kAnovaFamilies) {
      SCOPED_TRACE(f.name);
      LoadGroups(f.y, f.groups);
      Run(5, {1}, {2});
      ASSERT_EQ(LastEntry(), Stats1::Out1.str());
      const auto lines = Lines(Stats1::Out1.str());
      const std::vector<std::string> between = Find(lines, "Between", 7), within = Find(lines, "Within", 5),
                                     eta = Find(lines, "Eta", 2), etaSq = Find(lines, "Eta", 3);
      ASSERT_EQ(between.size(), 7u) << Stats1::Out1.str();
      ASSERT_EQ(within.size(), 5u);
      ASSERT_EQ(eta.size(), 2u);
      ASSERT_EQ(etaSq.size(), 3u);
      EXPECT_TRUE(At(between[2], f.ssb)) << "Between Groups SS";
      EXPECT_TRUE(At(between[4], f.msb)) << "Between Groups MS";
      EXPECT_TRUE(At(between[5], f.f)) << "F";
      EXPECT_TRUE(AtP(between[6], f.p)) << "p";
      EXPECT_TRUE(At(within[2], f.ssw)) << "Within Groups SS";
      EXPECT_TRUE(At(eta[1], f.eta)) << "Eta";
      EXPECT_TRUE(At(etaSq[2], f.etaSq)) << "Eta Squared";
      const std::vector<std::string> row = GridRow(ExploreListbox.LastIndex());
      ASSERT_EQ(row.size(), 5u);
      EXPECT_TRUE(At(Words(row[1])[0], f.f)) << "the grid's F";
      EXPECT_TRUE(AtP(Words(row[2])[0], f.p)) << "the grid's p";
      EXPECT_TRUE(At(Words(row[3])[0], f.eta)) << "the grid's eta";
      EXPECT_TRUE(At(Words(row[4])[0], f.etaSq)) << "the grid's eta squared";
    }
  });
}

// The point-biserial's Brown-Forsythe F of two groups of four to seven values at levels from
// 1 to +-4e15 and near -2^53: the absolute deviations are taken from each group's exact
// median, a midpoint (a quarter at 4e15, a half near 2^53) that no double holds.
// exact: scripts/own_rounding_figures.py (fractions on the decimal texts).
TEST_F(ExactZerosTest, BrownForsytheFamiliesTakeTheDeviationsFromTheExactMedians) {
  ASSERT_GE(kBrownForsytheFamilies.size(), 20u);
  UnderEitherSeparator([&] {
    for (const SpreadFamily& f : kBrownForsytheFamilies) {
      SCOPED_TRACE(f.name);
      LoadGroups(f.y, {});
      CheckBox2.SetValue(true);
      Run(16, {1}, {2});
      CheckBox2.SetValue(false);
      ASSERT_EQ(LastEntry(), Stats1::Out1.str());
      const auto lines = Lines(Stats1::Out1.str());
      const std::vector<std::string> ratio = Find(lines, "F-Ratio", 2), p = Find(lines, "p", 3);
      ASSERT_EQ(ratio.size(), 2u) << Stats1::Out1.str();
      ASSERT_EQ(p.size(), 3u);
      EXPECT_TRUE(At(ratio[1], f.f)) << "F-Ratio";
      EXPECT_TRUE(AtP(p[2], f.p)) << "p";
    }
  });
}

// Skewness of values at levels from 1 to +-4e15 placed symmetrically about their mean
// reads 0 however their doubles round; values drawn at random keep their skewness.
// exact: scripts/own_rounding_figures.py (fractions on the decimal texts).
TEST_F(ExactZerosTest, SkewnessFamiliesGiveTheirExactSkewness) {
  ASSERT_GE(kSkewnessFamilies.size(), 50u);
  UnderEitherSeparator([&] {
    for (const SkewnessFamily& f : kSkewnessFamilies) {
      SCOPED_TRACE(f.name);
      LoadGroups(f.y, {});
      Run(2, {1});
      ASSERT_EQ(LastEntry(), Stats1::Out1.str());
      const std::vector<std::string> skew = Find(Lines(Stats1::Out1.str()), "Skewness", 5);
      ASSERT_EQ(skew.size(), 5u) << Stats1::Out1.str();
      EXPECT_TRUE(At(skew[1], f.skewness)) << "skewness";
    }
  });
}

// Compute writes a sum or a difference of k 10^-j and m 10^-i below 0.001 as its exact
// decimal (0.0001 + 0.0002 as .0003, not .00030000000000000003), whether the second value is
// the constant or a column, under either separator.
// exact: scripts/own_rounding_figures.py (fractions on the decimal texts).
TEST_F(ExactZerosTest, ComputeWritesSmallSumsAndDifferencesAsTheirDecimals) {
  ASSERT_GE(kComputeCases.size(), 1000u);
  for (const char sep : {'.', ','}) {
    for (const ComputeCase& c : kComputeCases) {
      SCOPED_TRACE(std::string(c.x) + " " + c.op + " " + c.y + " " + sep);
      const std::vector<std::string> cells = InSeparator({c.x, c.y, c.result}, sep);
      Stats1::DataTable t(16, 2, sep);
      t.Set(16, 1, cells[0]);
      t.Set(16, 2, cells[1]);
      double constant = 0, want = 0;
      ASSERT_TRUE(Text::ParseNumber(cells[1], constant, sep));
      ASSERT_TRUE(Text::ParseNumber(cells[2], want, sep));
      const std::string text = Transform::NumberText(want, sep);
      const Transform::Cells computed = Transform::Compute(
          Transform::ColumnOf(t, 1), c.op == '+' ? Transform::ComputeOp::Add : Transform::ComputeOp::Subtract, constant);
      EXPECT_EQ(computed.text[0], text);
      EXPECT_EQ(computed.number[0], want);
      const Transform::Cells combined = Transform::Combine(Transform::ColumnOf(t, 1), Transform::ColumnOf(t, 2), c.op);
      EXPECT_EQ(combined.text[0], text);
      EXPECT_EQ(combined.number[0], want);
    }
  }
}

// Named cases: three groups of whole numbers whose sums are all 22, and halves at 1, 1e12,
// 1e15 and 4e15, quarters at +-1e15 and tenths at 1 of equal means (an analysis of variance
// with nothing between the groups); the Brown-Forsythe F of whole numbers near -2^53, of
// halves at 4e15, tenths at 1e15, 1e8 + k 1e-7 and cents at -1e12 (medians the doubles do
// not hold); a real skewness of twelve tenths at 1e15, of their doubles (no text of theirs
// is a whole number of tenths below 2^53: their texts give -0.38747), and of twenty values
// 1e8 + k 1e-7, of their texts (the doubles give -0.14933), and none of 1000000.1, .2 and
// .3; the skewness of two values a step of the doubles apart, ten of one and two of the
// other (at 1e8, 1e15 and 4e15, 2.0552 as at any scale), and of eight decimals at 1e8 and
// tenths at +-1e15, which a bound letting every value move by its rounding at once read as 0.
// exact: scripts/own_rounding_figures.py (fractions on the decimal texts, or on the doubles
// where the sample's reading is theirs).
TEST_F(ExactZerosTest, ExactNamedCasesGiveTheirExactFigures) {
  UnderEitherSeparator([&] {
    for (const ExactCase& c : kExactCases) {
      SCOPED_TRACE(c.name);
      LoadGroups(c.y, c.groups);
      for (const ExactCheck& check : c.checks) {
        SCOPED_TRACE(check.first);
        CheckBox2.SetValue(check.code == 16);
        Run(check.code, {1}, check.code == 2 ? std::vector<int>{} : std::vector<int>{2});
        CheckBox2.SetValue(false);
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        const std::vector<std::string> line = Find(Lines(Stats1::Out1.str()), check.first, check.words);
        ASSERT_EQ(line.size(), check.words) << Stats1::Out1.str();
        EXPECT_TRUE(check.p ? AtP(line[check.at], check.figure) : At(line[check.at], check.figure));
      }
    }
  });
}

// A y that varies beyond its rounding by less than a unit in its last place has its figures
// in both directions: 1e15 beside 1e15 + 0.1 (read as 1e15 + 0.125, whose rounding reaches
// to 1e15 + 0.0625, halfway to 1e15, and not to it), -1e15 beside cents, 2^53 - 1 beside 2^53
// (whose rounding toward 0 is half a unit). A y of 0.3 and the double after it in turn has
// no variation beyond its rounding: as a constant y, no R Square, F, standard error, t, p,
// beta weight or significance mark. A coefficient of exactly 0 in an exact fit reads 0, with
// a beta weight of 0: y = 99999993 + x + 0 x2 on decimals, y = 10 x on tenths, whose
// constant is 0.
// exact: scripts/own_rounding_figures.py (fractions on the decimal texts; r, R Square, F
// and p are the same on the doubles, whose deviations are those of the texts scaled).
TEST_F(OwnRoundingTest, AYIsWithinItsRoundingOnlyWhereItsValuesShareANumberAndExactZerosReadZero) {
  UnderEitherSeparator([&] {
    for (const RoundingCase& c : kRoundingCases) {
      SCOPED_TRACE(c.name);
      std::vector<std::string> y, x, x2;
      for (std::size_t i = 0; i < c.y.size(); ++i) {
        y.push_back(Local(c.y[i]));
        x.push_back(Local(c.x[i]));
        if (!c.x2.empty()) x2.push_back(Local(c.x2[i]));
      }
      if (c.x2.empty()) LoadData({{"y", y}, {"x", x}});
      else LoadData({{"y", y}, {"x", x}, {"x2", x2}});
      const double nan = NAN;
      const bool none = c.flat || c.exact;  // no residual variance to show
      Run(7, {1}, c.x2.empty() ? std::vector<int>{2} : std::vector<int>{2, 3});
      ASSERT_EQ(LastEntry(), Stats1::Out1.str());
      auto lines = Lines(Stats1::Out1.str());
      const std::vector<std::string> model = Find(lines, std::to_string(c.y.size()), 4);
      ASSERT_EQ(model.size(), 4u) << Stats1::Out1.str();
      EXPECT_TRUE(At(model[1], c.flat ? nan : c.exact ? 1 : c.rsq)) << "R Square";
      if (none) {
        EXPECT_TRUE(At(model[3], 0)) << "SE Est.";
      }
      const std::vector<std::string> regression = Find(lines, "Regression", 6);
      ASSERT_EQ(regression.size(), 6u);
      EXPECT_TRUE(At(regression[4], none ? nan : c.f)) << "F";
      const std::size_t from = IndexOf(lines, "Coefficients");
      const char* terms[] = {"Constant", "x", "x2"};
      for (std::size_t j = 0; j < c.b.size(); ++j) {
        SCOPED_TRACE(terms[j]);
        const std::vector<std::string> term = Find(lines, terms[j], j == 0 ? 5 : 6, from);
        ASSERT_EQ(term.size(), j == 0 ? 5u : 6u) << Stats1::Out1.str();
        if (c.b[j] == 0) {
          EXPECT_TRUE(At(term[1], 0)) << "an exact zero b";
          if (j > 0) {
            EXPECT_TRUE(At(term[3], c.flat ? nan : 0)) << "its beta weight";
          }
        }
        if (none) {
          EXPECT_TRUE(At(term[2], 0)) << "std. error";
          EXPECT_EQ(term[term.size() - 2], "NA") << "t";
          EXPECT_EQ(term[term.size() - 1], "NA") << "p";
        }
        if (c.flat && j > 0) {
          EXPECT_EQ(term[3], "NA") << "beta weight";
        }
      }
      const std::vector<std::string> row = GridRow(ExploreListbox.LastIndex());
      ASSERT_EQ(row.size(), 2u);
      if (none) {
        EXPECT_EQ(row[1].find('*'), std::string::npos) << "a significance mark in " << row[1];
      }
      if (!c.x2.empty()) continue;
      // x on y: the same R Square and F, where y has a variation to explain x by.
      if (!c.flat) {
        Run(7, {2}, {1});
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        lines = Lines(Stats1::Out1.str());
        const std::vector<std::string> reverse = Find(lines, std::to_string(c.y.size()), 4);
        ASSERT_EQ(reverse.size(), 4u) << Stats1::Out1.str();
        EXPECT_TRUE(At(reverse[1], c.exact ? 1 : c.rsq)) << "R Square of x on y";
        const std::vector<std::string> back = Find(lines, "Regression", 6);
        ASSERT_EQ(back.size(), 6u);
        EXPECT_TRUE(At(back[4], c.exact ? nan : c.f)) << "F of x on y";
      }
      for (const std::vector<int>& pair : {std::vector<int>{1, 2}, std::vector<int>{2, 1}}) {
        SCOPED_TRACE(pair[0]);
        Run(6, pair);
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        const std::vector<std::string> line = Find(Lines(Stats1::Out1.str()), "Pearson", 8);
        ASSERT_EQ(line.size(), 8u);
        EXPECT_TRUE(At(line[4], c.flat ? nan : c.r)) << "r";
        if (!c.flat) {
          EXPECT_TRUE(AtP(line[7], c.p)) << "p of r";
        }
      }
    }
  });
}

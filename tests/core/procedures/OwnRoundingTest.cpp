// Fits, coefficients and moments judged by each value's own rounding: whole numbers, halves
// and quarters carry none (their doubles are their texts), other decimals half a unit in
// their last place. Families drawn at levels from 1 to 4e15 give their exact figures at the
// digits they print in the report, its Output Log entry and the results grid, under either
// decimal separator: true exact fits are exact, a residual of one unit shows, a y varying
// by no more than its rounding has no R square or r, and r is the same in either order.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"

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
  double mean, sd, skewness;
};

#include "OwnRoundingFamilies.h"

class OwnRoundingTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Multivariate::ResetProperties();
    Multivariate::InstallProcedures();
    Stats1::InstallCorrelationProcedures();
    Stats1::InstallMeanTestProcedures();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    CheckBox1.SetValue(false);
    CheckBox2.SetValue(false);
    CheckBox3.SetValue(false);
    ComboBox1.SetText("4");
  }
  void TearDown() override {
    Multivariate::ResetProperties();
    ProcFixture::TearDown();
  }
  static std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  }
  static std::vector<std::vector<std::string>> Lines(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(Words(line));
    return out;
  }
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
    if (std::isnan(exact)) {
      if (word == none) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "\"" << word << "\" where " << none << " is due";
    }
    // A figure in exponent form keeps its "." under either separator.
    std::string plain;
    const bool exponentForm = word.find_first_of("eE") != std::string::npos && word.find(',') == std::string::npos;
    const char decimal = exponentForm ? '.' : Stats1::DecimalChar(), grouping = decimal == ',' ? '.' : ',';
    for (const char c : word)
      if (c != grouping) plain += c == decimal ? '.' : c;
    char* end = nullptr;
    const double v = std::strtod(plain.c_str(), &end);
    if (plain.empty() || *end != 0) return ::testing::AssertionFailure() << "\"" << word << "\" is no figure";
    const std::size_t e = plain.find_first_of("eE"), point = plain.find('.');
    const std::string mantissa = plain.substr(0, e);
    const int decimals = point == std::string::npos || point > mantissa.size() ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(plain.c_str() + e + 1);
    const double half = 0.5 * std::pow(10.0, exponent - decimals);
    if (std::fabs(v - exact) <= half * (1 + 1e-9) + 1e-12 * std::fabs(exact)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << word << "\" is not " << exact << " at its digits";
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
      if (!f.flat) EXPECT_TRUE(At(model[3], f.exact ? 0 : f.seEst)) << "SE Est.";
      const std::vector<std::string> regression = Find(lines, "Regression", 6);
      const std::vector<std::string> residual = Find(lines, "Residual", 4);
      ASSERT_EQ(regression.size(), 6u);
      ASSERT_EQ(residual.size(), 4u);
      EXPECT_TRUE(At(regression[4], f.flat || f.exact ? nan : f.f)) << "F";
      if (!f.flat) {
        EXPECT_TRUE(At(regression[1], f.regressionSs)) << "Regression SS";
        EXPECT_TRUE(At(residual[1], f.exact ? 0 : f.residualSs)) << "Residual SS";
        const std::size_t from = IndexOf(lines, "Coefficients");
        for (std::size_t j = 0; j < f.b.size(); ++j) {
          const std::vector<std::string> term = Find(lines, j == 0 ? "x" : "x2", 6, from);
          ASSERT_EQ(term.size(), 6u) << j;
          EXPECT_TRUE(At(term[1], f.b[j])) << "b" << j + 1;
          EXPECT_TRUE(At(term[2], f.exact ? 0 : f.se[j])) << "SE of b" << j + 1;
          EXPECT_TRUE(At(term[4], f.exact ? nan : f.t[j])) << "t of b" << j + 1;
        }
      }
      std::vector<std::string> row = GridRow(ExploreListbox.LastIndex());
      ASSERT_EQ(row.size(), 2u);
      EXPECT_TRUE(At(row[0], f.flat ? nan : f.exact ? 1 : f.adjRsq)) << "the grid's adjusted R Square";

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
        if (!f.flat) EXPECT_TRUE(AtP(line[7], p)) << "p of r";
        row = GridRow(ExploreListbox.LastIndex());
        ASSERT_EQ(row.size(), 5u);
        EXPECT_TRUE(At(Words(row[1])[0], r)) << "the grid's r";
        if (!f.flat) EXPECT_TRUE(AtP(Words(row[3])[0], p)) << "the grid's p";
        Stats1::ExploreCorrelation = true;
        Run(6, pair);
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        lines = Lines(Stats1::Out1.str());
        const std::size_t at = IndexOf(lines, pair[0] == 1 ? "y|" : "x|");
        ASSERT_LT(at + 2, lines.size());
        ASSERT_EQ(lines[at].size(), 5u);
        EXPECT_TRUE(At(lines[at][3], r)) << "the matrix's r";
        if (!f.flat) EXPECT_TRUE(AtP(lines[at + 2][3], p)) << "the matrix's p";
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
      EXPECT_TRUE(At(skew[1], f.skewness)) << "skewness";
      row = GridRow(ExploreListbox.LastIndex());
      ASSERT_GE(row.size(), 4u);
      EXPECT_TRUE(At(row[1], f.mean)) << "the grid's mean";
      EXPECT_TRUE(At(row[3], f.sd)) << "the grid's sd";
    }
  });
}

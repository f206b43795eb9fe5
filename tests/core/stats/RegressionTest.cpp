// Least-squares and logistic regression fits against certified and reference values.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RegressionData.h"
#include "stats/Regression.h"

namespace {

// Correct significant digits of a computed value (log relative error; absolute where the
// certified value is 0), capped at 15.
double LRE(double computed, double certified) {
  const double err = certified == 0 ? std::fabs(computed) : std::fabs(computed - certified) / std::fabs(certified);
  if (err == 0) return 15;
  return std::min(15.0, -std::log10(err));
}

struct Certified {
  std::vector<double> b, sd;
  double residualSd = 0, rsq = 0;
  std::vector<double> y;
  std::vector<std::vector<double>> cols;  // the data's x columns
};

Certified ReadNist(const std::string& name) {
  std::ifstream in(std::string(QUILMET_FIXTURES) + "/nist/" + name + ".dat");
  Certified c;
  std::string line;
  const std::regex param(R"(^\s+B\d+\s+(\S+)\s+(\S+)\s*$)");
  const std::regex resid(R"(^\s+Standard Deviation\s+(\S+))");
  const std::regex rsq(R"(^\s+R-Squared\s+(\S+))");
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::size_t dataAt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (std::regex_match(lines[i], m, param)) {
      c.b.push_back(std::stod(m[1]));
      c.sd.push_back(std::stod(m[2]));
    } else if (std::regex_search(lines[i], m, resid)) {
      c.residualSd = std::stod(m[1]);
    } else if (std::regex_search(lines[i], m, rsq)) {
      c.rsq = std::stod(m[1]);
    } else if (lines[i].rfind("Data:", 0) == 0) {
      dataAt = i + 1;
    }
  }
  for (std::size_t i = dataAt; i < lines.size(); ++i) {
    std::istringstream row(lines[i]);
    std::vector<double> v;
    double x;
    while (row >> x) v.push_back(x);
    if (v.empty()) continue;
    c.y.push_back(v[0]);
    c.cols.resize(v.size() - 1);
    for (std::size_t j = 1; j < v.size(); ++j) c.cols[j - 1].push_back(v[j]);
  }
  return c;
}

struct NistCase {
  const char* name;
  int degree;  // powers of the one x column up to this degree; 0: the data's own columns
  bool constant;
};

}  // namespace

// NIST StRD linear regression: every estimate, its standard deviation, the residual
// standard deviation and R square to at least 7 significant digits. Each LRE is printed.
TEST(RegressionFit, NistCertifiedValues) {
  const NistCase cases[] = {{"Norris", 1, true},   {"Pontius", 2, true},  {"NoInt1", 1, false},
                            {"NoInt2", 1, false},  {"Filip", 10, true},   {"Longley", 0, true},
                            {"Wampler1", 5, true}, {"Wampler2", 5, true}, {"Wampler3", 5, true},
                            {"Wampler4", 5, true}, {"Wampler5", 5, true}};
  for (const NistCase& nc : cases) {
    SCOPED_TRACE(nc.name);
    Certified c = ReadNist(nc.name);
    ASSERT_FALSE(c.y.empty());
    std::vector<std::vector<double>> cols = c.cols;
    if (nc.degree > 0) {
      cols.assign(static_cast<std::size_t>(nc.degree), {});
      for (int d = 1; d <= nc.degree; ++d)
        for (double x : c.cols[0]) cols[static_cast<std::size_t>(d - 1)].push_back(std::pow(x, d));
    }
    stats::RegressionDesign design;
    design.y = c.y;
    design.constant = nc.constant;
    for (const auto& col : cols) design.x.emplace_back(col);
    const stats::LinearFit fit = stats::FitLeastSquares(design);
    ASSERT_EQ(fit.status, stats::FitStatus::Ok);
    ASSERT_EQ(fit.coef.size(), c.b.size());
    const stats::LinearSummary s = stats::Summarize(design, fit);
    double worst = 15;
    std::ostringstream lre;
    lre << nc.name << (fit.extended ? " (extended)" : " (double)") << " cond " << fit.condition << ": b";
    for (std::size_t j = 0; j < c.b.size(); ++j) {
      const double lb = LRE(fit.coef[j], c.b[j]), ls = LRE(fit.se[j], c.sd[j]);
      lre << " " << lb << "/" << ls;
      worst = std::min({worst, lb, ls});
    }
    const double lr = LRE(std::sqrt(fit.mse), c.residualSd), lq = LRE(s.rsq, c.rsq);
    lre << "; residual sd " << lr << "; R2 " << lq;
    worst = std::min({worst, lr, lq});
    std::printf("%s; worst %.1f\n", lre.str().c_str(), worst);
    EXPECT_GE(worst, 7.0) << lre.str();
  }
}

// R: m <- lm(mpg ~ wt + hp, mtcars); summary(m); lm(scale(mpg) ~ scale(wt) + scale(hp), mtcars)
TEST(RegressionFit, MtcarsLeastSquares) {
  stats::RegressionDesign d;
  d.y = testdata::kMpg;
  d.x = {testdata::kWt, testdata::kHp};
  const stats::LinearFit fit = stats::FitLeastSquares(d);
  ASSERT_EQ(fit.status, stats::FitStatus::Ok);
  EXPECT_FALSE(fit.extended);
  const double b[] = {37.22727, -3.877831, -0.03177295}, se[] = {1.598788, 0.6327335, 0.009029710};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(fit.coef[j], b[j], 5e-7 * std::fabs(b[j]));
    EXPECT_NEAR(fit.se[j], se[j], 5e-7 * se[j]);
  }
  const stats::LinearSummary s = stats::Summarize(d, fit);
  EXPECT_NEAR(s.rsq, 0.826785, 5e-7);
  EXPECT_NEAR(s.adjRsq, 0.814840, 5e-7);
  EXPECT_NEAR(s.f, 69.2112, 5e-5);
  EXPECT_EQ(s.regressionDf, 2);
  EXPECT_EQ(fit.residualDf, 29);
  // R: pf(69.21121, 2, 29, lower.tail = FALSE) = 9.109e-12
  EXPECT_NEAR(s.pF / 9.109e-12, 1, 1e-3);
  const std::vector<double> beta = stats::BetaWeights(d, fit);
  EXPECT_NEAR(beta[0], -0.629555, 5e-7);
  EXPECT_NEAR(beta[1], -0.361451, 5e-7);

  // R: summary(lm(mpg ~ 0 + wt + hp, mtcars)): uncentred R2, adjusted 1 - (1 - R2) n / (n - k)
  d.constant = false;
  const stats::LinearFit f0 = stats::FitLeastSquares(d);
  const stats::LinearSummary s0 = stats::Summarize(d, f0);
  EXPECT_NEAR(s0.rsq, 0.726426, 5e-7);
  EXPECT_NEAR(s0.adjRsq, 0.708188, 5e-7);
  EXPECT_EQ(f0.residualDf, 30);
}

// An exact linear combination (condition about 1e16) and a constant column next to the
// constant term are singular: no coefficients.
TEST(RegressionFit, SingularDesignsGiveNoCoefficients) {
  const std::vector<double> y = {1, 3, 2, 5, 4, 6}, a = {1, 2, 3, 4, 5, 6}, b = {2, 1, 4, 3, 6, 5};
  std::vector<double> sum(6), same(6, 7.5);
  for (int i = 0; i < 6; ++i) sum[i] = 0.1 * a[i] + 0.3 * b[i];
  for (const auto& third : {sum, same}) {
    stats::RegressionDesign d;
    d.y = y;
    d.x = {a, b, third};
    const stats::LinearFit fit = stats::FitLeastSquares(d);
    EXPECT_EQ(fit.status, stats::FitStatus::Singular);
    EXPECT_TRUE(fit.coef.empty());
  }
  // Small magnitudes are fitted, not read as zeros.
  std::vector<double> ys(6), as(6);
  for (int i = 0; i < 6; ++i) as[i] = a[i] * 1e-9, ys[i] = 2e-12 + 3e-3 * as[i] + (i % 2 ? 1e-15 : -1e-15);
  stats::RegressionDesign d;
  d.y = ys;
  d.x = {as};
  const stats::LinearFit fit = stats::FitLeastSquares(d);
  ASSERT_EQ(fit.status, stats::FitStatus::Ok);
  EXPECT_NEAR(fit.coef[1], 3e-3, 1e-6);
}

// R: f <- glm(am ~ wt + hp, binomial, mtcars); summary(f); f$null.deviance; f$deviance
TEST(RegressionFit, MtcarsLogistic) {
  stats::RegressionDesign d;
  d.y = testdata::kAm;
  d.x = {testdata::kWt, testdata::kHp};
  const stats::LogisticFit fit = stats::FitLogistic(d);
  ASSERT_EQ(fit.status, stats::FitStatus::Ok);
  const double b[] = {18.86629871720, -8.08347518244, 0.03625559608};
  const double se[] = {7.44355806021, 3.06867511305, 0.01773415365};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(fit.coef[j], b[j], 1e-7 * std::fabs(b[j]));
    EXPECT_NEAR(fit.se[j], se[j], 1e-7 * se[j]);
  }
  EXPECT_NEAR(fit.log0, 43.22973328, 1e-7);
  EXPECT_NEAR(fit.log1, 10.05911047, 1e-7);
  EXPECT_EQ(fit.n0, 19);
  EXPECT_EQ(fit.n1, 13);
  EXPECT_EQ(stats::LogisticP(-1000), 0);
  EXPECT_EQ(stats::LogisticP(1000), 1);
}

// Data of magnitude 1e-9 and 1e300: the fits scale their columns, so coefficients,
// standard errors, R square and F are those of the unscaled data, scaled. At 1e-9 the
// figures are R's own; at 1e300 R's lm prints SE Inf, t 0, p 1 and glm SE 0 (its sums of
// squares overflow), so the figures there are R's unscaled ones scaled.
// R: d <- data.frame(y = mtcars$mpg * s, wt = mtcars$wt * s, hp = mtcars$hp * s);
//    summary(lm(y ~ wt + hp, d)); summary(glm(am ~ I(wt * s) + I(hp * s), binomial, mtcars))
TEST(RegressionFit, MtcarsAtTinyAndHugeMagnitudes) {
  for (const double s : {1e-9, 1e300}) {
    std::vector<double> y, wt, hp;
    for (std::size_t i = 0; i < testdata::kMpg.size(); ++i) {
      y.push_back(testdata::kMpg[i] * s);
      wt.push_back(testdata::kWt[i] * s);
      hp.push_back(testdata::kHp[i] * s);
    }
    stats::RegressionDesign d;
    d.y = y;
    d.x = {wt, hp};
    const stats::LinearFit fit = stats::FitLeastSquares(d);
    ASSERT_EQ(fit.status, stats::FitStatus::Ok) << s;
    const double b[] = {3.72272701164e1 * s, -3.87783074240, -3.17729469822e-2};
    const double se[] = {1.59878753800 * s, 6.32733494377e-1, 9.02970967586e-3};
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(fit.coef[j] / b[j], 1, 1e-7) << s << " b" << j;
      EXPECT_NEAR(fit.se[j] / se[j], 1, 1e-7) << s << " se" << j;
    }
    const stats::LinearSummary sum = stats::Summarize(d, fit);
    EXPECT_NEAR(sum.rsq, 0.826785451883, 1e-9) << s;
    EXPECT_NEAR(sum.f, 69.211213391778, 1e-7) << s;
    const std::vector<double> beta = stats::BetaWeights(d, fit);
    EXPECT_NEAR(beta[0], -0.629555, 5e-7) << s;

    d.y = testdata::kAm;
    const stats::LogisticFit lf = stats::FitLogistic(d);
    ASSERT_EQ(lf.status, stats::FitStatus::Ok) << s;
    const double lb[] = {1.88662987172e1, -8.08347518244 / s, 3.62555960822e-2 / s};
    const double lse[] = {7.44355806021, 3.06867511305 / s, 1.77341536508e-2 / s};
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(lf.coef[j] / lb[j], 1, 1e-7) << s << " b" << j;
      EXPECT_NEAR(lf.se[j] / lse[j], 1, 1e-7) << s << " se" << j;
    }
    EXPECT_NEAR(lf.log1, 10.05911047, 1e-7) << s;
  }
}

// R: glm(low ~ bwt, binomial, MASS::birthwt) warns "fitted probabilities numerically 0 or 1"
// (low is bwt < 2500): the groups are separated.
TEST(RegressionFit, SeparatedLogisticGivesNoCoefficients) {
  std::vector<double> low, bwt(testdata::kBirthWeight.begin(), testdata::kBirthWeight.end());
  for (char ch : std::string(testdata::kLowBirthWeight)) low.push_back(ch - '0');
  stats::RegressionDesign d;
  d.y = low;
  d.x = {bwt};
  const stats::LogisticFit fit = stats::FitLogistic(d);
  EXPECT_EQ(fit.status, stats::FitStatus::Separated);
  EXPECT_TRUE(fit.coef.empty());
}

// A column's smallest and largest values are the first least and the last largest, so a
// -0 and a 0 keep their order wherever they fall among the values.
TEST(RegressionFit, SummaryMinimumAndMaximumKeepTheSignOfTheirZero) {
  struct Case {
    std::vector<double> values;
    double min, max;
    bool minNegative, maxNegative;
  };
  const Case cases[] = {
      {{1, 7, -0.0, 7, 7, 0.0}, 0, 7, true, false},
      {{1, 7, 0.0, 7, 7, -0.0, 3}, 0, 7, false, false},
      {{-1, -0.0, -7, 0.0, -7}, -7, 0, true, false},
      {{-1, 0.0, -7, -0.0, -7, -3}, -7, 0, true, true},
      {{4, 2, 9, 1, 3, 9, 5, 1, 8}, 1, 9, false, false},
      {{-2.5}, -2.5, -2.5, true, true},
  };
  for (const Case& c : cases) {
    const stats::ColumnSummary s = stats::SummarizeColumn(c.values);
    EXPECT_EQ(s.min, c.min);
    EXPECT_EQ(s.max, c.max);
    EXPECT_EQ(std::signbit(s.min), c.minNegative) << c.values.size();
    EXPECT_EQ(std::signbit(s.max), c.maxNegative) << c.values.size();
  }
}

// The magnitudes and standard deviations a caller gives (a summary's) spare the passes
// over the columns and change no figure.
TEST(RegressionFit, KnownMagnitudesAndDeviationsGiveTheSameFigures) {
  stats::RegressionDesign d;
  d.y = testdata::kMpg;
  d.x = {testdata::kWt, testdata::kHp, testdata::kAm};
  const stats::LinearFit plain = stats::FitLeastSquares(d);
  const std::vector<double> plainBeta = stats::BetaWeights(d, plain);
  std::vector<double> sds;
  for (std::span<const double> col : {d.y, d.x[0], d.x[1], d.x[2]}) {
    const stats::ColumnSummary s = stats::SummarizeColumn(col);
    d.magnitudes.push_back(s.Magnitude());
    sds.push_back(s.sd);
  }
  const stats::LinearFit known = stats::FitLeastSquares(d);
  EXPECT_EQ(known.coef, plain.coef);
  EXPECT_EQ(known.se, plain.se);
  EXPECT_EQ(known.cov, plain.cov);
  EXPECT_EQ(known.sse, plain.sse);
  EXPECT_EQ(known.tss, plain.tss);
  EXPECT_EQ(stats::BetaWeights(d, known, sds), plainBeta);
}

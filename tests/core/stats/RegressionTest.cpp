// Least-squares and logistic regression fits against certified and reference values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <fstream>
#include <random>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "RegressionData.h"
#include "stats/CentredSums.h"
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
  double least;  // the digits every figure keeps at least
};

}  // namespace

// NIST StRD linear regression: every estimate, its standard deviation, the residual
// standard deviation and R square to at least 7 significant digits, and each set to the
// digits it keeps (a refinement step from products that keep too few digits took four from
// Wampler4's coefficients, 12.4 to 8.2; steps within the values' own rounding took a fifth
// of a digit from Pontius, Longley and Wampler2, 13.7 to 13.5, 13.6 and 13.2). Each LRE is
// printed.
TEST(RegressionFit, NistCertifiedValues) {
  const NistCase cases[] = {{"Norris", 1, true, 13.9},    {"Pontius", 2, true, 13.7},   {"NoInt1", 1, false, 14.7},
                            {"NoInt2", 1, false, 14.9},   {"Filip", 10, true, 7.6},     {"Longley", 0, true, 13.65},
                            {"Wampler1", 5, true, 13.9},  {"Wampler2", 5, true, 13.65}, {"Wampler3", 5, true, 9.6},
                            {"Wampler4", 5, true, 12.4},  {"Wampler5", 5, true, 10.4}};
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
    EXPECT_GE(worst, std::max(7.0, nc.least)) << lre.str();
    if (c.residualSd == 0) {
      EXPECT_EQ(fit.sse, 0);  // an exact fit stays one (Wampler1)
    }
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

// A column that is all 0 over the first blocks of cases leaves nothing to reflect there:
// the columns after it are still folded in. R: i <- 0:599; x1 <- ifelse(i < 300, 0, i %% 7);
// x2 <- i %% 5; y <- 1 + 2*x1 + 3*x2 + (i %% 3)/10 + ((i*7) %% 11)/100; summary(lm(y ~ x1 + x2))
TEST(RegressionFit, AColumnOfZerosOverWholeBlocksOfCases) {
  std::vector<double> y, x1, x2;
  for (int i = 0; i < 600; ++i) {
    x1.push_back(i < 300 ? 0 : i % 7);
    x2.push_back(i % 5);
    y.push_back(1 + 2 * x1.back() + 3 * x2.back() + (i % 3) / 10.0 + ((i * 7) % 11) / 100.0);
  }
  stats::RegressionDesign d;
  d.y = y;
  d.x = {x1, x2};
  const stats::LinearFit fit = stats::FitLeastSquares(d);
  ASSERT_EQ(fit.status, stats::FitStatus::Ok);
  const double b[] = {1.1500315729740938, 1.9998780024810301, 3.0000588416563327};
  const double se[] = {0.0067189497395405261, 0.0017385964924871808, 0.0025314313868133259};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(fit.coef[j], b[j], 1e-12 * std::fabs(b[j]));
    EXPECT_NEAR(fit.se[j], se[j], 1e-10 * se[j]);
  }
}

// A fit over many cases takes them in shares, each share's factor and sums on its own, joined
// in order: the figures are R's, and the same to the bit whether the shares run one after
// another or in any order (here last first), as they do on threads.
// R: i <- 0:100002; x1 <- i %% 97 - 48; x2 <- (i*37) %% 101 - 50; x3 <- ((i*7919) %% 1009)/100
//    y <- 1.5 + 0.25*x1 - 0.125*x2 + 2*x3 + ((i*104729) %% 211 - 105)/50
//    f <- lm(y ~ x1 + x2 + x3); coef(f); summary(f)$coefficients[, 2]; sum(resid(f)^2)
TEST(RegressionFit, ManyCasesInSharesGiveTheSameFiguresHoweverTheSharesRun) {
  std::vector<double> y, x1, x2, x3;
  for (std::int64_t i = 0; i < 100003; ++i) {
    x1.push_back(static_cast<double>(i % 97 - 48));
    x2.push_back(static_cast<double>((i * 37) % 101 - 50));
    x3.push_back(static_cast<double>((i * 7919) % 1009) / 100);
    y.push_back(1.5 + 0.25 * x1.back() - 0.125 * x2.back() + 2 * x3.back() +
                static_cast<double>((i * 104729) % 211 - 105) / 50);
  }
  const double b[] = {1.50206653412552682, 0.25000266688241435, -0.12500574570508718, 1.99958418398701454};
  const double se[] = {0.00769894494899196757, 0.00013758719411368332, 0.00013213234539785927,
                       0.00132257535688053954};
  const double sse = 148405.56665580132;
  stats::RegressionDesign d;
  d.y = y;
  d.x = {x1, x2, x3};
  const stats::LinearFit alone = stats::FitLeastSquares(d);
  std::vector<double> residuals;
  stats::FittedValues(d, alone, nullptr, &residuals);
  d.spread = [](std::size_t count, const std::function<void(std::size_t)>& job) {
    for (std::size_t s = count; s-- > 0;) job(s);
  };
  const stats::LinearFit spread = stats::FitLeastSquares(d);
  std::vector<double> spreadResiduals;
  stats::FittedValues(d, spread, nullptr, &spreadResiduals);
  for (const stats::LinearFit* fit : {&alone, &spread}) {
    ASSERT_EQ(fit->status, stats::FitStatus::Ok);
    EXPECT_FALSE(fit->extended);
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(fit->coef[j], b[j], 1e-12 * std::fabs(b[j])) << j;
      EXPECT_NEAR(fit->se[j], se[j], 1e-10 * se[j]) << j;
    }
    EXPECT_NEAR(fit->sse, sse, 1e-10 * sse);
  }
  double squares = 0;
  for (const double e : residuals) squares += e * e;
  EXPECT_NEAR(squares, sse, 1e-10 * sse);
  EXPECT_EQ(spread.coef, alone.coef);
  EXPECT_EQ(spread.cov, alone.cov);
  EXPECT_EQ(spread.sse, alone.sse);
  EXPECT_EQ(spreadResiduals, residuals);
}

// A design that picks its cases from rows of longer columns (the rows between hold other
// values, as cases left out do) gives every figure of the same cases laid out alone, bit for
// bit: over several shares and in one, near collinear (the extended pass), at a large common
// part, an exact fit of whole numbers, one case more than the terms; with and without a
// constant; and the fitted values, residuals, standardized coefficients and a logistic fit.
TEST(RegressionFit, PickedRowsGiveTheFiguresOfTheCasesLaidOutAlone) {
  struct Data {
    const char* what;
    std::int64_t n;
    double (*y)(std::int64_t i, double x1, double x2);
    double (*x2)(std::int64_t i, double x1);
  };
  const Data sets[] = {
      {"noise over shares", 70001, [](std::int64_t i, double a, double b) { return 1.5 + 0.25 * a - 0.125 * b + static_cast<double>((i * 104729) % 211) / 50; },
       [](std::int64_t i, double) { return static_cast<double>((i * 37) % 101 - 50); }},
      {"near collinear", 40001, [](std::int64_t i, double a, double b) { return a + b + static_cast<double>(i % 5); },
       [](std::int64_t i, double a) { return a + 1e-7 * static_cast<double>(i % 3); }},
      {"1e12 plus small integers", 50000, [](std::int64_t i, double a, double) { return 1e12 + a + static_cast<double>(i % 7); },
       [](std::int64_t i, double) { return 1e12 + static_cast<double>(i % 11); }},
      {"exact whole numbers", 70000, [](std::int64_t, double a, double b) { return 3 * a - 2 * b; },
       [](std::int64_t i, double) { return 1e15 + static_cast<double>(i % 13); }},
      {"one case more than the terms", 4, [](std::int64_t i, double a, double) { return a * a + static_cast<double>(i); },
       [](std::int64_t i, double) { return static_cast<double>(i * i % 5); }},
  };
  constexpr std::int64_t kBase = 16;
  for (const Data& set : sets) {
    std::vector<double> y, x1, x2, gy, g1, g2;
    std::vector<std::int64_t> picks;
    for (std::int64_t row = 0, i = 0; i < set.n; ++row) {
      // Every third row, and a run of rows now and then, is not a case.
      const bool left = row % 3 == 1 || (row / 1000) % 9 == 4;
      const double a = static_cast<double>(i % 97 - 48), b = set.x2(i, a);
      y.push_back(left ? -1e300 : set.y(i, a, b));
      x1.push_back(left ? 7e200 : a);
      x2.push_back(left ? -3 : b);
      if (left) continue;
      picks.push_back(row + kBase);
      gy.push_back(y.back());
      g1.push_back(a);
      g2.push_back(b);
      ++i;
    }
    for (const bool constant : {true, false}) {
      SCOPED_TRACE(std::string(set.what) + (constant ? "" : ", no constant"));
      stats::RegressionDesign alone, picked;
      alone.y = gy;
      picked.y = y;
      for (const auto& [g, column] : {std::pair{&g1, &x1}, std::pair{&g2, &x2}}) {
        alone.x.emplace_back(*g);
        picked.x.emplace_back(*column);
      }
      picked.picks = picks;
      picked.pickBase = kBase;
      alone.constant = picked.constant = constant;
      picked.spread = [](std::size_t count, const std::function<void(std::size_t)>& job) {
        for (std::size_t s = count; s-- > 0;) job(s);
      };
      ASSERT_EQ(picked.Cases(), alone.Cases());
      const stats::LinearFit a = stats::FitLeastSquares(alone), b = stats::FitLeastSquares(picked);
      EXPECT_EQ(b.status, a.status);
      EXPECT_EQ(b.extended, a.extended);
      EXPECT_EQ(b.coef, a.coef);
      EXPECT_EQ(b.cov, a.cov);
      EXPECT_EQ(b.se, a.se);
      EXPECT_EQ(b.sse, a.sse);
      EXPECT_EQ(b.tss, a.tss);
      std::vector<double> fa, ea, fb, eb;
      stats::FittedValues(alone, a, &fa, &ea);
      stats::FittedValues(picked, b, &fb, &eb);
      EXPECT_EQ(fb, fa);
      EXPECT_EQ(eb, ea);
      EXPECT_EQ(stats::BetaWeights(picked, b), stats::BetaWeights(alone, a));
      if (set.n < 100) continue;
      // A 0/1 outcome of the same cases.
      std::vector<double> oy(y.size()), ogy(gy.size());
      for (std::size_t r = 0; r < y.size(); ++r) oy[r] = static_cast<double>((r * 2654435761u) % 7 < 3);
      for (std::size_t i = 0; i < picks.size(); ++i) ogy[i] = oy[static_cast<std::size_t>(picks[i] - kBase)];
      alone.y = ogy;
      picked.y = oy;
      const stats::LogisticFit la = stats::FitLogistic(alone), lb = stats::FitLogistic(picked);
      EXPECT_EQ(lb.status, la.status);
      EXPECT_EQ(lb.coef, la.coef);
      EXPECT_EQ(lb.se, la.se);
      EXPECT_EQ(stats::LinearPredictors(picked, lb), stats::LinearPredictors(alone, la));
    }
  }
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

// A fit over many blocks of cases, the last one short and not a whole number of lanes, with
// two thirds of its cases so well predicted (|z| above 7) that their share of the deviance
// is a small log(1 + e^-|z|).
// R: i <- 0:1000; a <- i %% 97 - 48; b <- (i * 37) %% 101 - 50;
//    y <- as.numeric(40 * a - 16 * b + (i * 7919) %% 601 - 300 > 0)
//    f <- glm(y ~ a + b, binomial, control = glm.control(epsilon = 1e-15, maxit = 100))
//    coef(f); f$deviance; f$null.deviance
//    X <- model.matrix(f); w <- fitted(f) * (1 - fitted(f)); sqrt(diag(solve(t(X) %*% (X * w))))
//    (the standard errors at the estimates, where vcov(f) takes the weights of the step before)
TEST(RegressionFit, LogisticOverManyBlocksOfCases) {
  std::vector<double> y, a, b;
  for (int i = 0; i <= 1000; ++i) {
    a.push_back(i % 97 - 48);
    b.push_back((i * 37) % 101 - 50);
    y.push_back(40 * a.back() - 16 * b.back() + (i * 7919) % 601 - 300 > 0 ? 1 : 0);
  }
  stats::RegressionDesign d;
  d.y = y;
  d.x = {a, b};
  const stats::LogisticFit fit = stats::FitLogistic(d);
  ASSERT_EQ(fit.status, stats::FitStatus::Ok);
  const double coef[] = {-0.0613366795137047, 0.4265991896217607, -0.1793170030738580};
  const double se[] = {0.2056874701393499, 0.0480062595161702, 0.0213503757042086};
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(fit.coef[j], coef[j], 1e-9 * std::fabs(coef[j])) << j;
    EXPECT_NEAR(fit.se[j], se[j], 1e-9 * se[j]) << j;
  }
  EXPECT_NEAR(fit.log1, 155.920198579881, 1e-10);
  EXPECT_NEAR(fit.log0, 1386.16079030884, 1e-10);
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

// The median of a column of two values, as a selection gives it: the middle value, or the
// midpoint of the two middle ones, a -0 kept where it is the middle value; with as many
// cases as take the buckets of a long column, and a third value anywhere, even after the
// first stretch of values that are checked together.
TEST(RegressionFit, SummaryMedianOfTwoValues) {
  auto alternating = [](std::size_t n, double a, double b) {
    std::vector<double> v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(i % 2 ? b : a);
    return v;
  };
  std::vector<double> third = alternating(20000, 0, 1);
  third[10000] = 0.5;
  std::vector<double> late = alternating(20000, 0, 1);
  late[15002] = 3;  // the middle two are 1, where a count of 0s and 3s would give 3
  struct Case {
    std::vector<double> values;
    double median;
    bool negative;
  };
  const Case cases[] = {
      {{0, 1, 1, 0}, 0.5, false},
      {{1, 0, 1}, 1, false},
      {{-0.0, 3, -0.0}, 0, true},
      {{3, 3, -0.0, 3}, 3, false},
      {{-2, -0.0, -2, -0.0}, -1, true},
      {alternating(20001, 0, 1), 0, false},
      {alternating(20000, 0, 1), 0.5, false},
      {alternating(20001, 1e300, -1e300), 1e300, false},
      {third, 0.75, false},
      {late, 1, false},
  };
  for (const Case& c : cases) {
    const stats::ColumnSummary s = stats::SummarizeColumn(c.values);
    EXPECT_EQ(s.median, c.median) << c.values.size();
    EXPECT_EQ(std::signbit(s.median), c.negative) << c.values.size();
  }
}

// A summary's mean and deviation are those of two passes over the values in the unit of
// their magnitude, to the bit, though its first pass is taken in the values' own unit
// where that gives the same sums; and the summary of picked rows is that of their copy.
// Values near 0 and near the double range, some below 2^-900 among others, subnormal ones,
// units either side of 2^122, whole numbers near 1e15, tenths, zeros of both signs.
TEST(RegressionFit, SummaryMeanAndDeviationAreThoseOfTwoScaledPasses) {
  std::mt19937_64 rng(11);
  std::normal_distribution<double> normal(50, 10);
  auto column = [&](std::size_t n, double scale, std::function<double(std::size_t, double)> at = nullptr) {
    std::vector<double> v;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = std::round(normal(rng) * 100) / 100 * scale;
      v.push_back(at ? at(i, x) : x);
    }
    return v;
  };
  const std::vector<std::vector<double>> columns = {
      column(5000, 1),
      column(5000, 1e-300),
      column(5000, 1e300),
      column(5000, 1, [](std::size_t i, double x) { return i % 7 == 3 ? 1e-305 : x; }),
      column(300, 1, [](std::size_t i, double) { return static_cast<double>(i % 13) * 1e-310; }),
      column(5000, 1e35),
      column(5000, 1e36),
      column(70000, 1, [](std::size_t i, double) { return 1e15 + static_cast<double>(i % 97); }),
      std::vector<double>(10, 0.1),
      {0.0, -0.0, 0.0},
      {-0.0},
      {-3.5, 1e-280, 2.25},
      column(60, 1e-292, [](std::size_t i, double x) { return i == 1 ? 1e30 : i == 2 ? -1e30 : x; }),  // subnormal once scaled
      {1.5e308, 1.6e308, -1.7e308, 1.7e308},                           // beyond the range unscaled
  };
  for (const std::vector<double>& v : columns) {
    double magnitude = 0;
    for (double x : v) magnitude = std::max(magnitude, std::fabs(x));
    const double unit = stats::centred::UnitOf(magnitude), inverse = 1 / unit;
    stats::MeanAbout first(v[0] * inverse);
    for (double x : v) first.Add(x * inverse);
    stats::DeviationSums<2> second(first);
    for (double x : v) second.Add(x * inverse);
    const stats::Moments m = second.Result();
    const double mean = m.mean * unit;
    const double sd = v.size() > 1 ? std::sqrt(m.ss / static_cast<double>(v.size() - 1)) * unit : NAN;
    const stats::ColumnSummary s = stats::SummarizeColumn(v);
    const std::string where = std::to_string(v.size()) + " values, magnitude " + std::to_string(magnitude);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(s.mean), std::bit_cast<std::uint64_t>(mean)) << where;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(s.sd), std::bit_cast<std::uint64_t>(sd)) << where;
    // The same values as rows 16, 19, 22, ... of a longer column.
    std::vector<double> longer(3 * v.size(), 7);
    std::vector<std::int64_t> rows;
    for (std::size_t i = 0; i < v.size(); ++i) {
      longer[3 * i] = v[i];
      rows.push_back(16 + 3 * static_cast<std::int64_t>(i));
    }
    std::vector<double> copy(v.size());
    const stats::ColumnSummary picked = stats::SummarizeColumn(longer.data(), rows, 16, copy.data());
    EXPECT_EQ(copy, v) << where;
    for (auto field : {&stats::ColumnSummary::min, &stats::ColumnSummary::max, &stats::ColumnSummary::median,
                       &stats::ColumnSummary::mean, &stats::ColumnSummary::sd})
      EXPECT_EQ(std::bit_cast<std::uint64_t>(picked.*field), std::bit_cast<std::uint64_t>(s.*field)) << where;
  }
}

// The ranges and standard deviations a caller gives (a summary's) spare the passes over
// the columns and change no figure.
TEST(RegressionFit, KnownMagnitudesAndDeviationsGiveTheSameFigures) {
  stats::RegressionDesign d;
  d.y = testdata::kMpg;
  d.x = {testdata::kWt, testdata::kHp, testdata::kAm};
  const stats::LinearFit plain = stats::FitLeastSquares(d);
  const std::vector<double> plainBeta = stats::BetaWeights(d, plain);
  std::vector<double> sds;
  for (std::span<const double> col : {d.y, d.x[0], d.x[1], d.x[2]}) {
    const stats::ColumnSummary s = stats::SummarizeColumn(col);
    d.ranges.push_back({s.min, s.max});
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

namespace {

// The small integers the families add to their trend (in units of their grid).
constexpr int kNoise[20] = {3, -2, 4, -5, 1, 0, -3, 5, -1, 2, -4, 3, 0, -2, 5, -3, 1, -4, 2, -1};

struct ExactFamily {
  const char* name;
  std::vector<std::vector<double>> x;
  std::vector<double> y;
  // R square, adjusted R square, F and its p (NaN: no value); the coefficients (the constant
  // first), their standard errors and their t (NaN: no value).
  double rsq, adjRsq, f, pF;
  std::vector<double> b, se, t;
};

std::vector<double> Cases(int n, double (*value)(int i)) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i) v.push_back(value(i));
  return v;
}

}  // namespace

// Data with a large common part keep every digit of their fit: the sums are taken about the
// first case, and an exact fit is judged against the rounding its values carry. Each figure is the exact one to 1e-9 of itself.
// exact: scripts/regression_exact_figures.py (Python fractions on the values' decimal texts,
// each a double exactly; square roots and p by mpmath at 40 digits).
// R: summary(lm(I(y - y[1]) ~ I(x - x[1]))) gives the same figures; lm(y ~ x) itself, on y
// about 0, gives R square 0.180483 and F 3.96416 for the 1e12 family, 0.9935345 and 2766.013
// for the 1e8 one.
TEST(RegressionFit, DataWithALargeCommonPartKeepTheirFigures) {
  const double nan = NAN;
  std::vector<ExactFamily> families = {
      {"1e12 or 1e12 + 1 on 1..20",
       {Cases(20, [](int i) { return double(i); })},
       Cases(20, [](int i) { return 1e12 + (i < 4 || i == 5 || i == 8 || i == 12 || i == 13 || i == 16); }),
       0.180451127819549, 0.134920634920635, 3.96330275229358, 0.061905412036932,
       {1000000000000.7789474, -0.036090225563909774436},
       {0.217163544998577, 0.0181284624762157},
       {4604824442368.23, -1.99080454899359}},
      {"1e8 + 0.0001 x + noise",
       {Cases(20, [](int i) { return double(i); })},
       Cases(20, [](int i) { return 1e8 + (std::round(6.5536 * i) + kNoise[i - 1]) / 65536; }),
       0.993534829947098, 0.993175653833048, 2766.14950460886, 3.67080958330708e-21,
       {100000000.00000931589, 0.000099239492774906015038},
       {0.0000226033422952878, 0.00000188689055817297},
       {4424124480955.92, 52.5941964917125}},
      {"2x + 3, exact",
       {Cases(20, [](int i) { return double(i); })},
       Cases(20, [](int i) { return 2.0 * i + 3; }),
       1, 1, nan, nan, {3, 2}, {0, 0}, {nan, nan}},
      {"ten values of 0.1 on 1..10",
       {Cases(10, [](int i) { return double(i); })},
       std::vector<double>(10, 0.1),
       nan, nan, nan, nan, {0.1, 0}, {0, 0}, {nan, nan}},
      {"near-constant pair",
       {Cases(20, [](int i) { return 1 + std::ldexp(i, -30); })},
       Cases(20, [](int i) { return 2 + std::ldexp(3 * i + kNoise[i - 1], -32); }),
       0.970313891970415, 0.968664663746549, 588.344219392487, 3.36617106034421e-15,
       {1.2614661655373017031, 0.73853383458646616541},
       {0.030447711462649, 0.0304477111649043},
       {41.4305740871452, 24.2558079517564}},
      {"x1 = 1e12 + i, x2 = 1e9 + shuffle",
       {Cases(20, [](int i) { return 1e12 + i; }), Cases(20, [](int i) { return 1e9 + (7 * i) % 20; })},
       Cases(20, [](int i) { return 1e12 + 3 * i - 2 * ((7 * i) % 20) + kNoise[i - 1]; }),
       0.978700242217374, 0.976194388360594, 390.56557092087, 6.18279219905668e-15,
       {-1957947085609.054827, 2.9600182149362477231, -2.0711293260473588342},
       {124553403773.739, 0.124563644167923, 0.124563644167923},
       {-15.7197396962817, 23.7630990543748, -16.6270771851801}},
  };
  // The same cases at offsets of 0, 1e9, 1e12 and 1e15 on x and y: the constant alone moves.
  const double offsets[] = {0, 1e9, 1e12, 1e15};
  const double constants[] = {0.53157894736842105263, -954135337.81428571429, -954135338345.33308271,
                              -954135338345864.13008};
  const double constantSes[] = {1.45895062029411, 121790845.938421, 121790844660.896, 121790844659618.0};
  const double constantTs[] = {0.364357052236119, -7.83421225513704, -7.83421234167434, -7.83421234176087};
  for (int k = 0; k < 4; ++k) {
    const double off = offsets[k];
    std::vector<double> x, y;
    for (int i = 1; i <= 20; ++i) x.push_back(off + i), y.push_back(off + 2 * i + kNoise[i - 1]);
    families.push_back({"offset on x and y", {x}, y, 0.934650572215334, 0.931020048449519, 257.442350609588,
                        4.15546752668584e-12, {constants[k], 1.9541353383458646617},
                        {constantSes[k], 0.121790844659617}, {constantTs[k], 16.0450101467587}});
  }
  auto expectFigure = [](double got, double want, const std::string& what) {
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << what << " " << got;
    else EXPECT_NEAR(got, want, 1e-9 * std::fabs(want)) << what;
  };
  for (const ExactFamily& c : families) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.y[0]));
    stats::RegressionDesign d;
    d.y = c.y;
    for (const auto& col : c.x) d.x.emplace_back(col);
    const stats::LinearFit fit = stats::FitLeastSquares(d);
    ASSERT_EQ(fit.status, stats::FitStatus::Ok);
    const stats::LinearSummary s = stats::Summarize(d, fit);
    expectFigure(s.rsq, c.rsq, "R square");
    expectFigure(s.adjRsq, c.adjRsq, "adjusted R square");
    expectFigure(s.f, c.f, "F");
    expectFigure(s.pF, c.pF, "p of F");
    for (std::size_t j = 0; j < c.b.size(); ++j) {
      const std::string term = "term " + std::to_string(j);
      expectFigure(fit.coef[j], c.b[j], term + " b");
      expectFigure(fit.se[j], c.se[j], term + " SE");
      const double t = fit.se[j] > 0 ? fit.coef[j] / fit.se[j] : NAN;
      expectFigure(t, c.t[j], term + " t");
    }
  }
}

// The probabilities the fit keeps from its last pass are, to the bit, the logistic function
// of the linear predictors at its estimates: in double, far from the origin, and in the
// extended precision that nearly collinear columns take.
TEST(RegressionFit, LogisticFittedProbabilitiesAreThoseOfItsLinearPredictors) {
  std::vector<double> y, x0, x2, far, near;
  for (int i = 1; i <= 40; ++i) {
    y.push_back((i * 5) % 7 < 3 + i / 10 ? 1 : 0);
    x0.push_back(i);
    x2.push_back((7 * i) % 24 * 0.25);
    far.push_back(1e12 + i);
    near.push_back(i + 1e-4 * ((i * 3) % 5));
  }
  const std::vector<std::vector<std::span<const double>>> designs = {{x0, x2}, {far, x2}, {x0, near}};
  for (std::size_t k = 0; k < designs.size(); ++k) {
    SCOPED_TRACE(k);
    stats::RegressionDesign d;
    d.y = y;
    d.x = designs[k];
    const stats::LogisticFit fit = stats::FitLogistic(d);
    ASSERT_EQ(fit.status, stats::FitStatus::Ok);
    if (k == 2) {
      EXPECT_TRUE(fit.extended);
    }
    const std::vector<double> eta = stats::LinearPredictors(d, fit);
    ASSERT_EQ(fit.fitted.size(), eta.size());
    for (std::size_t i = 0; i < eta.size(); ++i) EXPECT_EQ(fit.fitted[i], stats::LogisticP(eta[i])) << i;
  }
}

// Logistic regression on x = 1e9, 1e12 or 1e15 plus small integers gives the figures it
// gives on the small integers themselves: the iteration works on x less its first case, so
// -2 log likelihood, the slopes, their standard errors (and so their Wald statistics) and
// the linear predictors are the same; the constant moves by slope times offset, and its
// variance by the same change of the model, var(b0) - 2 off cov(b0, b1) + off^2 var(b1).
TEST(RegressionFit, LogisticOnValuesWithALargeCommonPartGivesTheFiguresOfTheSmallPart) {
  std::vector<double> y, x0, x2;
  for (int i = 1; i <= 24; ++i) {
    y.push_back((i * 5) % 7 < 3 + i / 6 ? 1 : 0);  // ones grow more frequent with i, never separated
    x0.push_back(i);
    x2.push_back((7 * i) % 24 * 0.25);
  }
  stats::RegressionDesign small;
  small.y = y;
  small.x = {x0, x2};
  const stats::LogisticFit base = stats::FitLogistic(small);
  ASSERT_EQ(base.status, stats::FitStatus::Ok);
  ASSERT_GT(std::fabs(base.coef[1] / base.se[1]), 1);  // a slope of some weight
  const std::vector<double> baseEta = stats::LinearPredictors(small, base);
  for (const double off : {1e9, 1e12, 1e15}) {
    SCOPED_TRACE(off);
    std::vector<double> x;
    for (double v : x0) x.push_back(off + v);
    stats::RegressionDesign d;
    d.y = y;
    d.x = {x, x2};
    const stats::LogisticFit fit = stats::FitLogistic(d);
    ASSERT_EQ(fit.status, stats::FitStatus::Ok);
    auto same = [](double got, double want, const char* what) {
      EXPECT_NEAR(got, want, 1e-13 * std::fabs(want)) << what;
    };
    same(fit.log0, base.log0, "-2LL of the constant");
    same(fit.log1, base.log1, "-2LL of the model");
    EXPECT_EQ(fit.iterations, base.iterations);
    for (std::size_t j = 1; j < 3; ++j) {
      same(fit.coef[j], base.coef[j], "slope");
      same(fit.se[j], base.se[j], "slope SE");
    }
    // The constant, of the magnitude of slope times offset, to the rounding of its double.
    const double level = std::fabs(fit.coef[1] * off);
    EXPECT_NEAR(fit.coef[0] + static_cast<long double>(fit.coef[1]) * off, base.coef[0], 4e-16 * level + 1e-13);
    const long double v0 = base.cov[0], c01 = base.cov[1], v1 = base.cov[4];
    const double moved = static_cast<double>(std::sqrt(v0 - 2 * off * c01 + static_cast<long double>(off) * off * v1));
    same(fit.se[0], moved, "constant SE");
    const std::vector<double> eta = stats::LinearPredictors(d, fit);
    for (std::size_t i = 0; i < eta.size(); ++i) EXPECT_NEAR(eta[i], baseEta[i], 1e-13) << i;
  }
}

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/Distributions.h"

// Reference values: R calls as named in each comment, evaluated to 17 significant digits with
// mpmath at 50 to 80 digits (incomplete beta and gamma, erfc, log-gamma; exact fractions for the
// discrete tests).

namespace {

constexpr double kRel = 1e-12;

::testing::AssertionResult Near(double got, double want, double rel = kRel) {
  if (want == 0 ? got == 0 : std::fabs(got - want) <= rel * std::fabs(want))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want << " (relative error "
                                       << std::fabs(got - want) / std::fabs(want) << ")";
}

class DistributionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Distributions::ResetProperties(); }
};

struct TCase {
  double df, t, want;
};

TEST_F(DistributionsTest, TDISTTwoTailed) {
  const TCase cases[] = {
      {1.5, 2, 0.22418833035605107},              // R: 2*pt(-2, 1.5)
      {10.5, 2, 0.072033800156968327},            // R: 2*pt(-2, 10.5)
      {0.5, 3, 0.36730815598594345},              // R: 2*pt(-3, 0.5)
      {2.5, 0.01, 0.99276399435790826},           // R: 2*pt(-0.01, 2.5)
      {3, 1e-8, 0.99999999264894806},             // R: 2*pt(-1e-8, 3)
      {1, 1e10, 6.3661977236758134e-11},          // R: 2*pt(-1e10, 1)
      {7, -4.5, 0.0027983300778426297},           // R: 2*pt(-4.5, 7)
      {100, 20, 9.9942678613369559e-37},          // R: 2*pt(-20, 100)
      {1e6, 2, 0.045500533851319208},             // R: 2*pt(-2, 1e6)
      {1e6, 37, 1.8299730861802263e-299},         // R: 2*pt(-37, 1e6)
      {1e9, 2, 0.045500264166313247},             // R: 2*pt(-2, 1e9)
      {1e9, 30, 9.8154196879674616e-198},         // R: 2*pt(-30, 1e9)
      {1e9, 1e-3, 0.99920211557237735},           // R: 2*pt(-1e-3, 1e9)
      {0.01, 1e200, 0.0097052657151173999},       // R: 2*pt(-1e200, 0.01)
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(Distributions::TDIST(c.df, c.t), c.want)) << c.df << ", " << c.t;
  EXPECT_EQ(Distributions::TDIST(10, 0), 1);
  EXPECT_EQ(Distributions::TDIST(10, 2), Distributions::TDIST(10, -2));
  // A df of 0 or less, or not a number, is the caller's error: the fixed value 0.
  EXPECT_EQ(Distributions::TDIST(0, 2), 0);
  EXPECT_EQ(Distributions::TDIST(-3, 2), 0);
  EXPECT_EQ(Distributions::TDIST(NAN, 2), 0);
  EXPECT_TRUE(Near(Distributions::TDIST(INFINITY, 2), Distributions::zPDF(2)));
}

struct XCase {
  double df, v, want;
};

TEST_F(DistributionsTest, XDISTUpperTail) {
  const XCase cases[] = {
      {2401, 2401, 0.4961619578939218},            // R: pchisq(2401, 2401, lower=FALSE)
      {1000, 10, 1.0},                             // R: pchisq(10, 1000, lower=FALSE)
      {0.5, 3, 0.03341644415897903},               // R: pchisq(3, 0.5, lower=FALSE)
      {0.02, 1, 0.0056267561939671841},            // R: pchisq(1, 0.02, lower=FALSE)
      {1, 1e-10, 0.9999920211543921},              // R: pchisq(1e-10, 1, lower=FALSE)
      {3.7, 12.5, 0.010983720457271172},           // R: pchisq(12.5, 3.7, lower=FALSE)
      {250, 350, 2.9830543974733096e-5},           // R: pchisq(350, 250, lower=FALSE)
      {1e6, 1005000, 2.0767800946703003e-4},       // R: pchisq(1005000, 1e6, lower=FALSE)
      {1e9, 1000100000, 0.012675611994935557},     // R: pchisq(1000100000, 1e9, lower=FALSE)
      {1e9, 999800000, 0.99999613301910521},       // R: pchisq(999800000, 1e9, lower=FALSE)
      {1e9, 1001500000, 1.067377687353803e-246},   // R: pchisq(1001500000, 1e9, lower=FALSE)
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(Distributions::XDIST(c.df, c.v), c.want)) << c.df << ", " << c.v;
  EXPECT_EQ(Distributions::XDIST(3, 0), 1);
  EXPECT_EQ(Distributions::XDIST(1, 1500), 0);  // R: 3.9e-328, below the double range
  EXPECT_EQ(Distributions::XDIST(0, 3), 0);
  EXPECT_EQ(Distributions::XDIST(-1, 3), 0);
}

struct FCase {
  double df1, df2, f, want;
};

TEST_F(DistributionsTest, FDISTUpperTail) {
  const FCase cases[] = {
      {3, 20, 3.0984, 0.049999587433301645},          // R: pf(3.0984, 3, 20, lower=FALSE)
      {1, 10, 4.9646, 0.050000052192913772},          // R: pf(4.9646, 1, 10, lower=FALSE)
      {2.5, 7.5, 0.3, 0.79233830658620122},           // R: pf(0.3, 2.5, 7.5, lower=FALSE)
      {0.5, 0.7, 100, 0.10323387020558802},           // R: pf(100, 0.5, 0.7, lower=FALSE)
      {3, 20, 1e6, 6.4161583407028875e-52},           // R: pf(1e6, 3, 20, lower=FALSE)
      {300, 500, 1.2, 0.037120911682344827},          // R: pf(1.2, 300, 500, lower=FALSE)
      {5, 1e9, 3, 0.010362338300342442},              // R: pf(3, 5, 1e9, lower=FALSE)
      {10, 1e9, 1e-3, 0.99999999999997407},           // R: pf(1e-3, 10, 1e9, lower=FALSE)
      {1e9, 5, 0.5, 0.92476475286177838},             // R: pf(0.5, 1e9, 5, lower=FALSE)
      {1e6, 1e6, 1.01, 3.2597907372698106e-7},        // R: pf(1.01, 1e6, 1e6, lower=FALSE)
      {1e9, 1e9, 1.0001, 0.056932185168149383},       // R: pf(1.0001, 1e9, 1e9, lower=FALSE)
      {1e9, 1e9, 1.0005, 1.3535216578257723e-15},     // R: pf(1.0005, 1e9, 1e9, lower=FALSE)
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Near(Distributions::FDIST(c.df1, c.df2, c.f), c.want)) << c.df1 << ", " << c.df2 << ", " << c.f;
  EXPECT_EQ(Distributions::FDIST(3, 20, 0), 1);
  EXPECT_EQ(Distributions::FDIST(0, 20, 2), 0);
  EXPECT_EQ(Distributions::FDIST(3, -1, 2), 0);
}

TEST_F(DistributionsTest, zPDFTwoTailed) {
  const struct {
    double z, want;
  } cases[] = {
      {1.959964, 0.049999998192884804},   // R: 2*pnorm(-1.959964)
      {-3, 0.0026997960632601891},        // R: 2*pnorm(-3)
      {12.7, 5.9129707297041002e-37},     // R: 2*pnorm(-12.7)
      {12.71, 5.2034441257091512e-37},    // R: 2*pnorm(-12.71)
      {37, 1.1451142445049154e-299},      // R: 2*pnorm(-37)
      {1e-9, 0.99999999920211544},        // R: 2*pnorm(-1e-9)
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(Distributions::zPDF(c.z), c.want)) << c.z;
  EXPECT_EQ(Distributions::zPDF(0), 1);
}

TEST_F(DistributionsTest, BetaIAndGammaLn) {
  const struct {
    double a, b, x, want;
  } beta[] = {
      {2, 3, 0.4, 0.5248},                       // R: pbeta(0.4, 2, 3)
      {0.5, 0.5, 0.3, 0.36901011956554538},      // R: pbeta(0.3, 0.5, 0.5)
      {0.01, 5, 1e-8, 0.84921382846241301},      // R: pbeta(1e-8, 0.01, 5)
      {200, 300, 0.4, 0.502428616319932},        // R: pbeta(0.4, 200, 300)
      {30, 0.2, 0.999, 0.46389281018655006},     // R: pbeta(0.999, 30, 0.2)
      {1e-3, 1e-3, 0.5, 0.5},                    // R: pbeta(0.5, 1e-3, 1e-3)
      {1e4, 2e4, 0.33, 0.11020551912741972},     // R: pbeta(0.33, 1e4, 2e4)
  };
  for (const auto& c : beta) EXPECT_TRUE(Near(Distributions::BetaI(c.a, c.b, c.x), c.want)) << c.a << ", " << c.b;
  EXPECT_EQ(Distributions::BetaI(2, 3, 0), 0);
  EXPECT_EQ(Distributions::BetaI(2, 3, 1), 1);
  // The continued fraction behind BetaI: I_x(a, b) = x^a (1-x)^b / (a B(a, b)) BETACF(a, b, x).
  const double front = std::exp(2 * std::log(0.4) + 3 * std::log(0.6) - Distributions::GAMMALN(2) -
                                Distributions::GAMMALN(3) + Distributions::GAMMALN(5));
  EXPECT_TRUE(Near(front * Distributions::BETACF(2, 3, 0.4) / 2, 0.5248, 1e-13));

  const struct {
    double x, want;
  } lgam[] = {
      {5, 3.1780538303479456},        // R: lgamma(5)
      {0.5, 0.57236494292470009},     // R: lgamma(0.5)
      {1.5, -0.12078223763524522},    // R: lgamma(1.5)
      {1e-8, 18.420680738180209},     // R: lgamma(1e-8)
      {2.5, 0.28468287047291916},     // R: lgamma(2.5)
      {100, 359.1342053695754},       // R: lgamma(100)
      {1e9, 1.9723265827503717e10},   // R: lgamma(1e9)
  };
  for (const auto& c : lgam) EXPECT_TRUE(Near(Distributions::GAMMALN(c.x), c.want)) << c.x;
  EXPECT_EQ(Distributions::GAMMALN(1), 0);
  EXPECT_EQ(Distributions::GAMMALN(2), 0);
  EXPECT_EQ(Distributions::GAMMALN(0), 0);
}

TEST_F(DistributionsTest, tcv95IsTheQuantileForAnyDf) {
  const struct {
    double df, want;
  } computed[] = {
      {1, 12.706204736174705},       // R: qt(0.975, 1)
      {2, 4.3026527297494639},       // R: qt(0.975, 2)
      {10, 2.2281388519862747},      // R: qt(0.975, 10)
      {0.01, 6.3641819284005767e128},  // R: qt(0.975, 0.01)
      {0.5, 164.55767348048853},     // R: qt(0.975, 0.5)
      {1.5, 6.0166631044279319},     // R: qt(0.975, 1.5)
      {2.5, 3.5746548420036832},     // R: qt(0.975, 2.5)
      {7.25, 2.3481948491053722},    // R: qt(0.975, 7.25)
      {1100.5, 1.9621219473604866},  // R: qt(0.975, 1100.5)
      {1e6, 1.959966356814107},      // R: qt(0.975, 1e6)
      {1e9, 1.9599639869123255},     // R: qt(0.975, 1e9)
  };
  for (const auto& c : computed) EXPECT_TRUE(Near(Distributions::tcv95(c.df), c.want)) << c.df;
  // The classical table values (whole df, and the df at which its bands start) lie a little below
  // the quantile, by at most 5e-8 relative.
  const struct {
    double df, table;
  } table[] = {
      {1, 12.706204733987},     {2, 4.30265272954454},    {3, 3.18244630488688},   {4, 2.7764451050438},
      {5, 2.57058183469754},    {6, 2.44691184643268},    {10, 2.22813884242587},  {20, 2.08596344129554},
      {30, 2.04227244936679},   {60, 2.00029780432954},   {100, 1.98397146629437}, {120, 1.97993038100371},
      {500, 1.96471975370631},  {1000, 1.96233903613052}, {1001, 1.96233666057422}, {1101, 1.96212092064272},
      {2001, 1.96115018241694}, {4428, 1.96049981828079}, {10001, 1.96020118477496},
  };
  for (const auto& c : table) EXPECT_TRUE(Near(Distributions::tcv95(c.df), c.table, 5e-8)) << c.df;
  EXPECT_EQ(Distributions::tcv95(0), 0);
  EXPECT_EQ(Distributions::tcv95(-0.5), 0);
  EXPECT_EQ(Distributions::tcv95(NAN), 0);
  EXPECT_TRUE(std::isinf(Distributions::tcv95(0.002)));  // the quantile is beyond the double range
}

TEST_F(DistributionsTest, CriticalValuesForAnyLevel) {
  const struct {
    double alpha, want;
  } z[] = {
      {0.2, 1.2815515655446008},    // R: qnorm(0.9)
      {0.1, 1.6448536269514715},    // R: qnorm(0.95)
      {0.05, 1.9599639845400536},   // R: qnorm(0.975)
      {0.01, 2.5758293035488999},   // R: qnorm(0.995)
      {1e-10, 6.4669510872405152},  // R: qnorm(5e-11, lower.tail=FALSE)
  };
  for (const auto& c : z) EXPECT_TRUE(Near(Distributions::zCritical(c.alpha), c.want, 1e-13)) << c.alpha;
  const struct {
    double alpha, df, want;
  } t[] = {
      {0.2, 1, 3.0776835371752544},      // R: qt(0.9, 1)
      {0.05, 119, 1.9800998764569202},   // R: qt(0.975, 119)
      {0.01, 3.5, 5.0857022230912561},   // R: qt(0.995, 3.5)
      {0.01, 1e9, 2.5758293084654476},   // R: qt(0.995, 1e9)
      {0.2, 0.5, 10.270324410234281},    // R: qt(0.9, 0.5)
  };
  for (const auto& c : t) EXPECT_TRUE(Near(Distributions::tCritical(c.alpha, c.df), c.want)) << c.df;
  EXPECT_EQ(Distributions::zCritical(0), 0);
  EXPECT_EQ(Distributions::tCritical(0.05, 0), 0);
  EXPECT_EQ(Distributions::tCritical(1.5, 10), 0);
}

struct TableCase {
  double a, b, c, d, yates, fisher;
};

TEST_F(DistributionsTest, YatesAndFisherOfA2x2Table) {
  const TableCase cases[] = {
      // Yates: R's chisq.test(m)$statistic (correct = TRUE); Fisher: R's fisher.test(m)$p.value,
      // with m = matrix(c(a, c, b, d), 2) as named for the first rows.
      {3, 1, 1, 3, 0.5, 0.48571428571428571},                  // R: chisq.test / fisher.test of matrix(c(3,1,1,3),2)
      {0, 4, 4, 0, 4.5, 0.028571428571428571},                 // R: chisq.test / fisher.test of matrix(c(0,4,4,0),2)
      {5, 0, 0, 5, 6.4, 0.0079365079365079365},                // R: chisq.test / fisher.test of matrix(c(5,0,0,5),2)
      {8, 2, 1, 5, 3.8095238095238093, 0.034965034965034965},  // R: chisq.test / fisher.test of matrix(c(8,1,2,5),2)
      {6, 2, 1, 5, NAN, 0.10256410256410256},                  // R: fisher.test(matrix(c(6,1,2,5),2))$p.value
      {1, 5, 6, 2, NAN, 0.10256410256410256},                  // R: fisher.test(matrix(c(1,6,5,2),2))$p.value
      {98, 0, 0, 1, NAN, 0.010101010101010101},                // R: fisher.test(matrix(c(98,0,0,1),2))$p.value
      {12, 5, 7, 25, NAN, 0.0016703198634534515},              // R: fisher.test(matrix(c(12,7,5,25),2))$p.value
      {40, 25, 30, 45, NAN, 0.017350565670043622},             // R: fisher.test(matrix(c(40,30,25,45),2))$p.value
      {500, 300, 200, 600, NAN, 1.235066659323921e-52},        // R: fisher.test(matrix(c(500,200,300,600),2))$p.value
      {3000, 2000, 2600, 2500, NAN, 7.834817509316778e-20},    // R: fisher.test(matrix(c(3000,2600,2000,2500),2))$p.value
      {100000, 99000, 99500, 100500, NAN, 0.0015610536175135119},  // R: fisher.test(matrix(c(100000,99500,99000,100500),2))$p.value
      // Independent table: the correction leaves nothing, and every candidate counts.
      {2, 2, 2, 2, 0, 1},  // R: chisq.test / fisher.test of matrix(c(2,2,2,2),2)
      // Tables whose near-ties in the difference of proportions are ties on integers: all three
      // candidates of (1,1,1,5) are as extreme (R's fisher.test, ordering by probability, gives
      // 13/28); (0,2,2,3) gives 11/21 (R: 1).
      {1, 1, 1, 5, NAN, 1},
      {0, 2, 2, 3, NAN, 0.52380952380952381},
      // An empty row or column: p 1, and no Yates statistic (0).
      {0, 3, 0, 4, 0, 1},
      {0, 0, 3, 4, 0, 1},
  };
  for (const auto& c : cases) {
    if (!std::isnan(c.yates)) {
      EXPECT_TRUE(Near(Distributions::Yates(c.a, c.b, c.c, c.d), c.yates)) << c.a << "," << c.b;
    }
    EXPECT_TRUE(Near(Distributions::FisherP2(c.a, c.b, c.c, c.d), c.fisher)) << c.a << "," << c.b << "," << c.c;
  }
  EXPECT_TRUE(Near(Distributions::FisherPStep2(3, 1, 1, 3), 16.0 / 70));  // R: dhyper(3, 4, 4, 4)
}

TEST_F(DistributionsTest, BinomialSignTest) {
  const struct {
    double x, y, want;
  } cases[] = {
      {3, 7, 0.34375},                        // R: binom.test(3, 10)$p.value
      {0, 5, 0.0625},                         // R: binom.test(0, 5)$p.value
      {4, 5, 1},                              // R: binom.test(4, 9)$p.value
      {5, 5, 1},                              // R: binom.test(5, 10)$p.value
      {0, 0, 1},
      {10, 20, 0.098737146705389023},         // R: binom.test(10, 30)$p.value
      {100, 150, 0.0018833009350761569},      // R: binom.test(100, 250)$p.value
      {201, 170, 0.11922818894201044},        // R: binom.test(201, 371)$p.value
      {1000, 1100, 0.030720707864242295},     // R: binom.test(1000, 2100)$p.value
      {0, 990, 1.9113238906945923e-298},      // R: binom.test(0, 990)$p.value
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Distributions::Binomial(0, c.x, c.y, 0), c.want)) << c.x << ", " << c.y;
    EXPECT_EQ(Distributions::Binomial(7, c.x, c.y, 9), Distributions::Binomial(0, c.x, c.y, 0));
  }
  EXPECT_EQ(Distributions::Binomial(0, -1, 2, 0), 0.0001);
}

TEST_F(DistributionsTest, MannWhitneyExactWithoutTies) {
  const struct {
    double u, n2, n1, want;
  } cases[] = {
      {0, 3, 1, 0.5},                            // R: min(1, 2*pwilcox(0, 1, 3))
      {2, 3, 1, 1},                              // R: min(1, 2*pwilcox(2, 1, 3))
      {3, 5, 3, 0.25},                           // R: min(1, 2*pwilcox(3, 3, 5))
      {0, 4, 4, 0.028571428571428571},           // R: min(1, 2*pwilcox(0, 4, 4))
      {3, 8, 8, 0.0010878010878010878},          // R: min(1, 2*pwilcox(3, 8, 8))
      {33, 8, 8, 0.95912975912975913},           // R: min(1, 2*pwilcox(32, 8, 8, lower=FALSE))
      {0, 2, 2, 0.33333333333333333},            // R: min(1, 2*pwilcox(0, 2, 2))
      {127, 20, 20, 0.04909032518937244},        // R: min(1, 2*pwilcox(127, 20, 20))
      {0, 20, 20, 1.4508889103849688e-11},       // R: min(1, 2*pwilcox(0, 20, 20))
      {60, 20, 15, 0.0020953002145517842},       // R: min(1, 2*pwilcox(60, 15, 20))
      {400, 30, 30, 0.46706600339770236},        // R: min(1, 2*pwilcox(400, 30, 30))
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Near(Distributions::MannWhitExact(c.u, c.n2, c.n1), c.want)) << c.u << ", " << c.n2 << ", " << c.n1;

  // The classical table of P(U <= u) to three decimals agrees with the exact distribution
  // (half the two-sided p while that is below 1).
  const struct {
    int n2, n1;
    std::vector<double> entries;
  } rows[] = {
      {3, 1, {.25, .5}},
      {3, 3, {.05, .1, .2, .35}},
      {4, 2, {.067, .133, .267, .4}},
      {4, 4, {.014, .029, .057, .1, .171, .243, .343, .443}},
      {8, 8, {0, 0, 0, .001, .001, .001, .002, .003, .005, .007, .01, .014, .019, .025, .032, .041,
              .052, .065, .080, .097, .117, .139, .164, .191, .221, .253, .287, .323, .360, .399, .439, .480}},
  };
  for (const auto& r : rows)
    for (size_t u = 0; u < r.entries.size(); ++u) {
      const double half = Distributions::MannWhitExact(double(u), r.n2, r.n1) / 2;
      EXPECT_EQ(std::round(half * 1000) / 1000, r.entries[u]) << r.n2 << ", " << r.n1 << ", " << u;
    }

  // Outside the exact range: the fixed value 0.0005.
  EXPECT_EQ(Distributions::MannWhitExact(2.5, 5, 3), 0.0005);
  EXPECT_EQ(Distributions::MannWhitExact(4, 3, 5), 0.0005);
  EXPECT_EQ(Distributions::MannWhitExact(-1, 5, 3), 0.0005);
  EXPECT_EQ(Distributions::MannWhitExact(16, 5, 3), 0.0005);
  EXPECT_EQ(Distributions::MannWhitExact(10, Distributions::MannWhitMaxSize + 1, 3), 0.0005);
}

TEST_F(DistributionsTest, MannWhitneyExactWithTies) {
  // Expected values: the exact permutation distribution, by enumerating every split of the pooled
  // sample into the two groups (C(10, 4) and C(12, 5) splits).
  const std::vector<int> ties1 = {2, 1, 3, 1, 2, 1};  // 1,1,2,3,3,3,4,5,5,6
  const std::vector<int> ties2 = {3, 3, 3, 3};        // 1,1,1,2,2,2,3,3,3,4,4,4
  const struct {
    const std::vector<int>* ties;
    double u, n2, n1, want;
  } cases[] = {
      {&ties1, 3.5, 6, 4, 0.066666666666666667},
      {&ties1, 6, 6, 4, 0.18095238095238095},
      {&ties1, 20, 6, 4, 0.10476190476190476},
      {&ties1, 22.5, 6, 4, 0.0095238095238095238},
      {&ties2, 5, 7, 5, 0.037878787878787879},
      {&ties2, 7.5, 7, 5, 0.13636363636363636},
      {&ties2, 17.5, 7, 5, 1},
      {&ties2, 30, 7, 5, 0.037878787878787879},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Near(Distributions::MannWhitExact(c.u, c.n2, c.n1, *c.ties), c.want)) << c.u;
  // Groups (1.2, 3.4, 3.4, 5.0) and (0.5, 1.2, 2.2, 2.2, 3.4, 7.1): U of the first is 15.5.
  EXPECT_TRUE(Near(Distributions::MannWhitExact(15.5, 6, 4, {1, 2, 2, 3, 1, 1}), 0.51428571428571429));
  // Without ties the overload is the plain test.
  EXPECT_EQ(Distributions::MannWhitExact(12, 9, 7, std::vector<int>(16, 1)), Distributions::MannWhitExact(12, 9, 7));
  // Tie sizes that do not add up to the cases, or a U the ties cannot give.
  EXPECT_EQ(Distributions::MannWhitExact(3, 6, 4, {2, 2}), 0.0005);
  EXPECT_EQ(Distributions::MannWhitExact(3.25, 6, 4, ties1), 0.0005);
}

}  // namespace

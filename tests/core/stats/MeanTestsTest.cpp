#include "stats/MeanTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StatsTestCells.h"
#include "model/CodeIndex.h"
#include "stats/Distributions.h"

namespace {

using stats::CollectGroups;
using stats::GroupTable;

// Relative agreement in significant digits.
double Digits(double computed, double certified) {
  const double rel = std::fabs(computed - certified) / std::fabs(certified);
  return rel == 0 ? 16 : -std::log10(rel);
}

GroupTable Table(const std::vector<std::string>& groups, const std::vector<double>& values) {
  static std::vector<TestCells> keep;  // the table's texts point into these cells
  keep.emplace_back(groups);
  return CollectGroups(keep.back().values, values);
}

// R: sleep$extra by sleep$group
const std::vector<double> kSleep1 = {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0};
const std::vector<double> kSleep2 = {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};

GroupTable SleepTable() {
  std::vector<std::string> g;
  std::vector<double> v;
  for (double x : kSleep1) g.push_back("1"), v.push_back(x);
  for (double x : kSleep2) g.push_back("2"), v.push_back(x);
  return Table(g, v);
}

// R: PlantGrowth
GroupTable PlantGrowth() {
  const std::vector<double> w = {4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14, 4.81, 4.17, 4.41, 3.59, 5.87,
                                 3.83, 6.03, 4.89, 4.32, 4.69, 6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26};
  std::vector<std::string> g;
  for (const char* name : {"ctrl", "trt1", "trt2"})
    for (int k = 0; k < 10; ++k) g.push_back(name);
  return Table(g, w);
}

TEST(MeanTests, IndependentTAgainstR) {
  const GroupTable t = SleepTable();
  ASSERT_EQ(t.groups.size(), 2u);
  const stats::TwoSampleT r = stats::IndependentT(t.groups[0], t.groups[1]);
  EXPECT_NEAR(r.t, -1.86081346749, 1e-9);   // R: t.test(extra ~ group, sleep, var.equal = TRUE)
  EXPECT_EQ(r.df, 18);
  EXPECT_NEAR(r.p, 0.0791867142159, 1e-10);
  EXPECT_NEAR(r.f, 1.25259503558, 1e-9);    // R: var.test(extra[11:20], extra[1:10]) (larger on top)
  EXPECT_EQ(r.fdf1, 9);
  EXPECT_EQ(r.fdf2, 9);
  EXPECT_NEAR(r.pF, 0.371359965863022, 1e-10);  // R: pf(1.2525950355841, 9, 9, lower.tail=FALSE)
  EXPECT_NEAR(r.tw, -1.86081346749, 1e-9);
  EXPECT_NEAR(r.dfw, 19.7268009642, 1e-9);  // Welch 1947: (a1+a2)^2/(a1^2/11+a2^2/11)-2
  EXPECT_NEAR(r.pw, 0.0777430919788, 1e-10); // R: 2*pt(-1.86081, 19.7268)
}

TEST(MeanTests, VarianceTestIsTheUpperTailOfTheLargerOverTheSmallerVariance) {
  const double na = NAN;
  const struct {
    const char* what;
    double var1, n1, var2, n2;
    double f, df1, df2, p;
  } cases[] = {
      // R: var.test(c(2,4,6,8), c(1,3))$statistic; pf(10/3, 3, 1, lower.tail=FALSE)
      {"first on top", 20.0 / 3, 4, 2, 2, 10.0 / 3, 3, 1, 0.377997545785726},
      // R: var(1:10)/var(c(2,5,8)); pf(1.018518518518518, 9, 2, lower.tail=FALSE)
      {"nearly equal: not doubled to 1", 55.0 / 6, 10, 9, 3, 1.018518518518518, 9, 2, 0.588570440650331},
      // R: pf(9, 4, 4, lower.tail=FALSE)
      {"second on top", 2.5, 5, 22.5, 5, 9, 4, 4, 0.028},
      // R: pf(1, 4, 2, lower.tail=FALSE)
      {"a tie puts the second on top", 1, 3, 1, 5, 1, 4, 2, 0.55555555555555547},
      {"a variance of 0", 3, 5, 0, 4, na, 4, 3, na},
      {"no variance at all", na, 5, 2, 4, na, 3, 4, na},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const stats::VarianceRatio r = stats::VarianceRatioTest(c.var1, c.n1, c.var2, c.n2);
    EXPECT_EQ(r.df1, c.df1);
    EXPECT_EQ(r.df2, c.df2);
    if (std::isnan(c.f)) {
      EXPECT_TRUE(std::isnan(r.f));
      EXPECT_TRUE(std::isnan(r.p));
    } else {
      EXPECT_NEAR(r.f / c.f, 1, 1e-14);
      EXPECT_NEAR(r.p, c.p, 1e-12);
    }
  }
  // The t test takes its F test from the sample variances of its groups {2,4,6,8} and {1,3}.
  const GroupTable t = Table({"1", "1", "1", "1", "2", "2"}, {2, 4, 6, 8, 1, 3});
  const stats::TwoSampleT r = stats::IndependentT(t.groups[0], t.groups[1]);
  EXPECT_NEAR(r.f, 10.0 / 3, 1e-12);
  EXPECT_EQ(r.fdf1, 3);
  EXPECT_EQ(r.fdf2, 1);
  EXPECT_NEAR(r.pF, 0.377997545785726, 1e-12);  // R: pf(10/3, 3, 1, lower.tail=FALSE)
  EXPECT_NEAR(r.t, 1.47709789175, 1e-9);     // R: t.test(..., var.equal = TRUE)
  // Equal variances: F 1, p one half.
  const GroupTable e = Table({"1", "1", "1", "2", "2", "2"}, {1, 2, 3, 4, 5, 6});
  const stats::TwoSampleT q = stats::IndependentT(e.groups[0], e.groups[1]);
  EXPECT_EQ(q.f, 1);
  EXPECT_NEAR(q.pF, 0.5, 1e-14);  // R: pf(1, 2, 2, lower.tail=FALSE)
  EXPECT_NEAR(q.t, -3.67423461417, 1e-9);    // R: t.test(1:3, 4:6, var.equal = TRUE)
  EXPECT_NEAR(q.dfw, 6, 1e-12);
  // Welch df below 5: no probability.
  const GroupTable w = Table({"1", "1", "2", "2"}, {1, 3, 4, 8});
  const stats::TwoSampleT s = stats::IndependentT(w.groups[0], w.groups[1]);
  EXPECT_NEAR(s.dfw, 2.41, 0.005);
  EXPECT_TRUE(std::isnan(s.pw));
}

// Values of 1e8 plus a fraction: the groups' means share eight leading digits, and their
// difference keeps its digits only when the sums are taken about a reference value.
TEST(MeanTests, IndependentTOnDataWithALargeOffsetKeepsItsDigits) {
  const GroupTable t = Table({"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2", "2"},
                             {100000000.1, 100000000.35, 100000000.72, 100000000.05, 100000000.9, 100000000.44,
                              100000000.6, 100000000.81, 100000000.23, 100000001.1, 100000000.97, 100000000.58,
                              100000000.76});
  const stats::TwoSampleT r = stats::IndependentT(t.groups[0], t.groups[1]);
  const auto relative = [](double got, double want) { return std::fabs(got / want - 1); };
  // The figures of the values' texts, which every value has (their doubles lie up to 7e-9
  // from them, which moves the spreads by 1e-8 of themselves), as of the same texts less
  // their common 1e8. R: a <- c(.1, .35, .72, .05, .9, .44); b <- c(.6, .81, .23, 1.1, .97,
  // .58, .76); t.test(a, b, var.equal = TRUE)
  EXPECT_LT(relative(r.t, -1.7104414087636182), 1e-9);
  EXPECT_LT(relative(r.p, 0.11520273956348948), 1e-9);
  EXPECT_LT(relative(r.tw, -1.6875960032628923), 1e-9);  // R: t.test(a, b)$statistic
  EXPECT_LT(relative(r.sd1, 0.33607538836794737), 1e-9);  // R: sd(a)
  EXPECT_LT(relative(r.sd2, 0.28597369176368725), 1e-9);  // R: sd(b)
  EXPECT_LT(relative(r.f, 1.3810876906952367), 1e-9);     // R: var(a) / var(b)
  EXPECT_LT(relative(r.pF, 0.34908878051537529), 1e-9);   // R: pf(var(a)/var(b), 5, 6, lower.tail=FALSE)

  // Spreads of 1e297, whose sums of squares pass the double range, are summed in their unit:
  // the figures of the same values less their common 1e300.
  // R: a <- c(1, 1.002, 1.004); b <- c(1.003, 1.005, 1.008); t.test(a, b, var.equal = TRUE);
  // t.test(a, b)$statistic; var(b) / var(a); pf(var(b) / var(a), 2, 2, lower.tail = FALSE);
  // the 1947 df, (a1 + a2)^2 / (a1^2 / 4 + a2^2 / 4) - 2 with ai = var / 3, and its p
  const GroupTable huge = Table({"1", "1", "1", "2", "2", "2"}, {1e300, 1.002e300, 1.004e300, 1.003e300, 1.005e300, 1.008e300});
  const stats::TwoSampleT h = stats::IndependentT(huge.groups[0], huge.groups[1]);
  EXPECT_LT(relative(h.t, -1.79605302026764346), 1e-9);
  EXPECT_LT(relative(h.p, 0.14691166085991328), 1e-9);
  EXPECT_LT(relative(h.tw, -1.79605302026764346), 1e-9);
  EXPECT_LT(relative(h.dfw, 5.611881188118740), 1e-9);
  EXPECT_LT(relative(h.pw, 0.126025145774126), 1e-9);
  EXPECT_LT(relative(h.f, 1 / 0.63157894736839160), 1e-9);
  EXPECT_LT(relative(h.pF, 1 - 0.61290322580646261), 1e-9);
}

TEST(MeanTests, GroupsFollowTheOneOrderOfValues) {
  // 1, 2, 10 by number; 2 and 2.0 are one group; a blank group or a NaN value is left out.
  const GroupTable t = Table({"10", "2", "1", "2.0", "10", "1", "", "1"}, {1, 2, 3, 4, 5, 6, 7, NAN});
  ASSERT_EQ(t.groups.size(), 3u);
  EXPECT_EQ(t.groups[0].text, "1");
  EXPECT_EQ(t.groups[1].text, "2");
  EXPECT_EQ(t.groups[2].text, "10");
  EXPECT_EQ(t.groups[1].n, 2u);
  EXPECT_EQ(t.groups[0].n, 2u);
  EXPECT_EQ(t.cases, 6u);
  EXPECT_EQ(t.groups[1].mean, 3);
  EXPECT_EQ(t.groups[1].ss, 2);
  // Texts group with letter case ignored.
  const GroupTable u = Table({"b", "A", "a", "B"}, {1, 2, 3, 4});
  ASSERT_EQ(u.groups.size(), 2u);
  EXPECT_EQ(u.groups[0].n, 2u);
  EXPECT_EQ(stats::FindGroup(u, "a"), 0);
  EXPECT_EQ(stats::FindGroup(u, " B "), 1);
  EXPECT_EQ(stats::FindGroup(t, "2.00"), 1);
  EXPECT_EQ(stats::FindGroup(t, "3"), -1);
}

TEST(MeanTests, AnovaLeveneAndBonferroniAgainstR) {
  const GroupTable t = PlantGrowth();
  const stats::OneWayAnova a = stats::Anova(t);
  EXPECT_NEAR(a.ssb, 3.76634, 1e-9);   // R: summary(aov(weight ~ group, PlantGrowth))
  EXPECT_NEAR(a.ssw, 10.49209, 1e-9);
  EXPECT_EQ(a.dfb, 2);
  EXPECT_EQ(a.dfw, 27);
  EXPECT_NEAR(a.f, 4.84608786238, 1e-8);
  EXPECT_NEAR(a.p, 0.0159099583, 1e-9);
  EXPECT_NEAR(a.etaSq, 0.264148296832, 1e-10);
  // R: anova(lm(abs(weight - ave(weight, group)) ~ group, PlantGrowth))
  EXPECT_NEAR(a.leveneW, 1.23696, 1e-5);
  EXPECT_NEAR(a.leveneP, 0.30619, 1e-5);
  // R: pairwise.t.test(weight, group, p.adjust.method = "bonferroni", pool.sd = FALSE, var.equal = TRUE)
  const std::vector<stats::PairComparison> b = stats::Bonferroni(t);
  ASSERT_EQ(b.size(), 6u);
  const double expected[][3] = {{0, 1, 0.747069497919}, {0, 2, 0.140554154735}, {1, 0, 0.747069497919},
                                {1, 2, 0.0225552783547}, {2, 0, 0.140554154735}, {2, 1, 0.0225552783547}};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(b[k].i, static_cast<std::size_t>(expected[k][0]));
    EXPECT_EQ(b[k].j, static_cast<std::size_t>(expected[k][1]));
    EXPECT_NEAR(b[k].p, expected[k][2], 1e-10) << k;
  }
  EXPECT_NEAR(b[0].diff, 5.032 - 4.661, 1e-12);
  EXPECT_EQ(b[2].diff, -b[0].diff);
}

TEST(MeanTests, UndefinedStatisticsAreNaN) {
  // Two groups of two whole numbers: every absolute deviation equal, Levene's T = 0.
  const GroupTable t = Table({"1", "1", "2", "2"}, {1, 3, 5, 7});
  EXPECT_TRUE(std::isnan(t.leveneW));
  // One group: W has no between part.
  EXPECT_TRUE(std::isnan(Table({"1", "1", "1"}, {1, 2, 4}).leveneW));
  // Bonferroni: no spread and equal means gives NaN; no spread and different means gives 0.
  const GroupTable flat = Table({"1", "1", "2", "2", "3", "3"}, {4, 4, 4, 4, 6, 6});
  const std::vector<stats::PairComparison> b = stats::Bonferroni(flat);
  EXPECT_TRUE(std::isnan(b[0].p));  // 1 vs 2
  EXPECT_EQ(b[1].p, 0);             // 1 vs 3
  // Paired t of constant differences.
  const stats::PairedT p = stats::Paired(std::vector<double>{3, 4, 5}, std::vector<double>{1, 2, 3}, true);
  EXPECT_EQ(p.d.mean, 2);
  EXPECT_TRUE(std::isnan(p.t));
  EXPECT_TRUE(std::isnan(p.p));
}

TEST(MeanTests, PairedTAgainstR) {
  const stats::PairedT r =
      stats::Paired(kSleep1, kSleep2, true, [](double df) { return Distributions::tcv95(df); });
  // R: t.test(extra[1:10], extra[11:20], paired = TRUE)
  EXPECT_EQ(r.n, 10u);
  EXPECT_NEAR(r.d.mean, -1.58, 1e-12);
  EXPECT_NEAR(r.d.se, 0.388958723888, 1e-11);
  EXPECT_NEAR(r.t, -4.062127683, 1e-8);
  EXPECT_EQ(r.df, 9);
  EXPECT_NEAR(r.p, 0.0028328902, 1e-9);
  EXPECT_NEAR(r.d.mean - r.tCritical * r.d.se, -2.459885763277, 1e-9);
  EXPECT_NEAR(r.d.mean + r.tCritical * r.d.se, -0.700114236723, 1e-9);
  // Medians by selection: R: median(extra[1:10]) 0.35, median(extra[11:20]) 1.75, median(d) -1.3
  EXPECT_NEAR(r.a.median, 0.35, 1e-12);
  EXPECT_NEAR(r.b.median, 1.75, 1e-12);
  EXPECT_NEAR(r.d.median, -1.3, 1e-12);
  EXPECT_EQ(r.a.min, -1.6);
  EXPECT_EQ(r.b.max, 5.5);
  // Odd counts take the middle value; without order statistics they stay NaN.
  const stats::PairedT odd = stats::Paired(std::vector<double>{5, 1, 3}, std::vector<double>{0, 0, 1}, true);
  EXPECT_EQ(odd.a.median, 3);
  EXPECT_EQ(odd.d.median, 2);
  EXPECT_TRUE(std::isnan(stats::Paired(kSleep1, kSleep2, false).a.median));
}

// The pairs read where they lie, the cases marked one bit each, give every figure of the
// same pairs gathered, to the last bit: marks across word edges, an empty first word,
// values far from 0 and a zero of either sign.
TEST(MeanTests, PairedOfMarkedCasesIsPairedOfTheirValues) {
  std::vector<double> a(300), b(300);
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = 1e9 + static_cast<double>((i * 37) % 101) / 7;
    b[i] = 1e9 + static_cast<double>((i * 53) % 89) / 3;
  }
  a[70] = -0.0, b[70] = 0.0;
  std::vector<std::uint64_t> marks(5, 0);
  std::vector<double> ga, gb;
  for (std::size_t i = 64; i < a.size(); ++i) {
    if (i % 5 == 2 || i == 127 || i == 191) continue;
    marks[i / 64] |= std::uint64_t{1} << (i % 64);
    ga.push_back(a[i]);
    gb.push_back(b[i]);
  }
  for (const bool withOrder : {false, true}) {
    const stats::PairedT want = stats::Paired(ga, gb, withOrder);
    const stats::PairedT got = stats::Paired(a.data(), b.data(), marks, withOrder);
    ASSERT_EQ(got.n, want.n);
    EXPECT_EQ(got.t, want.t);
    EXPECT_EQ(got.p, want.p);
    for (const auto& [g, w] : {std::pair{got.a, want.a}, {got.b, want.b}, {got.d, want.d}}) {
      EXPECT_EQ(g.mean, w.mean);
      EXPECT_EQ(g.ss, w.ss);
      EXPECT_EQ(g.se, w.se);
      if (!withOrder) continue;
      EXPECT_EQ(g.min, w.min);
      EXPECT_EQ(g.max, w.max);
      EXPECT_EQ(g.median, w.median);
    }
  }
}

// Groups that hold the same values (20,000 groups of 0.1 * 3 and 0.1, no short decimals,
// so no exact sums in units) have means that are the same double: nothing lies between
// them, where a grand mean's rounding left an F of 1.3e-25.
// exact: every group is {0.1 * 3, 0.1}, so every mean is the same and the between sum is 0.
TEST(MeanTests, AnovaOfGroupsOfTheSameValuesHasNothingBetweenThem) {
  std::vector<std::string> groups;
  std::vector<double> values;
  for (int i = 0; i < 40000; ++i) {
    groups.push_back(std::to_string(i / 2));
    values.push_back(i % 2 ? 0.1 : 0.1 * 3);
  }
  const stats::OneWayAnova a = stats::Anova(Table(groups, values));
  EXPECT_EQ(a.k, 20000);
  EXPECT_EQ(a.ssb, 0);
  EXPECT_EQ(a.f, 0);
  EXPECT_EQ(a.etaSq, 0);
  EXPECT_EQ(a.p, 1);
  EXPECT_GT(a.ssw, 0);
}

// ---- NIST StRD one-way analysis of variance ------------------------------------------

struct NistCase {
  const char* name;
  double minDigits;
};

TEST(MeanTests, NistOneWayAnova) {
  const NistCase cases[] = {{"SiRstv", 9}, {"SmLs01", 9}, {"SmLs02", 9}, {"SmLs03", 9}, {"SmLs04", 9}, {"SmLs05", 9},
                            {"SmLs06", 9}, {"SmLs07", 4}, {"SmLs08", 4}, {"SmLs09", 4}, {"AtmWtAg", 9}};
  for (const NistCase& c : cases) {
    std::ifstream in(std::string(QUILMET_FIXTURES) + "/nist/" + c.name + ".dat");
    ASSERT_TRUE(in) << c.name;
    std::string line;
    double certifiedF = NAN, certifiedSsb = NAN, certifiedSsw = NAN;
    bool inData = false;
    std::vector<std::string> groups;
    std::vector<double> values;
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      std::vector<std::string> tok;
      for (std::string t; ls >> t;) tok.push_back(t);
      if (tok.empty()) continue;
      if (tok[0] == "Between" && tok.size() == 6) {
        certifiedSsb = std::stod(tok[3]);
        certifiedF = std::stod(tok[5]);
      } else if (tok[0] == "Within" && tok.size() == 5) {
        certifiedSsw = std::stod(tok[3]);
      } else if (tok[0] == "Data:" && tok.size() == 3 && tok[2] != "Factor") {
        inData = true;
      } else if (inData && tok.size() == 2) {
        groups.push_back(tok[0]);
        values.push_back(std::stod(tok[1]));
      }
    }
    const stats::OneWayAnova a = stats::Anova(Table(groups, values));
    EXPECT_GE(Digits(a.f, certifiedF), c.minDigits) << c.name << " F " << a.f;
    // The sums of squares of the hardest sets are bounded by the data's own digits: a value
    // of 1000000000000.4 keeps fewer than four digits after its constant leading ones.
    if (c.minDigits >= 9) {
      EXPECT_GE(Digits(a.ssb, certifiedSsb), c.minDigits) << c.name << " SSB";
      EXPECT_GE(Digits(a.ssw, certifiedSsw), c.minDigits) << c.name << " SSW";
    }
  }
}

}  // namespace

namespace {

// The group table of values read where they lie, one byte a case naming its code's slot
// in a direct index, holds every digit of the table of the same cases grouped from their
// cells: on data with a large common part, whole numbers near 1e15, equal means of
// decimals, values near 1e-300, and groups of one case. Rows left out (a skip byte) hold
// values that would spoil any sum.
TEST(GroupTableBySlots, HoldsTheDigitsOfTheGroupsOfTheCells) {
  const auto value = [](int data, int i) {
    switch (data) {
      case 0: return 1e12 + i % 7;
      case 1: return 1e15 + 2 * (i % 5);
      case 2: return 0.1 * (i % 3 == 0 ? 4 : i % 3 == 1 ? 2 : 6);  // each group's mean 0.4
      case 3: return 1e-300 * (1 + i % 4);
      default: return 10.0 + i % 3 * 0.25;
    }
  };
  for (int data = 0; data < 5; ++data)
    for (const bool levene : {false, true}) {
      const Codes::Range range{-1, 3};
      const std::optional<Codes::Index> index = Codes::Index::Over(range);
      ASSERT_TRUE(index);
      std::vector<double> y, kept;
      std::vector<std::uint8_t> slots;
      std::vector<std::string> groups;
      for (int i = 0; i < 150; ++i) {
        // The groups -1 to 2 take every third case; group 3 only case 149 (one case).
        const int code = i == 149 ? 3 : i % 3 == 2 && data == 2 ? i % 9 / 3 - 1 : (i * 7) % 4 - 1;
        const bool left = i % 11 == 5;
        y.push_back(left ? (i % 2 ? NAN : 1e308) : value(data, i));
        slots.push_back(left ? stats::kSkipCase : static_cast<std::uint8_t>(code + 1));
        if (left) continue;
        kept.push_back(y.back());
        groups.push_back(std::to_string(code));
      }
      const GroupTable bySlots = stats::CollectGroups(*index, y.data(), slots, levene);
      static std::vector<TestCells> keep;
      keep.emplace_back(groups);
      const GroupTable byCells = CollectGroups(keep.back().values, kept, stats::ValueKind::Auto, levene);
      ASSERT_EQ(bySlots.groups.size(), byCells.groups.size()) << data;
      EXPECT_EQ(bySlots.cases, byCells.cases);
      EXPECT_EQ(bySlots.reference, byCells.reference);
      EXPECT_EQ(std::isnan(bySlots.leveneW), std::isnan(byCells.leveneW));
      if (!std::isnan(byCells.leveneW)) {
        EXPECT_EQ(bySlots.leveneW, byCells.leveneW) << data;
      }
      for (std::size_t g = 0; g < byCells.groups.size(); ++g) {
        const stats::GroupRow &a = bySlots.groups[g], &b = byCells.groups[g];
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.n, b.n);
        for (const auto& [x, z] : {std::pair{a.value, b.value}, {a.mean, b.mean}, {a.centred, b.centred},
                                   {a.ss, b.ss}, {a.unitSs, b.unitSs}, {a.unit, b.unit},
                                   {a.absDevMean, b.absDevMean}, {a.absDevSS, b.absDevSS}})
          EXPECT_TRUE(x == z || (std::isnan(x) && std::isnan(z))) << data << " group " << g << ": " << x << " " << z;
        EXPECT_EQ(a.wholeSum.known, b.wholeSum.known) << data << " group " << g;
        EXPECT_TRUE(a.wholeSum.units == b.wholeSum.units) << data << " group " << g;
      }
    }
}

}  // namespace

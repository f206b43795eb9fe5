// Every figure of a table from one reading of its sample: the values' decimal texts where
// every value is the double of a text of a few decimals, the doubles otherwise, never a
// mean or a skewness of the one beside a spread of the other. Descriptive statistics of
// symmetric three-valued samples at 1e8, 1e12, 1e15 and 4e15 in one to eight decimals,
// weighted and not, show a skewness of 0 beside the spread, range and CV% of the same
// reading; two values in equal counts have no skewness in either case order; group
// comparisons near 1e8 and 1e12 with one value of six decimals give the analysis of
// variance, the t test and the point-biserial of one reading; paired values whose
// differences are all the same have differences of no spread and no t or p, at every level.
// At 1e8, 1e12 and +-1e14 in one to nine decimals: the paired test's medians and extremes of
// the differences and of each column; the descriptives' sum and moments, unweighted and by
// whole and decimal weights; the point-biserial's summary and Brown-Forsythe test; and two
// groups of exactly equal variances, whose F test takes the tie rule (the second on top).
// Samples of up to 500,000 whole numbers, tenths and millionths, weighted and not: the
// descriptives' variances, standard deviations and mean at every printed digit.
#include <cmath>
#include <string>
#include <vector>

#include "ExactVarianceSamples.h"
#include "FitProcTestSupport.h"
#include "PrintedFigures.h"

using namespace MainWindow;

namespace {

struct ReadingCheck {
  const char* first;  // the first words of the report's line ("": the paired test's result line)
  std::size_t words, at;
  double figure;  // NaN: "NA"
  char kind;      // 'f' a figure, 'p' a p-value, 'm' a mean (the double nearest the exact one), 'd' degrees of
                  // freedom, "(3," or "2)"
};
struct ReadingCase {
  const char* name;
  double code;  // the procedure: 2 descriptives, 4 t test, 5 analysis of variance, 16 point-biserial, 19 paired t
  std::vector<const char*> y, second, weights;  // second: the groups or the paired column; weights may be empty
  std::vector<ReadingCheck> checks;
};

#include "OneReadingCases.h"
#include "OneReadingLevelCases.h"

class OneReadingTest : public FitProcFixture {
 protected:
  // The words of the first line of the report that begins with the words of `first` and has
  // `count` words; for "" the line after the rule below the paired test's heading.
  static std::vector<std::string> Find(const std::string& report, const std::string& first, std::size_t count) {
    const std::vector<std::vector<std::string>> lines = printed::Lines(report);
    const std::vector<std::string> start = printed::Words(first.empty() ? "Mean Diff (A-B)" : first);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].size() < start.size() || !std::equal(start.begin(), start.end(), lines[i].begin())) continue;
      if (first.empty()) return i + 2 < lines.size() ? lines[i + 2] : std::vector<std::string>{};
      if (lines[i].size() == count) return lines[i];
    }
    return {};
  }
  // Whether a printed figure is the exact one at its printed digits: within half a unit of
  // its last digit, and a mean within that of the double nearest its exact figure (and a
  // unit in that double's last place, where its text does not read back as it); a p below
  // the floor the report shows may read as that floor; NaN wants "NA".
  static ::testing::AssertionResult At(const std::string& word, const ReadingCheck& check) {
    const double exact = check.figure;
    if (check.kind == 'd') {
      std::string digits;
      for (const char c : word)
        if (c != '(' && c != ')' && c != ',') digits += c;
      if (digits == std::to_string(static_cast<long long>(exact))) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "\"" << word << "\" is not " << exact << " degrees of freedom";
    }
    if (check.kind == 'p' && word == Sep("0.0001") && exact < 0.0001) return ::testing::AssertionSuccess();
    // A mean's slack is one unit in its double's last place: half for the double nearest the
    // exact figure, half for the printed text's reading back.
    const double slack = check.kind == 'm' ? std::nextafter(std::fabs(exact), INFINITY) - std::fabs(exact)
                                           : 1e-12 * std::fabs(exact);
    return printed::At(word, exact, slack);
  }
  // Each case's procedure run under either decimal separator, and its checks.
  void RunCases(const std::vector<ReadingCase>& cases) {
    UnderEitherSeparator([&] {
      for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c);
        if (c.code == 4) {
          Choose(4);
          OpBox1.SetText("1");
          OpBox2.SetText("2");
        }
        // The paired test's and the point-biserial's summaries, and the latter's Brown-Forsythe test.
        CheckBox1.SetValue(c.code == 19 || c.code == 16);
        CheckBox2.SetValue(c.code == 16);
        Run(c.code, {1}, c.code == 2 ? std::vector<int>{} : std::vector<int>{2});
        CheckBox1.SetValue(false);
        CheckBox2.SetValue(false);
        OpBox1.SetText("");
        OpBox2.SetText("");
        Stats1::DCW = 0;
        ASSERT_EQ(LastEntry(), Stats1::Out1.str());
        for (const ReadingCheck& check : c.checks) {
          SCOPED_TRACE(std::string(check.first) + " " + std::to_string(check.at));
          const std::vector<std::string> line = Find(Stats1::Out1.str(), check.first, check.words);
          ASSERT_EQ(line.size(), check.words) << Stats1::Out1.str();
          EXPECT_TRUE(At(line[check.at], check)) << Stats1::Out1.str();
        }
      }
    });
  }
  void Load(const ReadingCase& c) {
    std::vector<std::string> y, second, weights;
    for (std::size_t i = 0; i < c.y.size(); ++i) {
      y.push_back(Sep(c.y[i]));
      second.push_back(c.second.empty() ? "1" : Sep(c.second[i]));
      weights.push_back(c.weights.empty() ? "1" : Sep(c.weights[i]));
    }
    LoadData({{"y", y}, {"x", second}, {"w", weights}});
    Stats1::DCW = c.weights.empty() ? 0 : 3;
  }
};

}  // namespace

// exact: scripts/one_reading_figures.py (fractions on each sample's one reading).
TEST_F(OneReadingTest, EveryFigureOfATableComesFromOneReading) {
  ASSERT_GE(kReadingCases.size(), 200u);
  RunCases(kReadingCases);
}

// The paired test's medians and extremes (ten pairs at 1e14 of differences all 0.8 printed a
// median of 0.7969 beside a mean of 0.8000), the Sum by weights of a few decimals, the
// skewness by halves of eleven values of 1e8 and one of 100000000.00000001, the
// point-biserial's Brown-Forsythe F, and the F test of two variances exactly equal (4, 3, 4
// against 2, 3, 2, 3 puts the second on top: 1.0000 (3, 2) 0.5352).
// exact: scripts/one_reading_figures.py --levels (fractions on each sample's one reading).
TEST_F(OneReadingTest, EveryFigureAtEveryLevelInOneToNineDecimalsComesFromOneReading) {
  ASSERT_GE(kReadingLevelCases.size(), 400u);
  RunCases(kReadingLevelCases);
}

// Case numbers 1..500,000 printed a Pop Var of 20833333333.021503 for the exact
// 20833333333.25: every sample of the table prints its exact variances at every digit shown
// (a figure of ten whole digits in full), their roots and its mean.
// exact: scripts/exact_variance_figures.py (fractions on each sample's decimals).
TEST_F(OneReadingTest, TheDescriptivesPrintEachSamplesExactVariances) {
  ASSERT_GE(kExactVarianceCases.size(), 17u);
  UnderEitherSeparator([&] {
    for (const ExactVarianceCase& c : kExactVarianceCases) {
      SCOPED_TRACE(c.name);
      std::vector<std::string> y, w;
      for (std::uint64_t i = 1; i <= c.n; ++i) {
        y.push_back(Sep(UnitsText(ValueUnits(c, i), c.places)));
        w.push_back(Sep(UnitsText(WeightUnits(c, i), c.wplaces)));
      }
      LoadData({{"y", y}, {"w", w}});
      Stats1::DCW = c.q ? 2 : 0;
      Run(2, {1});
      Stats1::DCW = 0;
      const std::string report = Stats1::Out1.str();
      const ReadingCheck checks[] = {{"Count", 5, 4, c.popVar, 'f'}, {"Sum", 5, 4, c.samVar, 'f'},
                                     {"Mean", 5, 4, std::sqrt(c.popVar), 'f'}, {"Median", 5, 4, std::sqrt(c.samVar), 'f'},
                                     {"Mean", 5, 1, c.mean, 'm'}};
      for (const ReadingCheck& check : checks) {
        SCOPED_TRACE(std::string(check.first) + " " + std::to_string(check.at));
        const std::vector<std::string> line = Find(report, check.first, check.words);
        ASSERT_EQ(line.size(), check.words) << report;
        // Every digit shown: within half a unit of the last, with no slack beyond.
        if (check.kind == 'f') EXPECT_TRUE(printed::At(line[check.at], check.figure, 0)) << report;
        else EXPECT_TRUE(At(line[check.at], check)) << report;
      }
    }
  });
}

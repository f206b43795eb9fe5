#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/Text.h"
#include "stats/Histogram.h"

using namespace stats;

namespace {
std::vector<std::string> Lines(const std::string& s) { return Text::Split(s, "\n"); }
std::string Row(const std::string& interval, const std::string& count, int bar) {
  return std::string(30 - interval.size(), ' ') + interval + " " + std::string(8 - count.size(), ' ') + count + "  " +
         std::string(bar, 'X');
}
}  // namespace

TEST(Histogram, ExploreClassesValuesOnABoundGoToTheLowerClass) {
  std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ClassHistogram h = ExploreHistogram(x, {}, 0, 9);
  std::vector<double> counts;
  for (const auto& c : h.classes) counts.push_back(c.count);
  EXPECT_EQ(counts, (std::vector<double>{2, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(h.classes[0].label, "0");
  EXPECT_EQ(h.classes[1].label, "1.10-2.00");
  EXPECT_EQ(h.classes[7].label, "7.10-8.00");
  EXPECT_EQ(h.classes[8].label, "9");

  ClassHistogram g = ExploreHistogram(std::vector<double>{2, 4, 6}, {}, 2, 6);
  EXPECT_EQ(g.classes[0].count, 1);
  EXPECT_EQ(g.classes[4].count, 1);
  EXPECT_EQ(g.classes[4].label, "3.79-4.22");
  EXPECT_EQ(g.classes[8].label, "6");
  EXPECT_EQ(g.classes[3].label, " ");  // empty classes keep a blank label
  EXPECT_EQ(g.classes[3].count, 0);

  ClassHistogram neg = ExploreHistogram(std::vector<double>{-9, -4.5, 0}, {}, -9, 0);
  EXPECT_EQ(neg.classes[4].label, "-4.90--4.00");

  ClassHistogram flat = ExploreHistogram(std::vector<double>{5, 5}, {}, 5, 5);
  EXPECT_EQ(flat.classes[0].count, 2);
  EXPECT_EQ(flat.classes[0].label, "5");
}

// The class is the number of bounds min + j width (j = 1 to 8) the value lies above, also
// for values on a bound, a hair either side of one, and widths that do not divide evenly.
TEST(Histogram, ClassIsTheCountOfBoundsBelowTheValue) {
  auto byBounds = [](double x, double min, double width) {
    int k = 0;
    for (int j = 1; j <= 8; ++j) k += x > min + j * width;
    return k;
  };
  const double scales[][2] = {{0, 1}, {-9, 1}, {0.1, 0.7 / 9}, {1e6, 1e-3}, {-3.3, 12.7 / 9}, {5, 0}};
  for (const auto& s : scales) {
    const double min = s[0], width = s[1];
    for (int j = 0; j <= 9; ++j) {
      const double bound = min + j * width;
      for (double x : {bound, std::nextafter(bound, -1e300), std::nextafter(bound, 1e300), bound + width / 2})
        EXPECT_EQ(HistogramClassOf(x, min, width), byBounds(x, min, width)) << min << " " << width << " " << x;
    }
  }
}

TEST(Histogram, ExploreLabelsFollowTheScaleOfTheData) {
  // Values between 0 and 0.9: a fixed 0.1 offset would label class 3 "0.40-0.40".
  std::vector<double> x{0, 0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.9};
  ClassHistogram h = ExploreHistogram(x, {}, 0, 0.9);
  EXPECT_EQ(h.classes[1].label, "0.11-0.20");
  EXPECT_EQ(h.classes[3].label, "0.31-0.40");
  EXPECT_EQ(h.classes[7].label, "0.71-0.80");
  ClassHistogram tiny = ExploreHistogram(std::vector<double>{0, 0.0025, 0.009}, {}, 0, 0.009);
  EXPECT_EQ(tiny.decimals, 4);
  EXPECT_EQ(tiny.classes[2].label, "0.0021-0.0030");
  // Large scales keep two decimals and the small offset.
  ClassHistogram big = ExploreHistogram(std::vector<double>{0, 1500, 9000}, {}, 0, 9000);
  EXPECT_EQ(big.classes[1].label, "1000.10-2000.00");
}

TEST(Histogram, UnusableWeightsLeaveTheCaseOut) {
  std::vector<double> x{1, 5, 9, 9};
  ClassHistogram h = ExploreHistogram(x, std::vector<double>{2, 0, 3, std::nan("")}, 1, 9);
  EXPECT_EQ(h.classes[0].count, 2);
  EXPECT_EQ(h.classes[4].count, 0);  // the weight 0 does not count as 1
  EXPECT_FALSE(h.classes[4].filled);
  EXPECT_EQ(h.classes[8].count, 3);
}

TEST(Histogram, TextChartLayout) {
  std::vector<double> x{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<std::string> l = Lines(TextHistogram(x, {}, 1, 10));
  ASSERT_EQ(l.size(), 19u);  // 18 lines, each ended, and nothing after the last end
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], std::string(23, ' ') + "Horizontal Bar Chart");
  EXPECT_EQ(l[2], std::string(75, '-'));
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[4], std::string(18, ' ') + "Bar Interval    Count");
  EXPECT_EQ(l[5], std::string(8, ' ') + std::string(22, '-') + "   ------");
  EXPECT_EQ(l[6], Row("1.00 to 2.00", "2", 30));
  EXPECT_EQ(l[7], Row("2.01 to 3.00", "1", 15));
  EXPECT_EQ(l[13], Row("8.01 to 9.00", "1", 15));
  EXPECT_EQ(l[14], Row("9.00 to 10.00", "1", 15));
  EXPECT_EQ(l[15], "");
  EXPECT_EQ(l[16], std::string(75, '-'));
  EXPECT_EQ(l[17], "");
  EXPECT_EQ(l[18], "");

  std::vector<std::string> five = Lines(TextHistogram(x, {}, 1, 10, 5));
  EXPECT_EQ(five[7], Row("2.01000 to 3.00000", "1", 15));

  std::vector<std::string> flat = Lines(TextHistogram(std::vector<double>{5}, {}, 5, 5));
  EXPECT_EQ(flat[6], Row("5.00 to 5.00", "1", 30));
  EXPECT_EQ(flat[7], Row("5.01 to 5.00", "0", 0));
}

TEST(Histogram, TextChartScalesBarsOnTheCountsAndLabelsOnTheData) {
  // Weighted counts 2.6, 0.4 and 0.06: bars follow the printed counts, so the fullest
  // class (printed 3) has exactly 30 X, never more; a count printed as 0 has no bar;
  // one printed as 1 but shorter than one X shows "|".
  std::vector<double> x{0, 4.5, 9};
  std::vector<std::string> l = Lines(TextHistogram(x, std::vector<double>{2.6, 0.4, 0.06}, 0, 9));
  EXPECT_EQ(l[6], Row("0.00 to 1.00", "3", 30));
  EXPECT_EQ(l[10], Row("4.01 to 5.00", "0", 0));
  EXPECT_EQ(l[14], Row("8.00 to 9.00", "0", 0));
  std::vector<std::string> m = Lines(TextHistogram(x, std::vector<double>{40, 1, 1}, 0, 9));
  EXPECT_EQ(m[6], Row("0.00 to 1.00", "40", 30));
  EXPECT_EQ(m[14], Row("8.00 to 9.00", "1", 0) + "|");

  std::vector<double> small{0, 0.15, 0.9};
  std::vector<std::string> s = Lines(TextHistogram(small, {}, 0, 0.9));
  EXPECT_EQ(s[7], Row("0.101 to 0.200", "1", 30));

  // An interval wider than its 30 characters is written whole, not cut to a smaller bound.
  std::vector<double> big{0, 9e13};
  std::vector<std::string> b = Lines(TextHistogram(big, {}, 0, 9e13, 2));
  EXPECT_EQ(b[7], "10000000000000.01 to 20000000000000.00        0  ");
}

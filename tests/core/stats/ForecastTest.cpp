#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/Stats1.h"
#include "model/Tools1Format.h"
#include "stats/Forecast.h"

using namespace Forecast;

namespace {

// R: as.numeric(window(Nile, end = 1882))
const std::vector<double> kNile = {1120, 1160, 963, 1210, 1160, 1160, 813, 1230, 1370, 1140, 995, 935};

std::vector<std::string> Periods(int from, int n) {
  std::vector<std::string> t;
  for (int i = 0; i < n; ++i) t.push_back(std::to_string(from + i));
  return t;
}

Parameters Weights(std::vector<double> w) {
  Parameters p;
  p.length = static_cast<int>(w.size());
  p.weights = {0, 0, 0, 0, 0, 0};
  for (std::size_t k = 0; k < w.size(); ++k) p.weights[k] = w[k];
  return p;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

class ForecastRun : public ::testing::Test {
 protected:
  void SetUp() override { Stats1::SetDecimalSep("."); }
  void TearDown() override { Stats1::SetDecimalSep("."); }
};

}  // namespace

TEST_F(ForecastRun, MovingAveragesMatchR) {
  // R: x <- window(Nile, end = 1882); f <- stats::filter(x, w, sides = 1): value i
  //    forecasts row i + 1; MAD, MAD% and MD by formula over rows L + 1 to N.
  struct Case {
    std::vector<double> weights;  // Time-0 first
    double next, mad, madPercent, meanDeviation;
  } cases[] = {
      {{.25, .25, .25, .25}, 1110, 151.5625, 0.1484457652, 24.8125},
      {{.4, .3, .2, .1}, 1037.5, 168.95, NAN, 29.6},
      {{.333, .333, .333}, 1022.31, NAN, NAN, NAN},  // three .333 used as stored: .999 of the mean
  };
  for (const Case& c : cases) {
    const Result r = Forecast::Run(kNile, Periods(1871, 12), Weights(c.weights), "Flow", '.');
    EXPECT_NEAR(r.forecasts[0][12], c.next, 1e-9);
    if (!std::isnan(c.mad)) { EXPECT_NEAR(r.bias[0].mad, c.mad, 1e-9); }
    if (!std::isnan(c.madPercent)) { EXPECT_NEAR(r.bias[0].madPercent, c.madPercent, 1e-9); }
    if (!std::isnan(c.meanDeviation)) { EXPECT_NEAR(r.bias[0].meanDeviation, c.meanDeviation, 1e-9); }
  }
  // The nine values of the four-period average (rows 5 to 13), eight of them for periods
  // with an actual value. R: mean(v); sqrt(mean((v - mean(v))^2))
  const Result r = Forecast::Run(kNile, Periods(1871, 12), Parameters{}, "Flow", '.');
  EXPECT_EQ(r.stats[1].points, 8u);
  EXPECT_NEAR(r.stats[1].mean, 1123.5, 1e-9);
  EXPECT_NEAR(r.stats[1].popSd, 27.93394987, 1e-7);
  // R: mean(x); sqrt(mean((x - mean(x))^2))
  EXPECT_EQ(r.stats[0].points, 12u);
  EXPECT_NEAR(r.stats[0].mean, 1104.6666667, 1e-6);
  EXPECT_NEAR(r.stats[0].popSd, 145.4380357, 1e-6);
}

TEST_F(ForecastRun, ExponentialSmoothingMatchesHoltWinters) {
  // R: hw <- HoltWinters(x, alpha = .3, beta = FALSE, gamma = FALSE); predict(hw, 1);
  //    fitted values c(x[1], hw$fitted[, 1]); bias over rows 2 to N; statistics of rows 2 to N + 1.
  const Result r = Forecast::Run(kNile, Periods(1871, 12), Parameters{}, "Flow", '.');
  const std::vector<double>& f = r.forecasts[2];
  EXPECT_NEAR(f[12], 1061.753904, 1e-6);  // the recursion is not rounded (1061.76 if it were)
  EXPECT_NEAR(f[3], 1081.3, 1e-9);
  EXPECT_NEAR(r.bias[2].mad, 144.2320554912, 1e-9);
  EXPECT_NEAR(r.bias[2].madPercent, 0.1391989467, 1e-9);
  EXPECT_NEAR(r.bias[2].meanDeviation, 17.6503320366, 1e-9);
  EXPECT_EQ(r.stats[3].points, 12u);
  EXPECT_NEAR(r.stats[3].mean, 1115.9922964, 1e-6);
  EXPECT_NEAR(r.stats[3].popSd, 38.5485061, 1e-6);
  // R: predict(HoltWinters(x, alpha = .1, beta = FALSE, gamma = FALSE), 1)
  EXPECT_NEAR(r.forecasts[1][12], 1102.409426, 1e-6);

  // 10, 12, 15, 11 with .3: forecasts 10, 10, 10.6, 11.92 and next 11.644;
  // MAD 7.32/3, fraction (2/12 + 4.4/15 + .92/11)/3, MD -5.48/3.
  const std::vector<double> a = {10, 12, 15, 11};
  const std::vector<double> s = Smoothing(a, .3);
  EXPECT_NEAR(s[4], 11.644, 1e-12);
  const Bias b = Measure(a, s, 1);
  EXPECT_NEAR(b.mad, 7.32 / 3, 1e-12);
  EXPECT_NEAR(b.madPercent, (2.0 / 12 + 4.4 / 15 + .92 / 11) / 3, 1e-12);
  EXPECT_NEAR(b.meanDeviation, -5.48 / 3, 1e-12);
}

TEST_F(ForecastRun, ShortSeriesWeightsAndZeros) {
  // Four equal weights on 10..50: row 5 gets 25, the next row 35; the average's two values.
  const std::vector<double> five = {10, 20, 30, 40, 50};
  const Result r = Forecast::Run(five, Periods(1, 5), Parameters{}, "y", '.');
  EXPECT_TRUE(std::isnan(r.forecasts[0][3]));
  EXPECT_DOUBLE_EQ(r.forecasts[0][4], 25);
  EXPECT_DOUBLE_EQ(r.forecasts[0][5], 35);
  EXPECT_DOUBLE_EQ(r.bias[0].mad, 25);
  EXPECT_DOUBLE_EQ(r.bias[0].madPercent, 0.5);
  EXPECT_DOUBLE_EQ(r.bias[0].meanDeviation, -25);
  EXPECT_EQ(r.stats[1].points, 1u);  // row 5; the mean and deviation use rows 5 and 6
  EXPECT_DOUBLE_EQ(r.stats[1].mean, 30);
  EXPECT_DOUBLE_EQ(r.stats[1].popSd, 5);
  EXPECT_NEAR(r.stats[0].popSd, std::sqrt(200.0), 1e-12);

  // Weights are used as stored: .5 and .6 on 10 and 10 forecast 11.
  EXPECT_DOUBLE_EQ(MovingAverage(std::vector<double>{10, 10}, 2, std::vector<double>{.5, .6})[2], 11);
  EXPECT_DOUBLE_EQ(MovingAverage(std::vector<double>{10, 20, 30}, 2, std::vector<double>{.6, .4})[3], 26);

  // Fewer observations than periods: no forecast and no measure at all.
  const Result few = Forecast::Run(std::vector<double>{3, 5}, Periods(1, 2), Parameters{}, "y", '.');
  EXPECT_EQ(few.stats[1].points, 0u);
  EXPECT_TRUE(std::isnan(few.stats[1].mean));
  EXPECT_TRUE(std::isnan(few.bias[0].mad));
  // As many observations as periods: the next row alone, no observed period.
  const Result two = Forecast::Run(std::vector<double>{3, 5}, Periods(1, 2), Weights({.5, .5}), "y", '.');
  EXPECT_DOUBLE_EQ(two.forecasts[0][2], 4);
  EXPECT_EQ(two.stats[1].points, 0u);
  EXPECT_DOUBLE_EQ(two.stats[1].mean, 4);
  EXPECT_DOUBLE_EQ(two.stats[1].popSd, 0);
  EXPECT_TRUE(std::isnan(two.bias[0].meanDeviation));

  // Rows whose actual value is 0 are left out of the percentage only.
  const Bias z = Measure(std::vector<double>{0, 10, 0}, std::vector<double>{1, 12, 2}, 0);
  EXPECT_DOUBLE_EQ(z.mad, 5.0 / 3);
  EXPECT_DOUBLE_EQ(z.madPercent, 0.2);
  EXPECT_TRUE(std::isnan(Measure(std::vector<double>{0, 0}, std::vector<double>{1, 2}, 0).madPercent));
}

TEST_F(ForecastRun, NextTimeLabelOnlyAfterTwoNumbers) {
  struct Case {
    const char *prior, *last, *next;
  } cases[] = {
      {"2018", "2019", "2020"}, {"2", "4", "6"},        {"1.2", "1.4", "1.6"},
      {"2020", "2020.25", "2020.50"}, {"-3", "-2", "-1"}, {"Jan", "Feb", "*"},
      {"1", "Feb", "*"},        {"Mar", "2", "*"},      {"", "2", "*"},
  };
  for (const Case& c : cases) EXPECT_EQ(NextTimeLabel(c.prior, c.last, '.'), c.next) << c.prior << " " << c.last;
  EXPECT_EQ(NextTimeLabel("1,5", "2", ','), "2,5");
}

TEST_F(ForecastRun, TimesInTheOneOrderOfValues) {
  std::vector<double> v = {30, 10, 20, 5, 6, 7, 8};
  std::vector<std::string> t = {"3", "1", "2", "Feb", "jan", "2", "10"};
  OrderByTime(v, t, '.');
  EXPECT_EQ(t, (std::vector<std::string>{"1", "2", "2", "3", "10", "Feb", "jan"}));
  EXPECT_EQ(v, (std::vector<double>{10, 20, 7, 30, 8, 5, 6}));  // equal times keep their order
  std::vector<double> neg = {0, -1, -3, -2};
  std::vector<std::string> nt = {"0", "-1", "-3", "-2"};
  OrderByTime(neg, nt, '.');
  EXPECT_EQ(nt, (std::vector<std::string>{"-3", "-2", "-1", "0"}));
}

TEST_F(ForecastRun, TimeLabelsKeepEachLabelAsWritten) {
  const std::vector<std::string> written = {"2020.50", "", "Jan", "1.2", "Mär 2021", "-3", "a label of some length", "1.2"};
  TimeLabels labels(written);
  ASSERT_EQ(labels.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(labels[i], written[i]) << i;
  labels.resize(3);
  labels.push_back("next");
  EXPECT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[2], "Jan");
  EXPECT_EQ(labels[3], "next");
  labels.resize(6);
  EXPECT_EQ(labels[5], "");
  EXPECT_TRUE(TimeLabels().empty());

  // Both kinds of label list take the one order of values.
  std::vector<double> v1(written.size()), v2(written.size());
  for (std::size_t i = 0; i < v1.size(); ++i) v1[i] = v2[i] = static_cast<double>(i);
  std::vector<std::string> strings = written;
  TimeLabels compact(written);
  OrderByTime(v1, strings, '.');
  OrderByTime(v2, compact, '.');
  EXPECT_EQ(v1, v2);
  ASSERT_EQ(compact.size(), strings.size());
  for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(compact[i], strings[i]) << i;
  EXPECT_EQ(strings.front(), "-3");
}

// The data table's values are written as the mask "-0.000" formats them, halves and
// carries included, with either decimal separator; its labels as the label routine
// writes them.
TEST_F(ForecastRun, DataTableValuesAsTheMaskFormatsThem) {
  const std::vector<double> values = {1.0005,   2.0015,   -0.0005, -0.0004, 0.1235,   0.0625, 1.0625, -2.5e-4,
                                      999.9995, -999.9995, 123456789012.3456, 1e15, -1e20, 0,      4.35,   -7.0005};
  for (const char* sep : {".", ","}) {
    Stats1::SetDecimalSep(sep);
    // Labels that are not plain characters or are cut to the column go through the label routine.
    std::vector<std::string> times = Periods(1, static_cast<int>(values.size()));
    times[2] = "März";
    times[5] = "a label longer than its column";
    times[6] = "twelve chars";
    const Result r = Forecast::Run(values, times, Weights({.5, .5}), "y", Stats1::DecimalChar());
    const std::string report = Report({"y", "t", "t", ""}, Weights({.5, .5}), r);
    std::vector<std::string> rows;
    std::size_t at = report.find(std::string(87, '-'));
    ASSERT_NE(at, std::string::npos);
    at = report.find('\n', at) + 1;
    for (std::size_t i = 0; i <= values.size(); ++i) {
      const std::size_t end = report.find('\n', at);
      rows.push_back(report.substr(at, end - at));
      at = end + 1;
    }
    for (std::size_t i = 0; i <= values.size(); ++i) {
      auto shown = [](double v, double width) {
        return Tools1::FormatLabelB4(std::isnan(v) ? std::string("--") : Tools1::FormatMasked(v, "-0.000"), width);
      };
      std::string want = Tools1::FormatLabel(r.times[i], 12) + shown(i < values.size() ? values[i] : NAN, 15);
      for (int c = 0; c < 3; ++c) want += shown(i == 0 ? NAN : r.forecasts[static_cast<std::size_t>(c)][i], 20);
      EXPECT_EQ(rows[i], want) << sep << " row " << i;
    }
    EXPECT_NE(report.find(std::string(sep) == "." ? "1.001" : "1,001"), std::string::npos);  // 1.0005: a half up
  }
}

// A long series lists its last periods in the data table and says how many it left
// out; the summary still counts every point.
TEST_F(ForecastRun, ALongSeriesListsItsLastPeriods) {
  struct Case {
    int points;
    std::size_t listed;
    std::string note;
  } cases[] = {{1999, 2000, ""},
               {2000, 2000, "The first 1 of 2,001 periods are left out: the table lists the last 2,000."},
               {5000, 2000, "The first 3,001 of 5,001 periods are left out: the table lists the last 2,000."}};
  for (const Case& c : cases) {
    std::vector<double> values(static_cast<std::size_t>(c.points));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 7);
    const Result r = Forecast::Run(values, Periods(1, c.points), Weights({.5, .5}), "y", '.');
    const std::string report = Report({"y", "t", "t", ""}, Weights({.5, .5}), r);
    const std::string rule(87, '-');
    const std::size_t head = report.find("Data Table\n\n") + 12;
    const std::size_t top = report.find(rule), bottom = report.find(rule, top + 1);
    const std::string nextLine = report.substr(head, report.find('\n', head) - head);
    EXPECT_EQ(nextLine.rfind(c.note.empty() ? "t    " : c.note, 0), 0u) << nextLine;
    const std::string table = report.substr(top + 88, bottom - top - 88);
    EXPECT_EQ(static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n')), c.listed) << c.points;
    // The last period listed is the next interval; the first, the one that makes 2,000.
    const int firstListed = c.points + 2 - static_cast<int>(c.listed);
    EXPECT_EQ(table.substr(0, table.find(' ')), std::to_string(firstListed)) << c.points;
    EXPECT_NE(table.rfind("\n" + std::to_string(c.points + 1) + " "), std::string::npos) << c.points;
    EXPECT_NE(report.find("Data Points " + Tools1::FormatLabelB4(Tools1::FormatMasked(c.points, "#,###,###"), 15)),
              std::string::npos)
        << c.points;
  }
}

TEST_F(ForecastRun, ParametersFromTheChartSettings) {
  const Parameters p = FromArray(std::vector<double>{0, .6, .4, 9, 9, 9, 9, .2, .5});
  EXPECT_EQ(p.length, 2);
  EXPECT_EQ(p.weights[0], .6);
  EXPECT_EQ(p.weights[5], 9);
  EXPECT_EQ(p.exponent1, .2);
  EXPECT_EQ(p.exponent2, .5);
  EXPECT_EQ(FromArray(std::vector<double>{4, 0, 0, 0, 0, 0, 0, 0, 0}).length, 6);
}

TEST_F(ForecastRun, ReportOfAShortSeries) {
  // R: the smoothed values s[i] <- .3*a[i-1] + .7*s[i-1]; sqrt(mean((v - mean(v))^2)) of rows 2 to 6;
  //    the bias over rows 2 to 5, the percentage over the rows whose actual value is not 0.
  const std::vector<double> values = {10, 0, 30, 40, 50};
  const Result r =
      Forecast::Run(values, {"1.2", "1.4", "1.6", "1.8", "2.0"}, Weights({.5, .5}), "sales", '.');
  const std::string box = Lines({
      ":----------- Parameters -----------:",
      "|                                  |",
      "| Weighted Mean      Exponents     |     Definitions of Weighted Mean Time intervals",
      "|                                  |     -------------------------------------------",
      "| Time-0 = .500      Exp 1 = .100  |     Time-0 = Last known data point",
      "| Time-1 = .500      Exp 2 = .300  |     Time-1 = Prior known data point",
      "| Time-2 = .000                    |     Time-2 = Next prior known data point",
      "| Time-3 = .000                    |     Time-3 = Next prior known data point",
      "| Time-4 = .000                    |     Time-4 = Next prior known data point",
      "| Time-5 = .000                    |     Time-5 = Next prior known data point",
      "|                                  |",
      ":----------------------------------:",
      "",
      "",
  });
  const std::string rule87(87, '-');
  EXPECT_EQ(Report({"Monthly sales", "Month", "month", ""}, Weights({.5, .5}), r),
            Lines({"Forecast Model: Monthly sales by Month", std::string(86, '_'), "", ""}) + box +
                Lines({
                    "Data Table",
                    "",
                    "month                 sales      Moving Avg (2)        Exponent .10        Exponent .30",
                    rule87,
                    "1.2                  10.000                  --                  --                  --",
                    "1.4                   0.000                  --              10.000              10.000",
                    "1.6                  30.000               5.000               9.000               7.000",
                    "1.8                  40.000              15.000              11.100              13.900",
                    "2.0                  50.000              35.000              13.990              21.730",
                    "2.2                      --              45.000              17.591              30.211",
                    rule87,
                    "[*] Forecast for next (unknown) time interval",
                    "",
                    "",
                    "Statistics            sales      Moving Avg (2)        Exponent .10        Exponent .30",
                    rule87,
                    "Data Points               5                   3                   5                   5",
                    "Mean                 26.000              25.000              12.336              16.568",
                    "Pop Std Dev          18.547              15.811               3.113               8.421",
                    "",
                    "",
                    "Forecast Bias Measures           Moving Avg (2)        Exponent .10        Exponent .30",
                    rule87,
                    "Mean Absolute Deviation                  21.667              23.978              21.843",
                    "Mean Absolute Deviation%                  58.6%               71.4%               66.2%",
                    "Mean Deviation                          -21.667             -18.978             -16.843",
                }));

  // A control clause continues the heading and two blank lines follow it; a value too
  // small to show keeps no minus sign.
  const Result tiny = Forecast::Run(std::vector<double>{-0.0001, 1}, {"a", "b"}, Weights({.5, .5}), "y", '.');
  const std::string t =
      Report({"Y", "T", "t", "  Controlling for region = South"}, Weights({.5, .5}), tiny);
  EXPECT_EQ(t.rfind("Forecast Model: Y by T  Controlling for region = South\n\n\n" + std::string(86, '_') + "\n", 0),
            0u);
  EXPECT_NE(t.find("\na                     0.000                  --"), std::string::npos);
  EXPECT_NE(t.find("\n*                        --               0.500"), std::string::npos);
  EXPECT_NE(t.find("\nMean Deviation                               NA"), std::string::npos);
}

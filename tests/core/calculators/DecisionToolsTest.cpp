/*
 * Runs the queue, price elasticity, decision table and constant dollar calculators from typed
 * cells to printed text. The usual path is a Check function that turns cell texts into entries or
 * a message, a calculation on those entries, and report and summary functions whose output is
 * compared with literal text, spaces included. The decimal separator in Stats1 and the Resources
 * settings are state shared by the tests, so the fixture sets them before a test and resets them
 * after it. Input parsing takes its separator as an argument while output formatting reads it from
 * Stats1, so a comma test that covers both must set both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Resources.h"
#include "calculators/DecisionTools.h"
#include "model/Stats1.h"
#include "model/Text.h"

using namespace MgtSciTools;

namespace {

// Lines joined by line ends, each line ended.
std::string Lines(const std::vector<std::string>& lines) {
  // An empty entry becomes a blank line, so {"a", ""} gives "a\n\n". The last line is ended too,
  // which means an expected text built here also checks the line end that closes the report.
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string Underscores(int n) { return std::string(static_cast<std::size_t>(n), '_'); }

// Every test here goes through this fixture because the formatted numbers depend on the separator
// in Stats1, which outlives a single test.
class DecisionTools : public ::testing::Test {
 protected:
  // Starts from a known state whatever ran earlier in the process. The resource folder is found
  // relative to the fixtures path, two levels up, so moving either directory means changing this
  // line.
  void SetUp() override {
    Stats1::SetDecimalSep(".");
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  }
  // GoogleTest calls this after a failed ASSERT as well, so a test that stops early while the
  // separator is "," does not pass the comma on to the next one.
  void TearDown() override {
    Stats1::SetDecimalSep(".");
    Resources::ResetProperties();
  }
};

// Builds the 8 by 8 grid as the user sees it: row 0 holds the headings, row 1 the probabilities,
// rows 2 to 7 the alternatives. Column 0 holds the names, columns 1 to 6 the states, column 7 the
// expected value. Tests take a copy and change single cells.
DecisionCells ExampleTable() {
  // Default-initialised, not "{}": clang 14's front end crashes on a value-initialised
  // nested std::array of strings. The strings start empty either way.
  DecisionCells c;
  c[0] = {"States of Nature", "Growth", "Stagnation", "Inflation", "D", "E", "F", "Expected Value"};
  c[1] = {"Probability", "0.50", "0.25", "0.25", "", "", "", ""};
  c[2] = {"Bonds", "110340", "130530", "168609", "", "", "", ""};
  c[3] = {"Stocks", "125600", "121404", "167208", "", "", "", ""};
  // Rows 2 and 3 already have names, so the numbering continues from them: row 4 becomes
  // "Alternative 3" and row 7 "Alternative 6". These rows carry a name but no payoffs.
  for (int i = 4; i < 8; ++i) c[i][0] = "Alternative " + std::to_string(i - 1);
  return c;
}

}  // namespace

// ---- Report texts -----------------------------------------------------------------

TEST_F(DecisionTools, NumbersKeepEveryDigitAndTextsAreCutToTheirField) {
  // The width is a minimum. Shorter numbers are padded on the left, and the grouping commas count
  // toward it: 1,234.568 has nine characters, so a width of 10 adds one space.
  struct Case {
    double value;
    int decimals, width;
    const char* text;
  } cases[] = {
      {10, 3, 10, "    10.000"},
      {1234.5678, 3, 10, " 1,234.568"},
      {1, 0, 10, "         1"},
      {123456789, 3, 10, "123,456,789.000"},  // wider than the field: written whole
      {-2.5, 2, 7, "  -2.50"},
      {0.4197530864, 3, 7, "  0.420"},
      {NAN, 3, 10, "        NA"},
  };
  for (const Case& c : cases) EXPECT_EQ(TFormatBoth(c.value, c.decimals, c.width), c.text) << c.value;

  // Unlike numbers, texts longer than the field lose their end, here the digit 1. Shorter texts
  // are pushed to the right edge, as in the next check.
  EXPECT_EQ(TFormatOutput("Alternative 1", 12), "Alternative ");
  EXPECT_EQ(TFormatOutput("A", 12), "           A");
  EXPECT_EQ(TFormatOutput("Ünïcode", 8), " Ünïcode");  // characters, not bytes
  // No width is given, so nothing is padded; 129954.75 rounds up to the whole number.
  EXPECT_EQ(TFormatNumResult(129954.75, 0), "129,955");
  EXPECT_EQ(TFormatNumResult(2.123456789, 7), "2.12346");  // five decimals at most

  // The grouping mark changes together with the decimal separator: "," for decimals brings "."
  // between the thousands.
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(TFormatBoth(1234.5678, 3, 10), " 1.234,568");
  EXPECT_EQ(TFormatNumResult(129954.75, 0), "129.955");
}

TEST_F(DecisionTools, TimesReadAsMinutesOrHoursAndMinutes) {
  // Minutes are rounded before they are split into hours: 1.9999 hours is 119.994 minutes, which
  // becomes 120 and then 2 and 0. The plural follows the unrounded value, so 1.05 minutes prints
  // as "1 Minutes" while exactly 1 prints as "1 Minute".
  struct Case {
    double hours;
    const char* text;
  } cases[] = {
      {0.5, "   30 Minutes"},      {1, "   1 Hr"},
      {0.0175, "   1 Minutes"},    // 1.05 minutes, rounded
      {1.0 / 60, "   1 Minute"},   {0, "   0 Minute"},
      {0.25, "   15 Minutes"},     {1.5, "   1 Hrs + 30 Mins"},
      {2.25, "   2 Hrs + 15 Mins"},
      {1.9999, "   2 Hrs + 0 Mins"},  // 119.994 minutes: never "1 Hrs + 60 Mins"
      {0.9999, "   1 Hr"},            // 59.994 minutes: never "60 Minutes"
  };
  // The second argument is the number of spaces in front of the text, not a field width: "30" and
  // "1" both follow three spaces.
  for (const Case& c : cases) EXPECT_EQ(TFormatTime(c.hours, 3), c.text) << c.hours;
}

// ---- Queuing ----------------------------------------------------------------------

TEST_F(DecisionTools, QueueFiguresMatchTheFormulas) {
  // The columns are tied together, which helps when adding a row: Wq is Lq / arrival, W is Wq + 1
  // / service, and L is Lq + arrival / service. For two servers, L is 0.17507 + 0.83333 = 1.00840.
  struct Case {
    double arrival, service;
    int servers;
    double P0, Lq, Wq, W, L, waitChance;
  } cases[] = {
      // R: 1/(12-10), 10/(12*2), 10/(12-10), 100/(12*2), 1-10/12
      {10, 12, 1, 1.0 / 6, 100.0 / 24, 10.0 / 24, 0.5, 5, 10.0 / 12},
      // R: r <- 10/12; k <- 2; s <- sum(r^(0:(k-1))/factorial(0:(k-1))); a <- r^k/(factorial(k)*(1-r/k))
      //    P0 <- 1/(s+a); C <- a/(s+a); Lq <- C*(r/k)/(1-r/k)
      {10, 12, 2, 0.4117647059, 0.1750700280, 0.0175070028, 0.1008403361, 1.0084033613, 0.2450980392},
      // R: the same with 30, 12 and k <- 3
      {30, 12, 3, 0.04494382022, 3.51123595506, 0.11704119850, 0.20037453184, 6.01123595506, 0.70224719101},
  };
  for (const Case& c : cases) {
    const QueueResult q = Queue({c.arrival, c.service, c.servers});
    ASSERT_FALSE(q.explosive);
    // The expected constants carry at least ten decimals, so 1e-9 is about as tight as they allow.
    // The server count is printed on failure to tell the rows apart.
    EXPECT_NEAR(q.P0, c.P0, 1e-9) << c.servers;
    EXPECT_NEAR(q.Lq, c.Lq, 1e-9) << c.servers;
    EXPECT_NEAR(q.Wq, c.Wq, 1e-9) << c.servers;
    EXPECT_NEAR(q.W, c.W, 1e-9) << c.servers;
    EXPECT_NEAR(q.L, c.L, 1e-9) << c.servers;
    EXPECT_NEAR(q.waitChance, c.waitChance, 1e-9) << c.servers;
  }

  // A thousand servers: powers and factorials far beyond the double range.
  // R: r <- 900; k <- 1000; ls <- (0:(k-1))*log(r) - lfactorial(0:(k-1))
  //    la <- k*log(r) - lfactorial(k) - log(1 - 0.9); m <- max(ls, la)
  //    C <- exp(la-m)/(sum(exp(ls-m)) + exp(la-m)); C*0.9/0.1; -(m + log(sum(exp(ls-m)) + exp(la-m)))
  const QueueResult big = Queue({900, 1, 1000});
  // The tolerances are far smaller than before because the values themselves are small. Lq is the
  // wait chance times 0.9 / 0.1, that is 5.9267e-4 times 9, or 5.3340e-3.
  EXPECT_NEAR(big.waitChance, 5.926699664e-4, 1e-12);
  EXPECT_NEAR(big.Lq, 5.334029697e-3, 1e-11);
  EXPECT_EQ(big.P0, 0.0);  // e^-900 is below the smallest double: zero, never NaN
  // One hour of service plus the wait, which is Lq divided by the 900 arrivals. Computing with
  // plain powers would overflow long before 1000 servers and spoil this sum.
  EXPECT_NEAR(big.W, 5.334029697e-3 / 900 + 1, 1e-12);

  // A load equal to the capacity already counts as explosive, since 1 - r/k is then 0 and the
  // formulas divide by it. The loads are 12/12 = 1, 30/24 = 1.25 and 1000/1000 = 1.
  for (QueueEntries full : {QueueEntries{12, 12, 1}, QueueEntries{30, 12, 2}, QueueEntries{1000, 1, 1000}})
    EXPECT_TRUE(Queue(full).explosive) << full.arrival;
}

TEST_F(DecisionTools, QueueEntriesAreCheckedCellByCell) {
  // The messages quote the cell labels, so renaming a label means changing these texts as well.
  const std::string arrival = "\"Average Hourly Arrival Rate\" needs a number above 0.";
  const std::string service = "\"Average Hourly Service Rate\" needs a number above 0.";
  const std::string servers = "\"Number of Servers\" needs a number from 1 to 1,000.";
  // Each row spoils one cell and leaves the other two valid, so the message must name that cell.
  // The last entry, 1e999, is too large for a double and must be refused like any other count out
  // of range.
  struct Case {
    const char *a, *s, *k;
    std::string message;
  } cases[] = {
      {"", "12", "1", arrival},    {"ten", "12", "1", arrival}, {"0", "12", "1", arrival},
      {"-3", "12", "1", arrival},  {"10", "", "1", service},    {"10", "0", "1", service},
      {"10", "12", "0.5", servers}, {"10", "12", "0.99", servers}, {"10", "12", "0", servers},
      {"10", "12", "-1.5", servers}, {"10", "12", "1001", servers}, {"10", "12", "", servers},
      {"10", "12", "1e999", servers},
  };
  for (const Case& c : cases) {
    const auto checked = CheckQueue(c.a, c.s, c.k, '.');
    EXPECT_FALSE(checked.entries) << c.a << " " << c.s << " " << c.k;
    EXPECT_EQ(checked.message, c.message);
  }
  // The servers are the number cut toward zero.
  const std::pair<const char*, int> counts[] = {{"1.9", 1}, {"2.7", 2}, {"1000", 1000}, {"1000.5", 1000}};
  // The limits apply after the cut: 1000.5 becomes 1000 and passes, while 0.99 above becomes 0 and
  // fails.
  for (const auto& [text, count] : counts) {
    // Spaces around a number are accepted. An arrival rate of 900 against one server with rate 1
    // also passes, because the check looks at the cells one at a time and leaves the overload to
    // Queue.
    const auto ok = CheckQueue(" 900 ", "1", text, '.');
    ASSERT_TRUE(ok.entries) << text;
    EXPECT_EQ(ok.entries->servers, count) << text;
  }
  // The separator passed in decides how "10,5" is read; Stats1 still holds "." at this point.
  const auto comma = CheckQueue("10,5", "12", "2", ',');
  ASSERT_TRUE(comma.entries);
  EXPECT_EQ(comma.entries->arrival, 10.5);
}

TEST_F(DecisionTools, QueuingReportsOfTheExample) {
  QueueEntries in{10, 12, 1};
  // The two time rows show hours and then the same value through the time format: 10/24 hours
  // prints as 0.417 and as 25 minutes. The remaining rows have no such second text.
  EXPECT_EQ(QueuingReport(in, Queue(in)),
            Lines({"Queuing Analysis", Underscores(81), "", "",
                   "Average arrival rate per hour                             10.000",
                   "Average service rate per hour (u)                         12.000",
                   "Number of servers (k)                                          1", "",
                   "Average time a customer spends in system  (W)              0.500   30 Minutes",
                   "Average waiting time per customer, before service (Wq)     0.417   25 Minutes", "",
                   "Average number of customers in system (L)                  5.000",
                   "Average number of customers in waiting line (Lq)           4.167", "",
                   "Probability no customers in system (P0)                    0.167",
                   "Probability system is busy (p)                             0.833"}));
  // The summary leaves out the entries, the hour figures and the probabilities, and it has no line
  // end after its last line.
  EXPECT_EQ(QueuingSummary(Queue(in)),
            "\nQueuing Analysis\n\n"
            "Average time a customer spends in system (W)             30 Minutes\n"
            "Average waiting time per customer before service (Wq)    25 Minutes");

  in.servers = 2;
  // With more than one server the busy figure is the mean load per server, 10 / (2 * 12) = 0.417,
  // and its label changes to "mean p". It is not the chance of waiting, which is 0.245 for these
  // entries.
  const std::string two = QueuingReport(in, Queue(in));
  for (const char* line : {"Average time a customer spends in system  (W)              0.101   6 Minutes\n",
                           "Average waiting time per customer, before service (Wq)     0.018   1 Minutes\n",
                           "Average number of customers in system (L)                  1.008\n",
                           "Probability no customers in system (P0)                    0.412\n",
                           "Probability system is busy (mean p)                        0.417\n"})
    EXPECT_NE(two.find(line), std::string::npos) << line;

  // Two servers at 12 an hour handle 24, fewer than the 30 that arrive, so both texts switch to
  // the explosive notice and print no figures.
  in.arrival = 30;
  const QueueResult full = Queue(in);
  EXPECT_EQ(QueuingReport(in, full), "\nQueuing Analysis\n" + Underscores(81) +
                                         "\n\n"
                                         "This is an explosive Queue.  The average arrival rate \n"
                                         "must be less than the product of the number of \n"
                                         "servers times the average service rate.");
  // Compared in full because it is not a copy of the report's notice: it breaks the lines
  // elsewhere, has no rule and does not begin with a line end.
  EXPECT_EQ(QueuingSummary(full),
            "Queuing Analysis\n\n"
            "This is an explosive Queue.  The average arrival rate must be less than\n"
            "the product of the number of servers times the average service rate.");
}

// ---- Price elasticity -------------------------------------------------------------

TEST_F(DecisionTools, ElasticityReportOfTheExample) {
  // R: the arc formulas stepped from 0.50 by 0.01 until revenue covers costs (64 steps).
  const ElasticityEntries in{0.35, 0.50, 0.75, 1262080, 1088000, 816000, 0.02};
  // The entries are positional: prior, current and new price, prior and current demand, fixed
  // cost, unit variable cost. Swapping two of them would still compile, as they are all numbers.
  const ElasticityResult r = Elasticity(in);
  // The arc formula divides each change by the midpoint: demand falls 174,080 on 1,175,040 and the
  // price rises 0.15 on 0.425, so 0.14815 / 0.35294 = 0.41975.
  EXPECT_NEAR(r.elasticity, 0.41975308642, 1e-10);
  EXPECT_NEAR(r.newDemand, 905323.45679, 1e-4);
  EXPECT_NEAR(r.breakevenDemand, 731557.964469, 1e-5);
  // 0.50 plus 64 steps of 0.01 gives the breakeven price 1.14, the first at which revenue reaches
  // the total costs. That is why the net revenue there is a little above 0, at 3,344.92, and not
  // exactly 0.
  EXPECT_EQ(r.iterations, 64);
  // Entered demands print whole, while estimated ones keep two decimals. The rows can be checked
  // down a column: for the current price, 544,000 - 816,000 - 21,760 = -293,760.
  EXPECT_EQ(ElasticityReport(in, r),
            Lines({"Price Elasticity of Demand", Underscores(81), "", "",
                   "Arc Price Elasticity                         0.420",
                   "Price Interval                                0.01",
                   "Unit Variable Cost                            0.02",
                   "Iterations                                      64",
                   "Breakeven Price Given Arc Elasticity          1.14", "", "",
                   "Summary of Calculations Using Arc Price Elasticity", std::string(82, '-'),
                   "                     Actual Price and Demand          Estimate Using Elasticity  ",
                   "                 -------------------------------   -------------------------------",
                   "Conditions                Prior          Current        New Price        Breakeven", "",
                   "Price                      0.35             0.50             0.75             1.14",
                   "Demand (n)            1,262,080        1,088,000       905,323.46       731,557.96",
                   "Fixed Cost           816,000.00       816,000.00       816,000.00       816,000.00",
                   "Variable Cost         25,241.60        21,760.00        18,106.47        14,631.16",
                   "Total Costs          841,241.60       837,760.00       834,106.47       830,631.16",
                   "Total Revenue        441,728.00       544,000.00       678,992.59       833,976.08",
                   "                 -----------------------------------------------------------------",
                   "Net Revenue         -399,513.60      -293,760.00      -155,113.88         3,344.92", ""}));
  // The price has three decimals here but two in the report, so the two texts cannot share one
  // formatted value.
  EXPECT_EQ(ElasticitySummary(r),
            "\n\nPrice Elasticity of Demand\n\n"
            "Arc Price Elasticity of Demand     0.420\n"
            "Breakeven Price Given Elasticity   1.140");
}

TEST_F(DecisionTools, ElasticDemandFallsAsThePriceRises) {
  // E = |(-20/90) / (1/10.5)| = 2.333; demand at 12: 80 - 80 * 2.333 * (1/11.5) = 63.77.
  const ElasticityEntries in{10, 11, 12, 100, 80, 100, 1};
  const ElasticityResult r = Elasticity(in);
  // The exact fraction is (20/90) * 10.5 = 7/3. The demand falls while the price rises, and the
  // result is kept positive.
  EXPECT_NEAR(r.elasticity, 7.0 / 3, 1e-12);
  EXPECT_NEAR(r.newDemand, 80 - 80 * (7.0 / 3) / 11.5, 1e-9);
  EXPECT_EQ(Text::NumStr(std::round(r.newDemand * 100) / 100), "63.77");
  // A price below the current one raises the estimate.
  EXPECT_GT(DemandAt(in, r.elasticity, 10.5), 80);
  // 80 x 11 = 880 already covers 100 + 80: the report says so instead of naming 12.00.
  EXPECT_EQ(r.outcome, Breakeven::CurrentCovers);
  // No step is taken when the current price already pays, so the count stays 0 and the breakeven
  // price is the current one.
  EXPECT_EQ(r.iterations, 0);
  const std::string report = ElasticityReport(in, r);
  // The notice takes the place of the price in this row, but the table below still fills its
  // breakeven column, with the current price 11.00.
  EXPECT_NE(report.find("\nBreakeven Price Given Arc Elasticity   <Current Price Covers Costs>\n"), std::string::npos);
  EXPECT_NE(report.find("\nPrice                     10.00            11.00            12.00            11.00\n"),
            std::string::npos);
  // Takes the text after the last line end, which works because the summary does not end with one.
  EXPECT_EQ(ElasticitySummary(r).substr(ElasticitySummary(r).rfind('\n') + 1),
            "Breakeven Price Given Elasticity   <Current Price Covers Costs>");
}

TEST_F(DecisionTools, ABreakevenSearchThatFindsNoPrice) {
  // Chosen so that no price can pay. The estimated demand reaches 0 at a price of 10, and below
  // that the revenue stays far under the fixed cost of 1000.
  const ElasticityEntries in{1, 2, 3, 100, 60, 1000, 0.1};
  const ElasticityResult r = Elasticity(in);
  EXPECT_NEAR(r.elasticity, 0.75, 1e-12);
  EXPECT_NEAR(r.newDemand, 42, 1e-9);
  EXPECT_EQ(r.outcome, Breakeven::None);
  // The search is bounded, and the count passes the limit by one when it gives up. The last price
  // tried is 2 + 10,000,000 * 0.01 = 100,002.00, as the table row below shows.
  EXPECT_EQ(r.iterations, 10000001);
  const std::string report = ElasticityReport(in, r);
  EXPECT_NE(report.find("\nIterations                              10,000,001\n"), std::string::npos);
  EXPECT_NE(report.find("\nBreakeven Price Given Arc Elasticity   <No Equilibrium Price>\n"), std::string::npos);
  EXPECT_NE(report.find("\nPrice                      1.00             2.00             3.00       100,002.00\n"),
            std::string::npos);
  // The estimate is not held at 0. For very high prices the arc formula tends to 60 - 60 * 0.75 *
  // 2 = -30.
  EXPECT_NE(report.find("\nDemand (n)                  100               60            42.00           -30.00\n"),
            std::string::npos);

  // At a billion or more there is no interval: the current price is tried once.
  const ElasticityResult huge = Elasticity({2e9, 1e9, 1.5e9, 100, 80, 1e12, 1});
  // With a step of 0 the price would never move, so the search has to stop after a single try
  // instead of running to its limit.
  EXPECT_EQ(huge.step, 0);
  EXPECT_EQ(huge.outcome, Breakeven::None);
  EXPECT_EQ(huge.iterations, 1);
  // The same prices with a fixed cost of 1 pay at once: 80 times 1e9 is far above 1 + 80.
  EXPECT_EQ(Elasticity({2e9, 1e9, 1.5e9, 100, 80, 1, 1}).outcome, Breakeven::CurrentCovers);
}

TEST_F(DecisionTools, PriceIntervalsByBand) {
  // The lower end of a band belongs to it: 9.99 still steps by 0.01, while 10 steps by 1. The
  // pairs sit on or next to the band edges, where a wrong comparison would show.
  const std::pair<double, double> bands[] = {{9.99, 0.01},     {10, 1},          {99, 1},        {100, 10},
                                             {9999, 10},       {10000, 100},     {100000, 10000},
                                             {999999, 10000},  {1e6, 1e5},       {1e7, 1e6},
                                             {1e8, 1e7},       {1e9, 0}};
  for (auto [price, step] : bands) EXPECT_EQ(PriceInterval(price), step) << price;
}

TEST_F(DecisionTools, ElasticityEntriesAreCheckedCellByCell) {
  // The cells come in the same order as the fields of ElasticityEntries, and the cell numbers in
  // the cases index into this array.
  const std::array<std::string, 7> good = {"0.35", "0.50", "0.75", "1262080", "1088000", "816000", "0.02"};
  // The last two cases hold valid numbers that fail together: equal prices make the price change
  // 0, and demands of opposite sign make the demand midpoint 0. Either would put a 0 under a
  // division. The negative demand itself is not refused.
  struct Case {
    int cell;
    const char* text;
    std::string message;
  } cases[] = {
      {0, "", "\"Prior Price\" needs a number above 0."},
      {1, "-1", "\"Current Price\" needs a number above 0."},
      {2, "abc", "\"New Price\" needs a number above 0."},
      {2, "0", "\"New Price\" needs a number above 0."},
      {3, "", "\"Prior Demand (n)\" needs a number."},
      {6, "x", "\"Unit Variable Cost\" needs a number."},
      {1, "0.35", "\"Prior Price\" and \"Current Price\" must differ: the elasticity comes from the change between them."},
      {4, "-1262080", "\"Prior Demand (n)\" and \"Current Demand (n)\" must not add up to 0."},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one spoiled cell does not remain for the next.
    auto cells = good;
    cells[static_cast<std::size_t>(c.cell)] = c.text;
    const auto checked = CheckElasticity(cells, '.');
    EXPECT_FALSE(checked.entries) << c.cell << " " << c.text;
    EXPECT_EQ(checked.message, c.message);
  }
  EXPECT_TRUE(CheckElasticity(good, '.').entries);
  EXPECT_TRUE(CheckElasticity({"0,35", "0,50", "0,75", "1262080", "1088000", "816000", "0,02"}, ',').entries);
}

// ---- Decision table ---------------------------------------------------------------

TEST_F(DecisionTools, DecisionTableOfTheExample) {
  const DecisionCells c = ExampleTable();
  const auto checked = CheckDecisionTable(c, '.');
  ASSERT_TRUE(checked.entries) << checked.message;
  // The lists hold positions counted from the first state column and the first alternative row,
  // not grid indices. State 0 is column 1 and alternative 0 is row 2. Columns D, E and F have no
  // probability and are left out.
  EXPECT_EQ(checked.entries->states, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(checked.entries->alternatives, (std::vector<int>{0, 1}));
  const DecisionResult r = ExpectedValues(*checked.entries);
  // R: sum(c(.5, .25, .25) * c(110340, 130530, 168609)); the same for 125600, 121404, 167208
  EXPECT_DOUBLE_EQ(r.expected[0], 129954.75);
  // 0.5 * 125,600 + 0.25 * 121,404 + 0.25 * 167,208 = 62,800 + 30,351 + 41,802 = 134,953.
  EXPECT_DOUBLE_EQ(r.expected[1], 134953.00);
  // Unused states and unnamed payoff rows take no space: the report has three state columns and
  // two alternatives. The stored 129,954.75 is rounded only when it is printed.
  EXPECT_EQ(DecisionReport(c, *checked.entries, r),
            Lines({"Decision Table", "",
                   "States of Nature      Growth  Stagnation   Inflation    Expected Value",
                   "     Probability        0.50        0.25        0.25                  ", Underscores(88), "",
                   "", "           Bonds     110,340     130,530     168,609           129,955",
                   "          Stocks     125,600     121,404     167,208           134,953"}));
  EXPECT_EQ(DecisionSummary(r),
            "\nDecision Table\n\nThe maximum expected value is 134,953\nThe minimum expected value is 129,955\n");
  EXPECT_EQ(ExpectedValueText(r.expected[0]), "129,955");
}

TEST_F(DecisionTools, StatesAndAlternativesAreTakenWhereverTheyStand) {
  // Gaps are left on purpose between the used columns 1, 4 and 6 and the used rows 3 and 6, so
  // that code mixing up list positions and grid positions would fail.
  DecisionCells c;
  c[0] = {"States of Nature", "A", "B", "C", "D", "E", "F", "Expected Value"};
  c[1] = {"Probability", "0.5", "", "", "0.25", "", "0.25", ""};
  c[3] = {"Second", "10", "", "", "20", "", "40", ""};  // alternative row 2; row 1 left empty
  // The 999 stands under state B, which has no probability, so it must not enter the expected
  // value or cause a message.
  c[6] = {"Fifth", "-100", "999", "", "0", "", "1500.25", ""};
  const auto checked = CheckDecisionTable(c, '.');
  ASSERT_TRUE(checked.entries) << checked.message;
  // Columns 1, 4 and 6 become states 0, 3 and 5; in the same way rows 3 and 6 become alternatives
  // 1 and 4.
  EXPECT_EQ(checked.entries->states, (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(checked.entries->alternatives, (std::vector<int>{1, 4}));
  const DecisionResult r = ExpectedValues(*checked.entries);
  EXPECT_DOUBLE_EQ(r.expected[0], 0.5 * 10 + 0.25 * 20 + 0.25 * 40);
  EXPECT_DOUBLE_EQ(r.expected[1], 0.5 * -100 + 0.25 * 1500.25);  // the typed value, not 1,500
  // Results are indexed by place in the list of alternatives, so expected[1] belongs to row 6. Its
  // value is -50 + 375.0625 = 325.0625, against 20 for row 3.
  EXPECT_EQ(r.max, r.expected[1]);
  EXPECT_EQ(r.min, r.expected[0]);
  const std::string report = DecisionReport(c, *checked.entries, r);
  EXPECT_NE(report.find("\n          Second          10          20          40                20\n"),
            std::string::npos);
  EXPECT_NE(report.find("\n           Fifth        -100           0       1,500               325\n"),
            std::string::npos);
}

TEST_F(DecisionTools, DecisionEntriesAreCheckedCellByCell) {
  // Each case writes one text into a fresh example table. In the last one, a payoff in a column
  // without a probability still makes row 4 count as an alternative, so its missing payoff under
  // the first state is reported.
  struct Case {
    int row, col;
    const char* text;
    std::string message;  // empty: accepted
  } cases[] = {
      {1, 1, ".7", ""},  // .7, .2, .1 add up to just below 1 in floating point
      {1, 4, ".05", "The probabilities must sum to 1."},  // .5, .25, .25, .05
      {1, 3, ".2", "The probabilities must sum to 1."},   // .5, .25, .2
      {1, 2, "-0.25", "The probability of \"Stagnation\" needs a number from 0 to 1."},
      {1, 2, "1.5", "The probability of \"Stagnation\" needs a number from 0 to 1."},
      {1, 2, "half", "The probability of \"Stagnation\" needs a number from 0 to 1."},
      {2, 3, "", "\"Bonds\" needs a payoff under \"Inflation\"."},
      {3, 2, "lots", "The payoff of \"Stocks\" under \"Stagnation\" is not a number."},
      {4, 5, "7", "\"Alternative 3\" needs a payoff under \"Growth\"."},  // a payoff takes the row
  };
  for (const Case& k : cases) {
    DecisionCells c = ExampleTable();
    // This case needs a whole new probability row, because .7 beside the example's .25 and .25
    // would not sum to 1. It passes only if the sum is compared with a tolerance.
    if (std::string(k.text) == ".7") c[1] = {"Probability", ".7", ".2", ".1", "", "", "", ""};
    else c[k.row][k.col] = k.text;
    const auto checked = CheckDecisionTable(c, '.');
    EXPECT_EQ(checked.message, k.message) << k.text;
    // Entries and message exclude each other: an accepted table has an empty message, a refused
    // one has no entries.
    EXPECT_EQ(checked.entries.has_value(), k.message.empty()) << k.text;
  }
  DecisionCells empty = ExampleTable();
  // Clears the payoffs but not column 0, which shows that a name alone does not make an
  // alternative.
  for (int i = 2; i < 8; ++i)
    for (int j = 1; j < 8; ++j) empty[i][j].clear();
  EXPECT_EQ(CheckDecisionTable(empty, '.').message, "Enter the payoffs of at least one alternative.");
  DecisionCells none = ExampleTable();
  // Without probabilities there are no states and the sum is 0, so this message comes although the
  // payoffs are still there.
  none[1] = {"Probability", "", "", "", "", "", "", ""};
  EXPECT_EQ(CheckDecisionTable(none, '.').message, "The probabilities must sum to 1.");
}

// ---- Constant dollars -------------------------------------------------------------

TEST_F(DecisionTools, PriceIndexTableHoldsThePublishedAnnualAverages) {
  // CPI-U, U.S. city average, all items, annual averages, 1982-84 = 100 (U.S. Bureau of
  // Labor Statistics), one row a decade from 1910; 0 where the table has no year.
  const double decades[][10] = {
      {0, 0, 0, 9.9, 10.0, 10.1, 10.9, 12.8, 15.1, 17.3},
      {20.0, 17.9, 16.8, 17.1, 17.1, 17.5, 17.7, 17.4, 17.1, 17.1},
      {16.7, 15.2, 13.7, 13.0, 13.4, 13.7, 13.9, 14.4, 14.1, 13.9},
      {14.0, 14.7, 16.3, 17.3, 17.6, 18.0, 19.5, 22.3, 24.1, 23.8},
      {24.1, 26.0, 26.5, 26.7, 26.9, 26.8, 27.2, 28.1, 28.9, 29.1},
      {29.6, 29.9, 30.2, 30.6, 31.0, 31.5, 32.4, 33.4, 34.8, 36.7},
      {38.8, 40.5, 41.8, 44.4, 49.3, 53.8, 56.9, 60.6, 65.2, 72.6},
      {82.4, 90.9, 96.5, 99.6, 103.9, 107.6, 109.6, 113.6, 118.3, 124.0},
      {130.7, 136.2, 140.3, 144.5, 148.2, 152.4, 156.9, 160.5, 163.0, 166.6},
      {172.2, 177.1, 179.9, 184.0, 188.9, 195.3, 201.6, 207.342, 215.303, 214.537},
      {218.056, 224.939, 229.594, 232.957, 236.736, 237.017, 240.007, 245.12, 251.104, 0},
  };
  const std::string text = Resources::CpiUAnnual();
  ASSERT_NE(text.find("Bureau of Labor Statistics"), std::string::npos);
  std::vector<double> values;
  std::int64_t first = 0;
  ASSERT_TRUE(ParseIndexTable(text, values, first));
  EXPECT_EQ(first, 1913);
  // 1913 to 2018 inclusive is 2018 - 1913 + 1 = 106 years. The check must stop the test on
  // failure, because the loop below indexes into the vector.
  ASSERT_EQ(values.size(), 106u);
  for (int year = 1910; year < 2020; ++year) {
    // The rows start at 1910, so the tens pick the row and the last digit the column: 2007 is row
    // 9, column 7, which holds 207.342. The loop starts at 1910 to cover the empty years before
    // the table as well.
    const double expected = decades[(year - 1910) / 10][year % 10];
    const auto v = CPIU(year);
    if (expected == 0) {
      EXPECT_FALSE(v) << year;
      continue;
    }
    ASSERT_TRUE(v) << year;
    // Exact comparison is right here: the same decimal text gives the same double, and no
    // arithmetic is done on it.
    EXPECT_EQ(*v, expected) << year;
    EXPECT_EQ(values[static_cast<std::size_t>(year - 1913)], expected) << year;
  }
  for (std::int64_t year : {0LL, -5LL, 1912LL, 2019LL, 9999LL}) EXPECT_FALSE(CPIU(year)) << year;

  std::vector<double> v;
  // The years must follow one another without a gap and each value must be a positive number. A
  // text with nothing but notes is refused too, so an empty table cannot pass as a valid one.
  for (const char* damaged : {"", "# notes only\n", "1913 9.9\n1915 10.1\n", "1913 9.9\n1914 x\n", "1913 -1\n"})
    EXPECT_FALSE(ParseIndexTable(damaged, v, first)) << damaged;
}

TEST_F(DecisionTools, DefaultIndexOnlyForAYearTheTableHolds) {
  // The result is empty both for years outside the table and for texts that are not a whole year,
  // such as 2008.5. Found values are written with three decimals, so 9.9 becomes "9.900".
  struct Case {
    const char* year;
    char sep;
    const char* index;
  } cases[] = {
      {"2008", '.', "215.303"}, {"2018", '.', "251.104"}, {" 1913 ", '.', "9.900"}, {"2008", ',', "215,303"},
      {"1850", '.', ""},        {"2030", '.', ""},        {"999", '.', ""},         {"10000", '.', ""},
      {"", '.', ""},            {"abc", '.', ""},         {"2008.5", '.', ""},      {"1.25", '.', ""},
  };
  for (const Case& c : cases) {
    // The index text goes back into a cell that is parsed later, so it must be written with the
    // separator the user types.
    Stats1::SetDecimalSep(std::string(1, c.sep));
    EXPECT_EQ(DefaultIndexText(c.year, c.sep), c.index) << c.year;
  }
}

TEST_F(DecisionTools, ConstantDollarsReportOfTheExample) {
  // The index values travel as text, the way a user's cells would, so this also shows that a
  // default index can be read back by the check.
  const auto checked = CheckConstantDollars("80000", "2008", "2018", DefaultIndexText("2008", '.'),
                                            DefaultIndexText("2018", '.'), '.');
  ASSERT_TRUE(checked.entries) << checked.message;
  // R: 80000*251.104/215.303; 80000*215.303/251.104
  EXPECT_EQ(ConstantDollarsReport(*checked.entries),
            Lines({"Constant Dollars Using CPI", Underscores(81), "", "",
                   "Base Dollars               $80,000.00      CPI",
                   "Base Year                        2008   215.303",
                   "Comparison Year                  2018   251.104", "", "",
                   "Inflation Factor      1.166", std::string(27, '-'),
                   "Value of $80,000.00 from 2008 dollars to 2018 dollars = $93,302.56", "", "",
                   "Deflation Factor      0.857", std::string(27, '-'),
                   "Value of $80,000.00 from 2018 dollars to 2008 dollars = $68,594.05", "", "",
                   "Note: The default CPIs can be changed by selecting the SumStat CPI cell and entering a "
                   "different CPI.",
                   "", ""}));
  // Both directions are given for the same pair of years: the first multiplies by 251.104 /
  // 215.303, the second by its inverse.
  EXPECT_EQ(ConstantDollarsSummary(*checked.entries),
            "\nConstant Dollars\n\n"
            "Value of $80,000.00 from 2008 dollars to 2018 dollars = $93,302.56\n"
            "Value of $80,000.00 from 2018 dollars to 2008 dollars = $68,594.05");
  // The example's answer states these figures.
  EXPECT_NE(ConstantDollarsExampleText(true).find("about $68,594 in 2018"), std::string::npos);
  EXPECT_NE(ConstantDollarsExampleText(true).find("about $93,303 per year"), std::string::npos);
  // With false, the grouping mark in the text is a period, so 93.303 here is the same ninety-three
  // thousand as above.
  EXPECT_NE(ConstantDollarsExampleText(false).find("about $93.303 per year"), std::string::npos);
}

TEST_F(DecisionTools, ConstantDollarsEntriesAndOddAmounts) {
  // An empty index gets one of two messages. If the year lies outside the table, the text names
  // the year and the range held; if the year is in the table, as 2018 is, it just asks for a
  // number above 0.
  struct Case {
    const char *amount, *base, *comp, *baseIndex, *compIndex;
    std::string message;
  } cases[] = {
      {"", "2008", "2018", "215.303", "251.104", "\"Dollar Amount\" needs a number other than 0."},
      {"abc", "2008", "2018", "215.303", "251.104", "\"Dollar Amount\" needs a number other than 0."},
      {"0", "2008", "2018", "215.303", "251.104", "\"Dollar Amount\" needs a number other than 0."},
      {"80000", "", "2018", "215.303", "251.104", "\"Base Year\" needs a year."},
      {"80000", "2008", "soon", "215.303", "251.104", "\"Comparison Year\" needs a year."},
      {"80000", "1850", "2018", "", "251.104",
       "The built-in \"CPI-U\" holds the years 1913 to 2018: type the \"CPI-U\" of the \"Base Year\" 1850."},
      {"80000", "2008", "2025", "215.303", "",
       "The built-in \"CPI-U\" holds the years 1913 to 2018: type the \"CPI-U\" of the \"Comparison Year\" 2025."},
      {"80000", "2008", "2018", "215.303", "", "The \"CPI-U\" of the \"Comparison Year\" needs a number above 0."},
      {"80000", "2008", "2018", "215.303", "0", "The \"CPI-U\" of the \"Comparison Year\" needs a number above 0."},
      {"80000", "2008", "2018", "215.303", "-1", "The \"CPI-U\" of the \"Comparison Year\" needs a number above 0."},
  };
  for (const Case& c : cases) {
    const auto checked = CheckConstantDollars(c.amount, c.base, c.comp, c.baseIndex, c.compIndex, '.');
    EXPECT_FALSE(checked.entries) << c.amount;
    EXPECT_EQ(checked.message, c.message);
  }

  // A negative amount is taken; the same year both ways changes nothing; a typed index is used.
  auto neg = CheckConstantDollars("-500", "2008", "2008", "215.303", "215.303", '.');
  ASSERT_TRUE(neg.entries);
  // The minus sign stands before the dollar sign. With the same year and index on both sides the
  // factor is 1, so the amount comes back unchanged.
  EXPECT_EQ(ConstantDollarsSummary(*neg.entries),
            "\nConstant Dollars\n\n"
            "Value of -$500.00 from 2008 dollars to 2008 dollars = -$500.00\n"
            "Value of -$500.00 from 2008 dollars to 2008 dollars = -$500.00");
  // The typed 200 must win over the table's 251.104 for 2018. The factor is 215.303 / 200 =
  // 1.0765, so 100 becomes 107.65.
  auto typed = CheckConstantDollars("100", "2018", "2008", "200", "215.303", '.');
  ASSERT_TRUE(typed.entries);
  const std::string report = ConstantDollarsReport(*typed.entries);
  EXPECT_NE(report.find("\nInflation Factor      1.077\n"), std::string::npos);
  EXPECT_NE(report.find("\nValue of $100.00 from 2018 dollars to 2008 dollars = $107.65\n"), std::string::npos);

  // Decimal comma: amounts and index values read and written with ",".
  Stats1::SetDecimalSep(",");
  // The amount keeps its half dollar: 80,000.50 * 251.104 / 215.303 = 93,303.14, where 80,000
  // alone gives 93,302.56.
  auto comma = CheckConstantDollars("80000,5", "2008", "2018", "215,303", "251,104", ',');
  ASSERT_TRUE(comma.entries);
  EXPECT_NE(ConstantDollarsReport(*comma.entries).find("\nBase Year                        2008   215,303\n"),
            std::string::npos);
  EXPECT_NE(ConstantDollarsSummary(*comma.entries).find("$80.000,50 from 2008 dollars to 2018 dollars = $93.303,14"),
            std::string::npos);
}

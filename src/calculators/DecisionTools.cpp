/*
 * Holds the calculations and texts of four decision tools: queuing, price elasticity with a
 * breakeven search, a decision table of expected values, and constant dollars. Each tool works in
 * stages: a check turns typed cells into numeric entries or a message, a calculation works on the
 * entries, and report and summary functions lay out the result. The calculations rely on what the
 * checks have ruled out, such as zero divisors, so the check has to come first. Nothing is kept
 * between calls; the price index table is read again from the resources for each lookup.
 */
#include "calculators/DecisionTools.h"

#include <algorithm>
#include <cmath>

#include "base/Resources.h"
#include "calculators/CountEntry.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"

namespace MgtSciTools {

namespace {

constexpr std::string_view kEol = OutputLog::EOL;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A number's text right-aligned in width characters, never cut.
std::string FitWhole(const std::string& text, int width) {
  const auto len = static_cast<int>(Text::Len(text));
  return len >= width ? text : std::string(static_cast<std::size_t>(width - len), ' ') + text;
}

// A number in a table column: right-aligned, and kept apart from its left neighbour by a
// blank when it is wider than the column.
std::string TableNumber(const std::string& text, int width) {
  return static_cast<int>(Text::Len(text)) >= width ? " " + text : FitWhole(text, width);
}

// A finite number in a cell, or nothing (empty, not a number, or out of the double range).
std::optional<double> Number(std::string_view text, char decimalSep) { return calc::UsableNumber(text, decimalSep); }

std::string Rule(int n, std::string_view c) { return Tools1::StringChr(n, c); }

// A report's title, its rule of 81 underscores and two empty lines.
std::string Head(std::string_view title) {
  return std::string(title) + std::string(kEol) + Rule(81, "_") + std::string(kEol) + std::string(kEol) +
         std::string(kEol);
}

}  // namespace

// ---- Report texts -----------------------------------------------------------------

std::string TFormatNumResult(double value, int decimals) {
  // Decimals outside 0 to 5 are brought to the nearer limit, so the mask stays valid: 2 gives
  // "##,##0.00", and -1 gives the whole-number mask.
  const int d = std::clamp(decimals, 0, 5);
  return Tools1::FormatMasked(value, d == 0 ? std::string("##,##0") : "##,##0." + std::string(d, '0'));
}

// Right-aligns names and headings, and cuts a text that is too long to its first characters:
// "Alternative 1" has 13, so width 12 drops the 1. Numbers go through FitWhole or TableNumber
// instead, because a cut number would read as a different value.
std::string TFormatOutput(std::string_view text, int width) {
  const auto len = static_cast<std::int64_t>(Text::Len(text));
  if (width <= 0) return {};
  if (len > width) return Text::Left(text, width);
  return std::string(static_cast<std::size_t>(width - len), ' ') + std::string(text);
}

std::string TFormatBoth(double value, int decimals, int width) {
  // At most 4 decimals here. A number wider than the field is kept whole, which pushes the rest of
  // its line to the right.
  const int d = std::clamp(decimals, 0, 4);
  const std::string mask = d == 0 ? std::string("-##,##0") : "-##,##0." + std::string(d, '0');
  return FitWhole(Tools1::FormatMasked(value, mask), width);
}

// Writes a time in hours as words after indent blanks: 0.25 gives "15 Minutes", 1.5 gives "1 Hrs +
// 30 Mins". A negative indent counts as 0.
std::string TFormatTime(double hours, int indent) {
  const std::string pad(static_cast<std::size_t>(std::max(indent, 0)), ' ');
  const double exactMinutes = hours * 60;
  // Rounding to whole minutes comes before the split into hours, so the minutes part cannot show
  // 60: 1.999 hours is 119.94 minutes, rounded to 120, and reads "2 Hrs + 0 Mins".
  const double minutes = std::round(exactMinutes);
  if (hours < 1 && minutes < 60)
    return pad + Tools1::FormatMasked(minutes, "0") + (exactMinutes <= 1 ? " Minute" : " Minutes");
  // Also reached from just under an hour: 0.995 hours is 59.7 minutes and rounds to 60.
  if (minutes == 60) return pad + "1 Hr";
  const double whole = std::floor(minutes / 60);
  return pad + Tools1::FormatMasked(whole, "0") + " Hrs + " + Tools1::FormatMasked(minutes - whole * 60, "0") +
         " Mins";
}

// ---- Queuing ----------------------------------------------------------------------

Checked<QueueEntries> CheckQueue(std::string_view arrival, std::string_view service, std::string_view servers,
                                 char decimalSep) {
  // Entries are checked in the order of the parameters and the first failure returns its message.
  // The entries are filled in only at the end, so a refused check holds none.
  Checked<QueueEntries> out;
  QueueEntries e;
  const auto a = Number(arrival, decimalSep);
  if (!a || *a <= 0) {
    out.message = Quoted("Average Hourly Arrival Rate") + " needs a number above 0.";
    return out;
  }
  const auto s = Number(service, decimalSep);
  if (!s || *s <= 0) {
    out.message = Quoted("Average Hourly Service Rate") + " needs a number above 0.";
    return out;
  }
  // The count is the number cut toward zero: 1.9 is one server, 0.5 none.
  const auto k = Number(servers, decimalSep);
  // An unreadable text becomes 0 and fails the range test with the other bad counts. The test is
  // made on the double, so the later conversion to int only sees 1 to kMaxServers.
  const double count = k ? std::trunc(*k) : 0;
  if (count < 1 || count > kMaxServers) {
    out.message = Quoted("Number of Servers") + " needs a number from 1 to 1,000.";
    return out;
  }
  e.arrival = *a;
  e.service = *s;
  e.servers = static_cast<int>(count);
  out.entries = e;
  return out;
}

// Steady-state figures for random arrivals shared by k equal servers, with times in hours. Needs
// positive rates and at least one server, as CheckQueue ensures. W and L cover the whole system,
// Wq and Lq only the waiting line.
QueueResult Queue(const QueueEntries& in) {
  QueueResult q;
  const double lambda = in.arrival, mu = in.service;
  const int k = in.servers;
  q.load = lambda / mu;
  q.busy = q.load / k;
  // Equality counts as explosive too: at lambda = k * mu the divisors below, mu - lambda or 1 -
  // rho, would be 0. Only load and busy have been calculated at this point, so callers must test
  // explosive before using the other measures.
  if (lambda >= k * mu) {
    q.explosive = true;
    return q;
  }
  // One server has closed formulas. With 5 arrivals and a service rate of 6 per hour, W is 1 hour,
  // Wq 5/6 of an hour, L 5 customers and P0 1/6.
  if (k == 1) {
    q.W = 1 / (mu - lambda);
    q.Wq = lambda / (mu * (mu - lambda));
    q.L = lambda / (mu - lambda);
    q.Lq = lambda * lambda / (mu * (mu - lambda));
    q.P0 = 1 - q.busy;
    q.waitChance = q.busy;
    return q;
  }
  // sum_{i<k} r^i/i! and r^k/k! by the ratio of neighbouring terms, both scaled down
  // together whenever they grow large; logScale keeps the natural log of the factor taken
  // out. Only ratios of the two and the logarithm of P0 leave the loop, so nothing
  // overflows however many servers there are.
  const double r = q.load, rho = q.busy;
  // Leaves ample room below the largest double. Here r is less than k, so one step multiplies the
  // term by less than k, and it cannot overflow before the test that follows.
  constexpr double kBig = 1e250;
  const double kBigLog = std::log(kBig);
  double term = 1, sum = 0, logScale = 0;
  for (int i = 0; i < k; ++i) {
    sum += term;
    // After pass i the term is r^(i+1)/(i+1)!, so the loop ends with r^k/k! in term and the terms
    // 0 to k - 1 in sum. Adding before multiplying is what keeps the last term out of the sum.
    term *= r / (i + 1);
    if (term > kBig || sum > kBig) {
      term /= kBig;
      sum /= kBig;
      logScale += kBigLog;
    }
  }
  const double tail = term / (1 - rho);  // r^k / (k! (1 - rho)), scaled
  const double total = sum + tail;
  // The common scale cancels in this ratio. With lambda 1, mu 1 and k 2, sum is 2, term 0.5 and
  // tail 1, so the chance of waiting is 1/3.
  q.waitChance = tail / total;
  // P0 is 1 over the unscaled total. Working with logarithms puts the factor taken out back in
  // without forming the huge total itself; with many busy servers the result may simply become 0.
  q.P0 = std::exp(-logScale - std::log(total));
  q.Lq = q.waitChance * rho / (1 - rho);
  // Little's law links the line's length to the time spent in it, and one service time on top
  // gives the time in the system. In the example with two servers Lq and Wq are both 1/3, and W
  // and L both 4/3.
  q.Wq = q.Lq / lambda;
  q.W = q.Wq + 1 / mu;
  q.L = q.Lq + r;
  return q;
}

std::string QueuingReport(const QueueEntries& in, const QueueResult& q) {
  std::string t;
  // An explosive queue gets only the explanation, because its times and lengths were not
  // calculated.
  if (q.explosive) {
    t += std::string(kEol) + "Queuing Analysis" + std::string(kEol) + Rule(81, "_") + std::string(kEol) +
         std::string(kEol);
    t += "This is an explosive Queue.  The average arrival rate " + std::string(kEol);
    t += "must be less than the product of the number of " + std::string(kEol);
    t += "servers times the average service rate.";
    return t;
  }
  auto line = [&t](const std::string& s) { t += s + std::string(kEol); };
  t += Head("Queuing Analysis");
  line("Average arrival rate per hour                         " + TFormatBoth(in.arrival, 3, 10));
  line("Average service rate per hour (u)                     " + TFormatBoth(in.service, 3, 10));
  line("Number of servers (k)                                 " + TFormatBoth(in.servers, 0, 10));
  line("");
  line("Average time a customer spends in system  (W)         " + TFormatBoth(q.W, 3, 10) + TFormatTime(q.W, 3));
  line("Average waiting time per customer, before service (Wq)" + TFormatBoth(q.Wq, 3, 10) + TFormatTime(q.Wq, 3));
  line("");
  line("Average number of customers in system (L)             " + TFormatBoth(q.L, 3, 10));
  line("Average number of customers in waiting line (Lq)      " + TFormatBoth(q.Lq, 3, 10));
  line("");
  line("Probability no customers in system (P0)               " + TFormatBoth(q.P0, 3, 10));
  // With several servers busy is the load per server, hence the "mean" in the label.
  if (in.servers == 1)
    line("Probability system is busy (p)                        " + TFormatBoth(q.busy, 3, 10));
  else
    line("Probability system is busy (mean p)                   " + TFormatBoth(q.busy, 3, 10));
  return t;
}

// The short result repeats only the two times, in words; the explosive case has its own text here
// as well.
std::string QueuingSummary(const QueueResult& q) {
  if (q.explosive)
    return "Queuing Analysis" + std::string(kEol) + std::string(kEol) +
           "This is an explosive Queue.  The average arrival rate must be less than" + std::string(kEol) +
           "the product of the number of servers times the average service rate.";
  return std::string(kEol) + "Queuing Analysis" + std::string(kEol) + std::string(kEol) +
         "Average time a customer spends in system (W)          " + TFormatTime(q.W, 3) + std::string(kEol) +
         "Average waiting time per customer before service (Wq) " + TFormatTime(q.Wq, 3);
}

// ---- Price elasticity and breakeven price -----------------------------------------

namespace {
// The order is that of the input cells: CheckElasticity uses the same index for cell, label and
// value, so the three must change together.
const std::array<const char*, 7> kElasticityLabels = {"Prior Price",      "Current Price",      "New Price",
                                                      "Prior Demand (n)", "Current Demand (n)", "Total Fixed Cost",
                                                      "Unit Variable Cost"};

// Arc change of a price: the change over the mean of the two prices, signed.
double ArcChange(double from, double to) { return (to - from) / ((to + from) / 2); }
}  // namespace

Checked<ElasticityEntries> CheckElasticity(const std::array<std::string, 7>& cells, char decimalSep) {
  Checked<ElasticityEntries> out;
  std::array<double, 7> v{};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto x = Number(cells[i], decimalSep);
    // The three prices must be above 0, which also keeps the mean that ArcChange divides by above
    // 0. Demands and costs may be any number, zero and negative ones included.
    if (i < 3 && (!x || *x <= 0)) {
      out.message = Quoted(kElasticityLabels[i]) + " needs a number above 0.";
      return out;
    }
    if (!x) {
      out.message = Quoted(kElasticityLabels[i]) + " needs a number.";
      return out;
    }
    v[i] = *x;
  }
  // Equal prices would make the price change 0, and the elasticity divides by it.
  if (v[0] == v[1]) {
    out.message = Quoted("Prior Price") + " and " + Quoted("Current Price") +
                  " must differ: the elasticity comes from the change between them.";
    return out;
  }
  // The mean of the two demands is a divisor in Elasticity, so a sum of 0 is refused, whether from
  // two zeros or from 5 and -5.
  if (v[3] + v[4] == 0) {
    out.message = Quoted("Prior Demand (n)") + " and " + Quoted("Current Demand (n)") + " must not add up to 0.";
    return out;
  }
  out.entries = ElasticityEntries{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
  return out;
}

// The search step grows with the current price: 9.99 is searched in steps of 0.01, 10 in steps of
// 1. From 1,000,000,000 up the result is 0, which tells Elasticity not to search.
double PriceInterval(double p) {
  if (p < 10) return 0.01;
  if (p < 100) return 1;
  if (p < 10000) return 10;
  if (p < 100000) return 100;
  if (p < 1000000) return 10000;
  if (p < 10000000) return 100000;
  if (p < 100000000) return 1000000;
  if (p < 1000000000) return 10000000;
  return 0;
}

// The elasticity is passed as a magnitude, so with positive demand a higher price lowers the
// estimate. For demand 1,000, elasticity 0.5 and a price going from 10 to 12, the arc change is
// 2/11 and the estimate about 909.1. At the current price it is the current demand.
double DemandAt(const ElasticityEntries& in, double elasticity, double price) {
  return in.currentDemand - in.currentDemand * elasticity * ArcChange(in.currentPrice, price);
}

// Calculates the elasticity from the prior and current figures, estimates demand at the new price,
// then looks upward from the current price for the first one that covers costs. Prices 8 and 12
// differ by 0.4 of their mean and demands 1,100 and 900 by -0.2 of theirs, so the elasticity is
// 0.5.
ElasticityResult Elasticity(const ElasticityEntries& in) {
  ElasticityResult r;
  const double dP = std::fabs(ArcChange(in.priorPrice, in.currentPrice));
  const double dQ = (in.currentDemand - in.priorDemand) / ((in.currentDemand + in.priorDemand) / 2);
  // The sign is dropped, so a demand that rose with the price gives the same elasticity as one
  // that fell by the same share.
  r.elasticity = std::fabs(dQ / dP);
  r.newDemand = DemandAt(in, r.elasticity, in.newPrice);
  r.step = PriceInterval(in.currentPrice);

  const double p2 = in.currentPrice, q2 = in.currentDemand, e = r.elasticity;
  auto net = [&in](double price, double demand) { return demand * price - (demand * in.unitCost + in.fixedCost); };
  // The current price and demand stand as the breakeven pair unless the search replaces them, so
  // the early returns leave usable figures for the report's last column.
  r.breakevenPrice = p2;
  r.breakevenDemand = q2;
  if (net(p2, q2) >= 0) {
    r.outcome = Breakeven::CurrentCovers;
    return r;
  }
  if (r.step == 0) {  // the current price was the one price to try
    r.iterations = 1;
    return r;
  }
  // Prices P2 + i step; the demand there as DemandAt, with its arc change written out so
  // the loop is a handful of operations.
  for (std::int64_t i = 1; i <= kMaxSearchSteps; ++i) {
    // Each price is worked out from the start, not by adding to the last one, so rounding errors
    // do not build up over many steps. From 0.50 in steps of 0.01, step 64 is 1.14.
    const double p = p2 + static_cast<double>(i) * r.step;
    const double q = q2 - q2 * e * ((p - p2) / ((p + p2) / 2));
    // The first price that covers costs wins, so the result lies on the step grid and may leave a
    // small surplus instead of exactly 0.
    if (net(p, q) >= 0) {
      r.outcome = Breakeven::Found;
      r.breakevenPrice = p;
      r.breakevenDemand = q;
      r.iterations = i;
      return r;
    }
  }
  r.outcome = Breakeven::None;
  // One more than the limit marks a search that ran out. The last price tried and its demand are
  // still returned, and the report shows them in its breakeven column beside the message that no
  // price was found.
  r.iterations = kMaxSearchSteps + 1;
  r.breakevenPrice = p2 + static_cast<double>(kMaxSearchSteps) * r.step;
  r.breakevenDemand = DemandAt(in, e, r.breakevenPrice);
  return r;
}

std::string ElasticityReport(const ElasticityEntries& in, const ElasticityResult& r) {
  std::string t;
  auto line = [&t](const std::string& s) { t += s + std::string(kEol); };
  // Writes a label and four figures of 15 characters with two blanks between them. With labels of
  // 16 characters that makes 82, the length of the dashed rule; a new label must keep that width
  // or its columns shift.
  auto row = [&line](const char* label, std::array<double, 4> v, std::array<int, 4> d) {
    std::string s = label;
    for (int i = 0; i < 4; ++i) s += (i ? "  " : "") + TFormatBoth(v[i], d[i], 15);
    line(s);
  };
  t += Head("Price Elasticity of Demand");
  line("Arc Price Elasticity                    " + TFormatBoth(r.elasticity, 3, 10));
  line("Price Interval                          " + TFormatBoth(r.step, 2, 10));
  line("Unit Variable Cost                      " + TFormatBoth(in.unitCost, 2, 10));
  line("Iterations                              " + TFormatBoth(static_cast<double>(r.iterations), 0, 10));
  // The price is printed only when the search found one; the other outcomes put a phrase in its
  // place.
  switch (r.outcome) {
    case Breakeven::Found:
      line("Breakeven Price Given Arc Elasticity    " + TFormatBoth(r.breakevenPrice, 2, 10));
      break;
    case Breakeven::CurrentCovers:
      line("Breakeven Price Given Arc Elasticity   <Current Price Covers Costs>");
      break;
    case Breakeven::None:
      line("Breakeven Price Given Arc Elasticity   <No Equilibrium Price>");
      break;
  }
  line("");
  line("");
  line("Summary of Calculations Using Arc Price Elasticity");
  line(Rule(82, "-"));
  line(Tools1::Space(21) + "Actual Price and Demand" + Tools1::Space(10) + "Estimate Using Elasticity" +
       Tools1::Space(2));
  line(Tools1::Space(17) + Rule(31, "-") + Tools1::Space(3) + Rule(31, "-"));
  line("Conditions                Prior          Current        New Price        Breakeven");
  line("");
  const double f = in.fixedCost, v = in.unitCost;
  const std::array<double, 4> price = {in.priorPrice, in.currentPrice, in.newPrice, r.breakevenPrice};
  const std::array<double, 4> demand = {in.priorDemand, in.currentDemand, r.newDemand, r.breakevenDemand};
  std::array<double, 4> variable{}, total{}, revenue{}, net{};
  // The four columns use one calculation, each with the full fixed cost. Price 12, demand 900,
  // unit cost 5 and fixed cost 6,000 give revenue 10,800, total costs 10,500 and net revenue 300.
  for (int i = 0; i < 4; ++i) {
    variable[i] = v * demand[i];
    total[i] = f + variable[i];
    revenue[i] = price[i] * demand[i];
    net[i] = revenue[i] - total[i];
  }
  row("Price           ", price, {2, 2, 2, 2});
  // The two actual demands are shown as whole numbers, the two estimated ones with 2 decimals.
  row("Demand (n)      ", demand, {0, 0, 2, 2});
  row("Fixed Cost      ", {f, f, f, f}, {2, 2, 2, 2});
  row("Variable Cost   ", variable, {2, 2, 2, 2});
  row("Total Costs     ", total, {2, 2, 2, 2});
  row("Total Revenue   ", revenue, {2, 2, 2, 2});
  line(Tools1::Space(17) + Rule(65, "-"));
  row("Net Revenue     ", net, {2, 2, 2, 2});
  line("");
  return t;
}

// Takes its breakeven wording from the same outcome as the report, but shows the price with 3
// decimals instead of 2.
std::string ElasticitySummary(const ElasticityResult& r) {
  std::string s = std::string(kEol) + std::string(kEol) + "Price Elasticity of Demand" + std::string(kEol) +
                  std::string(kEol) + "Arc Price Elasticity of Demand   " + TFormatBoth(r.elasticity, 3, 7) +
                  std::string(kEol);
  switch (r.outcome) {
    case Breakeven::Found: return s + "Breakeven Price Given Elasticity " + TFormatBoth(r.breakevenPrice, 3, 7);
    case Breakeven::CurrentCovers: return s + "Breakeven Price Given Elasticity   <Current Price Covers Costs>";
    case Breakeven::None: break;
  }
  return s + "Breakeven Price Given Elasticity   <No Equilibrium Price>";
}

// ---- Decision table ---------------------------------------------------------------

namespace {
// Name of a state or an alternative for a message: its cell, or its place when empty.
std::string StateName(const DecisionCells& c, int j) {
  // An unnamed state is called by its place as a letter: j = 0 gives "A", j = 2 gives "C".
  const std::string n = Text::Trim(c[0][1 + j]);
  return Quoted(n.empty() ? std::string(1, static_cast<char>('A' + j)) : n);
}
std::string AlternativeName(const DecisionCells& c, int i) {
  const std::string n = Text::Trim(c[2 + i][0]);
  // An unnamed alternative is numbered from 1, so i = 0 reads "Alternative 1".
  return Quoted(n.empty() ? "Alternative " + std::to_string(i + 1) : n);
}
std::string PayoffText(double v) { return Tools1::FormatMasked(v, "###,###,###"); }
}  // namespace

// Row 0 of the cells holds the state names, row 1 the probabilities and the rows from 2 on the
// alternatives, with captions in column 0. The states and alternatives that take part are listed
// by their grid position, so the report can find their names and payoffs again.
Checked<DecisionEntries> CheckDecisionTable(const DecisionCells& c, char decimalSep) {
  Checked<DecisionEntries> out;
  DecisionEntries e;
  double sum = 0;
  for (int j = 0; j < kTableSize; ++j) {
    const std::string& text = c[1][1 + j];
    // A blank probability leaves the state out altogether, and its payoffs are not read. A typed 0
    // keeps the state in the table with no weight.
    if (Text::Trim(text).empty()) continue;
    const auto p = Number(text, decimalSep);
    if (!p || *p < 0 || *p > 1) {
      out.message = "The probability of " + StateName(c, j) + " needs a number from 0 to 1.";
      return out;
    }
    e.states.push_back(j);
    e.probability[j] = *p;
    sum += *p;
  }
  // Decimal fractions such as 0.1 have no exact binary form, so a correct set can miss 1 by a tiny
  // amount; an exact comparison would refuse it.
  if (std::fabs(sum - 1) > kProbabilityTolerance) {
    out.message = "The probabilities must sum to 1.";
    return out;
  }
  for (int i = 0; i < kTableSize; ++i) {
    const auto& row = c[2 + i];
    // A row is passed over only when all its payoff cells are blank, including those under states
    // left out. One payoff typed under such a state therefore makes the row count, and its payoffs
    // under the listed states are then required.
    if (std::all_of(row.begin() + 1, row.begin() + 1 + kTableSize,
                    [](const std::string& s) { return Text::Trim(s).empty(); }))
      continue;
    for (int j : e.states) {
      const std::string& text = row[1 + j];
      if (Text::Trim(text).empty()) {
        out.message = AlternativeName(c, i) + " needs a payoff under " + StateName(c, j) + ".";
        return out;
      }
      const auto x = Number(text, decimalSep);
      if (!x) {
        out.message = "The payoff of " + AlternativeName(c, i) + " under " + StateName(c, j) + " is not a number.";
        return out;
      }
      e.payoff[i][j] = *x;
    }
    // Added only after every listed state has given a payoff, so each alternative in the list has
    // a complete row.
    e.alternatives.push_back(i);
  }
  if (e.alternatives.empty()) {
    out.message = "Enter the payoffs of at least one alternative.";
    return out;
  }
  out.entries = std::move(e);
  return out;
}

DecisionResult ExpectedValues(const DecisionEntries& in) {
  DecisionResult r;
  for (int i : in.alternatives) {
    double ev = 0;
    for (int j : in.states) ev += in.payoff[i][j] * in.probability[j];
    // The first alternative sets both limits whatever its value, so a table with only negative
    // expected values still gets the right maximum. This works because the value is appended after
    // the two tests.
    if (r.expected.empty() || ev > r.max) r.max = ev;
    if (r.expected.empty() || ev < r.min) r.min = ev;
    r.expected.push_back(ev);
  }
  return r;
}

std::string ExpectedValueText(double value) { return TFormatNumResult(value, 0); }

std::string DecisionReport(const DecisionCells& c, const DecisionEntries& in, const DecisionResult& r) {
  std::string t;
  auto line = [&t](const std::string& s) { t += s + std::string(kEol); };
  line("Decision Table");
  line("");
  std::string names = TFormatOutput(Text::Trim(c[0][0]), 16), probs = TFormatOutput(Text::Trim(c[1][0]), 16);
  for (int j : in.states) {
    // Names are cut to their column, but probabilities are printed as typed and kept whole, with a
    // blank before one that fills its column.
    names += TFormatOutput(Text::Trim(c[0][1 + j]), 12);
    probs += TableNumber(Text::Trim(c[1][1 + j]), 12);
  }
  line(names + TFormatOutput(Text::Trim(c[0][7]), 18));
  line(probs + Tools1::Space(18));
  line(Rule(88, "_"));
  line("");
  line("");
  // The position k serves both lists: alternatives[k] gives the grid row, expected[k] its value.
  for (std::size_t k = 0; k < in.alternatives.size(); ++k) {
    const int i = in.alternatives[k];
    std::string s = TFormatOutput(Text::Trim(c[2 + i][0]), 16);
    for (int j : in.states) s += TableNumber(PayoffText(in.payoff[i][j]), 12);
    line(s + TableNumber(ExpectedValueText(r.expected[k]), 18));
  }
  return t;
}

std::string DecisionSummary(const DecisionResult& r) {
  return std::string(kEol) + "Decision Table" + std::string(kEol) + std::string(kEol) +
         "The maximum expected value is " + PayoffText(r.max) + std::string(kEol) + "The minimum expected value is " +
         PayoffText(r.min) + std::string(kEol);
}

// ---- Constant dollars -------------------------------------------------------------

bool ParseIndexTable(std::string_view text, std::vector<double>& values, std::int64_t& firstYear) {
  // Reads lines of a year and an index separated by blanks or tabs, passing over empty lines and
  // those starting with #. The outputs are reset first, but a bad line returns false with the
  // earlier values still in them, so use them only after true.
  values.clear();
  firstYear = 0;
  for (const std::string& raw : Text::Split(text, "\n")) {
    const std::string s = Text::Trim(raw);
    if (s.empty() || s[0] == '#') continue;
    const std::vector<std::string> parts = Text::Split(Text::ReplaceAll(s, "\t", " "), " ");
    std::vector<std::string> fields;
    for (const std::string& p : parts)
      if (!p.empty()) fields.push_back(p);
    double year = 0, value = 0;
    // The table is written with a decimal point whatever separator the user has. The negated test
    // !(value > 0) also refuses a value that is not a number, which value <= 0 would let through.
    if (fields.size() != 2 || !Text::ParseNumber(fields[0], year, '.') || !Text::ParseNumber(fields[1], value, '.') ||
        year != std::trunc(year) || !(value > 0) || !std::isfinite(value))
      return false;
    const auto y = static_cast<std::int64_t>(year);
    // Years must follow one another without a gap, because CPIU finds a year by its distance from
    // the first. If the table starts with 2000, its third entry has to be 2002.
    if (values.empty()) firstYear = y;
    else if (y != firstYear + static_cast<std::int64_t>(values.size())) return false;
    values.push_back(value);
  }
  return !values.empty();
}

std::optional<double> CPIU(std::int64_t year) {
  std::vector<double> values;
  std::int64_t first = 0;
  // The year is tested against the fixed limits before the table is parsed, and then against the
  // years the table really holds, so the index below stays inside the values.
  if (year < kFirstIndexYear || year > kLastIndexYear) return std::nullopt;
  if (!ParseIndexTable(Resources::CpiUAnnual(), values, first)) return std::nullopt;
  if (year < first || year >= first + static_cast<std::int64_t>(values.size())) return std::nullopt;
  return values[static_cast<std::size_t>(year - first)];
}

std::string DefaultIndexText(std::string_view yearText, char decimalSep) {
  const auto y = Number(yearText, decimalSep);
  // The size limit keeps the conversion to an integer in range for any typed number. A fraction
  // such as 2018.5 gives an empty text, as does a year without an index.
  if (!y || *y != std::trunc(*y) || std::fabs(*y) > 1e6) return {};
  const auto v = CPIU(static_cast<std::int64_t>(*y));
  return v ? Tools1::FormatMasked(*v, "0.000") : std::string();
}

// The amount may be negative but not 0. The indexes must be above 0 because each one is a divisor
// in one of the two conversions. The years only have to be numbers, since the calculation uses the
// indexes alone.
Checked<DollarEntries> CheckConstantDollars(std::string_view amount, std::string_view baseYear,
                                            std::string_view compYear, std::string_view baseIndex,
                                            std::string_view compIndex, char decimalSep) {
  Checked<DollarEntries> out;
  DollarEntries e;
  const auto a = Number(amount, decimalSep);
  if (!a || *a == 0) {
    out.message = Quoted("Dollar Amount") + " needs a number other than 0.";
    return out;
  }
  if (!Number(baseYear, decimalSep)) {
    out.message = Quoted("Base Year") + " needs a year.";
    return out;
  }
  if (!Number(compYear, decimalSep)) {
    out.message = Quoted("Comparison Year") + " needs a year.";
    return out;
  }
  // An index missing for a year outside the built-in table says which years it holds.
  auto missingIndex = [&](std::string_view year, const char* which) {
    const auto y = Number(year, decimalSep);
    // A missing index has two explanations: outside the built-in years the message asks for the
    // index to be typed, inside them it only says that a number above 0 is needed.
    if (y && (*y < kFirstIndexYear || *y > kLastIndexYear))
      return "The built-in " + Quoted("CPI-U") + " holds the years " + std::to_string(kFirstIndexYear) + " to " +
             std::to_string(kLastIndexYear) + ": type the " + Quoted("CPI-U") + " of the " + Quoted(which) + " " +
             Text::Trim(year) + ".";
    return "The " + Quoted("CPI-U") + " of the " + Quoted(which) + " needs a number above 0.";
  };
  const auto bi = Number(baseIndex, decimalSep);
  if (!bi || *bi <= 0) {
    out.message = missingIndex(baseYear, "Base Year");
    return out;
  }
  const auto ci = Number(compIndex, decimalSep);
  if (!ci || *ci <= 0) {
    out.message = missingIndex(compYear, "Comparison Year");
    return out;
  }
  e.amount = *a;
  // The years are kept as trimmed text, so the report shows them just as they were typed.
  e.baseYear = Text::Trim(baseYear);
  e.compYear = Text::Trim(compYear);
  e.baseIndex = *bi;
  e.compIndex = *ci;
  out.entries = std::move(e);
  return out;
}

namespace {
std::string Dollars(double v) { return Tools1::FormatMasked(v, "$###,###,##0.00"); }

// The two value lines: base to comparison year, then comparison to base year.
std::array<std::string, 2> ValueLines(const DollarEntries& in) {
  // Each line multiplies the amount by one index over the other. An amount of 100 with base index
  // 200 and comparison index 250 is worth 125 going from base to comparison year, and 80 going
  // back.
  const std::string amount = Dollars(in.amount);
  return {"Value of " + amount + " from " + in.baseYear + " dollars to " + in.compYear +
              " dollars = " + Dollars(in.amount * (in.compIndex / in.baseIndex)),
          "Value of " + amount + " from " + in.compYear + " dollars to " + in.baseYear +
              " dollars = " + Dollars(in.amount * (in.baseIndex / in.compIndex))};
}
}  // namespace

std::string ConstantDollarsReport(const DollarEntries& in) {
  std::string t;
  auto line = [&t](const std::string& s) { t += s + std::string(kEol); };
  const auto values = ValueLines(in);
  t += Head("Constant Dollars Using CPI");
  // The amount is never cut, while the years below go through TFormatOutput and lose whatever is
  // past 20 characters.
  line("Base Dollars     " + FitWhole(Dollars(in.amount), 20) + "      CPI");
  line("Base Year        " + TFormatOutput(in.baseYear, 20) + TFormatBoth(in.baseIndex, 3, 10));
  line("Comparison Year  " + TFormatOutput(in.compYear, 20) + TFormatBoth(in.compIndex, 3, 10));
  line("");
  line("");
  // The two factors are reciprocals: indexes 200 and 250 give 1.250 here and 0.800 under
  // deflation.
  line("Inflation Factor " + TFormatBoth(in.compIndex / in.baseIndex, 3, 10));
  line(Rule(27, "-"));
  line(values[0]);
  line("");
  line("");
  line("Deflation Factor " + TFormatBoth(in.baseIndex / in.compIndex, 3, 10));
  line(Rule(27, "-"));
  line(values[1]);
  line("");
  line("");
  line("Note: The default CPIs can be changed by selecting the SumStat CPI cell and entering a different CPI.");
  line("");
  line("");
  return t;
}

std::string ConstantDollarsSummary(const DollarEntries& in) {
  const auto values = ValueLines(in);
  return std::string(kEol) + "Constant Dollars" + std::string(kEol) + std::string(kEol) + values[0] +
         std::string(kEol) + values[1];
}

// ---- Worked examples --------------------------------------------------------------

namespace {
// Every entry gets a line end, the last one included, so the two empty strings that close an
// example become two empty lines after it.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (std::string_view l : lines) s += std::string(l) + std::string(kEol);
  return s;
}
}  // namespace

std::string QueuingExampleText() {
  return Lines({"Example Problem:  The computer help center uses one technician to resolve computer",
                "problems. There have been complaints that there are long waiting lines. You",
                "collect data to calculate the average number of customers served and the average",
                "number of customers arriving each hour. Assuming random arrivals, how long do",
                "customers have to wait before getting service? What is the impact of adding one",
                "more technician?", "",
                "Answer:  Customers have to wait 25 minutes. One more technician reduces the",
                "wait time to 1 minute.  [enter 2 for servers and recalculate]", "", ""});
}

// The flag picks the number style: true writes "$816,000" and "$1.14", false "$816.000" and
// "$1,14". A change to one wording has to be made in the other as well.
std::string ElasticityExampleText(bool point) {
  return Lines({"Example Problem:  The transit system has been losing money for 5 years. The last time",
                "fares were increased was in 2010 when fares went from 35",
                "cents to 50 cents. When the fares went into effect, ridership dropped by 15%.",
                "Your examination of the bus system's records indicates that fixed costs are",
                point ? "$816,000 and 1,088,000 tickets are currently sold.  Will a fare increase to 75"
                      : "$816.000 and 1.088.000 tickets are currently sold.  Will a fare increase to 75",
                "cents cover the costs?  What is the break-even price?", "",
                point ? "Answer: 75 cents will not cover the costs. The break-even price is $1.14."
                      : "Answer: 75 cents will not cover the costs. The break-even price is $1,14.",
                "", ""});
}

// Here the flag changes only the probabilities, ".50" or ",50", so that the text matches the
// separator the cells are read with.
std::string DecisionExampleText(bool point) {
  return Lines({"Example Problem: You are considering two investment options, bonds and stocks. You have",
                "collected information on the potential payoffs given future economic performance",
                point ? "and entered the values into the table above.  The probability of growth is .50,"
                      : "and entered the values into the table above.  The probability of growth is ,50,",
                point ? "stagnation .25, and inflation .25. What is the expected value of each investment"
                      : "stagnation ,25, and inflation ,25. What is the expected value of each investment",
                "option?", "", "Answer:  Stocks have the greatest expected value and are the best investment",
                "option.", "", ""});
}

// The answer quotes both conversions of ConstantDollarsReport: 80,000 divided by a factor of about
// 1.166 is 68,594, and multiplied by it 93,303.
std::string ConstantDollarsExampleText(bool point) {
  return Lines({"Example Problem:  Park facility rental fees have not increased since 2008. Demand",
                "(the number of rentals) has remained the same so the park still generates",
                point ? "$80,000 a year in fees. In 2008 the fees covered park maintenance costs."
                      : "$80.000 a year in fees. In 2008 the fees covered park maintenance costs.",
                "They do not now. What is the current value of park fees in 2018 dollars?", "",
                point ? "Answer:  The park is generating about $68,594 in 2018 dollars. If park"
                      : "Answer:  The park is generating about $68.594 in 2018 dollars. If park",
                "fees had increased with inflation, the park would currently be generating",
                point ? "about $93,303 per year in rental fees." : "about $93.303 per year in rental fees.", "",
                ""});
}

}  // namespace MgtSciTools

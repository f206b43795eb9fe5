#pragma once
// The decision tools of the calculator page: constant dollars with the consumer price
// index, queuing (one server, or several with one waiting line), price elasticity of
// demand with a breakeven price, and a decision table of expected values.
//
// Everything here is a plain function: the entry texts in, either the checked entries or
// the message that names the cell at fault, then the results and the fixed-width report
// and short result built from them. Numbers are written with the separators in force
// (Stats1::DecimalSep). The routines that read the page's grid sit on top of these.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MgtSciTools {

// ---- Report texts -----------------------------------------------------------------

// value under "##,##0" with 0 to 5 decimals (more than 5 gives 5).
std::string TFormatNumResult(double value, int decimals);
// text right-aligned in width characters; a longer text is cut to its first width.
std::string TFormatOutput(std::string_view text, int width);
// value under "-##,##0" with 0 to 4 decimals, right-aligned in width characters. A number
// wider than its field is written whole: it never loses digits.
std::string TFormatBoth(double value, int decimals, int width);
// A duration in hours as minutes (below one hour), "1 Hr", or hours and minutes, after
// indent blanks. The minutes are rounded before they are split into hours, so a time
// never reads "60 Mins".
std::string TFormatTime(double hours, int indent);

// Entries that passed their checks, or the message naming the cell that did not.
template <class T>
struct Checked {
  std::optional<T> entries;
  std::string message;
};

// ---- Queuing ----------------------------------------------------------------------

inline constexpr int kMaxServers = 1000;

struct QueueEntries {
  double arrival = 0;  // customers arriving per hour
  double service = 0;  // customers one server serves per hour
  int servers = 1;     // 1 to kMaxServers
};

struct QueueResult {
  bool explosive = false;  // arrivals reach the servers' capacity: no steady state
  double load = 0;         // arrival / service
  double busy = 0;         // utilisation, load / servers
  double W = 0, Wq = 0;    // hours in the system, hours waiting
  double L = 0, Lq = 0;    // customers in the system, customers waiting
  double P0 = 0;           // probability the system is empty
  double waitChance = 0;   // probability an arrival waits (Erlang C)
};

// Texts of the arrival rate, service rate and servers cells; the servers are the number
// cut toward zero.
Checked<QueueEntries> CheckQueue(std::string_view arrival, std::string_view service, std::string_view servers,
                                 char decimalSep);
// The queue's figures. Several servers are computed by scaled sums, so no power or
// factorial overflows for any count up to kMaxServers.
QueueResult Queue(const QueueEntries& in);
std::string QueuingReport(const QueueEntries& in, const QueueResult& q);
std::string QueuingSummary(const QueueResult& q);

// ---- Price elasticity and breakeven price -----------------------------------------

struct ElasticityEntries {
  double priorPrice = 0, currentPrice = 0, newPrice = 0;
  double priorDemand = 0, currentDemand = 0;
  double fixedCost = 0, unitCost = 0;
};

enum class Breakeven { Found, CurrentCovers, None };

struct ElasticityResult {
  double elasticity = 0;  // arc price elasticity, never negative
  double newDemand = 0;   // demand estimated at the new price
  double step = 0;        // price interval of the search
  Breakeven outcome = Breakeven::None;
  double breakevenPrice = 0;   // the price found; the current price when it covers the
  double breakevenDemand = 0;  // costs; the last price tried when none is found
  std::int64_t iterations = 0;
};

inline constexpr std::int64_t kMaxSearchSteps = 10000000;

// Texts of the seven cells, prior price to unit variable cost.
Checked<ElasticityEntries> CheckElasticity(const std::array<std::string, 7>& cells, char decimalSep);
// Price interval of the search for a current price.
double PriceInterval(double currentPrice);
// Demand estimated at price from the current price and demand: it falls as the price
// moves up from the current price and rises as it moves down.
double DemandAt(const ElasticityEntries& in, double elasticity, double price);
ElasticityResult Elasticity(const ElasticityEntries& in);
std::string ElasticityReport(const ElasticityEntries& in, const ElasticityResult& r);
std::string ElasticitySummary(const ElasticityResult& r);

// ---- Decision table ---------------------------------------------------------------

inline constexpr int kTableSize = 6;  // states and alternatives

// Texts of the grid's rows 3 to 10 (names, probabilities, alternatives 1 to 6), each
// row columns 1 to 8 (its label or name, states 1 to 6, expected value).
using DecisionCells = std::array<std::array<std::string, 8>, 8>;

struct DecisionEntries {
  std::vector<int> states;        // state columns taken, 0 to 5: those with a probability
  std::vector<int> alternatives;  // alternatives taken, 0 to 5: those with a payoff
  std::array<double, kTableSize> probability{};
  std::array<std::array<double, kTableSize>, kTableSize> payoff{};  // [alternative][state]
};

struct DecisionResult {
  std::vector<double> expected;  // one per alternative taken
  double max = 0, min = 0;
};

// Sum of the probabilities must be within this of 1.
inline constexpr double kProbabilityTolerance = 1e-9;

Checked<DecisionEntries> CheckDecisionTable(const DecisionCells& cells, char decimalSep);
DecisionResult ExpectedValues(const DecisionEntries& in);
// The expected value as written into the grid's column 8.
std::string ExpectedValueText(double value);
std::string DecisionReport(const DecisionCells& cells, const DecisionEntries& in, const DecisionResult& r);
std::string DecisionSummary(const DecisionResult& r);

// ---- Constant dollars -------------------------------------------------------------

inline constexpr int kFirstIndexYear = 1913, kLastIndexYear = 2018;

// The annual average consumer price index of a year (CPI-U, 1982-84 = 100), from the
// program's index table; nothing for a year the table does not hold.
std::optional<double> CPIU(std::int64_t year);
// Reads the index table's text: "year value" lines, "#" lines are notes. Years in
// ascending order without gaps; false when the text is damaged.
bool ParseIndexTable(std::string_view text, std::vector<double>& values, std::int64_t& firstYear);
// The default index text for a year cell: the table's value under "0.000" when the cell
// holds a whole year the table has, empty otherwise.
std::string DefaultIndexText(std::string_view yearText, char decimalSep);

struct DollarEntries {
  double amount = 0;
  std::string baseYear, compYear;  // as typed
  double baseIndex = 0, compIndex = 0;
};

// Texts of the amount, the two years and the two index cells.
Checked<DollarEntries> CheckConstantDollars(std::string_view amount, std::string_view baseYear,
                                            std::string_view compYear, std::string_view baseIndex,
                                            std::string_view compIndex, char decimalSep);
std::string ConstantDollarsReport(const DollarEntries& in);
std::string ConstantDollarsSummary(const DollarEntries& in);

// ---- Worked examples --------------------------------------------------------------

// The problem texts filed below the next report, in the decimal-point or decimal-comma form.
std::string QueuingExampleText();
std::string ElasticityExampleText(bool decimalPoint);
std::string DecisionExampleText(bool decimalPoint);
std::string ConstantDollarsExampleText(bool decimalPoint);

}  // namespace MgtSciTools

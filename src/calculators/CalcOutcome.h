#pragma once
// What one run of a summary-statistics calculator gives, and the reading of the values
// typed into its grid.
//
// A calculator is a plain function from the texts of its cells to an Outcome: either a
// refusal (a message that names the field at fault, and nothing else), or the report filed
// in the output log, the short result shown beside the grid, the chart value and any result
// cells written back into the grid. The routine that reads the grid applies it.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// A result written back into the calculator grid.
struct ResultCell {
  int row = 0, column = 0;
  std::string text;
  bool operator==(const ResultCell&) const = default;
};

struct Outcome {
  // Non-empty: the run is refused with this message; no other field is set.
  std::string message;
  // Output-log title and report (Stats1::Out1).
  std::string title;
  std::string report;
  // Short result beside the grid; nullopt leaves the result label as it is.
  std::optional<std::string> shortResult;
  // Significance bar value (Charts::ChartP); nullopt leaves it as it is.
  std::optional<double> chartP;
  // Confidence bar texts (Charts::ChartArray1): estimate, level, lower, upper; empty leaves them.
  std::vector<std::string> confBar;
  std::vector<ResultCell> cells;
  // A refusal filed as an error entry of the output log under the title, not a message box.
  bool errorEntry = false;
  // Messages shown during a run that still completes (a figure that could not be computed).
  std::vector<std::string> notes;

  bool Refused() const { return !message.empty(); }
};

Outcome Refusal(std::string message);

// Reads the numbers of one run. The first failure is kept and later reads are ignored, so a
// calculator reads all its fields and then asks once whether to go on.
class FieldReader {
 public:
  // The decimal separator in force ("." or ",").
  explicit FieldReader(char decimalSep);

  // The number typed for field: an empty text or one that is no number is a failure that
  // names the field. A failed read gives 0.
  double Number(std::string_view text, std::string_view field);
  // Number, then: a whole number (a failure names the field).
  double Whole(std::string_view text, std::string_view field);
  // Records a failure unless one is kept already.
  void Fail(std::string message);

  bool Failed() const { return !message_.empty(); }
  const std::string& Message() const { return message_; }

 private:
  char sep_;
  std::string message_;
};

// The line end of every report and short result.
inline constexpr std::string_view kEol = "\n";

// The messages that several calculators share.
inline constexpr std::string_view kMsgProportion =
    "Please enter a proportion value between .99 and .01. If you are using a percentage, divide by 100 to "
    "determine the proportion.";
inline constexpr std::string_view kMsgMoreThanOne = "You need more than one observation.";

// The message for values whose results overflow the double range.
inline constexpr std::string_view kMsgTooLarge = "The values entered are too large to compute with.";

// The title line, the rule of 81 "_" and two empty lines that open a report.
std::string ReportHead(std::string_view title);
// Every value is a finite number.
bool AllFinite(std::initializer_list<double> values);
// A formatted number shows no digit but zeros.
bool ReadsAsZero(std::string_view text);

// "The <field> must be greater than 0."
std::string MustBePositive(std::string_view field);
// "The <field> cannot be negative."
std::string CannotBeNegative(std::string_view field);

// A p-value under "p <", right-aligned in width with decimals (Tools1::FormatNumResult): a
// p that would read as all zeros is written as the smallest value the decimals show
// (0.0001 for four), since "p < 0.0000" can never hold (Tools1::PLessShown).
std::string PLessText(double p, double width, double decimals);
// The chart value of a test: p, raised to 0.0001 when it is smaller.
double ChartFloor(double p);

}  // namespace calc

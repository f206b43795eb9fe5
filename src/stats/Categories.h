#pragma once
// Grouping of cell values into categories in one pass over the cases, with a
// hash index from value to category; only the distinct values are sorted.
//
// A numeric variable groups by number (2, 2.0 and 02 are one category, shown as
// its plain number text); a text variable groups by text, case-insensitively
// (the first text met in case order represents its category). Blank values are
// missing and never form a category.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/CodeIndex.h"
#include "stats/CellValue.h"

namespace stats {

inline constexpr std::uint32_t kNoCategory = 0xFFFFFFFFu;

// A case weight counts when it is a positive finite number; 0, negative and
// missing (NaN) weights leave the case out. Tested on the weight's bits, without a branch:
// those of the positive finite numbers, from the least subnormal to the greatest finite
// number, are one run of integers (-0 and the negative numbers have the sign bit set,
// infinity and NaN the greatest exponent).
inline bool UsableWeight(double w) { return std::bit_cast<std::uint64_t>(w) - 1 < 0x7FEFFFFFFFFFFFFFu; }
// The weight where it is usable, else 0.
inline double UsableOrZero(double w) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(w) & (std::uint64_t{0} - UsableWeight(w)));
}

// True when the value can take part: a number in a numeric variable, a non-blank text otherwise.
bool UsableValue(const CellValue& v, bool numeric);

// True when every non-blank value is a number (and there is at least one).
bool AllNumeric(std::span<const CellValue> values);
bool AllNumeric(const CaseCells& values);
// A text of spaces alone (or none): a blank value, which neither a numeric nor a text
// variable counts.
bool Blank(std::string_view text);

struct Category {
  std::string text;  // plain number text of a numeric category, else the first text met
  double value;      // the number of a numeric category; NaN for a text category
};

struct Categorized {
  bool numeric = false;
  std::vector<double> values;            // numeric: the distinct numbers, ascending
  std::vector<std::uint32_t> firstCase;  // text: per category (ascending) the case whose text shows it
  std::vector<std::uint32_t> ofCase;     // category of each input value, kNoCategory when left out
  std::size_t used = 0;                  // values that got a category

  std::size_t Size() const { return numeric ? values.size() : firstCase.size(); }
};

// Groups the values. With weights (same length as values), a case whose weight is
// not usable is left out; with keep (same length), a case whose flag is 0 is left
// out. Values left out: blank ones, and in a numeric variable values that are not
// numbers.
Categorized Categorize(std::span<const CellValue> values, ValueKind kind,
                       std::span<const double> weights = {}, std::span<const std::uint8_t> keep = {});
Categorized Categorize(const CaseCells& values, ValueKind kind, std::span<const double> weights = {},
                       std::span<const std::uint8_t> keep = {});

// Categories of whole-number codes found by direct index (model/CodeIndex.h): c.ofCase
// holds each value's slot in the index (kNoCategory for a value left out) and c.used the
// number of slots in it. The slots that occur become c's categories, ascending, as
// Categorize gives them, and c.ofCase their ranks. Categorize takes this road itself where its values allow it; a pass that meets
// the codes as it selects its cases takes it without a second pass.
void RankCodes(const Codes::Index& index, Categorized& c);

// Category k as shown: the plain number text, or the representing text.
std::string CategoryText(const Categorized& c, std::span<const CellValue> values, std::size_t k);
std::string CategoryText(const Categorized& c, const CaseCells& values, std::size_t k);
std::vector<Category> CategoryList(const Categorized& c, std::span<const CellValue> values);
std::vector<Category> CategoryList(const Categorized& c, const CaseCells& values);

}  // namespace stats

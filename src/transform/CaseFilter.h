#pragma once
// The case filter as a plain function: up to two conditions, each a variable, an
// operator and a typed value, become a 0/1 variable added after the last one.
#include <cstdint>
#include <string>

#include "model/DataTable.h"

namespace Transform {

enum class FilterJoin { And, Or, Neither };  // the three join radios; Neither: first condition alone

struct FilterCondition {
  std::int64_t column = 0;  // 0: no variable chosen
  std::string op;           // "=", ">", "<" or "<>"
  std::string value;        // as typed
};

struct FilterRequest {
  FilterCondition first;
  FilterCondition second;  // used when join is And or Or and its column is above 0
  FilterJoin join = FilterJoin::Neither;
  bool UsesSecond() const { return join != FilterJoin::Neither && second.column > 0; }
};

// The first check message the conditions fail ("Please select a variable from the
// list.", ...), empty when they can be set. A column outside 1..vars counts as not chosen;
// a ">" or "<" with a value that is no number under this decimal separator is refused.
std::string CheckFilter(const FilterRequest& request, std::int64_t vars, char decimalSep);

// "Data Filter:  Select if Age > 30 and Sex = 1" and "Age>30 & Sex=1".
std::string FilterDescription(const Stats1::DataTable& table, const FilterRequest& request);
std::string FilterLabel(const Stats1::DataTable& table, const FilterRequest& request);

struct FilterResult {
  std::int64_t column = 0;    // the filter variable, vars + 1
  std::int64_t kept = 0;      // cases with 1
  std::int64_t excluded = 0;  // cases with 0
  std::string description;    // the status text
  std::string label;          // the variable's label
};

// Adds the filter variable "Filter-<column>" at column vars + 1 (the table grows when
// it has no such column): its label, "0=Not Selected" and "1=Selected", and for every
// case 1 when it meets the conditions, 0 otherwise. A condition never holds for a
// value its variable's missing-value rule rejects; the comparison is the one control
// test. The request must have passed CheckFilter.
FilterResult ApplyFilter(Stats1::DataTable& table, std::int64_t vars, std::int64_t cases,
                         const FilterRequest& request);

}  // namespace Transform

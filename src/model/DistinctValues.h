#pragma once
// The sorted distinct values of a variable, as the runs by group and by control
// value go through them.
#include <cstdint>
#include <string>
#include <vector>

#include "model/MissingRule.h"

namespace Stats1 {
class DataTable;
}

namespace Distinct {

// The distinct values of column col over rows firstRow..lastRow that the rule does
// not find missing, in the order of ValueOrder. The variable is numeric when all
// those values read as numbers: its entries are then the plain number texts with
// the table's decimal separator, so that they read back as the same numbers (2 and
// 2.0 give one entry "2"; 0.5 is "0,5" under a decimal comma). Otherwise each entry is a trimmed cell text:
// of equivalent texts (Male and male) the first in data order, of equal numbers among the texts (2.0 and
// 2) the least text in the value order ("2").
std::vector<std::string> Values(const Stats1::DataTable& table, std::int64_t col, std::int64_t firstRow,
                                std::int64_t lastRow, const Cases::MissingRule& rule);

// Whether every value of column col over the rows that the rule does not find
// missing reads as a number (true also when there is no such value).
bool IsNumericColumn(const Stats1::DataTable& table, std::int64_t col, std::int64_t firstRow, std::int64_t lastRow,
                     const Cases::MissingRule& rule);

}  // namespace Distinct

#pragma once
// Counts into cases: a table of categories with their counts becomes a new data set of
// one variable holding one case per counted unit, in grid order, so the counts can be
// analysed and charted like any data set. The data set is built here, whole, as a load
// result for the one installer; the texts stay exactly as typed.
#include <string>
#include <vector>

#include "calculators/CalcOutcome.h"
#include "calculators/CountEntry.h"
#include "datafile/DataLoader.h"

namespace calc {

// The most cases the calculator makes.
inline constexpr double kMaxCasesFromCounts = 500000;

struct CategoryCount {
  std::string category, count;  // grid columns 1 and 2
};

struct CasesFromCounts {
  Outcome outcome;             // empty, or the refusal (a message box)
  DataLoader::Result data;     // ok: the new data set, untitled and unsaved
};

// Refused: an empty variable name, a count that is not a whole number of 0 or more, a
// count without a category, counts that add up to less than 1 or more than 500,000.
// Rows with an empty count are passed over. The data set comes in as a paste does: it
// keeps the grid's row maximum in force (`gridRowMax`, Tools1::GridRowMax), whatever its size.
CasesFromCounts CountsIntoCases(const std::vector<CategoryCount>& rows, const std::string& name,
                                const std::string& label, char decimalSep, double gridRowMax);

}  // namespace calc

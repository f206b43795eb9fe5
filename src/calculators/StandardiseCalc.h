#pragma once
// Direct standardisation: the deaths (or cases) and populations of up to 200 groups,
// weighted by a standard population, give a directly standardised rate per 100,000
// with its 95% limits (rate -/+ 1.96 rate / sqrt(total deaths)) and the crude rate.
#include <cmath>
#include <string>
#include <vector>

#include "calculators/CalcOutcome.h"
#include "calculators/CountEntry.h"

namespace calc {

// One group row of the grid (grid row 1 is rows[0]).
struct StandardGroup {
  bool included = true;  // the row's check box
  std::string name, standardPopulation, deaths, population;
};

// The included groups with their rates per 100,000, the totals and the rates.
struct StandardGroupRate {
  std::size_t row;  // index into the rows
  double standardPopulation, deaths, population, rate, standardised;
};
struct StandardRates {
  std::vector<StandardGroupRate> groups;
  std::vector<std::size_t> excluded;  // named rows whose box is cleared
  double standardPopulation = 0, deaths = 0, population = 0, sumOfRates = 0, sumStandardised = 0;
  double rate = NAN, lower = NAN, upper = NAN, crude = NAN;
  std::string problem;  // refused: why
};
StandardRates DirectStandardRates(const std::vector<StandardGroup>& rows, char decimalSep);

// A row without a name holds no group; a named row whose box is cleared is listed as
// excluded. Refused with a message box naming the group: an empty, non-numeric or
// negative entry, deaths or a population that are not whole numbers, a population of
// 0; then, as the totals' checks, no standard population, no deaths. The grid receives
// the rate and its limits in cells (5, 7) to (7, 7); log title "Epi- Direct Std Rate".
Outcome DirectStandardisation(const std::vector<StandardGroup>& rows, char decimalSep);

}  // namespace calc

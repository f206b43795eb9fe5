#pragma once
// Lists of the selected cases' values that a procedure run fills, kept between runs and
// shared by the procedures (one runs at a time): the first run of one then writes into
// memory a run of another has already faulted in, instead of fresh pages.
#include <vector>

#include "stats/CellValue.h"

namespace Stats1 {

// List 0 or 1 (a crosstab fills both: its row and its column values).
std::vector<stats::CellValue>& CaseValues(int list);
std::vector<double>& CaseNumbers(int list);

}  // namespace Stats1

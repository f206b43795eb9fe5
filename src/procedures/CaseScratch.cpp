/*
 * Hands out function-local static vectors that still hold the previous run's values; any nonzero
 * list selects the second.
 */
#include "procedures/CaseScratch.h"

namespace Stats1 {

std::vector<stats::CellValue>& CaseValues(int list) {
  static std::vector<stats::CellValue> lists[2];
  return lists[list == 0 ? 0 : 1];
}

std::vector<double>& CaseNumbers(int list) {
  static std::vector<double> lists[2];
  return lists[list == 0 ? 0 : 1];
}

}  // namespace Stats1

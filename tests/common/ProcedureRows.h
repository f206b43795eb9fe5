#pragma once
// The procedure list's rows found by their procedures' codes, for the core and the window
// tests alike: a test that picks a procedure keeps picking it when a row is added or moved,
// and only the one test of the list's order names places.
#include <gtest/gtest.h>

#include <algorithm>

#include "procedures/Procedures.h"

namespace procrows {

// The place in the procedure list of the procedure of this code; a code no row holds fails
// the test and gives -1, which picks no row.
inline int RowOf(double code) {
  const auto rows = Stats1::ProcedureRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].code == code) return static_cast<int>(i);
  ADD_FAILURE() << "no row of the procedure list holds code " << code;
  return -1;
}

// A procedure code that no row of the procedure table holds: one past its largest, so a
// test of "no such procedure" stays one when a procedure is added.
inline double CodeBeyondTheTable() {
  double last = 0;
  for (const Stats1::ProcedureRow& r : Stats1::ProcedureRows()) last = std::max(last, r.code);
  return last + 1;
}

}  // namespace procrows

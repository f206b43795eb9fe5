#pragma once
// A procedure code that no row of the procedure table holds: one past its largest, so a
// test of "no such procedure" stays one when a procedure is added.
#include <algorithm>

#include "procedures/Procedures.h"

inline double CodeBeyondTheTable() {
  double last = 0;
  for (const Stats1::ProcedureRow& r : Stats1::ProcedureRows()) last = std::max(last, r.code);
  return last + 1;
}

#include "model/Stats1.h"

namespace Stats1 {

std::string DecimalSep;
double DecimalAdjust = 0;

void ResetProperties() {
  DecimalSep.clear();
  DecimalAdjust = 0;
}

}  // namespace Stats1

/*
 * Holds the shared regression settings; ResetProperties must repeat their initial values.
 */
#include "stats/Multivariate.h"

namespace Multivariate {

bool LogisticOption = false;
double Origin1 = 1;

void ResetProperties() {
  LogisticOption = false;
  Origin1 = 1;
}

}  // namespace Multivariate

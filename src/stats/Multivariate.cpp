#include "stats/Multivariate.h"

namespace Multivariate {

bool LogisticOption = false;

void ResetProperties() { LogisticOption = false; }

}  // namespace Multivariate

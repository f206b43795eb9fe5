#include "model/Tools1.h"

namespace Tools1 {

bool DataChanged = false;
bool OutputChanged = false;

void ResetProperties() {
  DataChanged = false;
  OutputChanged = false;
}

}  // namespace Tools1

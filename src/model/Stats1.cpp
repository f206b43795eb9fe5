#include "model/Stats1.h"

namespace Stats1 {

DataTable Array1;
double Count1 = 0;
double Vars = 0;
double DEnd = 0;

std::string DecimalSep;
double DecimalAdjust = 0;

void ResetProperties() {
  Array1 = DataTable();
  Count1 = 0;
  Vars = 0;
  DEnd = 0;
  DecimalSep.clear();
  DecimalAdjust = 0;
}

}  // namespace Stats1

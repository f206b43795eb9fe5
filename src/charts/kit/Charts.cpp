/*
 * Defines the shared bar state as plain globals, which ResetProperties returns to the same values
 * they start with.
 */
#include "charts/kit/Charts.h"

namespace Charts {

std::vector<std::string> ChartArray1;
double ChartP = 0;
bool PercentY = false;
bool BarCustomBG = false;
ui::Color BarColorBG{0, 0, 0, 255};

void ResetProperties() {
  ChartArray1.clear();
  ChartP = 0;
  PercentY = false;
  BarCustomBG = false;
  BarColorBG = ui::Color{0, 0, 0, 255};
}

}  // namespace Charts

#pragma once
// Charts: what the calculators share with their small bars on the SumStats page and
// in the chart options window (BarWindow): the confidence bar's values, the p value
// of the significance bar, the percent display and the enlarged bars' background.
#include <string>
#include <vector>

#include "ui/Control.h"

namespace Charts {

// The confidence bar of calculators 2 and 3: estimate, level (whole percent), lower and
// upper limit, as texts. Empty when there is no result.
extern std::vector<std::string> ChartArray1;
// The p value of the last test calculator (4 to 14); 0 when there is no result.
extern double ChartP;
// The proportion calculator's bars show percentages.
extern bool PercentY;
// The enlarged bars are painted on BarColorBG.
extern bool BarCustomBG;
extern ui::Color BarColorBG;

void ResetProperties();

}  // namespace Charts

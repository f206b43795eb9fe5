#pragma once
// Properties of other modules (Stats1, Tools1, ChartsModule, StatCalc1) that the
// main window reads and writes. They are declared here, in their modules' namespaces and with their start values, until each module defines them in
// its own files; then the definition here is removed and nothing else changes. Chart11
// lives in charts/Chart11.h, included here for the code that still reaches it this way.
#include <string>

#include "calculators/StatCalc1.h"
#include "charts/Chart11.h"
#include "charts/Charts.h"
#include "charts/ChartsModule.h"
#include "charts/XtabChartData.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"


namespace StandInState {
// Restores the start values of everything above.
void ResetProperties();
}

/*
 * Points the chart builder's slots at the procedures, mostly through captureless lambdas; a
 * repeated call just assigns the same targets again.
 */
#include "procedures/ChartBuilderRuns.h"

#include <string>

#include "charts/builder/ChartsRun.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/ForecastProcedure.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureText.h"
#include "procedures/XtabProc.h"

namespace ChartsModule {

void InstallProcedureRuns() {
  Slots.ArrayForecast = ArrayForecast;
  Slots.Crosstab = [] { Stats1::ProcXtab(); };
  Slots.Descriptives = [] { Stats1::ProcDescriptive(); };
  Slots.LeastSquares = [] { Multivariate::OLS(); };
  // The lambda takes no argument, so false is fixed here for every call through the slot.
  Slots.ControlCondition = [] { return ProcedureText::ControlCondition(false); };
}

}  // namespace ChartsModule

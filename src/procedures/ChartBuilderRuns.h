#pragma once
// The procedures the chart builder runs for its charts (ChartsModule::Slots): the
// forecast (kind 8), the crosstab (kinds 1 to 3), the descriptives (kind 6), the
// least-squares line (kind 10) and the control condition of a chart's title.
namespace ChartsModule {

// Fills those slots; call after ChartsModule::InstallRoutines.
void InstallProcedureRuns();

}  // namespace ChartsModule

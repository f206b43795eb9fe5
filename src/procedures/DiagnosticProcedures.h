#pragma once
// The diagnostic accuracy procedure of the Explore page (code 12): a numeric test
// variable against a two-valued reference, every cut point, the ROC area and curve.

namespace Stats1 {

// Procedure 12: report in the output log, cut-point rows in the Explore grid, the ROC
// points in Chart11::CArray3 and the area in Chart11::ChartAUC.
void ProcDiagnostic();

// Installs the procedure in Stats1::Procedures.
void InstallDiagnosticProcedures();

}  // namespace Stats1

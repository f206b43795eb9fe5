#pragma once
// The appraisal ratio study of the Explore page (code 14) and its optional ratio column.

namespace Appraisals {

// Totals of the cases used by the last study that passed its checks.
extern double AppraisalSum;
extern double SaleSum;
void ResetProperties();

// Procedure 14: appraised values in Stats1::DCY, sale prices in Stats1::DCX. Files the
// report, appends the statistic rows to the Explore grid and, when the first option box
// ("Save Ratios") is ticked, adds the ratios as a new variable "Ratio-<name>".
void RunAppraisal();

// Installs the procedure in Stats1::Procedures.
void InstallProcedures();

}  // namespace Appraisals

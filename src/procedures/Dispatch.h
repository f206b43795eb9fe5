#pragma once
// The Run command of the Explore page: runs the chosen procedure over the variables
// of the role lists MainWindow::DVList and MainWindow::IVList (column 1 of each row
// holds the variable's column), once per dependent row, per pair, per group or per
// control value as the procedure code asks.
//
// The procedures themselves live in their own modules; each installs its routine in
// Stats1::Procedures. A code whose routine is not installed is not run: the status
// line says the procedure is not available.
#include <functional>
#include <span>
#include <string>

namespace Stats1 {

// The routine of every procedure code, installed by the procedure modules.
struct ProcedureTable {
  std::function<void()> ProcFreq;               // 1
  std::function<void()> ProcDescriptive;        // 2 and 13
  std::function<void()> ProcXtab;               // 3
  std::function<void()> ExploreTTest;           // 4
  std::function<void()> ProcANOVA;              // 5
  std::function<void()> ProcCorrelationMatrix;  // 6
  std::function<void()> OLS;                    // 7 (Multivariate)
  std::function<void()> Logistic;               // 8 (Multivariate)
  std::function<void()> ProcRandSample;         // 9
  std::function<void()> ProcRandIter;           // 10
  std::function<void()> ProcList;               // 11
  std::function<void()> ProcDiagnostic;         // 12
  std::function<void()> RunAppraisal;           // 14 (Appraisals)
  std::function<void()> ProcSpearman;           // 15
  std::function<void()> ExplorePBiserial;       // 16
  std::function<void()> ExploreMWhitney;        // 17
  std::function<void()> ProcKruskalWallis;      // 18
  std::function<void()> ProcTTestPaired;        // 19
  std::function<void()> ProcWilcoxonSignedR;    // 20
  // Prints the correlation matrix a run filled in matrix mode (after every run).
  std::function<void()> ExploreC;

  // The slot of a procedure code (1 to 20), null for any other code.
  std::function<void()>* For(double code);
};
extern ProcedureTable Procedures;

// One row of the procedure list: its list text and the code it selects.
struct ProcedureRow {
  std::string (*text)(const std::string& language);
  double code;
};
// The twenty rows of the procedure list, in list order.
std::span<const ProcedureRow> ProcedureRows();
// The list text of a procedure code (empty for a code of no row).
std::string ProcedureName(double code);
// Codes that run once per pair of a dependent and an independent variable.
bool IsPairProcedure(double code);

// Runs the procedure Stats1::StatProc over the role lists (no arguments, no result).
// A run that throws passes the exception on with the run flags as they were.
void RunProc();
// A run is in progress: Run, drops and role-list changes wait until it ends.
bool RunInProgress();

}  // namespace Stats1

#pragma once
// The slots of the procedure table (procedures/Procedures.h): the routine of every
// procedure, which its module's installer fills and the Run command calls. Only the files
// that fill, call or name a slot include this, so a new slot rebuilds only them.
#include <functional>

namespace Stats1 {

// The routine of every procedure, installed by the procedure modules.
struct ProcedureTable {
  std::function<void()> ProcFreq;
  std::function<void()> ProcDescriptive;
  std::function<void()> ProcXtab;
  std::function<void()> ExploreTTest;
  std::function<void()> ProcANOVA;
  std::function<void()> ProcCorrelationMatrix;
  std::function<void()> OLS;       // Multivariate
  std::function<void()> Logistic;  // Multivariate
  std::function<void()> ProcRandSample;
  std::function<void()> ProcRandIter;
  std::function<void()> ProcList;
  std::function<void()> ProcDiagnostic;
  std::function<void()> RunAppraisal;  // Appraisals
  std::function<void()> ProcSpearman;
  std::function<void()> ExplorePBiserial;
  std::function<void()> ExploreMWhitney;
  std::function<void()> ProcKruskalWallis;
  std::function<void()> ProcTTestPaired;
  std::function<void()> ProcWilcoxonSignedR;
  // Prints the correlation matrix a run filled in matrix mode (after every run).
  std::function<void()> ExploreC;

  // The slot of a procedure code, null for a code that no row holds.
  std::function<void()>* For(double code);
};
extern ProcedureTable Procedures;

}  // namespace Stats1

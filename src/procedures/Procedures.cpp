#include "procedures/Procedures.h"

#include <cmath>

#include "texts/InterfaceTexts.h"

namespace Stats1 {

ProcedureTable Procedures;

std::span<const ProcedureRow> ProcedureRows() {
  using namespace TranslationMainWindow;
  using S = ProcedureShape;
  using T = ProcedureTable;
  // The rows in list order.
  static const ProcedureRow rows[] = {
      {StatListFreq, 1, S::OneVariable, &T::ProcFreq},
      {StatListList, 11, S::WholeList, &T::ProcList, false},
      {StatListDesc, 2, S::OneVariable, &T::ProcDescriptive},
      {StatListExplore, 13, S::ByGroup, &T::ProcDescriptive},
      {StatListXtab, 3, S::Pair, &T::ProcXtab},
      {StatListTtest, 4, S::Pair, &T::ExploreTTest},
      {StatListPaired, 19, S::Pair, &T::ProcTTestPaired},
      {StatListWilcox, 20, S::Pair, &T::ProcWilcoxonSignedR, true, "Wilcoxon Signed Rank"},
      {StatListMann, 17, S::Pair, &T::ExploreMWhitney},
      {StatListAnova, 5, S::Pair, &T::ProcANOVA},
      {StatListKruskal, 18, S::Pair, &T::ProcKruskalWallis},
      {StatListPearson, 6, S::Matrix, &T::ProcCorrelationMatrix, false, "Pearson Correlation"},
      {StatListRho, 15, S::Matrix, &T::ProcSpearman, false},
      {StatListBiserial, 16, S::Pair, &T::ExplorePBiserial},
      {StatListOls, 7, S::OneVariable, &T::OLS},
      {StatListLog, 8, S::OneVariable, &T::Logistic},
      {StatListDiag, 12, S::Pair, &T::ProcDiagnostic},
      {StatListRandom, 9, S::NoVariables, &T::ProcRandSample, false},
      {StatListRepeated, 10, S::OneVariable, &T::ProcRandIter, false},
      {StatListTax, 14, S::Pair, &T::RunAppraisal},
  };
  return rows;
}

const ProcedureRow* ProcedureOf(double code) {
  for (const ProcedureRow& r : ProcedureRows())
    if (r.code == code) return &r;
  return nullptr;
}

std::function<void()>* ProcedureTable::For(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  return r ? &(this->*(r->routine)) : nullptr;
}

std::string ProcedureName(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  return r ? r->text("") : std::string();
}

bool IsPairProcedure(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  return r && r->shape == ProcedureShape::Pair;
}

}  // namespace Stats1

#include "procedures/Dispatch.h"

#include <algorithm>
#include <cmath>

#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "procedures/Multivariate.h"
#include "texts/InterfaceTexts.h"
#include "ui/NoticeRoutines.h"

namespace Stats1 {

ProcedureTable Procedures;

std::function<void()>* ProcedureTable::For(double code) {
  if (code != std::trunc(code)) return nullptr;
  switch (static_cast<int>(code)) {
    case 1: return &ProcFreq;
    case 2: return &ProcDescriptive;
    case 3: return &ProcXtab;
    case 4: return &ExploreTTest;
    case 5: return &ProcANOVA;
    case 6: return &ProcCorrelationMatrix;
    case 7: return &OLS;
    case 8: return &Logistic;
    case 9: return &ProcRandSample;
    case 10: return &ProcRandIter;
    case 11: return &ProcList;
    case 12: return &ProcDiagnostic;
    case 13: return &ProcDescriptive;
    case 14: return &RunAppraisal;
    case 15: return &ProcSpearman;
    case 16: return &ExplorePBiserial;
    case 17: return &ExploreMWhitney;
    case 18: return &ProcKruskalWallis;
    case 19: return &ProcTTestPaired;
    case 20: return &ProcWilcoxonSignedR;
    default: return nullptr;
  }
}

std::span<const ProcedureRow> ProcedureRows() {
  using namespace TranslationMainWindow;
  static const ProcedureRow rows[] = {
      {StatListFreq, 1},      {StatListList, 11},     {StatListDesc, 2},      {StatListExplore, 13},
      {StatListXtab, 3},      {StatListTtest, 4},     {StatListPaired, 19},   {StatListWilcox, 20},
      {StatListMann, 17},     {StatListAnova, 5},     {StatListKruskal, 18},  {StatListPearson, 6},
      {StatListRho, 15},      {StatListBiserial, 16}, {StatListOls, 7},       {StatListLog, 8},
      {StatListDiag, 12},     {StatListRandom, 9},    {StatListRepeated, 10}, {StatListTax, 14},
  };
  return rows;
}

std::string ProcedureName(double code) {
  for (const ProcedureRow& r : ProcedureRows())
    if (r.code == code) return r.text("");
  return {};
}

bool IsPairProcedure(double code) {
  static const double pairs[] = {3, 4, 5, 12, 14, 16, 17, 18, 19, 20};
  return std::find(std::begin(pairs), std::end(pairs), code) != std::end(pairs);
}

namespace {

using MainWindow::DVList;
using MainWindow::IVList;

bool running = false;

// The column number a role-list row holds in its column 1.
double ColumnOf(const ui::ListBox& list, int row) { return Text::Val(list.Cell(row, 1)); }

void Call(const std::function<void()>& f) {
  if (f) f();
}

bool IsMatrixCode(double code) { return code == 6 || code == 15; }

// Pearson and Spearman pair dependent row i with itself and every later row.
void MatrixRow(const std::function<void()>& routine) {
  ExC = ExC + 1;
  for (double r = ExStep; r <= DVList.ListCount() - 1;) {
    ExR = r;
    DCX = ColumnOf(DVList, static_cast<int>(r));
    Call(routine);
    r = std::max(ExR, r) + 1;  // a routine that moved ExR back must not loop forever
  }
  ExStep = ExStep + 1;
}

// Means by group: one call per distinct value of each grouping variable, then the
// closing call of the combined report.
void ByGroup() {
  for (int k = 0; k < IVList.ListCount(); ++k) {
    Tools1::SuppressStart = true;
    DCX = ColumnOf(IVList, k);
    Tools1::SuppressTotal = false;
    Tools1::SuppressEnd = false;
    Ek = CountE(DCX);
    for (std::size_t m = 0; static_cast<double>(m) <= Ek && m < FreqE.size(); ++m) {
      EXPL = FreqE[m];
      Call(Procedures.ProcDescriptive);
    }
    Tools1::SuppressEnd = true;
    Tools1::SuppressTotal = true;
    Ek = 0;
    Call(Procedures.ProcDescriptive);
  }
}

// One dispatch for the current dependent row (DCY set).
void DispatchRow(bool controlPass) {
  const double code = StatProc;
  if (controlPass && (code == 6 || code == 9 || code == 10 || code == 11 || code == 15)) return;
  ProcedureTable& p = Procedures;
  if (IsPairProcedure(code)) {
    const std::function<void()>& routine = *p.For(code);
    for (int k = 0; k < IVList.ListCount(); ++k) {
      DCX = ColumnOf(IVList, k);
      Call(routine);
    }
    return;
  }
  if (code == 13 && IVList.ListCount() > 0) {
    ByGroup();
  } else if (code == 2 || code == 13) {
    Tools1::SuppressTotal = false;
    Ek = 0;
    Call(p.ProcDescriptive);
  } else if (code == 1) {
    Call(p.ProcFreq);
  } else if (code == 7) {
    Call(p.OLS);
  } else if (code == 8) {
    Call(p.Logistic);
  } else if (code == 10) {
    Call(p.ProcRandIter);
  } else if (IsMatrixCode(code)) {
    MatrixRow(*p.For(code));
  }
}

// Operator "All": the dependent row once per distinct control value, each pass with
// the operator "=" and the value in the control-value field.
void ControlPasses(bool& restoreAll) {
  const double last = CountZ(DCZ);
  restoreAll = true;
  DCZOp = Cases::ControlOp::Equal;
  MainWindow::CtlVal.SetText("");
  for (std::size_t j = 0; static_cast<double>(j) <= last && j < FreqZ.size(); ++j) {
    MainWindow::CtlVal.SetText(FreqZ[j]);
    ControlValue = FreqZ[j];
    DispatchRow(true);
  }
  DCZOp = Cases::ControlOp::All;
  restoreAll = false;
}

void ClearResultHeadings() {
  ui::ListBox& grid = MainWindow::ExploreListbox;
  for (int c = 1; c <= grid.ColumnCount() - 1; ++c) grid.SetHeading(c, "");
}

struct Closing {
  bool printMatrix = true;
  std::string status = TranslationMainWindow::MainLabelStatus12("");
};

void CloseRun(const Closing& how) {
  using namespace MainWindow;
  if (!Error1 && how.printMatrix) Call(Procedures.ExploreC);
  Canvas9.SetVisible(false);
  for (ui::ListBox* l : {&VarList, &IVList, &DVList, &CtlVar}) l->SetListIndex(-1);
  Toolbar21().SetEnabled(Toolbar2::Print, true);
  Toolbar21().SetEnabled(Toolbar2::Copy, true);
  if (Tools1::Load1Active) Tools1::Load1(false, TranslationMainWindow::MainLabelStatus11(""));
  ProcEnd = false;
  Error1 = false;
  Status1.SetText(how.status);
  StatList.SetFocus();
}

// The routine a run of this code would call first; null when the run calls none.
const std::function<void()>* RoutineNeeded(double code) {
  if (Chart11::ExploreAll && IsMatrixCode(code)) return Procedures.For(code);
  if (code == 11) return &Procedures.ProcList;
  if (DVList.ListCount() < 1) return code == 9 ? &Procedures.ProcRandSample : nullptr;
  if (code == 9) return nullptr;
  return Procedures.For(code < 1 ? 2 : code);
}

// Keeps the run flags right when a routine throws: the exception passes on with
// ProcEnd, the control operator and the progress notice as they were before the run.
class RunGuard {
 public:
  RunGuard() : procEnd_(ProcEnd), load1_(Tools1::Load1Active) { running = true; }
  ~RunGuard() {
    running = false;
    if (done_) return;
    ProcEnd = procEnd_;
    if (restoreAll) DCZOp = Cases::ControlOp::All;
    if (Tools1::Load1Active && !load1_) Tools1::Load1(false, TranslationMainWindow::MainLabelStatus11(""));
  }
  void Done() { done_ = true; }
  bool restoreAll = false;

 private:
  bool procEnd_, load1_;
  bool done_ = false;
};

// A code that no procedure has runs nothing: it is refused as a failed run, with a
// message and an error entry, rather than closing as if a report had been filed.
void RefuseUnknownCode(double code) {
  const std::string message = "There is no procedure with the code " + Text::NumStr(code) + " to run.";
  Tools1::MessageBox("Procedure Help", message);
  Error1 = true;
  Tools1::ErrorLog("Procedure", message);
  CloseRun({.printMatrix = false, .status = TranslationMainWindow::MainLabelStatus11("")});
}

}  // namespace

bool RunInProgress() { return running; }

void RunProc() {
  if (running) return;
  const double code = StatProc;
  if (code >= 1 && !Procedures.For(code)) {
    RefuseUnknownCode(code);
    return;
  }
  if (const std::function<void()>* needed = RoutineNeeded(code); needed && !*needed) {
    MainWindow::Status1.SetText("The " + ProcedureName(code < 1 ? 2 : code) + " procedure is not available yet.");
    return;
  }
  RunGuard guard;
  ControlValue = MainWindow::CtlVal.Text();
  ClearResultHeadings();
  if (Count1 > 50000) Tools1::Load1(true, TranslationMainWindow::MainLabelStatus191(""));

  Closing closing;
  const bool allPasses = DCZ > 0 && DCZOp == Cases::ControlOp::All;
  const std::string help = "Procedure Help";
  if (Chart11::ExploreAll && IsMatrixCode(code)) {
    Call(*Procedures.For(code));
  } else if (code == 11) {
    Call(Procedures.ProcList);
  } else if (DVList.ListCount() < 1 && code != 9) {
    Tools1::MessageBox(help, "No variable has been selected for analysis.");
  } else if (DVList.ListCount() < 1) {
    Call(Procedures.ProcRandSample);
  } else if (IsPairProcedure(code) && IVList.ListCount() < 1) {
    // Without a second variable a pair procedure has nothing to run: say so.
    Tools1::MessageBox(help, "No variable has been selected for " + Text::Trim(Tools1::IVListTitle) + ".");
    closing.status = TranslationMainWindow::MainLabelStatus11("");
  } else if (IsMatrixCode(code) && allPasses) {
    // A correlation matrix has no run per control value; an empty matrix is no result.
    Tools1::MessageBox(help, "A correlation matrix cannot be run for All values of the control variable. "
                             "Choose another operator or remove the control variable.");
    closing.printMatrix = false;
    closing.status = TranslationMainWindow::MainLabelStatus11("");
  } else {
    if (StatProc < 1) StatProc = 2;
    // The figures beside the chart and the chart are this run's or none: a run that
    // fails leaves neither the last run's figures nor placeholders.
    Chart11::ClearRunChart(StatProc);
    MainWindow::ExploreOut3.SetText("");
    MainWindow::GraphCanvas.Refresh();
    ProcEnd = true;
    DecimalAdjust = 0;
    EXPL.clear();
    Ek = 0;
    // Regression through the origin is what the "No Constant" box says when the run starts.
    Multivariate::Origin1 = (StatProc == 7 && MainWindow::CheckBox3.Value()) ? 2 : 1;
    if (IsMatrixCode(StatProc)) {
      const auto n = static_cast<std::size_t>(DVList.ListCount());
      ExMatrix.Redim(n, n, 3);
      ExR = ExC = ExStep = 0;
    }
    if (StatProc > 0) {
      for (int i = 0; i < DVList.ListCount(); ++i) {
        DCY = ColumnOf(DVList, i);
        if (DCZ > 0 && DCZOp == Cases::ControlOp::All) ControlPasses(guard.restoreAll);
        else DispatchRow(false);
      }
    }
  }
  CloseRun(closing);
  guard.Done();
}

}  // namespace Stats1

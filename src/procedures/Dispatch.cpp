#include "procedures/Dispatch.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/CommandGuard.h"
#include "pages/ExploreControls.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "procedures/CallsAhead.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureRoutines.h"
#include "texts/StatusTexts.h"
#include "ui/NoticeRoutines.h"

namespace Stats1 {

namespace {

using MainWindow::DVList;
using MainWindow::IVList;

// The column number a role-list row holds in its column 1.
double ColumnOf(const ui::ListBox& list, int row) { return Text::Val(list.Cell(row, 1)); }

void Call(const std::function<void()>& f) {
  if (f) f();
}

// The row a run of this code follows (a code below 1 runs the descriptives); null for
// a code that no row holds.
const ProcedureRow* RowToRun(double code) { return ProcedureOf(code < 1 ? 2 : code); }

const std::function<void()>& RoutineOf(const ProcedureRow& row) { return Procedures.*(row.routine); }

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
void ByGroup(const std::function<void()>& routine) {
  for (int k = 0; k < IVList.ListCount(); ++k) {
    Tools1::SuppressStart = true;
    DCX = ColumnOf(IVList, k);
    Tools1::SuppressTotal = false;
    Tools1::SuppressEnd = false;
    Ek = CountE(DCX);
    for (std::size_t m = 0; static_cast<double>(m) <= Ek && m < FreqE.size(); ++m) {
      EXPL = FreqE[m];
      Call(routine);
      MainWindow::RunProgress();  // a group's call files nothing until the closing call
    }
    Tools1::SuppressEnd = true;
    Tools1::SuppressTotal = true;
    Ek = 0;
    Call(routine);
  }
}

// One dispatch for the current dependent row (DCY set).
void DispatchRow(bool controlPass) {
  const ProcedureRow* found = RowToRun(StatProc);
  if (!found || (controlPass && !found->perControlValue)) return;
  const ProcedureRow& row = *found;
  const std::function<void()>& routine = RoutineOf(row);
  switch (row.shape) {
    case ProcedureShape::Pair:
      for (int k = 0; k < IVList.ListCount(); ++k) {
        DCX = ColumnOf(IVList, k);
        Call(routine);
      }
      return;
    case ProcedureShape::ByGroup:
      if (IVList.ListCount() > 0) {
        ByGroup(routine);
        return;
      }
      [[fallthrough]];
    case ProcedureShape::OneVariable:
      // The descriptives start without the group totals of a by-group run.
      if (row.routine == &ProcedureTable::ProcDescriptive) {
        Tools1::SuppressTotal = false;
        Ek = 0;
      }
      Call(routine);
      return;
    case ProcedureShape::Matrix:
      MatrixRow(routine);
      return;
    case ProcedureShape::WholeList:
    case ProcedureShape::NoVariables:
      return;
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
const std::function<void()>* RoutineNeeded(const ProcedureRow& row) {
  const std::function<void()>* routine = &RoutineOf(row);
  if (Chart11::ExploreAll && row.shape == ProcedureShape::Matrix) return routine;
  if (row.shape == ProcedureShape::WholeList) return routine;
  if (DVList.ListCount() < 1) return row.shape == ProcedureShape::NoVariables ? routine : nullptr;
  if (row.shape == ProcedureShape::NoVariables) return nullptr;
  return routine;
}

// Keeps the run flags right when a routine throws: the exception passes on with
// ProcEnd, the control operator and the progress notice as they were before the run.
class RunGuard {
 public:
  RunGuard() : procEnd_(ProcEnd), load1_(Tools1::Load1Active) { RunProcActive = true; }
  ~RunGuard() {
    RunProcActive = false;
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
  Refuse("Procedure", message);
  CloseRun({.printMatrix = false, .status = TranslationMainWindow::MainLabelStatus11("")});
}

// The run of a code's row over the role lists, once its routine is known to be there.
void RunRows(const ProcedureRow& row, Closing& closing, bool& restoreAll) {
  ControlValue = MainWindow::CtlVal.Text();
  ClearResultHeadings();
  if (Count1 > 50000) Tools1::Load1(true, TranslationMainWindow::MainLabelStatus191(""));

  const bool allPasses = DCZ > 0 && DCZOp == Cases::ControlOp::All;
  const std::string help = "Procedure Help";
  if (DCZ > 0 && Cases::ComparesNumbersWithNoNumber(DCZOp, ControlValue, Array1.DecimalSeparator(), true)) {
    // A control value that is no number would select cases by nothing the user typed.
    Tools1::MessageBox(help, Cases::NumberNeededText(DCZOp));
    closing.printMatrix = false;
    closing.status = TranslationMainWindow::MainLabelStatus11("");
  } else if ((Chart11::ExploreAll && row.shape == ProcedureShape::Matrix) || row.shape == ProcedureShape::WholeList) {
    Call(RoutineOf(row));
  } else if (DVList.ListCount() < 1 && row.shape != ProcedureShape::NoVariables) {
    Tools1::MessageBox(help, "No variable has been selected for analysis.");
  } else if (DVList.ListCount() < 1) {
    Call(RoutineOf(row));
  } else if (row.shape == ProcedureShape::Pair && IVList.ListCount() < 1) {
    // Without a second variable a pair procedure has nothing to run: say so.
    Tools1::MessageBox(help, "No variable has been selected for " + Text::Trim(Tools1::IVListTitle) + ".");
    closing.status = TranslationMainWindow::MainLabelStatus11("");
  } else if (row.shape == ProcedureShape::Matrix && allPasses) {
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
    // The window repaints while the run goes on: the results, not the help notice over them.
    MainWindow::Canvas9.SetVisible(false);
    MainWindow::ExploreOut3.SetText("");
    MainWindow::GraphCanvas.Refresh();
    ProcEnd = true;
    DecimalAdjust = 0;
    EXPL.clear();
    Ek = 0;
    // Regression through the origin is what the "No Constant" box says when the run starts.
    Multivariate::OriginFromNoConstant();
    if (row.shape == ProcedureShape::Matrix) {
      const auto n = static_cast<std::size_t>(DVList.ListCount());
      ExMatrix.Redim(n, n, 3);
      ExR = ExC = ExStep = 0;
    }
    if (StatProc > 0) {
      // The calls over many variables computed ahead on several threads where they can be,
      // a batch at a time, each filed in turn as it comes below; what the run leaves of them
      // goes as it ends.
      std::vector<double> columns;
      if (!allPasses)
        for (int i = 0; i < DVList.ListCount(); ++i) columns.push_back(ColumnOf(DVList, i));
      CallsAhead ahead(std::move(columns));
      for (int i = 0; i < DVList.ListCount(); ++i) {
        DCY = ColumnOf(DVList, i);
        ahead.Before(static_cast<std::size_t>(i));
        if (DCZ > 0 && DCZOp == Cases::ControlOp::All) ControlPasses(restoreAll);
        else DispatchRow(false);
      }
    }
  }
}

// A report becomes Stats1::Out1 and a new entry of the output log.
void FileReport(ProcedureResult& result) {
  Out1 = std::move(result.report);
  Tools1::LogOutput(result.logFirst, result.logSecond);
}

void FileCall(ProcedureResult& result) {
  if (result.kind == ProcedureResult::Kind::Refusal) {
    Error1 = true;
    Tools1::ErrorLog(result.title, result.message);
    return;
  }
  if (result.kind == ProcedureResult::Kind::Nothing) return;
  ui::ListBox& grid = MainWindow::ExploreListbox;
  grid.BeginUpdate();  // one change notice for all the rows
  if (result.replacesRows) grid.DeleteAllRows();
  for (const std::string& row : result.controlRows) {
    if (row.empty()) grid.AddRow(std::vector<std::string>{});
    else grid.AddRow(row);
  }
  if (result.rows) result.rows(grid);
  grid.EndUpdate();
  // A long report (a table of millions of cells) takes a while at each step of its filing:
  // the window may take a turn between them.
  MainWindow::RunProgress();
  if (result.kind == ProcedureResult::Kind::Report) FileReport(result);
  MainWindow::RunProgress();
  grid.SetVisible(true);
  const ProcedureRow* row = RowToRun(StatProc);
  if (row && MainWindow::Routines.ExploreListSave) MainWindow::Routines.ExploreListSave(row->code);
  if (result.rowChart) result.rowChart();
  if (result.chart || result.rowChart) MainWindow::GraphCanvas.Refresh();
  if (row) Tools1::ExpCount = Tools1::ExpCount + row->runsCounted;
  if (!(row && row->keepsDecimals)) DecimalAdjust = 0;
}

}  // namespace

void FinishCall(ProcedureResult& result) {
  FileCall(result);
  // Between two calls of a run (every pair, every control value, every variable) the
  // window takes its turn.
  MainWindow::RunProgress();
}

void FinishCall(ProcedureResult&& result) { FinishCall(result); }

void FinishRun(ProcedureResult& result) {
  if (result.kind == ProcedureResult::Kind::Report) FileReport(result);
  if (result.rowChart) result.rowChart();
  if (result.chart || result.rowChart) MainWindow::GraphCanvas.Refresh();
}

void Refuse(const std::string& title, const std::string& message) {
  FinishCall(ProcedureResult::Refusal(title, message));
}

void RunProc() {
  if (RunProcActive) return;
  const double code = StatProc;
  if (!(code < 1) && !ProcedureOf(code)) {
    RefuseUnknownCode(code);
    return;
  }
  const ProcedureRow& row = *RowToRun(code);
  if (const std::function<void()>* needed = RoutineNeeded(row); needed && !*needed) {
    MainWindow::Status1.SetText("The " + row.text("") + " procedure is not available yet.");
    return;
  }
  RunGuard guard;
  Closing closing;
  const std::string controlText = MainWindow::CtlVal.Text();
  // Memory running out anywhere in the run ends the run, not the program: what it filed
  // and stored goes, and it closes as a failed run (also when the failure goes on to the
  // guard of the handler that started the run).
  const auto failed = [&] {
    if (guard.restoreAll) {
      DCZOp = Cases::ControlOp::All;
      guard.restoreAll = false;
    }
    MainWindow::CtlVal.SetText(controlText);
    ControlValue = controlText;
    Error1 = false;
    CloseRun({.printMatrix = false, .status = TranslationMainWindow::MainLabelStatus11("")});
  };
  const auto rows = [&] { RunRows(row, closing, guard.restoreAll); };
  const bool ran = MainWindow::GuardMemory("Out of Memory", [&rows] { rows(); }, [&failed] { failed(); });
  if (ran) CloseRun(closing);
  guard.Done();
}

}  // namespace Stats1

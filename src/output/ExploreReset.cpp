// The two reset commands of the Explore page and the reset of every store when
// another data set comes in.
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/ExploreLayout.h"
#include "output/ExploreStore.h"
#include "output/ResultFacts.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "texts/PageTexts.h"

namespace Explore {

namespace {

// Empties the store of a procedure code and the chart data that goes with it.
void EmptyResultOf(double code) {
  if (Store* st = StoreOf(code)) st->Empty();
  const ResultFacts* s = ResultOf(code);
  switch (s ? s->chart : ChartData::None) {
    case ChartData::None: break;
    case ChartData::Counts:
      Chart11::CArray4.Redim(0, 0);
      Chart11::ChartCustomBar = Chart11::ChartCustomText = false;
      break;
    case ChartData::Classes: Chart11::CArray1.Redim(0, 0); break;
    case ChartData::Scatter:
      Chart11::CArray1.Redim(0, 0);
      Chart11::XYPoints.reset();
      break;
    case ChartData::Roc:
      Chart11::CArray3.Redim(0, 0);
      Chart11::ChartAUC.clear();
      break;
  }
}

// Selects the procedure of that list row again, as a click on it does.
void SelectAgain(int row) {
  if (MainWindow::Routines.StatSelect) {
    MainWindow::Routines.StatSelect(row);
    return;
  }
  // Without procedure selection installed, do what it does for the Explore page.
  Tools1::StatProcOld = Stats1::StatProc;
  if (ExploreResetVars) ExploreResetVars = false;
  else MainWindow::ExploreFormat(Stats1::StatProc);
}

// No variable keeps a role mark.
void ClearRoleMarks(bool deselect) {
  ui::ListBox& v = MainWindow::VarList;
  v.BeginUpdate();
  for (int r = 0; r < v.ListCount(); ++r) {
    v.SetCell(r, 2, "");
    v.SetRowPicture(r, "Data16");
  }
  if (deselect) v.SetListIndex(v.ListCount() > 0 ? 0 : -1);
  v.EndUpdate();
}

}  // namespace

void ExploreReset() {
  const int row = MainWindow::StatList.ListIndex();
  if (Tools1::ChartOn) {
    if (MainWindow::Routines.ViewChart) MainWindow::Routines.ViewChart();
    MainWindow::ResetStats.SetCaption(TranslationMainWindow::ButtonReset(""));
  } else {
    ExploreResetYes = true;
    const double code = static_cast<double>(Text::TruncIndex(Stats1::StatProc));
    EmptyResultOf(code);
    if (code >= 0 && code < static_cast<double>(ExploreListCount.size())) ExploreListCount[static_cast<int>(code)] = 0;
    SelectAgain(row);
  }
  ClearRoleMarks(true);
}

void ExploreReset2() {
  const int row = MainWindow::StatList.ListIndex();
  if (Tools1::ChartOn) {
    if (MainWindow::Routines.ViewChart) MainWindow::Routines.ViewChart();
  } else {
    ExploreResetVars = true;
    SelectAgain(row);
    MainWindow::ExploreDVList.DeleteAllRows();
    MainWindow::ExploreIVList.DeleteAllRows();
    const auto [y, x] = ExploreLayout::RoleCaptions(Stats1::StatProc);
    if (y) MainWindow::ExploreDVList.AddRow(y(""));
    if (x) MainWindow::ExploreIVList.AddRow(x(""));
  }
  ClearRoleMarks(false);
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
  if (MainWindow::Hooks.toolbarChanged) MainWindow::Hooks.toolbarChanged();
}

void ResetStores() {
  for (const auto& [code, facts] : Results()) EmptyResultOf(code);
  ExploreListCount.assign(26, 0.0);
  // The page is laid out anew for the current procedure, as after a reset of its result.
  ExploreResetYes = true;
  MainWindow::ExploreFormat(Stats1::StatProc);
}

}  // namespace Explore

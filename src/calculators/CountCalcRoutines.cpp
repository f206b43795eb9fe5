/*
 * Connects the calculator grid to the plain calculators: each routine copies its cells as typed
 * text, passes them on with the decimal separator, and hands the outcome to Show. The calculators
 * do the checking, so the routines hold little beyond cell positions. The epidemic curve and the
 * counts into cases go on after Show, and only when the outcome is not a refusal.
 * InstallCountCalculators registers the routines by number.
 */
#include "calculators/CountCalcRoutines.h"

#include <vector>

#include "calculators/ChiSquareCalcs.h"
#include "calculators/CountsToCases.h"
#include "calculators/EpiCalcs.h"
#include "calculators/StandardiseCalc.h"
#include "calculators/StatCalc1.h"
#include "calculators/SummaryCalcRoutines.h"
#include "charts/procedure/Chart11.h"
#include "datafile/DataLoader.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

namespace StatCalc1 {
namespace {

// A cell's text exactly as typed (labels and categories keep their blanks).
std::string Typed(int row, int col) { return MainWindow::SumGrid.Cell(row, col); }

// The list calculators read grid rows 1 to this one, blank rows included; the calculators decide
// which rows count.
int LastListRow() { return static_cast<int>(GridMax) - 2; }

// Puts the outcome on the page; false for a refusal.
bool Show(const calc::Outcome& o) {
  // The outcome is applied in both cases, so a refusal reaches the user too; the result only tells
  // the caller whether to go on.
  ApplyOutcome(o);
  return !o.Refused();
}

}  // namespace

void XFitProc1() {
  Stats1::Error1 = false;
  std::vector<calc::FitRow> rows;
  // Grid row r becomes rows[r - 1], and blank rows are kept, so an index into the list still leads
  // back to its grid row.
  for (int r = 1; r <= LastListRow(); ++r) rows.push_back({RowIncluded(r), Typed(r, 1), Typed(r, 2), Typed(r, 3)});
  Show(calc::GoodnessOfFit(rows, Stats1::DecimalChar()));
}

void XProc() {
  Stats1::Error1 = false;
  ReadSumArray(2, 8, 1, 7);
  // Default-initialised, not "g{}": clang 14's front end crashes on a value-initialised
  // nested std::array of strings. The strings start empty either way.
  calc::IndependenceBlock g;
  // The block starts at grid row 2, column 1: g[0][0] is cell (2, 1) and g[6][6] is cell (8, 7).
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j) g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = Typed(i + 2, j + 1);
  Show(calc::ChiSquareIndependence(g, Stats1::DecimalChar()));
}

void AccCalc() {
  Stats1::Error1 = false;
  const calc::Outcome o = calc::DiagnosticAccuracy({Typed(4, 1), Typed(4, 2), Typed(5, 1), Typed(5, 2)}, Stats1::DecimalChar());
  // TOut changes only when the outcome brings a short result; otherwise it keeps its former text.
  if (o.shortResult) TOut = *o.shortResult;
  Show(o);
}

void EpiCurveProc() {
  std::vector<calc::CurveRow> rows;
  for (int r = 1; r <= LastListRow(); ++r) rows.push_back({Typed(r, 1), Typed(r, 2)});
  const calc::EpiCurve c = calc::EpidemicCurve(rows, Typed(2, 5), Typed(3, 5), Stats1::DecimalChar());
  // A refused curve returns here, so the chart's array and titles stay as they were.
  if (!Show(c.outcome)) return;
  const auto n = static_cast<std::int64_t>(c.periods.size());
  Chart11::CArray5.Redim(n - 1, 3);
  Chart11::ChartTitleX = c.xTitle;
  Chart11::ChartTitle = c.title;
  Chart11::CArray5(1, 3) = c.title;
  Chart11::CArray5(0, 3) = c.xTitle;
  for (std::int64_t k = 0; k < n; ++k) {
    Chart11::CArray5(k, 0) = c.periods[static_cast<std::size_t>(k)][0];
    Chart11::CArray5(k, 1) = c.periods[static_cast<std::size_t>(k)][1];
  }
  // The canvas is refreshed last, once the titles and all periods are in place.
  MainWindow::GraphCanvas2.Refresh();
}

void EpiRateProc() {
  Stats1::Error1 = false;
  const int option = ChosenOption(5);
  // Options count from 0 and kinds from 1: option 2 gives kind 3. A negative option, meaning none
  // chosen, gives kind 1, the same as the first option.
  const auto kind = static_cast<calc::RateKind>(option < 0 ? 1 : option + 1);
  Show(calc::DiseaseRate(kind, Typed(5, 2), Typed(6, 2), Stats1::DecimalChar()));
}

void EpiRateProc2() {
  Stats1::Error1 = false;
  std::vector<calc::StandardGroup> rows;
  for (int r = 1; r <= LastListRow(); ++r)
    rows.push_back({RowIncluded(r), Typed(r, 1), Typed(r, 2), Typed(r, 3), Typed(r, 4)});
  Show(calc::DirectStandardisation(rows, Stats1::DecimalChar()));
}

void EpiRiskProc() {
  Stats1::Error1 = false;
  const int option = ChosenOption(4);
  const auto kind = static_cast<calc::RiskKind>(option < 0 ? 1 : option + 1);
  calc::RiskBlock g;  // not "g{}", as above
  // The risk block is grid rows 5 to 7, columns 1 to 4, so g[0][0] is cell (5, 1).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = Typed(i + 5, j + 1);
  Show(calc::RiskMeasures(kind, g, Stats1::DecimalChar()));
}

void DisaggCounts() {
  std::vector<calc::CategoryCount> rows;
  for (int r = 1; r <= LastListRow(); ++r) rows.push_back({Typed(r, 1), Typed(r, 2)});
  calc::CasesFromCounts made = calc::CountsIntoCases(rows, Typed(2, 5), Typed(3, 5), Stats1::DecimalChar(), Tools1::GridRowMax);
  if (!Show(made.outcome)) return;
  // The new data set replaces the current one: unsaved data is offered for saving first.
  if (!MainWindow::Routines.ReplaceData || !MainWindow::Routines.ReplaceData(made.data)) {
    // Without a ReplaceData routine, or when it returns false, the error flag is set and the page
    // does not change to the data tab.
    SumStatError = true;
    return;
  }
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
}

void InstallCountCalculators() {
  // Each number must stay paired with its routine, since it is the index the calculator is
  // installed under.
  Install(4, XFitProc1);
  Install(5, XProc);
  Install(15, AccCalc);
  Install(16, EpiCurveProc);
  Install(17, EpiRateProc);
  Install(18, EpiRateProc2);
  Install(19, EpiRiskProc);
  Install(20, DisaggCounts);
}

}  // namespace StatCalc1

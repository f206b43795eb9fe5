#pragma once
// Procedure selection on the Explore page: a row of the procedure list becomes the
// procedure code (or, in the charts view, the chart kind); a change empties the role
// lists and the control filter; the role lists get their titles and the options
// panel the controls of the chosen procedure.
#include <string>

namespace MainWindow {

// The single way into procedure selection, with a row of StatList.
void StatSelect(double row);

// The status line of a chart kind (empty for a kind outside 1 to 10).
std::string ChartStatus(double kind);

// Installs StatSelect, the procedure list's refill, the procedure panel reset and Run
// into MainWindow::Routines, and keeps Stats1's role counts equal to the role lists' rows.
void InstallExploreRoutines();
// Stops keeping the role counts in step with the role lists (the subscriptions that
// InstallExploreRoutines made), so a later user of the lists starts clean.
void RemoveExploreRoutines();

}  // namespace MainWindow

namespace Tools1 {
// Refills the procedure list with the procedures or the ten chart kinds.
void ListBoxSet(bool charts);
// The Explore page's procedure panel back to its empty start state after the data set
// was replaced.
void ResetStatProc();
}  // namespace Tools1

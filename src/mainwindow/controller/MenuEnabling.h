#pragma once
// Menu enabling: before a menu of the bar is shown (and before a shortcut is matched
// against the bar) every managed entry is enabled, re-captioned or shown from the page
// in view and the program's state.
//
// The rules run in a fixed order: the common rules, the block of the page in view (none
// for a page value outside 0 to 4), the row-limit rule of "Add 50 Rows", then the
// clipboard and trailing rules. A later setting of an entry overrides an earlier one;
// an entry whose enabled state no rule sets keeps the start state the bar gave it, and
// captions and visibility stay as last set. Whether an entry can actually be chosen also
// needs a registered command (the Qt side offers it only then).
#include <string>

class MenuBar;

namespace MenuEnabling {

// Every input the rules read, taken at once.
struct State {
  int page = 0;                     // MainWindow::TabPanel1: 0 Explore .. 4 Tables
  bool chartOn = false;             // Tools1::ChartOn: the charts view is shown
  bool formatPanelVisible = false;  // MainWindow::Canvas10 visible
  double vars = 0;                  // Stats1::Vars
  double gridCol = 0;               // Stats1::GridCol (0: no variable column)
  bool rowSelected = false;         // Tools1::RowSelected: case rows selected in the row labels
  bool exploreAll = false;          // Chart11::ExploreAll: the options panel is put away
  int exploreRows = 0;              // MainWindow::ExploreListbox rows
  double dvListCount = 0;           // Stats1::DVListCount
  double count = 0;                 // Stats1::Count1
  double gridRowMax = 0;            // Tools1::GridRowMax (16 header rows included)
  bool outputChanged = false;       // Tools1::OutputChanged
  double logListCount = 0;          // Stats1::LogListCount
  int outputSelLength = 0;          // MainWindow::Output selection length
  double sumIndex = 0;              // StatCalc1::SumIndex
  int tableRows = 0;                // MainWindow::TableListRow rows
  int tableCols = 0;                // MainWindow::TableListCol rows
  bool clipboardHasText = false;    // the clipboard holds text
  std::string saveCaption = "Save As Quilmet Data File";  // the Save entry's localised caption
};

// The program's state now (the clipboard is only asked whether it holds text).
State Current();

// Makes the settings of one run on the bar. A menu or entry the rules name that the bar
// lacks ends the run with MissingObjectError, the earlier settings kept.
void Apply(MenuBar& bar, const State& state);

// Installs the rules as the enabling pass of the program's menu bar (MenuBar1), reading
// the state afresh on every run; Uninstall removes them.
void Install();
void Uninstall();

}  // namespace MenuEnabling

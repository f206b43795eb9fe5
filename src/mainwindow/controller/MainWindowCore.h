#pragma once
// MainWindow: the window routines that work on the pages' control models (page switching,
// status line, toolbar commands, layout on resize, the options panel, the charts view and the
// data format panel). The models themselves are in pages/. The Qt window MainWindowView shows
// them; everything here runs without it.
#include <functional>
#include <string>
#include <vector>

#include "pages/DataControls.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "ui/Graphics.h"

namespace MainWindow {

// Design values of every control and the start values of the window properties.
void ResetProperties();

// Page switching: every change of TabPanel1's value runs this.
void TabPanel1_Change();
// The status line a page shows when it comes forward.
std::string PageStatus(int page);
// The case and variable counts of the status strip from Stats1's counts.
void ShowCounts();

// The paste window on the clipboard's table: its plain text, or the rows of a table
// copied as rich text when the plain text holds no tab.
void PasteOnData();

// Toolbar: the command of the clicked item (by item name) for the page in view.
void Toolbar21_Action(const std::string& itemName);
// Whether the item has a command on that page that can run now.
bool ToolbarCommandAvailable(const std::string& itemName, int page);
// The 22 item names in toolbar order ("" for separators and spaces without a name).
const std::vector<std::string>& ToolItemNames();

// Opening (after the controls exist) and the application's start-up values.
void Event_Open();
void AppOpen();
// The content changes size: anchors, then the resize handlers.
void Resize(int w, int h, bool final);
void Event_Resizing();
void Event_Resized();
void AdjustBackground();
void ExploreControl();
void ViewChart();
void ShowDataFormat();

// Paint handlers of the status strip.
void Canvas1_Paint(ui::Graphics& g);
void SumStatCtl_Paint(ui::Graphics& g);

// DVList and IVList share the height down to the control list (DVList alone when IVList is hidden).
void SplitRoleLists();

}  // namespace MainWindow

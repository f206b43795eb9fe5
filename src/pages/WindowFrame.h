#pragma once
// MainWindow: what the window holds around its pages: the page values, the page tabs and
// status strip, the window properties, the layout of every control, the hooks the Qt window
// installs and the table of routines other parts of the program provide.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Progress.h"
#include "ui/Control.h"
#include "ui/Graphics.h"
#include "ui/ListBox.h"

namespace DataLoader {
struct Result;
}

namespace MainWindow {

// Page values of TabPanel1.
enum Page { Explore = 0, Data = 1, OutputLog = 2, SumStats = 3, TablesPage = 4 };
// The window's form numbers its pages (ui::Control::Page, ui::FormWidget::BuildPage) one
// above the tab's index: its page 0 is the window's own strip around the pages.
inline constexpr int kWindowStrip = 0;
constexpr int FormPage(int tab) { return tab + 1; }
constexpr int TabOfFormPage(int formPage) { return formPage - 1; }

// The interface text with this key; English until the text catalogue is wired in.
std::string Text(std::string_view key, std::string_view english);

// Every control in creation order, with the design content size 945 x 600.
extern ui::Form Controls;

// The interface text with this key; English until the text catalogue is wired in.
std::string Text(std::string_view key, std::string_view english);

// Every control of every page in creation order, with the design content size 945 x 600.
extern ui::Form Controls;

// The window's own controls: the page tabs and the status strip.
extern ui::TabPanel TabPanel1;
extern ui::Separator Separator1;
extern ui::Canvas Canvas1, SumStatCtl;
extern ui::Label Status1, Status2, Status3, CalcCounter;
extern ui::PushButton ButtonR, ButtonL;

// Window properties ----------------------------------------------------------
// x of the Output Log splitter: LogList's width + 2.
extern double RightAlign2;
// Home position of the options chevron ExploreClick (the panel is hidden while it stands there).
extern double ExploreClickLeft;
// A procedure, chart, calculator or table run under RunGuarded is in progress (Calculate
// is refused).
extern bool RunActive;
// Whether the window is in the middle of a run of any kind (a procedure, a calculator, a
// chart or a table, under RunGuarded or not: RunActive, Stats1::RunProcActive or
// Stats1::ProcEnd): the one question every gate asks before it starts a command or changes
// a run's inputs (the menu, the toolbar, closing the window, Run, drops, role-list changes,
// the Output Log's list and text area).
bool Busy();
// The window's title.
extern std::string Title;

// Creates every control of every page with its design values, in creation order
// (also restores them).
void CreateControls();

// What the window does for the core: the Qt window installs these; without a window
// they are empty and the routines only change the models.
struct WindowHooks {
  std::function<void(bool)> setToolbarVisible;
  std::function<bool()> toolbarVisible;
  // The toolbar's height in the content's units while it shows, 0 while hidden: the
  // content's height with it is the height the window gives the pages and the toolbar.
  std::function<int()> toolbarHeight;
  std::function<void(int index, const std::string&)> setToolItemCaption;
  std::function<void(int index, const std::string&)> setToolItemHelpTag;
  std::function<void(int index, bool)> setToolItemEnabled;
  std::function<void()> toolbarChanged;          // enabled states may have changed
  std::function<void(const std::string&)> setTitle;
  std::function<void(int w, int h)> resizeContent;  // the window's content takes this size
  std::function<int()> availableScreenHeight;
  std::function<void(const std::string&)> setViewChartsCaption;  // View menu item ViewCharts
  std::function<std::string()> decimalSeparator;                  // of the system's locale
  // The text still being typed into a cell of any of the program's windows goes into the
  // cell's model, as leaving the cell would.
  std::function<void()> storeTypedCells;
};
extern WindowHooks Hooks;

// Before a command reads the windows' controls: the text still being typed into a cell is
// stored in it (Hooks.storeTypedCells), so the command uses what the window shows, and the
// command begins there (CommandBegins): a refusal of the command puts back only what the
// command changed. The menu and toolbar dispatchers, the desktop's open and a drop call it
// before every command; nothing is stored without a window.
void TakeTypedCells();

// One tool item of a chart window as a click leaves it; an unset member is kept.
struct ToolItemSet {
  int index = 0;
  std::optional<bool> enabled;
  std::optional<std::string> caption, helpTag;
  bool operator==(const ToolItemSet&) const = default;
};

// How a chart window is opened: its tool items in the order they are set, and whether
// it is maximised when the screen's available area is smaller than the window.
struct ChartWindowSetup {
  std::vector<ToolItemSet> items;
  bool maximizeWhenScreenSmaller = false;
};

// Tool item indexes of the procedure chart window's toolbar (Window5) and of the chart
// builder's window (Window51).
namespace ChartTool {
enum : int { Save = 0, Copy, Print, Space1, LinePoints, DataColor, ChartColor, Chart3D, ChartChisel, Space3,
             ChartCount, ChartScale };
}

// What the output options window shows when it opens (Routines.ShowOptions2).
struct Options2Preset {
  bool limited = false;  // the second radio button is selected
  std::string help, defaultCaption, limitedCaption;
  std::vector<std::string> captions;
  std::vector<bool> ticked;
};

// Routines of other parts of the program that the window's commands call. A toolbar
// command whose routine is not installed is not offered (its item is disabled).
struct RoutineTable {
  std::function<void()> OpenSys, SaveSys, OpenFile, SaveFile;
  std::function<void(const std::string& title)> ShowOptions1;  // print / save options of the log
  std::function<void()> ClearLog;                              // empties the stored log entries
  std::function<void(const std::string& text)> StoreLogEntry;  // Output's text into the shown entry
  std::function<void()> ShowClearOptions, ConfigTables, PrintTables, CopyTables, ProcTablesRun;
  std::function<void()> ShowChartOptions, RunChart, ChartSet, CenterChart;
  std::function<void(double proc)> ExplorePrintReport;
  // Windows the Explore page opens; a control whose window is not installed is not
  // offered. The procedure chart window (Window5) and the chart builder's window
  // (Window51) open with their tool items set as given (Window5 then draws its enlarged
  // chart; Window51's chart is drawn by RunChart2); the font style window (Fonts), the
  // output options window (Options2, preset) and the forecast options window.
  std::function<void(const ChartWindowSetup&)> ShowWindow5, ShowWindow51;
  std::function<void()> RunChart2, ShowFonts, ShowForecastOptions;
  std::function<void(const Options2Preset&)> ShowOptions2;
  std::function<void()> ExploreCopySel, ExploreReset, RunProc;
  std::function<void()> CopyGrid, AddRow, ResetStatProc, ToolbarUpdate, ListBoxSet, OpenStatCalc;
  // The window's chart view switch (View > Charts) and the placing of the Explore page's
  // background behind its grid or drop zone.
  std::function<void()> ViewChart, AdjustBackground;
  // The Explore page's chart preview and its procedure chart's click (the chart window's
  // redraw after a change).
  std::function<void()> Preview_Action, GraphCanvas_MouseDown;
  // A data set made by a calculator replaces the current one: unsaved data is offered for
  // saving first. False when the user cancelled (nothing replaced).
  std::function<bool(DataLoader::Result& made)> ReplaceData;
  std::function<void(double rows, double cols)> GridConfig;
  std::function<std::string()> GridPasteRTF;
  std::function<void(const std::string& text)> ShowPastePreview;
  std::function<void()> EpiDataCopy, EpiDataPaste;
  std::function<void(double index)> SumCalc;
  std::function<void()> ShowRecode, ShowHelp, ShowDataDictionary;
  std::function<void(double row)> StatSelect;
  // The Explore page's pending resets (Explore::ExploreResetYes and ExploreResetVars):
  // read them, and clear the second once procedure selection has honoured it.
  std::function<bool()> ExploreResetYes, ExploreResetVars;
  std::function<void(bool)> SetExploreResetVars;
  // Redraws the chart builder's preview of the chosen chart kind.
  std::function<void()> RunChart3;
  // The Explore result store, grid layout, resets, report conversion and copies.
  std::function<void(double code)> ExploreFormat, ExploreListSave, ExploreListLoad;
  std::function<void()> ExploreReset2, ExploreResetStores;
  std::function<void()> ExploreDSave, ExploreOLSSave, ExploreXYSave;
  std::function<void(double row)> ExploreDDisplay, ExploreOLSDisplay, ExploreXYDisplay;
  std::function<void()> CopyLog, FormatOutput1;
  // Empties the current calculator's entries and its count of saved calculations.
  std::function<void()> ClearCalculator;
  // Draws the chart builder's histogram preview from ChartsModule::CMArray.
  std::function<void()> Hist1;
  // The procedure charts: the page charts of the Explore page (by procedure code) and of
  // the SumStats page, drawn at every paint of their canvases; the enlarged chart for the
  // chart window, a new picture of the asked size (of the current code while the Explore
  // page is shown, else the epidemic curve; null for a code without a chart); and the
  // saving of a chart picture to a file the user chooses.
  std::function<void(ui::Graphics& g)> GraphCanvas_Paint, GraphCanvas2_Paint;
  // The chart builder's preview canvas shows the picture its last drawing left; the
  // chart options window repaints its canvas after a redraw.
  std::function<void(ui::Graphics& g)> GraphCanvas3_Paint;
  std::function<void()> RefreshChartWindow;
  std::function<ui::PicturePtr(double w, double h, bool explorePage)> EnlargedChart;
  std::function<bool(const ui::Picture& picture)> SaveChart;
};
extern RoutineTable Routines;

// A role list row's background: gold when selected, white otherwise; in the dark
// appearance the list's own background (with a border when borderInDark). True.
bool FillRoleRow(ui::ListBox& list, ui::Graphics& g, int row, bool borderInDark);

// Runs f as a Calculate run: RunActive is true meanwhile and restored after, also on an
// error. Running out of memory in it is caught and said by the guard of the handler that
// started the run (GuardMemory, pages/CommandGuard.h), or by its own when no handler did.
// Meanwhile the window takes the controls' texts once a turn of its event loop
// (ui::SetContentPerTurn), not at each change a call makes.
void RunGuarded(const std::function<void()>& f);
// The progress callback of a run under RunGuarded: the run calls it between two of its
// calls, and a long loop every 65,536 items. Once the run has gone kTurnAfterMs without a
// turn of the window's event loop, the loop turns once (ui::Notices::Turn), so the window
// stays drawn and answers the desktop however long the run; meanwhile nothing the user does
// starts another command or changes the data set (RunActive). Outside a run: nothing.
inline constexpr int kTurnAfterMs = 50;
inline constexpr std::size_t kProgressItems = Progress::kItems;
void RunProgress();

// True when a window of winW x winH does not fit an available screen area of availW x availH.
bool ScreenTooSmall(int availW, int availH, int winW, int winH);

}  // namespace MainWindow

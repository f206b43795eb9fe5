#pragma once
// MainWindow: the main window's controls as models, its window properties, and the
// window routines that work on them (page switching, status line, toolbar commands,
// layout on resize, the options panel, the charts view and the data format panel).
// The Qt window MainWindowView shows these models; everything here runs without it.
#include <functional>
#include <string>
#include <string_view>

#include "ui/Control.h"
#include "ui/Graphics.h"
#include "ui/ListBox.h"

namespace MainWindow {

// Page values of TabPanel1.
enum Page { Explore = 0, Data = 1, OutputLog = 2, SumStats = 3, TablesPage = 4 };

// The interface text with this key; English until the text catalogue is wired in.
std::string Text(std::string_view key, std::string_view english);

// Every control in creation order, with the design content size 945 x 600.
extern ui::Form Controls;

// Window -------------------------------------------------------------------
extern ui::TabPanel TabPanel1;
extern ui::Separator Separator1;
extern ui::Canvas Canvas1, SumStatCtl;
extern ui::Label Status1, Status2, Status3, CalcCounter;
extern ui::PushButton ButtonR, ButtonL;

// Explore page ---------------------------------------------------------------
extern ui::RectangleShape Rectangle4, Rectangle2, Rectangle3;
extern ui::Canvas ExploreClick, Canvas6, Canvas9, Canvas16, GraphCanvas3, Canvas8, GraphCanvas, Canvas7, Canvas13,
    StatOptions;
extern ui::ListBox IVList, DVList, ExploreListbox, ExploreIVList, ExploreDVList, StatList, CtlVar, VarList;
extern ui::Label HelpMsg, ExploreOp, ExploreOut3, ExploreOut2, Label1, StaticText3, StaticText4, PairedLabel;
extern ui::PushButton ExploreClick1, ExploreClick2, ResetStats, RunRandom, Preview;
extern ui::TextField CtlVal, OpBox1, OpBox2;
extern ui::PopupMenu CtlOp1, ComboBox1;
extern ui::CheckBox CheckBox1, CheckBox2, CheckBox3;
extern ui::RadioButton RadioOp1, RadioOp2;
extern ui::Line Line1, Line2, Line3;

// Data page ------------------------------------------------------------------
extern ui::Separator ChartSeparator;
extern ui::Canvas Canvas14, Canvas10;
extern ui::ListBox DataGrid2, DataGrid, DataFormat;
extern ui::SegmentedControl IDControl;
extern ui::PushButton ColumnBack, ColumnForward, ButtonCopy, ButtonPaste, ButtonSet;

// Output Log page ------------------------------------------------------------
extern ui::RectangleShape Rectangle1;
extern ui::TextArea Output;
extern ui::Canvas Canvas11;
extern ui::Label HelpMsg2;
extern ui::ListBox LogList;

// SumStats page --------------------------------------------------------------
extern ui::ListBox SumGrid, SumStatList;
extern ui::TextArea TextArea1;
extern ui::Label SumOut2, SliderLabel1, EpiLabel1, SumTitle;
extern ui::Canvas Canvas12, Canvas15, GraphCanvas2, ChartCanvas, ExampleCanvas;
extern ui::Slider Slider1;
extern ui::RectangleShape RoundRectangle1;
extern ui::Line EpiLine1, Line4;
extern ui::RadioButton EpiButton1, EpiButton2, EpiButton3, EpiButton4, EpiButton5;
extern ui::PushButton PushButton1;

// Tables page ----------------------------------------------------------------
extern ui::ListBox TableListVar, TableListRow, TableListCol, CtlVar1, CtlVar2, TableSpreadsheet;
extern ui::GroupBox TableControls, TableOptions;
extern ui::Canvas Canvas17, Canvas18, Canvas19;
extern ui::TextField TableCtlVal1, TableCtlVal2;
extern ui::PopupMenu TableCtlVar1, TableCtlVar2, TableComboBox1, TableComboBox2;
extern ui::CheckBox TablePercent, TableVarName;
extern ui::Label Label2, Label3;
extern ui::TextArea TableHeaderText;

// Window properties ----------------------------------------------------------
// x of the Output Log splitter: LogList's width + 2.
extern double RightAlign2;
// Home position of the options chevron ExploreClick (the panel is hidden while it stands there).
extern double ExploreClickLeft;
// A procedure, chart, calculator or table run is in progress (Calculate is refused).
extern bool RunActive;
// The window's title.
extern std::string Title;

// Creates every control with its design values, in creation order (also restores them).
void CreateControls();
// Design values of every control and the start values of the window properties.
void ResetProperties();

// What the window does for the core: the Qt window installs these; without a window
// they are empty and the routines only change the models.
struct WindowHooks {
  std::function<void(bool)> setToolbarVisible;
  std::function<bool()> toolbarVisible;
  std::function<void(int index, const std::string&)> setToolItemCaption;
  std::function<void(int index, const std::string&)> setToolItemHelpTag;
  std::function<void(int index, bool)> setToolItemEnabled;
  std::function<void()> toolbarChanged;          // enabled states may have changed
  std::function<void(const std::string&)> setTitle;
  std::function<void(int w, int h)> resizeContent;  // the window's content takes this size
  std::function<int()> availableScreenHeight;
  std::function<void(const std::string&)> setViewChartsCaption;  // View menu item ViewCharts
  std::function<std::string()> decimalSeparator;                  // of the system's locale
};
extern WindowHooks Hooks;

struct ChartWindowSetup;
struct Options2Preset;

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

// The role lists and the control filter emptied, with the role counts and variables.
void RoleReset();
// Every role mark of the variable list cleared (column 2 empty, picture Data16).
void ClearRoleMarks();
// DVList and IVList share the height down to the control list (DVList alone when IVList is hidden).
void SplitRoleLists();

// Runs f as a Calculate run: RunActive is true meanwhile and restored after, also on an error.
void RunGuarded(const std::function<void()>& f);

}  // namespace MainWindow

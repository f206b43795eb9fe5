/*
 * Menu commands act on the page in view by reading TabPanel1's value, and many hand over to the
 * toolbar command for the same job, so menu and button share one path. Other work goes through the
 * Routines, Hooks and CommandLinks tables, whose slots may be unset and are mostly tested before a
 * call. RegisterMenuCommands binds the handlers to their command names; InstallFileRoutines fills
 * the file, log and lifecycle slots that other code calls.
 */
#include "mainwindow/controller/MenuCommands.h"

#include <string>
#include <utility>
#include <vector>

#include "calculators/StatCalc1.h"
#include "charts/builder/ChartsModule.h"
#include "datafile/DataExport.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/SampleSets.h"
#include "mainwindow/controller/ToolCommands.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/LogFile.h"
#include "output/Options1.h"
#include "output/OutputLog.h"
#include "output/OutputPage.h"
#include "pages/MenuBar1.h"

namespace MainWindow {

namespace {

// Toolbar positions handed to the setToolItemEnabled hook; they must stay in step with the
// toolbar's item order.
constexpr int kCutItem = 5;
constexpr int kCopyItem = 6;

// Does nothing when no hook is installed, so the commands also run without a window.
void SetToolItemEnabled(int index, bool enabled) {
  if (Hooks.setToolItemEnabled) Hooks.setToolItemEnabled(index, enabled);
}

// Exports the data set held in Stats1 under the current Title. The returned true is fixed and says
// nothing about the outcome of the export.
bool ExportAs(DataExport::Kind kind) {
  DataExport::Export(Stats1::Array1, Stats1::Count1, Stats1::Vars, Title, kind);
  return true;
}

}  // namespace

// ---- File ------------------------------------------------------------------

bool FileNew_Action() {
  if (TabPanel1.Value() == SumStats) {
    // The calculator's entries only: the data set and its unsaved flag stay as they are.
    if (Routines.ClearCalculator) Routines.ClearCalculator();
    // Comes after the clearing so that the update works from the emptied calculator.
    if (Routines.ToolbarUpdate) Routines.ToolbarUpdate();
  } else {
    // The same fresh start as the toolbar's New, which asks before unsaved work goes.
    Toolbar21_Action("NewButton");
  }
  return false;
}

bool FileSystemOpen_Action() {
  DataInstall::OpenDialog();
  return false;
}

// Explore is handled here and does nothing while a chart is on; every other page goes through the
// toolbar item.
bool FileSystemSave_Action() {
  const int page = TabPanel1.Value();
  if (page == Explore) {
    // The charts view saves its picture through the chart builder's own window.
    if (!Tools1::ChartOn) DataInstall::SaveData();
  } else {
    Toolbar21_Action("PasteDataButton");  // Data: the data set; Output Log: the save options
  }
  return false;
}

// Does nothing on Explore; on other pages it takes the same path as FileSystemSave.
bool FileSaveOut_Action() {
  if (TabPanel1.Value() != Explore) Toolbar21_Action("PasteDataButton");
  return false;
}

bool FileOpenOut_Action() {
  Tools1::OpenFile();
  return false;
}

bool FilePrint_Action() {
  Toolbar21_Action("PrintButton");
  return false;
}

bool FileQuit_Action() {
  if (CommandLinks.quit) CommandLinks.quit();
  return true;
}

bool FileExport_Action() { return ExportAs(DataExport::Kind::Tab); }
bool FileExport2_Action() { return ExportAs(DataExport::Kind::Comma); }

// ---- Edit --------------------------------------------------------------------

bool EditCut_Action() {
  Toolbar21_Action("CutButton");
  return true;
}

bool EditPaste1_Action() {
  // Data: the paste preview, from the clipboard's text (the clipboard itself is never
  // written); Output Log: into the text; SumStats: into the calculator's grid.
  Toolbar21_Action("PasteButton");
  return true;
}

// Acts only on the Output Log. The length comes from Text::Len, not the byte size: a count of 12
// gives SetSelection(0, 12).
bool EditSelectAll_Action() {
  if (TabPanel1.Value() == OutputLog)
    Output.SetSelection(0, static_cast<int>(Text::Len(Output.Text())));
  return true;
}

bool EditConvert_Action() {
  if (Routines.FormatOutput1) Routines.FormatOutput1();
  SetToolItemEnabled(kCutItem, true);
  return true;
}

bool EditCopyData_Action() {
  if (Routines.CopyGrid) Routines.CopyGrid();
  SetToolItemEnabled(kCopyItem, false);
  return true;
}

// ---- View and Calculate --------------------------------------------------------

bool ViewExplore_Action() {
  // Setting the value is enough: a change of page runs TabPanel1_Change.
  TabPanel1.SetValue(Explore);
  return true;
}

bool ViewData_Action() {
  TabPanel1.SetValue(Data);
  // Follows the page switch, so the format panel is laid out with Data already in view; it also
  // runs when Data was in view before.
  ShowDataFormat();
  return true;
}

bool ViewOutput_Action() {
  TabPanel1.SetValue(OutputLog);
  return true;
}

bool ViewCharts_Action() {
  ViewChart();
  return false;
}

// Picks the routine by page. Pages without a procedure run nothing, yet the chart flag is still
// cleared.
bool RunMenuProc_Action() {
  // Whatever ran last, this run reports as a procedure (log and results grid).
  ChartsModule::CreateChart = false;
  switch (TabPanel1.Value()) {
    case Explore:
      RunGuarded(Routines.RunProc);
      break;
    case SumStats:
      // SumCalc needs an argument, so it is wrapped in a lambda. The lambda itself is never empty,
      // so an unset SumCalc has to be caught before wrapping.
      if (Routines.SumCalc) RunGuarded([] { Routines.SumCalc(StatCalc1::SumIndex); });
      break;
    case TablesPage:
      RunGuarded(Routines.ProcTablesRun);
      break;
    default:
      break;
  }
  return true;
}

// ---- Registration --------------------------------------------------------------

void RegisterMenuCommands() {
  // Built once, on the first call. A new menu command needs its row here, with a handler that
  // takes nothing and returns bool.
  static const std::vector<std::pair<const char*, bool (*)()>> commands = {
      {"FileNew", FileNew_Action},
      {"FileSystemOpen", FileSystemOpen_Action},
      {"FileSystemSave", FileSystemSave_Action},
      {"FileOpenOut", FileOpenOut_Action},
      {"FileSaveOut", FileSaveOut_Action},
      {"FilePrint", FilePrint_Action},
      {"FileQuit", FileQuit_Action},
      {"FileExport", FileExport_Action},
      {"FileExport2", FileExport2_Action},
      {"EditCut", EditCut_Action},
      {"EditPaste1", EditPaste1_Action},
      {"EditSelectAll", EditSelectAll_Action},
      {"EditConvert", EditConvert_Action},
      {"EditCopyData", EditCopyData_Action},
      {"ViewExplore", ViewExplore_Action},
      {"ViewData", ViewData_Action},
      {"ViewOutput", ViewOutput_Action},
      {"ViewCharts", ViewCharts_Action},
      {"RunMenuProc", RunMenuProc_Action},
  };
  for (const auto& [name, command] : commands) RegisterCommand(name, command);
  RegisterToolCommands();
  SampleSets::RegisterCommands();
}

// Has to run before anything relies on these slots.
void InstallFileRoutines() {
  Routines.OpenSys = [] { DataInstall::OpenDialog(); };
  Routines.SaveSys = [] { DataInstall::SaveData(); };
  Routines.OpenFile = [] { Tools1::OpenFile(); };
  Routines.SaveFile = [] { Tools1::SaveFile(false); };
  Routines.ShowOptions1 = Options1::Show;
  // Clearing the log means installing an empty list of entries.
  Routines.ClearLog = [] { OutputLog::InstallEntries({}, ""); };
  Routines.StoreLogEntry = [](const std::string& text) { OutputPage::TextEdited(text); };

  // Held by reference, so the assignments reach the shared hooks and not a local copy.
  auto& life = Lifecycle::TheHooks();
  life.saveData = DataInstall::SaveData;
  life.openData = DataInstall::OpenDocument;
  life.showPage = [](int page) { TabPanel1.SetValue(page); };
}

}  // namespace MainWindow

/*
 * Gathers the state of the page, data, lists and clipboard into one input record, derives the
 * toolbar settings from it and applies them. It also fills the two callback tables, Routines and
 * the output log's links, through which other code reaches the window. Installing only stores the
 * callbacks; their bodies touch controls and globals when they are called, so they work on the
 * state of that moment.
 */
#include "mainwindow/controller/WindowLinks.h"

#include "calculators/StatCalc1.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/CaseTests.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/ValueLabels.h"
#include "output/OutputLog.h"
#include "pages/DataControls.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/TablesControls.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace Tools1 {

void ToolbarUpdate() {
  ToolbarInputs in;
  in.page = MainWindow::TabPanel1.Value();
  in.chartOn = Tools1::ChartOn;
  // Asked without taking the text: a clipboard of many megabytes would cost every tab
  // click its copy, and memory the window may not have.
  in.clipboardHasText = ui::TheClipboard().HasText();
  in.vars = Stats1::Vars;
  in.count1 = Stats1::Count1;
  in.gridRowMax = Tools1::GridRowMax;
  in.dvListCount = Stats1::DVListCount;
  in.logListCount = Stats1::LogListCount;
  in.sumIndex = StatCalc1::SumIndex;
  in.exploreRows = MainWindow::ExploreListbox.ListCount();
  // The grid's rows are the data set's, as far as its row maximum reaches.
  in.dataGridRows = DataPage::GridRows();
  in.tableRows = MainWindow::TableListRow.ListCount();
  in.tableCols = MainWindow::TableListCol.ListCount();
  const ToolbarSettings s = ToolbarState(in);
  ApplyToolbarSettings(Toolbar21(), s);
  // The setting is optional: when it holds no value, IDControl keeps the enabled state it already
  // had.
  if (s.idControlEnabled) MainWindow::IDControl.SetEnabled(*s.idControlEnabled);
  if (MainWindow::Hooks.toolbarChanged) MainWindow::Hooks.toolbarChanged();
}

}  // namespace Tools1

namespace MainWindow {

void InstallWindowLinks() {
  Routines.ToolbarUpdate = [] { Tools1::ToolbarUpdate(); };
  Routines.ViewChart = ViewChart;
  Routines.AdjustBackground = AdjustBackground;
  Routines.ReplaceData = [](DataLoader::Result& made) {
    // A refusal returns before Install is reached, so the current data stay and the caller learns
    // from false that nothing was replaced.
    if (!DataInstall::ConfirmReplace()) return false;
    DataInstall::Install(made);
    return true;
  };
  auto& links = OutputLog::TheLinks();
  links.toolbarUpdate = [] { Tools1::ToolbarUpdate(); };
  links.setStatus = [](const std::string& t) { Status1.SetText(t); };
  links.markExploreGrid = [](const std::vector<OutputLog::GridRow>& rows) {
    for (const auto& r : rows) {
      ExploreListbox.AddRow(r.cells);
      if (!r.picture.empty()) ExploreListbox.SetRowPicture(ExploreListbox.ListCount() - 1, r.picture);
    }
    ExploreListbox.SetVisible(true);
  };
  links.readRunState = [] {
    OutputLog::RunState s;
    s.statProc = Stats1::StatProc;
    s.exploreCorrelation = Stats1::ExploreCorrelation;
    s.filterData = Stats1::FilterData;
    s.filterMsg = Stats1::FilterMsg;
    // The selected row wins, then the first row, then none: with ListIndex -1 and three rows zrow
    // is 0; with an empty list it is -1 and controlListText keeps its initial value.
    const int zrow = CtlVar.ListIndex() >= 0 ? CtlVar.ListIndex() : (CtlVar.ListCount() > 0 ? 0 : -1);
    if (zrow >= 0) s.controlListText = CtlVar.Cell(zrow, 0);
    s.exploreAll = Chart11::ExploreAll;
    s.chartProc = ChartsModule::ChartProc;
    s.error1 = Stats1::Error1;
    const auto z = Text::TruncIndex(Stats1::DCZ);
    // A control needs both a positive index and an operator other than Empty or None; otherwise
    // the three control fields below keep their initial values.
    s.hasControl = z > 0 && Stats1::DCZOp != Cases::ControlOp::Empty && Stats1::DCZOp != Cases::ControlOp::None;
    if (s.hasControl) {
      s.controlName = Text::Trim(Stats1::Array1.Cell(Stats1::kNameRow, z));
      s.controlOp = Cases::ControlOpText(Stats1::DCZOp);
      // LabelRead is passed only the value, so LabelData must come first to select the variable.
      Tools1::LabelData(Stats1::DCZ);
      s.controlValueLabel = Tools1::LabelRead(Stats1::ControlValue);
    }
    return s;
  };
}

}  // namespace MainWindow

// Runs one command of the program on a data set of a million cases in a process under an
// address-space limit (as ulimit -v or prlimit --as set it), through the road the window
// takes, and prints what came of it: the messages shown, and a digest of the data set,
// the output log and the results grid before and after the command.
//
//   command_under_limit COMMAND MB
//
// MB: the limit, in megabytes beyond the address space this process spans once the data
// set is made, so the figure does not depend on how large the program itself is.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AddressSpaceLimit.h"
#include "base/MemoryReuse.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "mainwindow/controller/CoreRoutines.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/MenuBar1.h"
#include "pages/TablesControls.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "procedures/ChartBuilderRuns.h"
#include "tables/Tables.h"
#include "transform/Recode1.h"
#include "ui/Services.h"

namespace {

constexpr std::int64_t kCases = 1000000;

struct Digest {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Add(std::string_view s) {
    for (const char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    h = (h ^ 0xFFu) * 1099511628211ull;
  }
  void Add(double v) { Add(std::to_string(v)); }
};

// The data set (every cell, the counts, the unsaved flag), the output log (entries and
// current row), the results grid, the Tables page's sheet and the Recode window's list.
std::string State() {
  Digest data, log, grid;
  const auto& t = Stats1::Array1;
  for (std::int64_t c = 0; c <= t.ColBound(); ++c)
    for (std::int64_t r = 0; r <= t.RowBound(); ++r) data.Add(t.Cell(r, c));
  for (double v : {Stats1::Vars, Stats1::Count1, Stats1::DEnd, Tools1::DataChanged ? 1.0 : 0.0,
                   static_cast<double>(t.RowBound()), static_cast<double>(t.ColBound())})
    data.Add(v);
  log.Add(Stats1::LogListCount);
  log.Add(static_cast<double>(MainWindow::LogList.ListIndex()));
  for (int r = 0; r < MainWindow::LogList.ListCount(); ++r) log.Add(MainWindow::LogList.Cell(r, 0));
  for (double k = 0; k < Stats1::LogListCount; ++k) log.Add(Stats1::LogArray[static_cast<std::size_t>(k)].str());
  log.Add(MainWindow::Output.Text());
  const ui::ListBox& g = MainWindow::ExploreListbox;
  for (const ui::ListBox* list : std::initializer_list<const ui::ListBox*>{&g, &MainWindow::TableSpreadsheet, &Recode1::RecodeList1}) {
    grid.Add(static_cast<double>(list->ListCount()));
    for (int r = 0; r < list->ListCount(); ++r)
      for (int c = 0; c < list->ColumnCount(); ++c) grid.Add(list->CellView(r, c));
  }
  char buf[128];
  std::snprintf(buf, sizeof buf, "data %016llx log %016llx grid %016llx", static_cast<unsigned long long>(data.h),
                static_cast<unsigned long long>(log.h), static_cast<unsigned long long>(grid.h));
  return buf;
}

// x: a million distinct values; y: x in another order; g: five groups.
void MakeData() {
  Stats1::DataTable t(15 + kCases, 60);
  const char* names[] = {"x", "y", "g"};
  for (int c = 1; c <= 3; ++c) t.Set(Stats1::kNameRow, c, names[c - 1]);
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.AppendCase(1, std::to_string(i) + ".25");
    t.AppendCase(2, std::to_string((i * 7919) % kCases) + ".5");
    t.AppendCase(3, std::to_string(i % 5));
  }
  t.FinishAppend();
  Stats1::InstallDataSet(std::move(t), static_cast<double>(kCases), 3);
  Tools1::DataChanged = true;  // unsaved work, which a command must not lose
}

void Roles(double code, std::vector<int> dv, std::vector<int> iv) {
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  for (int c : dv) MainWindow::DVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
  for (int c : iv) MainWindow::IVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
  Stats1::DVListCount = static_cast<double>(dv.size());
  Stats1::IVListCount = static_cast<double>(iv.size());
  Stats1::StatProc = code;
  MainWindow::Routines.ExploreFormat(code);
}

// Each command: what sets it up (unlimited) and what runs it (under the limit).
struct Command {
  std::function<void()> setUp;
  std::function<void()> run;
};

std::map<std::string, Command> Commands() {
  std::map<std::string, Command> m;
  auto procedure = [&m](const std::string& name, double code, std::vector<int> dv, std::vector<int> iv = {}) {
    m[name] = {[=] { Roles(code, dv, iv); }, [] { MainWindow::RunGuarded(MainWindow::Routines.RunProc); }};
  };
  procedure("frequencies", 1, {1, 2});
  procedure("descriptives", 2, {1, 2});
  procedure("crosstabulation", 3, {1}, {3});
  procedure("regression", 7, {2}, {1});
  // The chart builder's bar chart of a million categories.
  m["chart"] = {[] {
                  Roles(1, {1}, {});
                  ChartsModule::InstallRoutines();
                  ChartsModule::InstallProcedureRuns();
                  MainWindow::GraphCanvas3.SetBounds({0, 0, 509, 300});
                  ChartsModule::ChartProc = 1;
                },
                [] { MainWindow::RunGuarded(MainWindow::Routines.RunChart); }};
  // The Tables page's banner table of x by g, over the table of g by g the sheet holds.
  m["tables"] = {[] {
                   Tables::InstallTablesRoutines();
                   MainWindow::TableListRow.AddRow({"g", "3"});
                   MainWindow::TableListCol.AddRow({"g", "3"});
                   MainWindow::RunGuarded(MainWindow::Routines.ProcTablesRun);
                   MainWindow::TableListRow.DeleteAllRows();
                   MainWindow::TableListRow.AddRow({"x", "1"});
                 },
                 [] { MainWindow::RunGuarded(MainWindow::Routines.ProcTablesRun); }};
  // Compute x * 2 into a new variable, which the transformation appends before its cases.
  m["compute"] = {[] {
                    Recode1::ResetProperties();
                    Recode1::FillVariableList();
                    Recode1::TabPanel1.SetValue(1);
                    Recode1::TabChanged();
                    Recode1::RecodeList1.SetSelected(0, true);
                    Recode1::ListClick(0);
                    Recode1::TextField1.SetText("x2");
                    // The operator first: choosing it empties the constant field.
                    Recode1::OperatorButton(1, "*");
                    Recode1::TextField2.SetText("2");
                  },
                  [] { Recode1::RunButton(); }};
  // The Data menu's copy of the data set.
  m["copy"] = {[] { ui::InstallClipboard(std::make_unique<ui::MemoryClipboard>()); },
               [] { MenuHandlers::Invoke("EditCopyData"); }};
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const auto commands = Commands();
  if (argc != 3 || !commands.count(argv[1])) {
    std::fprintf(stderr, "usage: command_under_limit COMMAND MB\n");
    return 2;
  }
  const Command& command = commands.at(argv[1]);
  const double mb = std::atof(argv[2]);
  MemoryReuse::KeepFreedMemory();  // as the program does at start
  auto notices = std::make_unique<ui::RecordingNotices>();
  ui::RecordingNotices* shown = notices.get();
  ui::InstallNotices(std::move(notices));
  ResetAllModules();
  InstallCoreRoutines();
  MainWindow::InstallExploreRoutines();
  MakeData();
  // A report filed before, which the command must leave as it is.
  Roles(1, {3}, {});
  MainWindow::RunGuarded(MainWindow::Routines.RunProc);
  command.setUp();
  const std::string before = State();
  shown->shown.clear();

  // What the heap holds unused would serve the command beyond the limit.
  MemoryReuse::GiveBackFreedMemory();
  // The soft limit only, lifted again once the command is done, so the digests' own
  // texts never count against it.
  limit::AddressSpaceLimit room(mb);
  if (!room.Set()) {
    std::fprintf(stderr, "could not set the limit\n");
    return 2;
  }
  const double entries = Stats1::LogListCount;
  command.run();
  room.Lift();

  for (const auto& s : shown->shown)
    if (s.kind == "message") std::printf("message: %s|%s\n", s.title.c_str(), s.text.c_str());
  std::printf("filed %.0f\n", Stats1::LogListCount - entries);
  // What the commands that change none of these leave: the chart builder's table and
  // the clipboard.
  std::printf("made %lld rows, %zu bytes\n", static_cast<long long>(ChartsModule::CMArray.Bound1()),
              ui::TheClipboard().Text().size());
  std::printf("before %s\n", before.c_str());
  std::printf("after  %s\n", State().c_str());
  return 0;
}

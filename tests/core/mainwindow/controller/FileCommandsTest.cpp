// The File, Edit, View and Run commands of the main window and the installer of
// loaded data sets, run on the window's models with the recording services.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "base/AtomicFile.h"
#include "charts/builder/ChartsModule.h"
#include "datafile/DataExport.h"
#include "datafile/DataSaver.h"
#include "dialogs/OptionDialogs.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/MenuCommands.h"
#include "mainwindow/controller/MenuEnabling.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/TextImportCommands.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/Copies.h"
#include "output/LogFile.h"
#include "output/Options1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "ui/Services.h"

namespace fs = std::filesystem;

namespace {

// Export tests compare this text whole, so line ends and trailing separators count as much as the
// cells do.
std::string ReadAll(const std::string& path) {
  std::string s;
  FileIO::ReadFile(path, s);
  return s;
}

// Runs menu commands against the real window models, with dialogs, messages and the clipboard
// replaced by recorders. A test queues the answers first (chooser->answers, notices->answers),
// invokes a command by name, then checks the models and what was recorded. The models are
// namespace-level state shared by the whole test program, so SetUp has to reset them before it
// wires anything, and TearDown has to unhook whatever points into the fixture.
class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These resets come before any wiring: the models outlive a test, and hooks installed earlier
    // than the resets would be wiped by the empty assignments to Routines, Hooks and CommandLinks.
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    MainWindow::Routines = {};
    MainWindow::Hooks = {};
    MainWindow::CommandLinks = {};
    DataPage::ResetProperties();
    OutputLog::ResetLinks();
    Lifecycle::ResetHooks();
    Options1::ResetProperties();
    Options1::TheHooks() = {};
    MenuHandlers::Clear();
    // The object is local, but the three pointers taken from it are used until the test ends. The
    // recorders must therefore outlive it, and the fixture never deletes them.
    testsupport::RecordingServices services;
    services.Install();
    notices = services.notices;
    chooser = services.chooser;
    clipboard = services.clipboard;
    // What the window's subscriber does with the data page's events.
    sub = DataPage::Subscribe([](const DataPage::Event& e) {
      // Keeps VarList and TableListVar in step with the data set. The two status fields arrive as
      // numbered events: 2 carries the record count text ("3 Records"), 3 the variable count text
      // ("2 Variables").
      DataInstall::FollowVariableLists(e);
      if (e.what == DataPage::What::Status && e.a == 2) MainWindow::Status2.SetText(e.text);
      if (e.what == DataPage::What::Status && e.a == 3) MainWindow::Status3.SetText(e.text);
    });
    Tools1::GridRowMax = 500016;
    Tools1::GridConfig(50, 60);
    // The test's own routines are assigned after this call, so nothing it puts into Routines can
    // replace the recorders for store resets and selected rows.
    MainWindow::InstallFileRoutines();
    MainWindow::Routines.ExploreResetStores = [this] { ++storeResets; };
    MainWindow::Routines.StatSelect = [this](double row) { selected.push_back(row); };
    MainWindow::Hooks.setToolItemEnabled = [this](int i, bool e) { toolItems.emplace_back(i, e); };
    MainWindow::Routines.GridConfig = [](double rows, double cols) { Tools1::GridConfig(rows, cols); };
    MainWindow::Routines.ResetStatProc = [] {};
    MainWindow::RegisterMenuCommands();
    // One folder per test name keeps tests that run at the same time out of each other's files.
    // Removing it first clears what an aborted run left, which matters to tests that count
    // directory entries.
    dir = fs::temp_directory_path() /
          ("quilmet-filecmd-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    DataPage::Unsubscribe(sub);
    MenuHandlers::Clear();
    // Routines and Hooks hold lambdas that capture this fixture or a test's locals. Left in place,
    // a later call would write into destroyed objects.
    MainWindow::Routines = {};
    MainWindow::Hooks = {};
    Lifecycle::ResetHooks();
    // With an error code, remove_all reports a failure here instead of throwing, so a folder that
    // cannot be deleted does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // A native data file of these names and rows (cells as text).
  std::string WriteDataFile(const std::string& name, const std::vector<std::string>& names,
                            const std::vector<std::vector<std::string>>& cases) {
    // The table keeps variable names in row 15 and cases from row 16, with columns counted from 1,
    // while the vectors count from 0. Case 2, variable 2 of SmallFile is cases[1][1], "Nice", and
    // lands in row 17, column 2. Each case needs at least as many cells as there are names, since
    // the loop indexes without a check.
    const int vars = static_cast<int>(names.size()), count = static_cast<int>(cases.size());
    Stats1::DataTable t(15 + count, vars);
    for (int c = 1; c <= vars; ++c) {
      t.Set(15, c, names[c - 1]);
      for (int r = 1; r <= count; ++r) t.Set(15 + r, c, cases[r - 1][c - 1]);
    }
    const std::string path = Path(name);
    // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be used
    // in a function that returns a string. The arguments are cases first, then variables.
    EXPECT_TRUE(DataSaver::SaveToPath(t, count, vars, path));
    return path;
  }
  std::string SmallFile(const std::string& name = "survey.dcs") {
    return WriteDataFile(name, {"age", "town"}, {{"34", "Lyon"}, {"27", "Nice"}, {"51", "Metz"}});
  }

  // Searches everything recorded since shown was last cleared and needs the exact wording, so a
  // question asked earlier in the same test counts as well.
  bool Asked(const std::string& text) const {
    for (const auto& s : notices->shown)
      if (s.kind == "ask" && s.text == text) return true;
    return false;
  }

  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  ui::MemoryClipboard* clipboard = nullptr;
  int sub = 0;
  int storeResets = 0;
  std::vector<double> selected;
  std::vector<std::pair<int, bool>> toolItems;
  fs::path dir;
};

}  // namespace

// ---- Export ------------------------------------------------------------------

TEST(DataExportTest, DefaultNamesReplaceOnlyTheFinalKnownExtension) {
  using DataExport::Kind;
  struct Case {
    const char* title;
    const char* tab;
    const char* comma;
  };
  // The window title serves as the file name. "Quilmet", the title without a file, and an empty
  // title both give "Export". A known extension is dropped whatever its case, but only once:
  // "a.dat.dat" keeps its first ".dat". An unknown one such as ".xls" stays and the new extension
  // is appended. Surrounding blanks are trimmed.
  const Case cases[] = {
      {"Quilmet", "Export.txt", "Export.csv"}, {"", "Export.txt", "Export.csv"},
      {"survey.dcs", "survey.txt", "survey.csv"}, {"survey.csv", "survey.txt", "survey.csv"},
      {"survey.TXT", "survey.txt", "survey.csv"}, {"survey", "survey.txt", "survey.csv"},
      {"survey.xls", "survey.xls.txt", "survey.xls.csv"}, {"a.dat.dat", "a.dat.txt", "a.dat.csv"},
      {"  été.tsv ", "été.txt", "été.csv"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataExport::DefaultExportName(c.title, Kind::Tab), c.tab) << c.title;
    EXPECT_EQ(DataExport::DefaultExportName(c.title, Kind::Comma), c.comma) << c.title;
  }
}

TEST_F(FileCommandsTest, ExportsReadBackAsTheSameTableWithAStrictReader) {
  const std::vector<std::string> names = {"name", "note", "last"};
  const std::vector<std::vector<std::string>> cells = {
      {"Dupont, Anne", "said \"yes\"", "1,5"},
      {"two\nlines", "tab\there", ""},
      {"crlf\r\nend", "", "x"},
      {"\"quoted\"", "plain", "a;b"},
  };
  // The file carries four cases of blank cells only to size the data set, so that rows 16 to 19
  // exist before the loop below fills them.
  DataInstall::OpenDocument(WriteDataFile("odd.dcs", names, {{"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}));
  ASSERT_EQ(Stats1::Count1, 4);
  // Typed cells may hold what a data file cannot: line breaks among them.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) Stats1::SetCell(16 + r, 1 + c, cells[r][c]);
  // SetCell marks the data as changed. Clearing the flag here is what lets the last check show
  // that the exports did not set it.
  Tools1::DataChanged = false;
  for (auto kind : {DataExport::Kind::Tab, DataExport::Kind::Comma}) {
    const bool tab = kind == DataExport::Kind::Tab;
    const std::string out = Path(tab ? "out.txt" : "out.csv");
    chooser->answers = {out};
    ASSERT_TRUE(MenuHandlers::Invoke(tab ? "FileExport" : "FileExport2"));
    std::vector<std::vector<std::string>> rows;
    // The header and four cases must read back as five rows although some cells contain line
    // breaks, so those cells have to be quoted. "1,5" needs quotes only in the comma file, and the
    // cell with a tab only in the tab file.
    ASSERT_TRUE(testsupport::ReadStrict(ReadAll(out), tab ? '\t' : ',', rows)) << out;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], names);
    for (std::size_t r = 0; r < cells.size(); ++r) EXPECT_EQ(rows[r + 1], cells[r]) << r;
  }
  // Exporting changes nothing of the program's state.
  EXPECT_EQ(MainWindow::Title, "odd.dcs");
  EXPECT_FALSE(Tools1::DataChanged);
}

TEST_F(FileCommandsTest, ExportOfPlainCellsIsPlainAndEmptyCellsGiveEmptyFields) {
  // One empty cell lies inside a row and one at its end. Both keep their separators, so each of
  // the three lines has exactly two commas, the last line as "x,y,".
  DataInstall::OpenDocument(WriteDataFile("p.dcs", {"a", "b", "c"}, {{"1", "", "3"}, {"x", "y", ""}}));
  chooser->answers = {Path("p.csv")};
  MenuHandlers::Invoke("FileExport2");
  EXPECT_EQ(ReadAll(Path("p.csv")), "a,b,c\n1,,3\nx,y,\n");
  // One variable and no cases: one line, no separator.
  DataInstall::OpenDocument(WriteDataFile("one.dcs", {"only"}, {}));
  chooser->answers = {Path("one.txt")};
  MenuHandlers::Invoke("FileExport");
  EXPECT_EQ(ReadAll(Path("one.txt")), "only\n");
}

TEST_F(FileCommandsTest, ExportCancelledWritesNothingAndAFailureSaysWhichCommand) {
  DataInstall::OpenDocument(SmallFile());
  notices->shown.clear();
  // An answer without a value is a cancelled dialog. Invoke still returns true, so its result does
  // not tell whether a file was written.
  chooser->answers = {std::nullopt};
  EXPECT_TRUE(MenuHandlers::Invoke("FileExport"));
  EXPECT_TRUE(notices->shown.empty());
  // The single entry is survey.dcs itself. A count also catches a temporary file left behind under
  // an unexpected name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // A target that cannot be replaced (a folder): the message, and the folder intact.
  fs::create_directories(dir / "taken.csv" / "inside");
  // One answer for each of the two commands. The folder holds another folder, so it is not empty
  // and a plain rename or delete cannot put a file in its place.
  chooser->answers = {Path("taken.csv"), Path("taken.csv")};
  MenuHandlers::Invoke("FileExport");
  MenuHandlers::Invoke("FileExport2");
  ASSERT_EQ(notices->shown.size(), 2u);
  EXPECT_EQ(notices->shown[0].title, "Export Error");
  // rfind with start 0 returning 0 means "begins with", which leaves the rest of the message free.
  // The two openings differ in one word, "while" for the tab export and "when" for the comma
  // export, and that word tells the commands apart.
  EXPECT_EQ(notices->shown[0].text.rfind("There was an error while creating the data file.", 0), 0u);
  EXPECT_EQ(notices->shown[1].text.rfind("There was an error when creating the data file.", 0), 0u);
  EXPECT_TRUE(fs::is_directory(dir / "taken.csv" / "inside"));
}

// ---- Loading and installing ------------------------------------------------------

TEST_F(FileCommandsTest, OpenInstallsTheDataSetInTheWindow) {
  // Leftovers from an earlier data set: the lists must be empty after the load, and procedure row
  // 3 must be the one selected again at the end.
  MainWindow::DVList.AddRow({"old", "1"});
  MainWindow::TableListRow.AddRow({"old", "1"});
  Tools1::StatProcRow = 3;
  chooser->answers = {SmallFile()};
  // False is this handler's ordinary result even when the load succeeds, so success is read from
  // the models below.
  EXPECT_FALSE(MenuHandlers::Invoke("FileSystemOpen"));
  EXPECT_EQ(Stats1::Count1, 3);
  EXPECT_EQ(Stats1::Vars, 2);
  // Row 17 is the second case, because cases start at row 16; column 2 is the town.
  EXPECT_EQ(Stats1::Array1.Text(17, 2), "Nice");
  EXPECT_EQ(Tools1::FileName1, "survey.dcs");
  EXPECT_EQ(MainWindow::Title, "survey.dcs");
  EXPECT_NE(Tools1::DataFileInfo.find("survey.dcs"), std::string::npos);
  ASSERT_EQ(MainWindow::VarList.ListCount(), 2);
  EXPECT_EQ(MainWindow::VarList.Cell(1, 0), "town");
  EXPECT_EQ(MainWindow::VarList.Cell(1, 1), "2");
  EXPECT_EQ(MainWindow::VarList.RowPicture(1), "Data16");
  EXPECT_EQ(MainWindow::TableListVar.ListCount(), 2);
  EXPECT_EQ(MainWindow::DVList.ListCount(), 0);
  EXPECT_EQ(MainWindow::TableListRow.ListCount(), 0);
  EXPECT_EQ(MainWindow::Status2.Text(), "3 Records");
  EXPECT_EQ(MainWindow::Status3.Text(), "2 Variables");
  EXPECT_EQ(DataPage::GridRows(), 3);
  // The file has two variables. A grid column beyond them shows a default heading made of "V" and
  // its number.
  EXPECT_EQ(DataPage::Heading(3), "V3");
  EXPECT_FALSE(Tools1::DataChanged);
  EXPECT_FALSE(Tools1::NewFile);
  EXPECT_EQ(storeResets, 1);
  EXPECT_EQ(selected, std::vector<double>{3});
}

TEST_F(FileCommandsTest, AFileWithoutCasesOpensWithEmptyRowsToTypeInto) {
  DataInstall::OpenDocument(WriteDataFile("empty.dcs", {"a"}, {}));
  EXPECT_EQ(Stats1::Count1, 0);
  // 65 is row 15 plus the 50 blank rows offered for typing. A file with cases shows just those
  // instead: three for survey.dcs.
  EXPECT_EQ(Stats1::DEnd, 65);
  EXPECT_EQ(DataPage::GridRows(), 50);
}

TEST_F(FileCommandsTest, EveryRoadAsksBeforeReplacingUnsavedData) {
  const std::string file = SmallFile();
  const std::string sample = ReadAll(file);
  struct Road {
    const char* name;
    std::function<bool()> open;
  };
  // The dialog road adds its file behind the answers already queued. With "Yes" the queue is the
  // save path, then the file, which is the order in which the two dialogs open. On the drop road
  // the question is a separate call, and && keeps OpenDropped from running after a cancel.
  const Road roads[] = {
      {"dialog", [&] { chooser->answers.push_back(file); return DataInstall::OpenDialog(); }},
      {"document", [&] { return Lifecycle::OpenDocument(file); }},
      {"sample", [&] { return DataInstall::OpenSample(sample, "Sample"); }},
      {"drop", [&] { return DataPage::ConfirmReplaceData(DataInstall::SaveData) && DataInstall::OpenDropped(file); }},
  };
  for (const Road& road : roads) {
    // Cancel: nothing loaded, the unsaved data and its title stay.
    Tools1::GridConfig(50, 60);
    MainWindow::Title = "mine";
    // Typing a cell is what makes the data unsaved. The value 7 differs from the file's first age,
    // 34, so this cell shows afterwards which data set is in the window.
    Stats1::SetCell(16, 1, "7");
    chooser->answers.clear();
    notices->answers = {ui::Answer::Cancel};
    EXPECT_FALSE(road.open()) << road.name;
    EXPECT_TRUE(Asked("Do you want to save changes to the data?")) << road.name;
    EXPECT_EQ(Stats1::Array1.Text(16, 1), "7") << road.name;
    EXPECT_EQ(MainWindow::Title, "mine");
    EXPECT_TRUE(Tools1::DataChanged);

    // Yes: saved first (save dialog), then loaded.
    notices->shown.clear();
    const std::string saved = Path(std::string("saved-") + road.name + ".dcs");
    chooser->answers = {saved};
    // The cancelled attempt left the changed flag set, so the same road asks again without a new
    // edit.
    notices->answers = {ui::Answer::Yes};
    EXPECT_TRUE(road.open()) << road.name;
    EXPECT_TRUE(fs::exists(saved)) << road.name;
    EXPECT_EQ(Stats1::Array1.Text(16, 1), "34") << road.name;
  }
  // A sample set keeps the unsaved flag as it was; "No" loads without saving.
  Stats1::SetCell(16, 1, "8");
  notices->answers = {ui::Answer::No};
  EXPECT_TRUE(DataInstall::OpenSample(sample, "Sample"));
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(MainWindow::Title, "Sample");
}

// The grid's row maximum by road, by the data manager's maximum and by the file's cases:
// a native load of more than 10000 cases lowers it to 116 and no later load raises it
// again; the text import reads it and leaves it. Add Rows (toolbar and menu) is on while
// the grid shows every case and has room for more.
TEST_F(FileCommandsTest, EveryLoadKeepsTheGridRowMaximumByOneRule) {
  // SetUp does not register FileImport2; without this call both import roads would have no
  // handler.
  MainWindow::RegisterTextImportCommands();
  MainWindow::Routines.ToolbarUpdate = [] { Tools1::ToolbarUpdate(); };
  std::map<int, std::string> native, comma;
  // 10000 and 10001 lie on either side of the limit: the first leaves the row maximum alone, the
  // second lowers it on the native roads.
  for (int n : {500, 10000, 10001}) {
    const std::string name = std::to_string(n);
    native[n] = WriteDataFile(name + ".dcs", {"x"}, std::vector<std::vector<std::string>>(n, {"1"}));
    std::string text = "x\n";
    for (int k = 0; k < n; ++k) text += "1\n";
    comma[n] = Path(name + ".csv");
    ASSERT_TRUE(FileIO::WriteFileAtomic(comma[n], text));
  }
  struct Road {
    const char* name;
    bool text;
    std::function<void(int)> load;
  };
  // Both import roads invoke the same command. The chosen file, .dcs or .csv, decides which loader
  // runs and so which set of expected values applies.
  const Road roads[] = {
      {"open dialog", false, [&](int n) { chooser->answers = {native[n]}; MenuHandlers::Invoke("FileSystemOpen"); }},
      {"desktop", false, [&](int n) { Lifecycle::OpenDocument(native[n]); }},
      {"drop", false, [&](int n) { DataInstall::OpenDropped(native[n]); }},
      {"sample", false, [&](int n) { DataInstall::OpenSample(ReadAll(native[n]), "Sample"); }},
      {"native import", false, [&](int n) { chooser->answers = {native[n]}; MenuHandlers::Invoke("FileImport2"); }},
      {"text import", true, [&](int n) { chooser->answers = {comma[n]}; MenuHandlers::Invoke("FileImport2"); }},
  };
  struct Step {
    int cases;
    // The maximum is a row number that lies 16 above the most rows the grid shows: 216 goes with
    // 200 rows, 516 with 500 and 116 with 100.
    double nativeMax, textMax;    // Tools1::GridRowMax after the load, by kind of road
    int nativeRows, textRows;     // the grid's rows
    bool nativeAdd, textAdd;      // Add Rows enabled
  };
  // Each maximum (none, or the data manager's) before the same four loads in turn: 500,
  // 10000, 10001, then 500 after the large file. At 500 the grid is full with 500 cases.
  const struct {
    const char* maximum;
    std::vector<Step> steps;
  } maxima[] = {
      {nullptr,
       {{500, 500016, 500016, 500, 500, true, true},
        {10000, 500016, 500016, 10000, 10000, true, true},
        {10001, 116, 500016, 100, 10001, false, true},
        {500, 116, 500016, 100, 500, false, true}}},
      {"200",
       {{500, 216, 216, 200, 200, false, false},
        {10000, 216, 216, 200, 200, false, false},
        {10001, 116, 216, 100, 200, false, false},
        {500, 116, 216, 100, 200, false, false}}},
      {"500",
       {{500, 516, 516, 500, 500, false, false},
        {10000, 516, 516, 500, 500, false, false},
        {10001, 116, 516, 100, 500, false, false},
        {500, 116, 516, 100, 500, false, false}}},
  };
  for (const Road& road : roads) {
    for (const auto& m : maxima) {
      // Reset for each maximum but not for each step, because the steps build on one another. On a
      // native road without a maximum the values run 500016, 500016, 116, 116, so the final 500
      // cases show in only 100 rows. Reordering the steps would change the expected numbers.
      Tools1::GridRowMax = 500016;
      if (m.maximum) {
        Options3::Open();
        // The limit is given as text, as it would be typed in the window, and takes effect only in
        // SetLimit: "200" makes GridRowMax 216.
        Options3::TheState().value = m.maximum;
        Options3::SetLimit();
      }
      for (const Step& step : m.steps) {
        const std::string where = std::string(road.name) + ", maximum " + (m.maximum ? m.maximum : "none") + ", " +
                                  std::to_string(step.cases) + " cases";
        // Unsaved data would bring up the save question, and no answer is queued for it.
        Tools1::DataChanged = false;
        road.load(step.cases);
        ASSERT_EQ(Stats1::Count1, step.cases) << where;
        EXPECT_EQ(Tools1::GridRowMax, road.text ? step.textMax : step.nativeMax) << where;
        EXPECT_EQ(DataPage::GridRows(), road.text ? step.textRows : step.nativeRows) << where;
        MainWindow::TabPanel1.SetValue(MainWindow::Data);
        Tools1::ToolbarUpdate();
        // Two conditions meet here. With a maximum of 200, 500 cases do not all show, so adding is
        // off. With a maximum of 500 they all show but there is no room left, so it is off too. A
        // text import of 10001 cases with no maximum shows them all with room to spare, so it is
        // on.
        const bool add = road.text ? step.textAdd : step.nativeAdd;
        EXPECT_EQ(Toolbar21().Item(Toolbar21().IndexOf("RowButton")).Enabled, add) << where;
        MenuEnabling::Apply(MenuBar1(), MenuEnabling::Current());
        EXPECT_EQ(MenuBar1().Lookup("AddRow")->Enabled(), add) << where;
      }
    }
  }
}

TEST_F(FileCommandsTest, AFailedLoadLeavesTheDataTitleAndFlagAsTheyWere) {
  DataInstall::OpenDocument(SmallFile());
  Stats1::SetCell(16, 1, "99");
  // "No" takes the load past the save question, so that it fails while reading the file and not by
  // being cancelled.
  notices->answers = {ui::Answer::No};
  const std::string bad = Path("bad.dcs");
  std::ofstream(bad) << "900000000000 2 Quilmet data\n";
  EXPECT_FALSE(DataInstall::OpenDocument(bad));
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "99");
  EXPECT_EQ(MainWindow::Title, "survey.dcs");
  EXPECT_TRUE(Tools1::DataChanged);
  // The one reset belongs to the first, successful load. The failed one must not reach the point
  // where the stores are cleared.
  EXPECT_EQ(storeResets, 1);
}

TEST_F(FileCommandsTest, SaveAsMakesTheSavedFileCurrentAndReadsBackIdentical) {
  DataInstall::OpenDocument(SmallFile());
  Stats1::SetCell(18, 2, "Brest, \"Nord\"");
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  chooser->answers = {Path("copy.dcs")};
  EXPECT_FALSE(MenuHandlers::Invoke("FileSystemSave"));
  EXPECT_EQ(MainWindow::Title, "copy.dcs");
  EXPECT_EQ(Tools1::FileName1, "copy.dcs");
  EXPECT_FALSE(Tools1::DataChanged);
  // Taken before the reload, which fills Array1 anew. The comparison starts at row 15 so that the
  // variable names are checked too.
  const Stats1::DataTable before = Stats1::Array1;
  EXPECT_TRUE(DataInstall::OpenDocument(Path("copy.dcs")));
  for (int r = 15; r <= 18; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(Stats1::Array1.Text(r, c), before.Text(r, c)) << r << "," << c;

  // Save As on the SumStats and Tables pages, and Save Output As on the Explore page, do nothing.
  chooser->asked.clear();
  // The list of dialogs asked for was emptied just before, so its being empty at the end shows
  // that none of these commands opened one.
  for (int page : {MainWindow::SumStats, MainWindow::TablesPage}) {
    MainWindow::TabPanel1.SetValue(page);
    MenuHandlers::Invoke("FileSystemSave");
    MenuHandlers::Invoke("FileSaveOut");
  }
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  MenuHandlers::Invoke("FileSaveOut");
  EXPECT_TRUE(chooser->asked.empty());
}

TEST_F(FileCommandsTest, VariableListsFollowNewAndRenamedVariables) {
  DataInstall::OpenDocument(SmallFile());
  // Column 2 of the list holds the role mark. Mark and picture are set by hand here, so only a
  // rebuild that carries them over by variable name can preserve them.
  MainWindow::VarList.SetCell(0, 2, "1");
  MainWindow::VarList.SetRowPicture(0, "DataY");
  DataPage::GrowVariablesTo(3);
  ASSERT_EQ(MainWindow::VarList.ListCount(), 3);
  EXPECT_EQ(MainWindow::VarList.Cell(2, 0), "V3");
  EXPECT_EQ(MainWindow::TableListVar.Cell(2, 1), "3");
  // Listed again: the row of a variable that keeps its name keeps its role mark.
  DataPage::DataSetReplaced();
  EXPECT_EQ(MainWindow::VarList.Cell(0, 2), "1");
  EXPECT_EQ(MainWindow::VarList.RowPicture(0), "DataY");
  EXPECT_EQ(MainWindow::VarList.RowPicture(2), "Data16");
}

// ---- New ---------------------------------------------------------------------

TEST_F(FileCommandsTest, NewAsksOnTheDataPageAndLeavesTheFlagAloneOnSumStats) {
  DataInstall::OpenDocument(SmallFile());
  Stats1::SetCell(16, 1, "5");
  // On SumStats, New goes to the calculator's own clearing routine. The data, its changed flag and
  // the two variables must come through untouched.
  int cleared = 0;
  MainWindow::Routines.ClearCalculator = [&] { ++cleared; };
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  EXPECT_FALSE(MenuHandlers::Invoke("FileNew"));
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(Stats1::Vars, 2);

  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  notices->answers = {ui::Answer::Cancel};
  MenuHandlers::Invoke("FileNew");
  EXPECT_TRUE(Asked("Do you want to save changes to the data?"));
  EXPECT_EQ(Stats1::Vars, 2);
  // Cancel kept the flag, so the second New asks again; this time the data is dropped unsaved.
  notices->answers = {ui::Answer::No};
  MenuHandlers::Invoke("FileNew");
  EXPECT_EQ(Stats1::Vars, 0);
  EXPECT_EQ(MainWindow::Title, "Quilmet");
  EXPECT_TRUE(Tools1::FileName1.empty());
  EXPECT_FALSE(Tools1::DataChanged);
  EXPECT_EQ(MainWindow::VarList.ListCount(), 0);
  EXPECT_EQ(DataPage::GridRows(), 50);
}

TEST_F(FileCommandsTest, NewOnTheOutputLogAsksThenEmptiesIt) {
  // LogOutput2 takes only the entry's title. The text comes from Out1, which therefore has to be
  // set before each call.
  Stats1::Out1 = "report";
  Tools1::LogOutput2("Report");
  ASSERT_TRUE(Tools1::OutputChanged);
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
  notices->answers = {ui::Answer::No};
  MenuHandlers::Invoke("FileNew");
  EXPECT_TRUE(Asked("Do you want to save the output?"));
  EXPECT_EQ(Stats1::LogListCount, 0);
  EXPECT_EQ(MainWindow::LogList.ListCount(), 0);
  EXPECT_FALSE(Tools1::OutputChanged);
}

// ---- Output log: options window, open ------------------------------------------

TEST_F(FileCommandsTest, SaveAndPrintOfTheLogGoThroughTheOptionsWindow) {
  for (const char* t : {"One", "Two"}) {
    Stats1::Out1 = std::string("text of ") + t;
    Tools1::LogOutput2(t);
  }
  int printed = 0;
  Options1::TheHooks().printLog = [&] { ++printed; };
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);

  MenuHandlers::Invoke("FilePrint");
  EXPECT_TRUE(Options1::Visible);
  EXPECT_EQ(Options1::Title, "Print Options");
  EXPECT_TRUE(Tools1::PrintOp);
  EXPECT_TRUE(Tools1::PrintAll);
  // FilePrint only opens the window; the printing happens here. The same Continue also serves
  // saving, and PrintOp, set by the command that opened the window, separates the two.
  Options1::Continue();
  EXPECT_EQ(printed, 1);
  EXPECT_FALSE(Options1::Visible);

  // Save keeps the choice of the window; "All" saves every entry and the log counts as saved.
  MenuHandlers::Invoke("FileSaveOut");
  EXPECT_EQ(Options1::Title, "Save Options");
  EXPECT_FALSE(Tools1::PrintOp);
  chooser->answers = {Path("log.txt")};
  EXPECT_TRUE(Options1::Continue());
  EXPECT_FALSE(Tools1::OutputChanged);

  // Reopened through File > Open Output File.
  MenuHandlers::Invoke("FileNew");
  // The log has to be empty first, or the two entries found below could be the old ones and not
  // those read from the file.
  ASSERT_EQ(Stats1::LogListCount, 0);
  chooser->answers = {Path("log.txt")};
  MenuHandlers::Invoke("FileOpenOut");
  ASSERT_EQ(Stats1::LogListCount, 2);
  EXPECT_EQ(MainWindow::LogList.Cell(1, 0), "Two");
  EXPECT_EQ(Stats1::LogArray[1], "text of Two");
}

// ---- Edit ----------------------------------------------------------------------

TEST_F(FileCommandsTest, PasteOnTheDataPageNeverWritesTheClipboard) {
  std::vector<std::string> previews;
  MainWindow::Routines.GridPasteRTF = [] { return std::string("a\tb\r1\t2\r"); };
  MainWindow::Routines.ShowPastePreview = [&](const std::string& t) { previews.push_back(t); };
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  clipboard->text = "a\nb";  // a table copied as rich text: its plain form has no tab
  EXPECT_TRUE(MenuHandlers::Invoke("EditPaste1"));
  // Text that contains a tab is previewed as it stands. Text without one is replaced by what
  // GridPasteRTF returns, so the two previews come from different sources while the clipboard
  // keeps its own text.
  clipboard->text = "x\ty";
  MenuHandlers::Invoke("EditPaste1");
  EXPECT_EQ(previews, (std::vector<std::string>{"a\tb\r1\t2\r", "x\ty"}));
  EXPECT_EQ(clipboard->text, "x\ty");
  clipboard->text = "a\nb";
  MenuHandlers::Invoke("EditPaste1");
  EXPECT_EQ(clipboard->text, "a\nb");
}

TEST_F(FileCommandsTest, EditCommandsWorkOnTheOutputTextByPage) {
  Stats1::Out1 = "alpha beta";
  Tools1::LogOutput2("Entry");
  MainWindow::Output.SetText("alpha beta");
  // Select All does nothing but on the Output Log page.
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  MenuHandlers::Invoke("EditSelectAll");
  EXPECT_EQ(MainWindow::Output.SelLength(), 0);
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
  MenuHandlers::Invoke("EditSelectAll");
  EXPECT_EQ(MainWindow::Output.SelText(), "alpha beta");

  // Cut: the selection to the clipboard and out of the text; the stored entry keeps its text.
  MainWindow::Output.SetSelection(0, 6);
  // Earlier page changes may have recorded toolbar updates; after this only those made by Cut are
  // searched.
  toolItems.clear();
  MenuHandlers::Invoke("EditCut");
  EXPECT_EQ(clipboard->text, "alpha ");
  EXPECT_EQ(MainWindow::Output.Text(), "beta");
  EXPECT_EQ(Stats1::LogArray[0], "alpha beta");
  EXPECT_NE(std::find(toolItems.begin(), toolItems.end(), std::pair(6, true)), toolItems.end());

  // Paste on the Output Log page stores the pasted text in the entry.
  MainWindow::Output.SetSelection(0, 0);
  // The empty selection at position 0 makes the paste an insertion in front of "beta". The entry
  // receives the whole text of the field, so the earlier cut, not stored until now, enters it as
  // well.
  clipboard->text = "gamma ";
  MenuHandlers::Invoke("EditPaste1");
  EXPECT_EQ(MainWindow::Output.Text(), "gamma beta");
  EXPECT_EQ(Stats1::LogArray[0], "gamma beta");

  // Copy Data copies the data set and leaves the toolbar's Copy disabled.
  int copies = 0;
  MainWindow::Routines.CopyGrid = [&] { ++copies; };
  toolItems.clear();
  EXPECT_TRUE(MenuHandlers::Invoke("EditCopyData"));
  EXPECT_EQ(copies, 1);
  // Only the last update counts, since the item may be switched more than once during the command.
  EXPECT_EQ(toolItems.back(), std::pair(6, false));
}

// ---- View and Run ----------------------------------------------------------------

TEST_F(FileCommandsTest, ViewAndRunCommands) {
  MenuHandlers::Invoke("ViewOutput");
  EXPECT_EQ(MainWindow::TabPanel1.Value(), MainWindow::OutputLog);
  // The starting state is read rather than assumed. Each ViewData flips the panel, also when it
  // changes the page at the same time, so two calls bring it back.
  const bool panel = MainWindow::Canvas10.Visible();
  MenuHandlers::Invoke("ViewData");
  EXPECT_EQ(MainWindow::TabPanel1.Value(), MainWindow::Data);
  EXPECT_NE(MainWindow::Canvas10.Visible(), panel);
  MenuHandlers::Invoke("ViewData");
  EXPECT_EQ(MainWindow::Canvas10.Visible(), panel);
  MenuHandlers::Invoke("ViewExplore");
  EXPECT_EQ(MainWindow::TabPanel1.Value(), MainWindow::Explore);

  int runs = 0;
  MainWindow::Routines.RunProc = [&] { ++runs; };
  // Set beforehand so that the final check shows the run command clearing it.
  ChartsModule::CreateChart = true;
  for (int page : {MainWindow::Data, MainWindow::OutputLog, MainWindow::TablesPage}) {
    MainWindow::TabPanel1.SetValue(page);
    EXPECT_TRUE(MenuHandlers::Invoke("RunMenuProc"));
  }
  EXPECT_EQ(runs, 0);
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  MenuHandlers::Invoke("RunMenuProc");
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ChartsModule::CreateChart);
}

TEST_F(FileCommandsTest, CommandsOfLaterWindowsStayUnregistered) {
  for (const char* name : {"FileNew", "FileSystemOpen", "FileSystemSave", "FileOpenOut", "FileSaveOut", "FilePrint",
                           "FileQuit", "FileExport", "FileExport2", "EditCut", "EditPaste1", "EditSelectAll",
                           "EditConvert", "EditCopyData", "ViewExplore", "ViewData", "ViewOutput", "ViewCharts",
                           "RunMenuProc"})
    EXPECT_TRUE(MenuHandlers::Has(name)) << name;
  // RegisterMenuCommands must leave these names free. Tests that need the imports or the data
  // paste call RegisterTextImportCommands themselves.
  for (const char* name : {"FileInfo", "FileImport1", "FileImport2", "FileImport3", "EditPasteData", "RunMenuChart"})
    EXPECT_FALSE(MenuHandlers::Has(name)) << name;
}

// ---- Every road a cell travels ---------------------------------------------------

// Tricky cells through copy and paste, tab and comma export and import, and native save
// and open, in a data set of one variable and of three: each comes back as it was, or
// with exactly the change the road makes (the delimited roads trim fields, drop "$" and
// "%" around numbers and read a stray byte as Windows-1252; every road writes NUL as a
// blank, the native file line breaks too).
TEST_F(FileCommandsTest, TrickyCellsComeBackFromEveryRoad) {
  // A long cell that ends in a tab, a quote, a line break and a comma, so the special characters
  // come only after 100000 plain bytes. On the native road the line break alone turns into a
  // blank.
  const std::string big = std::string(100000, 'x') + "\t\"\n,", bigNative = std::string(100000, 'x') + "\t\" ,";
  struct Cell {
    // typed is what goes into the grid; the other two are what must come back from a delimited
    // road and from the native file.
    std::string typed, delimited, native;
  };
  // Numbers must return as typed, "1.50" and not "1.5". In the native form a CR LF pair becomes
  // one blank, not two. The cell with a NUL byte is built with its length, 8, because the string
  // would otherwise end at "nul". The last cell is empty, so the one-variable table ends in a
  // blank case that must not be lost.
  const std::vector<Cell> cells = {
      {"1.50", "1.50", "1.50"},
      {" 3", "3", " 3"},
      {"+2", "+2", "+2"},
      {"-0", "-0", "-0"},
      {"NA", "NA", "NA"},
      {"", "", ""},
      {"  ", "", "  "},
      {"$12", "12", "$12"},
      {"45%", "45", "45%"},
      {"\"quoted\"", "\"quoted\"", "\"quoted\""},
      {"\"a\"b", "\"a\"b", "\"a\"b"},
      {"\"\"", "\"\"", "\"\""},
      {"\"open", "\"open", "\"open"},
      {"a,b;c", "a,b;c", "a,b;c"},
      {"tab\there", "tab\there", "tab\there"},
      {"two\nlines", "two\nlines", "two lines"},
      {"cr\r\nlf\rend", "cr\r\nlf\rend", "cr lf end"},
      {std::string("nul\0byte", 8), "nul byte", "nul byte"},
      {"Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC", "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC", "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC"},
      {"caf\xE9", "caf\xC3\xA9", "caf\xE9"},  // Python: b"\xe9".decode("cp1252") is "\u00e9"
      {big, big, bigNative},
      {"", "", ""},
  };
  const auto n = static_cast<int>(cells.size());
  using Table = std::vector<std::vector<std::string>>;  // rows 15 to 15 + n, columns 1 to vars
  // One variable of the tricky cells, and three: an ID, the cells, and the cells turned
  // over, so that a cell that swallows its neighbour shows in every column.
  auto layout = [&](int vars, std::string Cell::*form) {
    // form picks which text of each cell to use, so one function builds both the input and the
    // expected table. With three variables, case 1 is "1", "1.50" and the last cell, which is
    // empty; case 2 sets " 3" beside the long cell.
    Table t;
    t.push_back(vars == 1 ? std::vector<std::string>{"v"} : std::vector<std::string>{"id", "v", "w"});
    for (int r = 0; r < n; ++r) {
      if (vars == 1) t.push_back({cells[r].*form});
      else t.push_back({std::to_string(r + 1), cells[r].*form, cells[n - 1 - r].*form});
    }
    return t;
  };
  auto current = [] {
    Table t;
    for (int r = 15; r <= 15 + static_cast<int>(Stats1::Count1); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c <= static_cast<int>(Stats1::Vars); ++c) row.push_back(Stats1::Array1.Text(r, c));
      t.push_back(row);
    }
    return t;
  };
  MainWindow::RegisterTextImportCommands();
  // The real copy routine is linked in because this road has to fill the clipboard for the paste
  // that follows.
  MainWindow::Routines.CopyGrid = MainWindow::CopyGrid;
  struct Road {
    const char* name;
    std::function<void()> travel;
    std::string Cell::*form;
  };
  const Road roads[] = {
      {"copy and paste",
       [&] {
         // Paste only opens the preview; the data set is replaced when the preview is continued.
         MenuHandlers::Invoke("EditCopyData");
         MenuHandlers::Invoke("EditPasteData");
         DataView1::Continue();
       },
       &Cell::delimited},
      {"tab export and import",
       [&] {
         // The first answer is the export's target, the second the file to import.
         chooser->answers = {Path("x.txt"), Path("x.txt")};
         MenuHandlers::Invoke("FileExport");
         MenuHandlers::Invoke("FileImport1");
       },
       &Cell::delimited},
      {"comma export and import",
       [&] {
         chooser->answers = {Path("x.csv"), Path("x.csv")};
         MenuHandlers::Invoke("FileExport2");
         MenuHandlers::Invoke("FileImport2");
       },
       &Cell::delimited},
      {"native save and open",
       [&] {
         // What Save As does depends on the page shown, so the Data page is chosen first.
         MainWindow::TabPanel1.SetValue(MainWindow::Data);
         chooser->answers = {Path("x.dcs")};
         MenuHandlers::Invoke("FileSystemSave");
         DataInstall::OpenDocument(Path("x.dcs"));
       },
       &Cell::native},
  };
  for (int vars : {1, 3}) {
    const Table typed = layout(vars, &Cell::typed);
    for (const Road& road : roads) {
      // Only the names and blank cases go through the file. The tricky cells are typed in
      // afterwards, since the native format would already have changed some of them.
      DataInstall::OpenDocument(WriteDataFile("start.dcs", typed[0], Table(n, std::vector<std::string>(typed[0].size()))));
      for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= vars; ++c) Stats1::SetCell(15 + r, c, typed[r][c - 1]);
      Tools1::DataChanged = false;
      notices->shown.clear();
      road.travel();
      EXPECT_EQ(Stats1::Count1, n) << road.name << ", " << vars;
      const Table got = current(), want = layout(vars, road.form);
      // Fatal, because the loop below indexes got by the rows of want and would run past its end
      // if rows were missing.
      ASSERT_EQ(got.size(), want.size()) << road.name << ", " << vars;
      // A row that differs is shown with each cell cut to 40 bytes (the long cell is 100 kB).
      auto shown = [](const std::vector<std::string>& row) {
        std::string t;
        for (const auto& c : row) t += "[" + c.substr(0, 40) + "]";
        return t;
      };
      // EXPECT_TRUE on a comparison, not EXPECT_EQ, which would print both rows in full, the long
      // cell included.
      for (std::size_t r = 0; r < want.size(); ++r)
        EXPECT_TRUE(got[r] == want[r]) << road.name << ", " << vars << " variables, row " << r << ": "
                                       << shown(got[r]) << " is not " << shown(want[r]);
      // A road may ask questions, but a plain message means that one of its commands complained.
      for (const auto& s : notices->shown) EXPECT_NE(s.kind, "message") << road.name << ": " << s.text;
      Tools1::DataChanged = false;
    }
  }
}

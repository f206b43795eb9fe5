// The sample data set items, the data grid and dictionary commands, the page-dependent
// Copy, the view commands and the browser items, run on the window's models with the
// recording services.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "base/Resources.h"
#include "datafile/DataLoader.h"
#include "datafile/DataSaver.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/MenuCommands.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/SampleSets.h"
#include "mainwindow/controller/ToolCommands.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"
#include "ui/WebLinks.h"

namespace fs = std::filesystem;

namespace {

// Drives menu commands by item name through MenuHandlers::Invoke and checks what they leave in the
// shared static state of Stats1, Tools1 and MainWindow. Because that state outlives a test, SetUp
// resets it before it registers the commands, and TearDown clears the handlers, routines and hooks
// again. Recording services stand in for dialogs, clipboard, file chooser and browser: a test
// queues answers first, invokes a command, then reads back what was recorded. Sample sets serve
// both as the subject of the first tests and as ready data for the grid and dictionary tests.
class DataMenuCommandsTest : public ::testing::Test {
 protected:
  // The resets come first and the installs after them; clearing Routines, Hooks or the handlers
  // later would wipe out what was just set up.
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    MainWindow::Routines = {};
    MainWindow::Hooks = {};
    MainWindow::CommandLinks = {};
    DataPage::ResetProperties();
    WebLinks::ResetProperties();
    MenuHandlers::Clear();
    services.Install();
    auto u = std::make_unique<ui::RecordingUrlOpener>();
    // The plain pointer is taken before the move, because u is null afterwards. It does not own
    // the opener; it only lets tests read the recorded addresses and set the result.
    urls = u.get();
    ui::InstallUrlOpener(std::move(u));
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    Tools1::GridRowMax = 500016;
    Tools1::GridConfig(50, 60);
    // Starts with no unsaved data, so loading a sample does not bring up the save question unless
    // a test edits a cell first.
    Tools1::DataChanged = false;
    MainWindow::InstallFileRoutines();
    // Both hooks capture this fixture, so they must not outlive it; TearDown empties Hooks for
    // that reason.
    MainWindow::Hooks.setTitle = [this](const std::string& t) { titles.push_back(t); };
    MainWindow::Hooks.setToolItemEnabled = [this](int i, bool e) { toolItems.emplace_back(i, e); };
    MainWindow::RegisterMenuCommands();
  }
  void TearDown() override {
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    MainWindow::Hooks = {};
    Resources::ResetProperties();
    ui::InstallUrlOpener(std::make_unique<ui::RecordingUrlOpener>());
  }

  // Gives the texts of plain messages only, leaving out questions, which are recorded in the same
  // list under the kind "ask". The list is built anew on each call and covers the whole test so
  // far.
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& s : services.notices->shown)
      if (s.kind == "message") m.push_back(s.text);
    return m;
  }

  testsupport::RecordingServices services;
  ui::RecordingUrlOpener* urls = nullptr;
  std::vector<std::string> titles;
  std::vector<std::pair<int, bool>> toolItems;
};

// The length test must come first: with a shorter s the unsigned subtraction would wrap round to a
// huge position.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// ---- Sample data sets ------------------------------------------------------------------

TEST_F(DataMenuCommandsTest, DiagnosticTestsLoadsUnderItsOwnNameWithItsInformationAndNotes) {
  // The second pass starts from the state the first one left, so notes that were appended instead
  // of replaced would show up here.
  for (int run = 0; run < 2; ++run) {  // the same set, block, notes and title both times
    EXPECT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
    EXPECT_EQ(Tools1::DataFileInfo,
              "File Name:       Carotid-Stenosis.dcs\n"
              "File Size:       809 Bytes\n"
              "\n"
              "Observations:    90\n"
              "Variables:       2\n"
              "\n"
              "Created:         2004-11-24\n"
              "Created by:      Quilmet Software\n");
    EXPECT_EQ(Tools1::DataFileNotes,
              "Carotid Stenosis\n\nMeasures of carotid stenosis from power doopler imaging (Test measure) and a gold "
              "standard for stenosis (Gold).");
    EXPECT_EQ(Tools1::FileName1, "Carotid-Stenosis.dcs");
    EXPECT_EQ(MainWindow::Title, "Carotid-Stenosis.dcs");
    EXPECT_EQ(titles.back(), "Carotid-Stenosis.dcs");
    EXPECT_EQ(Stats1::Count1, 90);
    EXPECT_EQ(Stats1::Vars, 2);
    EXPECT_TRUE(Tools1::ExampleData.empty());
    // A freshly loaded sample counts as saved, which is also why the second pass is not stopped by
    // a question.
    EXPECT_FALSE(Tools1::DataChanged);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DataMenuCommandsTest, EverySampleItemLoadsItsSetAndNotesEndAsTheirShapeSays) {
  struct Expect {
    const char* item;
    const char* title;
    bool lineEnd;
  };
  const Expect expected[] = {
      {"DataMenuWorkbook", "Workbook.dcs", true},   {"DataMenuMgr", "CityMgr.dcs", false},
      {"DataMenuCarotid", "Carotid-Stenosis.dcs", false}, {"DataMenuTax", "TaxAssessments.dcs", true},
      {"DataMenuGSS18", "GSS2018.dcs", false},      {"DataMenuGSS14", "GSS2014.dcs", false},
      {"DataMenuCollege", "College.dcs", true},     {"DataMenuGSS0818", "GSS0818.dcs", false},
      {"DataMenuGSS12", "GSS2012.dcs", false},      {"DataMenuGSS16", "GSS2016.dcs", false},
      {"DataLineChart", "LineChart.dcs", true},     {"DataForecast", "PatientForecast.dcs", false},
      {"DataMenuAFQT", "AFQT.dcs", false},
  };
  // Ties the table to the program's own list: a sample added there fails here until it gets a row.
  ASSERT_EQ(SampleSets::All().size(), std::size(expected));
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.item);
    // The line chart item is an indexed group: any index loads the same set.
    ASSERT_TRUE(MenuHandlers::Invoke(e.item, 3));
    EXPECT_EQ(MainWindow::Title, e.title);
    const std::string& notes = Tools1::DataFileNotes;
    // Tells only whether the last character is a line end: Workbook's notes have one, CityMgr's do
    // not.
    EXPECT_EQ(notes.back() == '\n', e.lineEnd);
    // The line end after the title belongs to the match, so a longer file name with the same
    // beginning would fail.
    EXPECT_EQ(Tools1::DataFileInfo.rfind(std::string("File Name:       ") + e.title + "\n", 0), 0u);
    // The notes cell holds the same notes, so a later save writes them.
    EXPECT_EQ(NativeFile::NotesFromCell(Stats1::Array1.Cell(0, 2), "\n"), notes);
  }
  // The table's flag cannot tell one closing line end from two; this set must have two.
  EXPECT_TRUE(EndsWith(SampleSets::Find("DataLineChart")->notes, ".\n\n"));
  EXPECT_TRUE(EndsWith(SampleSets::Find("DataMenuGSS18")->notes, "for codebooks and data downloads."));
  EXPECT_TRUE(EndsWith(SampleSets::Find("DataMenuGSS14")->notes, "funded by the National Science Foundation."));
  const std::string& college = SampleSets::Find("DataMenuCollege")->notes;
  EXPECT_EQ(std::count(college.begin(), college.end(), '\n'), 21);
  EXPECT_NE(college.find("\n\nSUBMITTED BY:\n"), std::string::npos);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DataMenuCommandsTest, InformationBlockGroupsTheCasesButNotTheVariables) {
  // Nothing is loaded here: the counts are passed in, so 1500 cases become 1,500 while 1234
  // variables stay 1234.
  const std::string info = SampleSets::InfoText(*SampleSets::Find("DataMenuGSS16"), 1500, 1234);
  EXPECT_NE(info.find("\nObservations:    1,500\nVariables:       1234\n\n"), std::string::npos) << info;
  EXPECT_NE(info.find("File Size:       1.4 MB\n\n"), std::string::npos);
}

TEST_F(DataMenuCommandsTest, SampleAsksBeforeReplacingUnsavedDataAndDescribesOnlyWhatLoaded) {
  Tools1::DataFileInfo = "old info";
  Tools1::DataFileNotes = "old notes";
  MainWindow::Title = "mine.dcs";
  // Row 16, column 1 is the first case of the first variable. Editing it raises the unsaved flag,
  // and the check below makes sure of that, since without it no question would be asked.
  Stats1::SetCell(16, 1, "7");
  ASSERT_TRUE(Tools1::DataChanged);

  // The answer has to be queued before the command runs, because the question is put and answered
  // inside Invoke.
  services.notices->answers = {ui::Answer::Cancel};
  MenuHandlers::Invoke("DataMenuTax");
  EXPECT_EQ(services.notices->shown.at(0).text, "Do you want to save changes to the data?");
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "7");
  EXPECT_EQ(Tools1::DataFileInfo, "old info");
  EXPECT_EQ(Tools1::DataFileNotes, "old notes");
  EXPECT_EQ(MainWindow::Title, "mine.dcs");

  // No: the set replaces the data; the unsaved flag stays as it was.
  services.notices->answers = {ui::Answer::No};
  EXPECT_TRUE(MenuHandlers::Invoke("DataMenuTax"));
  EXPECT_EQ(MainWindow::Title, "TaxAssessments.dcs");
  EXPECT_TRUE(Tools1::DataChanged);
}

TEST_F(DataMenuCommandsTest, AMissingSampleSaysSoAndChangesNothing) {
  // The process id in the name keeps test programs that run at the same time out of each other's
  // folder.
  const fs::path empty = fs::temp_directory_path() / ("quilmet-no-samples-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  Resources::ResetProperties();
  Resources::SetFolder(empty.string());
  Tools1::DataFileInfo = "old info";
  MainWindow::Title = "mine.dcs";
  Stats1::SetCell(16, 1, "7");
  EXPECT_FALSE(MenuHandlers::Invoke("DataForecast"));
  // Stops the test unless there is exactly one message, so the index below is valid.
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("PatientForecast.dcs"), std::string::npos);
  // The edited cell would normally bring up the save question. That none was asked shows the
  // missing file is noticed before the user has to decide about the old data.
  for (const auto& s : services.notices->shown) EXPECT_NE(s.kind, "ask");
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "7");
  EXPECT_EQ(Tools1::DataFileInfo, "old info");
  EXPECT_EQ(MainWindow::Title, "mine.dcs");
  fs::remove_all(empty);
}

TEST_F(DataMenuCommandsTest, SavingASampleWritesTheNotesTheUserWasShown) {
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuAFQT"));
  const fs::path file = fs::temp_directory_path() / ("quilmet-afqt-saved-" + std::to_string(::getpid()) + ".dcs");
  // The chooser hands this path to SaveData, so the save needs no dialog.
  services.chooser->answers = {file.string()};
  ASSERT_TRUE(DataInstall::SaveData());
  DataLoader::Options o;
  o.road = DataLoader::Road::Desktop;
  o.path = file.string();
  o.useNotices = false;
  // Reads the saved file directly and compares the returned result. The global notes would prove
  // nothing, as they are already filled from the sample.
  const DataLoader::Result back = DataLoader::Load(o);
  ASSERT_TRUE(back.ok) << back.messageText;
  // A file read from disk gives its notes with carriage returns.
  EXPECT_EQ(back.notes,
            "AFQT\r\rData from the National Longitudinal Survey of Youth (NLSY).  AFQT is an individual's score on "
            "the Armed Forces Qualifications Test.");
  fs::remove(file);
}

// ---- Data grid and dictionary ------------------------------------------------------------

TEST_F(DataMenuCommandsTest, DeleteRowAndColumnActOnTheSelectionAndNothingWithout) {
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  // Cases start at grid row 16, so row 17 holds the second case. Its text is kept to show below
  // that it moves up to row 16 when the first case goes.
  const std::string second = Stats1::Array1.Text(17, 1);
  // Nothing selected (no row picked, no variable's column current): nothing happens.
  Stats1::GridCol = 0;
  // Invoke reports true although nothing is deleted: an empty selection is not a failure.
  EXPECT_TRUE(MenuHandlers::Invoke("DelRow"));
  EXPECT_TRUE(MenuHandlers::Invoke("DelCol"));
  EXPECT_EQ(Stats1::Count1, 90);
  EXPECT_EQ(Stats1::Vars, 2);
  // The first case selected in the row labels goes.
  DataPage::RowLabelClick(0);
  // Selected rows count cases from 0, so 0 here means grid row 16. It is set after the click, so
  // the list holds just this row whatever the click did.
  DataPage::SelectedRows = {0};
  EXPECT_TRUE(MenuHandlers::Invoke("DelRow"));
  EXPECT_EQ(Stats1::Count1, 89);
  EXPECT_EQ(Stats1::Array1.Text(16, 1), second);
  EXPECT_FALSE(Tools1::RowSelected);
  // The current column's variable goes.
  DataPage::CellClick(0, 1);
  EXPECT_TRUE(MenuHandlers::Invoke("DelCol"));
  EXPECT_EQ(Stats1::Vars, 1);
  // The second variable has moved into first place, which shows that column 1 was the one removed.
  EXPECT_EQ(Stats1::NameOf(1), "gold");
}

TEST_F(DataMenuCommandsTest, DataDictionaryGoesToTheOutputLog) {
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  EXPECT_TRUE(MenuHandlers::Invoke("DataDictionary"));
  ASSERT_EQ(Stats1::LogListCount, 1);
  EXPECT_NE(Stats1::LogArray[0].find("FILE DATA DICTIONARY"), std::string::npos);
  EXPECT_NE(Stats1::LogArray[0].find("gold"), std::string::npos);
}

// ---- Copy, view and chart commands ---------------------------------------------------------

TEST_F(DataMenuCommandsTest, CopyTakesThePageInViewAndAlwaysEnablesTheToolbarCopy) {
  // Each routine only notes its name here, so the test sees which one the page led to without any
  // real copying.
  std::vector<std::string> ran;
  auto& r = MainWindow::Routines;
  r.ExploreCopySel = [&] { ran.push_back("explore"); };
  r.CopyGrid = [&] { ran.push_back("grid"); };
  r.EpiDataCopy = [&] { ran.push_back("calculator"); };
  r.CopyTables = [&] { ran.push_back("tables"); };
  r.ShowChartOptions = [&] { ran.push_back("chart options"); };
  MainWindow::Output.SetText("alpha beta");
  // Start 6 and length 4 pick "beta" out of "alpha beta".
  MainWindow::Output.SetSelection(6, 4);
  struct Step {
    int page;
    bool charts;
    const char* expect;
  };
  // The chart flag is tried both ways on the Explore page, where it swaps the copy for the chart
  // options. An empty name means that no routine may run, as on the Output Log and on page 7.
  const Step steps[] = {{MainWindow::Explore, false, "explore"}, {MainWindow::Explore, true, "chart options"},
                        {MainWindow::Data, false, "grid"},       {MainWindow::SumStats, false, "calculator"},
                        {MainWindow::TablesPage, false, "tables"}, {MainWindow::OutputLog, false, ""},
                        {7, false, ""}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.page);
    ran.clear();
    // Emptied for each step, so an enable recorded for an earlier page cannot pass for this one.
    toolItems.clear();
    MainWindow::TabPanel1.SetValue(s.page);
    Tools1::ChartOn = s.charts;
    EXPECT_TRUE(MenuHandlers::Invoke("MenuCopy"));
    EXPECT_EQ(ran, s.expect[0] ? std::vector<std::string>{s.expect} : std::vector<std::string>{});
    ASSERT_FALSE(toolItems.empty());
    // Tool item 6 must end up enabled even on page 7, where nothing was copied.
    EXPECT_EQ(toolItems.back(), std::make_pair(6, true));
  }
  // The Output Log page copies the selected text only.
  EXPECT_EQ(services.clipboard->text, "beta");
  Tools1::ChartOn = false;

  // Without their routines the page copies do nothing.
  r = {};
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  // With the routines emptied, the command must still report true and not try to call one.
  EXPECT_TRUE(MenuHandlers::Invoke("MenuCopy"));
}

TEST_F(DataMenuCommandsTest, ViewAndChartCommandsSwitchPagesAndPanels) {
  EXPECT_TRUE(MenuHandlers::Invoke("ViewStatTools"));
  EXPECT_EQ(MainWindow::TabPanel1.Value(), MainWindow::SumStats);
  EXPECT_TRUE(MenuHandlers::Invoke("ViewTables"));
  EXPECT_EQ(MainWindow::TabPanel1.Value(), MainWindow::TablesPage);

  // The starting state is read, not assumed. Two calls must bring the panel back to it, so the
  // command is a true switch.
  const bool panel = MainWindow::Canvas10.Visible();
  EXPECT_TRUE(MenuHandlers::Invoke("DataViewFormat"));
  EXPECT_NE(MainWindow::Canvas10.Visible(), panel);
  EXPECT_TRUE(MenuHandlers::Invoke("DataViewFormat"));
  EXPECT_EQ(MainWindow::Canvas10.Visible(), panel);

  const bool charts = Tools1::ChartOn;
  EXPECT_TRUE(MenuHandlers::Invoke("MenuChartOpen"));
  EXPECT_NE(Tools1::ChartOn, charts);
  // Opening the charts also leaves the tables page chosen above and goes to Explore.
  EXPECT_EQ(MainWindow::TabPanel1.Value(), MainWindow::Explore);
  EXPECT_TRUE(MenuHandlers::Invoke("MenuChartOpen"));
  EXPECT_EQ(Tools1::ChartOn, charts);

  const double chevron = MainWindow::ExploreClick.Left();
  EXPECT_TRUE(MenuHandlers::Invoke("ViewOptionsPanel"));
  EXPECT_NE(MainWindow::ExploreClick.Left(), chevron);

  // Add 50 Rows appends 50 empty case rows each time.
  const double end = Stats1::DEnd;
  EXPECT_TRUE(MenuHandlers::Invoke("AddRow"));
  EXPECT_EQ(Stats1::DEnd, end + 50);
}

// ---- Browser items ------------------------------------------------------------------------

TEST_F(DataMenuCommandsTest, BrowserItemsHandTheirHttpsAddressToTheUrlService) {
  // Takes the items from the program's own table, so an entry without a registered handler fails.
  // Each path brings its own leading slash, as the host is put directly before it.
  for (const auto& [item, path] : MainWindow::WebItems()) {
    SCOPED_TRACE(item);
    urls->opened.clear();
    EXPECT_TRUE(MenuHandlers::Invoke(item));
    ASSERT_EQ(urls->opened.size(), 1u);
    EXPECT_EQ(urls->opened[0], "https://www.quilmet.com" + path);
  }
  // Fixes the number of entries; with an empty table the loop above would pass without testing
  // anything.
  EXPECT_EQ(MainWindow::WebItems().size(), 10u);
  EXPECT_TRUE(Messages().empty());

  // The host is a setting; an address that cannot be opened is named in a message.
  WebLinks::Host = "docs.example.org";
  urls->opened.clear();
  // Makes the opener report failure while it still records the address. The command nevertheless
  // returns true, unlike a sample whose file is missing, and the user learns of the failure from
  // the message.
  urls->result = false;
  EXPECT_TRUE(MenuHandlers::Invoke("DocOverview"));
  EXPECT_EQ(urls->opened.at(0), "https://docs.example.org/Pub/Docs/QuilmetOverview.pdf");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("https://docs.example.org/Pub/Docs/QuilmetOverview.pdf"), std::string::npos);
}

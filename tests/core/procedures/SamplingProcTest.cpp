// The random case sample, the sampling simulation, the case listing and the data dictionary.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ProcTestSupport.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/DataInstall.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/WindowFrame.h"

using namespace MainWindow;

namespace {
std::vector<std::string> Column(double c) {
  std::vector<std::string> out;
  for (std::int64_t r = 16; r <= Text::TruncIndex(Stats1::DEnd); ++r) out.push_back(Stats1::Array1.Text(r, Text::TruncIndex(c)));
  return out;
}
}  // namespace

TEST_F(ProcFixture, RandomSampleChecksItsSizeAndAsksBeforeReplacing) {
  LoadData({{"id", {"1", "2", "3", "4", "5", "6"}}, {"v", {"a", "b", "c", "d", "e", "f"}}});
  Stats1::SetLabel(2, "letters");
  Stats1::RandomSeed = 42;
  Tools1::FileName1 = "full.qdt";
  const std::string sizeMessage =
      "Procedure Help|You must set a sample size greater than 0 and less than the total number of observations.";
  for (const char* size : {"0", "", "6", "7"}) {
    notices->shown.clear();
    OpBox1.SetText(size);
    Stats1::ProcRandSample();
    EXPECT_EQ(Messages(), std::vector<std::string>{sizeMessage}) << size;
  }
  notices->shown.clear();
  OpBox1.SetText("2.5");
  Stats1::ProcRandSample();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Procedure Help|The sample size must be a whole number of cases."});
  EXPECT_EQ(Stats1::Count1, 6);

  // Unsaved changes: Cancel keeps the data set.
  Tools1::DataChanged = true;
  notices->answers = {ui::Answer::Cancel};
  OpBox1.SetText("3");
  Stats1::ProcRandSample();
  EXPECT_EQ(Stats1::Count1, 6);

  // No (do not save): three of the cases, in their order, with the header rows.
  notices->answers = {ui::Answer::No};
  Stats1::DCW = 1;
  Stats1::ProcRandSample();
  ASSERT_EQ(Stats1::Count1, 3);
  const std::vector<std::string> ids = Column(1);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(Stats1::Array1.Text(16 + static_cast<std::int64_t>(i), 2), std::string(1, static_cast<char>('a' + std::stoi(ids[i]) - 1)));
  EXPECT_EQ(Stats1::LabelOf(2), "letters");
  EXPECT_EQ(Stats1::DCW, 1);
  EXPECT_EQ(Tools1::FileName1, "");
  EXPECT_EQ(OpBox1.Text(), "3");

  // The same seed draws the same sample.
  LoadData({{"id", {"1", "2", "3", "4", "5", "6"}}});
  Tools1::DataChanged = false;
  Stats1::ProcRandSample();
  EXPECT_EQ(Column(1), ids);
}

// Both procedures replace the data set: Yes at the save question writes the data set
// to the file chosen and the run goes on; cancelling that file choice cancels the run.
// The new data set is unsaved and has no file, so Save cannot offer the old file's
// name and the next replace asks again.
TEST_F(ProcFixture, SavingBeforeAReplaceWritesTheDataSetAndTheRunGoesOn) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("quilmet_sampling_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto c = std::make_unique<ui::RecordingFileChooser>();
  ui::RecordingFileChooser* chooser = c.get();
  ui::InstallFileChooser(std::move(c));
  Routines.SaveSys = [] { DataInstall::SaveData(); };
  struct Case {
    const char* name;
    double code;
    double countAfter;
  } cases[] = {{"random sample", 9, 3}, {"simulation", 10, 4}};
  for (const Case& k : cases) {
    LoadData({{"x", {"1", "2", "3", "4", "5", "6"}}, {"y", {"6", "5", "4", "3", "2", "1"}}});
    Tools1::FileName1 = Title = "full.dcs";
    Tools1::DataChanged = true;
    OpBox1.SetText("3");
    OpBox2.SetText("4");
    const std::string path = (dir / (std::string(k.name) + ".dcs")).string();
    auto run = [&] { k.code == 9 ? Run(9, {}) : Run(10, {1}); };

    // Yes, then the file choice is cancelled: nothing is written and nothing replaced.
    notices->answers = {ui::Answer::Yes};
    chooser->answers = {std::nullopt};
    run();
    EXPECT_EQ(Stats1::Count1, 6) << k.name;
    EXPECT_FALSE(fs::exists(path)) << k.name;
    EXPECT_EQ(Title, "full.dcs") << k.name;

    // Yes with a file: the data set as it was is in the file, then the run replaces it.
    notices->answers = {ui::Answer::Yes};
    chooser->answers = {path};
    run();
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::int64_t savedCases = 0, savedVars = 0;
    ASSERT_TRUE(NativeFile::ReadCounts(text.str(), savedCases, savedVars)) << k.name;
    EXPECT_EQ(savedCases, 6) << k.name;
    EXPECT_EQ(savedVars, 2) << k.name;
    EXPECT_EQ(Stats1::Count1, k.countAfter) << k.name;
    EXPECT_TRUE(Tools1::DataChanged) << k.name;
    EXPECT_EQ(Tools1::FileName1, "") << k.name;
    EXPECT_EQ(Title.find("full"), std::string::npos) << k.name << ": " << Title;
    EXPECT_EQ(Title.find(".dcs"), std::string::npos) << k.name << ": " << Title;

    // The replaced data set is unsaved: the next replace asks again, and No runs without saving.
    notices->shown.clear();
    notices->answers = {ui::Answer::No};
    chooser->asked.clear();
    OpBox1.SetText(k.code == 9 ? "2" : "3");  // the simulation's samples hold 3 cases or more
    OpBox2.SetText("2");
    run();
    EXPECT_EQ(notices->shown.empty() ? "" : notices->shown.front().text, "Do you want to save changes to the data?")
        << k.name;
    EXPECT_TRUE(chooser->asked.empty()) << k.name;
    EXPECT_EQ(Stats1::Count1, 2) << k.name;
  }
  fs::remove_all(dir);
  ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
}

TEST_F(ProcFixture, SimulationDrawsUsableValuesAndClearsTheOldRoles) {
  LoadData({{"x", {"1", "2", "3", "4", "5", "6", "7", "8", "9", ""}}, {"w", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}}});
  Stats1::SetMissingRuleText(1, "9|||||");
  Stats1::Count1 = 10;
  Stats1::DEnd = 25;
  Stats1::RandomSeed = 7;
  Stats1::DCW = 2;
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlVal.SetText("1");
  Tools1::DataChanged = false;
  Tools1::FileName1 = "full.qdt";

  // More than the usable values (8 of 10 cases) is refused before anything is asked.
  OpBox1.SetText("9");
  OpBox2.SetText("5");
  Run(10, {1});
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Procedure Help|The sample size is larger than the number of usable values of the variable."});
  EXPECT_EQ(Stats1::Count1, 10);

  // The question: No leaves everything as it was.
  OpBox1.SetText("3");
  notices->answers = {ui::Answer::No};
  Run(10, {1});
  EXPECT_EQ(Stats1::Count1, 10);

  notices->answers = {ui::Answer::Yes};
  Run(10, {1});
  ASSERT_EQ(Stats1::Count1, 5);
  EXPECT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::NameOf(1), "IterNum");
  EXPECT_EQ(Stats1::NameOf(2), "Mean");
  EXPECT_EQ(Stats1::NameOf(4), "Count");
  EXPECT_EQ(Stats1::NameOf(5), "V5");
  for (std::int64_t r = 16; r <= 20; ++r) {
    EXPECT_EQ(Stats1::Array1.Text(r, 1), std::to_string(r - 15));
    EXPECT_EQ(Stats1::Array1.Text(r, 4), "3");
    const double mean = Stats1::Array1.Num(r, 2);
    EXPECT_LE(mean, 7.0);  // the missing 9 is never drawn: at most (6 + 7 + 8) / 3
    EXPECT_NEAR(mean * 3, std::round(mean * 3), 1e-4);
  }
  EXPECT_EQ(Stats1::DCW, 0);
  EXPECT_EQ(Stats1::DCZ, 0);
  EXPECT_EQ(DVList.ListCount(), 0);
  EXPECT_EQ(Tools1::FileName1, "");
  EXPECT_EQ(Title, "x-Sampling Distribution");
  EXPECT_EQ(LastTitle(), "Desc-Mean");
  const std::string& out = Stats1::Out1;
  EXPECT_EQ(out.substr(0, 60), " " + std::string(53, '-') + "\n| Res");
  EXPECT_NE(out.find("| Variable Randomized:              x                 |\n"), std::string::npos) << out;
  EXPECT_NE(out.find("| Size of Each Sample:              3                 |\n"), std::string::npos);
  EXPECT_NE(out.find("| Number of Random Samples:         5                 |\n"), std::string::npos);
  EXPECT_NE(out.find("Horizontal Bar Chart"), std::string::npos);
}

TEST_F(ProcFixture, ListCases) {
  LoadData({{"a", {"1", "2", "3", "4"}}, {"bb", {"x", "y", "", "9"}}, {"f", {"1", "0", "1", "1"}}});
  Stats1::SetMissingRuleText(2, "9|||||");
  Stats1::FilterData = true;
  Stats1::DCF = 3;
  OpBox1.SetText("3");
  Run(11, {1, 2});
  auto fit = [&](const std::string& t) { return S(30 - static_cast<int>(t.size())) + t; };
  const std::string want = "List Variables\n\n  Obs   " + fit("a") + "  " + fit("bb") + "\n" + std::string(97, '-') +
                           "\n00001   " + fit("1") + "  " + fit("x") + "\n00002   " + fit("3") + "  " + S(30) +
                           "\n\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "List Variables");
  EXPECT_EQ(ExploreListbox.ColumnCount(), 11);
  EXPECT_EQ(ExploreListbox.Heading(2), "bb");
  ASSERT_EQ(ExploreListbox.ListCount(), 2);
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"00002", "3"}));
  EXPECT_EQ(Tools1::ExpCount, 1);

  notices->shown.clear();
  Run(11, {});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Procedure Help|You must select at least one variable."});

  // Ten columns of 7 characters: a longer number is written whole, a longer text is cut.
  LoadData({{"v", {"8.123100000000002e+14", "Lyonnaise", "12"}}});
  Stats1::FilterData = false;
  Stats1::DCF = 0;
  OpBox1.SetText("");
  Run(11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  const std::vector<std::string> lines = Text::Split(Stats1::Out1.str(), "\n");
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[4].substr(0, 33), "00001   8.123100000000002e+14  8.");
  EXPECT_EQ(lines[5].substr(0, 24), "00002   Lyonnai  Lyonnai");
  EXPECT_EQ(lines[6].substr(0, 24), "00003        12       12");

  // A control variable heads the report, and only its cases are listed.
  LoadData({{"a", {"1", "2", "3"}}, {"g", {"1", "2", "1"}}});
  Stats1::SetValueLabelText(2, 1, "1=North");
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlVal.SetText("1");
  Run(11, {1});
  EXPECT_EQ(Stats1::Out1, "Controlling for g = North\n\nList Variables\n\n  Obs   " + S(59) + "a\n" +
                              std::string(97, '-') + "\n00001   " + S(59) + "1\n00002   " + S(59) + "3\n\n\n");
}

TEST_F(ProcFixture, DataDictionary) {
  LoadData({{"age", {"1"}}, {"v2", {"2"}}});
  Stats1::SetLabel(1, "Age in years");
  Stats1::SetValueLabelText(1, 1, "1=young");
  Stats1::SetValueLabelText(1, 3, "3=old");
  Stats1::SetMissingRuleText(1, "9|99||||100");
  Tools1::DataFileInfo = "File Name:  a";
  Stats1::ProcDataDictionary();
  const std::string& out = Stats1::Out1;
  EXPECT_EQ(out.substr(0, 28), "FILE DATA DICTIONARY\t(As of ");
  const std::string rest = out.substr(out.find(")\n"));
  EXPECT_EQ(rest, ")\n" + std::string(80, '_') + "\n\nFile Name:  a\n\n\n" +
                      "Variable Name: \tage\nVariable Label: \tAge in years\nValue Labels:\n 1 = young\n 3 = old\n"
                      "Missing Values: \t9  99  > 100  \n\n\n"
                      "Variable Name: \tv2\nVariable Label: \tNone\nValue Labels: \tNone\nMissing Values: \tNone\n\n\n");
  EXPECT_EQ(LastTitle(), "Data Dictionary");
  EXPECT_EQ(TabPanel1.Value(), MainWindow::OutputLog);
}

// The options panel's button runs the sampling procedure chosen, not in the chart view.
TEST_F(ProcFixture, CreateSampleButton) {
  LoadData({{"id", {"1", "2", "3", "4"}}});
  Tools1::DataChanged = false;
  OpBox1.SetText("2");
  Stats1::StatProc = 9;
  Tools1::ChartOn = true;
  EXPECT_FALSE(Stats1::RunRandom_Action());
  Tools1::ChartOn = false;
  Stats1::StatProc = 2;
  EXPECT_FALSE(Stats1::RunRandom_Action());
  Stats1::StatProc = 9;
  EXPECT_TRUE(Stats1::RunRandom_Action());
  EXPECT_EQ(Stats1::Count1, 2);
  EXPECT_FALSE(RunActive);
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "ui/Services.h"

namespace fs = std::filesystem;
using ui::Answer;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  std::vector<bool> dataSaves;    // results the data save hands back, in order
  int dataSaveCalls = 0;
  std::vector<int> pages;
  std::vector<std::string> opened;
  fs::path dir;

  void SetUp() override {
    dataSaves.clear();
    dataSaveCalls = 0;
    pages.clear();
    opened.clear();
    Tools1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    OutputLog::ResetLinks();
    Lifecycle::ResetHooks();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::RecordingFileChooser>();
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
    auto& h = Lifecycle::TheHooks();
    h.saveData = [this] {
      const bool ok = dataSaveCalls < static_cast<int>(dataSaves.size()) && dataSaves[dataSaveCalls];
      ++dataSaveCalls;
      if (ok) Tools1::DataChanged = false;
      return ok;
    };
    h.showPage = [this](int p) { pages.push_back(p); };
    h.openData = [this](const std::string& p) {
      opened.push_back(p);
      return true;
    };
    dir = fs::temp_directory_path() / ("quilmet_lifecycle_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    Lifecycle::ResetHooks();
  }

  std::vector<std::string> Questions() const {
    std::vector<std::string> q;
    for (const auto& s : notices->shown) {
      if (s.kind == "ask") q.push_back(s.text);
    }
    return q;
  }

  void FileOneEntry() {
    Stats1::Out1 = "Report text\n";
    Tools1::LogOutput2("Mean CI");
    ASSERT_TRUE(Tools1::OutputChanged);
  }
};

const std::string kData = Lifecycle::SaveDataQuestion;
const std::string kOutput = Lifecycle::SaveOutputQuestion;

TEST_F(LifecycleTest, AnswersDecideWhetherTheWindowCloses) {
  struct Case {
    const char* name;
    bool data, output;
    std::vector<Answer> answers;
    std::vector<bool> dataSaves;
    bool closes;
    std::vector<std::string> asked;
    bool dataAnsweredAfter, outputAnsweredAfter;
    std::vector<int> pages;
  };
  const std::vector<Case> cases{
      {"nothing unsaved", false, false, {}, {}, true, {}, false, false, {}},
      {"only output, No", false, true, {Answer::No}, {}, true, {kOutput}, false, true, {}},
      {"data and output, No No", true, true, {Answer::No, Answer::No}, {}, true, {kData, kOutput}, true, true, {}},
      {"data Cancel: output not asked", true, true, {Answer::Cancel}, {}, false, {kData}, false, false, {}},
      {"data No, output Cancel", true, true, {Answer::No, Answer::Cancel}, {}, false, {kData, kOutput}, true, false,
       {}},
      {"data Yes, saved: goes on to the output", true, true, {Answer::Yes, Answer::No}, {true}, true,
       {kData, kOutput}, true, true, {Lifecycle::DataPage}},
      {"data Yes, save cancelled or failed", true, true, {Answer::Yes}, {false}, false, {kData}, false, false,
       {Lifecycle::DataPage}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Tools1::DataChanged = c.data;
    Tools1::OutputChanged = c.output;
    notices->answers = c.answers;
    dataSaves = c.dataSaves;
    EXPECT_EQ(Lifecycle::CanClose(), c.closes);
    EXPECT_EQ(Questions(), c.asked);
    EXPECT_EQ(Tools1::CancelDYes, c.dataAnsweredAfter);
    EXPECT_EQ(Tools1::CancelOYes, c.outputAnsweredAfter);
    EXPECT_EQ(pages, c.pages);
    EXPECT_TRUE(notices->answers.empty()) << "questions left unasked";
    TearDown();
  }
}

TEST_F(LifecycleTest, UnsavedDataIsAskedAgainUntilSavedOrRefused) {
  Tools1::DataChanged = true;
  // Yes, then the save dialog is cancelled: stays open, and the next close asks again.
  notices->answers = {Answer::Yes};
  dataSaves = {false, true};
  EXPECT_FALSE(Lifecycle::CanClose());
  EXPECT_TRUE(Tools1::DataChanged);
  notices->answers = {Answer::Yes};
  EXPECT_TRUE(Lifecycle::CanClose());
  EXPECT_EQ(Questions(), (std::vector<std::string>{kData, kData}));
  EXPECT_EQ(dataSaveCalls, 2);
  EXPECT_FALSE(Tools1::DataChanged);

  // An answered No stands until the data change again.
  notices->shown.clear();
  Tools1::DataChanged = true;
  Tools1::CancelDYes = false;
  notices->answers = {Answer::No};
  EXPECT_TRUE(Lifecycle::CanClose());
  EXPECT_TRUE(Lifecycle::CanClose());
  EXPECT_EQ(Questions(), (std::vector<std::string>{kData}));
}

TEST_F(LifecycleTest, OutputYesSavesTheLogAndAFailureKeepsTheWindowOpen) {
  FileOneEntry();
  const fs::path target = dir / "Out1.txt";

  // Yes, then the save dialog is cancelled.
  notices->answers = {Answer::Yes};
  EXPECT_FALSE(Lifecycle::CanClose());
  EXPECT_EQ(pages, std::vector<int>{Lifecycle::OutputPage});
  EXPECT_TRUE(Tools1::OutputChanged);

  // Yes, and the file cannot be written (its folder does not exist).
  notices->answers = {Answer::Yes};
  chooser->answers = {(dir / "missing" / "Out1.txt").string()};
  EXPECT_FALSE(Lifecycle::CanClose());
  EXPECT_TRUE(Tools1::OutputChanged);
  EXPECT_EQ(notices->shown.back().text.rfind("Could not create the file.\n\n", 0), 0u);

  // Yes, and the save succeeds: the window closes.
  notices->answers = {Answer::Yes};
  chooser->answers = {target.string()};
  EXPECT_TRUE(Lifecycle::CanClose());
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(Questions(), (std::vector<std::string>{kOutput, kOutput, kOutput}));

  // A new report asks again.
  notices->shown.clear();
  FileOneEntry();
  notices->answers = {Answer::No};
  EXPECT_TRUE(Lifecycle::CanClose());
  EXPECT_EQ(Questions(), std::vector<std::string>{kOutput});
}

TEST_F(LifecycleTest, NoSaveHookMeansNothingIsSavedAndTheWindowStaysOpen) {
  Lifecycle::TheHooks().saveData = nullptr;
  Tools1::DataChanged = true;
  notices->answers = {Answer::Yes};
  EXPECT_FALSE(Lifecycle::CanClose());
  EXPECT_FALSE(Tools1::CancelDYes);
}

TEST_F(LifecycleTest, DocumentsOnTheCommandLineOpenInTurnAndMissingOnesSaySoEachTime) {
  const fs::path a = dir / "a.qmd";
  const fs::path b = dir / "b.qmd";
  std::ofstream(a) << "x";
  std::ofstream(b) << "y";
  const std::string missing = (dir / "gone.qmd").string();

  EXPECT_EQ(Lifecycle::OpenDocuments({a.string(), missing, b.string(), missing, ""}), 2);
  EXPECT_EQ(opened, (std::vector<std::string>{a.string(), b.string()}));
  int messages = 0;
  for (const auto& s : notices->shown) {
    EXPECT_EQ(s.kind, "message");
    EXPECT_EQ(s.text, Lifecycle::MissingDocumentMessage);
    ++messages;
  }
  EXPECT_EQ(messages, 2);
  // The last document handed in is remembered, loaded or not; an empty one is ignored.
  EXPECT_EQ(Tools1::FileItem1, missing);

  // A folder is not a document; a valid file after a missing one still loads.
  EXPECT_FALSE(Lifecycle::OpenDocument(dir.string()));
  EXPECT_TRUE(Lifecycle::OpenDocument(a.string()));
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace

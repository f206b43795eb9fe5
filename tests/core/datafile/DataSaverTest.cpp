/*
 * Saves small and large tables through DataSaver and checks both the file on disk and the table
 * left in memory. The fixture swaps in recorders for the file chooser and the notices, so a test
 * queues the path the user would pick and afterwards reads which messages were shown. A successful
 * save is proved by loading the file again with DataLoader and comparing cells, so that test
 * depends on both sides agreeing on the format.
 */
#include <gtest/gtest.h>

#include "FileTestSupport.h"

#include <filesystem>

#include "base/AtomicFile.h"
#include "datafile/DataLoader.h"
#include "datafile/DataSaver.h"
#include "datafile/NativeFile.h"
#include "ui/Services.h"

namespace fs = std::filesystem;

TEST(DataSaver, DefaultSaveNameReplacesOrAppendsTheExtension) {
  // Only the last extension is replaced, so "my.data.txt" keeps its first dot and becomes
  // "my.data.dcs".
  const std::pair<const char*, const char*> cases[] = {
      {"Quilmet", "Filename"},       {"", "Filename"},           {"survey", "survey.dcs"},
      {"survey.csv", "survey.dcs"},  {"survey.dcs", "survey.dcs"}, {"my.data.txt", "my.data.dcs"},
      {"Gruppe Ü.csv", "Gruppe Ü.dcs"}, {"ab", "ab.dcs"},
  };
  for (auto [title, name] : cases) EXPECT_EQ(DataSaver::DefaultSaveName(title), name) << title;
}

class DataSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This local ends with SetUp, but the tests go on using the two pointers taken from it, so the
    // recorders must outlive it.
    testsupport::RecordingServices services;
    services.Install();
    notices = services.notices;
    chooser = services.chooser;
    dir = fs::temp_directory_path() /
          (std::string("quilmet_saver_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since the folder name is the same on
    // each run of a test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
  }
  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  fs::path dir;
};

TEST_F(DataSaverTest, SaveWritesTheFileThatLoadsBackTheSame) {
  // Row 15 holds the names and cases start at row 16, so 10000 cases end at row 10015.
  Stats1::DataTable t(10015, 60);
  for (int c = 1; c <= 3; ++c) t.Set(15, c, "x" + std::to_string(c));
  // Rows divisible by 7 stay blank, to check that empty cells survive; row 16, column 2 becomes
  // "32,5".
  for (int r = 16; r <= 10015; ++r)
    for (int c = 1; c <= 3; ++c) t.Set(r, c, r % 7 == 0 ? "" : std::to_string(r * c) + ",5");
  t.Set(0, 2, "notes@#$%more");

  // Cancel: nothing written, nothing changed.
  auto cancelled = DataSaver::Save(t, 10000, 3, "data.csv");
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(t.Cell(0, 1), "");

  const std::string path = (dir / "data.dcs").string();
  chooser->answers.push_back(path);
  auto saved = DataSaver::Save(t, 10000, 3, "data.csv");
  ASSERT_TRUE(saved.ok) << saved.messageText;
  EXPECT_EQ(saved.fileName, "data.dcs");
  EXPECT_EQ(t.Cell(0, 1), "10000 3 Quilmet data");
  // 30000 cells: the progress notice is shown and closed.
  ASSERT_EQ(notices->shown.size(), 2u);
  EXPECT_EQ(notices->shown[0].text, "Saving . . .");
  EXPECT_EQ(notices->shown[1].text, "Ready");

  DataLoader::Options o;
  o.road = DataLoader::Road::Drop;
  o.path = path;
  // The cells were written with a decimal comma; Num(16, 1) below gives 16.5 from "16,5" under
  // this separator.
  o.decimalSep = ',';
  auto back = DataLoader::Load(o);
  ASSERT_TRUE(back.ok) << back.messageText;
  EXPECT_EQ(back.count, 10000);
  EXPECT_EQ(back.vars, 3);
  EXPECT_EQ(back.notes, "notes\rmore");
  // Starting at row 0 also compares the header cell, which Save has filled in t.
  for (int r = 0; r <= 10015; ++r)
    for (int c = 1; c <= 3; ++c) ASSERT_EQ(back.table.Cell(r, c), t.Cell(r, c)) << r << "," << c;
  EXPECT_DOUBLE_EQ(back.table.Num(16, 1), 16.5);
}

TEST_F(DataSaverTest, AFailedSaveLeavesTheOldFileAndSaysSo) {
  Stats1::DataTable t(16, 60);
  t.Set(16, 1, "1");
  // The target is a folder that holds a file: the rename over it fails.
  fs::create_directories(dir / "taken.dcs");
  FileIO::WriteFileAtomic((dir / "taken.dcs" / "keep.txt").string(), "old");
  chooser->answers.push_back((dir / "taken.dcs").string());
  auto r = DataSaver::Save(t, 1, 1, "Quilmet");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.cancelled);
  ASSERT_EQ(notices->shown.size(), 1u);  // 1 cell: no progress notice
  EXPECT_EQ(notices->shown[0].title, "Export Error");
  EXPECT_EQ(notices->shown[0].text.rfind("Could not create the data file.", 0), 0u);
  EXPECT_TRUE(fs::exists(dir / "taken.dcs" / "keep.txt"));
  // The data set is as it was: its header cell takes the file's header only once written.
  EXPECT_EQ(t.Cell(0, 1), "");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

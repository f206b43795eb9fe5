#include <gtest/gtest.h>

#include "FileTestSupport.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "base/AtomicFile.h"
#include "base/Resources.h"
#include "datafile/DataLoader.h"
#include "datafile/FileTypes1.h"
#include "datafile/NativeFile.h"
#include "ui/Services.h"

namespace fs = std::filesystem;
using DataLoader::Road;

namespace {

const std::string S = "\x01";

std::string Fixture(const std::string& name) { return std::string(QUILMET_FIXTURES) + "/datafile/" + name; }

class DataLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::RecordingServices services;
    services.Install();
    notices = services.notices;
    chooser = services.chooser;
    FileTypes1::ResetProperties();
    FileTypes1::Initialize();
    Resources::ResetProperties();
    dir = fs::temp_directory_path() /
          (std::string("quilmet_loader_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
    Resources::ResetProperties();
  }
  // A native file of the given size: names v1.., cells "r.c".
  std::string MakeFile(const std::string& name, std::int64_t cases, std::int64_t vars) {
    Stats1::DataTable t(15 + cases, std::max<std::int64_t>(60, vars + 1));
    for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
    for (std::int64_t r = 16; r <= 15 + cases; ++r)
      for (std::int64_t c = 1; c <= vars; ++c) t.Set(r, c, std::to_string(r - 15) + "." + std::to_string(c));
    t.Set(0, 2, "line one@#$%line two");
    std::string path = (dir / name).string();
    EXPECT_TRUE(FileIO::WriteFileAtomic(path, NativeFile::Write(t, cases, vars)));
    return path;
  }
  DataLoader::Result LoadPath(Road road, const std::string& path) {
    DataLoader::Options o;
    o.road = road;
    o.path = path;
    return DataLoader::Load(o);
  }

  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  fs::path dir;
};

}  // namespace

TEST_F(DataLoaderTest, DialogRoadLoadsTheChosenFileOrNothingWhenCancelled) {
  auto cancelled = DataLoader::Load({});
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.ok);
  EXPECT_TRUE(notices->shown.empty());
  ASSERT_EQ(chooser->asked.size(), 1u);
  EXPECT_EQ(chooser->asked[0], "Select Quilmet system data file");

  std::string path = MakeFile("survey.dcs", 3, 2);
  chooser->answers.push_back(path);
  auto r = DataLoader::Load({});
  ASSERT_TRUE(r.ok) << r.messageText;
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.vars, 2);
  EXPECT_EQ(r.dend, 18);
  EXPECT_EQ(r.table.RowBound(), 18);
  EXPECT_EQ(r.table.Cell(18, 2), "3.2");
  EXPECT_EQ(r.table.Cell(15, 2), "v2");
  EXPECT_EQ(r.table.Cell(15, 3), "V3");
  EXPECT_EQ(r.table.Cell(15, 60), "V60");
  EXPECT_EQ(r.table.Cell(15, 61), "");
  EXPECT_EQ(r.colStart, 0);
  EXPECT_EQ(r.colEnd, 2);
  EXPECT_FALSE(r.columnForward);
  EXPECT_EQ(r.fileName, "survey.dcs");
  EXPECT_EQ(r.path, path);
  EXPECT_EQ(r.notes, "line one\rline two");
  EXPECT_TRUE(r.clearsDataChanged);
  EXPECT_EQ(r.statusText, "Ready");
  EXPECT_EQ(r.gridRowMax, 500016);
  const std::string info = r.info;
  EXPECT_EQ(info.substr(0, info.find('\n')), "File Name:       survey.dcs");
  EXPECT_NE(info.find("\nFile Size:       " + std::to_string(fs::file_size(path)) + " Bytes\n\nObservations:    3\n"
                      "Variables:       2\n\nCreated:         "),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("\nCreated by:      "), std::string::npos);
  EXPECT_TRUE(notices->shown.empty());
}

TEST_F(DataLoaderTest, BadFilesGiveAMessageAndNoTable) {
  for (const char* name : {"empty.dcs", "binary.dcs", "wrong_first_line.dcs", "truncated.dcs", "extra_cells.dcs"}) {
    notices->shown.clear();
    for (Road road : {Road::Drop, Road::Desktop, Road::Import}) {
      auto r = LoadPath(road, Fixture(name));
      EXPECT_FALSE(r.ok) << name;
      EXPECT_EQ(r.table.RowBound(), 0) << name;
      EXPECT_TRUE(r.fileName.empty()) << name;
      EXPECT_EQ(r.messageTitle, "File Error") << name;
    }
    ASSERT_EQ(notices->shown.size(), 3u) << name;
    EXPECT_EQ(notices->shown[0].title, "File Error");
    EXPECT_EQ(notices->shown[0].text.rfind("The file could not be read. ", 0), 0u) << notices->shown[0].text;
  }
  notices->shown.clear();
  auto missing = LoadPath(Road::Drop, (dir / "gone.dcs").string());
  EXPECT_FALSE(missing.ok);
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].title, "File Error");
  EXPECT_EQ(notices->shown[0].text, "There was an error when opening the file. The file was not found.");
  EXPECT_EQ(DataLoader::OpenErrorReason(999), "");
}

TEST_F(DataLoaderTest, AfterAMissingDesktopFileLaterOnesStillOpen) {
  std::string good = MakeFile("b.dcs", 2, 1);
  auto first = LoadPath(Road::Desktop, (dir / "deleted.dcs").string());
  EXPECT_FALSE(first.ok);
  EXPECT_TRUE(first.missingFile);
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].title, "");
  EXPECT_EQ(notices->shown[0].text, DataLoader::kMissingPathMessage);

  auto second = LoadPath(Road::Desktop, good);
  ASSERT_TRUE(second.ok) << second.messageText;
  EXPECT_EQ(second.fileName, "b.dcs");
  auto third = LoadPath(Road::Desktop, (dir / "also-gone.dcs").string());
  EXPECT_TRUE(third.missingFile);
  EXPECT_EQ(notices->shown.size(), 2u);  // each missing file is reported
}

TEST_F(DataLoaderTest, GridRowMaxIsWorkedOutFromTheMaximumInForce) {
  EXPECT_EQ(DataLoader::GridRowMaxFor(10000), 500016);
  EXPECT_EQ(DataLoader::GridRowMaxFor(10001), 116);
  EXPECT_EQ(DataLoader::GridRowMaxFor(10, 216), 216);
  EXPECT_EQ(DataLoader::GridRowMaxFor(20000, 66), 66);
  // A large file's maximum holds for a small file after it; a maximum not yet set is the start's.
  EXPECT_EQ(DataLoader::GridRowMaxFor(500, 116), 116);
  EXPECT_EQ(DataLoader::GridRowMaxFor(20000, 0), 116);
  EXPECT_EQ(DataLoader::GridRowMaxFor(500, 0), 500016);

  // A large file lowers it and shows the progress notice (over 20000 cells)...
  auto big = LoadPath(Road::Drop, MakeFile("big.dcs", 10001, 3));
  ASSERT_TRUE(big.ok) << big.messageText;
  EXPECT_EQ(big.gridRowMax, 116);
  EXPECT_TRUE(big.progressShown);
  ASSERT_EQ(notices->shown.size(), 2u);
  EXPECT_EQ(notices->shown[0].kind, "progress");
  EXPECT_EQ(notices->shown[0].text, "Loading . . .");
  EXPECT_EQ(notices->shown[1].kind, "progress-close");
  EXPECT_EQ(notices->shown[1].text, "Ready");
  // ...and a small one keeps the maximum it is given; exactly 20000 cells shows no notice.
  notices->shown.clear();
  auto small = LoadPath(Road::Drop, MakeFile("small.dcs", 10000, 2));
  ASSERT_TRUE(small.ok);
  EXPECT_EQ(small.gridRowMax, 500016);
  EXPECT_FALSE(small.progressShown);
  EXPECT_TRUE(notices->shown.empty());
}

TEST_F(DataLoaderTest, ManyVariablesAndNoCases) {
  auto wide = LoadPath(Road::Desktop, MakeFile("wide.dcs", 400, 61));
  ASSERT_TRUE(wide.ok);
  EXPECT_EQ(wide.colEnd, 60);
  EXPECT_TRUE(wide.columnForward);
  EXPECT_EQ(wide.table.ColBound(), 62);
  EXPECT_EQ(wide.table.Cell(15, 61), "v61");
  EXPECT_EQ(wide.statusText, "Displaying data for columns 1 thru 60");
  EXPECT_TRUE(wide.progressShown);
  EXPECT_EQ(notices->shown.back().text, "Displaying data for columns 1 thru 60");
  EXPECT_EQ(LoadPath(Road::Drop, MakeFile("wide.dcs", 400, 61)).statusText, "Ready");

  // A file without cases opens with 50 empty rows to type into; the count stays 0.
  auto none = LoadPath(Road::Drop, MakeFile("none.dcs", 0, 2));
  ASSERT_TRUE(none.ok);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.dend, 65);
  EXPECT_EQ(none.table.RowBound(), 65);
}

// A sample data set, stored with points, loaded under a decimal comma: its case numbers
// and the numbers of its missing-value rules take the comma, its labels and notes keep
// their points.
TEST_F(DataLoaderTest, SampleSetWithDecimalCommaConvertsTheNumbersOfItsCasesAndRules) {
  Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  const std::string text = Resources::TaxAssessments();
  ASSERT_FALSE(text.empty());
  DataLoader::Options o;
  o.road = Road::Sample;
  o.sampleText = text;
  o.sampleName = "TaxAssessments.dcs";
  o.decimalSep = ',';
  auto r = DataLoader::Load(o);
  ASSERT_TRUE(r.ok) << r.messageText;
  EXPECT_EQ(r.fileName, "TaxAssessments.dcs");
  EXPECT_FALSE(r.clearsDataChanged);
  EXPECT_TRUE(r.info.empty());
  EXPECT_EQ(r.count, 40);
  EXPECT_EQ(r.vars, 5);
  EXPECT_EQ(r.notes, "Fictitious tax assessments generated for the Quilmet samples.\nValues are synthetic.");
  EXPECT_EQ(r.table.Cell(2, 5), "Appraisal ratio (assessed / market, e.g. 0.95)");
  EXPECT_EQ(r.table.Cell(1, 5), "99,9|||||");
  ASSERT_EQ(r.table.Rule(5).numCodeCount, 1);
  EXPECT_EQ(r.table.Rule(5).numCodes[0], 99.9);
  EXPECT_EQ(r.table.Cell(15, 5), "ratio");
  int converted = 0;
  for (int row = 16; row <= 55; ++row) {
    std::string_view cell = r.table.Cell(row, 5);
    EXPECT_EQ(cell.find('.'), std::string_view::npos) << cell;
    converted += cell.find(',') != std::string_view::npos;
    if (!cell.empty()) {
      EXPECT_TRUE(r.table.IsNum(row, 5)) << cell;
    }
  }
  EXPECT_EQ(converted, 39);  // one ratio is missing

  // With a point the text is used unchanged, and a sample without cases gets no empty rows.
  o.decimalSep = '.';
  auto plain = DataLoader::Load(o);
  ASSERT_TRUE(plain.ok);
  EXPECT_EQ(NativeFile::Write(plain.table, 40, 5), text);
  o.sampleText = "0 1 Quilmet data" + S + "\n";
  for (int i = 1; i <= 15; ++i) o.sampleText += S + "\n";
  auto none = DataLoader::Load(o);
  ASSERT_TRUE(none.ok) << none.messageText;
  EXPECT_EQ(none.dend, 15);
  // An unreadable sample (the resource was missing) is refused with a message.
  o.sampleText.clear();
  notices->shown.clear();
  EXPECT_FALSE(DataLoader::Load(o).ok);
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].text, "The sample data set could not be read. The file is empty.");
}

// A sample's missing-value code of 99.9 makes a case of 99.9 missing under either
// separator, as do its bound of 0.5 and its text code, which keeps its points; a case of
// 99.95 or 1.5 is no missing value.
TEST_F(DataLoaderTest, SampleSetsMissingCodeWithAPointHoldsUnderEitherSeparator) {
  std::string text = "5 2 Quilmet data" + S + "Notes 1.5" + S + "\n" + "99.9|N.A.|||0.5||" + S + "9|||||" + S + "\n";
  for (int row = 2; row <= 14; ++row) text += (row == 2 ? "Ratio 0.95" : "") + S + S + "\n";
  text += "ratio" + S + "code" + S + "\n";
  const char* cases[] = {"1.5", "99.9", "N.A.", "0.25", "99.95"};
  const bool missing[] = {false, true, true, true, false};
  for (int i = 0; i < 5; ++i) text += std::string(cases[i]) + S + std::to_string(i + 7) + S + "\n";
  for (const char sep : {'.', ','}) {
    SCOPED_TRACE(sep);
    DataLoader::Options o;
    o.road = Road::Sample;
    o.sampleText = text;
    o.sampleName = "Ratios.dcs";
    o.decimalSep = sep;
    const auto r = DataLoader::Load(o);
    ASSERT_TRUE(r.ok) << r.messageText;
    EXPECT_EQ(r.table.Cell(1, 1), sep == ',' ? "99,9|N.A.|||0,5||" : "99.9|N.A.|||0.5||");
    EXPECT_EQ(r.table.Cell(1, 2), "9|||||");
    EXPECT_EQ(r.table.Cell(2, 1), "Ratio 0.95");
    EXPECT_EQ(r.notes, "Notes 1.5");
    const Cases::MissingRule& rule = r.table.Rule(1);
    for (int i = 0; i < 5; ++i) {
      const std::int64_t row = 16 + i;
      EXPECT_EQ(Cases::IsMissingCell(rule, r.table.Cell(row, 1), r.table.Num(row, 1), sep), missing[i]) << cases[i];
      EXPECT_EQ(Cases::IsMissingText(rule, r.table.Cell(row, 1), sep), missing[i]) << cases[i];
    }
  }
}

// A pipe or device named as the data file is refused by its kind, at once, with a
// message that says so (a pipe would otherwise block the window, a device fill memory).
TEST_F(DataLoaderTest, PipesAndDevicesAreRefusedWithAMessage) {
  const std::string fifo = (dir / "pipe.dcs").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    notices->shown.clear();
    for (Road road : {Road::Drop, Road::Desktop, Road::Import}) {
      auto r = LoadPath(road, path);
      EXPECT_FALSE(r.ok) << path;
      EXPECT_TRUE(r.fileName.empty());
      EXPECT_EQ(r.messageTitle, "File Error");
    }
    ASSERT_EQ(notices->shown.size(), 3u);
    EXPECT_EQ(notices->shown[0].text.rfind("There was an error when opening the file. ", 0), 0u);
    EXPECT_NE(notices->shown[0].text.find(", not a regular file, so it cannot be read."), std::string::npos)
        << notices->shown[0].text;
  }
}

namespace {

// Notices whose progress notice, shown once the file's counts are read and before the
// rest of it, is the moment another program writes the file in place.
class RewritingNotices : public ui::RecordingNotices {
 public:
  std::string path, text;
  void Progress(bool show, const std::string& t) override {
    RecordingNotices::Progress(show, t);
    if (!show) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
};

}  // namespace

// The loader reads a file a block at a time and never holds it whole, yet a file that
// changes under it (cut or grown while it is read) is refused with the open's message
// and installs nothing.
TEST_F(DataLoaderTest, AFileThatChangesDuringTheLoadIsRefusedAndNothingIsInstalled) {
  const std::string path = MakeFile("big.dcs", 10001, 2);  // over 20000 cells: the notice shows
  std::string text;
  ASSERT_TRUE(FileIO::ReadFile(path, text));
  for (const std::string& now : {text.substr(0, text.size() / 2), text + "1" + S + "2" + S + "\n"}) {
    ASSERT_TRUE(FileIO::WriteFileAtomic(path, text));
    auto n = std::make_unique<RewritingNotices>();
    RewritingNotices* rn = n.get();
    rn->path = path;
    rn->text = now;
    ui::InstallNotices(std::move(n));
    auto r = LoadPath(Road::Drop, path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.table.RowBound(), 0);
    EXPECT_TRUE(r.fileName.empty());
    EXPECT_EQ(r.messageTitle, "File Error");
    EXPECT_EQ(r.messageText,
              "There was an error when opening the file. The file big.dcs changed while it was being read (another "
              "program is writing it). Nothing was loaded; try again when it is complete.");
    ASSERT_EQ(rn->shown.size(), 3u);
    EXPECT_EQ(rn->shown[0].kind, "progress");
    EXPECT_EQ(rn->shown[1].text, r.messageText);
    EXPECT_EQ(rn->shown[2].kind, "progress-close");
  }
  // Read again once it is whole, the same file loads.
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, text));
  EXPECT_TRUE(LoadPath(Road::Drop, path).ok);
}

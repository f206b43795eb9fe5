#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/AtomicFile.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/LogFile.h"
#include "ui/Services.h"

namespace fs = std::filesystem;
using OutputLog::Entry;

namespace {

std::string ReadFile(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(FileIO::ReadFile(p.string(), s));
  return s;
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Entries that every faulty form of the file would get wrong.
std::vector<Entry> Tricky() {
  return {
      {"Freq-Age by Sex", "Frequencies\n\nAge   Count\n  1      3\n"},
      {"", ""},
      {" padded title ", "\n"},
      {"Mean CI", "Output Log: this line is text\noutput log: lower case too\n<Page Break>\n <page break>  \n"
                  "  Output Log: behind blanks\nends without line end"},
      {"Ünïcödé – ok", "line with CR\r\nsecond\r\n\n\n"},
      {"Out 3", "text that mentions <Page Break> and Output Log: mid-line"},
  };
}

class LogFileTest : public ::testing::Test {
 protected:
  fs::path dir;
  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  int toolbarUpdates = 0;

  void SetUp() override {
    Tools1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    OutputLog::ResetLinks();
    OutputLog::TheLinks().toolbarUpdate = [this] { ++toolbarUpdates; };
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::RecordingFileChooser>();
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
    dir = fs::temp_directory_path() /
          ("quilmet_logfile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    OutputLog::ResetLinks();
    fs::remove_all(dir);
  }

  void FileReports(const std::vector<Entry>& entries) {
    for (const auto& e : entries) {
      Stats1::Out1 = e.text;
      Tools1::LogOutput2(e.title);
    }
  }
};

}  // namespace

TEST(LogFileFormat, PlainSectionsAsWritten) {
  EXPECT_EQ(OutputLog::FormatLogFile({}), "");
  EXPECT_EQ(OutputLog::FormatLogFile({{"Freq-Age", "a\nb"}, {"", ""}}),
            "Output Log: Freq-Age\na\nb\n\n<Page Break>\n"
            "Output Log: \n\n\n<Page Break>\n");
  // Only lines that would read as markers get one blank in front.
  EXPECT_EQ(OutputLog::FormatLogFile({{"T", "Output Log: x\n <PAGE BREAK> \nsee <Page Break>"}}),
            "Output Log: T\n Output Log: x\n  <PAGE BREAK> \nsee <Page Break>\n\n<Page Break>\n");
}

TEST(LogFileFormat, RoundTripIsLossless) {
  const auto entries = Tricky();
  std::string file = OutputLog::FormatLogFile(entries);
  for (int cycle = 0; cycle < 3; ++cycle) {
    const auto r = OutputLog::ParseLogFile(file);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.entries, entries) << "cycle " << cycle;
    file = OutputLog::FormatLogFile(r.entries);
  }
}

TEST(LogFileFormat, ReadsThePlainFormat) {
  // Lines before the first title belong to the first entry; two titles without a
  // marker between them give one entry with the later title; sections without a
  // title are numbered; text after the last marker is dropped.
  const std::string file =
      "intro line\n"
      "Output Log: first\n"
      "body 1\n"
      "OUTPUT LOG: second\n"
      "body 2\n"
      "\n"
      "<page break>\n"
      "untitled\n"
      "\n"
      "<Page Break>\n"
      "Output Log: \n"
      "\n"
      "\n"
      "<Page Break>  \n"
      "Output Log: lost\n"
      "never filed\n";
  const auto r = OutputLog::ParseLogFile(file);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.entries, (std::vector<Entry>{{"second", "intro line\nbody 1\nbody 2"}, {"Out 2", "untitled"}, {"", ""}}));

  // A file written with CR LF line ends reads with plain line ends.
  const auto w = OutputLog::ParseLogFile("\xEF\xBB\xBFOutput Log: Win\r\nline 1\r\nline 2\r\n\r\n<Page Break>\r\n");
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.entries, (std::vector<Entry>{{"Win", "line 1\nline 2"}}));

  // An empty file is an empty log; a text without any marker is not a log file.
  EXPECT_TRUE(OutputLog::ParseLogFile("").ok);
  EXPECT_TRUE(OutputLog::ParseLogFile("").entries.empty());
  const auto bad = OutputLog::ParseLogFile("Name,Age\nAnn,31\n");
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.error.empty());

  // Invalid UTF-8 is replaced, not passed on.
  const auto u = OutputLog::ParseLogFile("Output Log: a\xFF\nb\xC3\n\n<Page Break>\n");
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.entries[0].title, "a\xEF\xBF\xBD");
  EXPECT_EQ(u.entries[0].text, "b\xEF\xBF\xBD");
}

// A large log file is read with the window turning: its reading calls the progress callback
// once for each block of Progress::kItems bytes and again for each such block of lines, and
// its installing once for each such block of entries.
TEST(LogFileFormat, AReadOfManyEntriesCallsItsProgressByBlocks) {
  constexpr std::size_t kEntries = 300000;
  std::vector<Entry> entries(kEntries);
  for (std::size_t i = 0; i < kEntries; ++i) entries[i] = {"Frequencies " + std::to_string(i), "x\n" + std::to_string(i)};
  const std::string file = OutputLog::FormatLogFile(entries);
  std::size_t lines = 0;
  for (char c : file) lines += c == '\n';
  int calls = 0;
  const Progress::Callback count = [&calls] { ++calls; };
  auto read = OutputLog::ParseLogFile(file, count);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.entries.size(), kEntries);
  EXPECT_EQ(read.entries[kEntries - 1], entries[kEntries - 1]);
  EXPECT_EQ(calls, static_cast<int>((file.size() + Progress::kItems - 1) / Progress::kItems + lines / Progress::kItems));
  calls = 0;
  OutputLog::InstallEntries(std::move(read.entries), "", count);
  EXPECT_EQ(calls, static_cast<int>(kEntries / Progress::kItems));
  EXPECT_EQ(Stats1::LogListCount, static_cast<double>(kEntries));
  EXPECT_EQ(Stats1::LogArray[kEntries - 1].str(), "x\n" + std::to_string(kEntries - 1));
}

TEST_F(LogFileTest, SaveAndOpenReplaceTheLog) {
  FileReports(Tricky());
  const auto path = (dir / "Out1.txt").string();
  chooser->answers = {path};
  ASSERT_TRUE(Tools1::SaveFile(false));
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_EQ(ReadFile(path), OutputLog::FormatLogFile(Tricky()));

  // A different log in memory, then the file read back in its place.
  Stats1::ResetOutputProperties();
  MainWindow::ResetProperties();
  FileReports({{"other", "x"}});
  Tools1::OutputChanged = false;
  ASSERT_TRUE(Tools1::OpenLogFile(path, OutputLog::Reader::OutputDrop));
  EXPECT_EQ(OutputLog::CurrentEntries(false), Tricky());
  EXPECT_EQ(Stats1::LogListCount, 6);
  EXPECT_EQ(Stats1::LogArray.size(), 7u);
  EXPECT_EQ(Stats1::LogArray.back(), "");
  EXPECT_EQ(MainWindow::LogList.ListIndex(), 0);
  EXPECT_EQ(Stats1::LogListIndex, 0);
  EXPECT_EQ(MainWindow::Output.Text(), Tricky()[0].text);
  EXPECT_EQ(MainWindow::LogList.RowPicture(5), "Output109");
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_EQ(toolbarUpdates, 1);

  // Rows read by a drop on the list carry no picture.
  ASSERT_TRUE(Tools1::OpenLogFile(path, OutputLog::Reader::ListDrop));
  EXPECT_EQ(MainWindow::LogList.RowPicture(0), "");
}

TEST_F(LogFileTest, FailedReadsKeepTheLog) {
  FileReports({{"keep me", "text"}});
  const auto before = OutputLog::CurrentEntries(false);

  EXPECT_FALSE(Tools1::OpenLogFile((dir / "missing.txt").string(), OutputLog::Reader::OpenCommand));
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].title, "Import Error");
  EXPECT_EQ(notices->shown[0].text, "There was an error when opening the file.");
  EXPECT_FALSE(Tools1::OpenLogFile((dir / "missing.txt").string(), OutputLog::Reader::OutputDrop));
  EXPECT_EQ(notices->shown[1].text, "There was an error when opening file.");

  const auto notLog = dir / "data.txt";
  WriteFile(notLog, "Name\tAge\nAnn\t31\n");
  EXPECT_FALSE(Tools1::OpenLogFile(notLog.string(), OutputLog::Reader::OpenCommand));
  EXPECT_EQ(notices->shown.size(), 3u);

  // A pipe or a device is refused by its kind, without waiting or reading.
  const auto fifo = dir / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(Tools1::OpenLogFile(fifo.string(), OutputLog::Reader::OpenCommand));
  EXPECT_EQ(notices->shown.back().text,
            "There was an error when opening the file. pipe.txt is a pipe, not a regular file, so it cannot be read.");
  EXPECT_FALSE(Tools1::OpenLogFile("/dev/zero", OutputLog::Reader::OutputDrop));
  EXPECT_EQ(notices->shown.back().text,
            "There was an error when opening file. zero is a device, not a regular file, so it cannot be read.");
  EXPECT_EQ(notices->shown.size(), 5u);
  EXPECT_EQ(OutputLog::CurrentEntries(false), before);

  // A cancelled open dialog neither changes the log nor clears the unsaved flag.
  chooser->answers = {std::nullopt};
  EXPECT_FALSE(Tools1::OpenFile());
  EXPECT_EQ(OutputLog::CurrentEntries(false), before);
  EXPECT_TRUE(Tools1::OutputChanged);
  EXPECT_EQ(toolbarUpdates, 0);
}

TEST_F(LogFileTest, UnsavedOutputIsOfferedBeforeItIsReplaced) {
  const auto file = dir / "in.txt";
  WriteFile(file, OutputLog::FormatLogFile({{"from file", "f"}}));
  FileReports({{"unsaved", "u"}});

  notices->answers = {ui::Answer::Cancel};
  EXPECT_FALSE(Tools1::OpenLogFile(file.string(), OutputLog::Reader::OpenCommand));
  EXPECT_EQ(MainWindow::LogList.Cell(0, 0), "unsaved");
  EXPECT_EQ(notices->shown.back().text, "Do you want to save the output?");

  // Yes saves first; a cancelled save keeps the log.
  notices->answers = {ui::Answer::Yes};
  chooser->answers = {std::nullopt};
  EXPECT_FALSE(Tools1::OpenLogFile(file.string(), OutputLog::Reader::OpenCommand));
  EXPECT_EQ(MainWindow::LogList.Cell(0, 0), "unsaved");

  const auto saved = dir / "saved.txt";
  notices->answers = {ui::Answer::Yes};
  chooser->answers = {saved.string()};
  EXPECT_TRUE(Tools1::OpenLogFile(file.string(), OutputLog::Reader::OpenCommand));
  EXPECT_EQ(MainWindow::LogList.Cell(0, 0), "from file");
  EXPECT_EQ(OutputLog::ParseLogFile(ReadFile(saved)).entries, (std::vector<Entry>{{"unsaved", "u"}}));

  // Saved output is replaced without a question.
  const auto asked = notices->shown.size();
  EXPECT_TRUE(Tools1::OpenLogFile(file.string(), OutputLog::Reader::OpenCommand));
  EXPECT_EQ(notices->shown.size(), asked);
}

TEST_F(LogFileTest, SaveScopeAndFlag) {
  FileReports({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  const auto path = dir / "sel.txt";

  // An empty log shows the dialog and writes nothing.
  {
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    Tools1::OutputChanged = true;
    chooser->answers = {(dir / "empty.txt").string()};
    EXPECT_FALSE(Tools1::SaveFile(false));
    EXPECT_FALSE(fs::exists(dir / "empty.txt"));
    EXPECT_TRUE(Tools1::OutputChanged);
    FileReports({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  }

  // An empty selection is refused before any dialog.
  MainWindow::LogList.SetListIndex(-1);
  const auto askedBefore = chooser->asked.size();
  EXPECT_FALSE(Tools1::SaveFile(true));
  EXPECT_EQ(chooser->asked.size(), askedBefore);
  EXPECT_EQ(notices->shown.back().title, "Save Options");

  // Selected rows 0 and 2 are written in list order; the log stays unsaved.
  MainWindow::LogList.SetListIndex(0);
  MainWindow::LogList.SetSelected(2, true);
  chooser->answers = {path.string()};
  ASSERT_TRUE(Tools1::SaveFile(true));
  EXPECT_EQ(OutputLog::ParseLogFile(ReadFile(path)).entries, (std::vector<Entry>{{"a", "1"}, {"c", "3"}}));
  EXPECT_TRUE(Tools1::OutputChanged);

  // A cancelled save changes nothing; a save that cannot be written says so and
  // leaves both the flag and an existing file alone.
  chooser->answers = {std::nullopt};
  EXPECT_FALSE(Tools1::SaveFile(false));
  EXPECT_TRUE(Tools1::OutputChanged);
  chooser->answers = {(dir / "no such folder" / "x.txt").string()};
  EXPECT_FALSE(Tools1::SaveFile(false));
  EXPECT_EQ(notices->shown.back().title, "Export Error");
  EXPECT_EQ(notices->shown.back().text, "Could not create the file.\n\nCould not write " +
                                            (dir / "no such folder" / "x.txt").string() +
                                            ": the folder or file does not exist.");
  EXPECT_TRUE(Tools1::OutputChanged);

  // Selecting every row saves the whole log.
  for (int i = 0; i < 3; ++i) MainWindow::LogList.SetSelected(i, true);
  chooser->answers = {path.string()};
  ASSERT_TRUE(Tools1::SaveFile(true));
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_EQ(OutputLog::ParseLogFile(ReadFile(path)).entries.size(), 3u);
}

TEST_F(LogFileTest, AtomicWriteKeepsTheOldFileOnFailure) {
  const auto target = dir / "log.txt";
  ASSERT_TRUE(FileIO::WriteFileAtomic(target.string(), "old"));
  ASSERT_TRUE(FileIO::WriteFileAtomic(target.string(), "new"));
  EXPECT_EQ(ReadFile(target), "new");
  std::string error;
  EXPECT_FALSE(FileIO::WriteFileAtomic(dir.string(), "x", &error));  // a folder is no file
  EXPECT_FALSE(error.empty());
  // No temporary files are left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

// Random bytes and random mutations of a valid file: the reader never crashes,
// never accepts a file without a marker, and what it accepts writes back to a
// file that reads as the same entries.
TEST(LogFileFuzz, ReaderNeverFailsBadly) {
  std::mt19937 rng(20261216);
  const std::string valid = OutputLog::FormatLogFile(Tricky());
  const std::string alphabet[] = {"\n", "\r\n", "\r", " ", "Output Log: ", "output log: ", "<Page Break>",
                                  "<page break>", "\xEF\xBB\xBF", "\xC3", "\xA9", "\xFF", std::string(1, '\0'),
                                  "x", "\t"};
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };

  for (int iter = 0; iter < 4000; ++iter) {
    std::string bytes;
    if (iter % 2 == 0) {
      const std::size_t len = pick(200);
      for (std::size_t i = 0; i < len; ++i) {
        if (pick(3) == 0) bytes += alphabet[pick(std::size(alphabet))];
        else bytes.push_back(static_cast<char>(pick(256)));
      }
    } else {
      bytes = valid;
      const std::size_t edits = 1 + pick(8);
      for (std::size_t k = 0; k < edits && !bytes.empty(); ++k) {
        const std::size_t at = pick(bytes.size());
        switch (pick(4)) {
          case 0: bytes[at] = static_cast<char>(pick(256)); break;
          case 1: bytes.erase(at, 1 + pick(10)); break;
          case 2: bytes.insert(at, alphabet[pick(std::size(alphabet))]); break;
          default: bytes.resize(at); break;
        }
      }
    }
    const auto r = OutputLog::ParseLogFile(bytes);
    if (!r.ok) {
      EXPECT_TRUE(r.entries.empty());
      continue;
    }
    const auto again = OutputLog::ParseLogFile(OutputLog::FormatLogFile(r.entries));
    ASSERT_TRUE(again.ok) << "iteration " << iter;
    ASSERT_EQ(again.entries, r.entries) << "iteration " << iter;
  }
}

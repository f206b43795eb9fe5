// The native file written on several threads: each makes runs of case lines of its own,
// written in order, so the file is the one a single thread writes, and a save that stops
// part way (a write that fails, memory running out on any thread) leaves the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "../FailingAllocation.h"
#include "base/AtomicFile.h"
#include "datafile/NativeFile.h"
#include "datafile/ReadThreads.h"

using Stats1::DataTable;

namespace {

// While it lives, the helpers of a command take their first runs before the calling thread
// takes any, so they write runs however few and busy the cores.
struct HelpersRunFirst {
  HelpersRunFirst() { ReadThreads::HelpersFirst = true; }
  ~HelpersRunFirst() { ReadThreads::HelpersFirst = false; }
};

struct DataSet {
  const char* what;
  DataTable table;
  std::int64_t cases, vars;
};

// Case i's cells, column after column.
template <class Cells>
DataSet Make(const char* what, std::int64_t cases, std::int64_t vars, Cells&& cells) {
  DataSet d{what, DataTable(15 + cases, 60), cases, vars};
  for (std::int64_t c = 1; c <= vars; ++c) d.table.Set(Stats1::kNameRow, c, "v" + std::to_string(c));
  for (std::int64_t i = 0; i < cases; ++i)
    for (std::int64_t c = 1; c <= vars; ++c) d.table.Set(Stats1::kFirstCaseRow + i, c, cells(i, c));
  return d;
}

std::vector<DataSet> DataSets() {
  std::vector<DataSet> sets;
  const std::string texts[] = {"plain", "Gruppe Ü", "a\x01split cell", "two\nlines", "CR LF\r\nend",
                               std::string("a NUL \0 in it", 13), "", "  blanks  ", "ends with a CR\r"};
  sets.push_back(Make("texts", 400, 4, [&](std::int64_t i, std::int64_t c) -> std::string {
    if (c == 4) return i % 97 == 5 ? std::string(5000 + i, 'w') : "";  // long texts, mostly empty
    const std::string t = i % 3 == 0 ? texts[(i + c) % std::size(texts)] : "text " + std::to_string(i);
    return c == 3 ? t + " " + t : t;
  }));
  // Every form a number's text takes: whole numbers below and from 1e15, decimals, the
  // tiniest and largest, ten values of 0.1, and texts kept as typed beside their numbers.
  const char* const numbers[] = {"0",     "-7",     "999999999999999", "1000000000000000", "-1e15",  "0.1",
                                 "1e-9",  "1e-300", "1.7976931348623157e308", "123.456", "-0.000125", "4.9e-324",
                                 "1.50",  " 3",     "NA",   "-0",     "1e5",   "0.10", "+4", "2.5e-7"};
  sets.push_back(Make("numbers of every form", 500, 5, [&](std::int64_t i, std::int64_t c) -> std::string {
    switch (c) {
      case 1: return numbers[i % std::size(numbers)];
      case 2: return i < 10 ? "0.1" : std::to_string(i % 7);  // ties, and ten values of 0.1 first
      case 3: return std::to_string(i) + "." + std::to_string(1 + i % 99);
      case 4: return i % 11 == 0 ? "" : std::to_string(-i * 1000003);  // missing among numbers
      default: return i < 450 ? std::to_string(i) + "e-3" : "";  // a column's numbers end early
    }
  }));
  DataSet labelled = Make("missing values and labels", 120, 3, [](std::int64_t i, std::int64_t c) -> std::string {
    if (i % 9 == 0) return "";
    return c == 3 ? (i % 2 ? "yes" : "no") : std::to_string(i % 5 == 0 ? -9 : i % 4);
  });
  labelled.table.Set(0, 2, "notes\nover\r\ntwo breaks");
  labelled.table.Set(Stats1::kMissingRow, 1, "-9");
  labelled.table.Set(Stats1::kMissingRow, 2, "-9,NA");
  labelled.table.Set(Stats1::kLabelRow, 1, "Rating of the service");
  labelled.table.Set(4, 1, "1=Poor");
  labelled.table.Set(5, 1, "2=Good\nor better");
  sets.push_back(std::move(labelled));
  sets.push_back(Make("one case", 1, 3, [](std::int64_t, std::int64_t c) { return c == 2 ? "x" : "2.5"; }));
  sets.push_back(Make("no case", 0, 2, [](std::int64_t, std::int64_t) { return ""; }));
  sets.push_back(Make("many variables", 30, 70, [](std::int64_t i, std::int64_t c) { return std::to_string(i * c); }));
  // Numbers written as computed results keep their bare texts (".5").
  DataSet bare = Make("computed numbers", 200, 1, [](std::int64_t i, std::int64_t) { return std::to_string(i); });
  std::vector<double> halves(200);
  for (std::size_t i = 0; i < halves.size(); ++i) halves[i] = (static_cast<double>(i) - 100) / 8;
  bare.table.WriteNumbers(1, halves, {}, true);
  sets.push_back(std::move(bare));
  // Computed numbers of every form, their texts all their own: whole numbers below and
  // from 1e15, 1 to 17 significant digits at every size, halves and ties of rounding,
  // the tiniest and largest, ten values of 0.1, and missing ones; in the plain form, the
  // bare one, and with a decimal comma.
  const double fixed[] = {0, -0.0, -7, 65535, 65536, -1025, 999999999999999, 1e15, -1e15, 9007199254740993.0,
                          0.1, 0.5, -0.5, 0.1 + 0.2, 2.675, 1.005, 1.0 / 3, 2.0 / 3, 1e-5, 9.99999e-6, 1.5e-6,
                          123456789012345.6, 999999999999999.9, 1e-9, 1e-300, 4.9e-324, 1.7976931348623157e308,
                          47.54, 47.5, -12.05, 0.045, 1e21, 123456.5, std::nan("")};
  std::vector<double> computed;
  for (double v : fixed) computed.push_back(v);
  for (int k = 0; k < 10; ++k) computed.push_back(0.1);
  std::uint64_t x = 88172645463325252ull;
  while (computed.size() < 3000) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    const auto digits = static_cast<std::int64_t>(std::pow(10.0, static_cast<double>(1 + (x >> 5) % 17)));
    double v = static_cast<double>(static_cast<std::int64_t>(x >> 12) % digits) /
               std::pow(10.0, static_cast<double>(x % 21));
    if (x % 7 == 0) v = std::bit_cast<double>(x >> 2);  // any bits
    if (x % 5 == 0) v = std::nextafter(v, 0.0);         // a unit from a short text
    computed.push_back((x >> 8) % 2 ? -v : v);
  }
  DataSet every = Make("computed numbers of every form", static_cast<std::int64_t>(computed.size()), 3,
                       [](std::int64_t, std::int64_t) { return ""; });
  for (std::int64_t c = 1; c <= 3; ++c) every.table.WriteNumbers(c, computed, {}, c == 2);
  sets.push_back(std::move(every));
  DataSet comma = Make("a decimal comma", 40, 2, [](std::int64_t i, std::int64_t c) {
    return c == 1 ? std::to_string(i) + ".25" : i % 4 ? "text" : "";
  });
  comma.table.SetDecimalSeparator(',');
  comma.table.WriteNumbers(2, std::span<const double>(computed).subspan(0, 40), {}, true);
  sets.push_back(std::move(comma));
  return sets;
}

// FNV-1a of a file's bytes, 64 bits.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

NativeFile::WriteOptions OnThreads(unsigned threads, std::size_t runBytes) {
  NativeFile::WriteOptions o;
  o.threads = threads;
  o.parallelFrom = 0;
  o.runBytes = runBytes;
  return o;
}

// The longest case line of a file, and the bytes of its 16 header lines.
void Lines(std::string_view text, std::size_t& longestCase, std::size_t& header) {
  longestCase = header = 0;
  std::size_t line = 0;
  for (std::size_t at = 0; at < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (line >= Stats1::kFirstCaseRow) longestCase = std::max(longestCase, end + 1 - at);
    else header = end + 1;
    at = end + 1;
  }
}

// The folder of one test, with an old file in it that a failed save must leave.
struct OldFile {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (std::string("quilmet-native-write-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string path = (dir / "data.dcs").string();
  OldFile() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(FileIO::WriteFileAtomic(path, "old"));
  }
  ~OldFile() { std::filesystem::remove_all(dir); }
  // The old file as it was, and nothing beside it.
  bool Intact() const {
    std::string text;
    return FileIO::ReadFile(path, text) && text == "old" &&
           std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}) == 1;
  }
};

// Texts that must be cleaned (so that their lines are made anew) in many runs.
DataSet CleanedTexts() {
  return Make("cleaned texts", 600, 3, [](std::int64_t i, std::int64_t c) -> std::string {
    return c == 2 && i % 3 == 0 ? "a text over\ntwo lines, case " + std::to_string(i) : std::to_string(i * c);
  });
}

}  // namespace

// On 1, 2 and 8 threads, in runs of a case each, of a few cases and of the program's size,
// the file is byte for byte the one a thread alone writes, and no piece handed to the file
// is longer than its run's bound and a line.
TEST(NativeFileWrite, FilesSavedOnSeveralThreadsAreThoseOfOne) {
  const HelpersRunFirst helpers;
  for (const DataSet& d : DataSets()) {
    SCOPED_TRACE(d.what);
    const std::string alone = NativeFile::Write(d.table, d.cases, d.vars, OnThreads(1, 1));
    ASSERT_EQ(NativeFile::Write(d.table, d.cases, d.vars), alone);
    NativeFile::ReadResult back;
    ASSERT_TRUE(NativeFile::Read(alone, {}, back)) << back.error;
    EXPECT_EQ(back.cases, d.cases);
    std::size_t longest, header;
    Lines(alone, longest, header);
    for (unsigned threads : {1u, 2u, 8u})
      for (std::size_t runBytes : {std::size_t{1}, std::size_t{300}, NativeFile::WriteOptions().runBytes}) {
        std::string text;
        std::size_t largest = 0;
        ASSERT_TRUE(NativeFile::WriteTo(
            d.table, d.cases, d.vars,
            [&](std::string_view piece) {
              text.append(piece);
              largest = std::max(largest, piece.size());
              return true;
            },
            OnThreads(threads, runBytes)));
        EXPECT_EQ(text, alone) << threads << " threads, runs of " << runBytes << " bytes";
        EXPECT_LE(largest, std::max(runBytes + runBytes / 4 + longest, header))
            << threads << " threads, runs of " << runBytes << " bytes";
      }
  }
}

// Each data set's file is byte for byte the one the save has always written: its length
// and its bytes' hash as the writer of one text a number made them before it wrote each
// number's text straight into its line.
TEST(NativeFileWrite, EachDataSetsFileIsTheOneTheSaveAlwaysWrote) {
  const struct {
    const char* what;
    std::size_t bytes;
    std::uint64_t hash;
  } files[] = {
      {"texts", 41010, 0x92c6a2c81c0c838cull},
      {"numbers of every form", 16590, 0x2a56ec8695371292ull},
      {"missing values and labels", 1164, 0x3f595611d35cbfa3ull},
      {"one case", 97, 0xf5f52b9ceed445b7ull},
      {"no case", 68, 0x3dcdde8c7bc4bb95ull},
      {"many variables", 8579, 0x74ee1c9b23713169ull},
      {"computed numbers", 1380, 0x2fd7247d63a890bfull},
      {"computed numbers of every form", 147154, 0xb961f844544cc779ull},
      {"a decimal comma", 660, 0x7d3799e1f42b7adaull},
  };
  const std::vector<DataSet> sets = DataSets();
  ASSERT_EQ(sets.size(), std::size(files));
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const DataSet& d = sets[k];
    SCOPED_TRACE(d.what);
    ASSERT_STREQ(d.what, files[k].what);
    for (unsigned threads : {1u, 4u}) {
      const std::string text = NativeFile::Write(d.table, d.cases, d.vars, OnThreads(threads, 300));
      EXPECT_EQ(text.size(), files[k].bytes) << threads << " threads";
      EXPECT_EQ(Fnv1a(text), files[k].hash) << threads << " threads";
    }
  }
}

// A write that fails at any of its pieces, on one thread or several, stops the save there:
// nothing more is written, the save says it failed and the old file is as it was.
TEST(NativeFileWrite, AWriteThatFailsPartWayLeavesTheOldFile) {
  const HelpersRunFirst helpers;
  const OldFile file;
  const DataSet d = CleanedTexts();
  for (unsigned threads : {1u, 3u}) {
    std::size_t pieces = 0;
    NativeFile::WriteTo(
        d.table, d.cases, d.vars,
        [&](std::string_view) {
          ++pieces;
          return true;
        },
        OnThreads(threads, 256));
    ASSERT_GT(pieces, 20u);
    for (std::size_t failAt = 1; failAt <= pieces; ++failAt) {
      std::size_t calls = 0;
      std::string error;
      EXPECT_FALSE(FileIO::WriteFileAtomic(
          file.path,
          [&](const FileIO::PieceWriter& write) {
            return NativeFile::WriteTo(
                d.table, d.cases, d.vars,
                [&](std::string_view piece) { return ++calls != failAt && write(piece); }, OnThreads(threads, 256));
          },
          &error));
      EXPECT_EQ(calls, failAt) << threads << " threads, failing at piece " << failAt;
      EXPECT_TRUE(file.Intact()) << threads << " threads, failing at piece " << failAt;
    }
  }
}

// Memory running out at any allocation of the save, on the calling thread or on a helper,
// is thrown once every thread has stopped, and the old file is as it was; once no
// allocation fails, the file is written whole.
TEST(NativeFileWrite, MemoryRunningOutOnAnyThreadLeavesTheOldFile) {
  if (!testsupport::AllocationFailuresAvailable()) GTEST_SKIP() << "no failing allocation under a sanitizer";
  const HelpersRunFirst helpers;
  const OldFile file;
  const DataSet d = CleanedTexts();
  const std::string whole = NativeFile::Write(d.table, d.cases, d.vars);
  int onHelpers = 0;
  for (std::int64_t nth = 1;; ++nth) {
    bool ok = false, threw = false;
    testsupport::FailAllocationOnAnyThread(nth);
    try {
      ok = FileIO::WriteFileAtomic(file.path, [&](const FileIO::PieceWriter& write) {
        return NativeFile::WriteTo(d.table, d.cases, d.vars, write, OnThreads(3, 256));
      });
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    testsupport::FailAllocationOnAnyThread(0);
    const bool failed = testsupport::AllocationFailed();
    onHelpers += testsupport::AllocationFailedOnAnotherThread();
    if (!failed) {
      ASSERT_TRUE(ok);
      std::string text;
      ASSERT_TRUE(FileIO::ReadFile(file.path, text));
      EXPECT_EQ(text, whole);
      break;
    }
    // (Memory running out on a helper is thrown, never taken for a write that failed.)
    EXPECT_FALSE(ok) << "allocation " << nth;
    if (testsupport::AllocationFailedOnAnotherThread()) {
      EXPECT_TRUE(threw) << "allocation " << nth;
    }
    EXPECT_TRUE(file.Intact()) << "allocation " << nth;
  }
  EXPECT_GT(onHelpers, 0);
}

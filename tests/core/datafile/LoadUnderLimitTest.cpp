// Loads under an address-space limit (ulimit -v, prlimit --as): each load runs in a
// process of its own (load_under_limit), as a program started under such a limit would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "datafile/DataExport.h"
#include "datafile/NativeFile.h"
#include "datafile/ReadThreads.h"
#include "model/DataTable.h"

#include "../../common/UnderLimit.h"

namespace {

#if !defined(QUILMET_SANITIZED)
using testsupport::Outcome;

// Starts load_under_limit; Outcome then reads what it printed: "loaded ... cells
// <digest>" or "refused: <message>".
std::FILE* StartLoad(const std::string& kind, const std::string& path, unsigned threads, int mb) {
  const std::string command = std::string(QUILMET_LOAD_UNDER_LIMIT) + " " + kind + " '" + path + "' " +
                              std::to_string(threads) + " " + std::to_string(mb) + " 2>&1";
  return ::popen(command.c_str(), "r");
}

// The table written once as a native file and once as comma-delimited text, in a folder
// of the run's temporary folder: the two roads a load takes, each as {kind, path}.
std::vector<std::pair<std::string, std::string>> WriteBothRoads(const Stats1::DataTable& t, std::int64_t cases,
                                                                std::int64_t vars, const std::filesystem::path& dir,
                                                                const std::string& stem) {
  std::filesystem::create_directories(dir);
  const std::string native = (dir / (stem + ".dcs")).string(), text = (dir / (stem + ".csv")).string();
  {
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out << NativeFile::Write(t, cases, vars);
  }
  std::string error;
  EXPECT_TRUE(DataExport::WriteDelimited(t, cases, vars, DataExport::Kind::Comma, text, &error)) << error;
  return {{"native", native}, {"text", text}};
}

// The limit, to the MB beyond the start, where one thread first loads the file: refused
// a MB below it. 0 when the file is not refused at 8 MB or not loaded at 250.
int OneThreadFirstLoads(const std::string& kind, const std::string& path) {
  auto loads = [&kind, &path](int mb) { return Outcome(StartLoad(kind, path, 1, mb)).rfind("loaded ", 0) == 0; };
  int low = 8, high = 250;
  if (loads(low) || !loads(high)) return 0;
  while (high - low > 1) {
    const int mb = (low + high) / 2;
    (loads(mb) ? high : low) = mb;
  }
  return high;
}

#endif

}  // namespace

// Under an address-space limit a reader starts as many helper threads as leave what
// follows them its room, each taking its stack, buffers and heap, down to this thread alone.
TEST(LoadUnderLimit, ThreadsLeaveWhatFollowsItsRoom) {
  const double mb = 1 << 20, none = std::numeric_limits<double>::infinity();
  const struct {
    unsigned wanted;
    double left, later, perHelper;
    unsigned threads;
  } cases[] = {
      {8, none, 900 * mb, 72 * mb, 8},       // no limit
      {8, 2000 * mb, 100 * mb, 72 * mb, 8},  // room for all
      {8, 400 * mb, 100 * mb, 72 * mb, 5},   // four helpers
      {8, 172 * mb, 100 * mb, 72 * mb, 2},   // just one
      {8, 171 * mb, 100 * mb, 72 * mb, 1},
      {8, 60 * mb, 100 * mb, 72 * mb, 1},  // not even what follows: this thread says so
      {8, 500 * mb, 0, 0, 1},              // a helper of no size is a miscount
      {1, 2000 * mb, 100 * mb, 72 * mb, 1},
      {0, none, 100 * mb, 72 * mb, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadThreads::ThreadsWithin(c.wanted, c.left, c.later, c.perHelper), c.threads)
        << c.wanted << " threads, " << c.left / mb << " MB left, " << c.later / mb << " MB later";
}

// A file that loads on one thread under a limit loads on eight, the same cells, and one
// refused on one thread is refused on eight in the same words, for the native file and
// for the same data imported as comma-delimited text. Each thread the readers start costs
// its stack and buffer (and, but for the shared heap, a heap of its own), and on several
// threads each part of the cases holds apart what is joined in case order at the end (here
// the texts of every third variable's numbers, written with a trailing zero): from the
// limit where one thread first loads, found here to the megabyte, the limits walk up over
// the band where eight threads once ran out of memory, in steps of 10 MB, beside one too
// small for the data set.
TEST(LoadUnderLimit, EightThreadsLoadOrRefuseAsOne) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  // 200,000 cases of 10 variables: a text too long to live in its reference, a number,
  // and a number whose text is not its own, in turn.
  const std::int64_t cases = 200000, vars = 10;
  Stats1::DataTable t(15 + cases, 60);
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t c = 1; c <= vars; ++c)
    for (std::int64_t i = 0; i < cases; ++i)
      t.AppendCase(c, c % 3 == 0 ? "label-" + std::to_string(i % 997) + "-of-" + std::to_string(c)
                                 : std::to_string((i * c) % 977) + "." + std::to_string(i % 10) +
                                       (c % 3 == 2 ? "0" : ""));
  t.FinishAppend();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-load-under-limit";
  const auto roads = WriteBothRoads(t, cases, vars, dir, "data");
  ASSERT_FALSE(HasFailure());

  for (const auto& [kind, path] : roads) {
    const int high = OneThreadFirstLoads(kind, path);
    ASSERT_GT(high, 0) << kind << ": not refused at 8 MB or not loaded at 250";
    // Within a few MB of that limit, whether a load fits turns on where the system lays
    // each mapping (its address space layout changes from start to start): the walk
    // begins half a step above it, beside a limit a step below it and the lowest.
    std::vector<int> limits = {8, high - 10};
    for (int mb = high + 5; mb <= high + 125; mb += 10) limits.push_back(mb);
    const std::string far = Outcome(StartLoad(kind, path, 8, 1 << 20));
    EXPECT_NE(far.find("loaded 200000 cases, 10 variables"), std::string::npos) << kind << ": " << far;
    for (const int mb : limits) {
      // Side by side: each process has a limit of its own.
      std::FILE* const started[] = {StartLoad(kind, path, 1, mb), StartLoad(kind, path, 8, mb)};
      const std::string one = Outcome(started[0]), eight = Outcome(started[1]);
      EXPECT_EQ(eight, one) << kind << " under a limit of " << mb << " MB beyond the start (one thread first loads at "
                            << high << ")";
      // Memory running out is said, never thrown past the reader; the cells loaded are
      // those loaded under a limit far above.
      EXPECT_EQ(one.find("not caught"), std::string::npos) << kind << ", " << mb << " MB: " << one;
      if (mb == 8) {
        EXPECT_EQ(one.rfind("refused: ", 0), 0u) << kind << ": " << one;
      } else if (one.rfind("loaded ", 0) == 0) {
        EXPECT_EQ(one, far) << kind << ", " << mb << " MB";
      }
    }
  }
  std::filesystem::remove_all(dir);
#endif
}

// A file of mixed cells (whole numbers, "-0", "1e300", decimals, texts and empty cells,
// drawn in no order) loads on eight threads wherever it loads on one, on both roads, at
// every megabyte from 2 to 30 above the limit where one thread first loads: where no
// helper thread would start, the readers take the one-thread road from the start rather
// than hold their parts apart for a join that never gains anything.
TEST(LoadUnderLimit, MixedCellsLoadOnEightThreadsWhereOneDoes) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  const std::int64_t cases = 300000, vars = 20;
  Stats1::DataTable t(15 + cases, 60);
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t c = 1; c <= vars; ++c)
    for (std::int64_t i = 0; i < cases; ++i) {
      // A multiplicative hash spreads the kinds over the cells.
      const auto k = ((static_cast<std::uint64_t>(i) * 2654435761u + static_cast<std::uint64_t>(c) * 40503u) >> 7) % 6;
      const std::string cell = k == 0   ? std::to_string((i * c) % 1000)
                               : k == 1 ? "-0"
                               : k == 2 ? "1e300"
                               : k == 3 ? std::to_string(i % 977) + "." + std::to_string(10 + (i + c) % 90)
                               : k == 4 ? "t" + std::to_string((i + c) % 5000)
                                        : std::string();
      t.AppendCase(c, cell);
    }
  t.FinishAppend();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-load-under-limit-mixed";
  const auto roads = WriteBothRoads(t, cases, vars, dir, "mixed");
  ASSERT_FALSE(HasFailure());

  for (const auto& [kind, path] : roads) {
    const int high = OneThreadFirstLoads(kind, path);
    ASSERT_GT(high, 0) << kind << ": not refused at 8 MB or not loaded at 250";
    // Two limits at a time, one and eight threads under each, side by side.
    for (int mb = high + 2; mb <= high + 30; mb += 2) {
      const int last = std::min(mb + 1, high + 30);
      std::vector<std::FILE*> started;
      for (int m = mb; m <= last; ++m) {
        started.push_back(StartLoad(kind, path, 1, m));
        started.push_back(StartLoad(kind, path, 8, m));
      }
      for (int m = mb; m <= last; ++m) {
        const std::string one = Outcome(started[2 * (m - mb)]), eight = Outcome(started[2 * (m - mb) + 1]);
        EXPECT_EQ(eight, one) << kind << " under a limit of " << m << " MB beyond the start (one thread first loads at "
                              << high << ")";
      }
    }
  }
  std::filesystem::remove_all(dir);
#endif
}

// Loads under an address-space limit (ulimit -v, prlimit --as): each load runs in a
// process of its own (load_under_limit), as a program started under such a limit would.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "datafile/DataExport.h"
#include "datafile/NativeFile.h"
#include "datafile/ReadThreads.h"
#include "model/DataTable.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILMET_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUILMET_SANITIZED 1
#endif
#endif

namespace {

// Starts load_under_limit; Outcome then reads what it printed: "loaded ... cells
// <digest>" or "refused: <message>".
std::FILE* StartLoad(const std::string& kind, const std::string& path, unsigned threads, int mb) {
  const std::string command = std::string(QUILMET_LOAD_UNDER_LIMIT) + " " + kind + " '" + path + "' " +
                              std::to_string(threads) + " " + std::to_string(mb) + " 2>&1";
  return ::popen(command.c_str(), "r");
}

std::string Outcome(std::FILE* p) {
  if (!p) return "(not started)";
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = ::pclose(p);
  if (status != 0) out += "(exit status " + std::to_string(status) + ")";
  return out;
}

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
// for the same data imported as comma-delimited text. The limits run from too little for
// the data set to plenty; in between, each thread the readers start costs its stack and
// buffers (and, but for the shared heap, a heap of its own), so near the limit they read
// on fewer threads.
TEST(LoadUnderLimit, EightThreadsLoadOrRefuseAsOne) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  // 200,000 cases of 10 variables, every third a text too long to live in its reference.
  const std::int64_t cases = 200000, vars = 10;
  Stats1::DataTable t(15 + cases, 60);
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t c = 1; c <= vars; ++c)
    for (std::int64_t i = 0; i < cases; ++i)
      t.AppendCase(c, c % 3 == 0 ? "label-" + std::to_string(i % 997) + "-of-" + std::to_string(c)
                                 : std::to_string((i * c) % 977) + "." + std::to_string(i % 10));
  t.FinishAppend();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-load-under-limit";
  std::filesystem::create_directories(dir);
  const std::string native = (dir / "data.dcs").string(), text = (dir / "data.csv").string();
  {
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out << NativeFile::Write(t, cases, vars);
  }
  std::string error;
  ASSERT_TRUE(DataExport::WriteDelimited(t, cases, vars, DataExport::Kind::Comma, text, &error)) << error;

  for (const auto& [kind, path] : {std::pair<std::string, std::string>{"native", native}, {"text", text}}) {
    std::string loaded, refused;
    for (const int mb : {8, 25, 40, 55, 90, 250}) {
      // Side by side: each process has a limit of its own.
      std::FILE* const started[] = {StartLoad(kind, path, 1, mb), StartLoad(kind, path, 8, mb)};
      const std::string one = Outcome(started[0]), eight = Outcome(started[1]);
      EXPECT_EQ(eight, one) << kind << " under a limit of " << mb << " MB beyond the start";
      // Memory running out is said, never thrown past the reader.
      EXPECT_EQ(one.find("not caught"), std::string::npos) << kind << ", " << mb << " MB: " << one;
      (one.rfind("loaded ", 0) == 0 ? loaded : refused) = one;
    }
    // Both ends reached, and the cells those loads gave are the cells under a limit far
    // above them.
    EXPECT_NE(refused.rfind("refused: ", 0), std::string::npos) << kind << ": " << refused;
    EXPECT_EQ(loaded, Outcome(StartLoad(kind, path, 8, 1 << 20))) << kind;
    EXPECT_NE(loaded.find("loaded 200000 cases, 10 variables"), std::string::npos) << kind << ": " << loaded;
  }
  std::filesystem::remove_all(dir);
#endif
}

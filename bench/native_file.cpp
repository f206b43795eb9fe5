#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/AtomicFile.h"
#include "datafile/DataSaver.h"
#include "datafile/NativeFile.h"
#include "model/DataTable.h"

// A native data file of 500,000 cases by 20 variables (about 60 MB): short
// numbers of one to seven characters, a few with decimals, as surveys hold.
//
// The loads read on several threads (one a core, up to 8): their CPU time is that of
// every thread of the process. On virtual machines where a page fault is costly, the load
// time is mostly the first touch of the new table's memory; run with
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1 to see the time with transparent huge pages.
namespace {
constexpr std::int64_t kCases = 500000;
constexpr std::int64_t kVars = 20;

Stats1::DataTable MakeTable() {
  Stats1::DataTable t(15 + kCases, 60);
  for (std::int64_t c = 1; c <= kVars; ++c) {
    t.Set(15, c, "v" + std::to_string(c));
    t.Set(2, c, "Variable " + std::to_string(c));
  }
  std::uint64_t x = 88172645463325252ull;
  for (std::int64_t r = 16; r <= 15 + kCases; ++r)
    for (std::int64_t c = 1; c <= kVars; ++c) {
      x ^= x << 13; x ^= x >> 7; x ^= x << 17;
      std::string v;
      switch (x % 4) {
        case 0: v = std::to_string(x % 10); break;                                   // 1
        case 1: v = std::to_string(x % 100000); break;                               // ~5
        case 2: v = std::to_string(x % 1000) + "." + std::to_string((x >> 20) % 100); break;  // ~6
        default: v = std::to_string(10000 + x % 90000) + "." + std::to_string((x >> 8) % 10); break;  // 7
      }
      t.Set(r, c, v);
    }
  return t;
}

const std::string& FilePath() {
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() / "quilmet_bench_native.dcs").string();
    Stats1::DataTable t = MakeTable();
    DataSaver::SaveToPath(t, kCases, kVars, p);
    return p;
  }();
  return path;
}
}  // namespace

static void BM_SaveNative(benchmark::State& state) {
  Stats1::DataTable t = MakeTable();
  std::string out = (std::filesystem::temp_directory_path() / "quilmet_bench_save.dcs").string();
  for (auto _ : state) {
    bool ok = DataSaver::SaveToPath(t, kCases, kVars, out);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
  std::filesystem::remove(out);
}
BENCHMARK(BM_SaveNative)->Unit(benchmark::kMillisecond)->Iterations(3);

// The loader's read: the file a block at a time, in two passes.
static void BM_LoadNative(benchmark::State& state) {
  const std::string& path = FilePath();
  std::size_t memory = 0, bytes = 0;
  for (auto _ : state) {
    NativeFile::ReadResult rr;
    FileIO::ReadError error;
    bool ok = NativeFile::ReadFile(path, {}, rr, error);
    if (!ok) state.SkipWithError((rr.error + error.text).c_str());
    bytes = rr.bytes;
    memory = rr.table.MemoryBytes();
    benchmark::DoNotOptimize(rr.table);
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["table_MB"] = static_cast<double>(memory) / 1e6;
  state.counters["table_per_file"] = bytes ? static_cast<double>(memory) / static_cast<double>(bytes) : 0;
}
BENCHMARK(BM_LoadNative)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

// The same text held whole (a sample set's road).
static void BM_LoadNativeText(benchmark::State& state) {
  FileIO::FileView file;
  file.Open(FilePath());
  for (auto _ : state) {
    NativeFile::ReadResult rr;
    bool ok = NativeFile::Read(file.Text(), {}, rr);
    if (!ok) state.SkipWithError(rr.error.c_str());
    benchmark::DoNotOptimize(rr.table);
  }
}
BENCHMARK(BM_LoadNativeText)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

// A 500,000 x 20 comma file of numbers and short texts, some fields quoted, read into
// a new data set by the text import, on one thread and on as many as the program reads on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ImportFile.h"
#include "datafile/TextImport.h"

namespace {

void BM_ImportCsv500000x20(benchmark::State& state) {
  const std::string path = bench::MakeImportFile();
  TextImport::Options o;
  o.useNotices = false;
  o.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    DataLoader::Result r = TextImport::FromFile(path, o);
    benchmark::DoNotOptimize(r.count);
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

}  // namespace

BENCHMARK(BM_ImportCsv500000x20)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 500,000 x 20 comma file of numbers and short texts, some fields quoted, read into
// a new data set by the text import, on one thread and on as many as the program reads on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "datafile/TextImport.h"

namespace {

std::string MakeFile() {
  const std::string path = (std::filesystem::temp_directory_path() / "quilmet-bench-import.csv").string();
  if (std::filesystem::exists(path)) return path;
  std::mt19937_64 rng(20261217);
  std::ofstream out(path);
  for (int c = 1; c <= 20; ++c) out << "v" << c << (c < 20 ? "," : "\n");
  const char* towns[] = {"\"Lyon, Rhone\"", "Nice", "\"Metz\"", "Brest", "\"Saint-Malo\""};
  for (int r = 0; r < 500000; ++r) {
    out << r + 1 << ',' << towns[rng() % 5] << ',' << rng() % 5 + 1;
    for (int c = 4; c <= 20; ++c) out << ',' << (rng() % 100000) / 100.0;
    out << '\n';
  }
  return path;
}

void BM_ImportCsv500000x20(benchmark::State& state) {
  const std::string path = MakeFile();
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

// A data file opened as the program opens it: its first load in a fresh process (paying
// for every page it touches fresh), then a warm one into the memory the first gave
// back, with the data set's own memory and the process's peak.
//
//   bench_loads FILE [THREADS] a native file (.dcs), or a comma-delimited file imported,
//                             on as many threads as the program reads on (or THREADS)
//   bench_loads --csv FROM.dcs TO.csv   writes a native file's cases as a comma-delimited
//                             file with a line of names (the same data for an import)
//   bench_loads --quoted FROM.dcs TO.csv   the same as R's write.csv writes it, with a
//                             column of towns after the first: every name and text in
//                             double quotes, some towns with a comma inside
//   bench_loads --import-file TO.csv   writes the comma file of bench_text_import and of
//                             the window's import (bench/ImportFile.h)
//   bench_loads --save FILE.dcs TO.dcs   loads a native file (untimed) and saves it to
//                             TO.dcs as the save command does, on as many threads as the
//                             load reads on: its first save in this fresh process, then a
//                             warm one over it
//
// The survey file comes from bench_workflow (bench_workflow --make FILE [CASES]);
// bench/peers/import.R reads the same comma-delimited file with data.table's fread.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "ImportFile.h"
#include "RunCounters.h"
#include "base/MemoryReuse.h"
#include "datafile/DataExport.h"
#include "datafile/DataLoader.h"
#include "datafile/DataSaver.h"
#include "datafile/ReadThreads.h"
#include "datafile/TextImport.h"
#include "ui/Services.h"

namespace {

bool Native(const std::string& path) { return path.size() > 4 && path.substr(path.size() - 4) == ".dcs"; }

DataLoader::Result Load(const std::string& path, unsigned threads = 0) {
  if (Native(path)) {
    DataLoader::Options o;
    o.road = DataLoader::Road::Desktop;
    o.path = path;
    o.useNotices = false;
    return DataLoader::Load(o);
  }
  TextImport::Options o;
  o.useNotices = false;
  o.threads = threads;
  return TextImport::FromFile(path, o);
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start.
  MemoryReuse::StartWithHugePages(argv);
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  if (argc == 3 && std::string(argv[1]) == "--import-file") return bench::WriteImportFile(argv[2]) ? 0 : 1;
  if (argc == 4 && std::string(argv[1]) == "--quoted") {
    const DataLoader::Result r = Load(argv[2]);
    if (!r.ok) {
      std::fprintf(stderr, "could not read %s: %s\n", argv[2], r.messageText.c_str());
      return 1;
    }
    // (The survey's cells are numbers or empty; write.csv writes a number as it stands.)
    std::ofstream out(argv[3], std::ios::binary);
    const char* towns[] = {"Lyon, Rhone", "Nice", "Metz", "Brest", "Saint-Malo", "Aix, Provence", "Dijon"};
    std::mt19937_64 rng(20261228);
    const auto vars = static_cast<std::int64_t>(r.vars);
    for (std::int64_t c = 1; c <= vars; ++c) {
      out << '"' << r.table.Cell(Stats1::kNameRow, c) << '"' << (c == 1 ? ",\"town\"," : c < vars ? "," : "\n");
    }
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(r.count); ++i) {
      const std::int64_t row = Stats1::kNameRow + 1 + i;
      for (std::int64_t c = 1; c <= vars; ++c) {
        out << r.table.Cell(row, c);
        if (c == 1) out << ",\"" << towns[rng() % std::size(towns)] << '"';
        out << (c < vars ? ',' : '\n');
      }
    }
    out.close();
    return out ? 0 : 1;
  }
  if (argc == 4 && std::string(argv[1]) == "--csv") {
    const DataLoader::Result r = Load(argv[2]);
    std::string error;
    if (!r.ok || !DataExport::WriteDelimited(r.table, r.count, r.vars, DataExport::Kind::Comma, argv[3], &error)) {
      std::fprintf(stderr, "could not write %s: %s%s\n", argv[3], r.messageText.c_str(), error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--save") {
    DataLoader::Result r = Load(argv[2]);
    if (!r.ok) {
      std::fprintf(stderr, "could not read %s: %s\n", argv[2], r.messageText.c_str());
      return 1;
    }
    std::printf("%s saved on %u threads\n", argv[3], ReadThreads::ThreadsFor(0));
    for (const char* label : {"first save", "warm save"}) {
      std::string error;
      bool ok = false;
      const bench::Usage u =
          bench::Measure([&] { ok = DataSaver::SaveToPath(r.table, r.count, r.vars, argv[3], &error); });
      if (!ok) {
        std::fprintf(stderr, "save failed: %s\n", error.c_str());
        return 1;
      }
      std::printf("  %-10s %9.1f ms %9.1f ms cpu %9ld faults, peak %.0f MB\n", label, u.ms, u.cpuMs, u.minorFaults,
                  bench::StatusMB("VmHWM"));
    }
    std::filesystem::remove(argv[3]);
    return 0;
  }
  if (argc != 2 && !(argc == 3 && !Native(argv[1]))) {
    std::fprintf(stderr, "usage: bench_loads FILE [THREADS] | bench_loads --csv FROM.dcs TO.csv\n");
    return 1;
  }
  const unsigned threads = ReadThreads::ThreadsFor(argc == 3 ? static_cast<unsigned>(std::atoi(argv[2])) : 0);
  MemoryReuse::KeepFreedMemory();
  const std::string path = argv[1];
  const double file = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  double data = 0, count = 0;
  auto once = [&](const char* label) {
    // The step is the load alone: the data set is let go after it, as the peers' timings
    // (R's system.time of the read) leave theirs.
    DataLoader::Result r;
    const bench::Usage u = bench::Measure([&] { r = Load(path, threads); });
    if (!r.ok) {
      std::fprintf(stderr, "load failed: %s\n", r.messageText.c_str());
      std::exit(1);
    }
    data = static_cast<double>(r.table.MemoryBytes()) / (1024.0 * 1024.0);
    count = r.count;
    std::printf("  %-10s %9.1f ms %9.1f ms cpu %9ld faults, peak %.0f MB\n", label, u.ms, u.cpuMs, u.minorFaults,
                bench::StatusMB("VmHWM"));
  };
  std::printf("%s (%.0f MB), read on %u threads\n", path.c_str(), file, threads);
  once("first load");
  once("warm load");
  std::printf("  %.0f cases, data set %.0f MB (%.1f bytes a cell)\n", count, data,
              data * 1024 * 1024 / (count * 20));
  return 0;
}

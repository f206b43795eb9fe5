// The data tools on 500,000 cases as bench/peers/data_management.R does the same work
// with data.table: each step's first run in a fresh process of its own (its data made
// first, as R makes its data first), then warm runs in the same process (the best of
// five), wall and CPU time in ms with the minor page faults of the first run, and the
// memory the process holds at rest before the first run and after the runs.
//
//   bench_data_tools              every step in five fresh processes: a table of the
//                                 medians (first, warm, the bound, memory at rest)
//   bench_data_tools --processes N   the same with N processes a step
//   bench_data_tools STEP [DIR]   one step (filter, append, merge, recode_rule,
//                                 recode_ranges, compute, string_coding, trim, replace;
//                                 recode_rule_missing and compute_missing on numbers with
//                                 3 % of their cells empty) in this process; the combine
//                                 steps (combine, combine_missing, combine_opened,
//                                 combine_opened_missing, and each with _1m) divide x by
//                                 y of a file as the user loads it: a comma file imported,
//                                 or (_opened) the native file saved from it, of 500,000
//                                 cases (1,000,000 with _1m), with 3 % of each column's
//                                 cells empty (_missing) or none; the files are
//                                 DIR/combine-CASES[-missing].csv and .dcs (DIR the
//                                 temporary folder unless given), made where missing
//   bench_data_tools --list       the steps' names
//   bench_data_tools --save DIR   runs every step once and writes its resulting data set
//                                 to DIR/STEP.dcs and its report to DIR/STEP.txt, so two
//                                 versions of the program can be compared byte for byte
//   bench_data_tools --make-combine DIR   writes the combine steps' files into DIR
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DataToolTables.h"
#include "FreshProcesses.h"
#include "RunCounters.h"
#include "base/MemoryReuse.h"
#include "datafile/DataLoader.h"
#include "datafile/NativeFile.h"
#include "datafile/TextImport.h"
#include "model/DataTable.h"
#include "transform/CaseFilter.h"
#include "transform/CombineData.h"
#include "transform/Transforms.h"

namespace {

using bench::kToolCases;
using bench::kToolVars;

// What a step leaves: the data set and its report.
struct Outcome {
  Stats1::DataTable table;
  std::int64_t cases = 0, vars = 0;
  std::string report;
};

std::string Counts(const Transform::Result& c) {
  return "written " + std::to_string(c.written) + ", unusable " + std::to_string(c.unusable);
}

// The data a step starts from, made before any timing.
struct Inputs {
  Stats1::DataTable current, other, recode, missing, loaded;
  std::int64_t loadedCases = 0, loadedVars = 0;
};

// Where the combine steps' files are: the folder the command line names, else the
// temporary folder.
std::string& FileFolder() {
  static std::string dir = std::filesystem::temp_directory_path().string();
  return dir;
}

// The file of a combine step: x and y of `cases` cases, with 3 % of each column's cells
// empty or none, as a comma file or the native file saved from it.
std::string CombineFile(std::int64_t cases, bool missing, bool native) {
  return FileFolder() + "/combine-" + std::to_string(cases) + (missing ? "-missing" : "") + (native ? ".dcs" : ".csv");
}

// Writes the comma file of x and y as bench/DataToolTables.h makes them (x 0 to 100 and y
// 0.01 to 100 with two decimals, as the numbers' own texts) and the native file the program
// saves after importing it; false where either could not be written.
bool MakeCombineFiles(std::int64_t cases, bool missing) {
  const std::string csv = CombineFile(cases, missing, false);
  {
    std::ofstream out(csv, std::ios::binary);
    out << "x,y\n";
    std::mt19937 rng(7);
    std::bernoulli_distribution empty(bench::kMissingShare);
    for (std::int64_t r = 0; r < cases; ++r) {
      const double x = static_cast<double>(rng() % 10001) / 100, y = static_cast<double>(rng() % 10000 + 1) / 100;
      const bool noX = missing && empty(rng), noY = missing && empty(rng);
      out << (noX ? std::string() : Text::NumStr(x)) << ',' << (noY ? std::string() : Text::NumStr(y)) << '\n';
    }
    out.close();
    if (!out) return false;
  }
  TextImport::Options o;
  o.useNotices = false;
  const DataLoader::Result r = TextImport::FromFile(csv, o);
  if (!r.ok) return false;
  std::ofstream native(CombineFile(cases, missing, true), std::ios::binary);
  native << NativeFile::Write(r.table, r.count, r.vars);
  native.close();
  return static_cast<bool>(native);
}

// The combine step's data set as the user loads it: the comma file imported, or the native
// file opened (each made first where it is not there).
DataLoader::Result LoadCombineFile(std::int64_t cases, bool missing, bool native) {
  const std::string path = CombineFile(cases, missing, native);
  if (!std::filesystem::exists(path) && !MakeCombineFiles(cases, missing)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    std::exit(1);
  }
  DataLoader::Result r;
  if (native) {
    DataLoader::Options o;
    o.road = DataLoader::Road::Desktop;
    o.path = path;
    o.useNotices = false;
    r = DataLoader::Load(o);
  } else {
    TextImport::Options o;
    o.useNotices = false;
    r = TextImport::FromFile(path, o);
  }
  if (!r.ok) {
    std::fprintf(stderr, "could not read %s: %s\n", path.c_str(), r.messageText.c_str());
    std::exit(1);
  }
  return r;
}

// What a combine step reads: from its name, "combine[_opened][_missing][_1m]".
struct CombineKind {
  bool native = false, missing = false;
  std::int64_t cases = kToolCases;
};
std::optional<CombineKind> CombineKindOf(const std::string& name) {
  if (!name.starts_with("combine")) return std::nullopt;
  CombineKind k;
  k.native = name.find("_opened") != std::string::npos;
  k.missing = name.find("_missing") != std::string::npos;
  if (name.ends_with("_1m")) k.cases = 1000000;
  return k;
}

// x / y of the loaded data set, written into the column after its last, as Combine writes
// its new variable.
Outcome Combined(Inputs& in) {
  Stats1::DataTable& t = in.loaded;
  const std::int64_t col = in.loadedVars + 1;
  Transform::Result cells = Transform::CombineResult(Transform::ColumnOf(t, 1), Transform::ColumnOf(t, 2), '/');
  Outcome o;
  o.report = Counts(cells);
  Transform::WriteResult(t, col, std::move(cells));
  o.table = std::move(t);
  o.cases = in.loadedCases;
  o.vars = col;
  return o;
}


// A recode written into column 3 of the recode table, as a run writes its new variable.
Outcome Recoded(Stats1::DataTable t, const std::function<Transform::Result(const Stats1::DataTable&)>& make) {
  Transform::Result cells = make(t);
  Outcome o;
  o.report = Counts(cells);
  Transform::WriteResult(t, 3, std::move(cells));
  o.table = std::move(t);
  o.cases = kToolCases;
  o.vars = 3;
  return o;
}

struct Step {
  const char* name;
  // Takes its inputs as a run would (a copy made outside the timing is passed in).
  std::function<Outcome(Inputs&)> run;
};

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"filter",
       [](Inputs& in) {
         Transform::FilterRequest r;
         r.first = {2, ">", "300"};
         r.second = {3, "<>", "5"};
         r.join = Transform::FilterJoin::And;
         Outcome o;
         const Transform::FilterResult f = Transform::ApplyFilter(in.current, kToolVars, kToolCases, r);
         o.report = f.description + "\n" + f.label + "\nkept " + std::to_string(f.kept) + ", excluded " +
                    std::to_string(f.excluded);
         o.table = std::move(in.current);
         o.cases = kToolCases;
         o.vars = f.column;
         return o;
       }},
      {"append",
       [](Inputs& in) {
         auto res = Transform::AppendCases(std::move(in.current), kToolVars, kToolCases, std::move(in.other),
                                           kToolVars, kToolCases);
         Outcome o;
         o.report = Transform::AppendReportText(res.report);
         o.table = std::move(res.table);
         o.cases = res.cases;
         o.vars = kToolVars;
         return o;
       }},
      {"merge",
       [](Inputs& in) {
         auto res = Transform::MergeByRecordId(std::move(in.current), kToolVars, kToolCases, 1, std::move(in.other),
                                               kToolVars, kToolCases);
         Outcome o;
         o.report = res.ok ? Transform::MergeReportText(res.report) : res.error;
         o.table = std::move(res.table);
         o.cases = kToolCases;
         o.vars = res.vars;
         return o;
       }},
      {"recode_rule",
       [](Inputs& in) {
         return Recoded(std::move(in.recode), [](const Stats1::DataTable& t) {
           return Transform::RecodeByRuleResult(Transform::ColumnOf(t, 1), '<', 50, "1");
         });
       }},
      {"recode_ranges",
       [](Inputs& in) {
         return Recoded(std::move(in.recode), [](const Stats1::DataTable& t) {
           std::vector<std::vector<std::string>> grid;
           for (int k = 0; k < 100; ++k) grid.push_back({std::to_string(k), std::to_string(k + 1), std::to_string(k + 1)});
           return Transform::RecodeByRangesResult(Transform::ColumnOf(t, 1), Transform::ParseRanges(grid));
         });
       }},
      {"compute",
       [](Inputs& in) {
         return Recoded(std::move(in.recode), [](const Stats1::DataTable& t) {
           return Transform::ComputeResult(Transform::ColumnOf(t, 1), Transform::ComputeOp::Standardize, 0, 50, 28.9);
         });
       }},
      {"combine", Combined},
      {"combine_missing", Combined},
      {"combine_opened", Combined},
      {"combine_opened_missing", Combined},
      {"combine_1m", Combined},
      {"combine_missing_1m", Combined},
      {"combine_opened_1m", Combined},
      {"combine_opened_missing_1m", Combined},
      {"recode_rule_missing",
       [](Inputs& in) {
         return Recoded(std::move(in.missing), [](const Stats1::DataTable& t) {
           return Transform::RecodeByRuleResult(Transform::ColumnOf(t, 1), '<', 50, "1");
         });
       }},
      {"compute_missing",
       [](Inputs& in) {
         return Recoded(std::move(in.missing), [](const Stats1::DataTable& t) {
           return Transform::ComputeResult(Transform::ColumnOf(t, 1), Transform::ComputeOp::Standardize, 0, 50, 28.9);
         });
       }},

      {"string_coding",
       [](Inputs& in) {
         return Recoded(std::move(in.recode), [](const Stats1::DataTable& t) {
           const auto src = Transform::ColumnOf(t, 2);
           const auto cats = Transform::StringCategories(src);
           std::vector<std::pair<std::string, std::string>> codes;
           for (std::size_t k = 0; k < cats.size(); ++k) codes.emplace_back(cats[k].text, std::to_string(k + 1));
           return Transform::StringCodeResult(src, codes);
         });
       }},
      {"trim",
       [](Inputs& in) {
         Outcome o;
         const Transform::Cells cells =
             Transform::TrimColumn(Transform::ColumnOf(in.recode, 2), Transform::TrimMode::Left, 3, 1, 0);
         o.report = "written " + std::to_string(cells.written) + ", unusable " + std::to_string(cells.unusable);
         in.recode.WriteCases(3, cells.text, cells.number);
         o.table = std::move(in.recode);
         o.cases = kToolCases;
         o.vars = 3;
         return o;
       }},
      {"replace",
       [](Inputs& in) {
         Outcome o;
         const auto changes = Transform::ReplaceInColumn(in.recode, 2, "male", "man");
         o.report = "changed " + std::to_string(changes.size());
         o.table = std::move(in.recode);
         o.cases = kToolCases;
         o.vars = 2;
         return o;
       }},
  };
  return steps;
}

// Which of the inputs a step works on.
enum class Source { Current, CurrentAndOther, Recode, Missing, File };
Source SourceOf(const Step& s) {
  const std::string name = s.name;
  if (CombineKindOf(name)) return Source::File;
  if (name == "filter") return Source::Current;
  if (name == "append" || name == "merge") return Source::CurrentAndOther;
  if (name.ends_with("_missing")) return Source::Missing;
  return Source::Recode;
}

// A copy of the data the step needs (the others left empty), made outside the timing.
Inputs CopyFor(const Step& s, const Inputs& made) {
  Inputs in;
  const Source from = SourceOf(s);
  if (from == Source::Current || from == Source::CurrentAndOther) in.current = made.current;
  if (from == Source::CurrentAndOther) in.other = made.other;
  if (from == Source::Recode) in.recode = made.recode;
  if (from == Source::Missing) in.missing = made.missing;
  if (from == Source::File) {
    in.loaded = made.loaded;
    in.loadedCases = made.loadedCases;
    in.loadedVars = made.loadedVars;
  }
  return in;
}

Inputs Make(const Step& s) {
  Inputs made;
  const Source from = SourceOf(s);
  if (from == Source::Current || from == Source::CurrentAndOther) made.current = bench::MakeToolTable(false);
  if (from == Source::CurrentAndOther) made.other = bench::MakeToolTable(true);
  if (from == Source::Recode) made.recode = bench::MakeRecodeTable();
  if (from == Source::Missing) made.missing = bench::MakeMissingTable();
  if (from == Source::File) {
    const CombineKind k = *CombineKindOf(s.name);
    DataLoader::Result r = LoadCombineFile(k.cases, k.missing, k.native);
    made.loaded = std::move(r.table);
    made.loadedCases = static_cast<std::int64_t>(r.count);
    made.loadedVars = static_cast<std::int64_t>(r.vars);
  }
  return made;
}

int RunOne(const Step& s) {
  const Inputs made = Make(s);
  const double restBefore = bench::StatusMB("VmRSS");
  auto once = [&] {
    Inputs in = CopyFor(s, made);
    Outcome o;
    const bench::Usage u = bench::Measure([&] { o = s.run(in); });
    o = Outcome();  // freed outside the timing
    return u;
  };
  const bench::Usage first = once();
  bench::Usage warm = once();
  for (int k = 0; k < 4; ++k) {
    const bench::Usage u = once();
    if (u.ms < warm.ms) warm = u;
  }
  std::printf("%-14s first %8.1f ms %8.1f ms cpu %7ld faults   warm %8.1f ms %8.1f ms cpu\n", s.name, first.ms,
              first.cpuMs, first.minorFaults, warm.ms, warm.cpuMs);
  bench::PrintFigures(first, warm, restBefore, bench::StatusMB("VmRSS"));
  return 0;
}

int Save(const std::string& dir) {
  for (const Step& s : Steps()) {
    const Inputs made = Make(s);
    Inputs in = CopyFor(s, made);
    const Outcome o = s.run(in);
    std::ofstream(dir + "/" + s.name + ".dcs", std::ios::binary) << NativeFile::Write(o.table, o.cases, o.vars);
    std::ofstream(dir + "/" + s.name + ".txt", std::ios::binary) << o.report << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start.
  MemoryReuse::StartWithHugePages(argv);
  MemoryReuse::KeepFreedMemory();
  if (argc == 3 && std::string(argv[1]) == "--save") return Save(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--make-combine") {
    FileFolder() = argv[2];
    for (const std::int64_t cases : {kToolCases, std::int64_t{1000000}})
      for (const bool missing : {false, true})
        if (!MakeCombineFiles(cases, missing)) {
          std::fprintf(stderr, "could not write the files into %s\n", argv[2]);
          return 1;
        }
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const Step& s : Steps()) std::printf("%s\n", s.name);
    return 0;
  }
  if ((argc == 2 || argc == 3) && std::string(argv[1]).rfind("--", 0) != 0) {
    if (argc == 3) FileFolder() = argv[2];
    for (const Step& s : Steps())
      if (s.name == std::string(argv[1])) return RunOne(s);
    std::fprintf(stderr, "unknown step %s\n", argv[1]);
    return 1;
  }
  int processes = 5;
  if (argc == 3 && std::string(argv[1]) == "--processes") processes = std::max(1, std::atoi(argv[2]));
  std::vector<std::string> names;
  for (const Step& s : Steps()) names.push_back(s.name);
  bench::MedianTable(argv[0], names, {}, processes);
  return 0;
}

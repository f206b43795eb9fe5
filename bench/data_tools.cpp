// The data tools on 500,000 cases as bench/peers/data_management.R does the same work
// with data.table: each step's first run in a fresh process of its own (its data made
// first, as R makes its data first), then warm runs in the same process (the best of
// five), wall and CPU time in ms with the minor page faults of the first run, and the
// memory the process holds at rest before the first run and after the runs.
//
//   bench_data_tools              every step in five fresh processes: a table of the
//                                 medians (first, warm, the bound, memory at rest)
//   bench_data_tools --processes N   the same with N processes a step
//   bench_data_tools STEP         one step (filter, append, merge, recode_rule,
//                                 recode_ranges, compute, combine, string_coding,
//                                 trim, replace; and recode_rule_missing,
//                                 compute_missing, combine_missing on numbers with 3 %
//                                 of their cells empty) in this process
//   bench_data_tools --list       the steps' names
//   bench_data_tools --save DIR   runs every step once and writes its resulting data set
//                                 to DIR/STEP.dcs and its report to DIR/STEP.txt, so two
//                                 versions of the program can be compared byte for byte
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataToolTables.h"
#include "FreshProcesses.h"
#include "RunCounters.h"
#include "base/MemoryReuse.h"
#include "datafile/NativeFile.h"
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

// The data a step starts from, made before any timing.
struct Inputs {
  Stats1::DataTable current, other, recode, missing;
};

std::string Counts(const Transform::Result& c) {
  return "written " + std::to_string(c.written) + ", unusable " + std::to_string(c.unusable);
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
      {"combine",
       [](Inputs& in) {
         return Recoded(std::move(in.recode), [](const Stats1::DataTable& t) {
           return Transform::CombineResult(Transform::ColumnOf(t, 1), Transform::ColumnOf(t, 1), '/');
         });
       }},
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
      {"combine_missing",
       [](Inputs& in) {
         return Recoded(std::move(in.missing), [](const Stats1::DataTable& t) {
           return Transform::CombineResult(Transform::ColumnOf(t, 1), Transform::ColumnOf(t, 2), '/');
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
enum class Source { Current, CurrentAndOther, Recode, Missing };
Source SourceOf(const Step& s) {
  const std::string name = s.name;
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
  return in;
}

Inputs Make(const Step& s) {
  Inputs made;
  const Source from = SourceOf(s);
  if (from == Source::Current || from == Source::CurrentAndOther) made.current = bench::MakeToolTable(false);
  if (from == Source::CurrentAndOther) made.other = bench::MakeToolTable(true);
  if (from == Source::Recode) made.recode = bench::MakeRecodeTable();
  if (from == Source::Missing) made.missing = bench::MakeMissingTable();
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
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const Step& s : Steps()) std::printf("%s\n", s.name);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) {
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

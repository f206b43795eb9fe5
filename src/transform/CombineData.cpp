#include "transform/CombineData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "base/OutOfMemory.h"
#include "model/Text.h"

namespace Transform {

namespace {

std::string NameKey(const Stats1::DataTable& t, std::int64_t col) {
  return Text::Fold(Text::TrimView(t.Cell(Stats1::kNameRow, col)));
}

// The other file's records by ID under the one value order's equivalence (numbers by
// value, so 7 and 7.0 are one ID; texts trimmed, case ignored), built in one pass and
// asked once per case. Numeric IDs, the common kind, need no key built per record:
// whole numbers in a range not much wider than the records (case numbers, codes) index
// a table of record numbers directly, others sit in an open-addressing table of record
// numbers compared through the ID column's cached numbers; text IDs go by their folded
// letters.
class RecordIndex {
 public:
  RecordIndex(Stats1::DataTable::ColumnView ids, std::size_t records) : ids_(ids) {
    double lo = 0, hi = -1;
    bool whole = true;
    for (std::size_t i = 0; i < records && whole; ++i) {
      const double num = ids.Num(i);
      if (num != num) continue;
      whole = num == std::floor(num) && std::fabs(num) <= kExactWhole;
      if (hi < lo) lo = hi = num;
      lo = std::min(lo, num);
      hi = std::max(hi, num);
    }
    direct_ = whole && hi >= lo && hi - lo < 2.0 * static_cast<double>(records) + 64;
    std::size_t cap = 16;
    if (direct_) {
      lo_ = lo, hi_ = hi;
      cap = static_cast<std::size_t>(hi - lo) + 1;
    } else {
      while (cap < records + records / 2 + 1) cap <<= 1;
    }
    slots_.assign(cap, kEmpty);
    mask_ = cap - 1;
  }
  // Adds a record with a non-empty ID; false when an earlier record had that ID (this one replaces it).
  bool Put(std::size_t record) {
    const double num = ids_.Num(record);
    if (num == num) {
      std::size_t at = direct_ ? static_cast<std::size_t>(num - lo_) : Slot(num);
      const bool fresh = slots_[at] == kEmpty;
      slots_[at] = static_cast<std::uint32_t>(record);
      return fresh;
    }
    return texts_.insert_or_assign(Folded(ids_.Cell(record)), record).second;
  }
  // The record of an ID, or -1.
  std::int64_t Find(std::string_view cell, double num) const {
    if (num == num) {
      std::uint32_t r = kEmpty;
      if (!direct_) r = slots_[Slot(num)];
      else if (num >= lo_ && num <= hi_ && num == std::floor(num)) r = slots_[static_cast<std::size_t>(num - lo_)];
      return r == kEmpty ? -1 : static_cast<std::int64_t>(r);
    }
    const auto it = texts_.find(Folded(cell));
    return it == texts_.end() ? -1 : static_cast<std::int64_t>(it->second);
  }
  static constexpr std::size_t kMaxRecords = 0xFFFFFFFEu;
  // Whether case i holds no ID: a number is one, and its text (which a column of
  // numbers would make) is not read.
  static bool NoId(const Stats1::DataTable::ColumnView& ids, std::size_t i) {
    const double num = ids.Num(i);
    return num != num && Text::TrimView(ids.Cell(i)).empty();
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  // Whole numbers up to here are exact, and so is the distance between two of them in range.
  static constexpr double kExactWhole = 9007199254740992.0;  // 2^53
  static std::string Folded(std::string_view cell) { return Text::Fold(Text::TrimView(cell)); }
  // The slot that holds num's record, or the empty slot where it would go.
  std::size_t Slot(double num) const {
    if (num == 0) num = 0;  // -0 and 0 are one value
    std::uint64_t h;
    std::memcpy(&h, &num, sizeof h);
    h ^= h >> 33, h *= 0xff51afd7ed558ccdULL, h ^= h >> 33, h *= 0xc4ceb9fe1a85ec53ULL, h ^= h >> 33;
    for (std::size_t at = h & mask_;; at = (at + 1) & mask_) {
      const std::uint32_t r = slots_[at];
      if (r == kEmpty || ids_.Num(r) == num) return at;
    }
  }

  Stats1::DataTable::ColumnView ids_;
  bool direct_ = false;  // slots_ indexed by the whole number less lo_
  double lo_ = 0, hi_ = 0;
  Stats1::BigArray<std::uint32_t> slots_;
  std::size_t mask_ = 0;
  std::unordered_map<std::string, std::size_t> texts_;
};

}  // namespace

namespace {
// Appends the other cases to current, copying from the other table, or taking its
// cells when `giving` is that table.
AppendReport Append(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, const DataSetRef& other,
                    Stats1::DataTable* giving) {
  struct {
    AppendReport report;
    std::int64_t cases = 0;
  } res;
  const Stats1::DataTable& o = *other.table;
  // The other file's columns by name key, the first of a name used.
  std::unordered_map<std::string, std::int64_t> byName;
  std::unordered_set<std::string> reportedDup;
  for (std::int64_t j = 1; j <= other.vars; ++j) {
    const std::string key = NameKey(o, j);
    const auto [it, fresh] = byName.emplace(key, j);
    if (!fresh && reportedDup.insert(key).second)  // named as the first of them, the one used
      res.report.duplicates.emplace_back(Text::TrimView(o.Cell(Stats1::kNameRow, it->second)));
  }
  std::vector<std::int64_t> source(static_cast<std::size_t>(vars) + 1, 0);
  std::unordered_set<std::int64_t> taken;
  for (std::int64_t b = 1; b <= vars; ++b) {
    const auto it = byName.find(NameKey(current, b));
    const std::string name(current.Cell(Stats1::kNameRow, b));
    if (it == byName.end()) {
      res.report.currentOnly.push_back(name);
      continue;
    }
    source[static_cast<std::size_t>(b)] = it->second;
    taken.insert(it->second);
    res.report.matched.push_back(name);
  }
  for (std::int64_t j = 1; j <= other.vars; ++j)
    if (!taken.count(j)) res.report.otherNotTaken.emplace_back(o.Cell(Stats1::kNameRow, j));

  const std::int64_t first = Stats1::kFirstCaseRow + cases;
  res.cases = cases + other.cases;
  if (current.ColBound() < vars) current.Redim(current.RowBound(), vars);
  current.Redim(first - 1, current.ColBound());
  if (giving)
    current.AppendCasesFrom(std::move(*giving), source, static_cast<std::size_t>(other.cases));
  else
    current.AppendCasesFrom(o, source, static_cast<std::size_t>(other.cases));
  res.report.casesAdded = other.cases;
  return res.report;
}

AppendResult AppendResultOf(Stats1::DataTable& current, std::int64_t cases, AppendReport report) {
  AppendResult res;
  res.report = std::move(report);
  res.cases = cases + res.report.casesAdded;
  res.table = std::move(current);
  return res;
}
}  // namespace

AppendResult AppendCases(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, const DataSetRef& other) {
  return AppendResultOf(current, cases, Append(current, vars, cases, other, nullptr));
}

AppendResult AppendCases(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, Stats1::DataTable&& other,
                         std::int64_t otherVars, std::int64_t otherCases) {
  return AppendResultOf(current, cases, AppendInto(current, vars, cases, std::move(other), otherVars, otherCases));
}

AppendReport AppendInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, const DataSetRef& other) {
  return Append(current, vars, cases, other, nullptr);
}

AppendReport AppendInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, Stats1::DataTable&& other,
                        std::int64_t otherVars, std::int64_t otherCases) {
  return Append(current, vars, cases, {&other, otherVars, otherCases}, &other);
}

namespace {
// The current cases matched to the other file's records where the cases' IDs are the
// whole numbers from the first case's on, one a case in order (record numbers), and every
// record's ID is one of them or empty: record r goes straight to the case of its ID, with
// no index, a later record of an ID replacing an earlier one. False, with nothing
// counted, where the IDs are not so.
bool MatchCasesInOrder(Stats1::DataTable::ColumnView ids, std::int64_t cases, Stats1::DataTable::ColumnView otherIds,
                       std::int64_t records, MergeResult& res, Stats1::BigArray<std::uint32_t>& match) {
  if (cases <= 0 || ids.NumberCount() < static_cast<std::size_t>(cases)) return false;
  const double* num = ids.Numbers();
  const double first = num[0];
  // (Whole numbers this far from 0 and the cases' count past them are exact.)
  if (!(first == std::floor(first) && std::fabs(first) <= 4503599627370496.0)) return false;  // 2^52
  for (std::int64_t i = 1; i < cases; ++i)
    if (num[i] != first + static_cast<double>(i)) return false;
  const double last = first + static_cast<double>(cases - 1);
  for (std::int64_t r = 0; r < records; ++r) {
    const double id = otherIds.Num(static_cast<std::size_t>(r));
    if (id == id ? !(id >= first && id <= last && id == std::floor(id))
                 : !RecordIndex::NoId(otherIds, static_cast<std::size_t>(r)))
      return false;
  }
  match.assign(static_cast<std::size_t>(cases), Stats1::DataTable::kNoCase);
  std::int64_t withId = 0;
  for (std::int64_t r = 0; r < records; ++r) {
    const double id = otherIds.Num(static_cast<std::size_t>(r));
    if (id != id) continue;
    ++withId;
    std::uint32_t& m = match[static_cast<std::size_t>(id - first)];
    res.report.duplicateIds += m != Stats1::DataTable::kNoCase;
    m = static_cast<std::uint32_t>(r);
  }
  // Every ID given names a case: each record that no later one replaced is used.
  res.report.matchedCases = withId - res.report.duplicateIds;
  res.report.unmatchedCases = cases - res.report.matchedCases;
  res.report.unusedRecords = 0;
  return true;
}

// The current cases matched to the other file's records: per case its record or kNoCase,
// and the report's counts; false, with the reason in res.error, when the merge is refused.
bool MatchRecords(const Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                  const DataSetRef& other, MergeResult& res, Stats1::BigArray<std::uint32_t>& match,
                  std::int64_t& otherIdColumn) {
  const Stats1::DataTable& o = *other.table;
  if (idColumn < 1 || idColumn > vars) {
    res.error = "Please select a record ID variable to proceed.";
    return false;
  }
  const std::string key = NameKey(current, idColumn);
  std::int64_t k = 0;
  for (std::int64_t j = 1; j <= other.vars && k == 0; ++j)
    if (NameKey(o, j) == key) k = j;
  if (k == 0) {
    res.error = "The other file has no variable named " + std::string(Text::TrimView(current.Cell(Stats1::kNameRow, idColumn))) +
                ", the record ID variable. Nothing was merged.";
    return false;
  }

  if (static_cast<std::size_t>(other.cases) > RecordIndex::kMaxRecords) {
    res.error = "The other file has too many records to merge.";
    return false;
  }
  otherIdColumn = k;
  const auto otherIds = o.View(k);
  if (MatchCasesInOrder(current.View(idColumn), cases, otherIds, other.cases, res, match)) return true;
  // The other file's records by ID; a later record with the same ID replaces an earlier one.
  RecordIndex records(otherIds, static_cast<std::size_t>(other.cases));
  std::int64_t withId = 0;
  for (std::int64_t i = 0; i < other.cases; ++i) {
    if (RecordIndex::NoId(otherIds, static_cast<std::size_t>(i))) continue;
    ++withId;
    if (!records.Put(static_cast<std::size_t>(i))) ++res.report.duplicateIds;
  }

  // (The index and the matches lie in large-page blocks: a first run faults them in 2 MB
  // at a time, where the heap would take them a small page at a time.)
  match.assign(static_cast<std::size_t>(cases), Stats1::DataTable::kNoCase);
  // Records used, counted as first used: those never used match no case or were replaced.
  std::vector<std::uint64_t> used((static_cast<std::size_t>(other.cases) + 63) / 64, 0);
  std::int64_t usedCount = 0;
  const auto ids = current.View(idColumn);
  for (std::int64_t r = 0; r < cases; ++r) {
    const std::size_t i = static_cast<std::size_t>(r);
    if (RecordIndex::NoId(ids, i)) continue;
    const double num = ids.Num(i);
    const std::int64_t rec = records.Find(num == num ? std::string_view() : ids.Cell(i), num);
    if (rec < 0) continue;
    match[i] = static_cast<std::uint32_t>(rec);
    std::uint64_t& u = used[static_cast<std::size_t>(rec) / 64];
    const std::uint64_t bit = std::uint64_t{1} << (rec % 64);
    usedCount += !(u & bit);
    u |= bit;
    ++res.report.matchedCases;
  }
  res.report.unmatchedCases = cases - res.report.matchedCases;
  res.report.unusedRecords = withId - res.report.duplicateIds - usedCount;
  return true;
}

// The new variables' header rows and room for their cells; the columns other's
// variables go to.
std::vector<std::int64_t> AddVariables(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases,
                                       const DataSetRef& other, MergeResult& res) {
  res.vars = vars + other.vars;
  current.Redim(std::max(current.RowBound(), Stats1::kFirstCaseRow - 1 + cases), std::max(current.ColBound(), res.vars));
  std::vector<std::int64_t> fromCols(static_cast<std::size_t>(res.vars) + 1, 0);
  for (std::int64_t j = 1; j <= other.vars; ++j) {
    const std::int64_t c = vars + j;
    for (std::int64_t row = 1; row < Stats1::kFirstCaseRow; ++row) current.Set(row, c, other.table->Cell(row, j));
    fromCols[static_cast<std::size_t>(c)] = j;
  }
  res.report.variablesAdded = other.vars;
  res.ok = true;
  return fromCols;
}
}  // namespace

MergeResult MergeByRecordId(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                            const DataSetRef& other) {
  MergeResult res = MergeInto(current, vars, cases, idColumn, other);
  if (res.ok) res.table = std::move(current);
  return res;
}

MergeResult MergeByRecordId(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                            Stats1::DataTable&& other, std::int64_t otherVars, std::int64_t otherCases) {
  MergeResult res = MergeInto(current, vars, cases, idColumn, std::move(other), otherVars, otherCases);
  if (res.ok) res.table = std::move(current);
  return res;
}

namespace {
// Runs `add`, which writes the new variables into columns vars + 1 .. vars + count. Should
// memory run out part way, those of them within the table's old bounds, which a Redim back
// to those bounds keeps, are emptied again (which takes no memory) before the failure goes on.
template <class Add>
void AddOrEmpty(Stats1::DataTable& current, std::int64_t vars, std::int64_t count, Add add) {
  try {
    add();
  } catch (...) {
    if (Memory::RanOut())
      for (std::int64_t c = vars + 1; c <= std::min(vars + count, current.ColBound()); ++c) current.EmptyColumn(c);
    throw;
  }
}
}  // namespace

MergeResult MergeInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                      const DataSetRef& other) {
  MergeResult res;
  Stats1::BigArray<std::uint32_t> match;
  std::int64_t otherId = 0;
  if (!MatchRecords(current, vars, cases, idColumn, other, res, match, otherId)) return res;
  AddOrEmpty(current, vars, other.vars, [&] {
    AddVariables(current, vars, cases, other, res);
    for (std::int64_t j = 1; j <= other.vars; ++j)
      current.GatherCases(vars + j, 0, *other.table, j, {match.data(), match.size()});
  });
  return res;
}

MergeResult MergeInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                      Stats1::DataTable&& other, std::int64_t otherVars, std::int64_t otherCases) {
  MergeResult res;
  const DataSetRef ref{&other, otherVars, otherCases};
  Stats1::BigArray<std::uint32_t> match;
  std::int64_t otherId = 0;
  if (!MatchRecords(current, vars, cases, idColumn, ref, res, match, otherId)) return res;
  AddOrEmpty(current, vars, otherVars, [&] {
    const std::vector<std::int64_t> fromCols = AddVariables(current, vars, cases, ref, res);
    // A case's new ID is the number that found its record: written from the current IDs.
    current.GatherCasesFrom(std::move(other), fromCols, {match.data(), match.size()}, idColumn, otherId);
  });
  return res;
}

namespace {
std::string Names(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) {
    if (!s.empty()) s += ", ";
    s += n.empty() ? "(no name)" : n;
  }
  return s;
}
std::string Count(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string AppendReportText(const AppendReport& r) {
  std::string s = Count(r.casesAdded, "case was", "cases were") + " added.";
  auto line = [&](const char* head, const std::vector<std::string>& names) {
    if (!names.empty()) s += "\n" + std::string(head) + Names(names);
  };
  line("Variables that took the other file's values: ", r.matched);
  line("Variables without a namesake in the other file (empty in the added cases): ", r.currentOnly);
  line("Variables of the other file not taken: ", r.otherNotTaken);
  line("Names the other file holds more than once (the first was used): ", r.duplicates);
  return s;
}

std::string MergeReportText(const MergeReport& r) {
  std::string s = Count(r.variablesAdded, "variable was", "variables were") + " added.";
  s += "\n" + Count(r.matchedCases, "case found its record", "cases found their record") + ".";
  if (r.unmatchedCases > 0)
    s += "\n" + Count(r.unmatchedCases, "case has", "cases have") + " no record (empty in the new variables).";
  if (r.unusedRecords > 0)
    s += "\n" + Count(r.unusedRecords, "record of the other file matches", "records of the other file match") +
         " no case.";
  if (r.duplicateIds > 0)
    s += "\n" + Count(r.duplicateIds, "record repeats", "records repeat") +
         " an earlier record's ID (the last record of an ID was used).";
  return s;
}

}  // namespace Transform

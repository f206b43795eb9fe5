#pragma once
// Appending another data set's cases and merging its variables by a record ID, as
// plain functions: the current table and the other one in, the new table and a
// report out. The current table's header rows (notes in row 0, names, labels, value
// labels, missing-value rules) are kept as they are.
#include <cstdint>
#include <string>
#include <vector>

#include "model/DataTable.h"

namespace Transform {

// A data set as the functions see it: the table and its counts.
struct DataSetRef {
  const Stats1::DataTable* table = nullptr;
  std::int64_t vars = 0;
  std::int64_t cases = 0;
};

struct AppendReport {
  std::vector<std::string> matched;        // current variables that took the other file's values
  std::vector<std::string> currentOnly;    // current variables without a namesake (empty in the new cases)
  std::vector<std::string> otherNotTaken;  // other-file variables no current variable is named as
  std::vector<std::string> duplicates;     // names the other file holds more than once (the first is used)
  std::int64_t casesAdded = 0;
};

struct AppendResult {
  Stats1::DataTable table;  // the current cases, then the other file's
  std::int64_t cases = 0;
  AppendReport report;
};

// Variables are matched by name, blanks around it removed and letter case ignored.
// Exactly the other data set's cases are added, after the current last case.
AppendResult AppendCases(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, const DataSetRef& other);
// The same in place: current takes the other cases after its last one. Should memory
// run out part way (std::bad_alloc), Redim back to the old bounds restores it exactly.
AppendReport AppendInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, const DataSetRef& other);
// The same, taking the other table's cells where they can be moved over rather than
// copied (for a table not needed afterwards; it is left without them).
AppendResult AppendCases(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, Stats1::DataTable&& other,
                         std::int64_t otherVars, std::int64_t otherCases);
AppendReport AppendInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, Stats1::DataTable&& other,
                        std::int64_t otherVars, std::int64_t otherCases);
// The report as the user reads it after an append.
std::string AppendReportText(const AppendReport& report);

struct MergeReport {
  std::int64_t matchedCases = 0;      // current cases that found their record
  std::int64_t unmatchedCases = 0;    // current cases with no record (empty in the new variables)
  std::int64_t unusedRecords = 0;     // other-file records that match no current case
  std::int64_t duplicateIds = 0;      // other-file records whose ID an earlier record bore (the last is used)
  std::int64_t variablesAdded = 0;
};

struct MergeResult {
  bool ok = false;
  std::string error;  // why the merge was refused
  Stats1::DataTable table;
  std::int64_t vars = 0;
  MergeReport report;
};

// Adds every variable of the other data set after the current ones and gives each
// current case the values of the other record with the same ID. The ID variable of
// the other file is the first one named as the current ID variable (blanks around the
// name removed, case ignored); without one the merge is refused. IDs are the same
// value as the one value order has it (7 and 7.0 are one ID, texts are trimmed and
// compared ignoring case); an empty ID matches nothing. The case count stays.
MergeResult MergeByRecordId(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                            const DataSetRef& other);
// The same in place (the result's table stays empty): the new variables are added to
// current. Should memory run out part way, Redim back to the old bounds restores it.
MergeResult MergeInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                      const DataSetRef& other);
// The same, taking the other table's cells where they can serve rather than be copied
// (for a table not needed afterwards; it is left without them).
MergeResult MergeByRecordId(Stats1::DataTable current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                            Stats1::DataTable&& other, std::int64_t otherVars, std::int64_t otherCases);
MergeResult MergeInto(Stats1::DataTable& current, std::int64_t vars, std::int64_t cases, std::int64_t idColumn,
                      Stats1::DataTable&& other, std::int64_t otherVars, std::int64_t otherCases);
// The report as the user reads it after a merge.
std::string MergeReportText(const MergeReport& report);

}  // namespace Transform

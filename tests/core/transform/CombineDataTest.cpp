#include <gtest/gtest.h>

#include <algorithm>

#include "FailingAllocation.h"
#include "TransformTestSupport.h"
#include "transform/CombineData.h"

using Transform::DataSetRef;

TEST(AppendCases, NamesMatchTrimmedIgnoringCaseAndTheCurrentHeadersStay) {
  Stats1::DataTable cur = MakeTable({"A", "B", "C"}, {{"1", "2", "3"}});
  cur.Set(0, 2, "my notes");
  cur.Set(2, 1, "Label of A");
  const Stats1::DataTable other = MakeTable({" c ", "a", "z", "A"}, {{"30", "10", "99", "11"}, {"31", "", "98", "12"}});
  const auto res = Transform::AppendCases(std::move(cur), 3, 1, DataSetRef{&other, 4, 2});
  EXPECT_EQ(res.cases, 3);
  EXPECT_EQ(ColumnCells(res.table, 1, 3), (std::vector<std::string>{"1", "10", ""}));  // the first "a" supplies A
  EXPECT_EQ(ColumnCells(res.table, 2, 3), (std::vector<std::string>{"2", "", ""}));
  EXPECT_EQ(ColumnCells(res.table, 3, 3), (std::vector<std::string>{"3", "30", "31"}));
  EXPECT_EQ(res.table.Text(0, 2), "my notes");
  EXPECT_EQ(res.table.Text(2, 1), "Label of A");
  EXPECT_EQ(res.table.Text(15, 4), "");  // no variable added
  EXPECT_EQ(res.report.matched, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(res.report.currentOnly, (std::vector<std::string>{"B"}));
  EXPECT_EQ(res.report.otherNotTaken, (std::vector<std::string>{"z", "A"}));
  EXPECT_EQ(res.report.duplicates, (std::vector<std::string>{"a"}));
  EXPECT_EQ(res.report.casesAdded, 2);
}

// Names beyond Latin-1 match by Unicode's folding: Łódź is ŁÓDŹ, ł is not Ń.
TEST(AppendCases, NamesBeyondLatin1MatchAsUnicodeFoldsThem) {
  Stats1::DataTable cur = MakeTable({"Łódź", "Žena", "ł"}, {{"1", "2", "3"}});
  const Stats1::DataTable other = MakeTable({"Ń", "žENA", "ŁÓDŹ"}, {{"30", "20", "10"}});
  const auto res = Transform::AppendCases(std::move(cur), 3, 1, DataSetRef{&other, 3, 1});
  EXPECT_EQ(ColumnCells(res.table, 1, 2), (std::vector<std::string>{"1", "10"}));
  EXPECT_EQ(ColumnCells(res.table, 2, 2), (std::vector<std::string>{"2", "20"}));
  EXPECT_EQ(ColumnCells(res.table, 3, 2), (std::vector<std::string>{"3", ""}));
  EXPECT_EQ(res.report.matched, (std::vector<std::string>{"Łódź", "Žena"}));
  EXPECT_EQ(res.report.otherNotTaken, (std::vector<std::string>{"Ń"}));
}

// The command hands over the other table, which is not needed afterwards: its columns
// are moved, not copied, with the same table and report as a copy gives. Two current
// variables share a name, so one other column feeds both.
TEST(AppendCases, TakingTheOtherTableGivesWhatACopyGives) {
  const Stats1::DataTable cur = MakeTable({"A", "B", "a ", "C"}, {{"1", "2", "3", "text of eight"}});
  const Stats1::DataTable other =
      MakeTable({" c ", "a", "z", "A"}, {{"a longer text", "10", "99", "11"}, {"31", "", "98", "a long one"}});
  const auto copied = Transform::AppendCases(cur, 4, 1, DataSetRef{&other, 4, 2});
  Stats1::DataTable given = other;
  const auto taken = Transform::AppendCases(cur, 4, 1, std::move(given), 4, 2);
  EXPECT_EQ(taken.cases, copied.cases);
  for (std::int64_t c = 1; c <= 4; ++c) EXPECT_EQ(ColumnCells(taken.table, c, 3), ColumnCells(copied.table, c, 3));
  EXPECT_EQ(ColumnCells(taken.table, 3, 3), (std::vector<std::string>{"3", "10", ""}));
  EXPECT_EQ(ColumnCells(taken.table, 4, 3), (std::vector<std::string>{"text of eight", "a longer text", "31"}));
  EXPECT_EQ(AppendReportText(taken.report), AppendReportText(copied.report));
  EXPECT_EQ(taken.report.matched, (std::vector<std::string>{"A", "a ", "C"}));
}

TEST(AppendCases, AnEmptyOtherDataSetAddsNoCase) {
  Stats1::DataTable cur = MakeTable({"A"}, {{"1"}, {"2"}});
  const Stats1::DataTable other = MakeTable({"A"}, {});
  const auto res = Transform::AppendCases(std::move(cur), 1, 2, DataSetRef{&other, 1, 0});
  EXPECT_EQ(res.cases, 2);
  EXPECT_EQ(res.table.RowBound(), 17);
}

TEST(MergeByRecordId, IdsMatchAsOneValueAndTheReportCountsEveryRecord) {
  Stats1::DataTable cur = MakeTable({"id", "x"}, {{"7", "a"}, {" Ab ", "b"}, {"", "c"}, {"5", "d"}, {"7.0", "e"}});
  cur.Set(0, 2, "my notes");
  Stats1::DataTable other = MakeTable({"y", " ID "}, {{"first 7", "7"},
                                                      {"ab", "ab"},
                                                      {"empty", ""},
                                                      {"last 7", "07"},
                                                      {"lonely", "8"}});
  other.Set(0, 2, "other notes");
  other.Set(2, 1, "Label of y");
  other.Set(4, 1, "1=One");
  const auto res = Transform::MergeByRecordId(std::move(cur), 2, 5, 1, DataSetRef{&other, 2, 5});
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.vars, 4);
  EXPECT_EQ(res.table.Text(15, 3), "y");
  EXPECT_EQ(res.table.Text(15, 4), " ID ");
  EXPECT_EQ(res.table.Text(2, 3), "Label of y");
  EXPECT_EQ(res.table.Text(4, 3), "1=One");
  EXPECT_EQ(res.table.Text(0, 2), "my notes");
  EXPECT_EQ(ColumnCells(res.table, 3, 5), (std::vector<std::string>{"last 7", "ab", "", "", "last 7"}));
  EXPECT_EQ(ColumnCells(res.table, 2, 5), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(res.table.RowBound(), 20);  // no case added
  EXPECT_EQ(res.report.matchedCases, 3);
  EXPECT_EQ(res.report.unmatchedCases, 2);
  EXPECT_EQ(res.report.duplicateIds, 1);
  EXPECT_EQ(res.report.unusedRecords, 1);  // "8"
  EXPECT_EQ(res.report.variablesAdded, 2);
}

TEST(MergeByRecordId, RefusedWithoutANamesake) {
  Stats1::DataTable cur = MakeTable({"id", "x"}, {{"1", "a"}});
  const Stats1::DataTable other = MakeTable({"key"}, {{"1"}});
  const auto res = Transform::MergeByRecordId(std::move(cur), 2, 1, 1, DataSetRef{&other, 1, 1});
  EXPECT_FALSE(res.ok);
  EXPECT_NE(res.error.find("id"), std::string::npos);
}

// Thousands of records, so IDs share slots of the index: every case finds the record
// of its ID (numbers by value whatever their writing, texts trimmed and ignoring case),
// and none finds another's.
TEST(MergeByRecordId, ManyRecordsEachCaseFindsItsOwn) {
  const int kRecords = 5000;
  std::vector<std::vector<std::string>> otherRows, curRows;
  std::vector<std::string> want;
  for (int i = 0; i < kRecords; ++i) {
    const int id = (i * 7919) % kRecords;  // shuffled
    otherRows.push_back({id % 5 == 0 ? "K" + std::to_string(id) : std::to_string(id) + (id % 3 ? "" : ".0"),
                         "r" + std::to_string(id)});
  }
  otherRows.push_back({"-0", "negative zero"});
  for (int id = 1; id < kRecords + 50; id += 3) {
    // Text IDs asked in other case and with blanks; numbers written another way.
    curRows.push_back({id % 5 == 0 ? " k" + std::to_string(id) + " " : std::to_string(id) + "e0"});
    want.push_back(id < kRecords ? "r" + std::to_string(id) : "");
  }
  curRows.push_back({"0"});
  want.push_back("negative zero");
  const auto cases = static_cast<std::int64_t>(curRows.size());
  Stats1::DataTable cur = MakeTable({"id"}, curRows);
  const Stats1::DataTable other = MakeTable({"ID", "v"}, otherRows);
  const auto res = Transform::MergeByRecordId(std::move(cur), 1, cases, 1,
                                              DataSetRef{&other, 2, static_cast<std::int64_t>(otherRows.size())});
  ASSERT_TRUE(res.ok) << res.error;
  EXPECT_EQ(ColumnCells(res.table, 3, cases), want);
  const auto found = static_cast<std::int64_t>(std::count_if(want.begin(), want.end(), [](auto& w) { return !w.empty(); }));
  EXPECT_EQ(res.report.matchedCases, found);
  EXPECT_EQ(res.report.unmatchedCases, cases - found);
  EXPECT_EQ(res.report.duplicateIds, 0);  // the ID 0 is the text "K0" once and the number "-0" once
  EXPECT_EQ(res.report.unusedRecords, kRecords + 1 - found);
}

// IDs of every form, merged with the other table copied and taken: whole numbers in a
// narrow range (indexed directly, or the cases' own numbers in order) or spread wide,
// with fractions, as texts or mixed with texts; repeated, empty and unmatched IDs. Each
// case gets its record's cell as typed.
TEST(MergeByRecordId, EveryFormOfIdFindsItsRecordCopiedOrTaken) {
  const struct {
    const char* name;
    std::vector<std::string> otherIds, currentIds;
    std::vector<std::string> want;  // the cell each current case gets
    std::int64_t unused, duplicates;
  } forms[] = {
      {"narrow whole numbers",
       {"3", "0", "2", "1", "", "2.0", "5"},
       {"2", "-0", "6", "-1", "2.5", "", "1e0", "5", "1e300", "x"},
       {"r5", "r1", "", "", "", "", "r3", "r6", "", ""},
       1, 1},
      {"whole numbers spread wide", {"-1000000000", "7", "4000000000", "7"}, {"4e9", "7", "-1e9", "8"},
       {"r2", "r3", "r0", ""}, 0, 1},
      {"fractions", {"0.25", "1.5", "-2.75"}, {"1.50", "0.25", "0.3"}, {"r1", "r0", ""}, 1, 0},
      {"texts and numbers", {"Ab", "12", " c ", "ab"}, {"AB", "12.0", "C", "d"}, {"r3", "r1", "r2", ""}, 0, 1},
      // Texts beyond Latin-1 by Unicode's folding: ł is not Ń, ẞ is ß and not "ss".
      {"texts beyond Latin-1", {"Łódź", "Ńąka", "ŽENA", "ẞ", "Σοφος"}, {"łÓDŹ", "łąka", "žena", "ß", "ss", "ΣΟΦΟΣ"},
       {"r0", "", "r2", "r3", "", "r4"}, 1, 0},
      {"no ID", {"", " "}, {"", "1"}, {"", ""}, 0, 0},
      // The cases numbered in order (matched with no index), and IDs that such a match
      // cannot take: a record past the cases, records of text.
      {"cases numbered in order", {"5", "3", "4", "3.0", "", "6"}, {"3", "4", "5", "6"}, {"r3", "r2", "r0", "r5"}, 0, 1},
      {"cases in order, a record past them", {"2", "1", "9"}, {"1", "2"}, {"r1", "r0"}, 1, 0},
      {"cases in order, records of text", {"1", "a", "A"}, {"1"}, {"r0"}, 1, 1},
  };
  for (const auto& c : forms) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> otherRows, curRows;
    for (std::size_t i = 0; i < c.otherIds.size(); ++i)
      otherRows.push_back({c.otherIds[i], "r" + std::to_string(i), i % 2 ? "1.50" : std::to_string(i)});
    for (const auto& id : c.currentIds) curRows.push_back({id, "mine"});
    const auto cases = static_cast<std::int64_t>(curRows.size()), records = static_cast<std::int64_t>(otherRows.size());
    const Stats1::DataTable cur = MakeTable({"id", "x"}, curRows);
    const Stats1::DataTable other = MakeTable({"ID", "v", "w"}, otherRows);
    const auto copied = Transform::MergeByRecordId(cur, 2, cases, 1, DataSetRef{&other, 3, records});
    Stats1::DataTable given = other;
    const auto taken = Transform::MergeByRecordId(cur, 2, cases, 1, std::move(given), 3, records);
    for (const auto* res : {&copied, &taken}) {
      ASSERT_TRUE(res->ok) << res->error;
      EXPECT_EQ(ColumnCells(res->table, 4, cases), c.want);
      std::vector<std::string> w;  // the other's third column, "1.50" as typed
      for (const auto& v : c.want) w.push_back(v.empty() ? "" : v[1] % 2 ? "1.50" : v.substr(1));
      EXPECT_EQ(ColumnCells(res->table, 5, cases), w);
      EXPECT_EQ(ColumnCells(res->table, 2, cases), std::vector<std::string>(c.currentIds.size(), "mine"));
      const auto found = static_cast<std::int64_t>(std::count_if(c.want.begin(), c.want.end(), [](auto& v) { return !v.empty(); }));
      EXPECT_EQ(res->report.matchedCases, found);
      EXPECT_EQ(res->report.unusedRecords, c.unused);
      EXPECT_EQ(res->report.duplicateIds, c.duplicates);
    }
    for (std::int64_t col = 3; col <= 5; ++col)
      EXPECT_EQ(ColumnCells(taken.table, col, cases), ColumnCells(copied.table, col, cases));
    EXPECT_EQ(Transform::MergeReportText(taken.report), Transform::MergeReportText(copied.report));
  }
}

// A merge that runs out of memory at any allocation, with the other file copied or taken,
// leaves the current data set as it was once its bounds are put back (as the command does):
// the columns the new variables took lie within those bounds, header rows and cells.
TEST(MergeByRecordId, RunningOutPartWayLeavesTheDataSetAsItWas) {
  if (!testsupport::AllocationFailuresAvailable()) GTEST_SKIP() << "no failing allocation under a sanitizer";
  std::vector<std::vector<std::string>> curRows, otherRows;
  for (int i = 0; i < 30; ++i) {
    curRows.push_back({std::to_string(i + 1), "c" + std::to_string(i)});
    otherRows.push_back({std::to_string(30 - i), std::to_string(i) + ".5", i % 4 ? "t" + std::to_string(i) : "1.50"});
  }
  const Stats1::DataTable cur = MakeTable({"id", "x"}, curRows);
  const Stats1::DataTable other = MakeTable({"ID", "v", "w"}, otherRows);
  const auto cells = [](const Stats1::DataTable& t) {
    std::vector<std::string> all;
    for (std::int64_t c = 0; c <= t.ColBound(); ++c)
      for (std::int64_t r = 0; r <= t.RowBound(); ++r) all.emplace_back(t.Cell(r, c));
    return all;
  };
  const std::vector<std::string> before = cells(cur);
  for (const bool taking : {false, true}) {
    SCOPED_TRACE(taking ? "taken" : "copied");
    for (std::int64_t nth = 1;; ++nth) {
      Stats1::DataTable t = cur, given = other;
      const std::int64_t rows = t.RowBound(), cols = t.ColBound();
      testsupport::FailAllocation(nth);
      try {
        if (taking) Transform::MergeInto(t, 2, 30, 1, std::move(given), 3, 30);
        else Transform::MergeInto(t, 2, 30, 1, DataSetRef{&other, 3, 30});
      } catch (const std::bad_alloc&) {
        t.Redim(rows, cols);
      }
      testsupport::FailAllocation(0);
      if (!testsupport::AllocationFailed()) break;
      ASSERT_EQ(cells(t), before) << "allocation " << nth;
    }
  }
}

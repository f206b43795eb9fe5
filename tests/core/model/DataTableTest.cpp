#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/DataTable.h"
#include "model/Text.h"

using Stats1::DataTable;

TEST(DataTable, CellsAndNumericCacheStayInStep) {
  DataTable t(20, 3);
  t.Set(15, 1, "age");
  t.Set(16, 1, "42");
  t.Set(17, 1, " 7.5 ");
  t.Set(18, 1, "NA");
  EXPECT_EQ(t.Cell(15, 1), "age");
  EXPECT_EQ(t.Num(16, 1), 42);
  EXPECT_EQ(t.Num(17, 1), 7.5);
  EXPECT_TRUE(std::isnan(t.Num(18, 1)));
  EXPECT_TRUE(std::isnan(t.Num(19, 1)));  // empty
  // Overwrite shorter, longer and empty: text and number follow.
  t.Set(16, 1, "3");
  t.Set(17, 1, "123456789");
  t.Set(18, 1, "");
  EXPECT_EQ(t.Cell(16, 1), "3");
  EXPECT_EQ(t.Num(17, 1), 123456789);
  EXPECT_EQ(t.Cell(18, 1), "");
  // Outside the table: empty and ignored.
  t.Set(99, 1, "x");
  t.Set(16, 9, "x");
  EXPECT_EQ(t.Cell(99, 1), "");
  EXPECT_EQ(t.Cell(16, 9), "");
  EXPECT_EQ(t.Cell(-1, 0), "");
}

TEST(DataTable, RowsAndColumnsMoveWithTheirCells) {
  DataTable t(18, 2);  // cases in rows 16..18
  for (int r = 16; r <= 18; ++r) {
    t.Set(r, 1, std::to_string(r));
    t.Set(r, 2, std::to_string(r).insert(0, 1, 'v'));
  }
  t.InsertRows(17, 2);
  EXPECT_EQ(t.RowBound(), 20);
  EXPECT_EQ(t.Cell(16, 1), "16");
  EXPECT_EQ(t.Cell(17, 1), "");
  EXPECT_EQ(t.Cell(19, 2), "v17");
  EXPECT_EQ(t.Num(20, 1), 18);
  t.DeleteRows(16, 3);
  EXPECT_EQ(t.RowBound(), 17);
  EXPECT_EQ(t.Cell(16, 2), "v17");
  t.Set(15, 2, "second");
  t.InsertColumn(1);
  EXPECT_EQ(t.ColBound(), 3);
  EXPECT_EQ(t.Cell(15, 3), "second");
  EXPECT_EQ(t.Cell(16, 1), "");
  t.DeleteColumn(1);
  EXPECT_EQ(t.Cell(16, 1), "17");
  t.Redim(16, 5);
  EXPECT_EQ(t.Cell(16, 2), "v17");
  EXPECT_EQ(t.Cell(17, 2), "");
}

TEST(DataTable, ManyRewritesKeepContentAndBoundedMemory) {
  DataTable t(1015, 1);
  for (int round = 0; round < 50; ++round)
    for (int r = 16; r <= 1015; ++r) t.Set(r, 1, std::string(static_cast<std::size_t>(1 + (r + round) % 20), 'a' + round % 26));
  for (int r = 16; r <= 1015; ++r) EXPECT_EQ(t.Cell(r, 1).size(), static_cast<std::size_t>(1 + (r + 49) % 20));
  EXPECT_LT(t.MemoryBytes(), 200000u);
}

TEST(DataTable, DecimalCommaRereadsNumbers) {
  DataTable t(17, 1);
  t.Set(16, 1, "3,5");
  t.Set(17, 1, "3.5");
  EXPECT_TRUE(std::isnan(t.Num(16, 1)));
  t.SetDecimalSeparator(',');
  EXPECT_EQ(t.Num(16, 1), 3.5);
  EXPECT_TRUE(std::isnan(t.Num(17, 1)));
}

TEST(DataTable, ColumnsWithoutCasesFollowRowChanges) {
  // Columns that never held a case cell take no room per row, yet behave as full ones.
  DataTable t(1015, 60);
  t.Set(16, 1, "a");
  EXPECT_LT(t.MemoryBytes(), 100000u);
  t.InsertRows(16, 5);
  t.Set(16, 60, "x");
  t.Set(1020, 59, "7");
  t.DeleteRows(17, 3);
  EXPECT_EQ(t.Cell(18, 1), "a");
  EXPECT_EQ(t.Cell(16, 60), "x");
  EXPECT_EQ(t.Num(1017, 59), 7);
  EXPECT_EQ(t.Cell(1017, 58), "");
  EXPECT_TRUE(std::isnan(t.Num(500, 30)));
  // The parsed missing-value rule moves with its column and follows the separator.
  t.Set(1, 2, "1,5|||||");
  EXPECT_EQ(t.Rule(2).textCodeCount, 1);
  t.InsertColumn(1);
  t.SetDecimalSeparator(',');
  EXPECT_EQ(t.Rule(3).numCodeCount, 1);
  EXPECT_EQ(t.Rule(3).numCodes[0], 1.5);
  EXPECT_TRUE(t.Rule(99).Empty());
}

TEST(DataTable, ShortAndLongCellsSurviveCopiesAndOverwrites) {
  // Seven bytes fit in the cell's reference; eight go to the arena.
  const std::string texts[] = {"a", "1234567", "12345678", "\xC3\xA9t\xC3\xA9", "caf\xC3\xA9 au lait", "-3.25e2"};
  DataTable copy;
  {
    DataTable t(16 + 5, 1);
    for (int i = 0; i < 6; ++i) t.Set(16 + i, 1, texts[i]);
    t.Set(17, 1, "12345678");  // short -> long
    t.Set(18, 1, "1234");      // long -> short
    copy = t;
  }
  EXPECT_EQ(copy.Cell(16, 1), "a");
  EXPECT_EQ(copy.Cell(17, 1), "12345678");
  EXPECT_EQ(copy.Cell(18, 1), "1234");
  EXPECT_EQ(copy.Num(18, 1), 1234);
  EXPECT_EQ(copy.Cell(19, 1), texts[3]);
  EXPECT_EQ(copy.Cell(20, 1), texts[4]);
  EXPECT_EQ(copy.Num(21, 1), -325);
  EXPECT_EQ(copy.View(1).Cell(4), texts[4]);
  EXPECT_EQ(copy.View(1).Cell(99), "");
}

// A cell holds any length: texts of 16 MiB and more are kept whole through typing,
// loading, copies within the column, overwrites, row deletion and compaction.
TEST(DataTable, CellsOfSixteenMebibytesAndMoreAreNeverCut) {
  const std::size_t kBoundary = (std::size_t{1} << 24) - 1;
  std::string big(kBoundary + 10, 'x');
  big.back() = 'E';
  std::string exact(kBoundary, 'y');
  DataTable t(16 + 4, 2);
  t.Set(16, 1, big);
  t.Set(17, 1, exact);
  t.Set(18, 1, "12345678");
  EXPECT_EQ(t.Cell(16, 1).size(), big.size());
  EXPECT_EQ(t.Cell(16, 1), big);
  EXPECT_EQ(t.Cell(17, 1), exact);
  EXPECT_EQ(t.Cell(18, 1), "12345678");
  // A long cell copied to another row of its own column (the text lives in the arena it grows).
  t.Set(19, 1, t.Cell(16, 1));
  EXPECT_EQ(t.Cell(19, 1), big);
  // Overwrites in both directions, then enough garbage for a compaction.
  t.Set(16, 1, "short but arena");
  t.Set(18, 1, big);
  EXPECT_EQ(t.Cell(16, 1), "short but arena");
  EXPECT_EQ(t.Cell(18, 1), big);
  t.DeleteRows(17, 1);
  EXPECT_EQ(t.Cell(17, 1), big);
  EXPECT_EQ(t.Cell(18, 1), big);
  EXPECT_EQ(t.View(1).Cell(2), big);
  // The loader's road.
  DataTable u(16 + 1, 1);
  u.ReserveCaseText(1, DataTable::ArenaBytesFor(big.size()) + 8);
  u.AppendCase(1, big);
  u.AppendCase(1, "abcdefgh");
  u.FinishAppend();
  EXPECT_EQ(u.Cell(16, 1), big);
  EXPECT_EQ(u.Cell(17, 1), "abcdefgh");
  EXPECT_EQ(DataTable::ArenaBytesFor(big.size()), big.size() + 8);
  // Cells copied down their own column while its arena grows keep text and number.
  DataTable down(16 + 999, 1);
  down.Set(16, 1, "12345.678901");
  for (int r = 17; r <= 16 + 999; ++r) down.Set(r, 1, down.Cell(r - 1, 1));
  EXPECT_EQ(down.Cell(16 + 999, 1), "12345.678901");
  EXPECT_EQ(down.Num(16 + 999, 1), 12345.678901);
}

// Appending another table's cases: each column grows once and takes its source
// column's cells as they are held (short in the reference, long in its arena), or
// empty cells; numbers re-read when the other table reads numbers with a decimal comma.
TEST(DataTable, AppendedCasesComeFromTheirSourceColumnsOrStayEmpty) {
  DataTable cur(16 + 1, 5);  // two cases; column 3 has no case cell yet, column 5 none at all
  cur.Set(16, 1, "1");
  cur.Set(17, 1, "a long text here");
  cur.Set(16, 2, "x");
  cur.Set(16, 4, "kept");
  DataTable other(16 + 2, 3, ',');
  const char* cells[3][3] = {{"2,5", "short", "longer than seven"}, {"", "7", "0,25"}, {"abcdefgh", "", "3"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) other.Set(16 + r, c + 1, cells[r][c]);
  // Column 1 from other's 3, 2 from none, 3 from other's 1, 4 from a column past other's, 5 from 2.
  const std::vector<std::int64_t> from = {0, 3, 0, 1, 9, 2};
  cur.AppendCasesFrom(other, from, 3);
  ASSERT_EQ(cur.RowBound(), 16 + 4);
  struct Expect {
    std::int64_t col;
    std::vector<std::string> texts;
  };
  for (const Expect& e : std::vector<Expect>{{1, {"1", "a long text here", "longer than seven", "0,25", "3"}},
                                             {2, {"x", "", "", "", ""}},
                                             {3, {"", "", "2,5", "", "abcdefgh"}},
                                             {4, {"kept", "", "", "", ""}},
                                             {5, {"", "", "short", "7", ""}}}) {
    for (std::size_t i = 0; i < e.texts.size(); ++i)
      EXPECT_EQ(cur.Cell(16 + static_cast<std::int64_t>(i), e.col), e.texts[i]) << "column " << e.col << " case " << i;
  }
  // The cache follows this table's decimal point: "2,5" and "0,25" are texts here.
  EXPECT_TRUE(std::isnan(cur.Num(18, 3)));
  EXPECT_TRUE(std::isnan(cur.Num(19, 1)));
  EXPECT_EQ(cur.Num(20, 1), 3);
  EXPECT_EQ(cur.Num(19, 5), 7);
  EXPECT_EQ(cur.Num(16, 1), 1);
  // The grown cells behave as any other: overwritten, rows deleted, the table shrunk back.
  cur.Set(18, 1, "changed");
  cur.DeleteRows(16, 1);
  EXPECT_EQ(cur.Cell(17, 1), "changed");
  EXPECT_EQ(cur.Cell(18, 1), "0,25");
  cur.Redim(16 + 1, 5);
  EXPECT_EQ(cur.Cell(16, 1), "a long text here");
  EXPECT_EQ(cur.Cell(17, 1), "changed");
  // Same decimal separator: numbers are taken from the other table's cache.
  DataTable dot(16, 1);
  DataTable src(16, 1);
  src.Set(16, 1, "12345.678901");
  dot.AppendCasesFrom(src, std::vector<std::int64_t>{0, 1}, 1);
  EXPECT_EQ(dot.Cell(17, 1), "12345.678901");
  EXPECT_EQ(dot.Num(17, 1), 12345.678901);
  EXPECT_EQ(dot.Cell(16, 1), "");
}

// Gathering cases into a column without case cells writes every cell once: the
// gathered ones, and empty ones before and after them.
TEST(DataTable, GatheredCasesFillAFreshColumn) {
  DataTable src(16 + 3, 1);
  const char* texts[] = {"10", "a long text here", "", "x"};
  for (int r = 0; r < 4; ++r) src.Set(16 + r, 1, texts[r]);
  DataTable t(16 + 5, 2);
  t.Set(16, 1, "keep");
  const std::vector<std::int64_t> order = {3, -1, 1, 0, 7};
  t.GatherCases(2, 1, src, 1, order);
  const std::vector<std::string> want = {"", "x", "", "a long text here", "10", ""};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(t.Cell(16 + static_cast<std::int64_t>(i), 2), want[i]) << i;
  EXPECT_EQ(t.Num(20, 2), 10);
  EXPECT_TRUE(std::isnan(t.Num(16, 2)));
  EXPECT_EQ(t.Cell(16, 1), "keep");
}

namespace {
// Every case cell's cached number, through Num and through the column view, is its
// text read under the table's decimal separator.
void ExpectNumbersFollowTexts(const DataTable& t, const std::string& what) {
  for (std::int64_t c = 0; c <= t.ColBound(); ++c) {
    const DataTable::ColumnView view = t.View(c);
    for (std::int64_t r = Stats1::kFirstCaseRow; r <= t.RowBound(); ++r) {
      double want;
      if (!Text::ParseNumber(t.Cell(r, c), want, t.DecimalSeparator())) want = NAN;
      const double got = t.Num(r, c), viewed = view.Num(static_cast<std::size_t>(r - Stats1::kFirstCaseRow));
      const bool same = std::isnan(want) ? std::isnan(got) && std::isnan(viewed) : got == want && viewed == want;
      EXPECT_TRUE(same) << what << ": row " << r << " column " << c << " \"" << t.Cell(r, c) << "\" read " << got
                        << " / " << viewed;
    }
  }
}
}  // namespace

// A column that holds no number keeps no numeric cache; whichever write brings a number
// into it (or a decimal separator under which its texts read as numbers), the numbers
// read are those of the texts.
TEST(DataTable, NumbersFollowTextsThroughEveryWrite) {
  // Cases 0..3: column 1 texts, column 2 numbers, column 3 with no case cell,
  // column 4 texts that read as numbers under a decimal comma.
  auto start = [] {
    DataTable t(16 + 3, 4);
    const char* cells[4][4] = {{"ab", "1", "", "3,5"}, {"a long text", "2.5", "", "x"}, {"", "", "", "1,25"}, {"c", "-4", "", ""}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) t.Set(16 + r, c + 1, cells[r][c]);
    return t;
  };
  DataTable numbers(16 + 2, 1), texts(16 + 2, 1), comma(16 + 2, 1, ',');
  for (int r = 0; r < 3; ++r) {
    numbers.Set(16 + r, 1, std::to_string(r * 10) + ".5");
    texts.Set(16 + r, 1, r == 1 ? "a longer text" : "t");
    comma.Set(16 + r, 1, std::to_string(r) + ",75");
  }
  const std::vector<std::string> mixed = {"", "7", "word", "8.25"};
  const std::vector<std::string_view> words = {"p", "", "a long word here"};
  struct Sequence {
    const char* what;
    std::function<void(DataTable&)> run;
  };
  const Sequence sequences[] = {
      {"as built", [](DataTable&) {}},
      {"a text column gets a number", [](DataTable& t) { t.Set(18, 1, "12"); }},
      {"a number overwritten by text", [](DataTable& t) { t.Set(16, 2, "one"), t.Set(17, 2, "a long text now"); }},
      {"an empty column gets a number", [](DataTable& t) { t.Set(19, 3, "3e2"); }},
      {"cases written over a text column", [&](DataTable& t) { t.WriteCases(1, mixed); }},
      {"text cases written over a fresh column", [&](DataTable& t) { t.WriteCases(3, words); }},
      {"a decimal comma", [](DataTable& t) { t.SetDecimalSeparator(','); }},
      {"a decimal comma and back", [](DataTable& t) { t.SetDecimalSeparator(','), t.SetDecimalSeparator('.'); }},
      {"a number in a row inserted into a text column",
       [](DataTable& t) { t.InsertRows(17, 2), t.Set(18, 1, "6"), t.Set(18, 3, "x"); }},
      {"rows deleted after a number came in", [](DataTable& t) { t.Set(19, 1, "9"), t.DeleteRows(16, 2); }},
      {"grown, then shrunk below its numbers", [](DataTable& t) { t.Redim(16 + 9, 5), t.Set(25, 5, "1"), t.Redim(17, 5); }},
      {"columns inserted, deleted and swapped",
       [](DataTable& t) { t.InsertColumn(2), t.Set(16, 2, "4"), t.SwapColumns(1, 3), t.DeleteColumn(4); }},
      {"cases copied from numbers into texts", [&](DataTable& t) { t.CopyCases(1, 1, numbers, 1, 0, 3); }},
      {"cases copied from texts into numbers", [&](DataTable& t) { t.CopyCases(2, 0, texts, 1, 0, 3); }},
      {"cases gathered into an empty column", [&](DataTable& t) { t.GatherCases(3, 0, numbers, 1, std::vector<std::int64_t>{2, -1, 0}); }},
      {"texts gathered into an empty column", [&](DataTable& t) { t.GatherCases(3, 1, texts, 1, std::vector<std::int64_t>{1, 0}); }},
      {"decimal-comma cases copied into texts", [&](DataTable& t) { t.CopyCases(1, 0, comma, 1, 0, 3); }},
      {"appended from a table with numbers",
       [&](DataTable& t) { t.AppendCasesFrom(numbers, std::vector<std::int64_t>{0, 1, 1, 1, 0}, 3); }},
      {"appended from a table of texts",
       [&](DataTable& t) { t.AppendCasesFrom(texts, std::vector<std::int64_t>{0, 1, 1, 1, 1}, 3); }},
      {"appended from a decimal-comma table",
       [&](DataTable& t) { t.AppendCasesFrom(comma, std::vector<std::int64_t>{0, 1, 0, 0, 1}, 2); }},
      {"appended, taking a table with numbers",
       [&](DataTable& t) { DataTable u = numbers; t.AppendCasesFrom(std::move(u), std::vector<std::int64_t>{0, 1, 0, 1, 1}, 3); }},
      {"appended, taking a table of texts",
       [&](DataTable& t) { DataTable u = texts; t.AppendCasesFrom(std::move(u), std::vector<std::int64_t>{0, 0, 1, 1, 1}, 3); }},
      {"appended, taking a decimal-comma table",
       [&](DataTable& t) { DataTable u = comma; t.AppendCasesFrom(std::move(u), std::vector<std::int64_t>{0, 1, 0, 1, 1}, 2); }},
      {"appended taking a table with numbers",
       [&](DataTable& t) { DataTable u = numbers; t.AppendCasesFrom(std::move(u), std::vector<std::int64_t>{0, 1, 1, 1, 0}, 3); }},
      {"appended taking a table of texts",
       [&](DataTable& t) { DataTable u = texts; t.AppendCasesFrom(std::move(u), std::vector<std::int64_t>{0, 1, 0, 1, 1}, 3); }},
      {"appended taking a decimal-comma table",
       [&](DataTable& t) { DataTable u = comma; t.AppendCasesFrom(std::move(u), std::vector<std::int64_t>{0, 1, 1, 0, 1}, 2); }},
      {"a copy of the table, then written", [](DataTable& t) { DataTable u = t; u.Set(16, 1, "1"); t = u; }},
  };
  for (const Sequence& s : sequences) {
    DataTable t = start();
    s.run(t);
    ExpectNumbersFollowTexts(t, s.what);
  }
  // The loader's road: a column's first number comes after texts and empty cells.
  DataTable filled(16 + 4, 3);
  const char* rows[5][3] = {{"x", "", "1"}, {"", "", "y"}, {"2", "", ""}, {"long text here", "z", ""}, {"", "", ""}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) filled.AppendCase(c + 1, rows[r][c]);
  filled.FinishAppend();
  ExpectNumbersFollowTexts(filled, "filled case by case");
  EXPECT_EQ(filled.Num(18, 1), 2);
}

// The cache takes half of a number column's room: a column of texts does without it
// until a number is written into it, and gives it up when a separator change leaves
// it with none.
TEST(DataTable, TextColumnsHoldNoNumericCache) {
  const std::size_t cases = 10000;
  DataTable t(15 + static_cast<std::int64_t>(cases), 1);
  const std::vector<std::string> names(cases, "name");
  t.WriteCases(1, names);
  const std::size_t textOnly = t.MemoryBytes();
  t.Set(16, 1, "1,5");
  EXPECT_EQ(t.MemoryBytes(), textOnly);  // not a number under a decimal point
  t.SetDecimalSeparator(',');
  EXPECT_GE(t.MemoryBytes(), textOnly + cases * sizeof(double));
  EXPECT_EQ(t.Num(16, 1), 1.5);
  t.SetDecimalSeparator('.');
  EXPECT_EQ(t.MemoryBytes(), textOnly);
  DataTable loaded(15 + static_cast<std::int64_t>(cases), 2);
  for (std::size_t i = 0; i < cases; ++i) loaded.AppendCase(1, "text"), loaded.AppendCase(2, i == cases - 1 ? "1" : "text");
  loaded.FinishAppend();
  EXPECT_GE(loaded.MemoryBytes(), textOnly + cases * (sizeof(std::uint64_t) + sizeof(double)));
  EXPECT_LT(loaded.MemoryBytes(), textOnly + cases * (sizeof(std::uint64_t) + sizeof(double)) + 4096);
}

// A loader reserves each column's case cells (and numbers, where it expects them) before
// it appends: the room named is exactly the capacity not yet in use, never a cell that
// holds text; the filled table is the same as one filled without reserving, and a
// column reserved for numbers that never come keeps no numeric cache.
TEST(DataTable, CasesReservedAheadFillAsAppendedOnesAndNameOnlyUnusedRoom) {
  const std::size_t cases = 1000;
  const auto bound = static_cast<std::int64_t>(15 + cases);
  // Columns: numbers; text only (reserved as if numeric); numbers after a first text.
  auto cell = [](std::int64_t c, std::size_t i) -> std::string {
    if (c == 1) return std::to_string(i) + ".5";
    if (c == 2) return i % 3 ? "label " + std::to_string(i) : "";
    return i == 0 ? "n/a" : std::to_string(i * 7);
  };
  DataTable plain(bound, 60), ahead(bound, 60);
  std::vector<std::span<std::byte>> room;
  for (std::int64_t c = 1; c <= 3; ++c) ahead.ReserveCases(c, c != 3, room);
  ASSERT_EQ(room.size(), 5u);
  for (std::size_t k = 0; k < room.size(); ++k) EXPECT_EQ(room[k].size(), cases * 8) << k;
  for (std::size_t i = 0; i < cases; ++i)
    for (std::int64_t c = 1; c <= 3; ++c) plain.AppendCase(c, cell(c, i)), ahead.AppendCase(c, cell(c, i));
  plain.FinishAppend();
  ahead.FinishAppend();
  for (std::int64_t r = 16; r <= bound; ++r)
    for (std::int64_t c = 1; c <= 3; ++c) {
      ASSERT_EQ(ahead.Cell(r, c), plain.Cell(r, c)) << r << "," << c;
      ASSERT_EQ(ahead.IsNum(r, c), plain.IsNum(r, c)) << r << "," << c;
      if (plain.IsNum(r, c)) { ASSERT_EQ(ahead.Num(r, c), plain.Num(r, c)); }
    }
  EXPECT_EQ(ahead.MemoryBytes(), plain.MemoryBytes());  // the text column's reserved numbers given back
  // A column that already holds cells has no unused room to name.
  std::vector<std::span<std::byte>> none;
  ahead.ReserveCases(1, true, none);
  plain.ReserveCases(61, true, none);  // outside the table
  EXPECT_TRUE(none.empty());
}

// Appending from a table not needed afterwards moves its columns over; the result is the
// same as writing each new cell with Set, and the same as appending a copy. Columns come
// in another order, are missing on either side, one other column feeds two, long texts
// sit in both arenas, the counts make blocks of odd sizes (on and off the 2 MB edge of
// the large blocks), and the other table may read numbers with another separator.
TEST(DataTable, AppendingATakenTableMatchesTheCellByCellTruth) {
  struct Case {
    std::size_t old, added;
    char otherSep;
  };
  const Case cases[] = {{0, 3, '.'}, {2, 1, '.'}, {5, 7, ','}, {262143, 262145, '.'}, {100001, 300000, ','}};
  auto text = [](std::size_t i, int col, char tag) -> std::string {
    switch ((i + static_cast<std::size_t>(col)) % 5) {
      case 0: return "";
      case 1: return std::to_string(i % 1000) + ",5";
      case 2: return std::to_string(i * 7 % 100000);
      case 3: return std::string("a long text ") + tag + std::to_string(i);
      default: return i % 2 ? "x" : "12.25";
    }
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.old);
    DataTable cur(15 + static_cast<std::int64_t>(k.old), 6);
    for (std::size_t i = 0; i < k.old; ++i)
      for (int c : {1, 2, 4, 5}) cur.Set(16 + static_cast<std::int64_t>(i), c, text(i, c, 'c'));
    cur.Set(16, 4, "");  // column 6 holds no cell at all, column 3 none either
    DataTable other(15 + static_cast<std::int64_t>(k.added) + 2, 5, k.otherSep);  // two cases more than taken
    for (std::size_t i = 0; i < k.added + 2; ++i)
      for (int c = 1; c <= 5; ++c) other.Set(16 + static_cast<std::int64_t>(i), c, c == 4 ? "" : text(i, c, 'o'));
    // Column 1 from other's 3, 2 from 1, 3 from 2, 4 from none, 5 from 2 again, 6 from 5;
    // other's 4 holds no case cell.
    const std::vector<std::int64_t> from = {0, 3, 1, 2, 0, 2, 5};
    DataTable truth = cur;
    truth.Redim(15 + static_cast<std::int64_t>(k.old + k.added), 6);
    for (std::size_t b = 1; b < from.size(); ++b)
      for (std::size_t i = 0; from[b] && i < k.added; ++i)
        truth.Set(16 + static_cast<std::int64_t>(k.old + i), static_cast<std::int64_t>(b),
                  other.Cell(16 + static_cast<std::int64_t>(i), from[b]));
    DataTable copied = cur;
    copied.AppendCasesFrom(other, from, k.added);
    DataTable taken = cur;
    DataTable given = other;
    taken.AppendCasesFrom(std::move(given), from, k.added);
    for (const DataTable* t : {&copied, &taken}) {
      ASSERT_EQ(t->RowBound(), truth.RowBound());
      for (std::int64_t c = 1; c <= 6; ++c)
        for (std::int64_t r = 16; r <= truth.RowBound(); ++r) {
          ASSERT_EQ(t->Cell(r, c), truth.Cell(r, c)) << "row " << r << " column " << c;
          const double want = truth.Num(r, c), got = t->Num(r, c);
          ASSERT_TRUE(want == got || (std::isnan(want) && std::isnan(got))) << "row " << r << " column " << c;
        }
    }
    // The grown table goes on as any other: a rewrite and a deleted row.
    taken.Set(taken.RowBound(), 1, "a new long text here");
    taken.DeleteRows(16, 1);
    EXPECT_EQ(taken.Cell(taken.RowBound(), 1), "a new long text here");
    EXPECT_EQ(taken.Cell(16, 6), truth.Cell(17, 6));
  }
}

// A column of numbers keeps its numbers and only the texts that are not their number's
// own plain text; every cell reads back exactly as written, under either separator.
TEST(DataTable, ColumnsOfNumbersReadBackEveryTextAsWritten) {
  struct Case {
    char sep;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {'.', {"1.50", "NA", " 3", "3 ", "-0", "0", "05", "+5", "5.", ".5", "-0.5", "1e5", "1e+15", "1.5e-06",
             "100000", "1.5", "0.00001", "0.000001", "123456789012345", "1234567890123456", "12.3456789012345",
             "1.23456789012345678", "999999999999999.9", "-98765.4321", "1,5", "", "2.5E3", "0.10"}},
      {',', {"1,50", "1.5", "1,5", "-0,25", "0,00001", "3", "1e5", "1,5e-06", "12345,678"}},
  };
  for (const Case& k : cases) {
    const auto n = static_cast<std::int64_t>(k.texts.size());
    // Many plain numbers around them keep the column one of numbers.
    DataTable t(15 + 1000, 1, k.sep);
    for (std::int64_t i = 0; i < 1000; ++i) t.Set(16 + i, 1, std::to_string(i * 37));
    for (std::int64_t i = 0; i < n; ++i) t.Set(16 + i * 3, 1, k.texts[static_cast<std::size_t>(i)]);
    DataTable loaded(15 + 1000, 1, k.sep);
    for (std::int64_t r = 16; r <= 1015; ++r) loaded.AppendCase(1, t.Cell(r, 1));
    loaded.FinishAppend();
    for (const DataTable* u : {&t, &loaded})
      for (std::int64_t i = 0; i < n; ++i) {
        const std::string& want = k.texts[static_cast<std::size_t>(i)];
        EXPECT_EQ(u->Cell(16 + i * 3, 1), want) << k.sep;
        EXPECT_EQ(u->View(1).Cell(static_cast<std::size_t>(i * 3)), want) << k.sep;
        double v;
        if (Text::ParseNumber(want, v, k.sep)) EXPECT_EQ(u->Num(16 + i * 3, 1), v) << want;
        else EXPECT_TRUE(std::isnan(u->Num(16 + i * 3, 1))) << want;
      }
    // About 8 bytes a case.
    EXPECT_LT(loaded.MemoryBytes(), 1000 * 8 + 4096u) << k.sep;
  }
  // Numbers written in every way they are written: each is its own text or kept apart.
  std::uint64_t x = 88172645463325252ull;
  DataTable t(15 + 20000, 1);
  std::vector<std::string> written;
  for (std::int64_t i = 0; i < 20000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    const double v = static_cast<double>(static_cast<std::int64_t>(x % 2000001) - 1000000) /
                     std::pow(10.0, static_cast<double>((x >> 24) % 12));
    char buf[64];
    const char* forms[] = {"%.17g", "%.3f", "%g", "%.15g"};
    std::snprintf(buf, sizeof buf, forms[(x >> 40) % 4], v);
    written.push_back((x >> 50) % 2 ? Text::NumStr(v) : buf);
    t.Set(16 + i, 1, written.back());
  }
  for (std::int64_t i = 0; i < 20000; ++i) ASSERT_EQ(t.Cell(16 + i, 1), written[static_cast<std::size_t>(i)]);
  // A view of a number's own text stays good until the table changes.
  std::vector<std::string_view> views;
  for (std::int64_t r = 16; r <= 15 + 20000; ++r) views.push_back(t.Cell(r, 1));
  for (std::size_t i = 0; i < views.size(); ++i) ASSERT_EQ(views[i], written[i]);
}

// Every operation on a table whose columns hold numbers with a few other texts, in
// random order, leaves each cell reading as a plain model of rows of texts says, with
// its number; the columns turn to references and back as their texts change.
TEST(DataTable, ColumnsOfNumbersFollowAModelThroughEveryOperation) {
  std::uint64_t x = 2463534242ull;
  auto next = [&x](std::uint64_t n) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return x % n;
  };
  auto text = [&](int kind) -> std::string {
    switch (next(kind)) {
      case 0: return "";
      case 1: return "NA";
      case 2: return std::to_string(next(1000)) + ".50";
      case 3: return "a text longer than seven";
      default: return next(2) ? std::to_string(next(100000)) : std::to_string(next(1000)) + "." + std::to_string(1 + next(9));
    }
  };
  using Model = std::vector<std::vector<std::string>>;  // [column][case]
  const int kCols = 4;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const int kind = round % 2 ? 40 : 5;  // few exceptions, or many
    std::size_t cases = 50 + next(300);
    DataTable t(15 + static_cast<std::int64_t>(cases), kCols);
    Model m(kCols + 1, std::vector<std::string>(cases));
    char sep = '.';
    for (int c = 1; c <= kCols; ++c)
      for (std::size_t i = 0; i < cases; ++i) t.Set(16 + static_cast<std::int64_t>(i), c, m[c][i] = text(kind));
    DataTable other(15 + 100, 2);
    Model om(3, std::vector<std::string>(100));
    for (int c = 1; c <= 2; ++c)
      for (std::size_t i = 0; i < 100; ++i) other.Set(16 + static_cast<std::int64_t>(i), c, om[c][i] = text(kind));
    for (int step = 0; step < 30; ++step) {
      const int c = 1 + static_cast<int>(next(kCols));
      const std::size_t at = next(cases);
      switch (next(9)) {
        case 0: {  // a few cells written anywhere
          for (int k = 0; k < 20; ++k) {
            const std::size_t i = next(cases);
            t.Set(16 + static_cast<std::int64_t>(i), c, m[c][i] = text(kind));
          }
          break;
        }
        case 1: {
          const std::size_t n = 1 + next(5);
          t.InsertRows(16 + static_cast<std::int64_t>(at), static_cast<std::int64_t>(n));
          for (int k = 1; k <= kCols; ++k) m[k].insert(m[k].begin() + static_cast<std::ptrdiff_t>(at), n, "");
          cases += n;
          break;
        }
        case 2: {
          const std::size_t n = std::min<std::size_t>(1 + next(5), cases - at);
          if (cases - n < 10) break;
          t.DeleteRows(16 + static_cast<std::int64_t>(at), static_cast<std::int64_t>(n));
          for (int k = 1; k <= kCols; ++k)
            m[k].erase(m[k].begin() + static_cast<std::ptrdiff_t>(at), m[k].begin() + static_cast<std::ptrdiff_t>(at + n));
          cases -= n;
          break;
        }
        case 3: {
          std::vector<std::string> w(cases);
          for (std::size_t i = 0; i < cases; ++i)
            if (!(w[i] = next(3) ? text(kind) : "").empty()) m[c][i] = w[i];
          t.WriteCases(c, w);
          break;
        }
        case 4: {
          const std::size_t n = std::min<std::size_t>(next(60), cases - at), from = next(100);
          const int oc = 1 + static_cast<int>(next(2));
          t.CopyCases(c, at, other, oc, from, n);
          for (std::size_t i = 0; i < n; ++i) m[c][at + i] = from + i < 100 ? om[oc][from + i] : "";
          break;
        }
        case 5: {
          std::vector<std::int64_t> picks(std::min<std::size_t>(next(60), cases - at));
          const int oc = 1 + static_cast<int>(next(2));
          for (auto& p : picks) p = static_cast<std::int64_t>(next(110)) - 5;
          t.GatherCases(c, at, other, oc, picks);
          for (std::size_t i = 0; i < picks.size(); ++i)
            m[c][at + i] = picks[i] >= 0 && picks[i] < 100 ? om[oc][static_cast<std::size_t>(picks[i])] : "";
          break;
        }
        case 6: {
          const std::size_t n = next(100);
          const std::vector<std::int64_t> from = {0, 2, 1, 0, 2};
          if (next(2)) {
            t.AppendCasesFrom(other, from, n);
          } else {
            DataTable given = other;
            t.AppendCasesFrom(std::move(given), from, n);
          }
          for (int k = 1; k <= kCols; ++k)
            for (std::size_t i = 0; i < n; ++i) m[k].push_back(from[k] ? om[from[k]][i] : "");
          cases += n;
          break;
        }
        case 7:
          sep = sep == '.' ? ',' : '.';
          t.SetDecimalSeparator(sep);
          break;
        default: {
          const std::size_t keep = std::max<std::size_t>(10, cases - next(20));
          t.Redim(15 + static_cast<std::int64_t>(keep), kCols);
          for (int k = 1; k <= kCols; ++k) m[k].resize(keep);
          cases = keep;
          break;
        }
      }
      ASSERT_EQ(t.RowBound(), 15 + static_cast<std::int64_t>(cases));
    }
    for (int c = 1; c <= kCols; ++c) {
      const DataTable::ColumnView view = t.View(c);
      for (std::size_t i = 0; i < cases; ++i) {
        const std::int64_t r = 16 + static_cast<std::int64_t>(i);
        ASSERT_EQ(t.Cell(r, c), m[c][i]) << "column " << c << " case " << i;
        ASSERT_EQ(view.Cell(i), m[c][i]) << "column " << c << " case " << i;
        double v;
        if (Text::ParseNumber(m[c][i], v, sep)) ASSERT_EQ(t.Num(r, c), v) << m[c][i];
        else ASSERT_TRUE(std::isnan(t.Num(r, c))) << m[c][i];
      }
    }
  }
}

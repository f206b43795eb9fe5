#include <gtest/gtest.h>

#include <cmath>

#include "model/DataTable.h"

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

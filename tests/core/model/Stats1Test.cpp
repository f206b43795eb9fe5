/*
 * Drives the data table that Stats1 keeps in static members through reset, creation, installation
 * and row and column edits, and checks after each step that bounds and counts agree. That state
 * outlives a test, so the fixture resets it before each one. Cases begin at table row 16: case n
 * sits in row 15 + n, Count1 counts the cases and DEnd is the last row.
 */
#include <gtest/gtest.h>

#include "model/Stats1.h"
#include "model/Tools1.h"

class Stats1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
  }
};

TEST_F(Stats1Test, StartValues) {
  // SetUp has already reset everything, so the state is dirtied first; otherwise the checks would
  // pass even if the reset did nothing.
  Stats1::DCY = 4;
  Stats1::FreqZ.clear();
  Stats1::DCZOp = Cases::ControlOp::Equal;
  Stats1::ResetProperties();
  EXPECT_EQ(Stats1::Array1.RowBound(), 0);
  EXPECT_EQ(Stats1::Array1.ColBound(), 0);
  EXPECT_EQ(Stats1::DCY, 0);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::Empty);
  EXPECT_TRUE(Stats1::FreqE.empty());
  ASSERT_EQ(Stats1::FreqZ.size(), 1u);  // bound 0
  EXPECT_EQ(Stats1::MissingArray.size(), 7u);
  EXPECT_EQ(Stats1::LabelArray.Bound1(), 8);
  EXPECT_EQ(Stats1::LabelArray.Bound2(), 2);
  EXPECT_EQ(Stats1::OddsR.size(), 5u);
  EXPECT_EQ(Stats1::ExMatrix.Bound3(), 0);
  EXPECT_EQ(Stats1::XtabArray1.Bound1(), 0);
}

TEST_F(Stats1Test, NewDataSetAndFirstTypedValue) {
  Stats1::DCZ = 2;
  Stats1::FilterData = true;
  Stats1::NewDataSet();
  EXPECT_EQ(Stats1::Array1.RowBound(), 65);
  EXPECT_EQ(Stats1::Array1.ColBound(), 60);
  EXPECT_EQ(Stats1::DEnd, 65);
  EXPECT_EQ(Stats1::DVListIndex, -1);
  EXPECT_EQ(Stats1::DCZ, 0);
  EXPECT_FALSE(Stats1::FilterData);
  EXPECT_EQ(Stats1::StatProc, 1);
  EXPECT_FALSE(Tools1::DataChanged);
  // Every case of an empty data set is missing.
  Stats1::MissingData(1);
  for (double r = 16; r <= Stats1::DEnd; ++r) EXPECT_TRUE(Stats1::MissCheck(r, 1));
  // The first value typed in case 1, column 3.
  Stats1::SetCell(16, 3, "7");
  // One value in column 3 is enough to make Vars 3, though columns 1 and 2 are still empty.
  EXPECT_EQ(Stats1::Count1, 1);
  EXPECT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::DEnd, 65);
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(Stats1::Array1.Num(16, 3), 7);
  // Blanks do not make a case; typing below the last row and right of the table grows it.
  Stats1::SetCell(20, 1, "  ");
  EXPECT_EQ(Stats1::Count1, 1);
  Stats1::SetCell(66, 62, "x");
  EXPECT_EQ(Stats1::DEnd, 66);
  // Row 66 is case 66 - 15 = 51; the blank rows above it now count as cases.
  EXPECT_EQ(Stats1::Count1, 51);
  EXPECT_EQ(Stats1::Vars, 62);
  EXPECT_EQ(Stats1::Array1.Cell(66, 62), "x");
}

TEST_F(Stats1Test, InstalledDataSetBounds) {
  // The expected bound is the larger of 60 and vars + 1, so 60 variables still leave one spare
  // column.
  for (auto [vars, colBound] : {std::pair{75, 76}, {12, 60}, {60, 61}}) {
    Stats1::DataTable t(15 + 3, vars);
    t.Set(16, 1, "1,5");
    Stats1::DCY = 3;
    Stats1::SetDecimalSep(",");
    Stats1::InstallDataSet(std::move(t), 3, vars);
    EXPECT_EQ(Stats1::Array1.ColBound(), colBound);
    EXPECT_EQ(Stats1::Array1.RowBound(), 18);
    EXPECT_EQ(Stats1::DEnd, 18);
    EXPECT_EQ(Stats1::Vars, vars);
    EXPECT_EQ(Stats1::DCY, 0);
    EXPECT_EQ(Stats1::Array1.Num(16, 1), 1.5);  // read under the separator in force
  }
}

TEST_F(Stats1Test, RowAndColumnOperationsKeepTheCounts) {
  Stats1::NewDataSet();
  for (int r = 16; r <= 20; ++r) Stats1::SetCell(r, 1, std::to_string(r - 15));  // cases 1..5
  // The new table ends at row 65; ending it at the last case makes the row arithmetic below exact.
  Stats1::DEnd = 20;
  Tools1::DataChanged = false;
  Stats1::AddRows(17, 2);  // inside the cases
  EXPECT_EQ(Stats1::Count1, 7);
  EXPECT_EQ(Stats1::DEnd, 22);
  EXPECT_EQ(Stats1::Array1.Cell(19, 1), "2");
  EXPECT_TRUE(Tools1::DataChanged);
  Stats1::AddRows(99, 3);  // appended: empty rows, no new cases
  EXPECT_EQ(Stats1::Count1, 7);
  EXPECT_EQ(Stats1::DEnd, 25);
  // Ten rows are asked for but only 21 to 25 exist, so the count is cut at DEnd.
  Stats1::DeleteRows(21, 10);  // two cases and the three empty rows
  EXPECT_EQ(Stats1::Count1, 5);
  EXPECT_EQ(Stats1::DEnd, 20);
  EXPECT_EQ(Stats1::Array1.Cell(20, 1), "3");
  EXPECT_LE(15 + Stats1::Count1, Stats1::DEnd);

  Stats1::SetName(1, "a");
  const double b = Stats1::AppendVariable("b", "Second");
  EXPECT_EQ(b, 2);
  EXPECT_EQ(Stats1::NameOf(2), "b");
  EXPECT_EQ(Stats1::LabelOf(2), "Second");
  // Inserting before column 1 shifts "a" with its name and values to column 2.
  Stats1::AddColumn(1);
  EXPECT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::NameOf(2), "a");
  EXPECT_EQ(Stats1::Array1.Num(16, 2), 1);
  Stats1::SetMissingRuleText(2, "1|||||");
  Stats1::DeleteColumn(1);
  EXPECT_EQ(Stats1::Vars, 2);
  EXPECT_EQ(Stats1::NameOf(1), "a");
  // The parsed rule moves with its column; 3.9 names column 3 cut toward zero.
  EXPECT_EQ(Stats1::RuleOf(1.9).numCodeCount, 1);
  Stats1::MissingData(1.9);
  // Row 16 holds 1, the code that the moved rule declares missing.
  EXPECT_TRUE(Stats1::MissCheck(16, 1.9));
  EXPECT_GE(Stats1::Array1.ColBound(), Stats1::Vars);
}

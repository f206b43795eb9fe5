/*
 * Drives the data grid page without a window: the tests call the functions behind clicks, typing,
 * keys, buttons and drops, then read back the table, the panel and the events sent. Stats1, Tools1
 * and DataPage hold this state globally, so the fixture resets all three before each test. Table
 * rows 0 to 15 are header rows, with the variable names in row 15, so grid row r is table row 16 +
 * r and DEnd is 15 plus the number of grid rows. Grid columns count from 1 and are offset by
 * ColStart, 60 to a page. The paint tests at the end need no fixture: they record the drawing
 * calls and look up the colour left at a point.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "ui/Services.h"

namespace {

// Gives each test an empty grid of 50 rows and 60 columns, a recorder for notices and a list of
// the events DataPage has sent since the set-up.
class DataGridTest : public ::testing::Test {
 protected:
  // The resets come first because the state is global and would carry over from the test before.
  // The subscription comes last, so events sent while the grid is being configured are not in the
  // list.
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    DataPage::ResetProperties();
    auto n = std::make_unique<ui::RecordingNotices>();
    // Keeps a plain pointer for reading the notices; ownership passes to the installed service two
    // lines down, so the fixture must not delete it.
    notices = n.get();
    ui::InstallNotices(std::move(n));
    // This limit counts table rows, header included: 500016 allows 500000 grid rows, as 116 allows
    // 100 in the paging test.
    Tools1::GridRowMax = 500016;
    Tools1::GridConfig(50, 60);
    sub = DataPage::Subscribe([this](const DataPage::Event& e) { events.push_back(e); });
  }
  // The subscribed function captures this fixture, which is destroyed after the test, while
  // DataPage lives on. Left subscribed, it would be called with a dangling pointer.
  void TearDown() override { DataPage::Unsubscribe(sub); }

  // Types text into grid cell (r, c) as the user would: click, change, leave.
  bool Type(int r, int c, const std::string& text) {
    // The order matters: the click makes the cell current, CellChanged reports an edit, and only
    // then does CommitCell store the text. The result is CommitCell's own: true when something was
    // stored.
    DataPage::CellClick(r, c);
    DataPage::CellChanged();
    return DataPage::CommitCell(r, c, text);
  }
  // A loaded data set of `cases` cases and `vars` variables "A1".. holding "r.c".
  void Load(int cases, int vars) {
    // The table gets the header rows plus one row for each case. Case 2 of variable 3 is in table
    // row 17 and holds "2.3", so a value shows where it came from after rows or columns have
    // moved.
    Stats1::DataTable t(15 + cases, vars);
    for (int c = 1; c <= vars; ++c) {
      t.Set(15, c, "A" + std::to_string(c));
      for (int r = 1; r <= cases; ++r) t.Set(15 + r, c, std::to_string(r) + "." + std::to_string(c));
    }
    // The table is moved in, so t must not be used afterwards. DataChanged is cleared so that a
    // test sees only the changes it makes itself, and DataSetReplaced then lets the page follow
    // the new data.
    Stats1::InstallDataSet(std::move(t), cases, vars);
    Tools1::DataChanged = false;
    DataPage::DataSetReplaced();
  }
  // Searches backwards for the latest text sent to one status field: 1 for messages, 2 for
  // records, 3 for variables. After events.clear() an empty result means that the field has not
  // been sent again.
  std::string Status(int which) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->what == DataPage::What::Status && it->a == which) return it->text;
    return "";
  }
  // Panel rows: 0 is the name, 1 the label, 3 to 14 the value codes (column 0) with their labels
  // (column 1), 16 to 21 the six missing-value fields, 23 the decimals.
  std::string Panel(int r, int c) const { return DataPage::DataFormat.Cell(r, c); }
  // Setting the cell alone does not report an edit; FormatTextChanged does, as typing would. Edits
  // reported this way are pending until FormatSet or a move to another column or page stores them.
  void SetPanel(int r, int c, const std::string& t) {
    DataPage::DataFormat.SetCell(r, c, t);
    DataPage::FormatTextChanged(r, c, t);
  }

  ui::RecordingNotices* notices = nullptr;
  std::vector<DataPage::Event> events;
  int sub = 0;
};

// Fills the settings with values first, so that the checks show GridConfig clearing them rather
// than finding defaults.
TEST_F(DataGridTest, NewDataSetIsEmptyWithNamedColumnsAndClearedSettings) {
  Load(10, 70);
  Tools1::ColStart = 120;
  Stats1::DCW = 3;
  Stats1::DCZ = 2;
  Stats1::DCF = 4;
  Stats1::FilterData = true;
  Tools1::IDVar = 5;
  DataPage::CellClick(0, 1);
  DataPage::FormatCopy();
  Tools1::NewFile = true;
  Tools1::GridConfig(50, 60);

  EXPECT_EQ(Stats1::Vars, 0);
  EXPECT_EQ(Stats1::Count1, 0);
  // 15 + 50 grid rows.
  EXPECT_EQ(Stats1::DEnd, 65);
  EXPECT_EQ(DataPage::GridRows(), 50);
  for (int c = 1; c <= 60; ++c) EXPECT_EQ(Stats1::NameOf(c), "V" + std::to_string(c));
  EXPECT_EQ(Tools1::ColStart, 0);
  EXPECT_EQ(Stats1::DCW, 0);
  EXPECT_EQ(Stats1::DCZ, 0);
  EXPECT_EQ(Stats1::DCF, 0);
  EXPECT_FALSE(Stats1::FilterData);
  EXPECT_EQ(Tools1::IDVar, 0);
  EXPECT_EQ(Stats1::GridCol, 30);
  EXPECT_FALSE(Tools1::NewFile);
  EXPECT_TRUE(Tools1::FormatArray.empty());
  EXPECT_FALSE(DataPage::ButtonPaste.Enabled());
  EXPECT_FALSE(DataPage::ButtonCopy.Enabled());
  EXPECT_FALSE(DataPage::ButtonSet.Enabled());
  EXPECT_EQ(Panel(0, 1), "Click column to view formatting");
  EXPECT_EQ(Panel(23, 1), "No Change");
  EXPECT_EQ(Status(1), "Ready");
  EXPECT_EQ(Status(2), "0 Records");
  EXPECT_EQ(Status(3), "0 Variables");
  EXPECT_EQ(DataPage::RowLabel(49), "50");
  EXPECT_EQ(DataPage::RowLabelHeading(), "Obs");
  // 1 + 60 * 3 = 181 entries for the 60 columns.
  EXPECT_EQ(Tools1::colw.size(), 1u + 60u * 3u);

  // A value typed into column 1 lands in variable 1.
  EXPECT_TRUE(Type(0, 1, "7"));
  EXPECT_EQ(Stats1::Array1.Cell(16, 1), "7");
}

// Typing in grid row 9 makes ten cases at once, the nine above it empty; typing past the last
// variable makes the variables between as well.
TEST_F(DataGridTest, CommitGrowsCasesAndVariables) {
  EXPECT_TRUE(Type(9, 1, "4"));
  // The first value of an empty grid makes a data set: the toolbar is asked to follow.
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [](const DataPage::Event& e) { return e.what == DataPage::What::ToolbarUpdate; }));
  EXPECT_EQ(Stats1::Count1, 10);
  EXPECT_EQ(Stats1::Vars, 1);
  EXPECT_EQ(Status(2), "10 Records");
  EXPECT_EQ(Status(3), "1 Variables");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_FALSE(DataPage::ChartsItemEnabled);
  for (int r = 0; r < 9; ++r) EXPECT_EQ(DataPage::CellText(r, 1), "");

  // Several variables at once: each listed under its own stored name.
  Type(0, 2, "x");
  // Names column 4 in the table before it is a variable. When the commit in column 5 raises the
  // count from 2 to 5, this name must be kept, while 3 and 5 keep V3 and V5.
  Stats1::Array1.Set(15, 4, "Score");
  events.clear();
  EXPECT_TRUE(Type(0, 5, "y"));
  EXPECT_EQ(Stats1::Vars, 5);
  EXPECT_EQ(Stats1::NameOf(3), "V3");
  EXPECT_EQ(Stats1::NameOf(4), "Score");
  EXPECT_EQ(Stats1::NameOf(5), "V5");
  bool added = false;
  for (const auto& e : events)
    if (e.what == DataPage::What::VariablesAdded) {
      // One event covers the whole range of new variables: a is the first, 3, and b the last, 5.
      EXPECT_EQ(e.a, 3);
      EXPECT_EQ(e.b, 5);
      added = true;
    }
  EXPECT_TRUE(added);
  // The table has 60 columns from the start, so new variables within the first page do not widen
  // it.
  EXPECT_EQ(Stats1::Array1.ColBound(), 60);

  // Stored exactly as typed.
  Type(1, 1, " 3,5 kg");
  EXPECT_EQ(Stats1::Array1.Cell(17, 1), " 3,5 kg");

  // Clearing a value stores a missing value; the counts and status stay.
  events.clear();
  EXPECT_TRUE(Type(9, 1, ""));
  EXPECT_EQ(Stats1::Array1.Cell(25, 1), "");
  EXPECT_EQ(Stats1::Count1, 10);
  // Empty because no record count was sent after events.clear(): clearing a value does not shrink
  // the data set.
  EXPECT_EQ(Status(2), "");
  // An empty cell left empty is no change.
  EXPECT_FALSE(Type(5, 1, ""));
  // While a loader rebuilds the grid nothing is stored.
  Tools1::NewFile = true;
  EXPECT_FALSE(Type(6, 1, "z"));
  EXPECT_EQ(Stats1::Array1.Cell(22, 1), "");
  Tools1::NewFile = false;
  // Without a reported change nothing is stored either.
  DataPage::CellClick(6, 1);
  // Here CellChanged is left out, which is the difference from Type().
  EXPECT_FALSE(DataPage::CommitCell(6, 1, "z"));
}

// With 50 rows, row 45 is the fifth from the end and adds nothing; row 46 is in the last four and
// adds 50 rows, so DEnd goes from 65 to 115. Count1 follows the last row typed in, 47, and not the
// rows added for typing.
TEST_F(DataGridTest, ValueNearTheEndAddsRows) {
  EXPECT_EQ(DataPage::GridRows(), 50);
  Type(45, 1, "a");  // 5th row from the end
  EXPECT_EQ(Stats1::DEnd, 65);
  Type(46, 1, "a");  // within the last 4
  EXPECT_EQ(Stats1::DEnd, 115);
  EXPECT_EQ(Stats1::Count1, 47);
  EXPECT_EQ(DataPage::GridRows(), 100);
  EXPECT_EQ(DataPage::RowLabel(99), "100");
}

TEST_F(DataGridTest, LastColumnEnablesForwardAndLaterPagesWidenTheTable) {
  DataPage::CellClick(0, 60);
  // Nothing is stored, as the cell was empty and stays so, yet reaching the last column is enough
  // to enable the forward button on an empty data set.
  EXPECT_FALSE(DataPage::CommitCell(0, 60, ""));
  EXPECT_TRUE(DataPage::ColumnForward.Enabled());
  DataPage::PageForward();
  EXPECT_TRUE(Type(2, 1, "v"));
  // Column 1 of the second page is variable 60 + 1 = 61, and grid row 2 is table row 18. The table
  // had 60 columns, so the commit has to widen it before it can store the value.
  EXPECT_EQ(Stats1::Vars, 61);
  EXPECT_EQ(Stats1::Array1.ColBound(), 62);
  EXPECT_EQ(Stats1::Array1.Cell(18, 61), "v");
  EXPECT_EQ(Stats1::NameOf(61), "V61");
}

// KeyTarget only works out the destination and gives no value when the move would leave the grid
// or the key is not an arrow. KeyMove also makes the destination the current cell.
TEST_F(DataGridTest, KeyMovesStopAtEdgesAndMakeNoVariable) {
  Type(0, 1, "1");
  Type(0, 2, "2");
  const int rows = DataPage::GridRows();
  using K = DataPage::Key;
  struct Edge { int r, c; K key; };
  for (Edge e : {Edge{3, 1, K::Left}, Edge{3, 60, K::Right}, Edge{rows - 1, 4, K::Down}, Edge{0, 4, K::Up},
                 Edge{3, 3, K::Other}})
    EXPECT_FALSE(DataPage::KeyTarget(e.r, e.c, rows, e.key)) << e.r << "," << e.c;

  // Moving into or down a column past the last variable only moves: a value typed there
  // makes the variables.
  DataPage::CellClick(0, 2);
  auto t = DataPage::KeyMove(0, 2, rows, K::Right);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, std::pair(0, 3));
  // The move makes column 3 current (GridCol and FListIndex follow), but the variable count stays
  // at 2, and the format panel is disabled because there is no variable to format.
  EXPECT_EQ(Stats1::Vars, 2);
  EXPECT_EQ(Stats1::GridCol, 3);
  EXPECT_EQ(Stats1::FListIndex, 3);
  EXPECT_FALSE(DataPage::DataFormat.Enabled());

  DataPage::CellClick(4, 6);  // past the last variable: panel disabled
  EXPECT_FALSE(DataPage::DataFormat.Enabled());
  EXPECT_FALSE(DataPage::ButtonSet.Enabled());
  t = DataPage::KeyMove(4, 6, rows, K::Down);
  EXPECT_EQ(*t, std::pair(5, 6));
  EXPECT_EQ(Stats1::Vars, 2);
  Type(5, 6, "7");
  EXPECT_EQ(Stats1::Vars, 6);
  EXPECT_EQ(Stats1::NameOf(3), "V3");
}

// Panel row k + 2 shows value label k, split at "=" into code and label. The missing rule is split
// at "|" into rows 16 to 21, with the blanks around each part removed.
TEST_F(DataGridTest, FormatPanelShowsTheHeaderRows) {
  Type(0, 1, "1");
  Stats1::SetLabel(1, "Sex");
  Stats1::SetValueLabelText(1, 1, "1=Male");
  Stats1::SetValueLabelText(1, 2, "2=");      // too short: not shown
  Stats1::SetValueLabelText(1, 3, "abc");     // no "=": all value
  Stats1::SetValueLabelText(1, 4, "3=a=b");   // label ends at the second "="
  Stats1::SetValueLabelText(1, 12, "9=Other");
  Stats1::SetMissingRuleText(1, "9|  | |  | 0 |100|");
  DataPage::CellClick(0, 1);
  SetPanel(23, 1, "3");
  // With the flag cleared, the "3" just put in row 23 is no pending edit, and DataColFormat sets
  // that row back to "No Change".
  Tools1::FormatChng = false;
  Tools1::DataColFormat(1);
  EXPECT_EQ(Panel(0, 1), "V1");
  EXPECT_EQ(Panel(1, 1), "Sex");
  const std::vector<std::pair<std::string, std::string>> labels = {
      {"1", "Male"}, {"", ""}, {"abc", ""}, {"3", "a"}, {"", ""}, {"", ""}, {"", ""},
      {"", ""},      {"", ""}, {"", ""},    {"", ""},  {"9", "Other"}};
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(Panel(k + 2, 0), labels[k - 1].first) << k;
    EXPECT_EQ(Panel(k + 2, 1), labels[k - 1].second) << k;
  }
  const char* missing[] = {"9", "", "", "", "0", "100"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Panel(16 + k, 1), missing[k]);
  EXPECT_EQ(Panel(23, 1), "No Change");
  EXPECT_TRUE(DataPage::ButtonCopy.Enabled());
  EXPECT_TRUE(DataPage::ButtonSet.Enabled());
  EXPECT_FALSE(DataPage::ButtonPaste.Enabled());  // nothing copied yet

  Stats1::SetMissingRuleText(1, "9|||");  // fewer than 6 characters: no rule
  Tools1::DataColFormat(1);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Panel(16 + k, 1), "");
  const double shown = Tools1::FormatIndex;
  // Column 0 means no column: the call leaves the panel's current variable as it was.
  Tools1::DataColFormat(0);
  EXPECT_EQ(Tools1::FormatIndex, shown);
}

// Empty panel rows are stored too: each value label becomes a bare "=" and the missing rule six
// bare separators, which RuleOf reads as no rule.
TEST_F(DataGridTest, SetStoresThePanelAsTyped) {
  Type(0, 1, "1");
  DataPage::CellClick(0, 1);
  for (int r = 3; r <= 14; ++r) SetPanel(r, 0, ""), SetPanel(r, 1, "");
  for (int r = 16; r <= 21; ++r) SetPanel(r, 1, "");
  SetPanel(0, 1, "Height");
  SetPanel(1, 1, "Height in cm");
  Tools1::DataChanged = false;
  DataPage::FormatSet();
  EXPECT_TRUE(Tools1::DataChanged);
  for (int row = 3; row <= 14; ++row) EXPECT_EQ(Stats1::Array1.Cell(row, 1), "=");
  EXPECT_EQ(Stats1::MissingRuleText(1), "||||||");
  EXPECT_TRUE(Stats1::RuleOf(1).Empty());
  EXPECT_EQ(Stats1::NameOf(1), "Height");
  EXPECT_EQ(Stats1::LabelOf(1), "Height in cm");
  EXPECT_FALSE(Tools1::FormatChng);

  SetPanel(3, 0, "1");
  SetPanel(3, 1, "Low");
  SetPanel(14, 0, "12");
  SetPanel(14, 1, "Top");
  SetPanel(16, 1, "9");
  SetPanel(20, 1, "0");
  SetPanel(21, 1, "100");
  DataPage::FormatSet();
  EXPECT_EQ(Stats1::Array1.Cell(4, 1), "1=Low");
  // The value labels are not stored in panel order: panel row 3 goes to table row 4, but the
  // twelfth, panel row 14, goes to table row 3. Code that reads header rows directly has to allow
  // for this.
  EXPECT_EQ(Stats1::Array1.Cell(3, 1), "12=Top");
  // Rows 16, 20 and 21 are the first, fifth and sixth fields, so three empty fields stand between
  // "9" and "0".
  EXPECT_EQ(Stats1::MissingRuleText(1), "9||||0|100|");
}

TEST_F(DataGridTest, SetWithDecimalsRewritesOnlyNumbersThatAreNotMissing) {
  // Pairs of stored text and text expected after rounding to 2 decimals. A single comma counts as
  // a decimal point and outer blanks are dropped; text with several commas is no number and stays.
  // "2" gets no trailing zeros, and "9" is left alone as a missing code.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3,5", "3.5"},     {"3.14159", "3.14"}, {"2", "2"},     {"-1.006", "-1.01"}, {"abc", "abc"},
      {"a,b,c", "a,b,c"}, {"9", "9"},          {"", ""},       {"150", "150"},      {"1,2,3", "1,2,3"},
      {" 7.777 ", "7.78"}};
  for (std::size_t k = 0; k < cases.size(); ++k) Stats1::SetCell(16 + k, 2, cases[k].first);
  Type(0, 1, "keep 1,5");  // another column: untouched
  DataPage::CellClick(0, 2);
  SetPanel(16, 1, "9");
  SetPanel(21, 1, "100");
  SetPanel(23, 1, "2");
  // Leaving the column commits the edits. They must go to variable 2, which the panel was showing,
  // before column 1 becomes current.
  DataPage::CellClick(3, 1);  // the pending edits are stored into variable 2 first
  for (std::size_t k = 0; k < cases.size(); ++k)
    EXPECT_EQ(Stats1::Array1.Cell(16 + k, 2), cases[k].second) << cases[k].first;
  EXPECT_EQ(Stats1::Array1.Cell(16, 1), "keep 1,5");
  EXPECT_EQ(Stats1::MissingRuleText(2), "9|||||100|");
  EXPECT_FALSE(Tools1::FormatChng);
  EXPECT_EQ(Stats1::GridCol, 1);

  // "No Change" leaves the values.
  DataPage::CellClick(0, 2);
  SetPanel(0, 1, "B");
  DataPage::FormatSet();
  EXPECT_EQ(Stats1::Array1.Cell(17, 2), "3.14");
  EXPECT_EQ(Stats1::NameOf(2), "B");
}

// Name, data and the decimals entry are not part of what is copied.
TEST_F(DataGridTest, CopyAndPasteCarryLabelsAndMissingCodesOnly) {
  Type(0, 1, "1");
  Type(0, 2, "2.555");
  Stats1::SetValueLabelText(1, 1, "1=Yes");
  Stats1::SetMissingRuleText(1, "9|||||99|");
  DataPage::CellClick(0, 2);
  DataPage::FormatPaste();  // nothing copied: nothing happens
  EXPECT_FALSE(Tools1::FormatChng);
  DataPage::CellClick(0, 1);
  DataPage::FormatCopy();
  EXPECT_TRUE(DataPage::ButtonPaste.Enabled());
  DataPage::CellClick(0, 2);
  EXPECT_TRUE(DataPage::ButtonPaste.Enabled());
  // Pasting must set this entry back to "No Change"; otherwise the FormatSet below would round
  // 2.555 to one decimal.
  SetPanel(23, 1, "1");
  DataPage::FormatPaste();
  EXPECT_TRUE(Tools1::FormatChng);
  EXPECT_EQ(Panel(23, 1), "No Change");
  DataPage::FormatSet();
  EXPECT_EQ(Stats1::ValueLabelText(2, 1), "1=Yes");
  EXPECT_EQ(Stats1::MissingRuleText(2), "9|||||99|");
  EXPECT_EQ(Stats1::NameOf(2), "V2");
  EXPECT_EQ(Stats1::Array1.Cell(16, 2), "2.555");
}

TEST_F(DataGridTest, FormatKeyMovesJumpTheHeadingRows) {
  using K = DataPage::Key;
  // A start cell (r, c), a key, and the expected target.
  struct Move { int r, c; K key; int tr, tc; };  // tr -1: no move
  // Rows 2, 15 and 22 are skipped, so Down from 1 gives 3 and Up from 16 gives 14. Column 0 takes
  // entries only in the value code rows 3 to 14, so moving up from (3, 0) or down from (14, 0)
  // goes nowhere.
  const Move moves[] = {{23, 1, K::Down, -1, 0}, {1, 1, K::Down, 3, 1},  {16, 1, K::Up, 14, 1},
                        {23, 1, K::Up, 21, 1},   {14, 1, K::Left, 14, 0}, {3, 0, K::Right, 3, 1},
                        {3, 0, K::Up, -1, 0},    {0, 1, K::Left, -1, 0},  {14, 0, K::Down, -1, 0},
                        {21, 1, K::Down, 23, 1}, {5, 0, K::Down, 6, 0},   {0, 1, K::Up, -1, 0}};
  for (const Move& m : moves) {
    auto t = DataPage::FormatKeyMove(m.r, m.c, m.key);
    if (m.tr < 0) {
      EXPECT_FALSE(t) << m.r << "," << m.c;
    } else {
      ASSERT_TRUE(t) << m.r << "," << m.c;
      EXPECT_EQ(*t, std::pair(m.tr, m.tc));
      // A move must not land on a heading or caption, whatever its start.
      EXPECT_TRUE(DataPage::IsFormatEntryCell(t->first, t->second));
    }
  }
  EXPECT_FALSE(DataPage::IsFormatEntryCell(15, 1));
  EXPECT_FALSE(DataPage::IsFormatEntryCell(0, 0));
  EXPECT_TRUE(DataPage::IsFormatEntryCell(23, 1));
}

// The second argument is the number of decimals, with a fraction dropped: 2.5 acts as 2 and 0.5 as
// 0. Trailing zeros are not written, so -2.5 with 2 decimals stays "-2.5".
TEST_F(DataGridTest, FDecimal1Masks) {
  struct C { double v, d; const char* out; };
  for (C c : {C{3.14159, 3, "3.142"}, C{3.14159, 2.5, "3.14"}, C{3.6, 0.5, "4"}, C{3.6, 0, "4"},
              C{-2.5, 2, "-2.5"}, C{1234567.891, 1, "1234567.9"}, C{2, 2, "2"}})
    EXPECT_EQ(Tools1::FDecimal1(c.v, c.d), c.out) << c.v << " " << c.d;
}

TEST_F(DataGridTest, FormatCommitPastTheLastVariableNamesEachOwnVariable) {
  for (int c = 1; c <= 5; ++c) Type(0, c, "x");
  // Points the panel at variable 7 while only 5 exist. Storing the panel has to make 6 and 7, and
  // the typed name may go to 7 only.
  Stats1::FListIndex = 7;
  DataPage::DataFormat.SetCell(0, 1, "Seven");
  DataPage::FormatSet();
  EXPECT_EQ(Stats1::Vars, 7);
  EXPECT_EQ(Stats1::NameOf(6), "V6");
  EXPECT_EQ(Stats1::NameOf(7), "Seven");
}

TEST_F(DataGridTest, PagingThroughSeventyFiveVariables) {
  Load(3, 75);
  Tools1::GridRowMax = 500016;
  DataPage::CellClick(0, 4);
  // This edit is still pending when the page turns. It belongs to variable 4, so it must be stored
  // before the panel is cleared and the columns stand for other variables.
  SetPanel(1, 1, "typed before paging");
  DataPage::PageForward();
  EXPECT_EQ(Stats1::LabelOf(4), "typed before paging");
  EXPECT_EQ(Tools1::ColStart, 60);
  EXPECT_EQ(DataPage::Heading(1), "A61");
  EXPECT_EQ(DataPage::Heading(15), "A75");
  EXPECT_EQ(DataPage::Heading(16), "V76");
  EXPECT_EQ(DataPage::Heading(60), "V120");
  EXPECT_EQ(DataPage::CellText(2, 15), "3.75");
  EXPECT_EQ(DataPage::CellText(2, 16), "");
  // The range ends at the last variable, 75, not at the end of the page, 120. With 15 variables on
  // a page of 60 there is also nothing to go forward to.
  EXPECT_EQ(Status(1), "Displaying data for columns 61 thru 75");
  EXPECT_FALSE(DataPage::ColumnForward.Enabled());
  EXPECT_TRUE(DataPage::ColumnBack.Enabled());
  EXPECT_EQ(Stats1::GridCol, 0);
  EXPECT_EQ(Tools1::FormatIndex, 0);
  EXPECT_EQ(Panel(0, 1), "Click column to view formatting");
  DataPage::PageBack();
  EXPECT_EQ(Tools1::ColStart, 0);
  EXPECT_EQ(Status(1), "Displaying data for columns 1 thru 60");
  EXPECT_FALSE(DataPage::ColumnBack.Enabled());
  EXPECT_TRUE(DataPage::ColumnForward.Enabled());
  DataPage::PageBack();  // stays on the first page
  EXPECT_EQ(Tools1::ColStart, 0);
}

TEST_F(DataGridTest, PagingAtExactPageBoundaries) {
  Load(2, 120);
  DataPage::PageForward();
  // A full page enables the button even when no variable follows it, so the next page can be
  // opened to type new variables in.
  EXPECT_TRUE(DataPage::ColumnForward.Enabled());  // 60 variables from here on
  DataPage::PageForward();
  EXPECT_EQ(DataPage::Heading(1), "V121");
  // With no variables on this page the status names the whole page, 121 to 180.
  EXPECT_EQ(Status(1), "Displaying data for columns 121 thru 180");
  EXPECT_FALSE(DataPage::ColumnForward.Enabled());
  Stats1::SetName(5, "");
  DataPage::PageBack();
  DataPage::PageBack();
  EXPECT_EQ(DataPage::Heading(5), "");  // an empty name stays empty

  Load(1000, 3);
  Tools1::GridRowMax = 116;
  EXPECT_EQ(DataPage::GridRows(), 100);
  Load(0, 3);
  EXPECT_EQ(DataPage::GridRows(), 0);
}

TEST_F(DataGridTest, AddAndDeleteRows) {
  Load(10, 2);
  DataPage::AddRow();
  // Loading gave 15 + 10 = 25; AddRow adds 50 rows for typing and leaves the number of cases
  // alone.
  EXPECT_EQ(Stats1::DEnd, 75);
  EXPECT_EQ(Stats1::Count1, 10);
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(DataPage::RowLabel(10), "11");

  Tools1::DataChanged = false;
  // Grid rows count from 0, so these are cases 8, 2 and 5. They are out of order on purpose:
  // removing one must not shift the row meant by another. Ten cases become seven and DEnd goes
  // from 75 to 72.
  DataPage::SelectedRows = {7, 1, 4};
  Tools1::DelRow();
  EXPECT_EQ(Stats1::Count1, 7);
  EXPECT_EQ(Stats1::DEnd, 72);
  EXPECT_TRUE(Tools1::DataChanged);
  const char* left[] = {"1.1", "3.1", "4.1", "6.1", "7.1", "9.1", "10.1"};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(DataPage::CellText(r, 1), left[r]);
  EXPECT_EQ(Stats1::NameOf(1), "A1");
  EXPECT_TRUE(DataPage::SelectedRows.empty());
  EXPECT_EQ(Status(2), "7 Records");

  // A row past the last case takes no case with it; new rows are numbered on.
  DataPage::DeleteRows({20});
  EXPECT_EQ(Stats1::Count1, 7);
  EXPECT_EQ(Stats1::DEnd, 71);
  Load(10, 2);
  DataPage::DeleteRows({4});
  DataPage::AddRow();
  EXPECT_EQ(DataPage::RowLabel(8), "9");
  EXPECT_EQ(DataPage::RowLabel(9), "10");
  EXPECT_EQ(DataPage::RowLabel(58), "59");

  // No rows while the grid shows only part of the cases.
  Load(300, 1);
  Tools1::GridRowMax = 116;
  DataPage::AddRow();
  // Still 15 + 300, as the limit of 116 shows only 100 of the 300 cases and added rows would not
  // follow the last case.
  EXPECT_EQ(Stats1::DEnd, 315);
}

// Settings hold column numbers, so deleting column 2 must lower each higher number by one and
// clear those equal to 2. Left alone, they would name the neighbouring variable.
TEST_F(DataGridTest, DeleteColumnMovesEverySettingThatNamesAColumn) {
  Load(4, 6);
  Stats1::Array1.Set(0, 2, "notes");
  Stats1::DCZ = Stats1::ZListIndex = 2;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  Stats1::DCW = 4;
  Stats1::DCF = 6;
  Stats1::FilterData = true;
  Tools1::IDVar = 3;
  ui::ListBox roles;
  roles.AddRow(std::vector<std::string>{"A1", "1"});
  roles.AddRow(std::vector<std::string>{"A2", "2"});
  roles.AddRow(std::vector<std::string>{"A5", "5"});
  // The page calls this with the number of the deleted column; the texts returned are added to the
  // notice. It captures the local list by reference, so it has to be unregistered before the list
  // goes out of scope.
  int id = DataPage::RegisterColumnSetting([&](double deleted) {
    std::vector<std::string> out;
    if (DataPage::ShiftListColumns(roles, 1, deleted)) out.push_back("role list entry");
    return out;
  });
  Tools1::DataChanged = false;
  DataPage::CellClick(1, 2);
  Tools1::DelCol();
  DataPage::UnregisterColumnSetting(id);

  EXPECT_EQ(Stats1::Vars, 5);
  EXPECT_EQ(Stats1::NameOf(2), "A3");
  EXPECT_EQ(DataPage::CellText(0, 2), "1.3");
  // Row 0 does not move with the columns: the text set there for column 2 is still in column 2
  // after the deletion.
  EXPECT_EQ(Stats1::Array1.Cell(0, 2), "notes");
  EXPECT_EQ(Stats1::DCZ, 0);
  EXPECT_EQ(Stats1::ZListIndex, -1);
  EXPECT_EQ(Stats1::DCW, 3);
  EXPECT_EQ(Stats1::DCF, 5);
  EXPECT_TRUE(Stats1::FilterData);
  EXPECT_EQ(Tools1::IDVar, 2);
  EXPECT_EQ(DataPage::RowLabelHeading(), "A3");
  ASSERT_EQ(roles.ListCount(), 2);
  // The row for column 2 is gone, and A5's number has moved from 5 to 4.
  EXPECT_EQ(roles.Cell(1, 1), "4");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(Stats1::GridCol, 0);
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_NE(notices->shown[0].text.find("control variable"), std::string::npos);
  EXPECT_NE(notices->shown[0].text.find("role list entry"), std::string::npos);
  // The weight variable only moved, from 4 to 3, so the notice does not mention it; settings that
  // were lost are listed together in one message.
  EXPECT_EQ(notices->shown[0].text.find("weight"), std::string::npos);

  Tools1::DelCol();  // no current cell: nothing
  EXPECT_EQ(Stats1::Vars, 5);

  DataPage::CellClick(0, 2);  // the ID variable: cleared, the filter variable moves
  Tools1::DelCol();
  EXPECT_EQ(Tools1::IDVar, 0);
  EXPECT_EQ(DataPage::RowLabel(0), "1");
  EXPECT_EQ(Stats1::DCF, 4);
  EXPECT_EQ(notices->shown.size(), 2u);

  DataPage::CellClick(0, 1);  // nothing names it: no message
  Tools1::DelCol();
  EXPECT_EQ(notices->shown.size(), 2u);
  // Across the three deletions the weight column went 4, 3, 2, 1, following the same variable.
  EXPECT_EQ(Stats1::DCW, 1);

  Load(2, 70);
  Tools1::ColStart = 60;
  // On the second page grid column 5 is variable 65, so A66 moves into its place.
  DataPage::CellClick(0, 5);
  Tools1::DelCol();
  EXPECT_EQ(Stats1::NameOf(65), "A66");
  EXPECT_EQ(Stats1::Vars, 69);
}

TEST_F(DataGridTest, RowLabelsFollowTheIdVariableAndTheFilter) {
  Load(3, 3);
  DataPage::CellClick(1, 3);
  DataPage::IDControlAction(1);
  EXPECT_EQ(Tools1::IDVar, 3);
  EXPECT_EQ(DataPage::RowLabelHeading(), "A3");
  EXPECT_EQ(DataPage::RowLabel(1), "2.3");
  EXPECT_EQ(DataPage::IDControl.HelpTag(), "Click '-' button to reset");
  DataPage::AddRow();
  EXPECT_EQ(DataPage::RowLabel(10), "");  // added rows have no ID value yet
  DataPage::IDControlAction(0);
  EXPECT_EQ(Tools1::IDVar, 0);
  EXPECT_EQ(DataPage::RowLabelHeading(), "Obs");
  EXPECT_EQ(DataPage::RowLabel(1), "2");

  // Clicking a row label leaves no current column, which is what the "+" action takes the ID
  // variable from.
  DataPage::RowLabelClick(2);  // no data cell current: "+" names nothing
  EXPECT_EQ(Stats1::GridCol, 0);
  EXPECT_TRUE(Tools1::RowSelected);
  DataPage::IDControlAction(1);
  EXPECT_EQ(Tools1::IDVar, 0);

  // Variable 2 is the filter: case 1 holds "1" and is kept, case 2 holds "0" and is excluded, but
  // only while FilterData is on.
  Stats1::SetCell(16, 2, "1");
  Stats1::SetCell(17, 2, "0");
  Stats1::DCF = 2;
  Stats1::FilterData = true;
  EXPECT_FALSE(DataPage::RowExcluded(0));
  EXPECT_TRUE(DataPage::RowExcluded(1));
  EXPECT_FALSE(DataPage::RowExcluded(5));  // a row kept for typing is no case
  Stats1::FilterData = false;
  EXPECT_FALSE(DataPage::RowExcluded(1));
}

TEST_F(DataGridTest, DroppedFilesAreRoutedByTheirLastThreeCharacters) {
  using D = DataPage::DropKind;
  // The match ignores case and does not look for a dot, so "acsv" counts as a comma file. A name
  // shorter than three characters is ignored.
  const std::pair<const char*, D> cases[] = {{"a.CSV", D::Comma}, {"a.tsv", D::Tab},     {"a.dat", D::Tab},
                                             {"acsv", D::Comma},  {"x.dcs", D::Native},  {"b.txt", D::Tab},
                                             {"b.xls", D::Ignored}, {"cs", D::Ignored}};
  for (auto [name, kind] : cases) EXPECT_EQ(DataPage::DropKindOf(name), kind) << name;
}

}  // namespace

namespace {

// The colour a recorded drawing leaves at a point: the last fill that covers it.
ui::Color ColorAt(const ui::RecordingGraphics& g, double x, double y) {
  // A colour no fill can have, returned when nothing covers the point, so an unpainted spot does
  // not pass for black.
  ui::Color c{-1, -1, -1, -1};
  for (const auto& call : g.Of("fillrect")) {
    const auto& a = call.args;
    // The right and bottom edges do not belong to a rectangle, so adjoining fills do not both
    // claim a point; later fills overwrite earlier ones, as on screen.
    if (x >= a[0] && x < a[0] + a[2] && y >= a[1] && y < a[1] + a[3]) c = call.color;
  }
  return c;
}

// The two flags are selected and dark. Points on the border (0 in x or y) test the rules, and (5,
// 5) tests the inside.
TEST(DataGridPaintTest, GridCellsAndRowLabels) {
  const ui::Color grey = ui::RGB(180, 180, 180), white = ui::RGB(255, 255, 255), gold = ui::RGB(255, 215, 0);
  ui::RecordingGraphics first(90, 20), other(90, 20), picked(90, 20), dark(90, 20);
  DataPage::PaintGridCell(first, 1, false, false);
  DataPage::PaintGridCell(other, 2, false, false);
  DataPage::PaintGridCell(picked, 2, true, false);
  DataPage::PaintGridCell(dark, 2, true, true);
  EXPECT_EQ(ColorAt(first, 0, 0), grey);   // top rule
  EXPECT_EQ(ColorAt(first, 0, 5), white);  // no left rule in column 1
  EXPECT_EQ(ColorAt(other, 0, 5), grey);
  EXPECT_EQ(ColorAt(other, 5, 5), white);
  EXPECT_EQ(ColorAt(picked, 5, 5), gold);
  // In dark mode a selected cell is not filled at all; the gold text checked below marks it
  // instead.
  EXPECT_TRUE(dark.calls.empty());
  EXPECT_EQ(DataPage::GridTextColor(true, false), ui::RGB(0, 0, 0));
  EXPECT_EQ(DataPage::GridTextColor(true, true), gold);
  EXPECT_EQ(DataPage::GridTextColor(false, true), white);

  ui::RecordingGraphics label(60, 20), selected(60, 20), darkLabel(60, 20);
  DataPage::PaintRowLabel(label, false, false);
  DataPage::PaintRowLabel(selected, true, false);
  DataPage::PaintRowLabel(darkLabel, true, true);
  EXPECT_EQ(ColorAt(label, 0, 5), grey);
  EXPECT_EQ(ColorAt(label, 5, 5), ui::RGB(220, 220, 210));
  EXPECT_EQ(ColorAt(selected, 5, 0), grey);
  EXPECT_EQ(ColorAt(selected, 5, 5), gold);
  EXPECT_EQ(ColorAt(darkLabel, 5, 5), ui::RGB(70, 70, 70));
  // No value means that no colour is prescribed; in dark mode a selected label gets gold.
  EXPECT_FALSE(DataPage::RowLabelTextColor(true, false));
  EXPECT_EQ(*DataPage::RowLabelTextColor(true, true), gold);
}

TEST(DataGridPaintTest, FormatPanelCells) {
  // inside is sampled at (5, 5) and edge at (0, 5); where the two are equal, the cell has no
  // visible edge.
  struct C { int row, col; bool selected, dark; ui::Color inside, edge; };
  const ui::Color caption = ui::RGB(220, 220, 210), white = ui::RGB(255, 255, 255), grey = ui::RGB(180, 180, 180);
  const C cases[] = {
      {0, 0, false, false, caption, caption},                       // caption: flat, no edge
      {0, 1, false, false, white, grey},                            // entry: edged
      {5, 1, true, false, ui::RGB(255, 215, 0), ui::RGB(255, 215, 0)},  // selected entry: gold
      {5, 0, true, false, ui::RGB(255, 215, 0), ui::RGB(255, 215, 0)},  // a value code is an entry too
      {5, 0, false, false, white, grey},
      {16, 0, true, false, caption, caption},                       // selected caption keeps its colour
      {25, 1, false, false, ui::RGB(240, 230, 140), ui::RGB(240, 230, 140)},  // the note: khaki
      {25, 1, false, true, ui::RGB(30, 30, 30), ui::RGB(30, 30, 30)},
      {5, 1, true, true, ui::RGB(100, 100, 100), grey},              // dark: selection not filled
  };
  for (const C& c : cases) {
    ui::RecordingGraphics g(100, 20);
    DataPage::PaintFormatCell(g, c.row, c.col, c.selected, c.dark);
    EXPECT_EQ(ColorAt(g, 5, 5), c.inside) << c.row << "," << c.col;
    EXPECT_EQ(ColorAt(g, 0, 5), c.edge) << c.row << "," << c.col;
  }
  EXPECT_EQ(*DataPage::FormatTextColor(25, 1, true), ui::RGB(255, 215, 0));
  EXPECT_EQ(*DataPage::FormatTextColor(2, 1, true), ui::RGB(255, 255, 255));
  EXPECT_EQ(*DataPage::FormatTextColor(2, 1, false), ui::RGB(0, 0, 0));
  EXPECT_FALSE(DataPage::FormatTextColor(23, 1, false));
}

}  // namespace

// The filter window, the variable chooser and the append and merge commands, through
// their handlers, on small data sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ExploreTestSupport.h"
#include "TransformTestSupport.h"
#include "charts/builder/ChartsModule.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/DataInstall.h"
#include "model/Text.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "transform/Filter1.h"
#include "transform/SplitData.h"

namespace fs = std::filesystem;

namespace {

// Drives the filter window, the variable chooser and the append and merge commands by setting
// control values and then calling the handler a user's action would call. State lives in static
// members of the window and model classes, so SetUp resets it and each test loads its own data. A
// subscription to the data page's events keeps the status labels and variable lists in step, which
// lets tests check what the main window shows. File dialogs are answered by a scripted chooser,
// and native data files are written to a temporary folder and read back.
class DataToolsTest : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    ChartsModule::ResetProperties();
    Filter1::ResetProperties();
    SplitData::ResetProperties();
    auto c = std::make_unique<ui::RecordingFileChooser>();
    // The raw pointer is taken before the unique_ptr is moved away. The installed service owns the
    // chooser from then on, so tests may script it through this pointer but must not delete it.
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
    // The variable lists follow each event, whatever its kind, so that call stands before the
    // return that drops all but status events. For a status event, e.a is the label's number from
    // 1 to 3 and becomes index 0 to 2; other numbers are ignored.
    sub = DataPage::Subscribe([](const DataPage::Event& e) {
      DataInstall::FollowVariableLists(e);
      if (e.what != DataPage::What::Status) return;
      ui::Label* l[] = {&MainWindow::Status1, &MainWindow::Status2, &MainWindow::Status3};
      if (e.a >= 1 && e.a <= 3) l[static_cast<int>(e.a) - 1]->SetText(e.text);
    });
    // The process ID in the folder name keeps test programs that run at the same time out of each
    // other's files, and lets TearDown remove the whole folder.
    dir = fs::temp_directory_path() / ("quilmet-datatools-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  // Each SetUp subscribes anew, so the subscription has to end here. Left in place, a later test's
  // events would run the callback once more for each test before it.
  void TearDown() override {
    DataPage::Unsubscribe(sub);
    fs::remove_all(dir);
    ExplorePageFixture::TearDown();
  }
  // Age, Sex and an ID of six people; Age has missing code 99 and an empty cell.
  void People() {
    LoadData({{"Age", {"25", "40", "99", "", "100", "31"}},
              {"Sex", {"1", "2", "1", "1", "1", "2"}},
              {"ID", {"a1", "a2", "a3", "a4", "a5", "a6"}}});
    // The rule belongs to variable 1 alone. The cell keeps its text "99", and it is the rule that
    // makes it count as missing, which the filter and split tests both rely on.
    Stats1::SetMissingRuleText(1, "99||||||");
  }
  // Writes a native data file of these variables and cases; its path.
  std::string OtherFile(const std::string& name, const std::vector<std::string>& names,
                        const std::vector<std::vector<std::string>>& rows) {
    // Each inner vector is one case with a value for each name, so the case count is rows.size()
    // and the variable count names.size().
    const Stats1::DataTable t = MakeTable(names, rows);
    const fs::path p = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned.
    std::ofstream(p, std::ios::binary) << NativeFile::Write(t, static_cast<std::int64_t>(rows.size()),
                                                            static_cast<std::int64_t>(names.size()));
    return p.string();
  }
  // Selects first and calls the handler afterwards, so the handler meets the new row. Rows count
  // from 0 and variables from 1: Click(0) picks variable 1.
  static void Click(int row) {
    Filter1::List1.SetListIndex(row);
    Filter1::ListCellClick();
  }
  // Sets the text before telling the handler which condition changed. A value of 1 means the first
  // condition, and any other value the second.
  static void Operator(int which, const std::string& op) {
    ui::PopupMenu& m = which == 1 ? Filter1::ComboBox1 : Filter1::ComboBox2;
    m.SetText(op);
    Filter1::OperatorChange(which);
  }
  // The number must be 1 to 3, because it indexes the array of buttons. Join(1) requires both
  // conditions, and Join(3) is "Neither", a filter of one condition.
  static void Join(int which) {
    ui::RadioButton* r[] = {&Filter1::Condition1, &Filter1::Condition2, &Filter1::Condition3};
    r[which - 1]->SetValue(true);
    Filter1::ConditionAction(which);
  }
  static void UseFilter() {
    Filter1::CheckBox1.SetValue(true);
    Filter1::CheckBox1Action();
  }
  // Returns the excluded rows counted from 0, so a filter that keeps just the fifth of six cases
  // gives {0, 1, 2, 3, 5}.
  static std::vector<int> Marked(int rows) {
    std::vector<int> out;
    for (int r = 0; r < rows; ++r)
      if (DataPage::RowExcluded(r)) out.push_back(r);
    return out;
  }
  // Puts the name and the variable number of each row into one text such as "Age:1", so a single
  // comparison checks contents, numbers and order.
  static std::vector<std::string> Rows(const ui::ListBox& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.Cell(i, 0) + ":" + l.Cell(i, 1));
    return out;
  }
  // The list's address decides which click handler runs. For List2 the handler gets the first
  // picked row, so rows must not be empty there.
  static void Pick(ui::ListBox& l, std::vector<int> rows) {
    l.UserSetSelection(rows);
    if (&l == &SplitData::List1) SplitData::List1Click();
    else SplitData::List2Click(rows.front());
  }

  ui::RecordingFileChooser* chooser = nullptr;
  // The token that TearDown hands back to end the event subscription.
  int sub = 0;
  fs::path dir;
};

// Takes one filter through its whole life: setting it, opening the window again, resetting it,
// then setting another. The later steps depend on the variables the earlier ones added.
TEST_F(DataToolsTest, FilterOnTwoConditionsSetsMarksRestoresAndResets) {
  People();
  Filter1::Open();
  EXPECT_FALSE(Filter1::CheckBox1.Value());
  EXPECT_FALSE(Filter1::GroupBox1.Enabled());
  EXPECT_EQ(Filter1::PushButton4.Caption(), "Set Filter");
  EXPECT_FALSE(Filter1::PushButton4.Enabled());
  EXPECT_EQ(Rows(Filter1::List1), (std::vector<std::string>{"Age:1", "Sex:2", "ID:3"}));

  UseFilter();
  EXPECT_TRUE(Filter1::GroupBox1.Enabled());
  Click(0);
  EXPECT_TRUE(Filter1::PushButton1.Enabled());
  EXPECT_FALSE(Filter1::PushButton2.Enabled());  // "Neither" is on
  Filter1::SelectButton(1);
  EXPECT_EQ(Filter1::StaticText1.Text(), "Age");
  EXPECT_EQ(Filter1::PushButton1.Caption(), "Select");
  EXPECT_EQ(Filter1::PushButton1.Width(), 63);
  EXPECT_TRUE(Filter1::PushButton4.Enabled());
  Operator(1, ">");
  Filter1::TextField1.SetText("30");
  Join(1);
  EXPECT_TRUE(Filter1::ComboBox2.Enabled());
  EXPECT_FALSE(Filter1::PushButton2.Enabled());  // until a list cell is clicked
  // Joining a second condition does not carry over the earlier click. A row has to be clicked
  // again before the second select button can take a variable.
  Click(1);
  Filter1::SelectButton(2);
  Operator(2, "=");
  Filter1::TextField2.SetText("1");
  Filter1::MainButton();

  // Stops the test if the filter variable was not added, since the checks below read column 4.
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::NameOf(4), "Filter-4");
  // The label is the compact form of the condition, while the status message spells it out with
  // spaces and the word "and".
  EXPECT_EQ(Stats1::LabelOf(4), "Age>30 & Sex=1");
  EXPECT_EQ(Stats1::FilterMsg, "Data Filter:  Select if Age > 30 and Sex = 1");
  EXPECT_EQ(MainWindow::Status1.Text(), Stats1::FilterMsg);
  EXPECT_EQ(MainWindow::Status3.Text(), "4 Variables");
  EXPECT_TRUE(Stats1::FilterData);
  EXPECT_EQ(Stats1::DCF, 4);
  EXPECT_TRUE(Tools1::DataChanged);
  // 99 is Age's missing code and the empty cell is missing: neither is above 30.
  EXPECT_EQ(ColumnCells(Stats1::Array1, 4, 6), (std::vector<std::string>{"0", "0", "0", "0", "1", "0"}));
  // Ages 40, 100 and 31 are above 30, but of these people only the one aged 100 has Sex 1. Row 4
  // therefore stays unmarked and the other five are excluded.
  EXPECT_EQ(Marked(6), (std::vector<int>{0, 1, 2, 3, 5}));
  EXPECT_EQ(MainWindow::VarList.Cell(3, 0), "Filter-4");
  EXPECT_EQ(Filter1::List1.Cell(3, 0), "Filter-4");
  // The stored filter has seven cells: column, operator code and value of the first condition, the
  // same three for the second, then the join. Here ">" is stored as 2 and "=" as 1, and the
  // comparison values stay text.
  const std::vector<Tools1::Cell> stored = {1.0, 2.0, std::string("30"), 2.0, 1.0, std::string("1"), 1.0};
  EXPECT_EQ(Tools1::FilterArray, stored);

  // Opening again shows the filter with the main button "Reset".
  Filter1::Open();
  EXPECT_TRUE(Filter1::CheckBox1.Value());
  EXPECT_TRUE(Filter1::GroupBox1.Enabled());
  EXPECT_EQ(Filter1::StaticText1.Text(), "Age");
  EXPECT_EQ(Filter1::ComboBox1.Text(), ">");
  EXPECT_EQ(Filter1::TextField1.Text(), "30");
  EXPECT_TRUE(Filter1::Condition1.Value());
  EXPECT_EQ(Filter1::StaticText2.Text(), "Sex");
  EXPECT_TRUE(Filter1::StaticText2.Visible());
  EXPECT_TRUE(Filter1::TextField2.Enabled());
  EXPECT_FALSE(Filter1::PushButton1.Enabled());
  EXPECT_EQ(Filter1::PushButton4.Caption(), "Reset");
  EXPECT_TRUE(Filter1::PushButton4.Enabled());

  // Reset: the marks go, the variable stays; a later set takes the next number.
  Filter1::MainButton();
  EXPECT_FALSE(Stats1::FilterData);
  EXPECT_EQ(Stats1::DCF, 0);
  EXPECT_EQ(Tools1::DCF1, 0);
  EXPECT_EQ(Stats1::FilterMsg, "Ready");
  EXPECT_EQ(MainWindow::Status1.Text(), "Ready");
  EXPECT_TRUE(Marked(6).empty());
  EXPECT_EQ(Stats1::Vars, 4);
  Filter1::Open();
  UseFilter();
  Click(2);
  Filter1::SelectButton(1);
  Operator(1, "=");
  // Blanks around the value and its letter case do not matter for the match, so " A5 " finds "a5"
  // in row 4. The message still shows the value as typed, which gives the two spaces after the
  // equals sign.
  Filter1::TextField1.SetText(" A5 ");
  Filter1::MainButton();
  EXPECT_EQ(Stats1::NameOf(5), "Filter-5");
  EXPECT_EQ(Stats1::FilterMsg, "Data Filter:  Select if ID =  A5 ");
  EXPECT_EQ(Marked(6), (std::vector<int>{0, 1, 2, 3, 5}));
  // With a single condition the second column is stored as 0 and the join as 3, which is what lets
  // the window open again without its second row.
  EXPECT_EQ(Tools1::FilterArray[3], Tools1::Cell(0.0));
  EXPECT_EQ(Tools1::FilterArray[6], Tools1::Cell(3.0));
  // A single condition restores without its second row.
  Filter1::Open();
  EXPECT_FALSE(Filter1::StaticText2.Visible());
  EXPECT_FALSE(Filter1::ComboBox2.Enabled());
  EXPECT_EQ(Filter1::PushButton2.Caption(), "Select Variable");
}

// Each row of the table lacks or spoils exactly one input and fills in the others correctly, so
// the expected message can come from that input alone.
TEST_F(DataToolsTest, RefusedFiltersChangeNothing) {
  struct Case {
    const char* what;
    int firstRow;  // -1: no variable chosen
    const char* op1;
    const char* value1;
    // As for Join. With 3 there is no second condition, and op2 and value2 are not used.
    int join;
    const char* op2;
    const char* value2;
    const char* message;
  };
  const Case cases[] = {
      {"no variable", -1, ">", "30", 3, "", "", "Please select a variable from the list."},
      {"operator None", 0, "None", "30", 3, "", "", "Please select an operator button."},
      {"typed >=", 0, ">=", "30", 3, "", "", "Please select an operator button."},
      {"no value", 0, ">", "", 3, "", "", "Please enter a comparison value."},
      {"no second value", 0, ">", "30", 2, "=", "", "Please enter a comparison value."},
      {"second operator None", 0, ">", "30", 1, "None", "1", "Please select an operator button."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    People();
    Tools1::DCF1 = Tools1::DCF2 = 0;
    // Messages() is compared as a whole list below, so notices from the row before must be gone.
    // The comparison also shows that a refusal is reported once and not repeated.
    notices->shown.clear();
    Filter1::Open();
    UseFilter();
    if (c.firstRow >= 0) {
      Click(c.firstRow);
      Filter1::SelectButton(1);
    }
    Operator(1, c.op1);
    Filter1::TextField1.SetText(c.value1);
    Join(c.join);
    // The second condition is filled in after the join is chosen, in the order the window needs:
    // click a row, select it, then set operator and value.
    if (c.join != 3) {
      Click(1);
      Filter1::SelectButton(2);
      Operator(2, c.op2);
      Filter1::TextField2.SetText(c.value2);
    }
    Filter1::MainButton();
    EXPECT_EQ(Messages(), (std::vector<std::string>{std::string("Procedure Help|") + c.message}));
    EXPECT_EQ(Stats1::Vars, 3);
    EXPECT_FALSE(Stats1::FilterData);
    EXPECT_EQ(MainWindow::Status3.Text(), "3 Variables");
  }
}

// Covers states a user reaches by leaving things out: no selected row, columns left from earlier
// use, a data set with no cases, and the main button pressed with nothing to set.
TEST_F(DataToolsTest, FilterEdgesLeftOversAndNoCases) {
  People();
  // A select button without a selected row does nothing.
  Filter1::Open();
  UseFilter();
  // An index of -1 means that no row is selected.
  Filter1::List1.SetListIndex(-1);
  Filter1::ListCellClick();
  Filter1::SelectButton(1);
  EXPECT_EQ(Tools1::DCF1, 0);
  EXPECT_FALSE(Filter1::StaticText1.Visible());
  // A second column left from an earlier window is no second condition once "Neither" shows.
  Tools1::DCF2 = 2;
  Tools1::DCF2Op = "=";
  Filter1::Open();
  EXPECT_EQ(Tools1::DCF2, 0);
  // A new data set clears both condition columns.
  Tools1::DCF1 = 2;
  Tools1::DCF2 = 3;
  // Installs one variable and zero cases. The filter set on it below becomes variable 2, hence the
  // name "Filter-2".
  Stats1::InstallDataSet(MakeTable({"x"}, {}), 0, 1);
  EXPECT_EQ(Tools1::DCF1, 0);
  EXPECT_EQ(Tools1::DCF2, 0);
  // A data set without cases still gets its description and label.
  Filter1::Open();
  UseFilter();
  Click(0);
  Filter1::SelectButton(1);
  Operator(1, "<");
  Filter1::TextField1.SetText("5");
  Filter1::MainButton();
  EXPECT_EQ(Stats1::NameOf(2), "Filter-2");
  EXPECT_EQ(Stats1::LabelOf(2), "x<5");
  EXPECT_EQ(Stats1::FilterMsg, "Data Filter:  Select if x < 5");
  // "Use Filter" cleared with no filter active resets: nothing is added.
  Filter1::MainButton();
  Filter1::Open();
  Filter1::MainButton();
  // Two variables remain, x and Filter-2, so neither press of the main button above added another.
  EXPECT_EQ(Stats1::Vars, 2);
  EXPECT_EQ(MainWindow::Status1.Text(), "Ready");
}

TEST_F(DataToolsTest, ChooserMovesBetweenItsLists) {
  People();
  // Split mode: two rows moved twice.
  SplitData::Open(SplitData::Mode::Split);
  EXPECT_EQ(SplitData::Title(), "Split Data");
  EXPECT_EQ(SplitData::List2.Heading(0), "New File");
  EXPECT_EQ(SplitData::PushButton3.Caption(), "Run");
  Pick(SplitData::List1, {0, 2});
  SplitData::ArrowButton();
  // The selection survives the first move, so the same two rows move again. Each move copies the
  // name as it stands and then puts another "* " before the source row: Age is copied plain, then
  // as "* Age", and its source ends as "* * Age".
  SplitData::ArrowButton();
  EXPECT_EQ(Rows(SplitData::List2), (std::vector<std::string>{"Age:1", "ID:3", "* Age:1", "* ID:3"}));
  EXPECT_EQ(Rows(SplitData::List1), (std::vector<std::string>{"* * Age:1", "Sex:2", "* * ID:3"}));
  EXPECT_EQ(Tools1::SplitNewCount, 4);
  // Back: the marked copy gives its row one mark, the plain copy the plain name.
  Pick(SplitData::List2, {2});
  EXPECT_EQ(SplitData::PushButton1.Caption(), "<");
  SplitData::ArrowButton();
  EXPECT_EQ(SplitData::List1.Cell(0, 0), "* Age");
  // Row 0 is the plain copy. Moving a copy back gives the source row that copy's own name, so "*
  // Age" becomes "Age" again.
  Pick(SplitData::List2, {0});
  SplitData::DropOnList1();
  EXPECT_EQ(SplitData::List1.Cell(0, 0), "Age");
  EXPECT_EQ(Rows(SplitData::List2), (std::vector<std::string>{"ID:3", "* ID:3"}));
  EXPECT_EQ(Tools1::SplitNewCount, 4);  // not lowered in the split mode

  // Weight mode: one variable at most.
  SplitData::Open(SplitData::Mode::Weight);
  EXPECT_EQ(SplitData::Title(), "Use Weight Variable");
  EXPECT_EQ(SplitData::PushButton3.Caption(), "Set");
  // Three rows are picked on purpose: the move takes the first, Age, and drops the rest. The two
  // attempts that follow find the list full and leave it at one row.
  Pick(SplitData::List1, {0, 1, 2});
  SplitData::ArrowButton();
  EXPECT_EQ(Rows(SplitData::List2), (std::vector<std::string>{"Age:1"}));
  EXPECT_EQ(Tools1::SplitNewCount, 1);
  SplitData::ArrowButton();
  SplitData::DropOnList2();
  // This is the full list of notices since the test began, so it also shows that the moves in
  // split mode gave no message.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Weight Variable Help|Only one variable is allowed for the Weight procedure.",
                                                  "|You can only set one Weight variable."}));
  EXPECT_EQ(SplitData::List2.ListCount(), 1);
}

TEST_F(DataToolsTest, WeightChangesOnlyThroughSetAndReset) {
  People();
  // Cases start at row 16, so these lines give the first three people a weight of zero, a negative
  // weight and a text. These are the three kinds of unusable weight that the message below counts
  // separately.
  Stats1::SetCell(16, 2, "0");
  Stats1::SetCell(17, 2, "-1");
  Stats1::SetCell(18, 2, "two");
  SplitData::Open(SplitData::Mode::Weight);
  Pick(SplitData::List1, {1});
  SplitData::ArrowButton();
  // True means the window has finished its work, and false means it stays open for another choice.
  EXPECT_TRUE(SplitData::ActionButton());
  EXPECT_EQ(Stats1::DCW, 2);
  EXPECT_EQ(Messages().back(),
            "Weight Variable Help|The weight variable Sex is set. 3 cases are left out of weighted counts and sums: 1 "
            "with text, 1 with 0 and 1 with a negative weight.");
  // The record-ID mode opens without touching the weight.
  SplitData::Open(SplitData::Mode::RecordId);
  EXPECT_EQ(Stats1::DCW, 2);
  EXPECT_EQ(SplitData::List2.ListCount(), 0);
  EXPECT_FALSE(SplitData::ActionButton());
  EXPECT_EQ(Messages().back(), "Procedure Help|Please select a record ID variable to proceed.");
  // The weight mode lists the weight; moving it back leaves the weight until Set.
  SplitData::Open(SplitData::Mode::Weight);
  EXPECT_EQ(Rows(SplitData::List2), (std::vector<std::string>{"Sex:2"}));
  // The button reads "Reset" while the list shows the weight in force and turns to "Set" once that
  // variable is moved out. The weight itself changes when the button is pressed.
  EXPECT_EQ(SplitData::PushButton3.Caption(), "Reset");
  Pick(SplitData::List2, {0});
  SplitData::ArrowButton();
  EXPECT_EQ(Stats1::DCW, 2);
  EXPECT_EQ(SplitData::PushButton3.Caption(), "Set");
  EXPECT_EQ(Tools1::SplitNewCount, 0);
  EXPECT_TRUE(SplitData::ActionButton());  // Set with the list emptied: unweighted
  EXPECT_EQ(Stats1::DCW, 0);
  // Reset keeps the window open with an empty list.
  Stats1::DCW = 1;
  SplitData::Open(SplitData::Mode::Weight);
  EXPECT_FALSE(SplitData::ActionButton());
  EXPECT_EQ(Stats1::DCW, 0);
  EXPECT_EQ(SplitData::List2.ListCount(), 0);
  EXPECT_EQ(SplitData::PushButton3.Caption(), "Set");
  // An empty list is refused here because no weight is in force any more. Above, the same empty
  // list was accepted, since a weight was still set and Set had something to clear.
  EXPECT_FALSE(SplitData::ActionButton());
  EXPECT_EQ(Messages().back(), "Procedure Help|Please select a weight variable to proceed.");
}

TEST_F(DataToolsTest, SplitWritesTheChosenColumnsOrSaysWhy) {
  People();
  SplitData::Open(SplitData::Mode::Split);
  EXPECT_FALSE(SplitData::ActionButton());
  EXPECT_EQ(Messages().back(),
            "Procedure Help|There must be at least one variable in the new data file list to run the procedure.");
  // ID is moved before Age, and the new file keeps that order: ID becomes column 1 and Age column
  // 2, whatever their places in the data set.
  Pick(SplitData::List1, {2});
  SplitData::ArrowButton();
  Pick(SplitData::List1, {0});
  SplitData::ArrowButton();
  // Cancelled: nothing written, the window stays.
  chooser->answers = {std::nullopt};
  EXPECT_FALSE(SplitData::ActionButton());
  // A folder that does not exist: the reason, no file.
  const fs::path missing = dir / "none" / "s.dcs";
  chooser->answers = {missing.string()};
  EXPECT_FALSE(SplitData::ActionButton());
  EXPECT_EQ(notices->shown.back().title, "Export Error");
  EXPECT_FALSE(fs::exists(missing));
  const fs::path p = dir / "split.dcs";
  chooser->answers = {p.string()};
  EXPECT_TRUE(SplitData::ActionButton());
  EXPECT_EQ(Messages().back(), "|The new file has been saved.  Please open the new file to begin using it.");
  std::ifstream in(p, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  NativeFile::ReadResult rr;
  // The written file is read back with the program's own reader. A failed read ends the test here,
  // because the checks below depend on its result.
  ASSERT_TRUE(NativeFile::Read(text, {}, rr));
  EXPECT_EQ(rr.cases, 6);
  EXPECT_EQ(rr.vars, 2);
  // In the table, row 15 holds the variable names and row 1 the missing-value rules, with the
  // cases from row 16 on. The rule of Age has moved with it from column 1 to column 2.
  EXPECT_EQ(rr.table.Text(15, 1), "ID");
  EXPECT_EQ(rr.table.Text(15, 2), "Age");
  EXPECT_EQ(rr.table.Text(1, 2), "99||||||");
  // The code 99 and the empty cell are written as they stand; missing values are not turned into
  // blanks.
  EXPECT_EQ(ColumnCells(rr.table, 2, 6), (std::vector<std::string>{"25", "40", "99", "", "100", "31"}));
  EXPECT_EQ(Stats1::Vars, 3);  // the data set is not changed
}

TEST_F(DataToolsTest, AppendKeepsNameTitleAndHeadersAndReportsTheMatch) {
  LoadData({{"A", {"1", "2"}}, {"B", {"x", "y"}}, {"C", {"5", "6"}}});
  Stats1::SetLabel(1, "first");
  Tools1::FileName1 = "current.dcs";
  MainWindow::Title = "current.dcs";
  // The weight, the other column settings and the filter flag get values first, and DataChanged is
  // set to false, so the checks after the append can tell a change from a state that was there
  // before.
  Stats1::DCW = 3;
  Stats1::DCY = 1;
  ChartsModule::DCY1 = 2;
  Stats1::FilterData = true;
  Tools1::DataChanged = false;
  // Names match without regard to letter case or surrounding blanks: " c " feeds C, and "a" feeds
  // A. The fourth column, "A", is a second namesake of A, so its "no" values are not used; "z" has
  // no partner.
  const std::string other =
      OtherFile("other.dcs", {" c ", "a", "z", "A"}, {{"7", "3", "q", "no"}, {"8", "4", "r", "no"}, {"9", "", "s", "no"}});
  chooser->answers = {other};
  Tools1::OpenSys2();
  EXPECT_EQ(Stats1::Count1, 5);
  // The last row is 15 rows above the cases plus 5 cases, which makes 20.
  EXPECT_EQ(Stats1::DEnd, 20);
  EXPECT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(ColumnCells(Stats1::Array1, 1, 5), (std::vector<std::string>{"1", "2", "3", "4", ""}));
  // B has no partner in the other file, so its three added cells are empty, whereas the empty last
  // cell of A comes from the other file itself.
  EXPECT_EQ(ColumnCells(Stats1::Array1, 2, 5), (std::vector<std::string>{"x", "y", "", "", ""}));
  EXPECT_EQ(ColumnCells(Stats1::Array1, 3, 5), (std::vector<std::string>{"5", "6", "7", "8", "9"}));
  EXPECT_EQ(Stats1::LabelOf(1), "first");
  EXPECT_EQ(Tools1::FileName1, "current.dcs");
  EXPECT_EQ(MainWindow::Title, "current.dcs");
  EXPECT_EQ(Stats1::DCW, 0);
  EXPECT_EQ(Stats1::DCY, 0);
  EXPECT_EQ(ChartsModule::DCY1, 0);
  EXPECT_FALSE(Stats1::FilterData);
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(MainWindow::Status2.Text(), "5 Records");
  EXPECT_EQ(MainWindow::VarList.ListCount(), 3);
  EXPECT_EQ(Messages().back(),
            "Merge Data Files|3 cases were added.\nVariables that took the other file's values: A, C\n"
            "Variables without a namesake in the other file (empty in the added cases): B\n"
            "Variables of the other file not taken: z, A\n"
            "Names the other file holds more than once (the first was used): a\n"
            "Cases are no longer weighted by C: combining data files clears the weight variable with the other "
            "variable settings. Set it again with Set Weight Variable to weight the cases.");
}

// Reading must succeed before anything is touched: a good append clears the weight and sets
// DataChanged, so both staying as they were shows that the failure came first.
TEST_F(DataToolsTest, ABadOtherFileChangesNothing) {
  LoadData({{"A", {"1", "2"}}});
  Stats1::DCW = 1;
  Tools1::DataChanged = false;
  struct Bad {
    const char* name;
    std::string text;
  };
  const std::string S(1, '\x01');
  // The second text needs its length, 9, because it contains null characters that would end a
  // plain C string. Its literal is split after "\x7f" because the E that follows is a hexadecimal
  // digit and would be read as part of the escape.
  const Bad bad[] = {{"truncated.dcs", "5 1 Quilmet data" + S + S + "\n"},
                     {"binary.dcs", std::string("\x7f" "ELF\0\0\x01\x02\x03", 9)},
                     {"miscounted.dcs", "900000000000 2 Quilmet data\n"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    notices->shown.clear();
    std::ofstream(dir / b.name, std::ios::binary) << b.text;
    chooser->answers = {(dir / b.name).string()};
    Tools1::OpenSys2();
    // An assertion that ends the test, since the next line reads the first message.
    ASSERT_EQ(Messages().size(), 1u);
    // With position 0, rfind tests how the text begins. The title is fixed, the reason after it
    // may differ for each file, and it is printed on failure.
    EXPECT_EQ(Messages()[0].rfind("File Error|", 0), 0u) << Messages()[0];
    EXPECT_EQ(Stats1::Count1, 2);
    EXPECT_EQ(Stats1::DCW, 1);
    EXPECT_FALSE(Tools1::DataChanged);
  }
  // A cancelled dialog says nothing.
  notices->shown.clear();
  chooser->answers = {std::nullopt};
  Tools1::OpenSys4();
  EXPECT_TRUE(notices->shown.empty());
  EXPECT_EQ(Stats1::DCM, 0);
}

// Matches cases to records by ID where the spelling differs, an ID repeats, is empty or has no
// partner, then tries a file without the ID variable.
TEST_F(DataToolsTest, MergeByRecordIdFromTheChooser) {
  LoadData({{"id", {"7", "8", "x", ""}}, {"v", {"a", "b", "c", "d"}}});
  Tools1::FileName1 = "current.dcs";
  Stats1::DCW = 2;
  const std::string other = OtherFile("rec.dcs", {" ID ", "w"}, {{"8", "eight"}, {"7.0", "seven"}, {"X ", "ex"}, {"9", "nine"}, {"8", "eight again"}});
  SplitData::Open(SplitData::Mode::RecordId);
  Pick(SplitData::List1, {0});
  SplitData::ArrowButton();
  chooser->answers = {other};
  EXPECT_TRUE(SplitData::ActionButton());
  EXPECT_EQ(Stats1::DCM, 0);
  // Both variables of the other file are added, its own ID column included, so 2 becomes 4. That
  // column keeps its name with the blanks.
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::NameOf(3), " ID ");
  // Case "7" matches "7.0" as a number, "x" matches "X " despite case and blank, and "8" takes the
  // later of its two records. The empty ID matches no record, so its new cell is empty.
  EXPECT_EQ(ColumnCells(Stats1::Array1, 4, 4), (std::vector<std::string>{"seven", "eight again", "ex", ""}));
  EXPECT_EQ(Stats1::Count1, 4);
  EXPECT_EQ(Tools1::FileName1, "current.dcs");
  EXPECT_EQ(MainWindow::Status3.Text(), "4 Variables");
  // The counts follow from five records: 9 matches no case, and the second 8 repeats an ID. Three
  // of the four cases found a record.
  EXPECT_EQ(Messages().back(),
            "Merge Data Files|2 variables were added.\n3 cases found their record.\n1 case has no record (empty in the "
            "new variables).\n1 record of the other file matches no case.\n1 record repeats an earlier record's ID (the "
            "last record of an ID was used).\nCases are no longer weighted by v: combining data files clears the "
            "weight variable with the other variable settings. Set it again with Set Weight Variable to weight the "
            "cases.");
  EXPECT_EQ(Stats1::DCW, 0);
  // No variable of that name: refused, nothing added.
  const std::string noId = OtherFile("noid.dcs", {"key", "w"}, {{"7", "x"}});
  SplitData::Open(SplitData::Mode::RecordId);
  Pick(SplitData::List1, {0});
  SplitData::ArrowButton();
  chooser->answers = {noId};
  // The chooser reports that it has finished even though the merge was refused; the unchanged
  // variable count and the message tell the difference.
  EXPECT_TRUE(SplitData::ActionButton());
  EXPECT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Messages().back(),
            "Merge Data Files|The other file has no variable named id, the record ID variable. Nothing was merged.");
}

}  // namespace

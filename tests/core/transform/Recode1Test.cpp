#include <gtest/gtest.h>

#include "ExploreTestSupport.h"
#include "MtcarsColumns.h"
#include "model/Text.h"
#include "pages/WindowFrame.h"
#include "transform/Recode1.h"

namespace {

class Recode1Test : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    Recode1::ResetProperties();
  }
  void TearDown() override {
    Recode1::ResetProperties();
    ExplorePageFixture::TearDown();
  }
  void Open(const std::vector<std::pair<std::string, std::vector<std::string>>>& vars) {
    LoadData(vars);
    Recode1::ResetProperties();
    Recode1::FillVariableList();
  }
  // Selects these list rows; the last one is clicked (it becomes the current variable).
  static void Pick(std::vector<int> rows) {
    for (int r = 0; r < Recode1::RecodeList1.ListCount(); ++r) Recode1::RecodeList1.SetSelected(r, false);
    for (int r : rows) Recode1::RecodeList1.SetSelected(r, true);
    Recode1::ListClick(rows.back());
  }
  static void Tab(int t) {
    Recode1::TabPanel1.SetValue(t);
    Recode1::TabChanged();
  }
  std::string LastMessage() const { return notices->shown.empty() ? "" : notices->shown.back().text; }
  static std::vector<std::string> Column(double col, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(Stats1::Array1.Text(16 + i, Text::TruncIndex(col)));
    return out;
  }
  static std::vector<std::string> Numbers(const std::vector<double>& v) {
    std::vector<std::string> out;
    for (double x : v) out.push_back(Text::NumStr(x));
    return out;
  }
};

TEST_F(Recode1Test, RecodeSeriesBuildsOneVariableAndKeepsItsTarget) {
  Open({{"age", {"10", "18", "40", "70", ""}}, {"other", {"1", "2", "3", "4", "5"}}});
  Pick({0});
  Recode1::RNewVar.SetText("agegrp");
  Recode1::RValue.SetText("18");
  Recode1::RNewVal.SetText("1");
  Recode1::OperatorButton(0, "<");
  Recode1::RunButton();
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::NameOf(3), "agegrp");
  EXPECT_EQ(Recode1::Label2.Text(), "Recode Completed");
  EXPECT_EQ(MainWindow::Status3.Text(), "3 Variables");
  // A variable made elsewhere in between is never written: the series keeps its target.
  Stats1::AppendVariable("made elsewhere");
  Recode1::RValue.SetText("18");
  Recode1::RNewVal.SetText("2");
  Recode1::OperatorButton(0, "=");
  Recode1::RunButton();
  Recode1::OperatorButton(0, ">");
  Recode1::RNewVal.SetText("3");
  Recode1::RunButton();
  EXPECT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Column(3, 5), (std::vector<std::string>{"1", "2", "3", "3", ""}));
  EXPECT_EQ(Column(4, 5), (std::vector<std::string>{"", "", "", "", ""}));
  // After Reset the next run appends a new variable.
  Recode1::ResetButton();
  Recode1::RNewVar.SetText("again");
  Recode1::RValue.SetText("50");
  Recode1::RNewVal.SetText("9");
  Recode1::OperatorButton(0, "<");
  Recode1::RunButton();
  EXPECT_EQ(Stats1::Vars, 5);
}

// With one variable selected, a run under a name the series has not used makes a new
// variable, and a run under a name it has used writes into that one; with several
// selected the names on screen are the window's own, and a repeated run writes into the
// variables of the first.
TEST_F(Recode1Test, RecodeNamedAnewAppendsAndAKnownNameWritesIntoItsVariable) {
  Open({{"Temp", {"67", "81", "72", "90", ""}}, {"Wind", {"7.4", "8", "12.6", "11.5", "14.3"}}});
  Pick({0});
  auto rule = [](const std::string& name, const std::string& op, const std::string& value, const std::string& to) {
    Recode1::RNewVar.SetText(name);
    Recode1::OperatorButton(0, op);
    Recode1::RValue.SetText(value);
    Recode1::RNewVal.SetText(to);
    Recode1::RunButton();
  };
  using Cells = std::vector<std::string>;
  rule("hot", ">", "80", "1");
  rule("tband", "<", "71", "1");
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::NameOf(3), "hot");
  EXPECT_EQ(Stats1::NameOf(4), "tband");
  EXPECT_EQ(Column(3, 5), (Cells{"", "1", "", "1", ""}));
  EXPECT_EQ(Column(4, 5), (Cells{"1", "", "", "", ""}));
  rule("tband", ">", "70", "2");
  rule("HOT", "<", "70", "0");  // the name as the series made it, in other letter case
  EXPECT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Column(3, 5), (Cells{"0", "1", "", "1", ""}));
  EXPECT_EQ(Column(4, 5), (Cells{"1", "2", "2", "2", ""}));
  EXPECT_EQ(Recode1::NewVarCount, 2);

  // Several selected: the typed name for the first, "<name>-2" for the other; a second run
  // with other names on screen still writes into them.
  Recode1::ResetButton();
  Pick({0, 1});
  rule("", ">", "10", "1");
  ASSERT_EQ(Stats1::Vars, 6);
  EXPECT_EQ(Stats1::NameOf(5), "Temp-2");
  EXPECT_EQ(Stats1::NameOf(6), "Wind-2");
  rule("other", "<", "8", "0");
  EXPECT_EQ(Stats1::Vars, 6);
  EXPECT_EQ(Column(5, 5), (Cells{"1", "1", "1", "1", ""}));
  EXPECT_EQ(Column(6, 5), (Cells{"0", "", "1", "1", "1"}));
}

TEST_F(Recode1Test, RecodeRefusalsChangeNothing) {
  Open({{"x", {"1", "2"}}});
  struct Case {
    std::vector<int> pick;
    std::string op, value, newValue, name;
    std::string message;
  } cases[] = {
      {{}, "<", "1", "1", "n", "Please select a variable from the list."},
      {{0}, "", "1", "1", "n", "Please select an operator button."},
      {{0}, "<", "", "1", "n", "Please enter values in all boxes."},
      {{0}, "<", "abc", "1", "n", "Please enter values in all boxes."},
      {{0}, "<", "1", "1", "Variable Name", "Please enter values in all boxes."},
  };
  for (const auto& c : cases) {
    Recode1::ResetProperties();
    Recode1::FillVariableList();
    if (!c.pick.empty()) Pick(c.pick);
    if (!c.op.empty()) Recode1::OperatorButton(0, c.op);
    Recode1::RValue.SetText(c.value);
    Recode1::RNewVal.SetText(c.newValue);
    Recode1::RNewVar.SetText(c.name);
    Recode1::RunButton();
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_EQ(notices->shown.back().title, "Procedure Help");
    EXPECT_EQ(Stats1::Vars, 1);
    EXPECT_FALSE(Recode1::Label2.Visible());
  }
  // A sign of the Compute tab is no comparison on the Recode tab.
  Recode1::ResetProperties();
  Recode1::FillVariableList();
  Pick({0});
  Recode1::OperatorButton(1, "+");
  Recode1::RValue.SetText("1");
  Recode1::RNewVal.SetText("1");
  Recode1::RNewVar.SetText("n");
  Recode1::RunButton();
  EXPECT_EQ(LastMessage(), "Please select an operator button.");
  // Range mode with no complete row is refused.
  Recode1::RangePanelButton();
  Recode1::RunButton();
  EXPECT_NE(LastMessage().find("at least one row"), std::string::npos);
  EXPECT_EQ(Stats1::Vars, 1);
}

TEST_F(Recode1Test, RangePanelPresetsOnlyEmptyCellsAndRanges) {
  Open({{"x", {"7", "10", "12", "0.5"}}});
  Pick({0});
  Recode1::RangePanelButton();
  ASSERT_EQ(Recode1::Codebox1.ListCount(), 100);
  EXPECT_EQ(Recode1::Codebox1.Cell(99, 2), "100");
  EXPECT_EQ(Recode1::StaticText15.Text(), "Recode  x into");
  Recode1::Codebox1.SetCell(0, 0, "1");
  Recode1::Codebox1.SetCell(0, 1, "10");
  Recode1::Codebox1.SetCell(1, 0, "5");
  Recode1::Codebox1.SetCell(1, 1, "15");
  Recode1::Codebox1.SetCell(2, 2, "keep");
  Recode1::RangePanelButton();
  Recode1::RangePanelButton();
  EXPECT_EQ(Recode1::Codebox1.ListCount(), 100);
  EXPECT_EQ(Recode1::Codebox1.Cell(2, 2), "keep");
  Recode1::RNewVar.SetText("xr");
  Recode1::RunButton();
  EXPECT_EQ(Column(2, 4), (std::vector<std::string>{"2", "2", "2", ""}));
}

TEST_F(Recode1Test, ComputeOverSelectionWithRReferences) {
  std::vector<std::string> carb = Numbers({4, 4, 1, 1, 2, 1, 4, 2, 2, 4, 4, 3, 3, 3, 4, 4,
                                           4, 1, 2, 1, 1, 2, 2, 4, 2, 1, 2, 2, 4, 6, 8, 2});
  Open({{"mpg", Numbers(mtcars::mpg)}, {"wt", Numbers(mtcars::wt)}, {"carb", carb}});
  Tab(1);
  Pick({0, 1});
  Recode1::CheckBox4.SetValue(true);
  Recode1::ComputeOption(4);
  Recode1::TextField1.SetText("zmpg");
  Recode1::RunButton();
  ASSERT_EQ(Stats1::Vars, 5);
  EXPECT_EQ(Stats1::NameOf(4), "zmpg");
  EXPECT_EQ(Stats1::NameOf(5), "wt-2");
  // R: scale(mtcars$mpg)[1:3] = 0.1508848 0.1508848 0.4495434
  EXPECT_EQ(Column(4, 3), (std::vector<std::string>{".1508848", ".1508848", ".4495434"}));
  // Weighted by carb. R: m = weighted.mean(mpg, carb) = 18.24333; s = 5.173877; (21 - m) / s = 0.5328049
  Stats1::DCW = 3;
  Pick({0});
  Recode1::TextField1.SetText("zw");
  Recode1::RunButton();
  EXPECT_EQ(Stats1::Array1.Text(16, 6), ".5328049");
  Stats1::DCW = 0;
  // R: log(21) = 3.0445224
  Recode1::CheckBox3.SetValue(true);
  Recode1::ComputeOption(3);
  EXPECT_FALSE(Recode1::CheckBox4.Value());
  Recode1::TextField1.SetText("lmpg");
  Recode1::RunButton();
  EXPECT_EQ(Stats1::Array1.Text(16, 7), "3.0445224");
  EXPECT_EQ(Recode1::Label2.Text(), "Compute Completed");
}

// A value less the mean that is nothing but the rounding of the values and their mean is
// 0, not noise written digit for digit; any other keeps its digits.
TEST_F(Recode1Test, MeanCentringGivesNoNoiseForTheMeanItself) {
  struct Case {
    std::vector<std::string> x, centred, standardized;
  };
  const Case cases[] = {
      // R: c(0.1, 0.2, 0.3) - mean(c(0.1, 0.2, 0.3)) = -0.1 0.0 0.1; scale(...) = -1 0 1
      {{"0.1", "0.2", "0.3"}, {"-.1", "0", ".1"}, {"-1", "0", "1"}},
      // exact: the doubles 5, 5 and 5 + 2^-50 (the last text's), less their mean, are at the
      // values' rounding; standardized they are -1/sqrt(3), -1/sqrt(3), 2/sqrt(3)
      {{"5", "5", "5.000000000000001"}, {"0", "0", "0"}, {"-.5773503", "-.5773503", "1.1547005"}},
  };
  // Values near 6e-6 less their mean: the exact decimals of the texts, in plain digits, where
  // the doubles give -7.000000800004086e-10 and 1.6300000029999532e-08.
  // exact: python3 decimal, Decimal(x) - sum(map(Decimal, xs)) / 5
  {
    Open({{"x", {"0.00000612345678901", "0.00000614045678912", "0.00000610345678907", "0.00000613345678903",
                 "0.00000611995678922"}}});
    Tab(1);
    Pick({0});
    Recode1::CheckBox1.SetValue(true);
    Recode1::ComputeOption(1);
    Recode1::TextField1.SetText("m");
    Recode1::RunButton();
    EXPECT_EQ(Column(2, 5), (std::vector<std::string>{"-.00000000070000008", ".00000001630000003", "-.00000002070000002",
                                                      ".00000000929999994", "-.00000000419999987"}));
  }
  for (const Case& c : cases) {
    for (const int option : {1, 4}) {
      Open({{"x", c.x}});
      Tab(1);
      Pick({0});
      (option == 1 ? Recode1::CheckBox1 : Recode1::CheckBox4).SetValue(true);
      Recode1::ComputeOption(option);
      Recode1::TextField1.SetText("m");
      Recode1::RunButton();
      EXPECT_EQ(Column(2, 3), option == 1 ? c.centred : c.standardized) << c.x[2] << " option " << option;
    }
  }
}

TEST_F(Recode1Test, ComputeRefusalsAndEmptyNonFiniteCells) {
  Open({{"x", {"5", "5", "5"}}, {"y", {"4", "-1", "0"}}});
  Tab(1);
  Pick({0});
  Recode1::CheckBox4.SetValue(true);
  Recode1::ComputeOption(4);
  Recode1::TextField1.SetText("z");
  Recode1::RunButton();
  EXPECT_NE(LastMessage().find("Standardize"), std::string::npos) << "no standard deviation: refused first";
  EXPECT_EQ(Stats1::Vars, 2);
  Recode1::CheckBox4.SetValue(false);
  Recode1::ComputeOption(4);
  Recode1::TextField1.SetText("z");
  Recode1::RunButton();
  EXPECT_EQ(LastMessage(), "Please select an operator button.");
  Recode1::OperatorButton(1, "+");
  Recode1::TextField2.SetText("0");
  Recode1::RunButton();
  EXPECT_EQ(LastMessage(), "Please enter a value.");
  // Log of 0 or less leaves the cell empty and the completed text counts it.
  Pick({1});
  Recode1::CheckBox3.SetValue(true);
  Recode1::ComputeOption(3);
  Recode1::TextField1.SetText("ly");
  Recode1::RunButton();
  EXPECT_EQ(Column(3, 3), (std::vector<std::string>{"1.3862944", "", ""}));
  EXPECT_EQ(Recode1::Label2.Text(), "Compute Completed, 2 empty");
}

// The mean and standard deviation of Mean Center and Standardize are taken about the first
// value, and each value less the mean as (x - first) - (mean - first): whole numbers on
// a common part of 1e15 get the z-scores and centred values of the whole numbers alone
// (sums about zero left the z-scores off in their second decimal and the centred values
// by a quarter), and values all 0.1 have no spread to standardise by and centre to 0.
// exact: scripts/exact_moments.py ("a"): z-scores of cases 0 and 1 -1.6781449110767026,
// -1.2782692372697044; less its mean, cases 0 and 1 -41.966666666666669, -31.966666666666665
TEST_F(Recode1Test, StandardizeAndMeanCenterKeepEveryDigitOfTheirFigures) {
  std::vector<std::string> a;
  for (int k = 0; k < 60; ++k) a.push_back(std::to_string(1000000000000000LL + (7 * k * k + 3 * k) % 81));
  Open({{"a", a}, {"tenth", std::vector<std::string>(60, "0.1")}});
  Tab(1);
  // Mean Center (option 1) or Standardize (option 4) of the variable of list row `row`.
  auto compute = [](int row, int option, const std::string& name) {
    Pick({row});
    for (ui::CheckBox* box : {&Recode1::CheckBox1, &Recode1::CheckBox4}) box->SetValue(false);
    (option == 1 ? Recode1::CheckBox1 : Recode1::CheckBox4).SetValue(true);
    Recode1::ComputeOption(option);
    Recode1::TextField1.SetText(name);
    Recode1::RunButton();
  };
  compute(0, 4, "z");
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Column(3, 2), (std::vector<std::string>{"-1.6781449", "-1.2782692"}));
  compute(0, 1, "c");
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Column(4, 2), (std::vector<std::string>{"-41.9666667", "-31.9666667"}));
  compute(1, 1, "c2");
  ASSERT_EQ(Stats1::Vars, 5);
  EXPECT_EQ(Column(5, 2), (std::vector<std::string>{"0", "0"}));
  compute(1, 4, "z2");
  EXPECT_NE(LastMessage().find("Standardize"), std::string::npos) << "equal values: no standard deviation";
  EXPECT_EQ(Stats1::Vars, 5);
}

TEST_F(Recode1Test, CombineKeepsItsTargetAndRefusesUnchosenVariables) {
  Open({{"a", {"6", "1", ""}}, {"b", {"3", "0", "2"}}});
  Tab(2);
  Pick({0});
  Recode1::OperatorButton(2, "/");
  Recode1::TextField3.SetText("a");
  Recode1::TextField4.SetText("b");
  Recode1::TextField5.SetText("ratio");
  Recode1::RunButton();
  EXPECT_EQ(LastMessage(), "Please select variables and enter values in all boxes.") << "typed names choose nothing";
  Recode1::VarButton(1);
  Recode1::DropVariable(2, "b");
  Recode1::RunButton();
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Column(3, 3), (std::vector<std::string>{"2", "", ""}));
  EXPECT_EQ(Recode1::Label2.Text(), "Combine Completed, 1 empty");
  // A second press writes over its own result; a variable made in between is left alone.
  Recode1::OperatorButton(2, "+");
  Recode1::RunButton();
  EXPECT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Column(3, 3), (std::vector<std::string>{"9", "1", ""}));
  Stats1::AppendVariable("other");
  Recode1::RunButton();
  EXPECT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Column(4, 3), (std::vector<std::string>{"", "", ""}));
}

TEST_F(Recode1Test, ReplaceAndUndoRestoreExactlyTheChangedCells) {
  Open({{"price", {"$1,200", "b", "a$"}}, {"code", {"10", "20", "x"}}});
  Tab(3);
  EXPECT_FALSE(Recode1::PushButton6.Enabled());
  Recode1::TextField6.SetText("$");
  Recode1::RunButton();
  EXPECT_EQ(LastMessage(), "Please select a variable from the list.");
  Pick({0, 1});
  Recode1::TextField6.SetText("$");
  Recode1::TextField7.SetText("");
  Recode1::RunButton();
  EXPECT_EQ(Column(1, 3), (std::vector<std::string>{"1,200", "b", "a"}));
  EXPECT_EQ(Recode1::StaticText13.Text(), "2 replacements");
  EXPECT_TRUE(Recode1::PushButton6.Enabled());
  // Undo of a deletion, whatever is selected now.
  Recode1::RecodeList1.SetSelected(0, false);
  Recode1::UndoButton();
  EXPECT_EQ(Column(1, 3), (std::vector<std::string>{"$1,200", "b", "a$"}));
  EXPECT_EQ(Recode1::StaticText13.Text(), "2 undone");
  EXPECT_FALSE(Recode1::PushButton6.Enabled());
  // 1 to 2 within the text; undo leaves the 2 that was there before.
  Pick({1});
  Recode1::TextField6.SetText("1");
  Recode1::TextField7.SetText("2");
  Recode1::RunButton();
  EXPECT_EQ(Column(2, 3), (std::vector<std::string>{"20", "20", "x"}));
  Recode1::UndoButton();
  EXPECT_EQ(Column(2, 3), (std::vector<std::string>{"10", "20", "x"}));
  // No match: Undo stays disabled.
  Recode1::TextField6.SetText("zzz");
  Recode1::RunButton();
  EXPECT_EQ(Recode1::StaticText13.Text(), " No Match Found");
  EXPECT_FALSE(Recode1::PushButton6.Enabled());
}

TEST_F(Recode1Test, TrimChecksEachFieldAndCutsCharacters) {
  Open({{"city", {"Zürich", "abcdef", ""}}});
  Tab(4);
  Pick({0});
  struct Case {
    int mode;
    std::string name, t1, t3, t4, message;
  } cases[] = {
      {1, "variable name", "2", "", "", "Please enter a variable name."},
      {1, "c", "Left", "", "", "Please enter the number of characters to include in the trim."},
      {1, "c", "-1", "", "", "Please enter the number of characters to include in the trim."},
      {3, "c", "", "Start", "End", "Please enter the start position for the trim range."},
      {3, "c", "", "0", "3", "Please enter the start position for the trim range."},
      {3, "c", "", "4", "2", "Please enter the end position for the trim range."},
  };
  for (const auto& c : cases) {
    Recode1::Trim1.SetValue(c.mode == 1);
    Recode1::Trim3.SetValue(c.mode == 3);
    Recode1::TrimVarText.SetText(c.name);
    Recode1::TrimText1.SetText(c.t1);
    Recode1::TrimText3.SetText(c.t3);
    Recode1::TrimText4.SetText(c.t4);
    Recode1::RunButton();
    EXPECT_EQ(LastMessage(), c.message) << c.t1 << c.t3 << c.t4;
    EXPECT_EQ(Stats1::Vars, 1);
  }
  Recode1::Trim1.SetValue(true);
  Recode1::Trim3.SetValue(false);
  Recode1::TrimVarText.SetText("  Region ");
  Recode1::TrimText1.SetText("2.9");
  Recode1::RunButton();
  EXPECT_EQ(Stats1::NameOf(2), "Region");
  EXPECT_EQ(Column(2, 3), (std::vector<std::string>{"Zü", "ab", ""}));
  EXPECT_EQ(Recode1::Label2.Text(), "Trim Completed");
}

TEST_F(Recode1Test, StringCodingFromTheGridsVariable) {
  Open({{"sex", {"male", "Female", " Male", "x", "", "MALE"}}, {"n", {"", "", "", "", "", ""}}});
  Tab(5);
  Stats1::SetLabel(1, " Sex of respondent ");
  Pick({0});
  EXPECT_EQ(Recode1::StringName.Text(), "sex-2");
  EXPECT_EQ(Recode1::StringLabel.Text(), "Sex of respondent");
  ASSERT_EQ(Recode1::Codebox2.ListCount(), 3);
  EXPECT_EQ(Recode1::Codebox2.Cell(1, 1), "3");
  EXPECT_EQ(Recode1::Codebox2.ColumnWidths(), "180,60,40,160");
  Recode1::RunButton();
  EXPECT_EQ(LastMessage(),
            "Please enter valid category values (0-12). The value 0 is reserved for representing missing observations.");
  Recode1::Codebox2.SetCell(0, 2, "1");
  Recode1::Codebox2.SetCell(0, 3, "female");
  Recode1::Codebox2.SetCell(1, 2, "2");
  Recode1::Codebox2.SetCell(1, 3, "male");
  Recode1::Codebox2.SetCell(2, 2, "13");
  Recode1::RunButton();
  EXPECT_NE(LastMessage().find("\"x\""), std::string::npos) << "the refusal names its category";
  EXPECT_EQ(Stats1::Vars, 2);
  Recode1::Codebox2.SetCell(2, 2, "0");
  Recode1::RunButton();
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Column(3, 6), (std::vector<std::string>{"2", "1", "2", "0", "", "2"}));
  EXPECT_EQ(Stats1::Array1.Text(1, 3), "0||||||");
  EXPECT_EQ(Stats1::Array1.Text(4, 3), "1=female");
  EXPECT_EQ(Stats1::Array1.Text(5, 3), "2=male");
  EXPECT_EQ(Stats1::LabelOf(3), "Sex of respondent");
  // A variable with no non-missing value is refused with a message and an empty grid.
  Pick({1});
  EXPECT_EQ(Recode1::Codebox2.ListCount(), 0);
  EXPECT_TRUE(Stats1::Error1);
  EXPECT_EQ(LastMessage(), "There are no non-missing categories to recode.");
}

TEST_F(Recode1Test, KeyUpAndVarButtonsWithoutSelectionDoNothing) {
  Open({{"a", {"1"}}, {"b", {"2"}}});
  Stats1::DCY = 0;
  Recode1::ListKeyUp();
  Recode1::VarButton(1);
  EXPECT_EQ(Stats1::DCY, 0);
  EXPECT_EQ(Recode1::Var1, 0);
  EXPECT_EQ(Recode1::TextField3.Text(), "");
}

}  // namespace

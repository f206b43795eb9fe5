// The Recode window's entries as the user meets them, by the mouse and keys on the window's
// own controls, reading what each control shows (a button's drawn check, a field's text
// and whether it takes input), not only its model: every change of tab enters the new tab
// clean, and the Compute tab's operators, options and constant field never contradict one
// another.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabBar>
#include <QTest>

#include <string>

#include "DarkPalette.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "transform/Recode1.h"
#include "transform/Recode1Design.h"
#include "transform/Recode1View.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

namespace {

using namespace Recode1;

class RecodeEntriesQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Recode1::ResetProperties();
    MainWindow::Routines = {};
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    main = std::make_unique<MainWindowView>();
    main->show();
    QApplication::processEvents();
    // age and score, three cases.
    Stats1::NewDataSet();
    const char* names[] = {"age", "score"};
    for (int c = 1; c <= 2; ++c) {
      Stats1::SetName(c, names[c - 1]);
      for (int r = 0; r < 3; ++r) Stats1::SetCell(16.0 + r, c, std::to_string(10 * c + r));
    }
    Stats1::Vars = 2;
    DataPage::DataSetReplaced();
    MainWindow::VarList.DeleteAllRows();
    DataPage::VariablesAppended(1, 2);
  }
  void TearDown() override {
    if (auto* r = Recode1View::Instance()) delete r;
    main.reset();
    MainWindow::Routines = {};
  }
  Recode1View* Open(const char* item) {
    EXPECT_TRUE(MenuHandlers::Invoke(item));
    QApplication::processEvents();
    win = Recode1View::Instance();
    return win;
  }
  QAbstractButton* Button(ui::Control& c) const { return win->Form().As<QAbstractButton>(c); }
  QLineEdit* Field(ui::Control& c) const { return win->Form().As<QLineEdit>(c); }
  QString Caption(ui::Control& c) const {
    if (auto* l = win->Form().As<QLabel>(c)) return l->text();
    if (auto* b = Button(c)) return b->text();
    return QStringLiteral("(none)");
  }
  void Tab(int i) const {
    auto* tabs = win->findChild<QTabBar*>(QStringLiteral("TabPanel1"));
    ASSERT_TRUE(tabs);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    QApplication::processEvents();
    ASSERT_EQ(TabPanel1.Value(), i);
  }
  void Press(ui::Control& c) const {
    QAbstractButton* b = Button(c);
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << c.Name();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QApplication::processEvents();
  }
  // A click into the field (which empties a prompt), then the keys.
  void Type(ui::Control& c, const char* text) const {
    QLineEdit* e = Field(c);
    ASSERT_TRUE(e && e->isVisible() && e->isEnabled()) << c.Name();
    QTest::mouseClick(e, Qt::LeftButton);
    QApplication::processEvents();
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
    QApplication::processEvents();
  }
  void Pick(int row) const {
    auto* list = win->Form().As<ui::ListBoxWidget>(RecodeList1);
    ASSERT_TRUE(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QApplication::processEvents();
  }
  // The buttons' drawn checks, "1" for each one drawn checked.
  std::string Drawn(std::initializer_list<ui::Control*> buttons) const {
    std::string s;
    for (ui::Control* c : buttons) s += Button(*c) && Button(*c)->isChecked() ? '1' : '0';
    return s;
  }
  std::string Operators() const { return Drawn({&OpMinus, &OpPlus, &OpMult, &OpDiv, &OpExp}); }
  std::string Options() const { return Drawn({&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4}); }
  void Grab(const char* name) const {
    QApplication::processEvents();
    win->grab().save(QDir::tempPath() + QStringLiteral("/quilmet-recode-%1.png").arg(QString::fromLatin1(name)));
  }
  std::unique_ptr<MainWindowView> main;
  Recode1View* win = nullptr;
};

}  // namespace

// Whatever was typed, ticked or opened on a tab, a change of tab and back clears it: the
// names read "Variable Name", the values, constant and find and replace texts are empty,
// Duplicate and Log unticked, every Compute and Combine operator off, the range grid closed
// (its rows kept). The Recode rule's comparison, Mean Center, the Trim fields, the chosen
// Combine variables and the constant field's enabled state stay.
TEST_F(RecodeEntriesQtTest, EveryChangeOfTabEntersTheNewTabClean) {
  ASSERT_TRUE(Open("VariableRecode"));
  // Recode: a rule and the range grid open.
  Pick(0);
  Type(RNewVar, "grp");
  Type(RValue, "5");
  Type(RNewVal, "1");
  Press(OptionLT);
  Press(PushButton7);
  ASSERT_TRUE(win->Form().WidgetOf(Codebox1)->isVisible());
  ASSERT_EQ(Caption(PushButton7), QStringLiteral("-"));
  Tab(4);
  Type(TrimText1, "3");
  Tab(0);
  EXPECT_EQ(Field(RNewVar)->text(), QStringLiteral("Variable Name"));
  EXPECT_EQ(Field(RValue)->text(), QString());
  EXPECT_EQ(Field(RNewVal)->text(), QString());
  EXPECT_TRUE(Field(RValue)->isVisible());  // the single rule is back
  EXPECT_EQ(Drawn({&OptionLT, &OptionEQ, &OptionGT}), "100");
  EXPECT_FALSE(win->Form().WidgetOf(Codebox1)->isVisible());
  EXPECT_EQ(Codebox1.ListCount(), 100);
  EXPECT_EQ(Caption(PushButton7), QStringLiteral("+"));
  EXPECT_EQ(Caption(Label1), QStringLiteral("Set Multiple Category Ranges"));
  EXPECT_EQ(Caption(StaticText15), QStringLiteral("If Variable"));
  EXPECT_EQ(StaticText15.Left(), 209);
  EXPECT_EQ(StaticText15.Width(), 80);
  Tab(4);
  EXPECT_EQ(Field(TrimText1)->text(), QStringLiteral("3"));

  // Compute: Mean Center stays ticked across a change of tab; the name and constant do not.
  Tab(1);
  Pick(0);
  Type(TextField1, "twice");
  Press(OpMinus);
  Type(TextField2, "5");
  Press(CheckBox1);
  Tab(4);
  Tab(1);
  EXPECT_EQ(Field(TextField1)->text(), QStringLiteral("Variable Name"));
  EXPECT_EQ(Options(), "1000");
  EXPECT_EQ(Operators(), "00000");
  EXPECT_EQ(Field(TextField2)->text(), QString());
  EXPECT_FALSE(Field(TextField2)->isEnabled());  // as the option left it
  // Log and Duplicate are unticked by a change of tab; the field stays closed until an
  // operator is chosen, which opens it empty.
  for (ui::CheckBox* option : {&CheckBox3, &CheckBox2}) {
    SCOPED_TRACE(option->Caption());
    Press(*option);
    Tab(2);
    Tab(1);
    EXPECT_EQ(Options(), "0000");
    EXPECT_EQ(Field(TextField2)->text(), QString());
    EXPECT_FALSE(Field(TextField2)->isEnabled());
  }
  Press(OpPlus);
  EXPECT_TRUE(Field(TextField2)->isEnabled());
  Type(TextField2, "7");
  EXPECT_EQ(Operators(), "01000");
  Tab(0);
  Tab(1);
  EXPECT_EQ(Operators(), "00000");
  EXPECT_EQ(Field(TextField2)->text(), QString());
  EXPECT_TRUE(Field(TextField2)->isEnabled());
  // A run's progress label goes with the next change of tab.
  Press(CheckBox2);
  Press(PushButton3);
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_TRUE(win->Form().WidgetOf(Label2)->isVisible());
  Tab(0);
  EXPECT_FALSE(win->Form().WidgetOf(Label2)->isVisible());

  // Combine: the names of the two variables go, their columns stay; dragging only here.
  Tab(2);
  auto* list = win->Form().As<ui::ListBoxWidget>(RecodeList1);
  EXPECT_TRUE(list->dragEnabled());
  Pick(0);
  Press(PushButton4);
  Pick(1);
  Press(PushButton5);
  Press(OpPlus1);
  Type(TextField5, "sum");
  ASSERT_EQ(Field(TextField3)->text(), QStringLiteral("age"));
  Tab(3);
  EXPECT_FALSE(list->dragEnabled());
  Tab(2);
  EXPECT_TRUE(list->dragEnabled());
  EXPECT_EQ(Field(TextField3)->text(), QString());
  EXPECT_EQ(Field(TextField4)->text(), QString());
  EXPECT_EQ(Field(TextField5)->text(), QStringLiteral("Variable Name"));
  EXPECT_EQ(Drawn({&OpMinus1, &OpPlus1, &OpMult1, &OpDiv1}), "0000");
  EXPECT_EQ(Var1, 1);
  EXPECT_EQ(Var2, 2);

  // Replace: a replace run, then another tab and back: texts and labels as at the start,
  // the Undo button only here and with nothing to undo.
  Tab(3);
  Pick(1);
  Type(TextField6, "2");
  Type(TextField7, "9");
  Press(PushButton3);
  ASSERT_EQ(Caption(StaticText13), QStringLiteral("3 replacements"));
  ASSERT_TRUE(Button(PushButton6)->isEnabled());
  Tab(4);
  EXPECT_FALSE(Button(PushButton6)->isVisible());
  Tab(3);
  EXPECT_TRUE(Button(PushButton6)->isVisible());
  EXPECT_FALSE(Button(PushButton6)->isEnabled());
  EXPECT_EQ(Field(TextField6)->text(), QString());
  EXPECT_EQ(Field(TextField7)->text(), QString());
  EXPECT_EQ(Caption(StaticText13), QStringLiteral("No Match Found"));
  EXPECT_EQ(Caption(StaticText14), QStringLiteral("Select Variable"));
  EXPECT_EQ(TmpDCY, 0);
}

// The Compute tab's states, step by step through the window's controls: an operator
// unticks every option and opens the constant field empty; an option turns the operators
// and the other options off (each drawn off) and closes the field with "None"; unticking it
// leaves the field so. MathOp keeps the sign chosen last on any tab.
TEST_F(RecodeEntriesQtTest, OperatorsAndComputeOptionsNeverContradictOneAnother) {
  ASSERT_TRUE(Open("VariableCompute"));
  Pick(0);
  struct Step {
    ui::Control* press;       // nullptr: type "5" into the constant field
    bool dcBefore;            // DCNewVar as a run would have left it
    const char* operators;    // -, +, *, /, ^ drawn checked
    const char* options;      // Mean Center, Duplicate, Log, Standardize drawn checked
    const char* constant;     // the constant field's text, and whether it takes input
    bool open;
    const char* mathOp;
    bool dcAfter;
  } steps[] = {
      // An option ticked and unticked before any operator: MathOp stays empty.
      {&CheckBox3, true, "00000", "0010", "None", false, "", false},
      {&CheckBox3, true, "00000", "0000", "None", false, "", false},
      {&OpMinus, true, "10000", "0000", "", true, "-", true},
      {nullptr, true, "10000", "0000", "5", true, "-", true},
      // Another operator empties the field again.
      {&OpPlus, true, "01000", "0000", "", true, "+", true},
      // "+" then Standardize: "+" is drawn off.
      {&CheckBox4, true, "00000", "0001", "None", false, "+", false},
      {&CheckBox2, true, "00000", "0100", "None", false, "+", false},
      {&CheckBox3, true, "00000", "0010", "None", false, "+", false},
      {&CheckBox3, true, "00000", "0000", "None", false, "+", false},
      {&OpDiv, true, "00010", "0000", "", true, "/", true},
      {&CheckBox1, false, "00000", "1000", "None", false, "/", false},
      {&OpMult, true, "00100", "0000", "", true, "*", true},
      {&OpExp, true, "00001", "0000", "", true, "^", false},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(n++) + (s.press ? " " + s.press->Name() : std::string(" typing")));
    DCNewVar = s.dcBefore;
    if (s.press) Press(*s.press);
    else Type(TextField2, "5");
    EXPECT_EQ(Operators(), s.operators);
    EXPECT_EQ(Options(), s.options);
    for (ui::Control* c : {&OpMinus, &OpPlus, &OpMult, &OpDiv, &OpExp})
      EXPECT_EQ(Button(*c)->isChecked(), static_cast<ui::RadioButton*>(c)->Value()) << c->Name();
    EXPECT_EQ(Field(TextField2)->text(), QString::fromLatin1(s.constant));
    EXPECT_EQ(Field(TextField2)->isEnabled(), s.open);
    EXPECT_EQ(MathOp, s.mathOp);
    EXPECT_EQ(DCNewVar, s.dcAfter);
  }
  // A sign chosen on the Recode or Combine tab is the last one, and changes nothing on the
  // Compute tab.
  Press(CheckBox1);
  Tab(0);
  Press(OptionGT);
  Tab(1);
  EXPECT_EQ(MathOp, ">");
  EXPECT_EQ(Options(), "1000");
  Tab(2);
  Press(OpPlus1);
  EXPECT_EQ(MathOp, "+");
  EXPECT_TRUE(CheckBox1.Value());
  EXPECT_EQ(Operators(), "00000");
  EXPECT_EQ(TextField2.Text(), "");
  EXPECT_FALSE(TextField2.Enabled());
  Tab(1);
  EXPECT_EQ(Options(), "1000");
  EXPECT_EQ(Operators(), "00000");
  // Both appearances draw the operator off beside the ticked option.
  testsupport::InLightAndDark([&](bool dark) {
    SCOPED_TRACE(dark ? "dark" : "light");
    Press(OpMinus);
    Press(CheckBox4);
    EXPECT_EQ(Operators(), "00000");
    EXPECT_EQ(Options(), "0001");
    EXPECT_EQ(Field(TextField2)->text(), QStringLiteral("None"));
    Grab(dark ? "compute-option-dark" : "compute-option-light");
  });
}

// Every control that takes the focus has a name of its own that an assistive tool reads out:
// its visible label, its heading or its tooltip, set by the program (the widget's accessible
// name, not the text Qt makes up where none was set), without padding and unique among the
// controls shown together, on each page of the main window and in each window it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>

#include <map>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SmallWindows.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "output/Options1.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace {

using AccessibleNamesQtTest = testsupport::MainWindowFixture;

std::string Describe(const QWidget* w) {
  return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " in " +
         (w->parentWidget() ? w->parentWidget()->objectName().toStdString() : std::string());
}

// The shown controls of the window that take the focus, by the program's name of each. A
// part that hands its focus to its control (a popup's typing field) is read as that control.
std::multimap<std::string, const QWidget*> Named(QWidget& window) {
  std::multimap<std::string, const QWidget*> out;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->window() == &window && w->isVisible() && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
      out.emplace(w->accessibleName().toStdString(), w);
  return out;
}

// What is wrong with the names of the window's controls: none, padded, or one of another.
std::string Faults(QWidget& window) {
  const auto named = Named(window);
  std::string out;
  for (auto it = named.begin(); it != named.end(); ++it) {
    const QString name = QString::fromStdString(it->first);
    if (name.isEmpty()) out += "\n  no name: " + Describe(it->second);
    else if (name != name.simplified()) out += "\n  padded \"" + it->first + "\": " + Describe(it->second);
    else if (named.count(it->first) > 1) out += "\n  shared \"" + it->first + "\": " + Describe(it->second);
  }
  return out;
}

// The program's name of the shown control of that object name in the window.
std::string NameOf(QWidget& window, const char* objectName) {
  for (QWidget* w : window.findChildren<QWidget*>(QString::fromLatin1(objectName)))
    if (w->window() == &window && w->isVisible()) return w->accessibleName().toStdString();
  return "(no shown control " + std::string(objectName) + ")";
}

struct Expected {
  const char* control;
  const char* name;
};

// A few controls of each page and window by the names they are read out by: fields by the
// caption or heading beside them, a control filter's parts by its heading, sign buttons by
// their tooltips, controls with no caption by what they hold.
const std::map<std::string, std::vector<Expected>> kPageNames = {
    {"page 0",
     {{"CtlVar", "Control Variable"}, {"CtlOp1", "Control Operator"}, {"CtlVal", "Control Value"},
      {"DVList", "Analyze"}, {"StatList", "Procedures"}, {"VarList", "Variable List"}, {"TabPanel1", "Pages"}}},
    {"page 3", {{"ButtonL", "Previous Calculation"}, {"ButtonR", "Next Calculation"}}},
    {"page 4",
     {{"CtlVar1", "Control 1 Variable"}, {"TableCtlVar1", "Control 1 Operator"}, {"TableCtlVal1", "Control 1 Value"},
      {"CtlVar2", "Control 2 Variable"}, {"TableHeaderText", "Table Header"}, {"TableComboBox1", "Table Decimals"}}},
};
const std::map<std::string, std::vector<Expected>> kWindowNames = {
    {"Options1", {{"SelectedOutput", "Selected Output"}, {"Continue", "Continue"}}},
    {"Options2", {{"C1_5", "Standard Deviation"}, {"OKButton", "OK"}}},
    {"Options3", {{"Slider1", "Row Maximum"}, {"PushButton5", "Set"}}},
    {"Window9", {{"TextArea1", "Data Dictionary Import"}}},
    {"Recode1",
     {{"OptionLT", "Less than"}, {"RValue", "Value"}, {"PushButton7", "Multiple Category Ranges"},
      {"TabPanel1", "Transformations"}}},
    {"DataView1", {{"ViewText", "Clipboard Contents"}, {"TextField1", "Enter number of variables"}}},
    {"Filter1",
     {{"PushButton1", "Condition 1 Variable"}, {"ComboBox1", "Condition 1 Operator"},
      {"TextField1", "Condition 1 Value"}, {"TextField2", "Condition 2 Value"}}},
    {"Help2", {{"HelpSearch", "Search"}, {"Canvas1_6", "Run Search"}, {"Canvas1_1", "Back"}}},
    {"AboutWindow", {{"PushButton1", "License Agreement"}}},
    {"ClearOptions", {{"ClearOp1", "Clear Data"}}},
    {"SplitData", {{"PushButton1", "Move Variable"}}},
    {"ProjectNotes", {{"PushButton2", "Set Notes"}}},
    {"Fonts", {{"PushButton3", "Reset"}}},
    {"Update", {{"CheckUpdate", "Check for Updates"}}},
};

void ExpectNames(QWidget& window, const std::vector<Expected>& expected, const std::string& where) {
  for (const Expected& e : expected) EXPECT_EQ(NameOf(window, e.control), e.name) << where << ": " << e.control;
}

// Each tab of a row of tabs is read by its caption without the padding that spaces it.
void ExpectTabNames(QWidget& window, const std::vector<std::string>& names) {
  auto* tabs = window.findChild<QTabBar*>(QStringLiteral("TabPanel1"));
  ASSERT_TRUE(tabs);
  ASSERT_EQ(tabs->count(), static_cast<int>(names.size()));
  for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->accessibleTabName(i).toStdString(), names[i]) << i;
}

}  // namespace

TEST_F(AccessibleNamesQtTest, EveryFocusableControlOfThePagesAndWindowsHasANameOfItsOwn) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  ASSERT_GT(Stats1::Vars, 0);
  for (int page = 0; page < 5; ++page) {
    MainWindow::TabPanel1.SetValue(page);
    QApplication::processEvents();
    EXPECT_EQ(Faults(w), "") << "page " << page;
    const std::string where = "page " + std::to_string(page);
    if (kPageNames.count(where)) ExpectNames(w, kPageNames.at(where), where);
  }
  ExpectTabNames(w, {"Explore", "Data", "Output Log", "SumStats", "Tables"});
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  QApplication::processEvents();
  testsupport::WindowOpeners windows = testsupport::OptionAndDataWindows("VariableRecode");
  windows.insert(windows.end(),
                 {
                     {"Filter1", [] { MenuHandlers::Invoke("DataFilter"); }},
                     {"SplitData", [] { MenuHandlers::Invoke("EditWgt"); }},
                     {"SplitData", [] { MenuHandlers::Invoke("DataSplit"); }},
                     {"SplitData", [] { MenuHandlers::Invoke("DataMerge2"); }},
                     {"FileInfo", [] { MenuHandlers::Invoke("FileInfo"); }},
                     {"Fonts", [] { MenuHandlers::Invoke("EditFonts"); }},
                     {"Help2", [] { MenuHandlers::Invoke("HelpHelp"); }},
                     {"AboutWindow", [] { MenuHandlers::Invoke("AppleAboutQuilmet"); }},
                     {"Update", [] { MenuHandlers::Invoke("HelpUpdate"); }},
                 });
  for (const auto& [name, open] : windows) {
    open();
    QApplication::processEvents();
    int seen = 0;
    for (QWidget* t : QApplication::topLevelWidgets()) {
      if (!t->isVisible() || t == &w) continue;
      ++seen;
      const std::string window = t->objectName().toStdString();
      if (kWindowNames.count(window)) ExpectNames(*t, kWindowNames.at(window), window);
      if (window == "Recode1") ExpectTabNames(*t, {"Recode", "Compute", "Combine", "Replace", "Trim", "Strings"});
      // The Recode window's tabs are read one by one.
      auto* tabs = t->findChild<QTabBar*>(QStringLiteral("TabPanel1"));
      for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
        if (tabs) tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_EQ(Faults(*t), "") << name << " (" << t->objectName().toStdString() << ") tab " << tab;
      }
      t->close();
    }
    EXPECT_GT(seen, 0) << name << " did not open";
    QApplication::processEvents();
  }
}

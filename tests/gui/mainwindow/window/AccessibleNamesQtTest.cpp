// Every control that takes the focus has a name of its own that an assistive tool reads out:
// its visible label, its heading or its tooltip, set by the program (the widget's accessible
// name, not the text Qt makes up where none was set), without padding and unique among the
// controls shown together, on each page of the main window and in each window it opens.
// Each name is read as a screen reader reads it, through the accessibility interface: a
// combo box and a row of tabs by their own names, not by their current text or tab, and a
// menu entry by its caption, its key apart.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SmallWindows.h"
#include "calculators/CalcBars.h"
#include "calculators/CalcPage.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "output/Options1.h"
#include "output/PrintQt.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/FormWidget.h"
#include "ui/MessageWindow.h"
#include "ui/Services.h"
#include "ui/ServicesQt.h"

namespace {

using AccessibleNamesQtTest = testsupport::MainWindowFilesFixture;

// What a screen reader reads of the object.
std::string Read(QObject* o, QAccessible::Text t = QAccessible::Name) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  return i ? i->text(t).toStdString() : "(no interface)";
}
std::string Read(QAccessibleInterface* i, QAccessible::Text t = QAccessible::Name) {
  return i ? i->text(t).toStdString() : "(no interface)";
}

std::string Describe(const QWidget* w) {
  return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " in " +
         (w->parentWidget() ? w->parentWidget()->objectName().toStdString() : std::string());
}

// The shown controls of the window that take the focus, and its every shown button (a
// toolbar's, which the arrows reach, too), by the program's name of each. A part that hands
// its focus to its control (a popup's typing field) is read as that control.
std::multimap<std::string, const QWidget*> Named(QWidget& window) {
  std::multimap<std::string, const QWidget*> out;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->window() == &window && w->isVisible() && !w->focusProxy() &&
        (w->focusPolicy() != Qt::NoFocus || qobject_cast<QAbstractButton*>(w)))
      out.emplace(Read(w), w);
  return out;
}

// What is wrong with the names of the window's controls: none, no word ("..."), padded, or
// one of another.
std::string Faults(QWidget& window) {
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]"));
  const auto named = Named(window);
  std::string out;
  for (auto it = named.begin(); it != named.end(); ++it) {
    const QString name = QString::fromStdString(it->first);
    if (name.isEmpty()) out += "\n  no name: " + Describe(it->second);
    else if (!name.contains(word)) out += "\n  no word \"" + it->first + "\": " + Describe(it->second);
    else if (name != name.simplified()) out += "\n  padded \"" + it->first + "\": " + Describe(it->second);
    else if (named.count(it->first) > 1) out += "\n  shared \"" + it->first + "\": " + Describe(it->second);
  }
  return out;
}

// The program's name of the shown control of that object name in the window.
std::string NameOf(QWidget& window, const char* objectName) {
  for (QWidget* w : window.findChildren<QWidget*>(QString::fromLatin1(objectName)))
    if (w->window() == &window && w->isVisible()) return Read(w);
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

// Each tab of a row of tabs is read by its caption without the padding that spaces it, and
// the row by its own name whichever tab is current, the current one as its value.
void ExpectTabNames(QWidget& window, const std::string& row, const std::vector<std::string>& names) {
  auto* tabs = window.findChild<QTabBar*>(QStringLiteral("TabPanel1"));
  ASSERT_TRUE(tabs);
  ASSERT_EQ(tabs->count(), static_cast<int>(names.size()));
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs);
  ASSERT_NE(bar, nullptr);
  ASSERT_GE(bar->childCount(), tabs->count());
  const int current = tabs->currentIndex();
  for (int i = 0; i < tabs->count(); ++i) {
    QAccessibleInterface* tab = bar->child(i);
    ASSERT_NE(tab, nullptr) << i;
    EXPECT_EQ(tab->role(), QAccessible::PageTab) << i;
    EXPECT_EQ(Read(tab), names[i]) << i;
    EXPECT_EQ(bar->indexOfChild(tab), i);
    tabs->setCurrentIndex(i);
    EXPECT_TRUE(tab->state().selected) << i;
    EXPECT_EQ(Read(bar), row) << "with tab " << i << " current";
    EXPECT_EQ(Read(bar, QAccessible::Value), names[i]);
  }
  tabs->setCurrentIndex(current);
}

// Every combo box and row of tabs shown in the window is read by the name the program gave
// it (not its current text, which Qt on Linux reads as a combo box's name); their faults.
std::string ChoiceFaults(QWidget& window) {
  std::string out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisible()) continue;
    auto* box = qobject_cast<QComboBox*>(w);
    if (!box && !qobject_cast<QTabBar*>(w)) continue;
    const std::string given = w->accessibleName().toStdString(), read = Read(w);
    if (given.empty()) out += "\n  unnamed: " + Describe(w);
    else if (read != given) out += "\n  read \"" + read + "\" for \"" + given + "\": " + Describe(w);
    if (!box) continue;
    const QString value = box->lineEdit() ? box->lineEdit()->text() : box->currentText();
    if (Read(w, QAccessible::Value) != value.toStdString())
      out += "\n  value \"" + Read(w, QAccessible::Value) + "\": " + Describe(w);
  }
  return out;
}

// Every entry of the menu bar and of its menus, as a reader walks them from the bar: each
// read by its caption without its mnemonic mark, the key the menu shows beside it reported
// as its key, not in its name; their faults.
std::string MenuFaults(QMainWindow& w) {
  std::string out;
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.menuBar());
  if (!bar) return "no menu bar";
  int entries = 0;
  for (int m = 0; m < bar->childCount(); ++m) {
    QAccessibleInterface* title = bar->child(m);
    auto* titleAction = title ? qobject_cast<QAction*>(title->object()) : nullptr;
    if (!titleAction || !titleAction->menu() || !titleAction->isVisible()) continue;
    if (Read(title) != CaptionQt(*titleAction).toStdString()) out += "\n  menu read \"" + Read(title) + "\"";
    QAccessibleInterface* menu = title->child(0);
    if (!menu || menu->object() != titleAction->menu()) {
      out += "\n  menu " + Read(title) + " not reached from its title";
      continue;
    }
    for (int i = 0; i < menu->childCount(); ++i) {
      QAccessibleInterface* entry = menu->child(i);
      auto* a = entry ? qobject_cast<QAction*>(entry->object()) : nullptr;
      if (!a || a->isSeparator()) continue;
      ++entries;
      const std::string where = " (" + Read(title) + " > " + a->objectName().toStdString() + ")";
      if (entry->role() != QAccessible::MenuItem) out += "\n  not an entry" + where;
      const std::string name = Read(entry);
      if (name != CaptionQt(*a).simplified().toStdString() || name.find('\t') != std::string::npos)
        out += "\n  read \"" + name + "\"" + where;
      const QKeySequence key = ShownShortcutQt(*a);
      const std::string shown = key.toString(QKeySequence::NativeText).toStdString();
      if (!key.isEmpty() && Read(entry, QAccessible::Accelerator) != shown)
        out += "\n  key \"" + Read(entry, QAccessible::Accelerator) + "\"" + where;
      if (entry->parent() != menu) out += "\n  no way back to its menu" + where;
    }
  }
  if (entries < 60) out += "\n  only " + std::to_string(entries) + " entries reached";
  return out;
}

}  // namespace

TEST_F(AccessibleNamesQtTest, EveryFocusableControlOfThePagesAndWindowsHasANameOfItsOwn) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  ASSERT_GT(Stats1::Vars, 0);
  const std::string text = (dir / "plain.txt").string();
  std::ofstream(text) << "1;2\n3;4\n";
  for (int page = 0; page < 5; ++page) {
    MainWindow::TabPanel1.SetValue(page);
    QApplication::processEvents();
    EXPECT_EQ(Faults(w), "") << "page " << page;
    const std::string where = "page " + std::to_string(page);
    if (kPageNames.count(where)) ExpectNames(w, kPageNames.at(where), where);
  }
  for (int page = 0; page < 5; ++page) {
    MainWindow::TabPanel1.SetValue(page);
    QApplication::processEvents();
    EXPECT_EQ(ChoiceFaults(w), "") << "page " << page;
  }
  ExpectTabNames(w, "Pages", {"Explore", "Data", "Output Log", "SumStats", "Tables"});
  EXPECT_EQ(MenuFaults(w), "");
  // A shared key is shown beside the entry it runs on the page in view: on the Data page
  // Ctrl+C copies the data.
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  QApplication::processEvents();
  EXPECT_EQ(MenuFaults(w), "");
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
                     {"Window7", [] { MenuHandlers::Invoke("DataDecimal"); }},
                     {"Window8", [] { MenuHandlers::Invoke("DataDictionaryView"); }},
                     {"Forecast", [] { MainWindow::Routines.ShowForecastOptions(); }},
                     {"BarWindow", [] { Charts::ShowBarWindow(); }},
                     {"DataImport", [this, text] {
                        chooser->answers = {text};
                        MenuHandlers::Invoke("FileImport3");
                      }},
                     {"Message",
                      [&w] { ui::MessageWindow::ShowMessage(&w, QStringLiteral("Note"), QStringLiteral("Done.")); }},
                     {"Window51", [] {
                        MenuHandlers::Invoke("ViewCharts");
                        MenuHandlers::Invoke("MenuChartPreview");
                      }},
                     // The procedure chart window, over the SumStats page's epidemic curve.
                     {"Window5", [&w] {
                        MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
                        QApplication::processEvents();
                        MainWindow::SumStatList_CellClick(16);
                        MainWindow::PushButton1_Action();
                        QApplication::processEvents();
                        QWidget* curve = w.Widgets().WidgetOf(MainWindow::GraphCanvas2);
                        if (!curve) return;
                        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), curve->mapToGlobal(QPointF(20, 20)),
                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(curve, &press);
                      }},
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
      if (window == "Recode1")
        ExpectTabNames(*t, "Transformations", {"Recode", "Compute", "Combine", "Replace", "Trim", "Strings"});
      // The Recode window's tabs are read one by one.
      auto* tabs = t->findChild<QTabBar*>(QStringLiteral("TabPanel1"));
      for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
        if (tabs) tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_EQ(Faults(*t), "") << name << " (" << t->objectName().toStdString() << ") tab " << tab;
        EXPECT_EQ(ChoiceFaults(*t), "") << name << " (" << t->objectName().toStdString() << ") tab " << tab;
      }
      t->close();
    }
    EXPECT_GT(seen, 0) << name << " did not open";
    QApplication::processEvents();
  }
}

// Every procedure's options, chosen by keys in the procedure list as a screen reader's user
// chooses them: each field of the options strip reads the words of the label beside it
// (the strip's labels move, hide and change their words from one procedure to the next),
// each button its caption, and the page's names stay whole and apart.
TEST_F(AccessibleNamesQtTest, EveryProceduresOptionsReadTheirOwnLabels) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  QApplication::processEvents();
  using Fields = std::map<std::string, std::string>;  // object name: the name read
  const std::map<std::string, Fields> fields = {
      {"List Variables", {{"OpBox1", "Observations"}}},
      {"Descriptives", {{"ComboBox1", "Decimals"}}},
      {"Explore Means", {{"ComboBox1", "Decimals"}}},
      {"T-test of Means", {{"OpBox1", "Group A"}, {"OpBox2", "Group B"}}},
      {"Mann-Whitney U", {{"OpBox1", "Group A"}, {"OpBox2", "Group B"}}},
      {"Regression-OLS", {{"ComboBox1", "Decimals"}}},
      {"Regression-Log", {{"ComboBox1", "Decimals"}, {"OpBox1", "Cut Point"}}},
      {"Sample-Random", {{"OpBox1", "Sample (n)"}}},
      {"Sample-Repeated", {{"OpBox1", "Sample (n)"}, {"OpBox2", "Iterations"}}},
      {"Appraisal Ratios", {{"ComboBox1", "Decimals"}}},
  };
  QWidget* list = w.Widgets().WidgetOf(MainWindow::StatList);
  QWidget* strip = w.Widgets().WidgetOf(MainWindow::StatOptions);
  ASSERT_TRUE(list && strip);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home);
  std::size_t withFields = 0;
  for (int row = 0; row < MainWindow::StatList.ListCount(); ++row) {
    if (row > 0) QTest::keyClick(list, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(MainWindow::StatList.ListIndex(), row);
    const std::string procedure = QString::fromStdString(MainWindow::StatList.Cell(row, 0)).simplified().toStdString();
    SCOPED_TRACE(procedure);
    Fields got;
    int buttons = 0;
    for (QWidget* c : strip->findChildren<QWidget*>()) {
      if (!c->isVisible() || qobject_cast<QComboBox*>(c->parentWidget())) continue;
      if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)) {
        got[c->objectName().toStdString()] = Read(c);
      } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        ++buttons;
        EXPECT_EQ(Read(b), b->text().remove(QLatin1Char('&')).simplified().toStdString()) << Describe(b);
      }
    }
    const auto want = fields.find(procedure);
    EXPECT_EQ(got, want == fields.end() ? Fields{} : want->second);
    withFields += want != fields.end();
    EXPECT_GT(buttons + got.size(), 0u) << "no options shown";
    EXPECT_EQ(Faults(w), "");
    EXPECT_EQ(ChoiceFaults(w), "");
  }
  EXPECT_EQ(withFields, fields.size());
}

// Qt's own dialogs, as the program opens them: the file dialogs of Open, an import and a
// save, the colour dialog, and printing's page setup and print dialogs. Their controls are
// read as the program's own are, each by a name of its own in words, a field by its label
// without the closing colon: the boxes beside "Look in:" and "Files of type:", which Qt
// relates to no label, by those labels too, and the print dialog's "..." beside its output
// file as choosing that file.
TEST_F(AccessibleNamesQtTest, QtsOwnDialogsReadEachControlByANameOfItsOwn) {
  ui::InstallFileChooser(std::make_unique<ui::FileChooserQt>());
  ui::InstallColorChooser(std::make_unique<ui::ColorChooserQt>());
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  // Names read among the dialog's controls, each by the kind of control that reads it.
  using Reads = std::vector<std::pair<std::string, std::string>>;
  const Reads fileNames = {{"Look in", "QComboBox"}, {"File name", "QLineEdit"}, {"Files of type", "QComboBox"}};
  const struct {
    const char* dialog;
    std::function<void()> open;
    Reads names;
    int shown = 1;  // the dialogs shown in turn, each but the last accepted
  } dialogs[] = {
      {"Open", [] { MenuHandlers::Invoke("FileSystemOpen"); }, fileNames},
      {"Import", [] { MenuHandlers::Invoke("FileImport2"); }, fileNames},
      {"Save", [] { MenuHandlers::Invoke("FileSystemSave"); }, fileNames},
      {"Colour", [] { ui::TheColorChooser().Choose("Choose a color", ui::RGB(10, 20, 30)); },
       {{"Hue", "QSpinBox"}, {"Red", "QSpinBox"}, {"HTML", "QLineEdit"}, {"Basic colors", "QWellArray"}}},
      {"Print", [&w] { PrintQt::PrintWithDialogs(&w, [](QPrinter&) {}); },
       {{"Choose output file", "QToolButton"}, {"Output file", "QLineEdit"}}, 2},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.dialog);
    // Read once the dialog has the keyboard, then closed.
    int read = 0;
    QPointer<QWidget> last;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      if (!shown || shown == &w || shown == last || QApplication::activeWindow() != shown) return;
      last = shown;
      ++read;
      SCOPED_TRACE(shown->metaObject()->className());
      EXPECT_TRUE(qobject_cast<QFileDialog*>(shown) || qobject_cast<QColorDialog*>(shown) ||
                  qobject_cast<QPageSetupDialog*>(shown) || qobject_cast<QPrintDialog*>(shown));
      EXPECT_EQ(Faults(*shown), "");
      EXPECT_EQ(ChoiceFaults(*shown), "");
      if (read < d.shown) {
        static_cast<QDialog*>(shown)->accept();
        return;
      }
      poll.stop();
      const auto named = Named(*shown);
      for (const auto& [name, kind] : d.names) {
        const auto it = named.find(name);
        EXPECT_TRUE(it != named.end() && it->second->metaObject()->className() == kind) << name;
      }
      static_cast<QDialog*>(shown)->reject();
    });
    poll.start();
    d.open();
    QApplication::processEvents();
    EXPECT_EQ(read, d.shown) << "not every dialog was shown";
  }
}

#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/MenuBar1.h"
#include "procedures/Dispatch.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/Procedures.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class ExplorePageQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  void TearDown() override {
    Routines = {};
    Stats1::RemoveProcedureRoutines();
  }

  // A small data set, installed as a loader would, and shown in the variable list.
  static void InstallData() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> vars = {
        {"sex", {"m", "f", "f", "m"}}, {"smoker", {"y", "n", "y", "n"}}, {"age", {"31", "45", "27", "60"}}};
    Stats1::DataTable t(15 + 4, static_cast<std::int64_t>(vars.size()));
    for (std::size_t c = 0; c < vars.size(); ++c) {
      t.Set(0, c + 1, vars[c].first);
      for (std::size_t r = 0; r < vars[c].second.size(); ++r) t.Set(16 + r, c + 1, vars[c].second[r]);
    }
    Stats1::InstallDataSet(std::move(t), 4, 3);
    VarList.DeleteAllRows();
    for (std::size_t c = 0; c < vars.size(); ++c) VarList.AddRow({vars[c].first, Text::NumStr(c + 1.0), ""});
  }

  static ui::ListBoxWidget* List(MainWindowView& w, ui::ListBox& m) { return listinput::List(w, m); }
  static void Click(ui::ListBoxWidget* lw, int row) { listinput::Click(lw, row); }
  static void Drop(ui::ListBoxWidget* lw, const QString& text) { listinput::Drop(lw, text); }
  static void Key(ui::ListBoxWidget* lw, int key, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(lw, &e);
  }
};

}  // namespace

TEST_F(ExplorePageQtTest, PickAProcedureAssignVariablesAndRun) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  InstallData();
  std::vector<std::string> calls;
  Stats1::Procedures.ProcXtab = [&] {
    calls.push_back(Text::NumStr(Stats1::DCY) + "," + Text::NumStr(Stats1::DCX) + " " +
                    Cases::ControlOpText(Stats1::DCZOp));
  };

  // The procedure: a click on Crosstabulation; the arrow keys step, other keys do not.
  auto* stat = List(w, StatList);
  Click(stat, 5);
  EXPECT_EQ(Stats1::StatProc, 4);
  Key(stat, Qt::Key_Up);
  EXPECT_EQ(Stats1::StatProc, 3);
  EXPECT_EQ(StatList.ListIndex(), 4);
  Key(stat, Qt::Key_T, QStringLiteral("t"));
  Key(stat, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(Stats1::StatProc, 3);
  EXPECT_EQ(StatList.ListIndex(), 4);
  EXPECT_EQ(Status1.Text(), "Crosstabulation Procedure");
  EXPECT_TRUE(w.Widgets().WidgetOf(IVList)->isVisibleTo(&w));
  EXPECT_TRUE(w.Widgets().WidgetOf(DVList)->isVisibleTo(&w));
  EXPECT_TRUE(w.Widgets().WidgetOf(CtlVar)->isVisibleTo(&w));

  // The variables: picked in the variable list and dropped on the role lists.
  auto* vars = List(w, VarList);
  Click(vars, 0);
  EXPECT_EQ(DVList.Heading(0), "[+] Row");
  Drop(List(w, DVList), QStringLiteral("sex"));
  Click(vars, 1);
  Drop(List(w, IVList), QStringLiteral("anything"));
  Click(vars, 2);
  Drop(List(w, CtlVar), QStringLiteral("age"));
  ASSERT_EQ(DVList.ListCount(), 1);
  EXPECT_EQ(DVList.Cell(0, 1), "1");
  ASSERT_EQ(IVList.ListCount(), 1);
  EXPECT_EQ(IVList.Cell(0, 1), "2");
  EXPECT_EQ(Stats1::DCZ, 3);
  // A drag passing over the control list leaves the condition in place.
  QDragLeaveEvent leave;
  QApplication::sendEvent(List(w, CtlVar)->viewport(), &leave);
  EXPECT_EQ(CtlVar.ListCount(), 1);
  // The operator box sets the control operator.
  auto* op = w.Widgets().As<QComboBox>(CtlOp1);
  op->setCurrentIndex(op->findText(QStringLiteral(">")));
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::Greater);
  CtlVal.SetText("30");  // ">" compares with a number

  // Run from the toolbar, then from the Run menu.
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->isEnabled());
  run->trigger();
  EXPECT_EQ(calls, (std::vector<std::string>{"1,2 >"}));
  EXPECT_EQ(Status1.Text(), "Explore Summary  -  See Output Log for Additional Statistics");
  EXPECT_TRUE(MenuHandlers::Invoke("RunMenuProc"));
  EXPECT_EQ(calls.size(), 2u);

  // A double-click takes the variable out again; a procedure without its routine says so.
  auto* dv = List(w, DVList);
  Click(dv, 0);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(10, 5), dv->viewport()->mapToGlobal(QPoint(10, 5)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(dv->viewport(), &dbl);
  EXPECT_EQ(DVList.ListCount(), 0);
  EXPECT_EQ(VarList.Cell(0, 2), "");
  Stats1::Procedures.ProcFreq = nullptr;
  Click(stat, 0);
  Click(vars, 0);
  Drop(List(w, DVList), {});
  run->trigger();
  EXPECT_EQ(Status1.Text(), "The Frequencies procedure is not available yet.");
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ExplorePageQtTest, ACrosstabRunFilesItsReportAndGridBlock) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  InstallData();
  Stats1::SetName(1, "sex");
  Stats1::SetName(2, "smoker");
  // Crosstabulation is the fifth row of the procedure list; sex by smoker.
  Click(List(w, StatList), 4);
  ASSERT_EQ(Stats1::StatProc, 3);
  auto* vars = List(w, VarList);
  Click(vars, 0);
  Drop(List(w, DVList), QStringLiteral("sex"));
  Click(vars, 1);
  Drop(List(w, IVList), QStringLiteral("smoker"));
  ASSERT_EQ(DVList.ListCount(), 1);
  ASSERT_EQ(IVList.ListCount(), 1);

  const double entries = Stats1::LogListCount;
  w.ToolItem(21)->trigger();
  QApplication::processEvents();

  ASSERT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(LogList.Cell(LogList.ListCount() - 1, 0), "Xtab-sex by  smoker");
  const std::string& report = Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1];
  EXPECT_EQ(report.rfind("Crosstabulation: sex (Rows)  by  smoker (Columns)\n", 0), 0u);
  EXPECT_NE(report.find("f            |        1|        1|        2\n"), std::string::npos);
  EXPECT_NE(report.find("             |        2|        2|        4\n"), std::string::npos);
  bool block = false;
  for (int i = 0; i < ExploreListbox.ListCount(); ++i) block = block || ExploreListbox.Cell(i, 0) == "sex by smoker";
  EXPECT_TRUE(block);
  EXPECT_FALSE(Stats1::Error1);
}

// Frequencies and descriptive statistics run from the Explore page into the output log.
TEST_F(ExplorePageQtTest, FrequenciesAndDescriptivesRunIntoTheOutputLog) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  const std::vector<std::pair<std::string, std::vector<std::string>>> vars = {{"age", {"31", "45", "31", "60"}}};
  Stats1::DataTable t(15 + 4, 1);
  t.Set(Stats1::kNameRow, 1, "age");
  for (std::size_t r = 0; r < 4; ++r) t.Set(16 + static_cast<std::int64_t>(r), 1, vars[0].second[r]);
  Stats1::InstallDataSet(std::move(t), 4, 1);
  VarList.DeleteAllRows();
  VarList.AddRow({"age", "1", ""});
  const double entries = Stats1::LogListCount;

  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  // Picks the procedure of this code, puts age in the role list, runs: the new log entry.
  auto runFromPage = [&](double code) {
    listinput::PickProcedure(w, code);
    EXPECT_EQ(Stats1::StatProc, code);
    listinput::Assign(w, 0, DVList, QStringLiteral("age"));
    EXPECT_EQ(DVList.ListCount(), 1);
    run->trigger();
    return LogList.Cell(LogList.LastIndex(), 0) + "|" + Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1].str();
  };
  const std::string freq = runFromPage(1);
  EXPECT_EQ(freq.substr(0, 9), "Freq-age|");
  EXPECT_NE(freq.find("31                              2          50.00           50.00\n"), std::string::npos) << freq;
  const std::string desc = runFromPage(2);
  EXPECT_EQ(desc.substr(0, 9), "Desc-age|");
  // R: mean(c(31, 45, 31, 60)) = 41.75
  EXPECT_NE(desc.find("Mean                          41.7500"), std::string::npos) << desc;
  EXPECT_EQ(Stats1::LogListCount, entries + 2);
}

// A Pearson matrix and a point-biserial run from the Explore page: the procedure list,
// the role lists and the Run item, into the output log and the results grid.
TEST_F(ExplorePageQtTest, CorrelationMatrixAndPointBiserialRunFromThePage) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  const std::vector<std::pair<std::string, std::vector<std::string>>> vars = {
      {"y", {"2", "4", "6", "5", "7", "9", "12"}}, {"x", {"1", "3", "2", "5", "4", "7", "6"}}, {"g", {"1", "1", "1", "2", "2", "2", "2"}}};
  Stats1::DataTable t(15 + 7, 3);
  for (std::size_t c = 0; c < vars.size(); ++c) {
    t.Set(Stats1::kNameRow, static_cast<std::int64_t>(c) + 1, vars[c].first);
    for (std::size_t r = 0; r < 7; ++r) t.Set(16 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(c) + 1, vars[c].second[r]);
  }
  Stats1::InstallDataSet(std::move(t), 7, 3);
  VarList.DeleteAllRows();
  for (std::size_t c = 0; c < vars.size(); ++c) VarList.AddRow({vars[c].first, Text::NumStr(c + 1.0), ""});
  auto pick = [&](double code) {
    listinput::PickProcedure(w, code);
    ASSERT_EQ(Stats1::StatProc, code);
  };
  auto assign = [&](ui::ListBox& role, int var) {
    listinput::Assign(w, var, role, QString::fromStdString(vars[static_cast<std::size_t>(var)].first));
  };

  pick(6);  // Pearson, in matrix mode as the page sets it up
  ASSERT_TRUE(Stats1::ExploreCorrelation);
  assign(DVList, 0);
  assign(DVList, 1);
  ASSERT_EQ(DVList.ListCount(), 2);
  w.ToolItem(21)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Correlation Matrix");
  const std::string matrix = Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1];
  EXPECT_EQ(matrix.rfind("Correlation: Pearson (R) Coefficients\n", 0), 0u);
  // R: cor(c(2,4,6,5,7,9,12), c(1,3,2,5,4,7,6)) = 0.7926
  EXPECT_NE(matrix.find("         y|    1.000 |    0.793 |\n"), std::string::npos) << matrix;
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 0), "y by x");
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 1), " 0.7926");

  pick(16);
  assign(DVList, 0);
  assign(IVList, 2);
  ASSERT_EQ(DVList.ListCount(), 1);
  ASSERT_EQ(IVList.ListCount(), 1);
  w.ToolItem(21)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Point Biserial-y by g");
  const std::string report = Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1];
  EXPECT_NE(report.find("Correlation Coefficient       .6864\n"), std::string::npos) << report;
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 0), "y by g: 1 & 2");
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 1), "    0.6864");
  EXPECT_FALSE(Stats1::Error1);
}

// The page's colours and dividers follow a switch between light and dark while the
// window is open: the options header is never left white in dark, and the dividers
// stand beside the options panel, not at the places they are designed at.
TEST_F(ExplorePageQtTest, OptionsHeaderAndDividersFollowTheAppearance) {
  ui::ForceDarkMode(false);
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(Rectangle3.FillColor(), ui::RGB(255, 255, 255));
  EXPECT_FALSE(Line2.Visible());
  const QPalette light = QApplication::palette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(testsupport::DarkPalette());
  QApplication::processEvents();
  w.resize(1120, 730);  // the resize handler moves the dividers' ends in dark
  QApplication::processEvents();
  EXPECT_EQ(Rectangle3.FillColor(), ui::RGB(0, 0, 0));
  EXPECT_EQ(HelpMsg.TextColor(), ui::RGB(255, 255, 255));
  ASSERT_TRUE(Line2.Visible());
  EXPECT_EQ(Line2.X1(), 325);
  EXPECT_EQ(Line2.X2(), 325);
  EXPECT_EQ(Line3.X1(), Line3.X2());
  ui::ForceDarkMode(false);
  QApplication::setPalette(light);
  QApplication::processEvents();
  EXPECT_EQ(Rectangle3.FillColor(), ui::RGB(255, 255, 255));
  EXPECT_EQ(HelpMsg.TextColor(), ui::RGB(76, 76, 76));
  EXPECT_FALSE(Line2.Visible());
  EXPECT_FALSE(Line3.Visible());
}

// A variable dragged from the variable list is carried to a role list, which takes it as
// its add button does; the drag does not sweep or scroll the variable list sideways.
TEST_F(ExplorePageQtTest, AVariableDraggedOntoARoleListIsAdded) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  InstallData();
  ui::ListBoxWidget* from = List(w, VarList);
  ui::ListBoxWidget* to = List(w, DVList);
  QString carried;
  const auto carry = from->onDragRow;
  from->onDragRow = [&](int row) { return carried = carry(row); };
  QWidget* port = from->viewport();
  const QPoint start = from->visualRect(from->model()->index(1, 0)).center();
  auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
    QMouseEvent e(type, p, port->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(port, &e);
  };
  mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
  // Toward the list's right edge, as a drag to the role lists beside it goes.
  for (int x = start.x() + 2; x < port->width() + 40; x += 8) mouse(QEvent::MouseMove, {x, start.y()}, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {port->width() + 40, start.y()}, Qt::NoButton);
  QApplication::processEvents();
  EXPECT_EQ(carried, QStringLiteral("smoker"));
  EXPECT_EQ(from->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(VarList.SelCount(), 1);  // the pressed row only, no sweep
  EXPECT_TRUE(VarList.Selected(1));
  Drop(to, carried);
  QApplication::processEvents();
  ASSERT_EQ(DVList.ListCount(), 1);
  EXPECT_EQ(DVList.Cell(0, 0), "smoker");
}

// The procedure list is walked by the keys as a list is: the arrows choose the neighbouring
// procedure, Home and End the first and the last.
TEST_F(ExplorePageQtTest, HomeAndEndChooseTheFirstAndTheLastProcedure) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ui::ListBoxWidget* list = List(w, StatList);
  ASSERT_NE(list, nullptr);
  QApplication::setActiveWindow(&w);
  list->setFocus(Qt::TabFocusReason);
  const int last = static_cast<int>(Stats1::ProcedureRows().size()) - 1;
  const struct {
    Qt::Key key;
    int row;
  } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_End, last}, {Qt::Key_Up, last - 1}, {Qt::Key_Home, 0}, {Qt::Key_End, last}};
  for (const auto& s : steps) {
    QTest::keyClick(list, s.key);
    QApplication::processEvents();
    EXPECT_EQ(StatList.ListIndex(), s.row) << s.key;
    EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows()[static_cast<std::size_t>(s.row)].code) << s.key;
    EXPECT_EQ(list->currentIndex().row(), s.row) << s.key;
  }
}

// What else moves the procedure list's highlight chooses the procedure it lands on, as the
// arrows do: the page keys, a letter that finds a row, and a press dragged over the rows.
TEST_F(ExplorePageQtTest, EveryMoveOfTheProcedureListsHighlightChoosesThatProcedure) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ui::ListBoxWidget* list = List(w, StatList);
  ASSERT_NE(list, nullptr);
  QApplication::setActiveWindow(&w);
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list, Qt::Key_Home);
  // The letter of the last row finds the first row below the top that starts with it.
  const QString letter = QString::fromStdString(StatList.Cell(StatList.ListCount() - 1, 0)).left(1);
  int found = -1;
  for (int r = 1; r < StatList.ListCount() && found < 0; ++r)
    if (QString::fromStdString(StatList.Cell(r, 0)).startsWith(letter, Qt::CaseInsensitive)) found = r;
  ASSERT_GT(found, 0);
  const int kBelow = -1, kAbove = -2;  // wherever the page goes, below (above) the row before
  const struct {
    const char* step;
    std::function<void()> act;
    int row;
  } steps[] = {
      {"Page Down", [&] { QTest::keyClick(list, Qt::Key_PageDown); }, kBelow},
      {"Page Up", [&] { QTest::keyClick(list, Qt::Key_PageUp); }, kAbove},
      {"a letter", [&] { QTest::keyClicks(list, letter); }, found},
      {"drag from 2 to 5", [&] { listinput::Drag(list, 2, 5); }, 5},
  };
  int before = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    QApplication::processEvents();
    const int shown = list->currentIndex().row();
    if (s.row == kBelow) EXPECT_GT(shown, before);
    else if (s.row == kAbove) EXPECT_LT(shown, before);
    else EXPECT_EQ(shown, s.row);
    EXPECT_EQ(StatList.ListIndex(), shown);
    EXPECT_EQ(Tools1::StatProcRow, shown);
    EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows()[static_cast<std::size_t>(shown)].code);
    before = shown;
  }
}

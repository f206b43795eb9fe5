// The main window through a long run: its lists and fields are laid out once a turn of
// the event loop, not once a row or a text; a run of many calls and a long table let the loop turn
// while they run, the progress notice up and current, and nothing the user does in the
// meantime starts a command, changes the data set or closes the window.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ListInput.h"
#include "base/WorkCount.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "output/OutputLogPageWidget.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/ProgressNoticeWidget.h"
#include "ui/ServicesQt.h"

namespace {

using namespace MainWindow;

// The program's own notices (progress notice, turns of the event loop); a question
// whether to run every pair is answered Yes, any other question No.
class YesToEveryPair : public ui::NoticesQt {
 public:
  std::vector<std::string> asked;
  int turns = 0;  // the turns of the event loop that runs took, each with its progress update
  ui::Answer Ask(const std::string& title, const std::string&, bool) override {
    asked.push_back(title);
    return title == "Mann-Whitney" ? ui::Answer::Yes : ui::Answer::No;
  }
  void Turn() override {
    ++turns;
    NoticesQt::Turn();
  }
};

// What the window showed at one turn of its event loop during the run.
struct Turn {
  qint64 ms;            // since the run started
  double entries;       // log entries filed by then
  int rowsShown;        // rows the results list's widget shows
  bool noticeUp;        // the progress notice on show, with the run's text
};

class LongRunWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto n = std::make_unique<YesToEveryPair>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    ui::ProgressNoticeWidget::CloseNotice();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    Routines = {};
  }

  // Columns of numbers y and x, one value a case, as the data set.
  static void Install(const std::vector<std::pair<double, double>>& cases) {
    const auto n = static_cast<std::int64_t>(cases.size());
    Stats1::DataTable t(15 + n, 60);
    t.Set(Stats1::kNameRow, 1, "y");
    t.Set(Stats1::kNameRow, 2, "x");
    for (std::int64_t r = 0; r < n; ++r) {
      t.Set(16 + r, 1, Text::NumStr(cases[static_cast<std::size_t>(r)].first));
      t.Set(16 + r, 2, Text::NumStr(cases[static_cast<std::size_t>(r)].second));
    }
    Stats1::InstallDataSet(std::move(t), static_cast<double>(n), 2);
    DataPage::DataSetReplaced();
    Tools1::DataChanged = false;
  }

  // Picks the procedure of this code in the list and drops y (and x) into the role lists.
  static void Pick(MainWindowView& w, double code, bool withX) {
    listinput::PickProcedure(w, code);
    ASSERT_EQ(Stats1::StatProc, code);
    listinput::Assign(w, 0, DVList, QStringLiteral("y"));
    if (withX) listinput::Assign(w, 1, IVList, QStringLiteral("x"));
  }

  // Runs the picked procedure by its menu shortcut, Ctrl+R typed into the window, while a
  // timer of no delay notes every turn of the event loop and, at the second turn in the
  // run, does what the user or the desktop might (during). The last entry is the run's end
  // (what the window does after it is not the run's).
  std::vector<Turn> Run(MainWindowView& w, const std::function<void()>& during = {}) {
    std::vector<Turn> turns;
    QElapsedTimer clock;
    bool started = false;
    const auto toolbarChanged = Hooks.toolbarChanged;  // told as a run starts and ends
    Hooks.toolbarChanged = [&] {
      if (RunActive) started = true;
      else if (std::exchange(started, false)) turns.push_back({clock.elapsed(), Stats1::LogListCount, 0, true});
      if (toolbarChanged) toolbarChanged();
    };
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
      if (!RunActive) return;
      const ui::ProgressNoticeWidget* notice = ui::ProgressNoticeWidget::Current();
      turns.push_back({clock.elapsed(), Stats1::LogListCount,
                       w.Widgets().As<ui::ListBoxWidget>(ExploreListbox)->model()->rowCount(),
                       notice && notice->isVisible() && notice->label()->text() == QStringLiteral("Running . . .")});
      if (turns.size() == 2 && during) during();
    });
    beat.start();
    clock.start();
    QTest::keyClick(w.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    beat.stop();
    Hooks.toolbarChanged = toolbarChanged;
    QApplication::processEvents();
    return turns;
  }

  // The loop turned all through the run (at least `least` times, its end included), the
  // notice up at every turn: never more than a generous bound apart (the window's aim is
  // 250 ms; a loaded machine takes longer), and with work filed between the turns rather
  // than all of it before the first.
  static void ExpectTurnsThroughout(const std::vector<Turn>& turns, double entriesBefore, double filed,
                                    std::size_t least) {
    ASSERT_GE(turns.size(), least) << "the event loop did not turn during the run";
    qint64 gap = turns[0].ms;
    for (std::size_t k = 1; k < turns.size(); ++k) gap = std::max(gap, turns[k].ms - turns[k - 1].ms);
    EXPECT_LT(gap, 2000) << "longest time without a turn of the event loop, of " << turns.back().ms << " ms";
    for (std::size_t k = 0; k + 1 < turns.size(); ++k) EXPECT_TRUE(turns[k].noticeUp) << "turn " << k;
    EXPECT_EQ(turns.back().entries, entriesBefore + filed);
    // The window shows what was filed: its results list follows the run.
    if (filed > 1) {
      EXPECT_LT(turns[1].entries, entriesBefore + filed) << "all was filed before the window's second turn";
      EXPECT_GT(turns[turns.size() - 2].rowsShown, turns[0].rowsShown);
    }
  }

  YesToEveryPair* notices = nullptr;
};

// A run files thousands of result rows and writes each pair's values into the group
// fields: the list and the field take them all, and are shown and laid out once.
TEST_F(LongRunWindow, AListAndAFieldAreLaidOutOncePerTurnOfTheEventLoop) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  constexpr int kTimes = 3000;
  const int rows = ExploreListbox.ListCount();
  struct Case {
    const char* name;
    ui::Control& control;
    void (*write)(int i);
  } cases[] = {
      {"results list", ExploreListbox,
       [](int i) {
         ExploreListbox.AddRow({"row " + std::to_string(i), "1.5"});
         ExploreListbox.SetRowPicture(ExploreListbox.LastIndex(), "");
       }},
      {"group field", OpBox1, [](int i) { OpBox1.SetText(std::to_string(i)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = w.Widgets().Layouts(c.control);
    for (int i = 0; i < kTimes; ++i) c.write(i);
    EXPECT_EQ(w.Widgets().Layouts(c.control), before) << "laid out while the event loop did not turn";
    QApplication::processEvents();
    EXPECT_EQ(w.Widgets().Layouts(c.control), before + 1);
  }
  EXPECT_EQ(w.Widgets().As<ui::ListBoxWidget>(ExploreListbox)->model()->rowCount(), rows + kTimes);
  EXPECT_EQ(w.Widgets().As<QLineEdit>(OpBox1)->text(), QString::number(kTimes - 1));
}

// Means by 4,000 distinct values, a call and a log entry each: the window does what a turn
// of the event loop needs once a turn, whatever the number of categories. The
// sample-statistics box and the status line, which every call writes, are laid out once a
// turn; the results list measures its first rows once and then only the last row at a
// turn; and the progress notice is updated at the turns, not at each call.
TEST_F(LongRunWindow, AByGroupRunLaysOutMeasuresAndUpdatesOnceATurnNotOnceACategory) {
  MainWindowView w;
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  constexpr int kCategories = 4000;
  std::vector<std::pair<double, double>> cases;
  for (int c = 0; c < 2 * kCategories; ++c) cases.push_back({c * 0.37, c % kCategories});
  Install(cases);
  Pick(w, 13, true);
  QApplication::processEvents();
  const double entries = Stats1::LogListCount;
  ui::Control* const written[] = {&ExploreOut3, &Status1};
  std::vector<int> layouts;
  for (const ui::Control* c : written) layouts.push_back(w.Widgets().Layouts(*c));
  const std::uint64_t texts = WorkCount::Texts();
  const int turnsBefore = notices->turns;

  Run(w);
  QApplication::processEvents();

  ASSERT_EQ(Stats1::LogListCount, entries + kCategories + 1) << "a call and an entry a category";
  const int turns = notices->turns - turnsBefore;
  EXPECT_LT(turns * 20, kCategories) << "a progress update for each call";
  for (std::size_t k = 0; k < std::size(written); ++k)
    EXPECT_LE(w.Widgets().Layouts(*written[k]) - layouts[k], turns + 3) << written[k]->Name();
  // The results list's first 500 rows' texts once, and its last row's at each turn and as
  // the run ends; beside them, the few rows of the lists a run's start and end show anew
  // (the procedure and variable lists).
  const auto columns = static_cast<std::uint64_t>(ExploreListbox.ColumnCount());
  EXPECT_LE(WorkCount::Texts() - texts, (500 + static_cast<std::uint64_t>(turns) + 3) * columns + 1000);
  EXPECT_EQ(w.Widgets().As<ui::ListBoxWidget>(ExploreListbox)->model()->rowCount(), ExploreListbox.ListCount());
  EXPECT_EQ(w.Widgets().As<QLabel>(ExploreOut3)->text().toStdString(), ExploreOut3.Text());
}

// A run adds its rows to a results list of a million rows, a few between two turns of the
// event loop: at each turn the list measures how far its texts reach by the rows it took
// since the last, not by all of them again.
TEST_F(LongRunWindow, AGrowingResultsListIsMeasuredByTheRowsItTook) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  constexpr int kRows = 1000000, kTurns = 5, kEachTurn = 20;
  ExploreListbox.BeginUpdate();
  for (int i = 0; i < kRows; ++i) ExploreListbox.AddRow({"row " + std::to_string(i), "1.5"});
  ExploreListbox.EndUpdate();
  QApplication::processEvents();
  const std::uint64_t before = WorkCount::Rows();
  for (int turn = 0; turn < kTurns; ++turn) {
    for (int i = 0; i < kEachTurn; ++i) ExploreListbox.AddRow({"new row", "2.5"});
    QApplication::processEvents();
  }
  EXPECT_LT(WorkCount::Rows() - before, std::uint64_t{kTurns} * (kEachTurn + 10));
  EXPECT_EQ(w.Widgets().As<ui::ListBoxWidget>(ExploreListbox)->model()->rowCount(),
            ExploreListbox.ListCount());
}

// Mann-Whitney of every pair of 400 groups: 79,800 tests, each filed as it is made. Input
// during the run goes nowhere: the shortcuts of another run, of a fresh Explore page, of
// the Data tab and of Quit, a click on the Data tab, a key into the focused list, menu
// commands triggered as a timer might (a fresh Explore page, a sample data set, the Data
// tab) and a close request of the desktop.
TEST_F(LongRunWindow, ARunOfManyPairsTurnsTheEventLoopAndTakesNoInput) {
  MainWindowView w;
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  std::vector<std::pair<double, double>> cases;
  for (int c = 0; c < 1600; ++c) cases.push_back({c * 0.5, c % 400});
  Install(cases);
  Pick(w, 17, true);
  const double entries = Stats1::LogListCount;
  const std::string cell(Stats1::Array1.Cell(16 + 7, 1));
  // The Output Log's list takes none of the run's entries while it files them.
  auto* log = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"));
  ASSERT_NE(log, nullptr);
  const QAbstractItemModel* listed = log->entryList()->model();
  int rowsDuringRun = 0;
  QObject::connect(listed, &QAbstractItemModel::rowsInserted, log, [&](const QModelIndex&, int first, int last) {
    if (RunActive) rowsDuringRun += last - first + 1;
  });
  QObject::connect(listed, &QAbstractItemModel::modelReset, log, [&] {
    if (RunActive) rowsDuringRun += listed->rowCount();
  });
  const std::uint64_t texts = WorkCount::Texts();
  const int turnsBefore = notices->turns;

  const std::vector<Turn> turns = Run(w, [&w] {
    QWindow* win = w.windowHandle();
    for (Qt::Key key : {Qt::Key_R, Qt::Key_N, Qt::Key_D, Qt::Key_Q}) QTest::keyClick(win, key, Qt::ControlModifier);
    const QRect tab = w.TabBar()->tabRect(1);
    QTest::mouseClick(win, Qt::LeftButton, {}, w.TabBar()->mapTo(&w, tab.center()));
    QTest::keyClick(win, Qt::Key_K);
    for (const char* item : {"FileNew", "DataMenuAFQT", "ViewData"})
      if (auto* a = w.findChild<QAction*>(QString::fromLatin1(item))) a->trigger();
    w.close();
  });

  ExpectTurnsThroughout(turns, entries, 400.0 * 399 / 2, 4);
  EXPECT_EQ(notices->asked, std::vector<std::string>{"Mann-Whitney"});
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(TabPanel1.Value(), MainWindow::Explore);
  EXPECT_EQ(Stats1::StatProc, 17);
  EXPECT_EQ(DVList.ListCount(), 1);
  EXPECT_EQ(Stats1::Count1, 1600);
  EXPECT_EQ(Stats1::Array1.Cell(16 + 7, 1), cell);
  EXPECT_FALSE(Tools1::DataChanged);
  EXPECT_EQ(ui::ProgressNoticeWidget::Current(), nullptr);
  // Nothing typed during the run waits to start once it is over.
  QApplication::processEvents();
  EXPECT_EQ(Stats1::LogListCount, entries + 400.0 * 399 / 2);
  EXPECT_EQ(rowsDuringRun, 0);
  EXPECT_EQ(listed->rowCount(), MainWindow::LogList.ListCount());
  // Each test rules its own rows of the results list: its first rows are measured once.
  const auto columns = static_cast<std::uint64_t>(ExploreListbox.ColumnCount());
  EXPECT_LE(WorkCount::Texts() - texts,
            (500 + static_cast<std::uint64_t>(notices->turns - turnsBefore) + 3) * columns + 1000);
}

// One call whose table text is long: a crosstab of 60 rows by 5,000 columns, and the
// frequencies of 300,000 distinct values.
TEST_F(LongRunWindow, ALongTableTurnsTheEventLoopWhileItsTextIsMade) {
  struct Case {
    const char* name;
    double code;
    int cases;
    bool withX;
  } runs[] = {{"crosstab", 3, 300000, true}, {"frequencies", 1, 300000, false}};
  for (const Case& c : runs) {
    SCOPED_TRACE(c.name);
    MainWindowView w;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    std::vector<std::pair<double, double>> cases;
    for (int k = 0; k < c.cases; ++k)
      cases.push_back(c.withX ? std::pair<double, double>{k % 60, k % 5000} : std::pair<double, double>{k + 0.5, 0});
    Install(cases);
    Pick(w, c.code, c.withX);
    const double entries = Stats1::LogListCount;
    // The notice went up as the run started, with one turn; the text takes more.
    ExpectTurnsThroughout(Run(w), entries, 1, 3);
  }
}

// A report of tens of megabytes (lines of thousands of characters, as a wide crosstab's)
// filed while the Explore page is in view: the Output Log's text area takes nothing of it
// then, and once the user clicks its tab it takes the report in parts as the event loop
// turns, read-only under the progress notice meanwhile, and then holds it whole and
// editable as one setting of the text left it.
TEST_F(LongRunWindow, ALongReportReachesTheOutputLogInPartsOnceItsPageIsShown) {
  MainWindowView w;
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  auto* page = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"));
  ASSERT_NE(page, nullptr);
  QPlainTextEdit* area = page->textArea();
  std::string report = "Crosstabulation: y (Rows)  by  x (Columns)\n";
  for (int i = 0; report.size() < (std::size_t{40} << 20); ++i) {
    report += std::to_string(i) + " |";
    for (int c = 0; c < 400; ++c) report += "   12.50|";
    report += '\n';
  }
  Stats1::Out1 = report;
  Tools1::LogOutput2("Xtab-y by  x");
  Output.SetText(report);
  page->refresh();
  EXPECT_LT(area->document()->characterCount(), 1000) << "handed over while another page is in view";

  // The changes of the area's text after the click, and what it is at each turn of the
  // loop while the page is still taking it.
  int changes = 0;
  QObject::connect(area->document(), &QTextDocument::contentsChange, area, [&](int, int, int) { ++changes; });
  struct Seen {
    bool readOnly, noticeUp;
  };
  std::vector<Seen> seen;
  QTimer beat;
  beat.setInterval(0);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const ui::ProgressNoticeWidget* notice = ui::ProgressNoticeWidget::Current();
    if (RunActive) seen.push_back({area->isReadOnly(), notice && notice->isVisible()});
  });
  beat.start();
  const QRect tab = w.TabBar()->tabRect(MainWindow::OutputLog);
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.TabBar()->mapTo(&w, tab.center()));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  beat.stop();

  EXPECT_GE(changes, 4) << "not handed over in parts";
  EXPECT_FALSE(seen.empty()) << "the event loop did not turn while the area took the report";
  for (const Seen& s : seen) EXPECT_TRUE(s.readOnly && s.noticeUp);
  EXPECT_EQ(ui::ProgressNoticeWidget::Current(), nullptr);
  const QString whole = QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size()));
  ASSERT_TRUE(area->toPlainText() == whole);
  EXPECT_FALSE(area->isReadOnly());
  EXPECT_FALSE(area->document()->isUndoAvailable());
  EXPECT_FALSE(area->document()->isModified());
  EXPECT_EQ(area->textCursor().position(), 1);
  EXPECT_FALSE(Tools1::DataChanged);
  // The caret at the end is the end of the entry, and what is typed there is stored in it.
  area->setFocus();
  QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Output.SelStart(), static_cast<int>(report.size()));
  QTest::keyClick(area, Qt::Key_Z);
  EXPECT_EQ(Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListIndex)], report + "z");
}

}  // namespace

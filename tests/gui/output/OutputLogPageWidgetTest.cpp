#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>
#include <malloc.h>

#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "base/MemoryReuse.h"
#include "limit/AddressSpaceLimit.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Tools1.h"
#include "output/LogFile.h"
#include "output/OutputLog.h"
#include "output/OutputLogPageWidget.h"
#include "output/OutputPage.h"
#include "pages/WindowFrame.h"
#include "ui/FocusFrameQt.h"
#include "ui/Services.h"

namespace {

// Files a report as a calculator does: the entry, then the text area shows it.
void FileEntry(const std::string& title, const std::string& text) {
  Stats1::Out1 = text;
  Tools1::LogOutput2(title);
  MainWindow::Output.SetText(text);
}

std::string Stored(int i) { return Stats1::LogArray[static_cast<std::size_t>(i)]; }

class OutputLogPageTest : public ::testing::Test {
 protected:
  std::unique_ptr<OutputLogPageWidget> page;
  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  std::string status;
  bool running = false;
  QTemporaryDir dir;

  void SetUp() override {
    Tools1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    OutputLog::ResetLinks();
    OutputPage::ResetHooks();
    OutputLog::TheLinks().setStatus = [this](const std::string& s) { status = s; };
    OutputLog::TheLinks().readRunState = [] {
      OutputLog::RunState s;
      s.filterMsg = "Filter: Age > 20";
      return s;
    };
    OutputPage::TheHooks().runInProgress = [this] { return running; };
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::RecordingFileChooser>();
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
    page = std::make_unique<OutputLogPageWidget>();
    page->resize(800, 500);
    page->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    page.reset();
    OutputPage::ResetHooks();
    OutputLog::ResetLinks();
  }

  QTreeView* List() const { return page->entryList(); }
  QModelIndex Row(int i) const { return List()->model()->index(i, 0); }
  int Rows() const { return List()->model()->rowCount(); }
  bool Chosen(int i) const { return List()->selectionModel()->isRowSelected(i); }
  QPlainTextEdit* Text() const { return page->textArea(); }

  QStringList Titles() const {
    QStringList t;
    for (int i = 0; i < Rows(); ++i) t << Row(i).data().toString();
    return t;
  }

  void Click(int row) {
    QWidget* vp = List()->viewport();
    const QPointF p = List()->visualRect(Row(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
  }

  void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();  // an editor commits its title later
  }

  // Drags a file over a control and drops it; true when the drop was taken.
  bool Drop(QWidget* target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }

  void FileThree() {
    FileEntry("Freq-Age", "Frequencies\nAge 1 2 3\n");
    FileEntry("Desc-Income", "Descriptives\nMean 10\n");
    FileEntry("Xtab-Sex by  Group", "Crosstabulation\n");
    page->refresh();
  }
};

TEST_F(OutputLogPageTest, FiledEntriesAreListedSelectedAndShownWithoutMarkingTheLogChanged) {
  EXPECT_TRUE(page->emptyNotice()->isVisible());
  FileThree();
  EXPECT_EQ(Titles(), (QStringList{"Freq-Age", "Desc-Income", "Xtab-Sex by  Group"}));
  EXPECT_EQ(List()->model()->headerData(0, Qt::Horizontal), QStringLiteral("Output List"));
  EXPECT_TRUE(Chosen(2));
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("Crosstabulation\n"));
  EXPECT_FALSE(page->emptyNotice()->isVisible());

  // As if the log had just been saved: showing entries leaves it saved.
  Tools1::OutputChanged = false;
  Tools1::CancelOYes = true;
  Click(0);
  EXPECT_EQ(Stats1::LogListIndex, 0);
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("Frequencies\nAge 1 2 3\n"));
  EXPECT_EQ(status, "Freq-Age   Filter: Age > 20");
  Key(List(), Qt::Key_Down);
  EXPECT_EQ(Stats1::LogListIndex, 1);
  EXPECT_TRUE(MainWindow::LogList.Selected(1));
  EXPECT_FALSE(MainWindow::LogList.Selected(0));
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("Descriptives\nMean 10\n"));
  EXPECT_EQ(status, "Desc-Income");
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_TRUE(Tools1::CancelOYes);

  // Every edit is stored in the entry shown and marks the log changed.
  Text()->moveCursor(QTextCursor::End);
  Text()->insertPlainText(QStringLiteral("Median 9"));
  EXPECT_EQ(Stored(1), "Descriptives\nMean 10\nMedian 9");
  EXPECT_TRUE(Tools1::OutputChanged);
  EXPECT_FALSE(Tools1::CancelOYes);
  EXPECT_EQ(Stored(0), "Frequencies\nAge 1 2 3\n");

  // Not while a run is writing its report.
  running = true;
  Text()->insertPlainText(QStringLiteral("!"));
  EXPECT_EQ(Stored(1), "Descriptives\nMean 10\nMedian 9");
  running = false;

  // A conversion handed back by the window is stored like typing; emptying the
  // text keeps the log changed and, with entries present, shows no notice.
  page->replaceText(QStringLiteral("Mean\t10"));
  EXPECT_EQ(Stored(1), "Mean\t10");
  page->replaceText(QString());
  EXPECT_EQ(Stored(1), "");
  EXPECT_TRUE(Tools1::OutputChanged);
  EXPECT_FALSE(page->emptyNotice()->isVisible());

  // After the edits the page still follows the log: a report filed next is shown.
  FileEntry("Desc-Age", "Descriptives\nMean 4\n");
  page->refresh();
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("Descriptives\nMean 4\n"));
}

// What the list's model announced: rows inserted, and resets that take every row anew.
struct Announced {
  int inserted = 0, resets = 0;
  explicit Announced(QAbstractItemModel* m) {
    QObject::connect(m, &QAbstractItemModel::rowsInserted, m, [this](const QModelIndex&, int first, int last) {
      inserted += last - first + 1;
    });
    QObject::connect(m, &QAbstractItemModel::modelReset, m, [this] { ++resets; });
  }
};

// Entries filed outside a command are taken as the event loop turns, only the new rows;
// a change to an earlier row takes the rows anew. While a run files, the list takes none
// of its entries, however often the loop turns, and takes them all once the run is over.
TEST_F(OutputLogPageTest, TheListTakesOnlyNewEntriesAndNoneWhileARunFiles) {
  FileThree();
  Announced seen(List()->model());
  FileEntry("Desc-Age", "Descriptives\nMean 4\n");
  FileEntry("Desc-Height", "Descriptives\nMean 170\n");
  QApplication::processEvents();
  EXPECT_EQ(Titles(), (QStringList{"Freq-Age", "Desc-Income", "Xtab-Sex by  Group", "Desc-Age", "Desc-Height"}));
  EXPECT_EQ(seen.inserted, 2);
  EXPECT_EQ(seen.resets, 0);
  EXPECT_TRUE(Chosen(4));
  EXPECT_FALSE(Chosen(2));
  page->refresh();
  EXPECT_EQ(seen.inserted, 2);
  EXPECT_EQ(seen.resets, 0);

  MainWindow::LogList.SetCell(1, 0, "Desc-Weight");
  page->refresh();
  EXPECT_EQ(Titles(), (QStringList{"Freq-Age", "Desc-Weight", "Xtab-Sex by  Group", "Desc-Age", "Desc-Height"}));
  EXPECT_EQ(Row(1).data(Qt::ToolTipRole), QStringLiteral("Desc-Weight"));
  EXPECT_EQ(seen.resets, 1);

  MainWindow::RunActive = true;
  for (int i = 0; i < 50; ++i) {
    FileEntry("Mann-Whitney " + std::to_string(i), "Mann-Whitney\n");
    QApplication::processEvents();
  }
  page->refresh();
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(seen.inserted, 2) << "rows taken while the run filed";
  MainWindow::RunActive = false;
  page->refresh();
  EXPECT_EQ(Rows(), 55);
  EXPECT_EQ(seen.inserted, 52);
  EXPECT_EQ(Row(54).data(), QStringLiteral("Mann-Whitney 49"));
  EXPECT_TRUE(Chosen(54));
}

// 100,000 entries, as a run of many pairs files them: the list draws the rows on screen
// with one icon for all, and the entries with their list rows cost at most about twice
// their own texts.
TEST_F(OutputLogPageTest, ManyEntriesCostAboutTheirTextsAndShareOneIcon) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers' allocator keeps no count of the C library's heap";
#else
  page->setPictureLookup([](const std::string&) {
    QPixmap pm(16, 16);
    pm.fill(Qt::blue);
    return pm;
  });
  std::string report = "Mann-Whitney U Test: y by x (1 vs 2)\n\n";
  for (int i = 0; i < 6; ++i) report += "Group " + std::to_string(i) + "     Count     42     Rank Sum    1234.50\n";
  report += "U   812.00      z   -1.2345      p   0.2170\n";
  constexpr int kEntries = 100000;
  const auto taken = [] {
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
  };
  const double before = taken();
  double texts = 0;
  for (int i = 0; i < kEntries; ++i) {
    const std::string title = "MWU-y by x (" + std::to_string(i % 400) + " vs " + std::to_string(i / 400) + ")";
    Stats1::Out1 = report;  // a text of its own for each entry, as each test's report is
    Tools1::LogOutput2(title);
    texts += static_cast<double>(report.size() + title.size());
  }
  page->refresh();
  List()->scrollToBottom();
  QApplication::processEvents();
  (void)List()->viewport()->grab();
  const double cost = taken() - before;
  EXPECT_EQ(Rows(), kEntries);
  EXPECT_LT(cost, 2 * texts) << cost / kEntries << " bytes an entry, of " << texts / kEntries << " of text";
  const QIcon last = Row(kEntries - 1).data(Qt::DecorationRole).value<QIcon>();
  ASSERT_FALSE(last.isNull());
  EXPECT_EQ(Row(0).data(Qt::DecorationRole).value<QIcon>().cacheKey(), last.cacheKey());
#endif
}

TEST_F(OutputLogPageTest, RenameDeleteSaveAndReopenByDrop) {
  FileThree();
  Tools1::OutputChanged = false;

  // Rename the second entry in place.
  List()->edit(Row(1));
  auto* editor = List()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Income summary"));
  Key(editor, Qt::Key_Return);
  EXPECT_EQ(MainWindow::LogList.Cell(1, 0), "Income summary");
  EXPECT_TRUE(Tools1::OutputChanged);
  // A name the list cuts is shown whole in its tooltip, the new name too.
  for (int i = 0; i < Rows(); ++i) EXPECT_EQ(Row(i).data(Qt::ToolTipRole), Row(i).data());

  // Save the whole log.
  const QString saved = dir.filePath(QStringLiteral("Out1.txt"));
  chooser->answers = {saved.toStdString()};
  ASSERT_TRUE(Tools1::SaveFile(false));
  EXPECT_FALSE(Tools1::OutputChanged);

  // Backspace deletes nothing; Delete removes every selected entry.
  List()->clearSelection();
  List()->selectionModel()->select(Row(0), QItemSelectionModel::Select);
  List()->selectionModel()->select(Row(2), QItemSelectionModel::Select);
  Key(List(), Qt::Key_Backspace);
  EXPECT_EQ(Stats1::LogListCount, 3);
  Key(List(), Qt::Key_Delete);
  EXPECT_EQ(Titles(), QStringList{"Income summary"});
  EXPECT_EQ(Stats1::LogListCount, 1);
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("Descriptives\nMean 10\n"));
  EXPECT_TRUE(Tools1::OutputChanged);

  // A file that is not a text file is refused by the list.
  const QString other = dir.filePath(QStringLiteral("data.csv"));
  std::ofstream(other.toStdString()) << "a,b\n";
  EXPECT_FALSE(Drop(List()->viewport(), other));

  // Dropping the saved file on the list reads it back in place of the log, after
  // the unsaved deletion was offered for saving.
  notices->answers = {ui::Answer::No};
  ASSERT_TRUE(Drop(List()->viewport(), saved));
  ASSERT_FALSE(notices->shown.empty());
  EXPECT_EQ(notices->shown.back().kind, "ask");
  EXPECT_EQ(Titles(), (QStringList{"Freq-Age", "Income summary", "Xtab-Sex by  Group"}));
  EXPECT_EQ(MainWindow::LogList.RowPicture(0), "");
  EXPECT_TRUE(Chosen(0));
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("Frequencies\nAge 1 2 3\n"));
  EXPECT_FALSE(Tools1::OutputChanged);

  // Dropped on the text area, the rows carry the report picture.
  std::vector<std::string> asked;
  page->setPictureLookup([&asked](const std::string& name) {
    asked.push_back(name);
    QPixmap pm(16, 16);
    pm.fill(Qt::blue);
    return pm;
  });
  ASSERT_TRUE(Drop(Text()->viewport(), saved));
  EXPECT_EQ(MainWindow::LogList.RowPicture(2), "Output109");
  EXPECT_FALSE(Row(2).data(Qt::DecorationRole).value<QIcon>().isNull());
  EXPECT_EQ(asked.back(), "Output109");
  EXPECT_EQ(Stats1::LogListCount, 3);

  // Deleting everything empties the text and shows the notice.
  List()->selectAll();
  page->listMenuAction(QStringLiteral("Delete"));
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(Text()->toPlainText().isEmpty());
  EXPECT_TRUE(page->emptyNotice()->isVisible());
}

TEST_F(OutputLogPageTest, SplitterKeepsBothSidesWithinThePage) {
  FileThree();
  for (const QList<int>& sizes : {QList<int>{5000, 0}, QList<int>{0, 5000}, QList<int>{-10, 900}}) {
    page->splitter()->setSizes(sizes);
    QApplication::processEvents();
    const QRect listBox = List()->geometry();
    const QRect textBox = Text()->geometry();
    EXPECT_GE(listBox.width(), List()->minimumWidth());
    EXPECT_GE(textBox.width(), Text()->minimumWidth());
    EXPECT_GE(listBox.left(), 0);
    EXPECT_LE(textBox.right(), page->splitter()->width());
    EXPECT_GE(textBox.left() - listBox.right() - 1, 10) << "the gap between list and text";
  }
}

// After Ctrl+End or Page Down in a long report the focus frame is drawn at the edges only:
// what the window shows (its backing store, not a fresh rendering) has no line of the
// frame's colour across the text.
TEST_F(OutputLogPageTest, ScrollingByKeysLeavesNoLineOfTheFocusFrameInTheText) {
  std::string report;
  for (int i = 1; i <= 400; ++i) report += "Count " + std::to_string(i) + "   Sum 4887.0000   Mean 42.1293\n";
  FileEntry("Desc-Long", report);
  page->refresh();
  page->activateWindow();
  QApplication::setActiveWindow(page.get());
  QPlainTextEdit* text = Text();
  text->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const QColor frame = ui::FocusFrameColor(text->viewport()->palette(), QPalette::Base);
  auto frameLines = [&] {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const QImage shown = page->screen()->grabWindow(page->winId()).toImage();


    const QRect vp(text->viewport()->mapTo(page.get(), QPoint(0, 0)), text->viewport()->size());
    int lines = 0;
    for (int y = vp.top() + 4; y < vp.bottom() - 4; ++y) {
      int run = 0;
      for (int x = vp.left() + 4; x < vp.right() - 4; ++x) run += shown.pixelColor(x, y) == frame;
      lines += run > vp.width() / 2;
    }
    return lines;
  };
  for (const auto& [key, mods] : {std::pair{Qt::Key_End, Qt::ControlModifier}, std::pair{Qt::Key_Home, Qt::ControlModifier},
                                  std::pair{Qt::Key_PageDown, Qt::NoModifier}, std::pair{Qt::Key_PageDown, Qt::NoModifier}}) {
    QTest::keyClick(text, key, mods);
    EXPECT_EQ(frameLines(), 0) << key;
  }
}

TEST_F(OutputLogPageTest, RowColoursMarkTheSelectionInLightAndDarkAppearance) {
  FileThree();  // row 2 selected
  auto colourOf = [this](int row) {
    const QRect r = List()->visualRect(Row(row));
    const QImage img = List()->viewport()->grab().toImage();
    return QColor(img.pixel(r.right() - 3, r.center().y()));
  };
  page->setDarkQuery([] { return false; });
  EXPECT_EQ(colourOf(2), QColor(255, 215, 0));
  EXPECT_EQ(colourOf(0), QColor(255, 255, 255));
  page->setDarkQuery([] { return true; });
  EXPECT_EQ(colourOf(2), QColor(50, 50, 50));
  EXPECT_EQ(colourOf(0), QColor(50, 50, 50));
}

TEST_F(OutputLogPageTest, ContextMenusOfferTheirItemsAndSetThePrintOrSaveMode) {
  EXPECT_EQ(OutputLogPageWidget::ListMenuItems(),
            (QStringList{"Delete", "-", "Convert to To Tab Output", "-", "Print"}));
  EXPECT_EQ(OutputLogPageWidget::TextMenuItems(),
            (QStringList{"Copy", "Cut", "Paste", "-", "Select All", "Convert To Tab Output", "Output Font Style", "-",
                         "Save", "Print"}));
  int prints = 0, saves = 0, converts = 0;
  QObject::connect(page.get(), &OutputLogPageWidget::printRequested, [&] { ++prints; });
  QObject::connect(page.get(), &OutputLogPageWidget::saveRequested, [&] { ++saves; });
  QObject::connect(page.get(), &OutputLogPageWidget::convertRequested, [&] { ++converts; });

  page->listMenuAction(QStringLiteral("Print"));
  EXPECT_TRUE(Tools1::PrintOp);
  EXPECT_TRUE(Tools1::PrintAll);
  Tools1::PrintAll = false;
  page->textMenuAction(QStringLiteral("Save"));
  EXPECT_FALSE(Tools1::PrintOp);
  EXPECT_FALSE(Tools1::PrintAll);
  page->textMenuAction(QStringLiteral("Convert To Tab Output"));
  page->listMenuAction(QStringLiteral("Convert to To Tab Output"));
  EXPECT_EQ(prints, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(converts, 2);

  // Cut through the menu is an edit like any other.
  FileThree();
  Text()->selectAll();
  page->textMenuAction(QStringLiteral("Cut"));
  EXPECT_EQ(Stored(2), "");
  page->textMenuAction(QStringLiteral("Paste"));
  EXPECT_EQ(Stored(2), "Crosstabulation\n");
}

// A copy of the whole entry takes the text the log keeps, and walks none of the area's
// lines (Qt's own copy of a report of 500,000 lines took seconds); a part is taken line by
// line, each line of the selection walked once, and reads as Qt would copy it.
TEST_F(OutputLogPageTest, CopyingTheWholeEntryTakesItsStoredTextAndAPartWalksOnlyItsLines) {
  std::string report;
  for (int i = 0; i < 200000; ++i) report += "line " + std::to_string(i) + " \xC3\xA9 1.5\n";
  FileEntry("Long", report);
  page->refresh();
  QPlainTextEdit* text = Text();
  text->setFocus();
  QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(page->copiedLines(), 0);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), report);

  const auto copied = [&](int downs, int shiftDowns, int shiftRights) {
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    for (int k = 0; k < downs; ++k) QTest::keyClick(text, Qt::Key_Down);
    for (int k = 0; k < shiftDowns; ++k) QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
    for (int k = 0; k < shiftRights; ++k) QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
  };
  struct Case {
    int downs, shiftDowns, shiftRights, lines;
  };
  for (const Case& c : {Case{3, 5, 0, 6}, Case{10, 0, 4, 1}, Case{2, 1, 2, 2}}) {
    const QString got = copied(c.downs, c.shiftDowns, c.shiftRights);
    QString qt = text->textCursor().selectedText();
    qt.replace(QChar::ParagraphSeparator, u'\n');
    EXPECT_EQ(got, qt) << c.downs;
    EXPECT_EQ(page->copiedLines(), c.lines) << c.downs;
  }
  // All but the first character is a part too: every line is walked once.
  QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_Right);
  QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(page->copiedLines(), text->document()->blockCount());
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), report.substr(1));
}

// Qt ends the process when one of its allocations fails: under an address-space limit, the
// text area's own Copy and Cut (its menu and its keys) of a selection larger than the room
// left say so in words and change nothing; with the room there, a copy takes the selection.
TEST_F(OutputLogPageTest, ACopyLargerThanTheRoomLeftIsRefusedInWords) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  std::string report;
  for (int i = 0; report.size() < (std::size_t{16} << 20); ++i) report += std::to_string(i) + std::string(2000, '5') + "\n";
  FileEntry("Long", report);
  page->refresh();
  QApplication::clipboard()->setText(QStringLiteral("before"));
  QPlainTextEdit* text = Text();
  text->setFocus();
  QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(text->textCursor().selectedText().size(), text->document()->characterCount() - 1);
  const std::vector<std::pair<const char*, std::function<void()>>> roads = {
      {"menu Copy", [&] { page->textMenuAction(QStringLiteral("Copy")); }},
      {"menu Cut", [&] { page->textMenuAction(QStringLiteral("Cut")); }},
      {"Ctrl+C", [&] { QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier); }},
      {"Ctrl+X", [&] { QTest::keyClick(text, Qt::Key_X, Qt::ControlModifier); }},
  };
  std::vector<std::string> told;
  MemoryReuse::GiveBackFreedMemory();
  {
    limit::AddressSpaceLimit room(40);
    ASSERT_TRUE(room.Set());
    struct LiftAtEnd {
      limit::AddressSpaceLimit& room;
      ~LiftAtEnd() { room.Lift(); }
    } lift{room};
    for (const auto& [road, take] : roads) {
      notices->shown.clear();
      take();
      told.push_back(notices->shown.empty() ? std::string(road) + ": nothing said" : notices->shown.back().text);
    }
  }
  for (const std::string& t : told) EXPECT_EQ(t, "You ran out of memory. The command stopped, and nothing was changed.");
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_EQ(Stored(0), report);
  EXPECT_EQ(text->document()->characterCount() - 1, static_cast<int>(report.size()));

  QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), report.substr(0, report.find('\n')));
#endif
}

}  // namespace

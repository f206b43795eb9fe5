/*
 * Runs descriptives and then frequencies on eight made-up cases through a shown main window, and
 * checks what the results grid does with the rows: charting, copying, scrolling, painting and
 * printing. The single test is one long sequence in which later steps use what earlier ones left.
 * The click, copy and scroll bar checks need the descriptives rows, and the PDF needs the
 * frequencies rows that replace them. Input goes in through the list widgets, while results are
 * read from the global list models, Stats1 and Chart11, so the fixture resets that state before
 * the window exists.
 */
#include <gtest/gtest.h>

#include "ListInput.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/ResetAllModules.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/PrintQt.h"
#include "procedures/Dispatch.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/ScrollBarStyleQt.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// Stands in for the system clipboard, so the test can read back exactly what Copy wrote and leaves
// the desktop's clipboard alone.
class KeptClipboard : public ui::Clipboard {
 public:
  std::string text;
  std::string Text() override { return text; }
  void SetText(const std::string& t) override { text = t; }
};

class ExploreHandlersQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    ASSERT_TRUE(dir.isValid());
  }
  // The routines are global and would outlive the window, so they are cleared again here. Shots
  // ends with light mode forced, and the nullopt lifts that for whatever test runs next.
  void TearDown() override {
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::ForceDarkMode(std::nullopt);
  }
  // A failed ASSERT returns from this helper only; the calling test carries on with the wrong
  // procedure.
  static void Pick(MainWindowView& w, double code) {
    listinput::PickProcedure(w, code);
    ASSERT_EQ(Stats1::StatProc, code);
  }
  // The window as the user sees it, in the light and the dark appearance.
  static void Shots(MainWindowView& w, const QString& name) {
    QApplication::processEvents();
    // The pictures go to the common temporary folder, not to dir, so they remain after the test.
    // They are for looking at: a failed save fails nothing.
    w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-%1-light.png").arg(name));
    const QPalette old = QApplication::palette();
    QPalette dark = old;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 55));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    ui::ForceDarkMode(true);
    w.update();
    QApplication::processEvents();
    w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-%1-dark.png").arg(name));
    ui::ForceDarkMode(false);
    QApplication::setPalette(old);
    QApplication::processEvents();
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(ExploreHandlersQtTest, ResultRowsSlotsCopyAndPrint) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  auto clip = std::make_unique<KeptClipboard>();
  // Taken before the move: ownership passes to the installed service, and this pointer is good
  // only while that clipboard stays installed.
  KeptClipboard* clipboard = clip.get();
  ui::InstallClipboard(std::move(clip));
  const std::vector<std::pair<std::string, std::vector<std::string>>> vars = {
      {"height", {"150", "160", "165", "170", "172", "180", "185", "190"}},
      {"weight", {"50", "61", "66", "70", "74", "80", "85", "99"}}};
  // Cases start at row 16, so the eight of them fill rows 16 to 23, which is 15 + 8. Columns count
  // from 1, so vars[1], weight, goes into column 2.
  Stats1::DataTable t(15 + 8, 2);
  for (std::size_t c = 0; c < vars.size(); ++c) {
    t.Set(Stats1::kNameRow, static_cast<std::int64_t>(c) + 1, vars[c].first);
    for (std::size_t r = 0; r < 8; ++r)
      t.Set(16 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(c) + 1, vars[c].second[r]);
  }
  Stats1::InstallDataSet(std::move(t), 8, 2);
  VarList.DeleteAllRows();
  for (std::size_t c = 0; c < vars.size(); ++c) VarList.AddRow({vars[c].first, Text::NumStr(c + 1.0), ""});

  // Descriptives of both variables.
  Pick(w, 2);
  listinput::Click(listinput::List(w, VarList), 0);
  // The click selects one row, and this widens the selection to both. The drop text names height
  // alone, yet two variables arrive, because the selection decides what is added.
  VarList.UserSetSelection({0, 1});
  listinput::Drop(listinput::List(w, DVList), QStringLiteral("height"));
  ASSERT_EQ(DVList.ListCount(), 2);
  w.ToolItem(21)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(ExploreListbox.ListCount(), 3);
  EXPECT_EQ(ExploreListbox.Cell(2, 0), "weight");

  // A click on result row 2 shows weight's histogram; the axis title carries its mean and median.
  ui::ListBoxWidget* grid = listinput::List(w, ExploreListbox);
  // Row 1 is charted first, so the weight chart checked below has to come from the second click.
  listinput::Click(grid, 1);
  listinput::Click(grid, 2);
  EXPECT_EQ(std::get<std::string>(Chart11::CArray1(1, 3)), "weight");
  // Compared with the grid's own cells, so the number format does not matter here. For weight the
  // mean is 585 / 8 = 73.125 and the median (70 + 74) / 2 = 72.
  EXPECT_EQ(Chart11::ChartTitleX, "Mean  " + ExploreListbox.Cell(2, 1) + "        Median  " + ExploreListbox.Cell(2, 2));
  EXPECT_EQ(VarList.SelCount(), 0);
  // A key released over the grid draws the current row's chart again.
  Chart11::ChartTitleX.clear();
  // The title was just emptied and no key press is sent, so any text in it proves that the release
  // alone redrew the chart.
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(grid, &up);
  EXPECT_FALSE(Chart11::ChartTitleX.empty());

  // Copy from the context menu: the two selected rows.
  ExploreListbox.UserSetSelection({1, 2});
  ASSERT_TRUE(grid->contextItems);
  const auto items = grid->contextItems();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_TRUE(items[0].enabled);
  EXPECT_TRUE(items[3].enabled);
  grid->onContextAction("Copy");
  const std::vector<std::string> lines = Text::Split(clipboard->text, "\n");
  // At least two, not exactly two: a line break at the end of the copied text would split off an
  // empty last piece.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 7), "height\t");
  EXPECT_EQ(lines[1].substr(0, 7), "weight\t");
  // The grid shows its left edge and the thumb stands at the left of its bar, in a grey
  // well apart from the track's uncovered end.
  ui::InstallClearScrollBars();
  QScrollBar* bar = grid->horizontalScrollBar();
  // Without columns wider than the grid there would be no uncovered track to compare the thumb
  // with.
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(grid->horizontalHeader()->offset(), 0);
  // The bar's own initStyleOption is protected, so the option is filled by hand. It must match the
  // bar's range, value and page step, or the rectangles below would miss the parts really painted.
  QStyleOptionSlider o;
  o.initFrom(bar);
  o.orientation = Qt::Horizontal;
  o.minimum = bar->minimum();
  o.maximum = bar->maximum();
  o.sliderPosition = o.sliderValue = bar->value();
  o.pageStep = bar->pageStep();
  o.singleStep = bar->singleStep();
  o.subControls = QStyle::SC_All;
  const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, bar);
  const QRect rest = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddPage, bar);
  ASSERT_LT(thumb.left(), rest.left());
  const QImage barImage = bar->grab().toImage();
  const int thumbGrey = barImage.pixelColor(thumb.center()).lightness();
  const int restGrey = barImage.pixelColor(rest.center()).lightness();
  EXPECT_GT(std::abs(thumbGrey - restGrey), 40) << thumbGrey << " " << restGrey;
  Shots(w, "explore-results");

  // Frequencies in the explore-all mode: a variable dropped on the Y slot runs at once.
  Pick(w, 1);
  ExploreControl();
  ASSERT_TRUE(Chart11::ExploreAll);
  QApplication::processEvents();
  listinput::Click(listinput::List(w, VarList), 1);
  listinput::Drop(listinput::List(w, ExploreDVList), QStringLiteral("weight"));
  QApplication::processEvents();
  EXPECT_EQ(ExploreDVList.ListCount(), 1);
  EXPECT_EQ(ExploreDVList.Cell(0, 0), "weight");
  // The eight weights all differ, so frequencies give eight value rows besides the heading row.
  // The three descriptives rows could not pass this.
  ASSERT_GT(ExploreListbox.ListCount(), 8);
  EXPECT_EQ(ExploreListbox.Cell(0, 0), "weight");
  // A file dragged onto a slot is refused.
  QMimeData file;
  file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.dcs"))});
  // Text is set as well as the URL, so the refusal cannot come from the drag merely lacking text.
  file.setText(QStringLiteral("/tmp/x.dcs"));
  auto* slot = listinput::List(w, ExploreIVList);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slot->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  Shots(w, "explore-slots");

  // The frequencies grid printed to PDF reads back.
  const QString pdf = dir.filePath(QStringLiteral("freq.pdf"));
  ASSERT_TRUE(PrintQt::PrintExploreToPdf(pdf, 1));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // Also false when pdftotext cannot be started, so the test needs that program on the path. The
  // final "-" argument sends the text to standard output, which is read next.
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Frequencies Procedure")));
  EXPECT_TRUE(text.contains(QStringLiteral("weight")));
  EXPECT_TRUE(text.contains(QStringLiteral("Total")));
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
  ExploreControl();
}

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>

#include "DarkPalette.h"
#include "ListInput.h"
#include "SettlingResizes.h"
#include "base/Resources.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataControls.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"
#include "pages/Toolbar2.h"
#include "mainwindow/controller/ProcedureSelect.h"

#include <QTest>

#include <cmath>

namespace {
class MainWindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    MainWindow::Routines = {};
  }
  void TearDown() override { MainWindow::Routines = {}; }
};
}  // namespace

TEST_F(MainWindowViewTest, OpensTitledOnExploreAndGrabsEveryPage) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Quilmet"));
  // The content was designed at 945 x 600; opening sets its height to 564.
  EXPECT_EQ(w.Content()->size(), QSize(945, 564));
  EXPECT_EQ(MainWindow::TabPanel1.Value(), 0);
  EXPECT_EQ(MainWindow::Status1.Text(), "Frequencies Procedure");
  EXPECT_EQ(w.TabBar()->tabText(1), QStringLiteral("         Data         "));
  const char* names[] = {"explore", "data", "outputlog", "sumstats", "tables"};
  for (int p = 0; p < 5; ++p) {
    w.TabBar()->setCurrentIndex(p);
    QApplication::processEvents();
    EXPECT_EQ(MainWindow::TabPanel1.Value(), p);
    EXPECT_TRUE(w.Page(p)->isVisible());
    w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-%1.png").arg(names[p]));
  }
}

// Started in a locale with a decimal comma, the window's data set reads "1,5" as 1.5.
TEST_F(MainWindowViewTest, StartsWithTheDecimalSeparatorOfTheLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    MainWindowView w;
    EXPECT_EQ(Stats1::DecimalSep, ",");
    Stats1::SetCell(16, 1, "1,5");
    Stats1::SetCell(17, 1, "2");
    EXPECT_EQ(Stats1::Array1.Num(16, 1), 1.5);
    EXPECT_EQ(Stats1::Array1.Num(17, 1), 2);
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(MainWindowViewTest, PagesShowTheirStatusAndOnlyTheirControls) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  auto* status = w.Widgets().As<QLabel>(MainWindow::Status1);
  auto* sumCtl = w.Widgets().WidgetOf(MainWindow::SumStatCtl);
  const char* want[] = {"Ready", "Ready", "Ready", "Weighted Mean Procedure", "Build a summary table."};
  for (int p : {1, 2, 3, 4, 0}) {
    w.TabBar()->setCurrentIndex(p);
    EXPECT_EQ(status->text().toStdString(), want[p]) << p;
    EXPECT_EQ(sumCtl->isVisible(), p == 3);
    for (int q = 0; q < 5; ++q) EXPECT_EQ(w.Page(q)->isVisible(), q == p);
  }
  // Code that sets the page moves the tab bar too.
  MainWindow::TabPanel1.SetValue(2);
  EXPECT_EQ(w.TabBar()->currentIndex(), 2);
  EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("OutputLogPage"))->isVisible());
}

// A tab click and a procedure chosen refresh the toolbar, whose Paste follows whether the
// clipboard holds text: that is asked of the clipboard, and its text (which may be many
// megabytes) is never taken.
TEST_F(MainWindowViewTest, ATabClickAsksWhetherTheClipboardHasTextWithoutTakingIt) {
  class CountingClipboard : public ui::MemoryClipboard {
   public:
    int reads = 0, asks = 0;
    std::string Text() override {
      ++reads;
      return text;
    }
    bool HasText() override {
      ++asks;
      return MemoryClipboard::HasText();
    }
  };
  auto owned = std::make_unique<CountingClipboard>();
  CountingClipboard* clip = owned.get();
  clip->text = "a\tb\n1\t2\n";
  ui::InstallClipboard(std::move(owned));
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  clip->reads = clip->asks = 0;
  for (int p : {1, 2, 3, 4, 0}) {
    QTest::mouseClick(w.TabBar(), Qt::LeftButton, {}, w.TabBar()->tabRect(p).center());
    QApplication::processEvents();
    EXPECT_EQ(MainWindow::TabPanel1.Value(), p);
    if (p == 1) {
      EXPECT_TRUE(Toolbar21().Item(Toolbar2::Paste).Enabled);
    }
  }
  MainWindow::StatSelect(2);
  QApplication::processEvents();
  EXPECT_GT(clip->asks, 0);
  EXPECT_EQ(clip->reads, 0);
  ui::InstallClipboard(std::make_unique<ui::MemoryClipboard>());
}

TEST_F(MainWindowViewTest, ResizingHidesTheToolbarBelow480AndKeepsTheLayout) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  // The height that decides is the pages' and the toolbar's together; the toolbar's
  // showing or hiding gives its room to the pages or takes it, the window's height kept.
  const int bar = w.Toolbar()->sizeHint().height();
  ASSERT_FALSE(w.Toolbar()->isHidden());
  w.ResizeContent(945, 479 - bar);
  EXPECT_TRUE(w.Toolbar()->isHidden());
  EXPECT_EQ(w.Content()->height(), 479);
  w.ResizeContent(945, 480);
  EXPECT_FALSE(w.Toolbar()->isHidden());
  EXPECT_EQ(w.Content()->height(), 480 - bar);  // the window as high as before
  EXPECT_EQ(MainWindow::Controls.Height(), 480 - bar);
  w.ResizeContent(1200, 700);
  QApplication::processEvents();
  // The status strip stays at the bottom and the results area stretches.
  QWidget* strip = w.Widgets().WidgetOf(MainWindow::Canvas1);
  EXPECT_EQ(strip->geometry().bottom(), 700 - 1);
  EXPECT_EQ(strip->width(), 1200 + 1);
  EXPECT_EQ(w.Widgets().WidgetOf(MainWindow::Canvas6)->width(), 1200 - (365 + 20));
  EXPECT_EQ(MainWindow::SumStatCtl.Left(), 1200 / 2 - 55);
  // A resize by the user reaches the handlers through the window's own events.
  w.resize(1000, w.height() - 100);
  QApplication::processEvents();
  EXPECT_EQ(MainWindow::Controls.Width(), w.Content()->width());
  EXPECT_EQ(MainWindow::Controls.Height(), w.Content()->height());
}

// Frequencies of a sample set leaves a results list whose rows fit only while no
// horizontal bar shows; the window is then resized as a user drags it: the events settle
// at every width.
TEST_F(MainWindowViewTest, ResizingAfterAResultSettlesAtEveryWidth) {
  Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  struct Step {
    const char* set;
    const char* variable;
    QSize first, then;
  };
  for (const Step& s : {Step{"DataMenuWorkbook", "partyid", {500, 733}, {507, 733}},
                        Step{"DataMenuMgr", "region", {600, 622}, {507, 622}}}) {
    ASSERT_TRUE(MenuHandlers::Invoke(s.set)) << s.set;
    QApplication::processEvents();
    int row = -1;
    for (int i = 0; i < MainWindow::VarList.ListCount(); ++i)
      if (MainWindow::VarList.Cell(i, 0) == s.variable) row = i;
    ASSERT_GE(row, 0) << s.variable;
    MainWindow::DVList.DeleteAllRows();
    listinput::Click(listinput::List(w, MainWindow::VarList), row);
    listinput::Drop(listinput::List(w, MainWindow::DVList), QString::fromUtf8(s.variable));
    ASSERT_TRUE(MenuHandlers::Invoke("RunMenuProc"));
    QApplication::processEvents();
    ASSERT_GT(MainWindow::ExploreListbox.ListCount(), 3) << s.set;
    SettlingResizes settle(w.Widgets().As<ui::ListBoxWidget>(MainWindow::ExploreListbox));
    EXPECT_LT(settle.Resize(&w, s.first.width(), s.first.height()), 20) << s.set;
    EXPECT_LT(settle.Resize(&w, s.then.width(), s.then.height()), 20) << s.set;
    w.setUpdatesEnabled(false);  // the layout is what counts here, not the paint
    for (int width = 300; width <= 1200; ++width)
      ASSERT_LT(settle.Resize(&w, width, s.then.height()), 20) << s.set << " at " << width;
    w.setUpdatesEnabled(true);
  }
  Resources::ResetProperties();
}

TEST_F(MainWindowViewTest, TogglesOptionsPanelChartsViewAndFormatPanel) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  QWidget* options = w.Widgets().WidgetOf(MainWindow::StatOptions);
  QWidget* slotBar = w.Widgets().WidgetOf(MainWindow::Canvas8);
  EXPECT_TRUE(options->isVisible());
  // A press on the chevron strip puts the panel away; another brings it back.
  QWidget* chevron = w.Widgets().WidgetOf(MainWindow::ExploreClick);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), chevron->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(chevron, &press);
  EXPECT_FALSE(options->isVisible());
  EXPECT_TRUE(slotBar->isVisible());
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-explore-all.png"));
  QApplication::sendEvent(chevron, &press);
  EXPECT_TRUE(options->isVisible());
  EXPECT_FALSE(slotBar->isVisible());

  // Charts, with a variable in the data set: the Explore page shows the charts view.
  Stats1::Vars = 1;
  w.TabBar()->setCurrentIndex(0);
  Tools1::ToolbarUpdate();
  QAction* charts = w.ToolItem(11);
  ASSERT_TRUE(charts);
  charts->trigger();
  EXPECT_EQ(w.TabBar()->currentIndex(), 0);
  EXPECT_TRUE(Tools1::ChartOn);
  EXPECT_EQ(charts->text(), QStringLiteral("Close"));
  EXPECT_TRUE(w.Widgets().WidgetOf(MainWindow::IVList)->isVisible());
  EXPECT_TRUE(w.Widgets().WidgetOf(MainWindow::GraphCanvas3)->isVisible());
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-charts.png"));
  charts->trigger();
  EXPECT_FALSE(Tools1::ChartOn);
  EXPECT_EQ(charts->text(), QStringLiteral("Charts"));

  // Format: the data format panel hides and the grid takes its room.
  w.TabBar()->setCurrentIndex(1);
  QWidget* panel = w.Widgets().WidgetOf(MainWindow::Canvas10);
  QWidget* area = w.Widgets().WidgetOf(MainWindow::Canvas14);
  QAction* format = w.ToolItem(17);
  format->trigger();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(area->width(), w.Content()->width() - 1);
  EXPECT_EQ(format->toolTip(), QStringLiteral("View Data Format Panel"));
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-data-noformat.png"));
  format->trigger();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(area->width(), w.Content()->width() - 298);
}

// At an interface font half as large again as the design's, the window lays out at one and a
// half times its design: the core still lays the controls out in design units, and the lists'
// lettering, the data grid's columns and the fields beside the popups grow with the captions.
TEST_F(MainWindowViewTest, ALargerInterfaceFontScalesTheWholeDesign) {
  const QFont desktop = QApplication::font();
  QFont large = desktop;
  large.setPixelSize(18);  // the design's 12 pixels times 1.5
  QApplication::setFont(large);
  {
    MainWindowView w;
    w.show();
    QApplication::processEvents();
    const double k = ui::DesignScale();
    ASSERT_EQ(k, 1.5);
    EXPECT_EQ(MainWindow::Controls.Width(), 945);
    EXPECT_EQ(MainWindow::Controls.Height(), 564);
    EXPECT_EQ(w.Content()->size(), QSize(ui::Scaled(945, k), ui::Scaled(564, k)));
    for (ui::ListBox* list : {&MainWindow::VarList, &MainWindow::DVList, &MainWindow::StatList}) {
      auto* l = w.Widgets().As<ui::ListBoxWidget>(*list);
      ASSERT_NE(l, nullptr) << list->Name();
      EXPECT_EQ(l->geometry().size(), ui::Scaled(QRect(list->Left(), list->Top(), list->Width(), list->Height()), k).size())
          << list->Name();
      if (list->TextSize() > 0) {
        EXPECT_EQ(QFontInfo(l->horizontalHeader()->font()).pixelSize(), std::lround(list->TextSize() * k)) << list->Name();
      }
    }
    // The control value field beside the operator popup keeps at least its design's width.
    QWidget* value = w.Widgets().WidgetOf(MainWindow::CtlVal);
    ASSERT_NE(value, nullptr);
    EXPECT_GE(value->width(), ui::Scaled(MainWindow::CtlVal.Width(), k));
    auto* grid = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Grid()->horizontalHeader()->defaultSectionSize(), ui::Scaled(90, k));
    // Resizing the window gives the core the content's size in design units.
    w.resize(w.width() + ui::Scaled(100, k), w.height());
    QApplication::processEvents();
    EXPECT_EQ(MainWindow::Controls.Width(), 1045);
  }
  QApplication::setFont(desktop);
}

// The Data page's column paging buttons stand where the core places them, 10 pixels apart
// and centred under the grid, whether the format panel is shown or hidden, at the desktop's
// font and at one half as large again; the page is grabbed in the light and the dark.
TEST_F(MainWindowViewTest, ColumnPagingButtonsStandCentredUnderTheGrid) {
  const QFont desktop = QApplication::font();
  for (const double scale : {1.0, 1.5}) {
    QFont font = desktop;
    font.setPointSizeF(desktop.pointSizeF() * scale);
    QApplication::setFont(font);
    {
      MainWindowView w;
      w.resize(1100, 720);
      w.show();
      QApplication::processEvents();
      w.TabBar()->setCurrentIndex(1);
      QApplication::processEvents();
      const double k = ui::DesignScale();
      auto* page = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
      ASSERT_NE(page, nullptr);
      QWidget* area = w.Widgets().WidgetOf(MainWindow::Canvas14);
      // A control of the grid area, where the window shows it within the area.
      auto placed = [&](const ui::Control& c) {
        const QRect r = ui::Scaled(QRect(c.Left(), c.Top(), c.Width(), c.Height()), k);
        return r.translated(-ui::Scaled(QRect(MainWindow::Canvas14.Left(), MainWindow::Canvas14.Top(), 1, 1), k).topLeft());
      };
      for (const bool hidden : {false, true}) {
        SCOPED_TRACE(std::string(hidden ? "panel hidden" : "panel shown") + " at " + std::to_string(scale));
        if (hidden) w.ToolItem(17)->trigger();
        QApplication::processEvents();
        ASSERT_EQ(w.Widgets().WidgetOf(MainWindow::Canvas10)->isVisible(), !hidden);
        const QRect back = page->BackButton()->geometry(), forward = page->ForwardButton()->geometry();
        EXPECT_EQ(back.left(), placed(MainWindow::ColumnBack).left());
        EXPECT_EQ(forward.left(), placed(MainWindow::ColumnForward).left());
        EXPECT_EQ(back.width(), placed(MainWindow::ColumnBack).width());
        EXPECT_EQ(back.top(), forward.top());
        // The pair is centred under the grid the core lays out, within a pixel of rounding.
        const QRect grid = placed(MainWindow::DataGrid);
        EXPECT_LE(std::abs((back.left() + forward.right()) - (grid.left() + grid.right())), 2);
        EXPECT_LE(forward.left() - back.right() - 1, ui::Scaled(10, k) + 1);
        // Both stand inside the area, under the lists.
        EXPECT_TRUE(area->rect().contains(back) && area->rect().contains(forward));
        EXPECT_GE(back.top(), page->Grid()->geometry().bottom());
        testsupport::GrabLightAndDark(w, QDir::tempPath() + QStringLiteral("/quilmet-data-paging%1%2")
                                             .arg(hidden ? QStringLiteral("-noformat") : QString())
                                             .arg(scale > 1 ? QStringLiteral("-large") : QString()));
      }
      w.ToolItem(17)->trigger();
    }
  }
  QApplication::setFont(desktop);
}

// The Output Log page's frame, the gap between the entry list and the report, follows the
// desktop when it turns dark after the window opened, and back when it turns light.
TEST_F(MainWindowViewTest, TheOutputLogFrameFollowsTheDesktopIntoTheDark) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
  QApplication::processEvents();
  auto* page = w.findChild<QWidget*>(QStringLiteral("OutputLogPage"));
  auto* list = page ? page->findChild<QTreeView*>() : nullptr;
  ASSERT_NE(list, nullptr);
  // Halfway down, in the middle of the gap to the right of the list.
  auto gap = [&] {
    const QPoint at = list->mapTo(&w, QPoint(list->width() + 4, list->height() / 2));
    return QColor(w.grab().toImage().pixel(at)).lightness();
  };
  EXPECT_GT(gap(), 128);
  const QPalette light = QApplication::palette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(testsupport::DarkPalette());
  QApplication::processEvents();
  EXPECT_LT(gap(), 64);
  ui::ForceDarkMode(false);
  QApplication::setPalette(light);
  QApplication::processEvents();
  EXPECT_GT(gap(), 128);
  ui::ForceDarkMode(std::nullopt);
}

// In the dark the Output Log page is dark out to the window's right edge, at the design's
// font and at one half as large again: no strip of the light backdrop shows beside the report.
TEST_F(MainWindowViewTest, TheOutputLogPageIsDarkToTheRightEdge) {
  const QFont desktop = QApplication::font();
  for (const int pixels : {12, 18}) {
    QFont font = desktop;
    font.setPixelSize(pixels);
    QApplication::setFont(font);
    testsupport::InLightAndDark([&](bool dark) {
      if (!dark) return;
      MainWindowView w;
      w.show();
      QApplication::processEvents();
      MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
      QApplication::processEvents();
      const QImage shot = w.Content()->grab().toImage();
      const int y = shot.height() / 2;
      int light = 0;
      for (int x = shot.width() * 3 / 4; x < shot.width(); ++x) light += QColor(shot.pixel(x, y)).lightness() > 128;
      EXPECT_EQ(light, 0) << pixels << " pixels";
    });
  }
  QApplication::setFont(desktop);
}

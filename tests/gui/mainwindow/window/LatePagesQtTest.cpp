// The pages not shown when the main window opens are built when first shown. Such a page
// must look, read out and take the keyboard exactly as it does when built with the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <QTabBar>

#include <map>
#include <string>

#include "DarkPalette.h"
#include "MainWindowFixture.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ReadingOrderQt.h"

namespace {


constexpr int kPages[] = {MainWindow::Explore, MainWindow::Data, MainWindow::OutputLog, MainWindow::SumStats,
                          MainWindow::TablesPage};

// The pages built when first shown, and where their widgets are wired: in the function that
// runs once the page is built, never in what the window runs at the start, which asking for
// a widget of the page would build it in.
struct LatePage {
  int page;
  const char* name;
  const char* wiredIn;  // runs once the page is built
  const char* notIn;    // runs as the window starts
};
constexpr LatePage kLatePages[] = {
    {MainWindow::OutputLog, "Output Log", "MainWindowView::WirePage (its list and text area: OutputLogPageWidget)",
     "MainWindowView::BuildOutputPage"},
    {MainWindow::SumStats, "SumStats", "WireSumStatsPageQt", "InstallSumStatsPageQt"},
    {MainWindow::TablesPage, "Tables", "WireTablesPageQt", "InstallTablesPageQt"},
};

// What a failure of a late page says: which page, and the rule.
std::string BuiltTooEarly(const LatePage& p) {
  return std::string("the ") + p.name + " page was built as the window opened: a widget of it was asked for at the "
         "start. Its widgets are wired in " + p.wiredIn + ", which runs once the page is built; " + p.notIn +
         " takes only its routines and dialogs (docs/ARCHITECTURE.md, \"A new control\").";
}

// What a user meets on the page in view: every widget shown (its kind, name, place, state
// and the name a screen reader gives it), the stops Tab goes through, and the picture.
struct Seen {
  QStringList widgets;
  QStringList tabStops;
  QImage picture;
};

QString Describe(const QWidget& w, const QWidget& content) {
  // From the content's corner, for a stop outside it too (the toolbar above it).
  const QPoint at = w.mapTo(w.window(), QPoint(0, 0)) - content.mapTo(content.window(), QPoint(0, 0));
  return QStringLiteral("%1 %2 @%3,%4 %5x%6 enabled %7 focus %8 \"%9\"")
      .arg(QLatin1String(w.metaObject()->className()), w.objectName())
      .arg(at.x())
      .arg(at.y())
      .arg(w.width())
      .arg(w.height())
      .arg(w.isEnabled())
      .arg(static_cast<int>(w.focusPolicy()))
      .arg(w.accessibleName());
}

Seen Look(MainWindowView& w) {
  Seen s;
  QWidget& content = *w.Content();
  for (QWidget* c : content.findChildren<QWidget*>())
    if (c->isVisibleTo(&content)) s.widgets << Describe(*c, content);
  // The page's widgets were made in another order; what is seen does not depend on it.
  s.widgets.sort();
  QWidget* start = w.TabBar();
  start->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  for (int i = 0; i < 60; ++i) {
    ui::FocusNextInReadingOrder(&w, true);
    QWidget* f = QApplication::focusWidget();
    if (!f || f == start) break;
    s.tabStops << Describe(*f, content);
  }
  start->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  s.picture = w.grab().toImage();
  return s;
}

}  // namespace

class LatePagesQtTest : public testsupport::MainWindowFixture {
 protected:
  std::map<int, Seen> EveryPage(bool builtAtStart, bool dark);
};

// Opens the window with a data set, its pages built at the start or left to be built when
// shown, and looks at each page in turn; each window starts from the program's start.
std::map<int, Seen> LatePagesQtTest::EveryPage(bool builtAtStart, bool dark) {
  TearDown();
  SetUp();
  ui::ForceDarkMode(dark);
  QApplication::setPalette(dark ? testsupport::DarkPalette() : QPalette());
  MainWindowView w(nullptr, builtAtStart ? MainWindowView::Pages::AtStart : MainWindowView::Pages::WhenShown);
  w.show();
  QApplication::processEvents();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  if (!builtAtStart) {
    // The first window holds the strip and the page shown; the others wait.
    EXPECT_TRUE(w.Widgets().PageBuilt(MainWindow::kWindowStrip));
    EXPECT_TRUE(w.Widgets().PageBuilt(MainWindow::FormPage(MainWindow::Explore)));
    for (const LatePage& p : kLatePages)
      EXPECT_FALSE(w.Widgets().PageBuilt(MainWindow::FormPage(p.page))) << BuiltTooEarly(p);
  }
  EXPECT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  EXPECT_GT(Stats1::Vars, 0);
  std::map<int, Seen> seen;
  for (int page : kPages) {
    MainWindow::TabPanel1.SetValue(page);
    QApplication::processEvents();
    EXPECT_TRUE(w.Widgets().PageBuilt(MainWindow::FormPage(page)));
    seen[page] = Look(w);
  }
  ui::ForceDarkMode(false);
  QApplication::setPalette(QPalette());
  return seen;
}

TEST_F(LatePagesQtTest, APageBuiltWhenFirstShownLooksAndTakesTheKeysAsOneBuiltWithTheWindow) {
  for (bool dark : {false, true}) {
    const std::map<int, Seen> early = EveryPage(true, dark);
    const std::map<int, Seen> late = EveryPage(false, dark);
    for (int page : kPages) {
      SCOPED_TRACE("page " + std::to_string(page) + (dark ? " dark" : " light"));
      const Seen& a = early.at(page);
      const Seen& b = late.at(page);
      EXPECT_GT(a.widgets.size(), 5);
      EXPECT_EQ(b.widgets.join(QLatin1Char('\n')).toStdString(), a.widgets.join(QLatin1Char('\n')).toStdString());
      EXPECT_GT(a.tabStops.size(), 1);
      EXPECT_EQ(b.tabStops.join(QLatin1Char('\n')).toStdString(), a.tabStops.join(QLatin1Char('\n')).toStdString());
      EXPECT_FALSE(a.picture.isNull());
      EXPECT_TRUE(b.picture == a.picture);
    }
  }
}

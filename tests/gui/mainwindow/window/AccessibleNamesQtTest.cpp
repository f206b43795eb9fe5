// Every control that takes the focus has a name an assistive tool reads out: its visible
// label, its heading or its tooltip, as Qt's accessibility interface reports it, on each
// page of the main window and in each window it opens.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>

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

// The shown controls of the window that take the focus and have no accessible name.
std::vector<std::string> Unnamed(QWidget& window) {
  std::vector<std::string> out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (a && !a->text(QAccessible::Name).trimmed().isEmpty()) continue;
    out.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " in " +
                  (w->parentWidget() ? w->parentWidget()->objectName().toStdString() : std::string()));
  }
  return out;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

}  // namespace

TEST_F(AccessibleNamesQtTest, EveryFocusableControlOfThePagesAndWindowsHasAName) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  ASSERT_GT(Stats1::Vars, 0);
  for (int page = 0; page < 5; ++page) {
    MainWindow::TabPanel1.SetValue(page);
    QApplication::processEvents();
    EXPECT_EQ(Joined(Unnamed(w)), "") << "page " << page;
  }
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
    const QWidgetList before = QApplication::topLevelWidgets();
    open();
    QApplication::processEvents();
    int seen = 0;
    for (QWidget* t : QApplication::topLevelWidgets()) {
      if (!t->isVisible() || t == &w) continue;
      ++seen;
      EXPECT_EQ(Joined(Unnamed(*t)), "") << name << " (" << t->objectName().toStdString() << ")";
      t->close();
    }
    EXPECT_GT(seen, 0) << name << " did not open";
    QApplication::processEvents();
  }
}

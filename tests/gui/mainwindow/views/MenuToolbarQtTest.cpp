#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowTexts.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/views/ToolbarQt.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "texts/Localization.h"

namespace {

class MenuBarQtTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllModules(); }
  void TearDown() override {
    MenuHandlers::Clear();
    ToolbarCommands::Clear();
    texts::InstallTranslations(nullptr);
  }
};

QStringList Titles(QMenuBar* bar) {
  QStringList t;
  for (QAction* a : bar->actions()) t << a->text();
  return t;
}

}  // namespace

TEST_F(MenuBarQtTest, MenusShowTheirCaptionsBeforeAndAfterTheTexts) {
  QMainWindow w;
  int page = 0;
  InstallMenuBarQt(w, [&] { return page; });
  w.show();
  // Every title has its own Alt key: the first free letter, a word's first letter first.
  EXPECT_EQ(Titles(w.menuBar()), (QStringList{"&File", "&Edit", "&View", "&Data", "&Chart", "&Recode",
                                              "D&ata Examples", "Ca&lculate", "D&ocumentation", "&Help", ""}));
  QMenu* file = MenuQt(w, "FileMenu");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->actions().size(), 19);
  EXPECT_TRUE(file->actions()[1]->isSeparator());
  QAction* print = MenuActionQt(w, "FileMenu", "FilePrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(ShownShortcutQt(*print), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_FALSE(MenuActionQt(w, "DataMenu", "DataMenuGSS18")->icon().isNull());

  TranslationMainWindow::MenuTranslation();
  EXPECT_EQ(Titles(w.menuBar()), (QStringList{"&File", "&Edit", "&View", "&Data", "&Charts", "&Recode",
                                              "D&ata Examples", "Ca&lculate", "D&ocumentation", "&Help", ""}));
  // Alt+F opens the File menu, Alt+H the Help menu.
  EXPECT_EQ(QKeySequence::mnemonic(MenuQt(w, "FileMenu")->title()), QKeySequence(Qt::ALT | Qt::Key_F));
  EXPECT_EQ(QKeySequence::mnemonic(MenuQt(w, "HelpMenu")->title()), QKeySequence(Qt::ALT | Qt::Key_H));
  EXPECT_EQ(CaptionQt(*MenuActionQt(w, "ViewMenu", "ViewStatTools")), "SumStats Tab");
  EXPECT_EQ(CaptionQt(*MenuActionQt(w, "HelpMenu", "HelpOverview")), "Application Overview ");
}

TEST_F(MenuBarQtTest, OnlyEntriesWithACommandAreEnabledAndTheyRunIt) {
  QMainWindow w;
  int ran = 0;
  MenuHandlers::Register("HelpUpdate", [&] { ++ran; return true; });
  InstallMenuBarQt(w);
  QAction* update = MenuActionQt(w, "HelpMenu", "HelpUpdate");
  QAction* support = MenuActionQt(w, "HelpMenu", "HelpSupport");
  EXPECT_TRUE(update->isEnabled());
  EXPECT_FALSE(support->isEnabled());  // no command yet
  update->trigger();
  EXPECT_EQ(ran, 1);

  // A command attached later shows once the window is brought up to date.
  MenuHandlers::Register("HelpSupport", [] { return true; });
  SyncMenuBarQt(w);
  EXPECT_TRUE(support->isEnabled());

  // The model's enabled state is followed as it changes.
  MenuBar1().Lookup("HelpUpdate")->SetEnabled(false);
  EXPECT_FALSE(update->isEnabled());
  MenuBar1().Lookup("HelpUpdate")->SetEnabled(true);
  EXPECT_TRUE(update->isEnabled());
}

TEST_F(MenuBarQtTest, SharedShortcutHasOneOwnerThatFollowsThePage) {
  QMainWindow w;
  int page = 0;
  InstallMenuBarQt(w, [&] { return page; });
  std::vector<std::string> ran;
  for (const char* name : {"MenuCopy", "EditCopyData", "ViewTables", "AddRow", "RunMenuProc"})
    MenuHandlers::Register(name, [&ran, n = std::string(name)] { ran.push_back(n); return true; });
  // AddRow is off until the menu-enabling pass turns it on.
  MenuBar1().SetEnablingPass([&](MenuBar& bar) { bar.Lookup("AddRow")->SetEnabled(page == 1); });

  // One window-level owner per key, none ambiguous.
  int copyOwners = 0;
  for (QShortcut* sc : w.findChildren<QShortcut*>())
    if (sc->key() == QKeySequence(Qt::CTRL | Qt::Key_C)) ++copyOwners;
  EXPECT_EQ(copyOwners, 1);
  EXPECT_EQ(w.findChildren<QShortcut*>().size(), 16);

  EXPECT_TRUE(TriggerShortcutQt(w, "Cmd+C"));
  EXPECT_TRUE(TriggerShortcutQt(w, "Cmd+A"));
  page = 1;
  EXPECT_TRUE(TriggerShortcutQt(w, "Cmd+C"));
  EXPECT_TRUE(TriggerShortcutQt(w, "Cmd+A"));
  EXPECT_FALSE(TriggerShortcutQt(w, "Cmd+V"));  // no paste command yet
  EXPECT_TRUE(TriggerShortcutQt(w, "Cmd+R"));
  EXPECT_EQ(ran, (std::vector<std::string>{"MenuCopy", "ViewTables", "EditCopyData", "AddRow", "RunMenuProc"}));
  MenuBar1().SetEnablingPass(nullptr);
}

// Every key runs its entry after any menu was opened, by its Alt key or a click, and closed
// with Escape (the menu bar then holds the focus), and also when pressed in an open menu.
TEST_F(MenuBarQtTest, EveryShortcutRunsAfterAMenuWasClosedWithEscape) {
  QMainWindow w;
  InstallMenuBarQt(w);
  std::vector<std::string> ran;
  std::map<std::string, std::string> owner;  // key -> the entry it runs on the Explore page
  for (const auto& menu : MenuBar1().Menus())
    for (const auto& e : menu->Children()) {
      if (e->IsSeparator()) continue;
      MenuHandlers::Register(e->Name(), [&ran, n = e->Name()] { ran.push_back(n); return true; });
      const std::string& key = e->KeyboardShortcut();
      if (key.empty()) continue;
      if (IsSharedShortcut(key)) owner[key] = SharedShortcutTarget(key, 0);
      else owner[key] = e->Name();
    }
  // Every entry on, so each key reaches its entry.
  MenuBar1().SetEnablingPass([](MenuBar& bar) {
    for (const auto& menu : bar.Menus())
      for (const auto& e : menu->Children()) e->SetEnabled(true);
  });
  SyncMenuBarQt(w);
  ASSERT_GE(owner.size(), 10u);
  static std::vector<std::string> warnings;
  warnings.clear();
  const QtMessageHandler before = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (m.contains(QStringLiteral("hortcut"))) warnings.push_back(m.toStdString());
      });
  w.resize(1400, 300);  // every menu title on the bar, none in its overflow
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QMenuBar* bar = w.menuBar();
  auto press = [](const std::string& key) {
    const QKeySequence k(QString::fromStdString(key).replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+")));
    QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    QTest::keyClick(to, k[0].key(), k[0].keyboardModifiers());
    QApplication::processEvents();
  };
  for (const auto& menu : MenuBar1().Menus()) {
    QMenu* qmenu = MenuQt(w, menu->Name());
    if (!menu->Visible() || menu->Children().empty()) continue;
    for (const bool byClick : {false, true})
      for (const auto& [key, name] : owner) {
        SCOPED_TRACE(menu->Name() + (byClick ? " clicked, " : " by its Alt key, ") + key);
        if (byClick) {
          QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(qmenu->menuAction()).center());
        } else {
          const QKeyCombination alt = QKeySequence::mnemonic(qmenu->title())[0];
          QTest::keyClick(&w, alt.key(), alt.keyboardModifiers());
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), qmenu);
        QTest::keyClick(qmenu, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        ran.clear();
        press(key);
        EXPECT_EQ(ran, std::vector<std::string>{name});
      }
    // A key pressed in the open menu closes it and runs once.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(qmenu->menuAction()).center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), qmenu);
    ran.clear();
    press("Cmd+N");
    EXPECT_EQ(ran, std::vector<std::string>{owner["Cmd+N"]});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  qInstallMessageHandler(before);
  MenuBar1().SetEnablingPass(nullptr);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// As on any Linux desktop: Alt+F opens the File menu, then O opens a data file and Q quits;
// the menu's own key handling finds the entry by the letter its caption marks.
TEST_F(MenuBarQtTest, AltAndTheLettersOfATitleAndAnEntryRunTheEntry) {
  QMainWindow w;
  InstallMenuBarQt(w);
  std::vector<std::string> ran;
  for (const char* name : {"FileSystemOpen", "FileOpenOut", "FileQuit", "EditCut", "MenuCopy", "EditPaste1"})
    MenuHandlers::Register(name, [&ran, n = std::string(name)] { ran.push_back(n); return true; });
  MenuBar1().SetEnablingPass([](MenuBar& bar) {
    for (const char* name : {"EditCut", "EditPaste1"}) bar.Lookup(name)->SetEnabled(true);
  });
  SyncMenuBarQt(w);
  w.resize(1400, 300);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const struct {
    Qt::Key title, entry;
    const char* runs;
  } cases[] = {{Qt::Key_F, Qt::Key_O, "FileSystemOpen"}, {Qt::Key_F, Qt::Key_Q, "FileQuit"},
               {Qt::Key_E, Qt::Key_T, "EditCut"},        {Qt::Key_E, Qt::Key_C, "MenuCopy"},
               {Qt::Key_E, Qt::Key_P, "EditPaste1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runs);
    ran.clear();
    QTest::keyClick(&w, c.title, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, c.entry);
    QApplication::processEvents();
    EXPECT_EQ(ran, std::vector<std::string>{c.runs});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  // The caption read back is the model's, without the mark.
  EXPECT_EQ(MenuActionQt(w, "FileMenu", "FileSystemOpen")->text(), "&Open Quilmet Data File");
  EXPECT_EQ(CaptionQt(*MenuActionQt(w, "FileMenu", "FileSystemOpen")), "Open Quilmet Data File");
  MenuBar1().SetEnablingPass(nullptr);
}

TEST_F(MenuBarQtTest, ToolbarShowsItsItemsInIndexOrder) {
  QMainWindow w;
  int opened = 0;
  ToolbarCommands::Attach("CopyDataButton", [&] { ++opened; });
  EXPECT_THROW(ToolbarCommands::Attach("FormatButton", [] {}), std::invalid_argument);
  QToolBar* bar = InstallToolbarQt(w);
  EXPECT_EQ(InstallToolbarQt(w), bar);
  w.show();
  const QList<QAction*> actions = bar->actions();
  ASSERT_EQ(actions.size(), 22);
  for (int i : {4, 8, 15, 19}) EXPECT_TRUE(actions[i]->isSeparator()) << i;
  EXPECT_EQ(actions[0]->text(), "New");
  EXPECT_EQ(actions[1]->text(), "Open");
  EXPECT_EQ(actions[1]->toolTip(), "Open Quilmet data file");
  EXPECT_EQ(actions[13]->text(), "Add Rows");
  EXPECT_EQ(actions[17]->text(), "Format");
  EXPECT_EQ(actions[21]->text(), "Calculate");
  EXPECT_EQ(actions[21]->objectName(), "RunButton");
  EXPECT_FALSE(actions[0]->icon().isNull());
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(actions[11]));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Charts");

  // Enabled only with a command attached and the model on.
  EXPECT_TRUE(actions[1]->isEnabled());
  EXPECT_FALSE(actions[0]->isEnabled());
  actions[1]->trigger();
  EXPECT_EQ(opened, 1);
  Toolbar21().SetEnabled(1, false);
  EXPECT_FALSE(actions[1]->isEnabled());
  Toolbar21().SetEnabled(1, true);

  // Captions and help tags follow the model (the page rule and the text applier).
  ToolbarInputs data;
  data.page = 1;
  ApplyToolbarSettings(Toolbar21(), ToolbarState(data));
  EXPECT_EQ(actions[6]->text(), "Copy Data");
  EXPECT_EQ(actions[7]->toolTip(), "Paste data into spreadsheet");
  TranslationMainWindow::ToolbarTranslation();
  EXPECT_EQ(actions[6]->text(), "Copy");
  EXPECT_EQ(actions[7]->toolTip(), "Paste data into spreadsheet");  // help tags are not the applier's
  Toolbar21().SetHelpTag(6, "Copy");
  Toolbar21().SetHelpTag(7, "Paste");
}

// At the window's smallest width every button stays on the bar, Calculate included, in
// the desktop's font and in one half as large again; captions show where they fit.
TEST_F(MenuBarQtTest, EveryToolbarButtonStaysOnTheBarAtTheSmallestWidth) {
  const QFont desktop = QApplication::font();
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    QFont f = desktop;
    f.setPointSizeF(desktop.pointSizeF() * scale);
    QApplication::setFont(f);
    QMainWindow w;
    QToolBar* bar = InstallToolbarQt(w);
    w.resize(880, 600);  // the main window's smallest content width
    w.show();
    QApplication::processEvents();
    int shown = 0;
    for (QAction* a : bar->actions()) {
      QWidget* b = bar->widgetForAction(a);
      if (!qobject_cast<QToolButton*>(b)) continue;
      EXPECT_TRUE(b->isVisible()) << a->text().toStdString();
      EXPECT_TRUE(bar->rect().contains(b->geometry())) << a->text().toStdString();
      shown += b->isVisible();
    }
    EXPECT_EQ(shown, 14);
    if (bar->toolButtonStyle() == Qt::ToolButtonIconOnly) {
      // Without captions only where they would not fit.
      w.resize(4000, 600);
      QApplication::processEvents();
      EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
  }
  QApplication::setFont(desktop);
}

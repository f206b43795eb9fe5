// The main window's menus offscreen: every menu on every page, with and without a data
// set and text on the clipboard, offers exactly what the enabling rules and the
// registered commands allow, each entry with a mnemonic of its own; shared shortcuts reach the page's item; Delete Row takes
// a selected first case; a documentation item hands its address to the URL service.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QTableView>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "MainWindowFixture.h"
#include "calculators/StatCalc1.h"
#include "core/FileTestSupport.h"
#include "mainwindow/controller/MenuEnabling.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

namespace fs = std::filesystem;

namespace {

class MenuEnablingQt : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    DataPage::ResetProperties();
    MenuHandlers::Clear();
    services.Install();
    auto u = std::make_unique<ui::RecordingUrlOpener>();
    urls = u.get();
    ui::InstallUrlOpener(std::move(u));
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    ui::InstallUrlOpener(std::make_unique<ui::RecordingUrlOpener>());
  }

  // The menu as the user opens it, closed again once read.
  static QMenu* Open(MainWindowView& w, const std::string& menu) {
    QMenu* m = MenuQt(w, menu);
    m->popup(QPoint(20, 20));
    QApplication::processEvents();
    return m;
  }

  static void Choose(MainWindowView& w, const char* menu, const char* item) {
    QMenu* m = Open(w, menu);
    QAction* a = MenuActionQt(w, menu, item);
    ASSERT_TRUE(a->isEnabled()) << item;
    m->hide();
    a->trigger();
    QApplication::processEvents();
  }

  testsupport::RecordingServices services;
  ui::RecordingUrlOpener* urls = nullptr;
};

// Before each display an entry takes the start state of its auto-enable mark.
void StartStates(MenuBar& bar) {
  for (const auto& m : bar.Menus())
    for (const auto& e : m->Children())
      if (!e->IsSeparator()) e->SetEnabled(e->AutoEnable());
}

}  // namespace

TEST_F(MenuEnablingQt, EveryMenuOnEveryPageOffersWhatTheRulesAndCommandsAllow) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  StatCalc1::SumIndex = 1;  // a calculator that takes no pasted rows
  for (bool data : {false, true}) {
    if (data) Choose(w, "DataMenu", "DataMenuCarotid");
    ASSERT_EQ(Stats1::Vars, data ? 2 : 0);
    for (bool text : {false, true}) {
      services.clipboard->text = text ? "1\t2" : "";
      for (int page = 0; page < 5; ++page) {
        MainWindow::TabPanel1.SetValue(page);
        QApplication::processEvents();
        MenuBar expected;
        StartStates(expected);
        MenuEnabling::Apply(expected, MenuEnabling::Current());
        for (const auto& menu : MenuBar1().Menus()) {
          QMenu* qmenu = Open(w, menu->Name());
          for (const auto& e : menu->Children()) {
            if (e->IsSeparator()) continue;
            SCOPED_TRACE(std::to_string(data) + std::to_string(text) + " page " + std::to_string(page) + " " +
                         e->Name());
            QAction* a = MenuActionQt(w, menu->Name(), e->Name());
            const MenuItem* rule = expected.Lookup(e->Name(), e->Index());
            EXPECT_EQ(a->isEnabled(), rule->Enabled() && MenuHandlers::Has(e->Name()));
            EXPECT_EQ(CaptionQt(*a).toStdString(), e->Text());
            EXPECT_TRUE(a->isVisible());
          }
          // A letter of its own for every entry: pressed in the open menu, it runs that one.
          std::map<QKeySequence, std::string> letters;
          for (QAction* a : qmenu->actions()) {
            if (a->isSeparator()) continue;
            const QKeySequence letter = QKeySequence::mnemonic(a->text());
            const std::string name = a->objectName().toStdString();
            EXPECT_FALSE(letter.isEmpty()) << name << " on page " << page;
            const auto [at, fresh] = letters.emplace(letter, name);
            EXPECT_TRUE(letter.isEmpty() || fresh) << name << " and " << at->second << " share "
                                                   << letter.toString().toStdString() << " on page " << page;
          }
          qmenu->hide();
        }
        // One command per key: no key is shown beside two enabled entries.
        std::map<QString, std::vector<std::string>> keys;
        for (const auto& menu : MenuBar1().Menus())
          for (const auto& e : menu->Children()) {
            QAction* a = e->IsSeparator() ? nullptr : MenuActionQt(w, menu->Name(), e->Name());
            if (a && a->isEnabled() && !ShownShortcutQt(*a).isEmpty()) keys[ShownShortcutQt(*a).toString()].push_back(e->Name());
          }
        for (const auto& [key, items] : keys)
          EXPECT_EQ(items.size(), 1u) << key.toStdString() << " on page " << page << " data " << data << " clipboard "
                                      << text << ": " << items[0] << " and " << items.back();
        // A few of the states a user sees.
        EXPECT_EQ(MenuActionQt(w, "EditMenu", "EditPaste1")->isEnabled(), text && page == MainWindow::Data);
        EXPECT_EQ(MenuActionQt(w, "FileMenu", "FileSystemSave")->isEnabled(), data);
      }
    }
  }
  EXPECT_EQ(CaptionQt(*MenuActionQt(w, "EditMenu", "MenuCopy")), "Copy Table");
}

TEST_F(MenuEnablingQt, PasteShortcutReachesThePageItsItemAndDeleteRowTakesTheFirstCase) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  std::vector<std::string> pasted;
  MenuHandlers::Register("EditPasteData", [&] { pasted.push_back("data"); return true; });
  MenuHandlers::Register("EditPaste1", [&] { pasted.push_back("edit"); return true; });
  services.clipboard->text = "a\tb";
  Choose(w, "DataMenu", "DataMenuCarotid");
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  EXPECT_TRUE(TriggerShortcutQt(w, "Cmd+V"));
  // Output Log page with an entry.
  Choose(w, "DataMenu1", "DataDictionary");
  ASSERT_EQ(MainWindow::TabPanel1.Value(), MainWindow::OutputLog);
  EXPECT_TRUE(TriggerShortcutQt(w, "Cmd+V"));
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  EXPECT_FALSE(TriggerShortcutQt(w, "Cmd+V"));  // no paste on the Explore page
  EXPECT_EQ(pasted, (std::vector<std::string>{"data", "edit"}));

  // Delete Row: offered once the first case is selected in the row labels, and takes it.
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  QApplication::processEvents();
  auto* grid = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
  ASSERT_NE(grid, nullptr);
  const std::string second = Stats1::Array1.Text(17, 1);
  Open(w, "DataMenu1")->hide();
  EXPECT_FALSE(MenuActionQt(w, "DataMenu1", "DelRow")->isEnabled());
  QTableView* labels = grid->RowLabels();
  // The first cell, open since the load, marked its row's label: the user picks it anew.
  labels->selectionModel()->clearSelection();
  labels->selectionModel()->select(labels->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
  QApplication::processEvents();
  Choose(w, "DataMenu1", "DelRow");
  EXPECT_EQ(Stats1::Count1, 89);
  EXPECT_EQ(Stats1::Array1.Text(16, 1), second);
  Open(w, "DataMenu1")->hide();
  EXPECT_FALSE(MenuActionQt(w, "DataMenu1", "DelRow")->isEnabled());
}

TEST_F(MenuEnablingQt, DocumentationItemHandsItsHttpsAddressToTheUrlService) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  Choose(w, "DocMenu", "DocManual");
  ASSERT_EQ(urls->opened.size(), 1u);
  EXPECT_EQ(urls->opened[0].rfind("https://", 0), 0u);
  EXPECT_NE(urls->opened[0].find(".pdf"), std::string::npos);
}

TEST_F(MenuEnablingQt, MenusGrabInLightAndDarkAppearance) {
  for (bool dark : {false, true}) {
    QPalette saved = QApplication::palette();
    if (dark) {
      // A dark desktop palette: light text on dark grey, disabled text dimmed.
      QPalette p;
      const QColor window(45, 45, 48), text(230, 230, 230), dim(125, 125, 130);
      for (auto role : {QPalette::Window, QPalette::Button, QPalette::Light, QPalette::Midlight})
        p.setColor(role, window);
      p.setColor(QPalette::Base, QColor(30, 30, 30));
      for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(role, text);
        p.setColor(QPalette::Disabled, role, dim);
      }
      p.setColor(QPalette::Highlight, QColor(42, 100, 180));
      p.setColor(QPalette::HighlightedText, text);
      QApplication::setPalette(p);
    }
    {
      MainWindowView w;
      w.show();
      QApplication::processEvents();
      Choose(w, "DataMenu", "DataMenuGSS16");
      MainWindow::TabPanel1.SetValue(MainWindow::Data);
      for (const char* menu : {"FileMenu", "EditMenu", "DataMenu1", "DataMenu", "HelpMenu"}) {
        QMenu* m = Open(w, menu);
        const QImage shot = m->grab().toImage();
        EXPECT_GT(shot.height(), 100) << menu;
        shot.save(QString::fromStdString((fs::temp_directory_path() / (std::string("quilmet-menu-") + menu +
                                                                       (dark ? "-dark" : "-light") + ".png"))
                                             .string()));
        m->hide();
      }
    }
    QApplication::setPalette(saved);
  }
}

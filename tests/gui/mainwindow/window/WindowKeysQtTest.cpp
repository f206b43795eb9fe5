// Every window of the program but the main one and its questions closes by Escape and by
// Ctrl+W, through Qt's own key handling, whichever of its controls has the focus; an open
// cell takes Escape first. A window the keys open takes the keyboard, also on a desktop that
// gives a new window none.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DataPageShown.h"
#include "base/Resources.h"
#include "calculators/CalcBars.h"
#include "core/FileTestSupport.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "output/Options1.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "transform/Recode1.h"
#include "transform/Recode1View.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/MessageWindow.h"

namespace fs = std::filesystem;

namespace {

class WindowKeysQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    MainWindow::Routines = {};
    MenuHandlers::Clear();
    services.Install();
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    dir = fs::temp_directory_path() / ("quilmet-window-keys-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    if (auto* r = Recode1View::Instance()) delete r;
    Resources::ResetProperties();
    fs::remove_all(dir);
  }
  testsupport::RecordingServices services;
  fs::path dir;
};

// The shown window of that name, other than the main one.
QWidget* Shown(const QString& name) {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->objectName() == name) return t;
  return nullptr;
}

// The key of the letter a caption marks as its mnemonic ("&File": F); none where it marks none.
Qt::Key MnemonicKey(const QString& caption) {
  const QKeySequence alt = QKeySequence::mnemonic(caption);
  return alt.isEmpty() ? Qt::Key_unknown : alt[0].key();
}

// A desktop whose window manager gives a newly shown window no activation (a bare X server;
// twm, which gives it to the window under the pointer): the window that has the keyboard
// keeps it. The offscreen platform activates each window as it shows; this hands the
// activation back, on the loop's turn, to the window that had it, so that only the
// program's own request gives the new window the keyboard.
class KeyboardStaysWhereItWas : public QObject {
 public:
  explicit KeyboardStaysWhereItWas(QWidget& main) : main_(main) { qApp->installEventFilter(this); }
  ~KeyboardStaysWhereItWas() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::Show && w && w->isWindow() && w != &main_ && !w->isModal() &&
        QApplication::activeWindow() == &main_)
      QTimer::singleShot(0, &main_, [m = &main_] { m->activateWindow(); });
    return false;
  }

 private:
  QWidget& main_;
};

}  // namespace

TEST_F(WindowKeysQtTest, AWindowTheKeysOpenTakesTheKeyboardWhereNoWindowManagerGivesIt) {
  MainWindowView w;
  // The Data page, where the Recode menu is on.
  ASSERT_NE(testsupport::ShowDataPage(w), nullptr);
  const KeyboardStaysWhereItWas desktop(w);
  // Each window by its menu and entry, opened with Alt and the menu's letter, then the
  // entry's letter, as a user types them.
  struct Opened {
    const char* menu;
    const char* item;
    const char* window;
  };
  const Opened windows[] = {
      {"VariableMenu", "VariableRecode", "Recode1"},  {"VariableMenu", "VariableString", "Recode1"},
      {"VariableMenu", "VariableCompute", "Recode1"}, {"VariableMenu", "VariableCombine", "Recode1"},
      {"VariableMenu", "VariableReplace", "Recode1"}, {"VariableMenu", "VariableTrim", "Recode1"},
      {"HelpMenu", "HelpHelp", "Help2"},              {"HelpMenu", "GlossaryMenuOpen", "Help2"},
      {"HelpMenu", "AppleAboutQuilmet", "AboutWindow"},
  };
  for (const Opened& o : windows) {
    const std::string what = std::string(o.menu) + " > " + o.item;
    QMenu* menu = MenuQt(w, o.menu);
    QAction* entry = MenuActionQt(w, o.menu, o.item);
    ASSERT_TRUE(menu && entry) << what;
    const Qt::Key menuKey = MnemonicKey(menu->title()), entryKey = MnemonicKey(entry->text());
    ASSERT_TRUE(menuKey != Qt::Key_unknown && entryKey != Qt::Key_unknown) << what;
    ASSERT_EQ(QApplication::activeWindow(), &w) << what;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, menuKey, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; })) << what;
    QTest::keyClick(menu, entryKey);
    QApplication::processEvents();
    QPointer<QWidget> window = Shown(QLatin1String(o.window));
    ASSERT_NE(window, nullptr) << what;
    // The keyboard is the new window's: Escape typed now closes it.
    EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == window; })) << what;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(),
                    Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible()) << what;
    if (window) window->close();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; })) << what;
  }
}

TEST_F(WindowKeysQtTest, EveryWindowClosesByEscapeAndCtrlW) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  const std::string text = (dir / "plain.txt").string();
  std::ofstream(text) << "1;2\n3;4\n";
  auto menu = [](const char* item) { return [item] { MenuHandlers::Invoke(item); }; };
  const std::vector<std::pair<const char*, std::function<void()>>> windows = {
      {"AboutWindow", menu("AppleAboutQuilmet")},
      {"Update", menu("HelpUpdate")},
      {"Options1", [] { Options1::Show("Print Options"); }},
      {"Options2", [] { MainWindow::Routines.ShowOptions2(*MainWindow::Options2PresetFor(13)); }},
      {"ClearOptions", [] { MainWindow::Routines.ShowClearOptions(); }},
      {"Options3", menu("RowDefaultNum")},
      {"Fonts", menu("EditFonts")},
      {"Window7", menu("DataDecimal")},
      {"Window8", menu("DataDictionaryView")},
      {"Window9", menu("DataImportDictionary")},
      {"ProjectNotes", menu("FileInfo")},
      {"Recode1", menu("VariableRecode")},
      {"Filter1", menu("DataFilter")},
      {"SplitData", menu("EditWgt")},
      {"Forecast", [] { MainWindow::Routines.ShowForecastOptions(); }},
      {"BarWindow", [] { Charts::ShowBarWindow(); }},
      {"DataView1", menu("EditPasteData")},
      {"DataImport", [this, text] {
         services.chooser->answers = {text};
         MenuHandlers::Invoke("FileImport3");
       }},
      {"Message", [&w] { ui::MessageWindow::ShowMessage(&w, QStringLiteral("Note"), QStringLiteral("Done.")); }},
  };
  for (const auto& [name, open] : windows) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      const std::string what = std::string(name) + " " + keys.toString().toStdString();
      open();
      QApplication::processEvents();
      QPointer<QWidget> window = Shown(QLatin1String(name));
      if (!window && std::string(name) == "Message") window = ui::MessageWindow::Current();
      ASSERT_NE(window, nullptr) << what;
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << what;
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.data();
      ASSERT_EQ(target->window(), window.data()) << what;
      QTest::keyClick(target, static_cast<Qt::Key>(keys[0].key()), keys[0].keyboardModifiers());
      QApplication::processEvents();
      EXPECT_TRUE(!window || !window->isVisible()) << what;
      if (window) window->close();
      QApplication::processEvents();
    }
  }
  EXPECT_EQ(Stats1::Vars, 2);  // Ctrl+W deleted no column or row of the data set on the way

  // In a window with a grid of input cells, Escape in an open cell closes the cell, as it
  // was; the next Escape closes the window.
  ASSERT_TRUE(MenuHandlers::Invoke("VariableRecode"));
  QApplication::processEvents();
  QPointer<QWidget> window = Shown(QStringLiteral("Recode1"));
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // The value ranges' grid, shown by its button.
  ui::FormWidget& form = Recode1View::Instance()->Form();
  auto* show = qobject_cast<QAbstractButton*>(form.WidgetOf(Recode1::PushButton7));
  ASSERT_NE(show, nullptr);
  show->click();
  QApplication::processEvents();
  auto* grid = form.As<ui::ListBoxWidget>(Recode1::Codebox1);
  ASSERT_TRUE(grid && grid->isVisible());
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::keyClick(grid, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(window && window->isVisible());
  EXPECT_EQ(grid->indexWidget(grid->currentIndex()), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!window || !window->isVisible());
}

// Every window of the program but the main one and its questions closes by Escape and by
// Ctrl+W, through Qt's own key handling, whichever of its controls has the focus; an open
// cell takes Escape first.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Resources.h"
#include "calculators/CalcBars.h"
#include "core/FileTestSupport.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/ResetAllModules.h"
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

}  // namespace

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

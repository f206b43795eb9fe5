// Test entry for the Qt side: one QApplication for all gui tests, each test starting
// from the modules' start values and from no installed commands or window routines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "../common/PrivateTempFolder.h"
#include "../common/ResetBeforeEachTest.h"
#include "TestScreens.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"
#include "ui/ServicesQt.h"

namespace {

// A window installs its menu commands, toolbar commands, routines and services and leaves
// them when it closes; the next test starts without them, as a new run of the program
// does, and installs what it uses itself.
class NoInstalledCommands : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    MenuHandlers::Clear();
    ToolbarCommands::Clear();
    MainWindow::Routines = {};
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
    ui::InstallUrlOpener(std::make_unique<ui::RecordingUrlOpener>());
    ui::InstallColorChooser(std::make_unique<ui::RecordingColorChooser>());
  }
};

}  // namespace

int main(int argc, char** argv) {
  testsupport::UsePrivateTempFolder();
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  qputenv("QT_QPA_PLATFORM", platform.isEmpty() || platform == "offscreen"
                                 ? testsupport::OffscreenWithTestScreens(qEnvironmentVariable("TMPDIR"))
                                 : platform);
  QApplication app(argc, argv);
  // The windows read numbers with "." whatever the machine's locale; a test that wants a
  // decimal comma sets that locale itself.
  QLocale::setDefault(QLocale::c());
  // The tests that set an address-space limit paint under it, as the program does.
  ui::KeepPaintThreads();
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::InstallResetBeforeEachTest();
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoInstalledCommands);
  return RUN_ALL_TESTS();
}

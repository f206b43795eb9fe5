#pragma once
// The ground a main-window test starts from: every module and routine as the program starts
// them, a recording notices service, the program's resources folder; the menu handlers the
// window registered are cleared after.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "base/Resources.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace testsupport {

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    MainWindow::Routines = {};
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  }
  void TearDown() override {
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    Resources::ResetProperties();
  }
  ui::RecordingNotices* notices = nullptr;
};

// The same with a file chooser the test answers and a folder of its own for the files it
// writes, removed after.
class MainWindowFilesFixture : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    auto c = std::make_unique<ui::RecordingFileChooser>();
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
    const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    dir = std::filesystem::temp_directory_path() /
          ("quilmet-" + suite + "-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    std::filesystem::remove_all(dir);
  }
  ui::RecordingFileChooser* chooser = nullptr;
  std::filesystem::path dir;
};

}  // namespace testsupport

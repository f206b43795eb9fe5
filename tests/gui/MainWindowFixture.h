#pragma once
// The ground a main-window test starts from: every module and routine as the program starts
// them, a recording notices service, the program's resources folder; the menu handlers the
// window registered are cleared after.
#include <gtest/gtest.h>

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

}  // namespace testsupport

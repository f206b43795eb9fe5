#pragma once
// A clean Explore page for the dispatch and role-list tests: start values, recording
// notices, the Explore routines installed and a small data set shown in VarList.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/RoleLists.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/Toolbar2.h"
#include "procedures/Dispatch.h"
#include "procedures/Multivariate.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

// Number texts written with sep for their decimal point ("0.5" is "0,5" under ",").
inline std::vector<std::string> InSeparator(std::vector<std::string> texts, char sep) {
  for (std::string& t : texts) std::replace(t.begin(), t.end(), '.', sep);
  return texts;
}

class ExplorePageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    Multivariate::ResetProperties();
    MainWindow::Hooks = {};
    MainWindow::Routines = {};
    Stats1::RemoveProcedureRoutines();
    MainWindow::ResetProperties();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    ui::ForceDarkMode(false);
    MainWindow::InstallExploreRoutines();
    Tools1::ListBoxSet(false);
  }
  void TearDown() override {
    MainWindow::RemoveExploreRoutines();
    MainWindow::Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::ForceDarkMode(std::nullopt);
  }

  // Variables named by columns, one string per case; VarList shows them.
  void LoadData(const std::vector<std::pair<std::string, std::vector<std::string>>>& vars) {
    Stats1::NewDataSet();
    for (std::size_t c = 0; c < vars.size(); ++c) {
      Stats1::SetName(c + 1.0, vars[c].first);
      // The last case first: the table takes its length once rather than a row at a time,
      // which a sanitizer's allocator, copying every block it grows, makes quadratic.
      if (!vars[c].second.empty()) Stats1::SetCell(16.0 + (vars[c].second.size() - 1), c + 1.0, vars[c].second.back());
      for (std::size_t r = 0; r < vars[c].second.size(); ++r) Stats1::SetCell(16.0 + r, c + 1.0, vars[c].second[r]);
    }
    Stats1::Vars = static_cast<double>(vars.size());
    MainWindow::VarList.DeleteAllRows();
    for (std::size_t c = 0; c < vars.size(); ++c)
      MainWindow::VarList.AddRow({vars[c].first, Text::NumStr(c + 1.0), ""});
  }

  // Selects exactly these VarList rows, as a click and extended clicks would.
  static void PickVars(std::vector<int> rows) {
    if (!rows.empty()) MainWindow::VarList_CellClick(rows.front());
    MainWindow::VarList.UserSetSelection(rows);
  }

  // Rows of a role list as "name:column".
  static std::vector<std::string> Rows(const ui::ListBox& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.Cell(i, 0) + ":" + l.Cell(i, 1));
    return out;
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& s : notices->shown)
      if (s.kind == "message") out.push_back(s.title + "|" + s.text);
    return out;
  }

  ui::RecordingNotices* notices = nullptr;
};

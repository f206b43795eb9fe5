#pragma once
// The small option and data windows the pages and menus open, each by its name (the window's
// object name) and the way a user opens it, for tests that walk them all.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/controller/ExploreHandlers.h"
#include "output/Options1.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"

namespace testsupport {

using WindowOpeners = std::vector<std::pair<std::string, std::function<void()>>>;

// recodeItem: the menu item that opens the recoding window, as Recode and Replace share it.
inline WindowOpeners OptionAndDataWindows(const char* recodeItem) {
  return {
      {"Options1", [] { Options1::Show("Print Options"); }},
      {"Options2", [] { MainWindow::Routines.ShowOptions2(*MainWindow::Options2PresetFor(13)); }},
      {"ClearOptions", [] { MainWindow::Routines.ShowClearOptions(); }},
      {"Options3", [] { MenuHandlers::Invoke("RowDefaultNum"); }},
      {"Window9", [] { MenuHandlers::Invoke("DataImportDictionary"); }},
      {"Recode1", [recodeItem] { MenuHandlers::Invoke(recodeItem); }},
      {"DataView1", [] { MenuHandlers::Invoke("EditPasteData"); }},
  };
}

}  // namespace testsupport

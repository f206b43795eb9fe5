#pragma once
// InterfaceTexts: the module TranslationMainWindow. Texts of the menus, the main toolbar and
// the main window, and the applier that puts them on the window's controls; the menu bar's
// and the toolbar's appliers are the window's (mainwindow/controller/WindowTexts.h). All
// three run when the main window opens (menus, toolbar, controls).
//
// Each text is a function named after it that takes the language ("" = the user's preferred
// language; every caller passes "") and returns the text stored under
// "TranslationMainWindow.<Name>", or its English default. Callers look a text up at each use.
// The texts are declared family by family, each family in a header of its own that the
// files showing its texts include: texts/MenuTexts.h, StatListTexts.h, RoleTexts.h,
// OptionTexts.h, StatusTexts.h and PageTexts.h. This header holds what works on all of
// them: the catalogue and the appliers' tables.
#include <functional>
#include <map>
#include <span>
#include <string>

#include "texts/Localization.h"

namespace TranslationMainWindow {

// Every text with its key and English default, family by family in the order of
// texts/TranslationMainWindowList.h.
std::span<const texts::TextDefault> Catalogue();

using TextFn = std::string (*)(const std::string&);

// ---- Menu texts --------------------------------------------------------------------------

struct MenuTextRow {
  const char* menu;  // top-level menu name
  const char* item;  // entry name; empty: the menu's own title
  TextFn text;
  const char* key;
};
// The 79 rows in the order of application.
std::span<const MenuTextRow> MenuTextTable();
// mainwindow/controller/WindowTexts.h applies them to the menu bar.

// ---- Toolbar captions --------------------------------------------------------------------

struct ToolbarTextRow {
  int index;
  TextFn text;
  const char* key;
};
// The 14 push buttons, in ascending index order.
std::span<const ToolbarTextRow> ToolbarTextTable();
// mainwindow/controller/WindowTexts.h applies them to the toolbar.

// ---- Main-window control texts -----------------------------------------------------------

// How the main-window applier reaches the window's controls. The window fills it in: a setter
// per control name (the heading of column 0 of a list, the text of a label or the caption of a
// button), the procedure list's refill and the calculator list's two operations.
struct MainWindowTextTargets {
  std::function<void()> listBoxSet;  // refills the procedure list (procedures view)
  std::map<std::string, std::function<void(const std::string&)>> setters;
  std::function<void()> sumStatListDeleteAllRows;
  std::function<void(const std::string&)> sumStatListAddRow;
};

enum class ControlProperty { Heading, Text, Caption };
struct ControlTextRow {
  const char* control;  // name of the control in the main window
  ControlProperty property;
  TextFn text;
  const char* key;
};
// The 14 control steps in order.
std::span<const ControlTextRow> ControlTextTable();

struct CalculatorRow {
  TextFn text;
  const char* key;
};
// The 22 rows of the SumStats calculator list; the row number is the calculator index.
std::span<const CalculatorRow> CalculatorListTable();

// Refills the procedure list, sets the 14 control texts, then empties the calculator list and
// adds its 22 rows. A missing control or operation raises MissingObjectError at its step; the
// steps before it stay applied.
void ApplyMainWindowTexts(const MainWindowTextTargets& targets);
// The main window installs its targets when it is built (and removes them with nullptr-like
// empty targets when it goes).
void InstallMainWindowTextTargets(MainWindowTextTargets targets);
// Applies the main-window texts through the installed targets.
void MainWindowTranslation();

}  // namespace TranslationMainWindow

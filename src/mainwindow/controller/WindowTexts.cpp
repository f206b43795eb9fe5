/*
 * Walks the text tables and writes each row's text to the menu bar and toolbar, then hands the
 * main window's controls to the translation code as a set of named setters. That code thus reaches
 * the controls through callbacks keyed by name.
 */
#include "mainwindow/controller/WindowTexts.h"

#include <string>

#include "base/MissingObject.h"
#include "pages/DataControls.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "texts/InterfaceTexts.h"

namespace TranslationMainWindow {

void ApplyMenuTexts(MenuBar& bar) {
  for (const auto& row : MenuTextTable()) {
    MenuItem* menu = bar.Child(row.menu);
    if (!menu) throw MissingObjectError(std::string("menu ") + row.menu);
    MenuItem* target = menu;
    // A row with an empty item names the menu itself, so the target stays the menu; otherwise the
    // item is looked up among that menu's direct children.
    if (*row.item) {
      target = menu->Child(row.item);
      if (!target) throw MissingObjectError(std::string("menu item ") + row.menu + "." + row.item);
    }
    target->SetText(row.text(""));
  }
}

void MenuTranslation() { ApplyMenuTexts(MenuBar1()); }

void ApplyToolbarTexts(Toolbar2& toolbar) {
  for (const auto& row : ToolbarTextTable()) toolbar.SetCaption(row.index, row.text(""));
}

void ToolbarTranslation() { ApplyToolbarTexts(Toolbar21()); }

}  // namespace TranslationMainWindow

namespace MainWindow {
namespace {

TranslationMainWindow::MainWindowTextTargets Targets() {
  TranslationMainWindow::MainWindowTextTargets t;
  // The procedure list is refilled by procedure selection when it is installed.
  t.listBoxSet = [] {
    // Tested at each call, not when the targets are built, so a routine installed later is still
    // picked up; without one the call does nothing.
    if (Routines.ListBoxSet) Routines.ListBoxSet();
  };
  // The three helpers return setters that outlive the helper call. Capturing the reference
  // parameter binds to the control itself, so a setter stays valid as long as its control exists.
  auto heading = [](ui::ListBox& lb) { return [&lb](const std::string& s) { lb.SetHeading(0, s); }; };
  auto label = [](ui::Label& l) { return [&l](const std::string& s) { l.SetText(s); }; };
  auto caption = [](ui::PushButton& b) { return [&b](const std::string& s) { b.SetCaption(s); }; };
  t.setters = {
      {"StatList", heading(StatList)},       {"SumStatList", heading(SumStatList)},
      {"VarList", heading(VarList)},         {"DVList", heading(DVList)},
      {"CtlVar", heading(CtlVar)},           {"LogList", heading(LogList)},
      {"HelpMsg", label(HelpMsg)},           {"ResetStats", caption(ResetStats)},
      {"Preview", caption(Preview)},         {"ButtonCopy", caption(ButtonCopy)},
      {"ButtonPaste", caption(ButtonPaste)}, {"ButtonSet", caption(ButtonSet)},
      {"PushButton1", caption(PushButton1)}, {"HelpMsg2", label(HelpMsg2)},
  };
  t.sumStatListDeleteAllRows = [] { SumStatList.DeleteAllRows(); };
  t.sumStatListAddRow = [](const std::string& s) { SumStatList.AddRow(s); };
  return t;
}

}  // namespace

void ApplyInterfaceTexts() {
  TranslationMainWindow::MenuTranslation();
  TranslationMainWindow::ToolbarTranslation();
  // MainWindowTranslation takes no arguments and works through the installed targets, so they must
  // be in place before it runs.
  TranslationMainWindow::InstallMainWindowTextTargets(Targets());
  TranslationMainWindow::MainWindowTranslation();
}

}  // namespace MainWindow

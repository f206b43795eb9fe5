/*
 * Keeps the state of the toolbar's items, works out which are enabled on each page, and runs the
 * command behind a button. ToolbarState turns a snapshot of the window into settings without
 * touching a toolbar; ApplyToolbarSettings then writes them through the setters, which tell the
 * listeners only about real changes. Clicks take a separate path, from an item's name through the
 * ToolbarCommands table to the attached function. The toolbar and that table are single shared
 * objects with no locking, so use them from one thread.
 */
#include "pages/Toolbar2.h"

#include <stdexcept>

#include "pages/WindowFrame.h"
#include "texts/MenuTexts.h"

// Toolbar2::Copy, Toolbar2::Paste and the other index constants address items by position, so an
// item inserted or moved here needs those constants changed as well. The values are also the start
// state that ResetToStart returns to.
Toolbar2::Toolbar2() {
  using S = ToolItemStyle;
  // Names are the dispatcher's keys and do not always say what the item does: CopyDataButton
  // opens, PasteDataButton saves, GlossaryButton is Help, HelpButton shows the format panel.
  items_ = {
      {"NewButton", S::PushButton, true, "New", "New", "NewButtonImage"},
      {"CopyDataButton", S::PushButton, true, "Open", "Open Quilmet data file", "OpenButtonImage"},
      {"PasteDataButton", S::PushButton, true, "Save", "Save data", "SaveButtonImage"},
      {"PrintButton", S::PushButton, false, "Print", "Print", "PrintButtonImage"},
      {"ToolItem10", S::Separator, true, "Untitled", "", ""},
      {"CutButton", S::PushButton, false, "Cut", "Cut", "CutButtonImage"},
      {"CopyButton", S::PushButton, false, "Copy", "Copy", "CopyButtonImage"},
      {"PasteButton", S::PushButton, true, "Paste", "Paste", "PasteButtonImage"},
      {"ToolItem11", S::Separator, true, "Untitled", "", ""},
      {"FormatButton", S::FlexibleSpace, true, "Format", "Format Data", ""},
      {"RecodeButton", S::PushButton, true, "Recode", "Recode Data", "Recode232"},
      {"ChartButton", S::PushButton, true, "Charts", "View/close charts module", "Stats2"},
      {"ToolItem3", S::Space, true, "Untitled", "", ""},
      {"RowButton", S::PushButton, true, "Add Rows", "Add 50 Rows", "AddRow32"},
      {"StatCalcButton", S::FlexibleSpace, true, "Support", "Visit Quilmet support", ""},
      {"ToolItem15", S::Separator, true, "Untitled", "", ""},
      {"GlossaryButton", S::PushButton, true, "Help", "Help and Statistics Glossary", "Help132"},
      {"HelpButton", S::PushButton, true, "Format", "View/Hide Data Format Panel", "Format32"},
      {"DictionaryButton", S::PushButton, true, "Data Info", "View Data Dictionary", "Dictionary732"},
      {"ToolItem2", S::Separator, true, "Untitled", "", ""},
      {"ToolItem1", S::FlexibleSpace, true, "Untitled", "", ""},
      {"RunButton", S::PushButton, false, "Calculate", "Run Procedure", "RunButtonImage"},
  };
}

// Compares exactly, including case, and returns -1 for an unknown name.
int Toolbar2::IndexOf(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].Name == name) return i;
  return -1;
}

// An index outside the list throws from at(). An unchanged value returns early, so applying the
// same settings repeatedly causes no notifications; the new value is stored before listeners are
// told, so they read the current state.
void Toolbar2::SetEnabled(int index, bool enabled) {
  auto& item = items_.at(index);
  if (item.Enabled == enabled) return;
  item.Enabled = enabled;
  Changed(index);
}

void Toolbar2::SetCaption(int index, const std::string& caption) {
  auto& item = items_.at(index);
  if (item.Caption == caption) return;
  item.Caption = caption;
  Changed(index);
}

void Toolbar2::SetHelpTag(int index, const std::string& helpTag) {
  auto& item = items_.at(index);
  if (item.HelpTag == helpTag) return;
  item.HelpTag = helpTag;
  Changed(index);
}

// Ids count up and are not reused, so an old id cannot remove a later listener.
int Toolbar2::AddListener(Listener listener) {
  int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void Toolbar2::RemoveListener(int id) { listeners_.erase(id); }

void Toolbar2::Changed(int index) {
  // Calls go through a copy, so a listener may add or remove listeners while it runs without
  // upsetting the loop. One removed during the round is still called in that round.
  auto copy = listeners_;
  for (auto& [id, l] : copy) l(index);
}

// Compares each item with a freshly built toolbar. It writes the fields directly instead of using
// the setters, so an item that differs in all three still gives one notification. Listeners stay
// attached.
void Toolbar2::ResetToStart() {
  const Toolbar2 built;
  for (int i = 0; i < Count() && i < built.Count(); ++i) {
    const ToolItem& start = built.items_[i];
    ToolItem& item = items_[i];
    if (item.Enabled == start.Enabled && item.Caption == start.Caption && item.HelpTag == start.HelpTag) continue;
    item.Enabled = start.Enabled;
    item.Caption = start.Caption;
    item.HelpTag = start.HelpTag;
    Changed(i);
  }
}

Toolbar2& Toolbar21() {
  // Built on the first call and shared by all later ones.
  static Toolbar2 toolbar;
  return toolbar;
}

bool IsCopyableCalculator(double sumIndex) {
  return sumIndex == 0 || sumIndex == 4 || sumIndex == 16 || sumIndex == 18 || sumIndex == 20;
}

// Later calls to set override earlier ones, so the order of the rules counts. Whatever a page does
// not mention stays unset, and the toolbar keeps what it had. Pages count from 0 here, one less
// than in the page layout.
ToolbarSettings ToolbarState(const ToolbarInputs& in) {
  namespace T = TranslationMainWindow;
  using TB = Toolbar2;
  ToolbarSettings s;
  auto set = [&](int index, bool on) { s.enabled[index] = on; };
  const std::string lang;

  // Paste, first pass: the page rules below override it on Explore, SumStats and Tables.
  if (in.clipboardHasText) {
    set(TB::Paste, in.page == 1);
    // The line above has just switched Paste off for page 2; this turns it on again once the log
    // has at least one entry.
    if (in.page == 2) set(TB::Paste, !(in.logListCount < 1));
  } else {
    set(TB::Paste, false);
  }

  switch (in.page) {
    case 0: {  // Explore
      for (int i : {TB::Cut, TB::Paste, TB::Recode, TB::AddRows, TB::Format}) set(i, false);
      // Either loaded variables or a single result row is enough.
      const bool anything = in.vars > 0 || in.exploreRows >= 1;
      set(TB::New, anything);
      set(TB::Charts, anything);
      set(TB::Run, in.dvListCount > 0);
      // With the chart open, the captions and help tags are left as they were. Without it, one
      // result row allows Print (1 >= 1) but not Copy (1 > 1).
      if (in.chartOn) {
        for (int i : {TB::Open, TB::Save, TB::Print, TB::Copy}) set(i, false);
      } else {
        set(TB::Print, in.exploreRows >= 1);
        set(TB::Save, false);
        s.copyCaption = T::MenuEditCopy(lang);
        s.copyHelpTag = T::ToolBarCopyRows(lang);
        set(TB::Copy, in.exploreRows > 1);
        s.pasteCaption = T::MenuEditPaste1(lang);
        s.pasteHelpTag = T::ToolBarPasteClip(lang);
      }
      break;
    }
    case 1: {  // Data
      set(TB::Open, true);
      set(TB::Format, true);
      set(TB::Print, false);
      s.copyCaption = T::ToolBarCopyData(lang);
      s.copyHelpTag = T::ToolBarCopyDataHelp(lang);
      s.pasteCaption = T::ToolBarPasteData(lang);
      s.pasteHelpTag = T::ToolBarPasteDataHelp(lang);
      set(TB::Charts, false);
      // With gridRowMax 1016, shown is 1000: a grid of 950 rows can still grow, one of 1000
      // cannot.
      const double shown = in.gridRowMax - 16;
      set(TB::AddRows, shown > static_cast<double>(in.dataGridRows));
      set(TB::Run, false);
      const bool data = in.vars > 0;
      for (int i : {TB::New, TB::Save, TB::Copy, TB::Recode}) set(i, data);
      s.idControlEnabled = data;
      // Has to follow the first AddRows rule, as it can only switch the button off again.
      if (in.count1 > shown) set(TB::AddRows, false);
      break;
    }
    case 2: {  // Output Log
      set(TB::Open, true);
      set(TB::Copy, false);
      s.copyCaption = T::MenuEditCopy(lang);
      s.copyHelpTag = T::ToolBarCopyText(lang);
      s.pasteCaption = T::MenuEditPaste1(lang);
      s.pasteHelpTag = T::ToolBarPasteClip(lang);
      set(TB::Format, false);
      const bool entries = !(in.logListCount == 0);
      for (int i : {TB::New, TB::Save, TB::Print}) set(i, entries);
      for (int i : {TB::Recode, TB::Charts, TB::AddRows, TB::Run}) set(i, false);
      break;
    }
    case 3: {  // SumStats
      set(TB::New, true);
      for (int i : {TB::Open, TB::Save, TB::Print, TB::Recode, TB::Charts, TB::AddRows, TB::Format})
        set(i, false);
      set(TB::Run, true);
      // The first pass left Paste off on this page, so with an empty clipboard nothing more is
      // needed here.
      if (IsCopyableCalculator(in.sumIndex)) {
        s.copyCaption = T::ToolBarCopyData(lang);
        s.copyHelpTag = T::ToolBarCopyCol(lang);
        set(TB::Copy, true);
        if (in.clipboardHasText) set(TB::Paste, true);
      } else {
        set(TB::Copy, false);
        set(TB::Paste, false);
      }
      break;
    }
    // Run needs at least one row variable and one column variable.
    case 4: {  // Tables
      set(TB::Open, true);
      set(TB::Save, false);
      set(TB::Print, true);
      set(TB::Copy, true);
      s.copyCaption = "Copy Table";  // not a localised text
      set(TB::Paste, false);
      set(TB::Run, in.tableRows >= 1 && in.tableCols >= 1);
      break;
    }
    // For any other page only the Paste decision made above is returned.
    default:
      break;
  }
  return s;
}

void ApplyToolbarSettings(Toolbar2& toolbar, const ToolbarSettings& s) {
  // An empty entry means "leave alone", so it is tested before its value is read.
  for (int i = 0; i < Toolbar2::kItems; ++i)
    if (s.enabled[i]) toolbar.SetEnabled(i, *s.enabled[i]);
  if (s.copyCaption) toolbar.SetCaption(Toolbar2::Copy, *s.copyCaption);
  if (s.copyHelpTag) toolbar.SetHelpTag(Toolbar2::Copy, *s.copyHelpTag);
  if (s.pasteCaption) toolbar.SetCaption(Toolbar2::Paste, *s.pasteCaption);
  if (s.pasteHelpTag) toolbar.SetHelpTag(Toolbar2::Paste, *s.pasteHelpTag);
}

namespace ToolbarCommands {

namespace {
std::map<std::string, std::function<void()>>& Table() {
  // A static inside the function exists by the time it is first needed, even when Attach is called
  // during the program's static start-up.
  static std::map<std::string, std::function<void()>> table;
  return table;
}
}  // namespace

// Checks the name against a toolbar of its own, so a misspelt name throws at once instead of
// leaving a dead button. Separators and spaces are refused too: "FormatButton" throws because its
// style is FlexibleSpace. Attaching again replaces the earlier command.
void Attach(const std::string& itemName, std::function<void()> command) {
  static const Toolbar2 reference;
  int i = reference.IndexOf(itemName);
  if (i < 0 || reference.Item(i).Style != ToolItemStyle::PushButton)
    throw std::invalid_argument("no toolbar button named " + itemName);
  Table()[itemName] = std::move(command);
}

// True even for an entry holding an empty function, for which Run returns false.
bool Has(const std::string& itemName) { return Table().count(itemName) > 0; }

// Returns false when there is nothing to call, and true once the command has returned; an
// exception from it passes on to the caller. The item's Enabled flag is not consulted.
bool Run(const std::string& itemName) {
  auto it = Table().find(itemName);
  if (it == Table().end() || !it->second) return false;
  // Runs a copy, so the command may replace its own entry or clear the table while it is
  // executing.
  auto command = it->second;
  MainWindow::TakeTypedCells();
  command();
  return true;
}

void Clear() { Table().clear(); }

}  // namespace ToolbarCommands

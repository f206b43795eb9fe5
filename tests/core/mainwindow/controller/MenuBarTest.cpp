/*
 * Checks the menu bar against a full written-out table, then the rules laid on top of it: shared
 * shortcuts, resetting, enabling before display, handler registration and translated captions.
 * Most tests build a MenuBar of their own, so changes to captions or states do not carry over. The
 * handler registry and the installed translations are global instead, and the tests that touch
 * them clean up after themselves. The menu and item names tie the parts together, since lookup,
 * handlers and caption tables all go by them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "mainwindow/controller/WindowTexts.h"
#include "pages/MenuBar1.h"
#include "texts/InterfaceTexts.h"

namespace {

// One expected row of the bar. Empty strings are real expectations, meaning no shortcut or no
// icon, and not gaps to be skipped. Separators need no flag, as the caption "-" identifies them.
struct Entry {
  const char* menu;
  const char* name;
  const char* caption;
  const char* shortcut;
  const char* flags;  // "manual": not enabled by itself; "quit", "apple": special kinds; "index0"
  const char* icon;
};

// Every entry of the bar as built, menu by menu in display order.
const Entry kEntries[] = {
      {"FileMenu", "FileNew", "New", "Cmd+N", "manual", ""},
      {"FileMenu", "UntitledSeparator1", "-", "", "", ""},
      {"FileMenu", "FileSystemOpen", "Open Quilmet Data File", "", "", ""},
      {"FileMenu", "FileSystemSave", "Save As Quilmet Data File", "", "", ""},
      {"FileMenu", "FileInfo", "Data File Information", "", "", ""},
      {"FileMenu", "UntitledSeparator3", "-", "", "", ""},
      {"FileMenu", "FileOpenOut", "Open Output File", "", "", ""},
      {"FileMenu", "FileSaveOut", "Save Output As", "", "", ""},
      {"FileMenu", "UntitledSeparator11", "-", "", "", ""},
      {"FileMenu", "FileImport1", "Import Tab Delimited Text File", "", "", ""},
      {"FileMenu", "FileImport2", "Import Comma Delimited Text File", "", "", ""},
      {"FileMenu", "FileImport3", "Import Other Delimited Text File", "", "", ""},
      {"FileMenu", "UntitledSeparator4", "-", "", "", ""},
      {"FileMenu", "FileExport", "Export as Tab Delimited Text File", "", "", ""},
      {"FileMenu", "FileExport2", "Export as Comma Delimited Text File", "", "", ""},
      {"FileMenu", "UntitledSeparator8", "-", "", "", ""},
      {"FileMenu", "FilePrint", "Print", "Cmd+P", "manual", ""},
      {"FileMenu", "UntitledSeparator0", "-", "", "", ""},
      {"FileMenu", "FileQuit", "Quit Quilmet", "Cmd+Q", "quit", ""},
      {"EditMenu", "EditCut", "Cut", "Cmd+X", "manual", ""},
      {"EditMenu", "MenuCopy", "Copy", "Cmd+C", "", ""},
      {"EditMenu", "EditPaste1", "Paste", "Cmd+V", "manual", ""},
      {"EditMenu", "EditSelectAll", "Select All", "Cmd+S", "manual", ""},
      {"EditMenu", "UntitledSeparator1", "-", "", "", ""},
      {"EditMenu", "EditFonts", "Change Font Style", "", "", ""},
      {"EditMenu", "UntitledSeparator2", "-", "", "", ""},
      {"EditMenu", "EditConvert", "Convert Output to Tab Delimited", "", "", ""},
      {"ViewMenu", "ViewOptionsPanel", "View Procedure Options Panel", "", "", ""},
      {"ViewMenu", "UntitledItem01", "-", "", "", ""},
      {"ViewMenu", "ViewExplore", "Explore Tab", "Cmd+E", "", ""},
      {"ViewMenu", "ViewData", "Data Tab", "Cmd+D", "", ""},
      {"ViewMenu", "ViewOutput", "Output Tab", "Cmd+O", "", ""},
      {"ViewMenu", "ViewStatTools", "StatTools Tab", "Cmd+T", "", ""},
      {"ViewMenu", "ViewTables", "Tables Tab", "Cmd+A", "", ""},
      {"ViewMenu", "ViewSeparator1", "-", "", "", ""},
      {"ViewMenu", "ViewCharts", "View Charts", "", "", ""},
      {"DataMenu1", "AddRow", "Add 50 Rows", "Cmd+A", "manual", ""},
      {"DataMenu1", "DelRow", "Delete Row", "Cmd+W", "", ""},
      {"DataMenu1", "DelCol", "Delete Column", "Cmd+L", "", ""},
      {"DataMenu1", "UntitledSeparator12", "-", "", "", ""},
      {"DataMenu1", "DataDecimal", "Convert Data to Locale Decimal Format", "", "", ""},
      {"DataMenu1", "RowDefaultNum", "Change Spreadsheet Row Maximum", "", "", ""},
      {"DataMenu1", "UntitledMenu0", "-", "", "", ""},
      {"DataMenu1", "EditCopyData", "Copy Data from Spreadsheet", "Cmd+C", "", ""},
      {"DataMenu1", "EditPasteData", "Paste Data into Spreadsheet", "Cmd+V", "", ""},
      {"DataMenu1", "UntitledSeparator7", "-", "", "", ""},
      {"DataMenu1", "DataSplit", "Split Large Data Files", "", "", ""},
      {"DataMenu1", "DataMerge1", "Merge Data Files-Add records from another file", "", "", ""},
      {"DataMenu1", "DataMerge2", "Merge Data Files-Add variables from another file", "", "", ""},
      {"DataMenu1", "UntitledSeparator13", "-", "", "", ""},
      {"DataMenu1", "DataImportDictionary", "Import SPSS Data Dictionary", "", "", ""},
      {"DataMenu1", "DataDictionary", "Create Data Dictionary", "", "", ""},
      {"DataMenu1", "DataDictionaryView", "View Data Dictionary", "", "", ""},
      {"DataMenu1", "DataViewFormat", "View/Hide Data Format Module", "", "", ""},
      {"DataMenu1", "UntitledSeparator10", "-", "", "", ""},
      {"DataMenu1", "EditWgt", "Use Weight Variable", "", "", ""},
      {"DataMenu1", "DataFilter", "Filter Data", "", "", ""},
      {"MenuChart", "MenuChartOpen", "Open Charts Module", "", "", ""},
      {"MenuChart", "MenuChartPreview", "Chart Preview", "", "", ""},
      {"VariableMenu", "VariableRecode", "Recode Values", "", "", ""},
      {"VariableMenu", "VariableString", "Recode Strings", "", "", ""},
      {"VariableMenu", "VariableCompute", "Compute New Variable", "", "", ""},
      {"VariableMenu", "VariableCombine", "Combine Variables", "", "", ""},
      {"VariableMenu", "VariableReplace", "Find and Replace", "", "", ""},
      {"VariableMenu", "VariableTrim", "Trim Strings", "", "", ""},
      {"DataMenu", "DataMenuWorkbook", "Student Workbook", "", "", "Data16"},
      {"DataMenu", "DataMenuMgr", "City Managers", "", "", "Data16"},
      {"DataMenu", "DataMenuCarotid", "Diagnostic Tests", "", "", "Data16"},
      {"DataMenu", "DataMenuTax", "Appraisal Ratios", "", "", "Data16"},
      {"DataMenu", "DataMenuGSS18", "General Social Survey 2018", "", "", "Data16"},
      {"DataMenu", "DataMenuGSS16", "General Social Survey 2016", "", "", "Data16"},
      {"DataMenu", "DataMenuGSS14", "General Social Survey 2014", "", "", "Data16"},
      {"DataMenu", "DataMenuGSS12", "General Social Survey 2012", "", "", "Data16"},
      {"DataMenu", "DataMenuGSS0818", "General Social Survey 2008-2018", "", "", "Data16"},
      {"DataMenu", "DataMenuCollege", "College Admissions", "", "", "Data16"},
      {"DataMenu", "DataMenuAFQT", "AFQT", "", "", "Data16"},
      {"DataMenu", "UntitledSeparator10", "-", "", "", ""},
      {"DataMenu", "DataLineChart", "Line Chart Data", "", "index0", "Data16"},
      {"DataMenu", "DataForecast", "Forecast Chart Data", "", "", "Data16"},
      {"DataMenu", "UntitledSeparator9", "-", "", "", ""},
      {"DataMenu", "DataMenuWeb", "Additional Data Downloads", "", "", "Internet1"},
      {"RunMenu", "RunMenuProc", "Run Procedure", "Cmd+R", "", ""},
      {"RunMenu", "RunMenuChart", "Run Chart", "", "", ""},
      {"DocMenu", "DocQuick", "QuickStart (pdf)", "", "", ""},
      {"DocMenu", "DocOverview", "Overview (pdf)", "", "", ""},
      {"DocMenu", "DocManual", "User Manual (pdf)", "", "", ""},
      {"DocMenu", "DocumentationHowToGuide", "How To Guide (pdf)", "", "", ""},
      {"DocMenu", "DocStatGuide", "Stat Guide (pdf)", "", "", ""},
      {"DocMenu", "UntitledSeparator5", "-", "", "", ""},
      {"DocMenu", "DocWorkbook", "Student Workbook (pdf)", "", "", ""},
      {"DocMenu", "DocFernlode", "Fernlode", "", "", ""},
      {"HelpMenu", "HelpHelp", "Quilmet Help", "Cmd+H", "", ""},
      {"HelpMenu", "HelpOverview", "Application Overview ", "", "", ""},
      {"HelpMenu", "GlossaryMenuOpen", "Statistics Glossary", "", "", ""},
      {"HelpMenu", "HelpHowTo", "How To Guide", "", "", ""},
      {"HelpMenu", "HelpStatGuide", "Stat Guide", "", "", ""},
      {"HelpMenu", "UntitledSeparator6", "-", "", "", ""},
      {"HelpMenu", "HelpSupport", "Support Webpage", "", "", ""},
      {"HelpMenu", "HelpUpdate", "Check for Updates", "", "", ""},
      {"HelpMenu", "HelpQuilmetWeb", "Quilmet on the Web", "", "", ""},
      {"HelpMenu", "UntitledSeparator2", "-", "", "", ""},
      {"HelpMenu", "AppleAboutQuilmet", "About Quilmet", "", "apple", ""},
};

}  // namespace

// Pins the order, captions and sizes of the menus. The sizes count separators too and add up to
// 102, the 82 items and 20 separators found by the next test. An entry added to a menu therefore
// changes a number here as well as the table above.
TEST(MenuBar, MenusInBarOrder) {
  MenuBar bar;
  // Two captions carry an ampersand, which the caption test below sees removed. The last menu has
  // no caption and no children, yet is still expected to be visible and enabled.
  const std::vector<std::tuple<std::string, std::string, size_t>> menus = {
      {"FileMenu", "&File", 19},       {"EditMenu", "&Edit", 8},  {"ViewMenu", "View", 9},
      {"DataMenu1", "Data", 21},       {"MenuChart", "Chart", 2}, {"VariableMenu", "Recode", 6},
      {"DataMenu", "Data Examples", 16}, {"RunMenu", "Calculate", 2}, {"DocMenu", "Documentation", 8},
      {"HelpMenu", "Help", 11},        {"UntitledMenu2", "", 0}};
  // Stops here on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(bar.Menus().size(), menus.size());
  for (size_t i = 0; i < menus.size(); ++i) {
    const MenuItem& m = *bar.Menus()[i];
    EXPECT_EQ(m.Name(), std::get<0>(menus[i]));
    EXPECT_EQ(m.Text(), std::get<1>(menus[i]));
    EXPECT_EQ(m.Children().size(), std::get<2>(menus[i])) << m.Name();
    EXPECT_TRUE(m.Visible());
    EXPECT_TRUE(m.Enabled());
    EXPECT_EQ(m.KeyboardShortcut(), "");
  }
  // Comparing addresses proves that MenuBar1() returns the same bar on every call and not a fresh
  // copy.
  EXPECT_EQ(&MenuBar1(), &MenuBar1());
}

// Walks the bar and the table side by side, so a missing, added or moved entry makes the rows
// after it disagree as well. SCOPED_TRACE names the table's row in the failure message, which
// helps to find the first one that is off.
TEST(MenuBar, EveryEntryAsBuilt) {
  MenuBar bar;
  // Runs on across the menus and is not reset for each one, because the table is a single flat
  // list.
  size_t row = 0;
  int items = 0, separators = 0;
  for (const auto& menu : bar.Menus()) {
    for (const auto& e : menu->Children()) {
      // Catches a bar with more entries than the table before the next line would read past its
      // end. The opposite case, a table with rows left over, is caught by the check of row after
      // the loops.
      ASSERT_LT(row, std::size(kEntries));
      const Entry& x = kEntries[row++];
      const std::string flags = x.flags;
      SCOPED_TRACE(x.name);
      EXPECT_EQ(menu->Name(), x.menu);
      EXPECT_EQ(e->Name(), x.name);
      EXPECT_EQ(e->Text(), x.caption);
      EXPECT_EQ(e->KeyboardShortcut(), x.shortcut);
      EXPECT_EQ(e->Icon(), x.icon);
      EXPECT_TRUE(e->Visible());
      const bool manual = flags.find("manual") != std::string::npos;
      // The flag "manual" governs two things at once: such an item does not enable itself, and it
      // starts out disabled. FileNew is an example, while FileSystemOpen has no flag and starts
      // enabled.
      EXPECT_EQ(e->AutoEnable(), !manual);
      EXPECT_EQ(e->Enabled(), !manual);  // start state
      // An item outside an index group reports -1. DataLineChart is the one entry with index 0,
      // which is also how the lookup and the indexed handler further down address it.
      EXPECT_EQ(e->Index(), flags.find("index0") != std::string::npos ? 0 : -1);
      // The caption is tested first, so "-" makes a separator whatever the flags say. An entry
      // without a special flag falls through to Item.
      MenuItemKind kind = std::string(x.caption) == "-"              ? MenuItemKind::Separator
                          : flags.find("quit") != std::string::npos  ? MenuItemKind::Quit
                          : flags.find("apple") != std::string::npos ? MenuItemKind::AppleMenu
                                                                     : MenuItemKind::Item;
      EXPECT_EQ(e->Kind(), kind);
      (e->IsSeparator() ? separators : items)++;
    }
  }
  EXPECT_EQ(row, std::size(kEntries));
  // The same 82 is the number of handler names expected in the registration test, as each command
  // item takes one handler.
  EXPECT_EQ(items, 82);
  EXPECT_EQ(separators, 20);
}

TEST(MenuBar, ShortcutsAndLookup) {
  MenuBar bar;
  int shortcuts = 0;
  std::map<std::string, int> keys;
  for (const auto& menu : bar.Menus())
    for (const auto& e : menu->Children())
      if (!e->KeyboardShortcut().empty()) {
        ++shortcuts;
        ++keys[e->KeyboardShortcut()];
      }
  // 19 entries use 16 different keys, so three keys are used twice: Cmd+A, Cmd+C and Cmd+V. A
  // further duplicate would have to be made known to IsSharedShortcut, or the loop below reports
  // it.
  EXPECT_EQ(shortcuts, 19);
  EXPECT_EQ(keys.size(), 16u);
  for (const auto& [k, n] : keys) EXPECT_EQ(n, IsSharedShortcut(k) ? 2 : 1) << k;

  // Menu then item finds every entry; a separator name recurs only in different menus.
  EXPECT_EQ(bar.Child("DataMenu")->Child("UntitledSeparator10")->Parent()->Name(), "DataMenu");
  EXPECT_EQ(bar.Child("DataMenu1")->Child("UntitledSeparator10")->Parent()->Name(), "DataMenu1");
  // Child searches the one menu it is called on. EditCut exists, but in EditMenu, so FileMenu
  // gives null.
  EXPECT_EQ(bar.Child("FileMenu")->Child("EditCut"), nullptr);
  EXPECT_EQ(bar.Child("NoMenu"), nullptr);
  EXPECT_EQ(bar.Lookup("DataLineChart", 0)->Text(), "Line Chart Data");
  // The index is part of the key: the name alone is not enough when an index is given that no
  // entry has.
  EXPECT_EQ(bar.Lookup("DataLineChart", 1), nullptr);
  EXPECT_EQ(bar.Lookup("FileQuit")->Kind(), MenuItemKind::Quit);
  EXPECT_EQ(bar.Lookup("AppleAboutQuilmet")->Kind(), MenuItemKind::AppleMenu);
  // Lookup covers the menus themselves as well as their entries.
  EXPECT_EQ(bar.Lookup("HelpMenu")->Kind(), MenuItemKind::Menu);
}

// Checks the choice by page alone, without regard to which items are enabled. Page 1 gets the data
// commands (AddRow, EditCopyData, EditPasteData), and the other pages tried get the item from the
// Edit or View menu.
TEST(MenuBar, SharedShortcutGoesToOneItemByPage) {
  struct Case {
    const char* shortcut;
    int page;
    const char* item;
  };
  const Case cases[] = {
      {"Cmd+A", 1, "AddRow"},        {"Cmd+A", 0, "ViewTables"}, {"Cmd+A", 4, "ViewTables"},
      {"Cmd+C", 1, "EditCopyData"},  {"Cmd+C", 2, "MenuCopy"},   {"Cmd+C", 3, "MenuCopy"},
      {"Cmd+V", 1, "EditPasteData"}, {"Cmd+V", 2, "EditPaste1"}, {"Cmd+V", 0, "EditPaste1"},
      {"Cmd+R", 1, ""},
  };
  MenuBar bar;
  for (const auto& c : cases) {
    EXPECT_EQ(SharedShortcutTarget(c.shortcut, c.page), c.item) << c.shortcut << " page " << c.page;
    // Cmd+R belongs to one item, so there is no shared target and the result is an empty name.
    // That row has no entry to look up and skips the check of the shortcut.
    if (*c.item) {
      EXPECT_EQ(bar.Lookup(c.item)->KeyboardShortcut(), c.shortcut);
    }
  }
}

// Where both items of a key are enabled the page decides; where one is, it runs the key.
TEST(MenuBar, SharedShortcutOwnerIsTheEnabledItem) {
  struct Case {
    const char* shortcut;
    int page;
    std::vector<std::string> enabled;
    const char* owner;
  };
  // A lone enabled item wins even against the page: Cmd+C on page 0 would go to MenuCopy, but goes
  // to EditCopyData when only that is enabled. With neither enabled the page decides as usual, so
  // Cmd+A on page 3 gives ViewTables. Cmd+R is not shared and yields an empty name although its
  // item is enabled.
  const Case cases[] = {
      {"Cmd+A", 1, {"AddRow", "ViewTables"}, "AddRow"},
      {"Cmd+A", 1, {"ViewTables"}, "ViewTables"},  // a Data page with no rows to add
      {"Cmd+A", 2, {"AddRow", "ViewTables"}, "ViewTables"},
      {"Cmd+A", 3, {}, "ViewTables"},
      {"Cmd+C", 1, {"MenuCopy", "EditCopyData"}, "EditCopyData"},
      {"Cmd+C", 0, {"EditCopyData"}, "EditCopyData"},
      {"Cmd+V", 2, {"EditPaste1", "EditPasteData"}, "EditPaste1"},
      {"Cmd+R", 1, {"RunMenuProc"}, ""},
  };
  for (const auto& c : cases) {
    // Plays the part of the bar's enabled state: an item counts as enabled if the case lists it.
    // The capture by reference is fine because the lambda is used within the same pass of the
    // loop.
    const auto on = [&c](const std::string& n) {
      return std::find(c.enabled.begin(), c.enabled.end(), n) != c.enabled.end();
    };
    EXPECT_EQ(SharedShortcutOwner(c.shortcut, c.page, on), c.owner) << c.shortcut << " page " << c.page;
  }
}

// Captions, enabled states and visibility go back to those the bar was built with; the
// enabling pass stays installed.
TEST(MenuBar, ResetToStartGivesBackTheBuiltState) {
  MenuBar bar;
  int passes = 0;
  bar.SetEnablingPass([&](MenuBar&) { ++passes; });
  bar.Child("MenuChart")->SetText("Charts");
  bar.Lookup("FileNew")->SetEnabled(false);
  bar.Lookup("HelpUpdate")->SetVisible(false);
  bar.Lookup("MenuCopy")->SetText("Copy Table");
  // Inverts whatever the state is, so this is a real change without relying on how AddRow starts.
  // The table has it as manual, which makes it enabled here.
  bar.Lookup("AddRow")->SetEnabled(!bar.Lookup("AddRow")->Enabled());
  bar.ResetToStart();
  EXPECT_EQ(bar.Child("MenuChart")->Text(), "Chart");
  EXPECT_EQ(bar.Lookup("MenuCopy")->Text(), "Copy");
  // A freshly built bar serves as the reference, so this test needs no second list of start values
  // and follows the bar when entries change.
  MenuBar built;
  for (const auto& menu : built.Menus())
    for (const auto& e : menu->Children()) {
      // Separator names recur in several menus and this lookup does not name the menu. The
      // comparison still holds, because all separators share the same caption and states.
      const MenuItem* now = bar.Lookup(e->Name(), e->Index());
      EXPECT_EQ(now->Text(), e->Text()) << e->Name();
      EXPECT_EQ(now->Enabled(), e->Enabled()) << e->Name();
      EXPECT_EQ(now->Visible(), e->Visible()) << e->Name();
    }
  bar.BeforeDisplay("FileMenu");
  // One pass for one display: neither the changes made above nor ResetToStart ran the enabling
  // pass, and the reset did not remove it.
  EXPECT_EQ(passes, 1);
}

// Shows the two steps in their order. First items that enable themselves become enabled and manual
// ones disabled; then the pass may switch on what the situation allows. In the reverse order the
// reset would undo the work of the pass.
TEST(MenuBar, BeforeDisplayResetsSelfEnablingItemsThenRunsThePass) {
  MenuBar bar;
  MenuItem* print = bar.Lookup("FilePrint");
  MenuItem* open = bar.Lookup("FileSystemOpen");
  // Both items are set to the opposite of what the reset should give, so each check below proves a
  // change.
  print->SetEnabled(true);
  open->SetEnabled(false);
  bar.BeforeDisplay("FileMenu");
  EXPECT_FALSE(print->Enabled());
  EXPECT_TRUE(open->Enabled());

  std::vector<std::string> changed;
  // Added after the first display, when both items already have their reset values. What the
  // listener hears from here on comes from the second display alone.
  int id = bar.AddListener([&](const MenuItem& m) { changed.push_back(m.Name()); });
  bar.SetEnablingPass([](MenuBar& b) { b.Lookup("FilePrint")->SetEnabled(true); });
  bar.BeforeDisplay("FileMenu");
  EXPECT_TRUE(print->Enabled());
  // The reset sets values the items already have and is not reported; the one notice comes from
  // the pass enabling FilePrint. Listeners thus hear of real changes, not of every call to a
  // setter.
  EXPECT_EQ(changed, std::vector<std::string>{"FilePrint"});
  bar.RemoveListener(id);
  print->SetText("Print Now");
  // The caption did change, but the count stays at 1 because the listener had been removed by its
  // id.
  EXPECT_EQ(changed.size(), 1u);
}

TEST(MenuHandlers, RegistrationByItemName) {
  MenuBar bar;
  const auto& names = MenuHandlerNames();
  // The count and the size of the set together rule out duplicates. Comparing the set with the
  // bar's command items then catches a handler name that no item has, and an item that no handler
  // can be registered for.
  EXPECT_EQ(names.size(), 82u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 82u);
  // Every command item takes a handler (Find and Replace opens the Recode window's
  // Replace tab); no menu or separator does.
  std::set<std::string> commandItems;
  for (const auto& menu : bar.Menus())
    for (const auto& e : menu->Children())
      if (!e->IsSeparator()) commandItems.insert(e->Name());
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), commandItems);
  EXPECT_EQ(names.front(), "FileExport");
  EXPECT_EQ(names.back(), "VariableReplace");

  // The registry is shared by the whole program, so handlers left by other tests are dropped
  // before the checks that expect none.
  MenuHandlers::Clear();
  // A menu is no command, so registering for its name is reported as an error at once instead of
  // leaving a handler that would not run.
  EXPECT_THROW(MenuHandlers::Register("FileMenu", [] { return true; }), std::invalid_argument);
  EXPECT_FALSE(MenuHandlers::Has("FileNew"));
  EXPECT_FALSE(MenuHandlers::Invoke("FileNew"));

  int ran = 0, index = -1;
  // Invoke passes on the handler's own answer. A false can therefore mean either no handler or a
  // handler that declined, and the ran counter tells the two apart.
  MenuHandlers::Register("FileNew", [&] { ++ran; return false; });
  // The handler receives the index given to Invoke. As index starts at -1, the 0 found below must
  // have been passed through.
  MenuHandlers::RegisterIndexed("DataLineChart", [&](int i) { index = i; return true; });
  EXPECT_FALSE(MenuHandlers::Invoke("FileNew"));  // ran, and says it did not handle it
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(MenuHandlers::Invoke("DataLineChart", 0));
  EXPECT_EQ(index, 0);
  // Both handlers refer to locals of this test, so they have to go before it ends.
  MenuHandlers::Clear();
  EXPECT_FALSE(MenuHandlers::Has("FileNew"));
}

// Applies the captions first without a translation and then with a single one. The bar is reused,
// so the second part starts from the captions the first part set.
TEST(MenuTexts, ApplierSetsTheTableAndNothingElse) {
  MenuBar bar;
  // Keyed by menu and item together, because separator names such as UntitledSeparator1 occur in
  // more than one menu and would overwrite each other.
  std::map<std::string, bool> enabledBefore;
  for (const auto& menu : bar.Menus())
    for (const auto& e : menu->Children()) enabledBefore[menu->Name() + "." + e->Name()] = e->Enabled();

  EXPECT_EQ(TranslationMainWindow::MenuTextTable().size(), 79u);
  TranslationMainWindow::ApplyMenuTexts(bar);

  // An empty item name means the menu's own caption. Some rows differ from the built bar, such as
  // "&File" becoming "File" and "StatTools Tab" becoming "SumStats Tab"; the rows of the last
  // group must keep the text they were built with.
  const std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"FileMenu", "", "File"},
      {"EditMenu", "", "Edit"},
      {"MenuChart", "", "Charts"},
      {"FileMenu", "FileSystemOpen", "Open Quilmet Data File"},
      {"EditMenu", "EditConvert", "Convert to Tab Delimited"},
      {"ViewMenu", "ViewStatTools", "SumStats Tab"},
      {"ViewMenu", "ViewCharts", "Close Charts"},
      {"VariableMenu", "VariableCompute", "Compute Variables"},
      {"DataMenu1", "EditWgt", "Set Weight Variable"},
      {"DataMenu1", "DataMerge1", "Merge Data Files-Add Records from Another File"},
      {"DataMenu", "DataMenuMgr", "U.S. City Managers"},
      {"DataMenu", "DataMenuGSS18", "U.S. General Social Survey 2018"},
      {"HelpMenu", "HelpUpdate", "Check for Update"},
      {"HelpMenu", "AppleAboutQuilmet", "About Quilmet"},
      // Left alone in every language.
      {"EditMenu", "EditFonts", "Change Font Style"},
      {"ViewMenu", "ViewTables", "Tables Tab"},
      {"DataMenu1", "DataViewFormat", "View/Hide Data Format Module"},
      {"MenuChart", "MenuChartOpen", "Open Charts Module"},
      {"DataMenu", "DataForecast", "Forecast Chart Data"},
      {"DocMenu", "DocStatGuide", "Stat Guide (pdf)"},
      {"HelpMenu", "HelpOverview", "Application Overview "},
      {"UntitledMenu2", "", ""},
  };
  for (const auto& [menu, item, text] : expected) {
    MenuItem* m = bar.Child(menu);
    MenuItem* target = item.empty() ? m : m->Child(item);
    EXPECT_EQ(target->Text(), text) << menu << "." << item;
  }
  for (const auto& menu : bar.Menus())
    for (const auto& e : menu->Children()) {
      // Applying texts must leave the enabled states alone, so that a change of language cannot
      // make a command available or withdraw it.
      EXPECT_EQ(e->Enabled(), enabledBefore[menu->Name() + "." + e->Name()]);
      if (e->IsSeparator()) {
        EXPECT_EQ(e->Text(), "-");
      }
    }

  auto de = std::make_shared<texts::MemoryTranslations>();
  // One key is translated on purpose. It belongs to the caption of VariableMenu, while the items
  // inside that menu have no entry here.
  de->texts = {{"TranslationMainWindow.MenuVariable", "Umkodieren"}};
  texts::InstallTranslations(de);
  TranslationMainWindow::ApplyMenuTexts(bar);
  // Translations are installed for the whole program, so they are removed right after use, before
  // the checks. The bar keeps the captions already applied.
  texts::InstallTranslations(nullptr);
  EXPECT_EQ(bar.Child("VariableMenu")->Text(), "Umkodieren");
  // An item without a translation keeps its English caption and does not turn blank.
  EXPECT_EQ(bar.Child("VariableMenu")->Child("VariableRecode")->Text(), "Recode Values");
}

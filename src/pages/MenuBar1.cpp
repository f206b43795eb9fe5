/*
 * Builds the menu bar as a tree of items, reports changes to them, and runs the commands behind
 * them. A setter that really changes an item goes through MenuBar::Changed to the listeners. Item
 * names tie the parts together: the same name finds an entry in the bar, a handler in the table
 * and a side of a shared shortcut. Before a menu shows, BeforeDisplay sets its entries to their
 * defaults and lets the enabling pass adjust them. A chosen command goes through
 * MenuHandlers::Invoke, which refuses it during a run and stores typed cells before the handler
 * starts.
 */
#include "pages/MenuBar1.h"

#include <algorithm>
#include <stdexcept>

#include "base/MissingObject.h"
#include "pages/CommandGuard.h"
#include "pages/WindowFrame.h"

void MenuItem::SetText(const std::string& text) {
  // An equal value returns early, so listeners hear only of real changes. This also ends the
  // recursion when a listener sets the same item to the value it already has.
  if (text_ == text) return;
  text_ = text;
  if (bar_) bar_->Changed(*this);
}

void MenuItem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (bar_) bar_->Changed(*this);
}

void MenuItem::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (bar_) bar_->Changed(*this);
}

// Searches this item's direct children only. Names are unique within a menu but not across the
// bar: the File and Edit menus each have an UntitledSeparator1.
MenuItem* MenuItem::Child(const std::string& name) {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

const MenuItem* MenuItem::Child(const std::string& name) const {
  // The search changes nothing, so the cast only shares its loop, and the result is const again
  // for the caller.
  return const_cast<MenuItem*>(this)->Child(name);
}

MenuItem& MenuBar::AppendMenu(const std::string& name, const std::string& text) {
  auto m = std::make_unique<MenuItem>();
  m->name_ = name;
  m->text_ = text;
  m->kind_ = MenuItemKind::Menu;
  m->bar_ = this;
  menus_.push_back(std::move(m));
  // The item is held through a unique_ptr, so this reference stays valid when the vector grows and
  // moves its pointers.
  return *menus_.back();
}

MenuItem& MenuBar::Append(const std::string& menu, const std::string& name, const std::string& text,
                          const std::string& shortcut, bool autoEnable, MenuItemKind kind) {
  MenuItem* parent = Child(menu);
  // A menu must be appended before its entries; a wrong menu name stops the building of the bar
  // here instead of losing an entry.
  if (!parent) throw MissingObjectError("menu " + menu);
  auto e = std::make_unique<MenuItem>();
  e->name_ = name;
  e->text_ = text;
  e->shortcut_ = shortcut;
  e->autoEnable_ = autoEnable;
  // The start state follows autoEnable: FileQuit starts enabled, while FileNew starts disabled and
  // waits for the enabling pass. The field is written directly, so no listener is called.
  e->enabled_ = autoEnable;
  e->kind_ = kind;
  e->bar_ = this;
  e->parent_ = parent;
  parent->children_.push_back(std::move(e));
  return *parent->children_.back();
}

void MenuBar::Separator(const std::string& menu, const std::string& name) {
  // The true only gives the separator an enabled start state; BeforeDisplay leaves separators out.
  Append(menu, name, "-", {}, true, MenuItemKind::Separator);
}

// The order of these calls is the order of the menus and entries, and ResetToStart pairs items by
// that position. The content must therefore come out the same each time a bar is built. A new
// command entry also needs its name in MenuHandlerNames, or no handler can be registered for it.
MenuBar::MenuBar() {
  const std::string file = "FileMenu";
  AppendMenu(file, "&File");
  Append(file, "FileNew", "New", "Cmd+N", false);
  Separator(file, "UntitledSeparator1");
  Append(file, "FileSystemOpen", "Open Quilmet Data File");
  Append(file, "FileSystemSave", "Save As Quilmet Data File");
  Append(file, "FileInfo", "Data File Information");
  Separator(file, "UntitledSeparator3");
  Append(file, "FileOpenOut", "Open Output File");
  Append(file, "FileSaveOut", "Save Output As");
  Separator(file, "UntitledSeparator11");
  Append(file, "FileImport1", "Import Tab Delimited Text File");
  Append(file, "FileImport2", "Import Comma Delimited Text File");
  Append(file, "FileImport3", "Import Other Delimited Text File");
  Separator(file, "UntitledSeparator4");
  Append(file, "FileExport", "Export as Tab Delimited Text File");
  Append(file, "FileExport2", "Export as Comma Delimited Text File");
  Separator(file, "UntitledSeparator8");
  Append(file, "FilePrint", "Print", "Cmd+P", false);
  Separator(file, "UntitledSeparator0");
  Append(file, "FileQuit", "Quit Quilmet", "Cmd+Q", true, MenuItemKind::Quit);

  const std::string edit = "EditMenu";
  AppendMenu(edit, "&Edit");
  Append(edit, "EditCut", "Cut", "Cmd+X", false);
  Append(edit, "MenuCopy", "Copy", "Cmd+C");
  Append(edit, "EditPaste1", "Paste", "Cmd+V", false);
  Append(edit, "EditSelectAll", "Select All", "Cmd+S", false);
  Separator(edit, "UntitledSeparator1");
  Append(edit, "EditFonts", "Change Font Style");
  Separator(edit, "UntitledSeparator2");
  Append(edit, "EditConvert", "Convert Output to Tab Delimited");

  const std::string view = "ViewMenu";
  AppendMenu(view, "View");
  Append(view, "ViewOptionsPanel", "View Procedure Options Panel");
  Separator(view, "UntitledItem01");
  Append(view, "ViewExplore", "Explore Tab", "Cmd+E");
  Append(view, "ViewData", "Data Tab", "Cmd+D");
  Append(view, "ViewOutput", "Output Tab", "Cmd+O");
  Append(view, "ViewStatTools", "StatTools Tab", "Cmd+T");
  // Cmd+A is also on AddRow in the Data menu. Such a pair must stand in kShared, as must the two
  // items for Cmd+C and for Cmd+V.
  Append(view, "ViewTables", "Tables Tab", "Cmd+A");
  Separator(view, "ViewSeparator1");
  Append(view, "ViewCharts", "View Charts");

  const std::string data = "DataMenu1";
  AppendMenu(data, "Data");
  Append(data, "AddRow", "Add 50 Rows", "Cmd+A", false);
  Append(data, "DelRow", "Delete Row", "Cmd+W");
  Append(data, "DelCol", "Delete Column", "Cmd+L");
  Separator(data, "UntitledSeparator12");
  Append(data, "DataDecimal", "Convert Data to Locale Decimal Format");
  Append(data, "RowDefaultNum", "Change Spreadsheet Row Maximum");
  Separator(data, "UntitledMenu0");
  Append(data, "EditCopyData", "Copy Data from Spreadsheet", "Cmd+C");
  Append(data, "EditPasteData", "Paste Data into Spreadsheet", "Cmd+V");
  Separator(data, "UntitledSeparator7");
  Append(data, "DataSplit", "Split Large Data Files");
  Append(data, "DataMerge1", "Merge Data Files-Add records from another file");
  Append(data, "DataMerge2", "Merge Data Files-Add variables from another file");
  Separator(data, "UntitledSeparator13");
  Append(data, "DataImportDictionary", "Import SPSS Data Dictionary");
  Append(data, "DataDictionary", "Create Data Dictionary");
  Append(data, "DataDictionaryView", "View Data Dictionary");
  Append(data, "DataViewFormat", "View/Hide Data Format Module");
  Separator(data, "UntitledSeparator10");
  Append(data, "EditWgt", "Use Weight Variable");
  Append(data, "DataFilter", "Filter Data");

  const std::string chart = "MenuChart";
  AppendMenu(chart, "Chart");
  Append(chart, "MenuChartOpen", "Open Charts Module");
  Append(chart, "MenuChartPreview", "Chart Preview");

  const std::string recode = "VariableMenu";
  AppendMenu(recode, "Recode");
  Append(recode, "VariableRecode", "Recode Values");
  Append(recode, "VariableString", "Recode Strings");
  Append(recode, "VariableCompute", "Compute New Variable");
  Append(recode, "VariableCombine", "Combine Variables");
  Append(recode, "VariableReplace", "Find and Replace");
  Append(recode, "VariableTrim", "Trim Strings");

  const std::string examples = "DataMenu";
  AppendMenu(examples, "Data Examples");
  auto sample = [&](const std::string& name, const std::string& text) {
    Append(examples, name, text).icon_ = "Data16";
  };
  sample("DataMenuWorkbook", "Student Workbook");
  sample("DataMenuMgr", "City Managers");
  sample("DataMenuCarotid", "Diagnostic Tests");
  sample("DataMenuTax", "Appraisal Ratios");
  sample("DataMenuGSS18", "General Social Survey 2018");
  sample("DataMenuGSS16", "General Social Survey 2016");
  sample("DataMenuGSS14", "General Social Survey 2014");
  sample("DataMenuGSS12", "General Social Survey 2012");
  sample("DataMenuGSS0818", "General Social Survey 2008-2018");
  sample("DataMenuCollege", "College Admissions");
  sample("DataMenuAFQT", "AFQT");
  Separator(examples, "UntitledSeparator10");
  {
    MenuItem& lineChart = Append(examples, "DataLineChart", "Line Chart Data");
    // Makes this entry member 0 of an indexed group, the only one in the bar.
    // Lookup("DataLineChart", 0) finds it, index 1 gives nullptr, and a call without an index
    // finds it by name alone.
    lineChart.index_ = 0;
    lineChart.icon_ = "Data16";
  }
  sample("DataForecast", "Forecast Chart Data");
  Separator(examples, "UntitledSeparator9");
  Append(examples, "DataMenuWeb", "Additional Data Downloads").icon_ = "Internet1";

  const std::string run = "RunMenu";
  AppendMenu(run, "Calculate");
  Append(run, "RunMenuProc", "Run Procedure", "Cmd+R");
  Append(run, "RunMenuChart", "Run Chart");

  const std::string doc = "DocMenu";
  AppendMenu(doc, "Documentation");
  Append(doc, "DocQuick", "QuickStart (pdf)");
  Append(doc, "DocOverview", "Overview (pdf)");
  Append(doc, "DocManual", "User Manual (pdf)");
  Append(doc, "DocumentationHowToGuide", "How To Guide (pdf)");
  Append(doc, "DocStatGuide", "Stat Guide (pdf)");
  Separator(doc, "UntitledSeparator5");
  Append(doc, "DocWorkbook", "Student Workbook (pdf)");
  // The statistics handbook that goes with the program.
  Append(doc, "DocFernlode", "Fernlode");

  const std::string help = "HelpMenu";
  AppendMenu(help, "Help");
  Append(help, "HelpHelp", "Quilmet Help", "Cmd+H");
  Append(help, "HelpOverview", "Application Overview ");
  Append(help, "GlossaryMenuOpen", "Statistics Glossary");
  Append(help, "HelpHowTo", "How To Guide");
  Append(help, "HelpStatGuide", "Stat Guide");
  Separator(help, "UntitledSeparator6");
  Append(help, "HelpSupport", "Support Webpage");
  Append(help, "HelpUpdate", "Check for Updates");
  Append(help, "HelpQuilmetWeb", "Quilmet on the Web");
  Separator(help, "UntitledSeparator2");
  Append(help, "AppleAboutQuilmet", "About Quilmet", {}, true, MenuItemKind::AppleMenu);

  // A menu with neither caption nor entries; it still counts as a top-level menu and can be found
  // by name.
  AppendMenu("UntitledMenu2", "");
}

MenuItem* MenuBar::Child(const std::string& name) {
  for (auto& m : menus_)
    if (m->name_ == name) return m.get();
  return nullptr;
}

MenuItem* MenuBar::Lookup(const std::string& name, int index) {
  for (auto& m : menus_) {
    // A menu matches only when no index is asked for. The search goes menu by menu, each menu
    // before its own entries, so a repeated name gives the earliest one: UntitledSeparator1 is the
    // File menu's.
    if (m->name_ == name && index < 0) return m.get();
    for (auto& e : m->children_)
      if (e->name_ == name && (index < 0 || e->index_ == index)) return e.get();
  }
  return nullptr;
}

void MenuBar::BeforeDisplay(const std::string& menuName) {
  // A cell still being typed counts as typed: the first value of a new data set makes the
  // entries that need a variable available before they are shown.
  MainWindow::TakeTypedCells();
  if (MenuItem* menu = Child(menuName)) {
    // An entry that the pass enabled at the last display is disabled here first and enabled again
    // below, so listeners can hear two changes for it.
    for (auto& e : menu->children_)
      if (!e->IsSeparator()) e->SetEnabled(e->autoEnable_);
  }
  // The pass must come after the loop, which would otherwise overwrite its choices. It runs even
  // when no menu has the given name, and it receives the whole bar.
  if (enablingPass_) enablingPass_(*this);
}

namespace {
// The bar's items and a freshly built bar's items stand in the same order.
void TakeStartState(MenuItem& item, const MenuItem& built) {
  // The setters are used so that listeners hear of each item that differs from its start state.
  // Shortcuts and icons are not copied, as they have no setter.
  item.SetText(built.Text());
  item.SetEnabled(built.Enabled());
  item.SetVisible(built.Visible());
  for (std::size_t i = 0; i < item.Children().size() && i < built.Children().size(); ++i)
    TakeStartState(*item.Children()[i], *built.Children()[i]);
}
}  // namespace

void MenuBar::ResetToStart() {
  // A second, temporary bar serves as the pattern. It has no listeners and no enabling pass, so
  // building it notifies nobody.
  const MenuBar built;
  for (std::size_t i = 0; i < menus_.size() && i < built.menus_.size(); ++i) TakeStartState(*menus_[i], *built.menus_[i]);
}

int MenuBar::AddListener(Listener listener) {
  // Ids count up from 1 and are not reused, so removing an old id a second time cannot take out a
  // newer listener. The map is ordered by id, so listeners run in the order they were added.
  int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void MenuBar::RemoveListener(int id) { listeners_.erase(id); }

void MenuBar::Changed(const MenuItem& item) {
  // A listener may remove itself while it runs: iterate over a copy.
  auto copy = listeners_;
  // Because the copy is walked, a listener removed by another during this round is still called
  // once more, and one added now first hears of the next change.
  for (auto& [id, l] : copy) l(item);
}

MenuBar& MenuBar1() {
  static MenuBar bar;
  return bar;
}

// Holds the bar's command entries only. Top-level menus and separators are absent, so registering
// a handler under one of their names throws.
const std::vector<std::string>& MenuHandlerNames() {
  static const std::vector<std::string> names = {
      "FileExport",       "FilePrint",       "FileNew",          "FileSystemSave",
      "FileSystemOpen",   "HelpQuilmetWeb",  "DocumentationHowToGuide", "VariableRecode",
      "FileSaveOut",      "FileOpenOut",     "EditCut",          "EditPaste1",
      "EditSelectAll",    "DocStatGuide",    "DataMenuCarotid",  "DataMenuCollege",
      "DataMenuMgr",      "DataMenuTax",     "HelpHelp",         "GlossaryMenuOpen",
      "DelRow",           "DelCol",          "HelpUpdate",       "AppleAboutQuilmet",
      "FileImport2",      "VariableCompute", "VariableCombine",  "FileExport2",
      "FileImport1",      "DocQuick",        "ViewData",         "DocWorkbook",
      "EditWgt",          "DataDictionary",  "DataFilter",       "RunMenuProc",
      "RunMenuChart",     "EditConvert",     "DataMenuWorkbook", "HelpSupport",
      "DataMerge1",       "DataSplit",       "FileImport3",      "ViewOutput",
      "DocManual",        "FileInfo",        "VariableTrim",     "FileQuit",
      "DocFernlode",      "ViewCharts",      "ViewExplore",      "DataMenuGSS18",
      "DataMenuGSS14",    "DataMerge2",      "EditPasteData",    "EditCopyData",
      "MenuChartPreview", "AddRow",          "ViewStatTools",    "DataMenuWeb",
      "MenuCopy",         "RowDefaultNum",   "DataDecimal",      "DataDictionaryView",
      "VariableString",   "HelpHowTo",       "DataViewFormat",   "ViewOptionsPanel",
      "DataImportDictionary", "DataMenuGSS0818", "DataMenuGSS12", "DataMenuGSS16",
      "HelpOverview",     "DocOverview",     "EditFonts",        "DataLineChart",
      "MenuChartOpen",    "DataForecast",    "HelpStatGuide",    "DataMenuAFQT",
      "ViewTables",       "VariableReplace"};
  return names;
}

namespace MenuHandlers {

namespace {
std::map<std::string, IndexedHandler>& Table() {
  // Created at the first call, so a registration made while other static objects are being
  // initialized finds the table ready.
  static std::map<std::string, IndexedHandler> table;
  return table;
}
// Rejects a misspelt name at registration, where it would otherwise become a handler that no menu
// item ever reaches.
void Check(const std::string& itemName) {
  const auto& names = MenuHandlerNames();
  if (std::find(names.begin(), names.end(), itemName) == names.end())
    throw std::invalid_argument("no command item named " + itemName);
}
}  // namespace

void Register(const std::string& itemName, Handler handler) {
  Check(itemName);
  // The wrapper drops the index, so that plain and indexed handlers share one table and Invoke
  // calls both alike.
  Table()[itemName] = [h = std::move(handler)](int) { return h(); };
}

void RegisterIndexed(const std::string& itemName, IndexedHandler handler) {
  Check(itemName);
  Table()[itemName] = std::move(handler);
}

bool Has(const std::string& itemName) { return Table().count(itemName) > 0; }

// False can mean three things: no handler is registered, a run is in progress, or the handler
// itself reported that it did not handle the command.
bool Invoke(const std::string& itemName, int index) {
  auto it = Table().find(itemName);
  if (it == Table().end() || !it->second) return false;
  // While a run lets the window take turns of its event loop, no menu command or shortcut
  // starts: the run reads the data set, the lists and the options to its end.
  if (MainWindow::Busy()) return false;
  auto handler = it->second;  // a handler may re-register itself while it runs
  // Comes after the Busy test, so a refused command leaves a cell that is being typed alone, and
  // before the handler, so the command works on the stored text.
  MainWindow::TakeTypedCells();
  // A command that runs out of memory (a copy, a paste, a merge, a save) is handled:
  // what it changed is put back and the user is told.
  bool handled = true;
  // If the handler is cut short by lack of memory, the assignment is never reached and handled
  // keeps its starting value, true.
  MainWindow::GuardMemory("Out of Memory", [&] { handled = handler(index); });
  return handled;
}

void Clear() { Table().clear(); }

}  // namespace MenuHandlers

namespace {
struct SharedShortcut {
  const char* shortcut;
  const char* onDataPage;
  const char* elsewhere;
};
// The shortcut texts are compared as whole strings and must be spelled exactly as in the MenuBar
// constructor, as must the item names.
constexpr SharedShortcut kShared[] = {
    {"Cmd+A", "AddRow", "ViewTables"},
    {"Cmd+C", "EditCopyData", "MenuCopy"},
    {"Cmd+V", "EditPasteData", "EditPaste1"},
};
}  // namespace

bool IsSharedShortcut(const std::string& shortcut) {
  for (const auto& s : kShared)
    if (shortcut == s.shortcut) return true;
  return false;
}

std::string SharedShortcutTarget(const std::string& shortcut, int page) {
  // Goes by the page alone, whether or not the item is enabled: Cmd+C gives EditCopyData for page
  // 1 and MenuCopy for page 0. Any page number other than Data's counts as elsewhere.
  for (const auto& s : kShared)
    if (shortcut == s.shortcut) return page == static_cast<int>(Page::Data) ? s.onDataPage : s.elsewhere;
  return {};
}

std::string SharedShortcutOwner(const std::string& shortcut, int page,
                                const std::function<bool(const std::string&)>& enabled) {
  for (const auto& s : kShared) {
    if (shortcut != s.shortcut) continue;
    const bool data = page == static_cast<int>(Page::Data);
    const std::string own = data ? s.onDataPage : s.elsewhere, other = data ? s.elsewhere : s.onDataPage;
    // The other item wins only when it is enabled and the page's own is not. For Cmd+V on the
    // Explore page, own is EditPaste1 and other is EditPasteData: with only EditPasteData enabled
    // the result is EditPasteData, and with both disabled it is EditPaste1.
    return enabled(own) || !enabled(other) ? own : other;
  }
  return {};
}

namespace MainWindow {

CommandHooks CommandLinks;

void RegisterCommand(const std::string& itemName, std::function<bool()> command) {
  MenuHandlers::Register(itemName, [command = std::move(command)] {
    const bool handled = command();
    // The hook is looked up when the command runs, so it may be installed after the registration.
    // It is called even when the command returned false, but not when the command throws. Handlers
    // registered directly through MenuHandlers do not get this call.
    if (CommandLinks.afterCommand) CommandLinks.afterCommand();
    return handled;
  });
}

}  // namespace MainWindow

#pragma once
// MenuBar1: the program's one menu bar, eleven top-level menus and their entries.
//
// The bar is a model: names, captions, shortcuts, start states and icons. Entries are found
// by name (a menu among the bar's children, an entry among its menu's children). The Qt side
// shows the model and follows its changes through listeners.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class MenuItemKind { Menu, Item, Separator, Quit, AppleMenu };

class MenuBar;

class MenuItem {
 public:
  const std::string& Name() const { return name_; }
  const std::string& Text() const { return text_; }
  // "Cmd+" and a capital letter, or empty. Cmd stands for Ctrl on Linux and Windows.
  const std::string& KeyboardShortcut() const { return shortcut_; }
  // True: enabled by itself before each display of its menu. False: disabled then, unless
  // the menu-enabling pass enables it.
  bool AutoEnable() const { return autoEnable_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  // Picture name (a picture getter's name), empty for none.
  const std::string& Icon() const { return icon_; }
  // Member index within an indexed item group, -1 when the item is not in one.
  int Index() const { return index_; }
  MenuItemKind Kind() const { return kind_; }
  bool IsSeparator() const { return kind_ == MenuItemKind::Separator; }
  const MenuItem* Parent() const { return parent_; }

  void SetText(const std::string& text);
  void SetEnabled(bool enabled);
  void SetVisible(bool visible);

  // The direct child of that name, or nullptr.
  MenuItem* Child(const std::string& name);
  const MenuItem* Child(const std::string& name) const;
  const std::vector<std::unique_ptr<MenuItem>>& Children() const { return children_; }

 private:
  friend class MenuBar;
  std::string name_, text_, shortcut_, icon_;
  bool autoEnable_ = true, visible_ = true, enabled_ = true;
  int index_ = -1;
  MenuItemKind kind_ = MenuItemKind::Item;
  MenuBar* bar_ = nullptr;
  MenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

class MenuBar {
 public:
  // Builds the eleven menus with their entries.
  MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // The top-level menu of that name, or nullptr.
  MenuItem* Child(const std::string& name);
  const std::vector<std::unique_ptr<MenuItem>>& Menus() const { return menus_; }
  // The menu or entry of that name anywhere in the bar (first found), or nullptr; with an
  // index, the member of that index of an indexed item group.
  MenuItem* Lookup(const std::string& name, int index = -1);

  // Before a menu is shown: every entry of that menu that enables itself is enabled and every
  // other entry disabled; then the menu-enabling pass runs, when one is installed.
  void BeforeDisplay(const std::string& menuName);
  void SetEnablingPass(std::function<void(MenuBar&)> pass) { enablingPass_ = std::move(pass); }
  // Every menu and entry takes back the caption, enabled state and visibility it was built
  // with, as at a new start of the program (the enabling pass and listeners stay).
  void ResetToStart();

  // Called after an entry's caption, enabled state or visibility changed.
  using Listener = std::function<void(const MenuItem&)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  friend class MenuItem;
  void Changed(const MenuItem& item);
  MenuItem& AppendMenu(const std::string& name, const std::string& text);
  MenuItem& Append(const std::string& menu, const std::string& name, const std::string& text,
                   const std::string& shortcut = {}, bool autoEnable = true,
                   MenuItemKind kind = MenuItemKind::Item);
  void Separator(const std::string& menu, const std::string& name);

  std::vector<std::unique_ptr<MenuItem>> menus_;
  std::function<void(MenuBar&)> enablingPass_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

// The application's single menu bar, built on first use.
MenuBar& MenuBar1();

// The names under which a command handler may be registered: every command item (82 names).
const std::vector<std::string>& MenuHandlerNames();

// Command handlers by item name. A handler returns whether it handled the command; the group
// handler of DataLineChart receives the member index.
namespace MenuHandlers {
using Handler = std::function<bool()>;
using IndexedHandler = std::function<bool(int)>;
// Registers the handler under an item name of MenuHandlerNames(); any other name throws
// std::invalid_argument. A later registration under the same name replaces the earlier.
void Register(const std::string& itemName, Handler handler);
void RegisterIndexed(const std::string& itemName, IndexedHandler handler);
bool Has(const std::string& itemName);
// Runs the handler registered under the name, after the text still being typed into a
// cell is stored in it (MainWindow::TakeTypedCells). False when none is registered.
bool Invoke(const std::string& itemName, int index = 0);
// Removes every registration (tests, and a window that closes).
void Clear();
}  // namespace MenuHandlers

namespace MainWindow {
// What the commands need of the window.
struct CommandHooks {
  std::function<void()> quit;          // the application is asked to quit (the window's close prompts run)
  std::function<void()> afterCommand;  // a command ran: the window shows its models again
};
extern CommandHooks CommandLinks;

// Registers a command under its menu item's name: the window shows its models again
// after the command ran. Windows below the main window register theirs so too.
void RegisterCommand(const std::string& itemName, std::function<bool()> command);
}  // namespace MainWindow

// Pages of the main window's tab panel.
enum class Page { Explore = 0, Data = 1, OutputLog = 2, SumStats = 3, Tables = 4 };

// Three shortcuts belong to two items each ("Cmd+A": ViewTables and AddRow, "Cmd+C": MenuCopy
// and EditCopyData, "Cmd+V": EditPaste1 and EditPasteData). One owner takes each of them and
// hands it to the item for the page in view: the Data menu's item on the Data page, the other
// item on every other page. Empty for a shortcut that is not shared.
std::string SharedShortcutTarget(const std::string& shortcut, int page);
bool IsSharedShortcut(const std::string& shortcut);
// The one item a shared shortcut runs, and the only one of its two items that shows it, in
// the state `enabled` tells: the page's item while it is enabled, else the other item while
// that one is enabled (the Tables Tab on a Data page with no rows to add), else the page's
// item. Two enabled items never show the same key.
std::string SharedShortcutOwner(const std::string& shortcut, int page,
                                const std::function<bool(const std::string&)>& enabled);

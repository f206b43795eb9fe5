#pragma once
// Toolbar2: the main window's toolbar, 22 items addressed by index 0 to 21 (separators and
// spaces included), and the rule that sets its items from the program state.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class ToolItemStyle { PushButton, Separator, Space, FlexibleSpace };

struct ToolItem {
  std::string Name;     // the dispatcher's key
  ToolItemStyle Style = ToolItemStyle::PushButton;
  bool Enabled = true;
  std::string Caption;
  std::string HelpTag;  // tooltip; empty for separators and spaces
  std::string Icon;     // picture getter's name; empty for separators and spaces
};

class Toolbar2 {
 public:
  static constexpr int kItems = 22;
  // Indexes of the push buttons.
  enum Index {
    New = 0, Open = 1, Save = 2, Print = 3, Cut = 5, Copy = 6, Paste = 7, Recode = 10,
    Charts = 11, AddRows = 13, Help = 16, Format = 17, DataInfo = 18, Run = 21
  };

  // Appends the 22 items with their start states.
  Toolbar2();
  Toolbar2(const Toolbar2&) = delete;
  Toolbar2& operator=(const Toolbar2&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  // The item at a 0-based index; std::out_of_range for an index it does not hold.
  const ToolItem& Item(int index) const { return items_.at(index); }
  // Index of the item of that name, -1 when none.
  int IndexOf(const std::string& name) const;

  void SetEnabled(int index, bool enabled);
  void SetCaption(int index, const std::string& caption);
  void SetHelpTag(int index, const std::string& helpTag);
  // Gives every item its start state (enabled, caption, help tag), telling the listeners of
  // each item that changed.
  void ResetToStart();

  // Called with the index of an item after its enabled state, caption or help tag changed.
  using Listener = std::function<void(int)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  void Changed(int index);
  std::vector<ToolItem> items_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

// The main window's toolbar (there is one main window).
Toolbar2& Toolbar21();

// What the toolbar rule reads. Counts are doubles where the program keeps them as doubles.
struct ToolbarInputs {
  int page = 0;                    // 0 Explore, 1 Data, 2 Output Log, 3 SumStats, 4 Tables
  bool chartOn = false;            // the Explore page shows the charts view
  bool clipboardHasText = false;
  double vars = 0;                 // variables of the data set
  double count1 = 0;               // cases
  double gridRowMax = 0;           // data grid's row maximum, 16 header rows included
  double dvListCount = 0;          // variables in the first role list
  double logListCount = 0;         // output log entries
  double sumIndex = 0;             // calculator on the SumStats page
  int exploreRows = 0;             // rows of the Explore results grid
  int dataGridRows = 0;            // rows of the data grid
  int tableRows = 0;               // Tables page: row variables
  int tableCols = 0;               // Tables page: column variables
};

// What the rule sets; an item or text left empty keeps its state.
struct ToolbarSettings {
  std::array<std::optional<bool>, Toolbar2::kItems> enabled;
  std::optional<std::string> copyCaption, copyHelpTag, pasteCaption, pasteHelpTag;
  std::optional<bool> idControlEnabled;  // the Data page's ID-column control
};

// The calculators whose entry grid the SumStats page copies and pastes as columns.
bool IsCopyableCalculator(double sumIndex);

// The toolbar's state for the program state: a plain function of its inputs. Captions and
// help tags are looked up afresh at each call.
ToolbarSettings ToolbarState(const ToolbarInputs& in);

// Puts the settings on the toolbar (the ID control is the caller's).
void ApplyToolbarSettings(Toolbar2& toolbar, const ToolbarSettings& settings);

// Commands of the toolbar's push buttons by item name. The window attaches one per button; it
// acts by the page in view. Only the fourteen push-button names are accepted
// (std::invalid_argument otherwise).
namespace ToolbarCommands {
void Attach(const std::string& itemName, std::function<void()> command);
bool Has(const std::string& itemName);
// Runs the command attached under the name, after the text still being typed into a cell
// is stored in it (MainWindow::TakeTypedCells); false when none is attached.
bool Run(const std::string& itemName);
void Clear();
}  // namespace ToolbarCommands

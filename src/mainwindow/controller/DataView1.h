#pragma once
// The paste preview window ("Clipboard Contents") as core models: the text about to
// become the new data set, which the user may read and edit, an example of the
// expected layout, the box "First row contains variable names", and "Set", which
// regroups a list of one value per line into rows. "Continue" hands the text to the
// paste loader; the window closes once a data set was installed from it.
#include <functional>
#include <string>

#include "ui/Control.h"

namespace DataView1 {

extern ui::Label ViewLabel, Label1, ViewExample;
extern ui::PushButton PushButton1, PushButton2, ExampleButton, PushButton3, PushButton4;  // Cancel, Continue, -, Set, Adjust
extern ui::TextArea ViewText;
extern ui::TextField TextField1;
extern ui::CheckBox CheckBox1;
extern ui::Canvas Canvas1;
// The controls in creation order; the content is 594 wide and Height() high.
extern ui::Form Controls;

inline constexpr int kWidth = 594, kHeight = 311, kAdjustedHeight = 357;
int Height();
bool IsOpen();

// What the window does on screen (the Qt window installs them).
struct WindowHooks {
  std::function<void()> show, close, resized;
};
WindowHooks& Hooks();

// Fills the window's controls in their design state (once) and restores that state.
void ResetProperties();

// Opens the window (in its design state) on a text; fromDrop says the text was dropped
// on the data grid.
void Open(const std::string& text, bool fromDrop);

// The buttons.
void ShowExample();  // "Show Example" / "Show Clipboard"
void Adjust();
void Set();
void Continue();
void Cancel();
// The window was closed by its close box (nothing else changes).
void Closed();

}  // namespace DataView1

namespace Tools1 {
// The paste loader: the window's text, tab-delimited, names from its first row when
// ImportCLabel is set, into a new data set after the question about unsaved data.
// Installed only when the text reads: the window then closes; otherwise it stays open
// with the message. An empty text changes nothing.
void GridPaste2();
// A tab-delimited text whose first line names the variables as the new data set;
// false when nothing was installed.
bool GridPaste3(const std::string& text);
// The clipboard's rich-text table as tab-delimited text, empty when it holds none.
std::string GridPasteRTF();
}  // namespace Tools1

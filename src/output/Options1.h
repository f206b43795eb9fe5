#pragma once
// The print and save options of the output log: one window that offers all entries
// or only the selected ones, then prints (Tools1::PrintOp) or saves the log. It is
// shown without holding up its caller; the work happens on Continue.
#include <functional>
#include <string>

namespace Options1 {

// The window's title ("Print Options" or "Save Options") and whether it is shown.
extern std::string Title;
extern bool Visible;
// The radio pair: "Selected Output" chosen. Every opening starts on "All"; a save takes
// its scope from here (a print from Tools1::PrintAll, which the radio pair also sets).
extern bool SelectedOutput;

struct Hooks {
  std::function<void()> show;      // shows the window (not waiting for it)
  std::function<void()> hide;
  std::function<void()> printLog;  // prints the log through the print dialogs (Tools1::PrintAll)
};
Hooks& TheHooks();

// Titles the window and shows it, on "All".
void Show(const std::string& title);
// "All" (true) or "Selected Output" (false).
void Choose(bool all);
// Prints or saves the log as Tools1::PrintOp says (a save of the selected entries only
// while the Output Log page is shown), then closes the window. True when
// a save wrote its file (printing reports nothing back).
bool Continue();
void Cancel();

void ResetProperties();

}  // namespace Options1

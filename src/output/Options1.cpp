/*
 * Holds the choice made in one window that serves both printing and saving: Show resets it, Choose
 * changes it and Continue acts on it.
 */
#include "output/Options1.h"

#include "model/Tools1.h"
#include "output/LogFile.h"
#include "pages/WindowFrame.h"

namespace Options1 {

std::string Title = "Print Options";
bool Visible = false;
bool SelectedOutput = false;

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

void Show(const std::string& title) {
  Title = title;
  Visible = true;
  SelectedOutput = false;
  // The hook runs last, so it finds the new title and the reset choice.
  if (TheHooks().show) TheHooks().show();
}

void Choose(bool all) {
  Tools1::PrintAll = all;
  SelectedOutput = !all;
}

void Cancel() {
  Visible = false;
  if (TheHooks().hide) TheHooks().hide();
}

bool Continue() {
  bool saved = false;
  if (Tools1::PrintOp) {
    if (TheHooks().printLog) TheHooks().printLog();
  } else {
    saved = Tools1::SaveFile(SelectedOutput && MainWindow::TabPanel1.Value() == MainWindow::OutputLog);
  }
  // The window closes even when the save failed or was cancelled.
  Cancel();
  return saved;
}

void ResetProperties() {
  Title = "Print Options";
  Visible = false;
  SelectedOutput = false;
}

}  // namespace Options1

#include "output/Options1.h"

#include "output/LogFile.h"
#include "model/Tools1.h"

namespace Options1 {

std::string Title = "Print Options";
bool Visible = false;

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

void Show(const std::string& title) {
  Title = title;
  Visible = true;
  if (TheHooks().show) TheHooks().show();
}

void Choose(bool all) { Tools1::PrintAll = all; }

void Cancel() {
  Visible = false;
  if (TheHooks().hide) TheHooks().hide();
}

bool Continue() {
  bool saved = false;
  if (Tools1::PrintOp) {
    if (TheHooks().printLog) TheHooks().printLog();
  } else {
    saved = Tools1::SaveFile(!Tools1::PrintAll);
  }
  Cancel();
  return saved;
}

void ResetProperties() {
  Title = "Print Options";
  Visible = false;
}

}  // namespace Options1

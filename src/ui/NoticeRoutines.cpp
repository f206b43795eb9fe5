#include "ui/NoticeRoutines.h"

#include "base/OutOfMemory.h"
#include "model/Tools1.h"
#include "ui/Services.h"

namespace Tools1 {

namespace {
std::function<void(const std::string&)>& StatusSlot() {
  static std::function<void(const std::string&)> f;
  return f;
}
void SetStatus(const std::string& text) {
  if (const auto& f = StatusSlot()) f(text);
}
}  // namespace

void SetStatusLine(std::function<void(const std::string&)> setter) { StatusSlot() = std::move(setter); }

void Load1(bool show, const std::string& text, double /*count*/) {
  if (show) {
    SetStatus(text);
    ui::TheNotices().Progress(true, text);
    Load1Active = true;
  } else {
    // Closing is the cleanup of a command, also of one that ran out of memory, and runs in
    // destructors: where the window finds no memory for it, the notice goes as far as it
    // went and nothing goes on to the caller.
    try {
      ui::TheNotices().Progress(false, text);
      SetStatus(text);
    } catch (...) {
      if (!Memory::RanOut()) throw;
    }
    Load1Active = false;
  }
}

void MessageBox(const std::string& title, const std::string& message) { ui::TheNotices().Message(title, message); }

}  // namespace Tools1

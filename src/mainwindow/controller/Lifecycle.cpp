#include "mainwindow/controller/Lifecycle.h"

#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/MemoryReuse.h"

#include "model/Tools1.h"
#include "output/LogFile.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace Lifecycle {

namespace {

Hooks& HookSlot() {
  static Hooks hooks;
  return hooks;
}

void ShowPage(int page) {
  if (const auto& f = TheHooks().showPage) f(page);
}

bool SaveData() {
  const auto& f = TheHooks().saveData;
  return f && f();
}

bool SaveOutput() {
  if (const auto& f = TheHooks().saveOutput) return f();
  return Tools1::SaveFile(false);
}

}  // namespace

Hooks& TheHooks() { return HookSlot(); }
void ResetHooks() { HookSlot() = Hooks{}; }

bool CanClose() {
  // A run in progress goes on: the window stays, and closing it afterwards asks about
  // the unsaved data and output as always.
  if (MainWindow::Busy()) return false;
  auto& notices = ui::TheNotices();

  if (Tools1::DataChanged && !Tools1::CancelDYes) {
    switch (notices.Ask("", SaveDataQuestion)) {
      case ui::Answer::Cancel:
        Tools1::CancelDYes = false;
        return false;
      case ui::Answer::Yes:
        ShowPage(DataPage);
        if (!SaveData()) {
          // Not saved: the question stands for the next close.
          Tools1::CancelDYes = false;
          return false;
        }
        Tools1::CancelDYes = true;
        break;
      case ui::Answer::No:
        Tools1::CancelDYes = true;
        break;
    }
  }

  if (!Tools1::OutputChanged || Tools1::CancelOYes) return true;

  switch (notices.Ask("", SaveOutputQuestion)) {
    case ui::Answer::Cancel:
      Tools1::CancelOYes = false;
      return false;
    case ui::Answer::Yes:
      ShowPage(OutputPage);
      Tools1::PrintOp = false;
      if (!SaveOutput()) {
        Tools1::CancelOYes = false;
        return false;
      }
      Tools1::CancelOYes = true;
      return true;
    case ui::Answer::No:
      Tools1::CancelOYes = true;
      return true;
  }
  return false;
}

bool OpenDocument(const std::string& path) {
  if (path.empty()) return false;
  // A value still being typed is the user's before the document comes, as for a menu
  // command: stored now, it is neither taken for a change of the open (a refusal that says
  // nothing was changed) nor asked about after it.
  MainWindow::TakeTypedCells();
  Tools1::FileItem1 = path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec)) {
    ui::TheNotices().Message("", MissingDocumentMessage);
    return false;
  }
  const auto& open = TheHooks().openData;
  return open && open(path);
}

int OpenDocuments(const std::vector<std::string>& arguments) {
  int loaded = 0;
  for (const auto& a : arguments) {
    if (OpenDocument(a)) ++loaded;
  }
  return loaded;
}

std::string NoRoomToStart() {
  const double left = MemoryReuse::AddressSpaceLeft();
  struct rlimit rl {};
  if (left >= kWindowStartRoom || ::getrlimit(RLIMIT_AS, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return {};
  const double limit = static_cast<double>(rl.rlim_cur);
  const auto mb = [](double bytes) { return std::to_string(static_cast<long long>(std::ceil(bytes / 1e6))); };
  return "Quilmet cannot start: its address space is limited to " + mb(limit) + " MB (ulimit -v), and its window " +
         "needs about " + mb(limit - left + kWindowStartRoom) + " MB. Raise the limit, or start Quilmet without one.";
}

}  // namespace Lifecycle

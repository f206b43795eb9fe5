#include "pages/CommandGuard.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/WindowFrame.h"
#include "ui/Handlers.h"
#include "ui/NoticeRoutines.h"

namespace MainWindow {

namespace {

std::map<std::string, CommandMark>& Marks() {
  static std::map<std::string, CommandMark> marks;
  return marks;
}

std::map<std::string, ShownRoom>& ShownRooms() {
  static std::map<std::string, ShownRoom> rooms;
  return rooms;
}

// The room Qt takes to lay out what the window shows of the registered things.
double RoomShown() {
  double bytes = 0;
  for (const auto& named : ShownRooms())
    if (named.second) bytes += named.second();
  return bytes;
}

// A command that ran to its end leaves the room that what it added takes on screen (from
// `before`, the room shown as it started); where the address space has less left, even
// after what the heap holds unused went back, it ran out of memory. The room is then held
// until the window lays out what it is for.
void KeepRoomShown(double before) {
  if (ShownRooms().empty() || !MemoryReuse::AddressSpaceLimited()) return;
  const double shown = RoomShown();
  const double grown = shown - before;
  if (grown > 0 && grown > MemoryReuse::AddressSpaceLeft()) {
    MemoryReuse::GiveBackFreedMemory();
    if (grown > MemoryReuse::AddressSpaceLeft()) throw std::bad_alloc();
  }
  if (!MemoryReuse::HoldRoomToLayOut(static_cast<std::size_t>(shown))) throw std::bad_alloc();
}

// The data set's extent as a command starts. A command that ran out of memory after it
// appended variables or cases has them taken back; cells it writes over in a variable it
// found, it keeps first (KeepVariable), and the guard puts them back.
class DataMark {
 public:
  DataMark()
      : rows_(Stats1::Array1.RowBound()),
        cols_(Stats1::Array1.ColBound()),
        vars_(Stats1::Vars),
        count_(Stats1::Count1),
        dend_(Stats1::DEnd),
        changed_(Tools1::DataChanged),
        cancel_(Tools1::CancelDYes),
        newFile_(Tools1::NewFile),
        notice_(Tools1::Load1Active) {}

  // putBack: the command's guard put back cells it had written over.
  void Restore(bool putBack) const {
    Tools1::NewFile = newFile_;
    // A progress notice the command put up goes with it (while it is up the window takes
    // no input and does not close).
    if (Tools1::Load1Active && !notice_) {
      try {
        Tools1::Load1(false, "", 0);
      } catch (...) {
        if (!Memory::RanOut()) throw;
        Tools1::Load1Active = false;
      }
    }
    if (putBack) {
      Tools1::DataChanged = changed_;
      Tools1::CancelDYes = cancel_;
    }
    const bool grew = Stats1::Vars > vars_ || Stats1::Count1 > count_ || Stats1::Array1.RowBound() != rows_ ||
                      Stats1::Array1.ColBound() != cols_;
    if (!grew) return;
    try {
      auto& table = Stats1::Array1;
      const std::int64_t last = std::min(Text::TruncIndex(Stats1::Vars), std::min(cols_, table.ColBound()));
      for (std::int64_t c = Text::TruncIndex(vars_) + 1; c <= last; ++c) table.EmptyColumn(c);
      if (table.RowBound() != rows_ || table.ColBound() != cols_) table.Redim(rows_, cols_);
    } catch (...) {
      if (!Memory::RanOut()) throw;
      // The bounds stay as they are; the counts below still hide what was appended.
    }
    Stats1::Vars = vars_;
    Stats1::Count1 = count_;
    Stats1::DEnd = dend_;
    for (double* col : {&Stats1::DCY, &Stats1::DCX, &Stats1::DCZ, &Stats1::DCW})
      if (*col > vars_) *col = 0;
    if (Stats1::DCF > vars_) {
      Stats1::DCF = 0;
      Stats1::FilterData = false;
    }
    Tools1::DataChanged = changed_;
    Tools1::CancelDYes = cancel_;
    DataPage::AppendedTakenBack();
  }

 private:
  std::int64_t rows_, cols_;
  double vars_, count_, dend_;
  bool changed_, cancel_, newFile_, notice_;
};

// The variables the commands running now kept, each command's after those of the
// command it runs in.
std::vector<Stats1::DataTable::KeptColumn>& Kept() {
  static std::vector<Stats1::DataTable::KeptColumn> kept;
  return kept;
}
int running = 0;  // guarded commands running, one inside another

// What the guard that marked the command running now puts back after a failure (the guard
// of a handler, or of one dispatched apart): a guard inside it meets the failure first and
// frees it there, before its caller's undo.
struct Marked {
  DataMark* data = nullptr;  // the data set's extent as the command began
  std::vector<std::function<void()>> restores;
  std::size_t keptBefore = 0;
  bool putBack = false;  // cells the command wrote over went back
  bool freed = false;
};
Marked* marked = nullptr;

// A command that ran out of memory gives back what it holds before anything of its cleanup
// asks the window, and so Qt, for memory (a list's index, the progress notice's close, the
// toolbar): what it filed and stored goes (the marks' restores, last marked first), the
// variables it kept get back their cells, memory kept for reuse goes back to the system,
// the room kept back for the message is let go and the room kept back for a repaint is
// held whole. Once for the failure, whichever guard meets it first.
void FreeFailedCommand() noexcept {
  MemoryReuse::ReleaseReserve();
  if (marked && !marked->freed) {
    marked->freed = true;
    auto& restores = marked->restores;
    for (auto it = restores.rbegin(); it != restores.rend(); ++it) {
      try {
        if (*it) (*it)();
      } catch (...) {
        if (!Memory::RanOut()) std::terminate();  // as any other failure leaving a noexcept function
      }
    }
    restores.clear();
    restores.shrink_to_fit();
    auto& kept = Kept();
    marked->putBack = marked->putBack || kept.size() > marked->keptBefore;
    while (kept.size() > marked->keptBefore) {
      Stats1::Array1.PutBack(std::move(kept.back()));
      kept.pop_back();
    }
  }
  MemoryReuse::GiveBackFreedMemory();
  // With the failed command's memory back, the room a repaint takes is held in full again
  // (it may have been held in part as the command started), before the message and the
  // cleanup ask Qt for memory.
  MemoryReuse::HoldRoomToPaint();
}

}  // namespace

void KeepVariable(double col) {
  if (running == 0) return;
  Kept().push_back(Stats1::Array1.KeepColumn(Text::TruncIndex(col)));
}

void RegisterCommandMark(const std::string& name, CommandMark mark) { Marks()[name] = std::move(mark); }

void CommandBegins() {
  if (running == 0 || !marked || !marked->data) return;
  *marked->data = DataMark();
  // The restores were reserved for every mark as the guard started: marking again asks for
  // no memory of the list.
  marked->restores.clear();
  for (const auto& named : Marks())
    if (named.second) marked->restores.push_back(named.second());
}
void RegisterShownRoom(const std::string& name, ShownRoom room) { ShownRooms()[name] = std::move(room); }

namespace {

// apart: a guard of its own even inside a guarded command (a handler the event loop
// dispatched while that command waits for the loop: a question on show, a run's turn).
bool Guard(const std::string& title, const std::function<void()>& command, const std::function<void()>& undo,
           bool apart) {
  if (!command) return true;
  // The caller's own undo runs whichever guard catches the failure, once the failed
  // command's memory is given back; a failure of the undo itself leaves the failure as it was.
  bool undone = !undo;
  const auto undoOnce = [&] {
    if (undone) return;
    undone = true;
    try {
      undo();
    } catch (...) {
      if (!Memory::RanOut()) throw;
    }
  };
  const double shownBefore = RoomShown();
  const auto commandShown = [&] {
    command();
    KeepRoomShown(shownBefore);
  };
  // Every guard meets the failure on its way: the first frees the failed command's memory
  // before the caller's undo here and before the frames it passes on to the guard that
  // marked (a run's own cleanup, which closes its notice) do anything.
  auto run = [&] {
    try {
      commandShown();
    } catch (...) {
      if (Memory::RanOut()) FreeFailedCommand();
      undoOnce();
      throw;
    }
  };
  // Inside a guarded command the failure goes on to its guard, the one that marked
  // everything as the first command started.
  if (running > 0 && !apart) {
    run();
    return true;
  }
  // Under an address-space limit a little is kept back for the message after a failure,
  // and the room a repaint of the window takes: the command leaves both.
  MemoryReuse::HoldReserve();
  MemoryReuse::HoldRoomToPaint();
  DataMark data;
  Marked mark;
  mark.data = &data;
  mark.keptBefore = Kept().size();
  // What the commands under this guard kept is dropped once it ran to its end.
  struct Running {
    int before = running;
    Marked* markedBefore = marked;
    std::size_t keptBefore;
    explicit Running(Marked& m) : keptBefore(m.keptBefore) {
      running = 1;
      marked = &m;
    }
    ~Running() {
      running = before;
      marked = markedBefore;
      auto& kept = Kept();
      while (kept.size() > keptBefore) kept.pop_back();
    }
  } scope(mark);
  try {
    mark.restores.reserve(Marks().size());
    for (const auto& named : Marks())
      if (named.second) mark.restores.push_back(named.second());
    run();
    return true;
  } catch (...) {
    if (!Memory::RanOut()) throw;
  }
  // The command's own memory went with its frames; what it left in the data set, the
  // output log and the results goes back (unless a guard inside met the failure first and
  // did so), then its caller's undo runs (also when the guard itself found no room to
  // start it).
  FreeFailedCommand();
  undoOnce();
  // The grid hears of the data set put back, and the window then asks Qt for memory,
  // which ends the process where Qt finds none: what was kept back went first.
  data.Restore(mark.putBack);
  try {
    if (mark.putBack) DataPage::AppendedTakenBack();  // the grid shows the cells put back
  } catch (...) {
    if (!Memory::RanOut()) throw;
  }
  try {
    Tools1::MessageBox(title, std::string(kOutOfMemory) + " The command stopped, and nothing was changed.");
  } catch (...) {
    if (!Memory::RanOut()) throw;
    // Not even the message fits: the program goes on as it was.
  }
  return false;
}

}  // namespace

bool GuardMemory(const std::string& title, const std::function<void()>& command, const std::function<void()>& undo) {
  return Guard(title, command, undo, false);
}

void InstallHandlerGuard() {
  ui::SetHandlerGuard([](const std::function<void()>& handler, bool apart) {
    Guard("Out of Memory", handler, {}, apart);
  });
  ui::SetTypedCellsTaker([] { TakeTypedCells(); });
}

}  // namespace MainWindow

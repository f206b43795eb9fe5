#include "pages/WindowFrame.h"

#include <chrono>

#include "base/OutOfMemory.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/CommandGuard.h"
#include "texts/Localization.h"
#include "texts/StatusTexts.h"
#include "ui/Appearance.h"
#include "ui/NoticeRoutines.h"
#include "ui/Services.h"

namespace MainWindow {

using namespace ui;

std::string Text(std::string_view key, std::string_view english) {
  return texts::GetLocalizedString("TranslationMainWindow." + std::string(key), english, "");
}

Form Controls;

TabPanel TabPanel1;
Separator Separator1;
Canvas Canvas1, SumStatCtl;
Label Status1, Status2, Status3, CalcCounter;
PushButton ButtonR, ButtonL;

double RightAlign2 = 0;
double ExploreClickLeft = 0;
bool RunActive = false;

bool Busy() { return RunActive || Stats1::RunProcActive || Stats1::ProcEnd; }
std::string Title = "Quilmet";

WindowHooks Hooks;
RoutineTable Routines;

namespace {

void ToolbarChanged() {
  if (Hooks.toolbarChanged) Hooks.toolbarChanged();
}

}  // namespace

void TakeTypedCells() {
  if (Hooks.storeTypedCells) Hooks.storeTypedCells();
  // What was typed is the user's before the command: a refusal of the command leaves it.
  CommandBegins();
}

namespace {
std::chrono::steady_clock::time_point lastTurn;
}  // namespace

void RunGuarded(const std::function<void()>& f) {
  if (RunActive || !f) return;
  struct Guard {
    bool before, notice = Tools1::Load1Active, perTurn = ui::ContentPerTurn();
    Guard() : before(RunActive) {
      RunActive = true;
      ui::SetContentPerTurn(true);
      lastTurn = std::chrono::steady_clock::now();
      ToolbarChanged();
    }
    ~Guard() {
      ui::SetContentPerTurn(perTurn);
      // A notice that a turn put up goes with the run.
      if (Tools1::Load1Active && !notice) Tools1::Load1(false, TranslationMainWindow::MainLabelStatus11(""));
      RunActive = before;
      // Nothing goes on out of a destructor: a toolbar that finds no memory now follows at
      // its next change.
      try {
        ToolbarChanged();
      } catch (...) {
        if (!Memory::RanOut()) std::terminate();  // as any other failure leaving a noexcept function
      }
    }
  } guard;
  GuardMemory("Out of Memory", f);
}

void RunProgress() {
  if (!RunActive) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastTurn < std::chrono::milliseconds(kTurnAfterMs)) return;
  ui::TheNotices().Turn();
  lastTurn = std::chrono::steady_clock::now();
}

bool FillRoleRow(ui::ListBox& list, ui::Graphics& g, int row, bool borderInDark) {
  g.SetColor(ui::RowMark(list.Selected(row)));
  g.FillRect(0, 0, g.Width(), g.Height());
  if (ui::IsDarkMode()) {
    g.ClearRect(0, 0, g.Width(), g.Height());
    if (borderInDark && !list.HasBorder()) list.SetHasBorder(true);
  }
  return true;
}

bool ScreenTooSmall(int availW, int availH, int winW, int winH) { return availW < winW || availH < winH; }

}  // namespace MainWindow

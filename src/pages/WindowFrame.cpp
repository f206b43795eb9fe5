#include "pages/WindowFrame.h"

#include "pages/CommandGuard.h"
#include "texts/Localization.h"
#include "ui/Appearance.h"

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
}

void RunGuarded(const std::function<void()>& f) {
  if (RunActive || !f) return;
  struct Guard {
    bool before;
    Guard() : before(RunActive) {
      RunActive = true;
      ToolbarChanged();
    }
    ~Guard() {
      RunActive = before;
      ToolbarChanged();
    }
  } guard;
  GuardMemory("Out of Memory", f);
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

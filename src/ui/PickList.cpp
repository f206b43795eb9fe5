/*
 * Fill and text colour come from separate calls over the same two constants, so both need the same
 * dark flag: mixed, an unselected row can be white on white.
 */
#include "ui/PickList.h"

#include "ui/Graphics.h"

namespace ui {

namespace {
const Color kGold{255, 215, 0, 255};
const Color kWhite{255, 255, 255, 255};
}  // namespace

bool PaintPickRow(Graphics& g, bool selected, bool dark) {
  if (!dark) {
    g.SetColor(selected ? kGold : kWhite);
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  return true;
}

Color PickRowTextColor(bool selected, bool dark) {
  // The selection makes no difference here, since its gold fill already marks the row.
  if (!dark) return Color{0, 0, 0, 255};
  return selected ? kGold : kWhite;
}

Color DialogTextColor(bool dark) { return dark ? kWhite : Color{0, 0, 0, 255}; }

void DressPickList(ListBox& list) {
  list.SetColumnCount(1);
  list.SetColumnWidths("*");
  list.SetScrollBars(0, 1);
  list.SetGridLines(1, 1);
}

}  // namespace ui

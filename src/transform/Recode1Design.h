#pragma once
// The Recode window's layout: every control of the window as a model with its
// design place (window coordinates, in points), in creation order, and the per-tab
// presentation (title, run caption, help text) that showing the window and
// switching tabs apply.
#include <string>

#include "transform/Recode1.h"
#include "ui/Control.h"

namespace Recode1 {

// The controls only the window shows (the transformations do not read them).
extern ui::Label RecodeNote, StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6, StaticText8,
    StaticText9, StaticText10, StaticText11, StaticText12, StaticText16, Label3, TrimVarLabel;
extern ui::PushButton PushButton1, PushButton2, PushButton4, PushButton5;
extern ui::GroupBox GroupBox1;
extern ui::Separator Separator1, Separator3;

// The window's controls in creation order.
extern ui::Form Controls;
// Gives every control its design place and state; the form is filled once.
void DesignControls();

// A new window: every control back to its design place and state, the lists empty and the
// window's properties at their start values, whatever a window closed before left.
void OpenFresh();

// The window title of the tab in view.
std::string WindowTitle();
// The title, run caption, help text and Undo button of the tab in view.
void Dress();
// Dresses the window for the tab in view (title, run caption, help text, the few
// controls that differ by tab) and rebuilds the variable list: what the toolbar's
// Recode item and the menu items do before the window shows.
void ShowOnTab(int tab);

}  // namespace Recode1

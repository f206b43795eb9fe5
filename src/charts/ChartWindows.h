#pragma once
// The core models of the two chart windows: the procedure chart window (Window5) and
// the chart builder's "Chart Options" window (Window51). The Qt windows show these
// models; the charts draw at the size of their canvas.
#include "ui/Control.h"

namespace Window51 {

// The canvas that shows the enlarged chart (its size is the picture's).
extern ui::Canvas ExploreCanvas;
// Creates the controls with their design values (also restores them).
void CreateControls();

}  // namespace Window51

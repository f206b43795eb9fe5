#include "charts/ChartWindows.h"

namespace Window51 {

ui::Canvas ExploreCanvas;

void CreateControls() {
  ExploreCanvas.Design("ExploreCanvas", nullptr, 0, {11, 20, 778, 572}, ui::AnchorAll);
}

namespace {
// The models exist with their design values from program start.
const bool created = (CreateControls(), true);
}  // namespace

}  // namespace Window51

#include "output/LogControls.h"

namespace MainWindow {

void ResetOutputControls() {
  LogList.DeleteAllRows();
  LogList.SetListIndex(-1);
  Output.SetText(std::string());
}

}  // namespace MainWindow

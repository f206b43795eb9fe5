#pragma once
// The small data set the dictionary import's window tests correct, and the window opened
// over it: two variables, height and region, of three cases, whose names the variable
// listing in the fixtures describes.
#include <string>

#include "pages/MenuBar1.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"

namespace dictionarysetup {

// Fills the data set and chooses Data > Import Dictionary; false when the command did not run.
inline bool OpenOverHeightAndRegion() {
  Tools1::GridConfig(3, 2);
  Stats1::SetName(1, "height");
  Stats1::SetName(2, "region");
  for (int r = 0; r < 3; ++r) {
    Stats1::SetCell(16 + r, 1, std::to_string(r + 1));
    Stats1::SetCell(16 + r, 2, "1");
  }
  Tools1::DataRefresh();
  return MenuHandlers::Invoke("DataImportDictionary");
}

}  // namespace dictionarysetup

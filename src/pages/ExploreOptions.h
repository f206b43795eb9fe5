#pragma once
// MainWindow: the check boxes of the Explore page's options strip, which procedures read
// when they run. They stand apart from the page's layout (ExploreControls.h) and from the
// strip's value fields (ExploreFields.h), so that a new check box rebuilds only the page and
// the files that read check boxes; the option table sets their captions and places.
#include "ui/Control.h"

namespace MainWindow {

extern ui::CheckBox CheckBox1, CheckBox2, CheckBox3;

}  // namespace MainWindow

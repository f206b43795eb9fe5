#pragma once
// MainWindow: the check boxes of the Explore page's options strip, which procedures read
// when they run. They stand apart from the page's layout (ExploreControls.h) and from the
// strip's value fields (ExploreFields.h), so that a new check box rebuilds only the page and
// the files that read check boxes; each procedure's option rows (procedures/Procedures.cpp)
// set their captions and places.
#include <span>

#include "ui/Control.h"

namespace MainWindow {

extern ui::CheckBox CheckBox1;  // first check box ("Chi-Square", "Save Z-scores", "Desc. Statistics", ...)
extern ui::CheckBox CheckBox2;  // second check box ("Pareto Chart", "Bar Chart", "Post Hoc", ...)
extern ui::CheckBox CheckBox3;  // third check box ("Root Mean Sq" of descriptives, "No Constant" of OLS)

// Every check box of the strip, in order. A new box joins this list: choosing a procedure,
// the panel's reset and the chart builder clear and hide the boxes it holds, and the tests
// walk it.
std::span<ui::CheckBox* const> OptionChecks();

}  // namespace MainWindow

#pragma once
// TranslationMainWindow: the titles of the Explore page's role lists and the names of
// their variables in the result grids and charts.
// Each text is a function named after it (texts/InterfaceTexts.h says how it is looked up).
// A file includes only the families of texts it shows, so a new text rebuilds only the
// files that include its family.
#include <string>

namespace TranslationMainWindow {

#define QUILMET_TEXT(name, english) std::string name(const std::string& language);
#include "texts/RoleTextList.h"
#undef QUILMET_TEXT

}  // namespace TranslationMainWindow

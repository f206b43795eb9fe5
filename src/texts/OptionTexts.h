#pragma once
// TranslationMainWindow: the texts of the Explore page's options strip.
// Each text is a function named after it (texts/InterfaceTexts.h says how it is looked up).
// A file includes only the families of texts it shows, so a new text rebuilds only the
// files that include its family.
#include <string>

namespace TranslationMainWindow {

#define QUILMET_TEXT(name, english) std::string name(const std::string& language);
#include "texts/OptionTextList.h"
#undef QUILMET_TEXT

}  // namespace TranslationMainWindow

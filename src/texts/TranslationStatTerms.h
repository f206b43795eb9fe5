#pragma once
// TranslationStatTerms: the statistical terms of reports, result grids, charts and calculators.
// Each term is a function named after it that takes the language ("" = the user's preferred
// language; every caller passes "") and returns the text stored under
// "TranslationStatTerms.<Name>", or its English default.
#include <span>
#include <string>

#include "texts/Localization.h"

namespace TranslationStatTerms {

#define QUILMET_TEXT(name, english) std::string name(const std::string& language);
#include "texts/TranslationStatTermsList.h"
#undef QUILMET_TEXT

// Every term with its key and English default, in declaration order.
std::span<const texts::TextDefault> Catalogue();

}  // namespace TranslationStatTerms

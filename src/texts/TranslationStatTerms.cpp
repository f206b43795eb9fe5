/*
 * Expands one shared term list twice, into a lookup function per term and into the catalogue's
 * rows, so both carry the same keys and English defaults.
 */
#include "texts/TranslationStatTerms.h"

namespace TranslationStatTerms {

#define QUILMET_TEXT(name, english)                                                  \
  std::string name(const std::string& language) {                                    \
    return texts::GetLocalizedString("TranslationStatTerms." #name, english, language); \
  }
#include "texts/TranslationStatTermsList.h"
#undef QUILMET_TEXT

std::span<const texts::TextDefault> Catalogue() {
  // Static storage keeps the returned span valid after the call.
  static constexpr texts::TextDefault all[] = {
#define QUILMET_TEXT(name, english) {#name, "TranslationStatTerms." #name, english},
#include "texts/TranslationStatTermsList.h"
#undef QUILMET_TEXT
  };
  return all;
}

}  // namespace TranslationStatTerms

/*
 * Answers text lookups from one shared, replaceable source of translations, with the English
 * default as the fallback.
 */
#include "texts/Localization.h"

namespace texts {

namespace {
std::shared_ptr<const Translations>& Source() {
  static std::shared_ptr<const Translations> source;
  return source;
}
}  // namespace

void InstallTranslations(std::shared_ptr<const Translations> source) { Source() = std::move(source); }

std::string GetLocalizedString(std::string_view key, std::string_view englishDefault, const std::string& language) {
  if (const auto& source = Source()) {
    // A stored empty text counts as found and is returned; only a missing one falls back.
    if (auto found = source->Find(std::string(key), language)) return *found;
  }
  return std::string(englishDefault);
}

std::optional<std::string> MemoryTranslations::Find(const std::string& key, const std::string& lang) const {
  // With language "de", a request for "fr" finds nothing.
  if (!lang.empty() && lang != language) return std::nullopt;
  auto it = texts.find(key);
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

}  // namespace texts

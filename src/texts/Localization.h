#pragma once
// Looking up an interface text by key in the user's language.
//
// The program holds only the English default of each text. Translations, when there are
// any, come from an installed Translations source: it is asked for the text stored under a
// key in a language, where the empty language means the user's preferred one. Without a
// source, or without a text for the key, the English default is the answer.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace texts {

class Translations {
 public:
  virtual ~Translations() = default;
  // The text stored for the key in the language ("" = the user's preferred language), if any.
  virtual std::optional<std::string> Find(const std::string& key, const std::string& language) const = 0;
};

// Installs the source of translations (nullptr: none, every text shows its English default).
void InstallTranslations(std::shared_ptr<const Translations> source);

// The text for the key in the language, or the English default unchanged.
std::string GetLocalizedString(std::string_view key, std::string_view englishDefault, const std::string& language);

// Translations held in memory: one language's texts by key. Serves that language and the
// empty (preferred) language. Used by tests and by the Qt side's loader.
class MemoryTranslations : public Translations {
 public:
  std::string language;
  std::map<std::string, std::string> texts;
  std::optional<std::string> Find(const std::string& key, const std::string& lang) const override;
};

// One text of a catalogue: its name, its key and its English default.
struct TextDefault {
  std::string_view name;
  std::string_view key;
  std::string_view english;
};

}  // namespace texts

// The help texts and the update page: records never hold their separators, the search
// keeps every record and puts the matches first, every link lies within its text and
// may be opened, and a page title names a version only when it is one.
#include <string>

#include "FuzzCheck.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/UpdateCheck.h"

namespace {

// Characters (UTF-8 lead bytes) in a text, as the links count them.
std::size_t Characters(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const unsigned choice = fuzz::TakeChoice(text, 2);
  if (choice == 1) {  // an update page
    const auto title = Update::PageTitle(text);
    if (title) {
      FUZZ_CHECK(text.find(*title) != std::string_view::npos);
      if (const auto parts = Update::VersionParts(*title)) {
        FUZZ_CHECK(!parts->empty());
        for (int p : *parts) FUZZ_CHECK(p >= 0);
        FUZZ_CHECK(!Update::Newer(*parts, *parts));
      }
    }
    return 0;
  }
  const std::vector<Help::Topic> topics = Help::Records(text);
  for (const Help::Topic& t : topics)
    for (const std::string* f : {&t.key, &t.topic, &t.category, &t.subject, &t.body})
      FUZZ_CHECK(f->find("@#$%") == std::string::npos);
  FUZZ_CHECK(Help::Sorted(topics).size() == topics.size());
  // A term from the text itself: its first word.
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  const std::string_view term =
      start == std::string_view::npos ? std::string_view() : text.substr(start, text.find_first_of(" \t\r\n", start) - start);
  const std::vector<Help::Topic> found = Help::Search(topics, term);
  FUZZ_CHECK(found.size() == topics.size());
  const std::size_t matches = Help::MatchCount(found);
  for (std::size_t i = 0; i < found.size(); ++i) FUZZ_CHECK(found[i].match == (i < matches));

  const std::size_t chars = Characters(text);
  for (const Help::Link& link : Help::Links(text)) {
    FUZZ_CHECK(link.length > 0 && link.start + link.length <= chars);
    FUZZ_CHECK(Help::SafeTarget(link.target));
  }
  return 0;
}

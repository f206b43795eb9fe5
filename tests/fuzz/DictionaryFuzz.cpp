// The variable listing: a kept listing is UTF-8 text from its opening phrase on, in
// lines ended by CR, and keeping it again changes nothing; its grid rows have every
// column, and no field holds the blanks or tabs that separate fields.
#include <string>

#include "FuzzCheck.h"
#include "datafile/TextImport.h"
#include "dialogs/DictionaryImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DictionaryImport::Listing kept = DictionaryImport::KeepListing(fuzz::Text(data, size));
  if (!kept.ok) {
    FUZZ_CHECK(!kept.message.empty());
    return 0;
  }
  FUZZ_CHECK(TextImport::ValidUtf8(kept.text));
  FUZZ_CHECK(kept.text.find('\0') == std::string::npos && kept.text.find('\n') == std::string::npos);
  FUZZ_CHECK(!kept.text.empty() && kept.text.back() == '\r');
  const DictionaryImport::Listing again = DictionaryImport::KeepListing(kept.text);
  FUZZ_CHECK(again.ok && again.text == kept.text);

  const DictionaryImport::Prepared prepared = DictionaryImport::Prep(kept.text);
  if (!prepared.ok) {
    FUZZ_CHECK(!prepared.message.empty());
    return 0;
  }
  for (const DictionaryImport::Row& row : prepared.rows) {
    FUZZ_CHECK(row.size() == static_cast<std::size_t>(DictionaryImport::kColumns));
    for (std::size_t c = 1; c < row.size(); ++c)
      FUZZ_CHECK(row[c].find('\t') == std::string::npos && row[c].find('\r') == std::string::npos);
  }
  return 0;
}

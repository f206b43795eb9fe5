// Clipboard text as the paste reads it: plain text (a table, or a list of values
// regrouped into rows), an HTML table or RTF. What the converters make of rich text or
// a list is a table the paste reader takes, as wide as the converter made it, or one it
// refuses in words as it refuses the same text pasted as it is (a line longer than the
// reader takes); the reader never refuses without a message.
#include <string>

#include "FuzzCheck.h"
#include "datafile/TextImport.h"

namespace {

TextImport::Options PasteOptions(bool names, bool clean) {
  TextImport::Options o;
  o.delimiter = "\t";
  o.firstRowNames = names;
  o.clean = clean;
  o.useNotices = false;
  return o;
}

bool Blank(std::string_view s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

// The rows a converter made: each ends with a line feed; read back they give a table
// of `width` variables (0: any width), or a refusal in words, or nothing when they are
// blank.
void ReadsBack(const std::string& rows, std::size_t width) {
  if (rows.empty()) return;
  FUZZ_CHECK(rows.back() == '\n');
  if (Blank(rows) || rows.find('\0') != std::string::npos) return;
  const DataLoader::Result r = TextImport::FromText(rows, PasteOptions(false, false));
  if (!r.ok) {
    FUZZ_CHECK(!r.messageText.empty());
    return;
  }
  if (width > 0) FUZZ_CHECK(r.vars == static_cast<double>(width));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const unsigned choice = fuzz::TakeChoice(text, 6);
  switch (choice % 3) {
    case 0: {  // plain text: a table, or a list regrouped into rows of one to four values
      const DataLoader::Result r = TextImport::FromText(text, PasteOptions(choice < 3, true));
      if (!r.ok) FUZZ_CHECK(!r.messageText.empty());
      const std::size_t width = 1 + choice % 4;
      ReadsBack(TextImport::Regroup(text, width), width);
      break;
    }
    case 1:  // an HTML table, with the plain text beside it
      ReadsBack(TextImport::RichTable(text, {}, text), 0);
      break;
    default: {  // RTF; its plain text follows a NUL byte when there is one
      const std::size_t cut = text.find('\0');
      const std::string_view rtf = text.substr(0, cut);
      const std::string_view plain = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
      ReadsBack(TextImport::RichTable({}, rtf, plain), 0);
      break;
    }
  }
  return 0;
}

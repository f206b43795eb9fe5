// A list pasted into a calculator's grid: regrouped into whole rows of one to four
// values, never more values than the list holds, each value cleaned of "%", "$" and
// quotes and trimmed; a width outside one to four gives nothing.
#include <algorithm>
#include <string>

#include "FuzzCheck.h"
#include "calculators/GridPasteRegroup.h"
#include "model/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const unsigned choice = fuzz::TakeChoice(text, 6);
  const double width = choice == 5 ? 2.5 : choice;  // 0 and 2.5 are refused
  const std::string rows = calc::RegroupPaste(text, width);
  if (width < 1 || width != static_cast<int>(width)) {
    FUZZ_CHECK(rows.empty());
    return 0;
  }
  if (rows.empty()) return 0;
  FUZZ_CHECK(rows.back() == '\n');
  const std::size_t lines = static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n'));
  const std::size_t values = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                          std::count(text.begin(), text.end(), '\r'));
  FUZZ_CHECK(lines * static_cast<std::size_t>(width) <= values);
  if (text.find('\t') != std::string_view::npos) return 0;
  std::size_t start = 0;
  for (std::size_t l = 0; l < lines; ++l) {
    const std::size_t end = rows.find('\n', start);
    const std::string_view line = std::string_view(rows).substr(start, end - start);
    FUZZ_CHECK(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1 == width);
    for (const std::string& v : Text::Split(line, "\t")) {
      FUZZ_CHECK(v.find_first_of("%$\"\r") == std::string::npos);
      FUZZ_CHECK(v == Text::Trim(v));
    }
    start = end + 1;
  }
  return 0;
}

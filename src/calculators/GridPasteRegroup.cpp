/*
 * Regroups pasted text with one value per line into rows of one to four tab-separated values.
 */
#include "calculators/GridPasteRegroup.h"

#include <cmath>
#include <vector>

#include "calculators/CalcOutcome.h"
#include "model/Text.h"

namespace calc {
namespace {

// Trims after removing the signs, so a space they had shielded goes too: "$ 5" becomes "5".
std::string CleanValue(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (char c : v)
    if (c != '%' && c != '$' && c != '"') out += c;
  return Text::Trim(out);
}

}  // namespace

std::string RegroupPaste(std::string_view text, double n) {
  // The first test also rejects NaN, and both come before the cast to an integer width.
  if (!(n >= 1 && n <= 4) || n != std::floor(n)) return {};
  const std::size_t width = static_cast<std::size_t>(n);
  std::vector<std::string_view> values;
  std::size_t start = 0;
  // A line end at the very start is dropped.
  if (text.starts_with("\r\n")) start = 2;
  else if (!text.empty() && (text[0] == '\r' || text[0] == '\n')) start = 1;
  if (start == text.size() && start > 0) return {};
  if (text.empty()) return {};
  for (std::size_t i = start;; ) {
    const std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) {
      values.push_back(text.substr(i));
      break;
    }
    values.push_back(text.substr(i, end - i));
    // "\r\n" is skipped as one line end; taken as two, it would add an empty value.
    i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  const std::string eol(kEol);
  std::string out;
  // Only full rows are written: five values at width 2 give two rows, and the fifth is dropped.
  for (std::size_t s = 0; s + width <= values.size(); s += width)
    for (std::size_t j = 0; j < width; ++j) out += CleanValue(values[s + j]) + (j + 1 < width ? "\t" : eol);
  return out;
}

}  // namespace calc

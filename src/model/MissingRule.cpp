/*
 * Parses a rule text into a MissingRule and tests value texts against it. Parsing sorts the first
 * four fields into number and text codes, so IsMissingText can send a value that parses as a
 * number to the number codes and any other to the text codes, with the bounds applying to both.
 * RuleWithDecimalSep edits only the raw text, which still has to be parsed.
 */
#include "model/MissingRule.h"

#include <algorithm>

namespace Cases {

MissingRule ParseMissingRule(std::string_view rowText, char decimalSep) {
  MissingRule rule;
  if (Text::Len(rowText) < 6) return rule;
  std::vector<std::string> pieces = Text::Split(rowText, "|");
  for (std::size_t k = 0; k < 6 && k < pieces.size(); ++k) rule.fields[k] = Text::Trim(pieces[k]);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string& f = rule.fields[k];
    if (f.empty()) continue;
    double v;
    if (Text::ParseNumber(f, v, decimalSep))
      rule.numCodes[static_cast<std::size_t>(rule.numCodeCount++)] = v;
    else
      rule.textCodes[static_cast<std::size_t>(rule.textCodeCount++)] = f;
  }
  if (!rule.fields[4].empty()) {
    rule.hasLower = true;
    rule.lower = Text::Val(rule.fields[4], decimalSep);
  }
  if (!rule.fields[5].empty()) {
    rule.hasUpper = true;
    rule.upper = Text::Val(rule.fields[5], decimalSep);
  }
  return rule;
}

std::string RuleWithDecimalSep(std::string_view rowText, char decimalSep) {
  std::string out(rowText);
  std::size_t start = 0;
  // The last field may lack its bar: in "9.5|NA" it ends at 6, start becomes 7, past the size, and
  // the loop stops before substr could throw.
  for (int field = 0; field < 6 && start <= out.size(); ++field) {
    std::size_t end = out.find('|', start);
    if (end == std::string::npos) end = out.size();
    const std::string_view piece = std::string_view(out).substr(start, end - start);
    // One character replaces another, so the length and later offsets hold.
    if (piece.find('.') != std::string_view::npos && Text::IsNumeric(piece, '.'))
      std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(end), '.',
                   decimalSep);
    start = end + 1;
  }
  return out;
}

bool IsMissingText(const MissingRule& rule, std::string_view value, char decimalSep) {
  std::string_view v = Text::TrimView(value);
  if (v.empty()) return true;
  double num;
  if (Text::ParseNumber(v, num, decimalSep)) return IsMissingCell(rule, v, num, decimalSep);
  return IsMissingNonNumeric(rule, v, decimalSep);
}

bool OutsideBoundsText(const MissingRule& rule, std::string_view value, char decimalSep) {
  // A text without a leading number counts as 0, so NA is missing under a lower bound of 1.
  const double num = Text::Val(value, decimalSep);
  return (rule.hasLower && num < rule.lower) || (rule.hasUpper && num > rule.upper);
}

}  // namespace Cases

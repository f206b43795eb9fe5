#include "model/MissingRule.h"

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

bool IsMissingText(const MissingRule& rule, std::string_view value, char decimalSep) {
  std::string_view v = Text::TrimView(value);
  if (v.empty()) return true;
  double num;
  if (Text::ParseNumber(v, num, decimalSep)) return IsMissingCell(rule, v, num, decimalSep);
  for (int k = 0; k < rule.textCodeCount; ++k)
    if (Text::EqualCI(v, rule.textCodes[static_cast<std::size_t>(k)])) return true;
  if (!rule.hasLower && !rule.hasUpper) return false;
  num = Text::Val(v, decimalSep);
  return (rule.hasLower && num < rule.lower) || (rule.hasUpper && num > rule.upper);
}

}  // namespace Cases

#include "ui/StringsQt.h"

#include <algorithm>

namespace ui {

namespace {

// A control character other than a tab or a line's end (which the views lay out).
bool Control(char32_t c) {
  return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || (c >= 0x7F && c < 0xA0);
}

}  // namespace

QString ShownText(std::string_view s) {
  // Most texts hold none: a byte below 0x20 or DEL, or the lead byte of U+0080 to U+009F.
  const bool any = std::any_of(s.begin(), s.end(), [](char b) {
    const auto u = static_cast<unsigned char>(b);
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F || u == 0xC2;
  });
  QString text = Q(s);
  if (!any) return text;
  for (QChar& c : text)
    if (Control(c.unicode())) c = QChar(QChar::ReplacementCharacter);
  return text;
}

}  // namespace ui

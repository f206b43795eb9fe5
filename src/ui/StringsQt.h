#pragma once
// The core's texts, UTF-8 in standard strings, as Qt's strings.
#include <QString>
#include <string_view>

namespace ui {

inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A text as a list or the data sheet shows or measures it (never as it is edited or
// copied): a control character (the cells of a file of another kind read as text hold
// them) shows as U+FFFD. No font has a glyph for one, so each would make Qt ask the font
// library for every fallback font of the machine (some ten milliseconds for each font it
// is drawn in), and that search ends the process where memory has run out.
QString ShownText(std::string_view s);

}  // namespace ui

#pragma once
// The one place where font names of the program become Qt fonts. Names the program
// uses that Linux lacks fall back: fixed-width names (Courier, Consolas, Menlo ...)
// and anything asked for reports to the system fixed font, the rest to the system
// interface font. Sizes are pixel sizes (the program's sizes are pixel measures); 0 is
// the font's own size and a negative size that fraction of it.
#include <QFont>
#include <QStringList>
#include <string>

namespace ui {

enum class FontUse { Interface, Report };

QFont FontFor(const std::string& name, double size, bool bold = false, bool italic = false,
              FontUse use = FontUse::Interface);
// True when a font family of that name is installed (compared without regard to case).
bool FontInstalled(const std::string& name);
// The installed families a report may be set in, in the font database's order: fixed-pitch
// and writing Latin text. A symbol or sign-writing font that calls itself fixed-pitch would
// have the report drawn in wider stand-in glyphs, its header's page number off the sheet.
QStringList ReportFamilies();

}  // namespace ui

#pragma once
// The one place where font names of the program become Qt fonts. Names the program
// uses that Linux lacks fall back: fixed-width names (Courier, Consolas, Menlo ...)
// and anything asked for reports to the system fixed font, the rest to the system
// interface font. The fixed font is checked to have glyphs of one width (a theme may name
// a proportional one); where it has not, a family of one width takes its place. Sizes are pixel sizes (the program's sizes are pixel measures); 0 is
// the font's own size and a negative size that fraction of it.
#include <QFont>
#include <QStringList>
#include <functional>
#include <string>

namespace ui {

enum class FontUse { Interface, Report };

QFont FontFor(const std::string& name, double size, bool bold = false, bool italic = false,
              FontUse use = FontUse::Interface);
// True when a font family of that name is installed (compared without regard to case).
bool FontInstalled(const std::string& name);
// The font families installed, as the font library listed them at the first asking.
const QStringList& InstalledFamilies();
// The installed families a report may be set in, in the font database's order: fixed-pitch
// and writing Latin text. A symbol or sign-writing font that calls itself fixed-pitch would
// have the report drawn in wider stand-in glyphs, its header's page number off the sheet.
QStringList ReportFamilies();
// Where the platform's fixed font is asked for (empty: QFontDatabase's system fixed font);
// tests stand in a theme's choice with it.
void SetFixedFontQuery(std::function<QFont()> query);

}  // namespace ui

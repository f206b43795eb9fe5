#pragma once
// The one place where font names of the program become Qt fonts. Names the program
// uses that Linux lacks fall back: fixed-width names (Courier, Consolas, Menlo ...)
// and anything asked for reports to the system fixed font, the rest to the system
// interface font. Sizes are pixel sizes (the program's sizes are pixel measures).
#include <QFont>
#include <string>

namespace ui {

enum class FontUse { Interface, Report };

QFont FontFor(const std::string& name, double size, bool bold = false, bool italic = false,
              FontUse use = FontUse::Interface);
// True when a font family of that name is installed (compared without regard to case).
bool FontInstalled(const std::string& name);

}  // namespace ui

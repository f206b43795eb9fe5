#include "ui/FontsQt.h"

#include <algorithm>

#include <QApplication>
#include <QFontInfo>
#include <QFontDatabase>

#include "model/Text.h"

namespace ui {

namespace {
// A family that has no Latin letters (a symbol or sign-writing font) would show the
// program's texts in glyphs of other fonts, with its own spacing: it serves as a missing
// one does.
bool WritesLatin(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

bool IsFixedName(const std::string& n) {
  static const char* kFixed[] = {"Courier", "Courier New", "Consolas", "Menlo", "Monaco", "Lucida Console",
                                 "Andale Mono", "SF Mono"};
  for (const char* f : kFixed)
    if (Text::EqualCI(n, f)) return true;
  return false;
}
}  // namespace

bool FontInstalled(const std::string& name) {
  const QString want = QString::fromStdString(name);
  for (const QString& f : QFontDatabase::families())
    if (f.compare(want, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList ReportFamilies() {
  QStringList out;
  for (const QString& f : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(f) && WritesLatin(f)) out << f;
  return out;
}

QFont FontFor(const std::string& name, double size, bool bold, bool italic, FontUse use) {
  QFont f;
  const bool system = name.empty() || Text::EqualCI(name, "System") || Text::EqualCI(name, "SmallSystem");
  if (!system && FontInstalled(name) && WritesLatin(QString::fromStdString(name))) {
    f = QFont(QString::fromStdString(name));
  } else if (use == FontUse::Report || IsFixedName(name)) {
    f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  } else {
    f = QApplication::font();
  }
  if (size > 0) f.setPixelSize(static_cast<int>(size + 0.5));
  // A fraction of the font's own size: the default size of a drawing that its canvas
  // scales up, so that it shows at the font's size.
  else if (size < 0) f.setPixelSize(std::max(1, static_cast<int>(QFontInfo(f).pixelSize() * -size + 0.5)));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace ui

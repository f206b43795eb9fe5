#include "ui/FontsQt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "model/Text.h"

namespace ui {

namespace {
// A family that has no Latin letters (a symbol or sign-writing font) would show the
// program's texts in glyphs of other fonts, with its own spacing: it serves as a missing
// one does.
bool WritesLatin(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

std::function<QFont()> fixedFontQuery;

QFont PlatformFixedFont() {
  return fixedFontQuery ? fixedFontQuery() : QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// A font whose glyphs all take one width: the advance of "i" is the advance of "W". A
// font's own claim to a fixed pitch is not trusted, as a theme may name a proportional
// family for its fixed font and Qt then reports that family's pitch as it is asked.
bool OneWidth(QFont f) {
  f.setPixelSize(40);
  const QFontMetricsF m(f);
  return std::abs(m.horizontalAdvance(QChar('i')) - m.horizontalAdvance(QChar('W'))) < 0.01;
}

// The platform's fixed font where its glyphs have one width; otherwise the family the font
// matcher gives for the monospace style hint, and failing that the first installed family
// of one width.
QFont FixedWidthFont() {
  const QFont platform = PlatformFixedFont();
  // Charts ask for every label: the answer for the platform's font is kept.
  static QString askedFor;
  static QFont answer;
  if (platform.key() == askedFor) return answer;
  askedFor = platform.key();
  answer = platform;
  if (OneWidth(platform)) return answer;
  QFont hinted(QStringLiteral("monospace"));
  hinted.setStyleHint(QFont::Monospace);
  QFont resolved(QFontInfo(hinted).family());
  if (!OneWidth(resolved)) {
    for (const QString& f : ReportFamilies())
      if (OneWidth(QFont(f))) {
        resolved = QFont(f);
        break;
      }
  }
  if (platform.pointSizeF() > 0) resolved.setPointSizeF(platform.pointSizeF());
  if (OneWidth(resolved)) answer = resolved;
  return answer;
}

bool IsFixedName(const std::string& n) {
  static const char* kFixed[] = {"Courier", "Courier New", "Consolas", "Menlo", "Monaco", "Lucida Console",
                                 "Andale Mono", "SF Mono"};
  for (const char* f : kFixed)
    if (Text::EqualCI(n, f)) return true;
  return false;
}
}  // namespace

const QStringList& InstalledFamilies() {
  // Asked once: the first list takes the font library's whole catalogue, which ended the
  // process where a page's first build asked for it with memory all but spent (the start
  // asks for it, ui::InstallQtServices). The program adds no fonts of its own as it runs.
  static const QStringList families = QFontDatabase::families();
  return families;
}

bool FontInstalled(const std::string& name) {
  for (const QString& f : InstalledFamilies())
    if (Text::EqualCI(f.toStdString(), name)) return true;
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
    f = FixedWidthFont();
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

void SetFixedFontQuery(std::function<QFont()> query) { fixedFontQuery = std::move(query); }

}  // namespace ui

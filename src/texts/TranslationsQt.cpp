/*
 * Searches language by language, folder by folder, parses the first file that opens into a
 * key-to-text table and installs it; if none opens, installs null.
 */
#include "texts/TranslationsQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <memory>

#include "texts/Localization.h"

QString InstallTranslationsQt(QStringList languages, QStringList folders) {
  if (languages.isEmpty()) {
    for (const QString& l : QLocale::system().uiLanguages()) {
      languages << l;
      // "de-DE" also looks for "de".
      const QString base = l.section(QLatin1Char('-'), 0, 0);
      // Reported languages de-DE, fr-FR become de-DE, de, fr-FR, fr: a base language is tried
      // before the next preference.
      if (base != l) languages << base;
    }
  }
  if (folders.isEmpty())
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/translations") << QStringLiteral(":/translations");
  for (const QString& lang : languages) {
    for (const QString& folder : folders) {
      QFile file(QDir(folder).filePath(lang + QStringLiteral(".txt")));
      if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
      auto t = std::make_shared<texts::MemoryTranslations>();
      t->language = lang.toStdString();
      QTextStream in(&file);
      in.setEncoding(QStringConverter::Utf8);
      while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Skips lines with no tab (-1) or an empty key (0); further tabs stay in the text.
        if (tab <= 0) continue;
        t->texts[line.left(tab).toStdString()] = line.mid(tab + 1).toStdString();
      }
      texts::InstallTranslations(t);
      // The first file that opens ends the search, even if no line in it was usable.
      return lang;
    }
  }
  texts::InstallTranslations(nullptr);
  return {};
}

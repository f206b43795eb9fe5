#pragma once
// Where the interface texts' translations come from: a text file per language, "<language>.txt"
// (for example "de.txt" or "pt-BR.txt"), each line a key, a tab and the translated text. The
// program ships none, so every text shows its English default.
#include <QString>
#include <QStringList>

// Installs the translations of the first of the languages that has a file in one of the
// folders. Languages default to the user's preferred ones, most preferred first; folders to
// "translations" beside the program and ":/translations" in its resources. Returns the
// language installed, or an empty text when none was found (no translations installed then).
QString InstallTranslationsQt(QStringList languages = {}, QStringList folders = {});

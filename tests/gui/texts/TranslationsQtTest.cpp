/*
 * Writes a small German file into a temporary folder and checks which language is chosen, which
 * texts it changes and when English returns.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "texts/MenuTexts.h"
#include "texts/StatusTexts.h"
#include "texts/TranslationStatTerms.h"
#include "texts/TranslationsQt.h"

TEST(TranslationsQt, FirstPreferredLanguageWithAFileIsUsed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile de(dir.filePath("de.txt"));
  ASSERT_TRUE(de.open(QIODevice::WriteOnly));
  de.write("TranslationMainWindow.MenuEditCopy\tKopieren\n"
           "TranslationStatTerms.StatObs\tBeob.\n"
           "a line without a tab\n"
           "TranslationMainWindow.MainLabelStatus12\tZusammenfassung  -  siehe Protokoll\n");
  de.close();

  // Neither French entry has a file, so the search goes on to the third; the line without a tab
  // must not spoil the lines around it.
  EXPECT_EQ(InstallTranslationsQt({"fr-FR", "fr", "de"}, {dir.path()}), "de");
  EXPECT_EQ(TranslationMainWindow::MenuEditCopy(""), "Kopieren");
  EXPECT_EQ(TranslationMainWindow::MainLabelStatus12(""), "Zusammenfassung  -  siehe Protokoll");
  EXPECT_EQ(TranslationStatTerms::StatObs(""), "Beob.");
  // A text the file does not give stays English.
  EXPECT_EQ(TranslationMainWindow::MenuEditPaste1(""), "Paste");

  // No file for any language: English everywhere.
  EXPECT_EQ(InstallTranslationsQt({"fr"}, {dir.path()}), "");
  EXPECT_EQ(TranslationMainWindow::MenuEditCopy(""), "Copy");
  // The program ships no translations.
  EXPECT_EQ(InstallTranslationsQt({"de", "fr", "es", "ja"}), "");
}

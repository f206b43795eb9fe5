/*
 * Prints the output log, help and information texts and the Explore grid to PDF files, then reads
 * them back with pdftotext to check page breaks, headers and numbering. Log entries, their
 * selection and the grid rows are module state, so a test sets them up before it calls a print
 * function. Texts are made of numbered lines, so the last line found on one page and the first on
 * the next show exactly where a break fell. The pdftotext program must be on the path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "output/PrintQt.h"
#include "mainwindow/MainWindowCore.h"

namespace {

// The text of each page of a PDF, as pdftotext reads it.
QStringList PdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns one.
  EXPECT_TRUE(p.waitForFinished(30000));
  // Two pages arrive as "a\fb\f" and split into three pieces, the last one empty. Just one such
  // piece is dropped, so a blank sheet printed at the end still adds to the page count.
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
  // pdftotext ends the last page with a form feed too.
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

std::string Lines(const std::string& word, int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += "\n";
    s += word + " " + std::to_string(i) + " end";
  }
  return s;
}

// Files one log entry. The text goes through Stats1::Out1, so it has to be set before LogOutput2
// is called with the title.
void FileEntry(const std::string& title, const std::string& text) {
  Stats1::Out1 = text;
  Tools1::LogOutput2(title);
}

class PrintQtTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each has its own folder, removed with
  // the object. That lets the tests check that a file was not written.
  QTemporaryDir dir;
  void SetUp() override {
    Tools1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    OutputLog::ResetLinks();
    ASSERT_TRUE(dir.isValid());
  }
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(PrintQtTest, LogPrintsDatedNumberedPagesWithNoBlankSheet) {
  // One line more than the 58 a portrait page holds, so the entry spills a single line onto page
  // two. The short entry must then start a page of its own instead of filling up that one.
  FileEntry("Long", Lines("alpha", 59));
  FileEntry("Short", Lines("beta", 3));
  const QString pdf = Path("log.pdf");
  ASSERT_TRUE(PrintQt::PrintLogToPdf(pdf, true));

  const QStringList pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 3);  // 58 + 1 lines of the long entry, then the short one
  const QString header = QStringLiteral("Quilmet Output - ") + PrintQt::LongDate();
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    const QString first = pages[i].trimmed().section(QChar('\n'), 0, 0);
    EXPECT_TRUE(first.startsWith(header)) << first.toStdString();
    EXPECT_TRUE(first.endsWith(QStringLiteral("Page %1").arg(i + 1))) << first.toStdString();
  }
  EXPECT_TRUE(pages[0].contains(QStringLiteral("alpha 58 end")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("alpha 59 end")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("alpha 59 end")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("beta 3 end")));
  EXPECT_FALSE(pages[2].contains(QStringLiteral("alpha")));
}

TEST_F(PrintQtTest, SelectedEntriesAndLandscape) {
  FileEntry("One", Lines("one", 50));
  FileEntry("Two", Lines("two", 50));
  FileEntry("Three", Lines("three", 2));
  // Selects the first and third entries (rows 0 and 2) and leaves out the second, to show that a
  // gap in the selection is respected.
  MainWindow::LogList.SetListIndex(0);
  MainWindow::LogList.SetSelected(2, true);

  const QString selected = Path("selected.pdf");
  ASSERT_TRUE(PrintQt::PrintLogToPdf(selected, false));
  QStringList pages = PdfPages(selected);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("one 50 end")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("three 2 end")));
  // Page numbers count printed sheets, not log entries: the third entry is on page 2 here.
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2")));
  EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("two 1 end")));

  // Landscape holds 42 lines a page: the 50-line entry takes two.
  const QString wide = Path("wide.pdf");
  ASSERT_TRUE(PrintQt::PrintLogToPdf(wide, false, true));
  pages = PdfPages(wide);
  // 42 and 8 lines of the first entry, then one page for the third.
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("one 42 end")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("one 43 end")));

  // Nothing selected, or nothing filed: no job, no file.
  MainWindow::LogList.SetListIndex(-1);
  // Row 2 was selected separately through SetSelected, so this also needs SetListIndex(-1) to have
  // cleared that row.
  EXPECT_FALSE(PrintQt::PrintLogToPdf(Path("none.pdf"), false));
  EXPECT_FALSE(QFile::exists(Path("none.pdf")));
}

TEST_F(PrintQtTest, HelpHasNoPageNumbersAndInformationNumbersFromPageTwo) {
  auto printer = [this](const char* name) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(Path(name));
    p->setPageOrientation(QPageLayout::Portrait);
    return p;
  };
  auto help = printer("help.pdf");
  ASSERT_TRUE(PrintQt::PrintHelp(*help, "Frequencies", Lines("help", 60)));
  // The printer object still exists here, so PrintHelp must have completed the PDF by the time it
  // returns.
  QStringList pages = PdfPages(Path("help.pdf"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].trimmed().startsWith(QStringLiteral("Frequencies")));
  EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("Page ")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Quilmet Software")));

  auto info = printer("info.pdf");
  ASSERT_TRUE(PrintQt::PrintInfo(*info, "File Attributes", "Cases: 10", Lines("note", 60)));
  pages = PdfPages(Path("info.pdf"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].trimmed().startsWith(QStringLiteral("Data File Information - Quilmet Software")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Page ")));
  EXPECT_EQ(pages[1].trimmed().section(QChar('\n'), 0, 0).trimmed(), QStringLiteral("Page 2"));
}

TEST_F(PrintQtTest, ExploreGridPrintsInItsProcedureLayout) {
  // The grid is shared module state, so the test empties it before filling it and again at the
  // end.
  ui::ListBox& g = MainWindow::ExploreListbox;
  g.DeleteAllRows();
  g.SetColumnCount(3);
  g.SetColumnWidths("40%,100,100");
  // A heading row alone: nothing to print, no file.
  g.AddRow({"Variable", "N", "Mean"});
  EXPECT_FALSE(PrintQt::PrintExploreToPdf(Path("empty.pdf"), 2));
  EXPECT_FALSE(QFile::exists(Path("empty.pdf")));
  // With the heading as row 0, var1 to var60 are grid rows 1 to 60; 54 fit on the first page and 6
  // go to the second.
  for (int i = 1; i <= 60; ++i) g.AddRow({"var" + std::to_string(i), std::to_string(i), "1.5"});
  ASSERT_TRUE(PrintQt::PrintExploreToPdf(Path("desc.pdf"), 2));
  const QStringList pages = PdfPages(Path("desc.pdf"));
  ASSERT_EQ(pages.size(), 2);  // grid rows 1 to 54, then 55 to 60
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QString first = pages[i].trimmed().section(QChar('\n'), 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("Quilmet Output - ") + PrintQt::LongDate()));
    EXPECT_TRUE(first.endsWith(QStringLiteral("Page %1").arg(i + 1)));
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Descriptives Procedure")));
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Variable")));  // the heading repeats
  }
  EXPECT_TRUE(pages[0].contains(QStringLiteral("var54 ")));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("var55 ")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("var60 ")));
  // Code 9 has no layout: nothing printed.
  EXPECT_FALSE(PrintQt::PrintExploreToPdf(Path("nine.pdf"), 9));
  g.DeleteAllRows();
}

}  // namespace

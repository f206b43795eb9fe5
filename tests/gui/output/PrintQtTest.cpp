#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QDate>
#include <QFontMetricsF>
#include <QImage>

#include "mainwindow/controller/MainWindowCore.h"
#include "model/Tools1.h"
#include "output/LogPrint.h"
#include "output/OutputLog.h"
#include "output/PrintQt.h"
#include "ui/FontsQt.h"

namespace {

// The text of each page of a PDF, as pdftotext reads it.
QStringList PdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(30000));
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

void FileEntry(const std::string& title, const std::string& text) {
  Stats1::Out1 = text;
  Tools1::LogOutput2(title);
}

class PrintQtTest : public ::testing::Test {
 protected:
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
  MainWindow::LogList.SetListIndex(0);
  MainWindow::LogList.SetSelected(2, true);

  const QString selected = Path("selected.pdf");
  ASSERT_TRUE(PrintQt::PrintLogToPdf(selected, false));
  QStringList pages = PdfPages(selected);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("one 50 end")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("three 2 end")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2")));
  EXPECT_FALSE(pages.join(QString()).contains(QStringLiteral("two 1 end")));

  // Landscape holds 42 lines a page: the 50-line entry takes two.
  const QString wide = Path("wide.pdf");
  ASSERT_TRUE(PrintQt::PrintLogToPdf(wide, false, true));
  pages = PdfPages(wide);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("one 42 end")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("one 43 end")));

  // Nothing selected, or nothing filed: no job, no file.
  MainWindow::LogList.SetListIndex(-1);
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
  ui::ListBox& g = MainWindow::ExploreListbox;
  g.DeleteAllRows();
  g.SetColumnCount(3);
  g.SetColumnWidths("40%,100,100");
  // A heading row alone: nothing to print, no file.
  g.AddRow({"Variable", "N", "Mean"});
  EXPECT_FALSE(PrintQt::PrintExploreToPdf(Path("empty.pdf"), 2));
  EXPECT_FALSE(QFile::exists(Path("empty.pdf")));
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

// Every sheet size and orientation a user is likely to pick.
struct Sheet {
  QPageSize::PageSizeId size;
  QPageLayout::Orientation orientation;
  const char* name;
};
const Sheet kSheets[] = {
    {QPageSize::A4, QPageLayout::Portrait, "A4 portrait"},
    {QPageSize::A4, QPageLayout::Landscape, "A4 landscape"},
    {QPageSize::Letter, QPageLayout::Portrait, "Letter portrait"},
    {QPageSize::Letter, QPageLayout::Landscape, "Letter landscape"},
    {QPageSize::Legal, QPageLayout::Landscape, "Legal landscape"},
    {QPageSize::Legal, QPageLayout::Portrait, "Legal portrait"},
};

std::unique_ptr<QPrinter> PdfPrinter(const QString& path, const Sheet& sheet) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(path);
  p->setPageSize(QPageSize(sheet.size));
  p->setPageOrientation(sheet.orientation);
  return p;
}

// The PDF holds exactly the pages given, each with every one of its lines in order.
void ExpectEveryLine(const QString& pdf, const std::vector<OutputLog::PageLines>& pages) {
  const QStringList got = PdfPages(pdf);
  ASSERT_EQ(got.size(), static_cast<qsizetype>(pages.size()));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    QStringList want, read;
    for (const auto& line : pages[p]) {
      const QString l = QString::fromStdString(line).simplified();
      if (!l.isEmpty()) want << l;
    }
    for (const QString& line : got[static_cast<qsizetype>(p)].split(QChar('\n'))) {
      const QString l = line.simplified();
      if (!l.isEmpty()) read << l;
    }
    EXPECT_EQ(read.join(QChar('\n')).toStdString(), want.join(QChar('\n')).toStdString());
  }
}

// Without a printer the print dialog proposes a PDF file in the documents folder, or in the
// home folder where the documents folder was never made: Qt refuses a file in a folder
// that does not exist as "not writable".
TEST_F(PrintQtTest, ThePdfProposedInsteadOfAPrinterLiesInAFolderThatExists) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
  const QString withoutDocuments = PrintQt::ProposedPdfPath();
  QDir(home.path()).mkdir(QStringLiteral("Documents"));
  const QString withDocuments = PrintQt::ProposedPdfPath();
  qputenv("HOME", oldHome);
  if (hadConfig) qputenv("XDG_CONFIG_HOME", oldConfig);
  else qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(withoutDocuments.toStdString(), home.filePath(QStringLiteral("Quilmet Output.pdf")).toStdString());
  EXPECT_EQ(withDocuments.toStdString(), home.filePath(QStringLiteral("Documents/Quilmet Output.pdf")).toStdString());
}

// The families the Fonts window offers on this machine, whatever they are.
QStringList FixedFamilies() {
  QStringList out = ui::ReportFamilies();
  if (out.isEmpty()) out << QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  return out;
}

// A fixed-pitch family the Fonts window does not offer (a symbol or sign-writing font) is
// not used for reports either, if its name is set: they fall back to the system fixed font.
TEST_F(PrintQtTest, AFixedFontThatIsNotOfferedIsNotUsedForReports) {
  const QStringList offered = ui::ReportFamilies();
  for (const QString& f : QFontDatabase::families()) {
    if (!QFontDatabase::isFixedPitch(f) || offered.contains(f)) continue;
    Tools1::FontType1 = f.toStdString();
    EXPECT_EQ(PrintQt::ReportFont().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
        << f.toStdString();
  }
}

// Each report keeps all its lines on every sheet size, in every fixed-pitch font the
// machine has: the line spacing follows the sheet, not the font, and the header's page
// number stays on the sheet.
TEST_F(PrintQtTest, EveryLineOfEveryReportLandsOnTheSheetInAnyFixedFont) {
  const std::string date = PrintQt::LongDate().toStdString();
  const std::string logText = Lines("alpha", 2 * 58 + 5), helpText = Lines("help", 110),
                    notes = Lines("note", 130);
  FileEntry("Long", logText);
  for (const QString& family : FixedFamilies()) {
    Tools1::FontType1 = family.toStdString();
    for (const Sheet& sheet : kSheets) {
      SCOPED_TRACE(family.toStdString() + ", " + sheet.name);
      const bool landscape = sheet.orientation == QPageLayout::Landscape;
      auto log = PdfPrinter(Path("log.pdf"), sheet);
      const int c = PrintQt::CharWidthFor(*log);
      ASSERT_TRUE(PrintQt::PrintLog(*log, true));
      log.reset();
      ExpectEveryLine(Path("log.pdf"), OutputLog::LogPrintPages({logText}, date, c, landscape));

      auto help = PdfPrinter(Path("help.pdf"), sheet);
      ASSERT_TRUE(PrintQt::PrintHelp(*help, "Frequencies", helpText));
      help.reset();
      ExpectEveryLine(Path("help.pdf"), OutputLog::HelpPrintPages("Frequencies", helpText,
                                                                  QDate::currentDate().year(), c, landscape));

      auto info = PdfPrinter(Path("info.pdf"), sheet);
      ASSERT_TRUE(PrintQt::PrintInfo(*info, "File Attributes", "Cases: 10", notes));
      info.reset();
      ExpectEveryLine(Path("info.pdf"),
                      OutputLog::InfoPrintPages("File Attributes", "Cases: 10", notes, c, landscape));
    }
  }
}

// A font whose lines are far taller than the sheet allows (as a 9-point font with a tall
// line height on another machine would be): the lines close up and the font shrinks with
// them, so each page still holds every line and its lines stay apart.
TEST_F(PrintQtTest, ATallFontIsFittedToTheSheet) {
  QFont tall = PrintQt::ReportFont();
  tall.setPointSizeF(20);
  std::vector<std::string> texts{Lines("case", 2 * 58 + 1)};
  for (const Sheet& sheet : kSheets) {
    SCOPED_TRACE(sheet.name);
    const bool landscape = sheet.orientation == QPageLayout::Landscape;
    auto printer = PdfPrinter(Path("tall.pdf"), sheet);
    // A short header, so that the wide glyphs of this stand-in font still fit across.
    const auto pages = OutputLog::LogPrintPages(texts, "today", 20, landscape);
    ASSERT_TRUE(PrintQt::DrawPagesInFont(*printer, pages, OutputLog::LogPageLines(landscape), tall));
    printer.reset();
    ExpectEveryLine(Path("tall.pdf"), pages);
  }

  // The fit itself: the natural spacing where the lines fit, a shared height and a
  // proportionally smaller font where they do not.
  QImage device(100, 100, QImage::Format_RGB32);
  const double natural = QFontMetricsF(tall, &device).lineSpacing();
  const PrintQt::PageFit roomy = PrintQt::FitLines(natural * 61 + 1, 61, tall, &device);
  EXPECT_DOUBLE_EQ(roomy.lineHeight, natural);
  EXPECT_DOUBLE_EQ(roomy.font.pointSizeF(), 20);
  const PrintQt::PageFit tight = PrintQt::FitLines(natural * 30.5, 61, tall, &device);
  EXPECT_DOUBLE_EQ(tight.lineHeight, natural / 2);
  EXPECT_NEAR(tight.font.pointSizeF(), 10, 1e-9);
  EXPECT_LE(QFontMetricsF(tight.font, &device).lineSpacing(), natural / 2 + 1);
}

}  // namespace

// A window that closes while its print dialogs are open waits until they have closed: its
// deletion took the dialogs with it while Qt's print dialog still ran, and the program
// ended. Nothing of a window that goes meanwhile is printed from it after it has gone.
TEST_F(PrintQtTest, AWindowThatClosesWhileItsPrintDialogIsOpenWaitsForIt) {
  PrintQt::PrintToPdfInstead(QString());
  QPointer<QDialog> window = new QDialog;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  int shown = 0;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // Each dialog open over the window: the window closes under it, then the dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d != window && d->isVisible() && d->parentWidget() == window) {
        ++shown;
        if (window) window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d->reject();
        return;
      }
  });
  closer.start();
  bool printed = false;
  EXPECT_FALSE(PrintQt::PrintWithDialogs(window, [&](QPrinter&) { printed = true; }));
  closer.stop();
  EXPECT_GE(shown, 1);
  EXPECT_FALSE(printed);
  // The window closed but waited for its dialogs to be gone; its deletion is posted again,
  // for the event loop this test runs in.
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(window->isVisible());
  delete window;
}

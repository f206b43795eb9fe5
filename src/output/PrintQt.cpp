#include "output/PrintQt.h"

#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <new>
#include <optional>

#include "base/MemoryReuse.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/ExplorePrint.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "ui/FontsQt.h"
#include "ui/HeapDialogQt.h"
#include "ui/NoticeRoutines.h"
#include "ui/PaintOntoQt.h"

namespace PrintQt {

namespace {

constexpr double kOriginPoints = 50.0;

// Tab stops every eight characters, as in the report text area.
QString ExpandTabs(const QString& line) {
  if (!line.contains(QLatin1Char('\t'))) return line;
  QString out;
  for (const QChar c : line) {
    if (c == QLatin1Char('\t')) {
      out += QString(8 - out.size() % 8, QLatin1Char(' '));
    } else {
      out += c;
    }
  }
  return out;
}

QString& PdfInstead() {
  static QString path;
  return path;
}

// The first printer loads Qt's printing plugin and the printing system's libraries (some
// 9 MB of address space on Debian 12), which do not check their allocations: under a limit
// it is made only where that room and a spare are left, and the print is otherwise refused
// as a command that ran out of memory. Later printers load nothing.
constexpr double kFirstPrinterBytes = 16.0 * (1 << 20);
bool printingLoaded = false;

void RoomForFirstPrinter() {
  if (printingLoaded || !MemoryReuse::AddressSpaceLimited()) return;
  if (MemoryReuse::AddressSpaceLeft() >= kFirstPrinterBytes) return;
  MemoryReuse::GiveBackFreedMemory();
  if (MemoryReuse::AddressSpaceLeft() < kFirstPrinterBytes) throw std::bad_alloc();
}

bool WithDialogs(QWidget* parent, const std::function<void(QPrinter&)>& print,
                 std::optional<bool> landscape = std::nullopt) {
  RoomForFirstPrinter();
  QPrinter printer(QPrinter::HighResolution);
  printingLoaded = true;
  if (!PdfInstead().isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PdfInstead());
    if (landscape) printer.setPageOrientation(*landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    print(printer);
    return true;
  }
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // Without a printer the print dialog offers a PDF file, in a folder that exists.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ProposedPdfPath());
  }
  if (landscape) printer.setPageOrientation(*landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The window that asked may close while a dialog is open: the dialogs go with it, and
  // nothing is printed from a window that is gone.
  const QPointer<QWidget> owner(parent);
  auto* setup = new QPageSetupDialog(&printer, parent);
  // Its choice of units stands with no label beside it: a screen reader reads it by this name.
  if (auto* units = setup->findChild<QComboBox*>(QStringLiteral("unitCombo")); units && units->accessibleName().isEmpty())
    units->setAccessibleName(QStringLiteral("Units"));
  if (!ui::AcceptedOnce(setup)) return false;
  if (!ui::AcceptedOnce(new QPrintDialog(&printer, parent))) return false;
  if (parent && !owner) return false;
  print(printer);
  return true;
}

}  // namespace

QString ProposedPdfPath() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A documents folder the desktop names but never made would be refused as not writable.
  const bool there = !docs.isEmpty() && QFileInfo(docs).isDir();
  return QDir(there ? docs : QDir::homePath()).filePath(QStringLiteral("Quilmet Output.pdf"));
}

// The report font, through the one font helper: a font that is not installed gives
// way to the system's fixed-pitch font.
QFont ReportFont(double pointSize) {
  QFont f = ui::FontFor(Tools1::FontType1, 0, false, false, ui::FontUse::Report);
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSizeF(pointSize);
  return f;
}

QString LongDate() { return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat); }

bool IsLandscape(const QPrinter& printer) {
  return printer.pageLayout().orientation() == QPageLayout::Landscape;
}

int CharWidthFor(const QPrinter& printer) {
  const int width = static_cast<int>(printer.pageLayout().fullRectPoints().width());
  return OutputLog::CharWidth(width, IsLandscape(printer));
}

PageFit FitLines(double printableHeight, int linesPerPage, const QFont& font, const QPaintDevice* device) {
  PageFit fit{font, 0};
  const double natural = QFontMetricsF(font, device).lineSpacing();
  const int lines = std::max(linesPerPage, 1);
  fit.lineHeight = natural;
  if (natural * lines <= printableHeight || natural <= 0) return fit;
  // Too tall for the sheet: the lines share the height evenly, and the font shrinks in
  // proportion so that its lines stay apart.
  fit.lineHeight = printableHeight / lines;
  fit.font.setPointSizeF(font.pointSizeF() * fit.lineHeight / natural);
  return fit;
}

bool DrawPagesInFont(QPrinter& printer, const std::vector<OutputLog::PageLines>& pages, int linesPerPage,
                     const QFont& reportFont) {
  if (pages.empty()) return false;
  printer.setFullPage(true);
  return ui::PrintOnto(printer, [&](QPainter& painter) {
    const double perPoint = printer.resolution() / 72.0;
    const double x = kOriginPoints * perPoint;
    const double top = kOriginPoints * perPoint;
    // The same margin below the text as above it, within what the printer can print.
    const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const double bottom = std::min<double>(paper.height() - top, painter.viewport().height());
    std::size_t longest = 0;
    for (const auto& page : pages) longest = std::max(longest, page.size());
    const int lines = std::max(linesPerPage, static_cast<int>(longest));
    const PageFit fit = FitLines(bottom - top, lines, QFont(reportFont, &printer), &printer);
    painter.setFont(fit.font);
    painter.setPen(Qt::black);
    const double ascent = QFontMetricsF(fit.font, &printer).ascent();
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (p > 0) printer.newPage();
      double baseline = top + ascent;
      for (const auto& line : pages[p]) {
        // Lines wider than the page are printed unbroken (and cut by the sheet's edge).
        if (!line.empty()) painter.drawText(QPointF(x, baseline), ExpandTabs(QString::fromStdString(line)));
        baseline += fit.lineHeight;
      }
    }
  });
}

bool DrawPages(QPrinter& printer, const std::vector<OutputLog::PageLines>& pages, double pointSize,
               int linesPerPage) {
  return DrawPagesInFont(printer, pages, linesPerPage, ReportFont(pointSize));
}

bool PrintLog(QPrinter& printer, bool all) {
  std::vector<std::string> texts;
  for (auto& e : OutputLog::CurrentEntries(!all)) texts.push_back(std::move(e.text));
  const bool landscape = IsLandscape(printer);
  return DrawPages(printer,
                   OutputLog::LogPrintPages(texts, LongDate().toStdString(), CharWidthFor(printer), landscape), 9,
                   OutputLog::LogPageLines(landscape));
}

bool PrintHelp(QPrinter& printer, const std::string& subject, const std::string& body) {
  const bool landscape = IsLandscape(printer);
  return DrawPages(printer,
                   OutputLog::HelpPrintPages(subject, body, QDate::currentDate().year(), CharWidthFor(printer),
                                             landscape),
                   9, OutputLog::HelpPageLines(landscape));
}

bool PrintInfo(QPrinter& printer, const std::string& attributesHeading, const std::string& attributes,
               const std::string& notes) {
  const bool landscape = IsLandscape(printer);
  return DrawPages(printer,
                   OutputLog::InfoPrintPages(attributesHeading, attributes, notes, CharWidthFor(printer), landscape),
                   9, OutputLog::InfoPageLines(landscape));
}

bool PrintLogToPdf(const QString& path, bool all, bool landscape) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return PrintLog(printer, all);
}

void PrintToPdfInstead(const QString& path) { PdfInstead() = path; }

bool PrintWithDialogs(QWidget* parent, const std::function<void(QPrinter&)>& print) {
  return WithDialogs(parent, print);
}

void PrintLogWithDialogs(QWidget* parent) {
  const bool all = Tools1::PrintAll;
  WithDialogs(parent, [all](QPrinter& p) { PrintLog(p, all); });
}

void PrintHelpWithDialogs(QWidget* parent, const std::string& subject, const std::string& body) {
  WithDialogs(parent, [&](QPrinter& p) { PrintHelp(p, subject, body); });
}

void PrintInfoWithDialogs(QWidget* parent, const std::string& attributesHeading, const std::string& attributes,
                          const std::string& notes) {
  WithDialogs(parent, [&](QPrinter& p) { PrintInfo(p, attributesHeading, attributes, notes); });
}

bool PrintExplore(QPrinter& printer, double code) {
  const ui::ListBox& grid = MainWindow::ExploreListbox;
  const Explore::PrintSetup setup = Explore::ExplorePrintSetup(grid, code, Stats1::DVListCount);
  return DrawPages(printer,
                   Explore::ExplorePrintPages(grid, code, LongDate().toStdString(), IsLandscape(printer),
                                              Stats1::DVListCount),
                   setup.pointSize);
}

bool PrintExploreToPdf(const QString& path, double code) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  const auto setup = Explore::ExplorePrintSetup(MainWindow::ExploreListbox, code, Stats1::DVListCount);
  printer.setPageOrientation(setup.landscape.value_or(false) ? QPageLayout::Landscape : QPageLayout::Portrait);
  return PrintExplore(printer, code);
}

void PrintExploreWithDialogs(QWidget* parent, double code) {
  if (Explore::PrintLayoutOf(code) == Explore::PrintLayout::None) return;
  const ui::ListBox& grid = MainWindow::ExploreListbox;
  if (const std::string none = Explore::NothingToPrint(grid); !none.empty()) {
    Tools1::MessageBox("Print", none);
    return;
  }
  const auto setup = Explore::ExplorePrintSetup(grid, code, Stats1::DVListCount);
  if (!setup.note.empty()) Tools1::MessageBox("Print", setup.note);
  WithDialogs(parent, [code](QPrinter& p) { PrintExplore(p, code); }, setup.landscape);
}

}  // namespace PrintQt

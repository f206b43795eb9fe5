#include "output/PrintQt.h"

#include <QDate>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <functional>
#include <optional>

#include "mainwindow/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/ExplorePrint.h"
#include "output/OutputLog.h"
#include "ui/NoticeRoutines.h"

namespace PrintQt {

namespace {

constexpr double kOriginPoints = 50.0;

// The report font at 9 points; a font that is not installed gives way to the
// system's fixed-pitch font.
QFont ReportFont(double pointSize) {
  QFont f(QString::fromStdString(Tools1::FontType1));
  f.setStyleHint(QFont::TypeWriter);
  const QFontInfo info(f);
  if (!info.fixedPitch() || info.family().compare(f.family(), Qt::CaseInsensitive) != 0) {
    f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }
  f.setPointSizeF(pointSize);
  return f;
}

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

bool WithDialogs(QWidget* parent, const std::function<void(QPrinter&)>& print,
                 std::optional<bool> landscape = std::nullopt) {
  QPrinter printer(QPrinter::HighResolution);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // Without a printer the print dialog offers a PDF file; propose one in the documents folder.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    printer.setOutputFileName(QDir(docs.isEmpty() ? QDir::homePath() : docs).filePath("Quilmet Output.pdf"));
  }
  if (landscape) printer.setPageOrientation(*landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPageSetupDialog setup(&printer, parent);
  if (setup.exec() != QDialog::Accepted) return false;
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  print(printer);
  return true;
}

}  // namespace

QString LongDate() { return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat); }

bool IsLandscape(const QPrinter& printer) {
  return printer.pageLayout().orientation() == QPageLayout::Landscape;
}

int CharWidthFor(const QPrinter& printer) {
  const int width = static_cast<int>(printer.pageLayout().fullRectPoints().width());
  return OutputLog::CharWidth(width, IsLandscape(printer));
}

bool DrawPages(QPrinter& printer, const std::vector<OutputLog::PageLines>& pages, double pointSize) {
  if (pages.empty()) return false;
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QFont font(ReportFont(pointSize), &printer);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, &printer);
  const double perPoint = printer.resolution() / 72.0;
  const double x = kOriginPoints * perPoint;
  const double top = kOriginPoints * perPoint;
  const double lineHeight = metrics.lineSpacing();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) printer.newPage();
    double baseline = top + metrics.ascent();
    for (const auto& line : pages[p]) {
      // Lines wider than the page are printed unbroken (and cut by the sheet's edge).
      if (!line.empty()) painter.drawText(QPointF(x, baseline), ExpandTabs(QString::fromStdString(line)));
      baseline += lineHeight;
    }
  }
  painter.end();
  return true;
}

bool PrintLog(QPrinter& printer, bool all) {
  std::vector<std::string> texts;
  for (auto& e : OutputLog::CurrentEntries(!all)) texts.push_back(std::move(e.text));
  return DrawPages(printer, OutputLog::LogPrintPages(texts, LongDate().toStdString(), CharWidthFor(printer),
                                                     IsLandscape(printer)));
}

bool PrintHelp(QPrinter& printer, const std::string& subject, const std::string& body) {
  return DrawPages(printer, OutputLog::HelpPrintPages(subject, body, QDate::currentDate().year(),
                                                      CharWidthFor(printer), IsLandscape(printer)));
}

bool PrintInfo(QPrinter& printer, const std::string& attributesHeading, const std::string& attributes,
               const std::string& notes) {
  return DrawPages(printer, OutputLog::InfoPrintPages(attributesHeading, attributes, notes, CharWidthFor(printer),
                                                      IsLandscape(printer)));
}

bool PrintLogToPdf(const QString& path, bool all, bool landscape) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  return PrintLog(printer, all);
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

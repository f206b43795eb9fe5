#pragma once
// Printing of the output log, a help topic and the data file information on a
// QPrinter. The page texts come from the core (output/LogPrint.h); this side
// sets the report font at 9 points, places the text 50 points from the sheet's
// top left corner and starts a new sheet only between pages.
#include <QFont>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "output/LogPrint.h"

class QPaintDevice;
class QPrinter;
class QWidget;

namespace PrintQt {

// Today's date in the system's long date format.
QString LongDate();

// Character width estimate C of the printer's page (width in points / 9 or / 8).
int CharWidthFor(const QPrinter& printer);
bool IsLandscape(const QPrinter& printer);

// The report font: Tools1::FontType1 (or the system's fixed-pitch font) at pointSize.
QFont ReportFont(double pointSize = 9);

// A font and a line height that put linesPerPage lines within printableHeight (in the
// device's units): the font's own line spacing where they fit, else the height shared
// evenly and the font shrunk by the same ratio.
struct PageFit {
  QFont font;
  double lineHeight;
};
PageFit FitLines(double printableHeight, int linesPerPage, const QFont& font, const QPaintDevice* device);

// Draws the pages, one sheet each, in the report font at pointSize, with a margin of
// 50 points above and below the text. The line spacing is fitted so that linesPerPage
// lines (or the longest page, when that is longer) fit the sheet, whatever its size and
// the font's height, so no line is ever lost below the sheet's edge. Nothing is drawn,
// and no job begun, when there are no pages; false then or when the printer cannot be
// opened.
bool DrawPages(QPrinter& printer, const std::vector<OutputLog::PageLines>& pages, double pointSize = 9,
               int linesPerPage = 0);
// The same in a font of the caller's.
bool DrawPagesInFont(QPrinter& printer, const std::vector<OutputLog::PageLines>& pages, int linesPerPage,
                     const QFont& reportFont);

// The output log: every entry, or only those whose row is selected.
bool PrintLog(QPrinter& printer, bool all);
// A help topic: its subject, its text and the copyright footer.
bool PrintHelp(QPrinter& printer, const std::string& subject, const std::string& body);
// The data file information: the attributes under their heading, and the notes.
bool PrintInfo(QPrinter& printer, const std::string& attributesHeading, const std::string& attributes,
               const std::string& notes);

// The PDF file the print dialog offers where there is no printer: "Quilmet Output.pdf" in
// the documents folder, or in the home folder where the documents folder does not exist.
QString ProposedPdfPath();

// Prints to a PDF file (portrait or landscape) instead of a printer.
bool PrintLogToPdf(const QString& path, bool all, bool landscape = false);

// Tests: every print of the entry points below goes to this PDF file, without dialogs;
// an empty path restores the dialogs.
void PrintToPdfInstead(const QString& path);

// Entry points for the windows: the page setup dialog, then the print dialog;
// a cancelled dialog prints nothing and says nothing. The log uses Tools1::PrintAll.
void PrintLogWithDialogs(QWidget* parent);
// The page setup dialog, then the print dialog, then print (a PDF file is offered when
// there is no printer); false when a dialog was cancelled: nothing printed, nothing said.
bool PrintWithDialogs(QWidget* parent, const std::function<void(QPrinter&)>& print);
void PrintHelpWithDialogs(QWidget* parent, const std::string& subject, const std::string& body);
void PrintInfoWithDialogs(QWidget* parent, const std::string& attributesHeading, const std::string& attributes,
                          const std::string& notes);

// The Explore results grid in the layout of procedure code: a grid without result
// rows says "There is nothing to print." before any dialog; a crosstabulation too wide
// shows its note first; the page setup starts in the layout's orientation. A code
// without a layout does nothing.
void PrintExploreWithDialogs(QWidget* parent, double code);
// The same onto a printer already set up (no dialogs); false when nothing was printed.
bool PrintExplore(QPrinter& printer, double code);
// To a PDF file, in the orientation the layout presets (portrait unless it says otherwise).
bool PrintExploreToPdf(const QString& path, double code);

}  // namespace PrintQt

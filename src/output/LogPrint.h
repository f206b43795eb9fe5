#pragma once
// Page texts of the printed output log, help topics and data file information.
//
// Printed text is laid out in characters: C is the page width divided by 9
// (portrait) or 8 (landscape); each print routine has a fixed number of lines
// per page. These functions return the pages as lines; the printer draws each
// page's lines in the report font at 9 points and starts a new sheet only
// between pages, so no blank sheet follows the last one.
#include <string>
#include <string_view>
#include <vector>

namespace OutputLog {

using PageLines = std::vector<std::string>;

// Character width estimate C for a page width in the print interface's units.
int CharWidth(int pageWidth, bool landscape);

// The most lines one printed page of each report holds, headers and page number lines
// included. The printer spaces the lines so that this many fit the printable height of
// any sheet, whatever the report font's own line height.
int LogPageLines(bool landscape);
int HelpPageLines(bool landscape);
int InfoPageLines(bool landscape);

// Text cut at each line end; a line end at the very end gives an empty last line.
std::vector<std::string> SplitLines(std::string_view text);

// Header line of an output log page: "Quilmet Output - ", the long date, blanks
// up to C characters after the title, and "Page " with the page number.
std::string LogPageHeader(std::string_view longDate, int charWidth, int page);

// Pages of the output log: each entry starts on a new page; 58 text lines a page
// in portrait, 42 in landscape; page numbers run on across entries. Every page
// is its header, two empty lines and the entry's lines.
std::vector<PageLines> LogPrintPages(const std::vector<std::string>& entryTexts, std::string_view longDate,
                                     int charWidth, bool landscape);

// Pages of a help topic: the subject, the body, a rule and the copyright footer
// with this year, wrapped to C + 15 with a rule under the subject; 51 lines a
// page in portrait, 42 in landscape; no page numbers.
std::vector<PageLines> HelpPrintPages(std::string_view subject, std::string_view body, int year, int charWidth,
                                      bool landscape);

// Pages of the data file information: the title, the attributes under their
// heading and the notes (wrapped to C + 20) under "File Notes"; 61 lines a page
// in portrait, 42 in landscape; from the second page on a page number line
// (C + 20 blanks, "Page " and the number) heads each page.
std::vector<PageLines> InfoPrintPages(std::string_view attributesHeading, std::string_view attributes,
                                      std::string_view notes, int charWidth, bool landscape);

}  // namespace OutputLog

namespace Tools1 {

// Breaks every line longer than width characters into lines of at most width
// characters, at the last blank within the last 20 characters of each piece (the
// blank itself goes), or inside a word that has no such blank. Each line of the
// text is wrapped on its own; every output line ends with a line end. WrapText
// puts a rule of width + 8 "_" and an empty line under the first line (the
// heading) when the text has more than one line; WrapText1 adds no rule.
std::string WrapText(std::string_view text, int width);
std::string WrapText1(std::string_view text, int width);

}  // namespace Tools1

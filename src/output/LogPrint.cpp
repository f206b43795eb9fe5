/*
 * Turns report text into pages of lines. Each page builder cuts its text with SplitLines and hands
 * the lines to Paginate, which deals them out in blocks of a fixed size. Help text and file notes
 * pass through Wrap first, while log entries are paged with their lines as they come. Wrapped text
 * ends with a line end, so its split leaves one empty last line that counts towards the page.
 */
#include "output/LogPrint.h"

#include <algorithm>
#include <functional>

#include "model/Text.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"

namespace OutputLog {

namespace {

// Lines into pages of perPage lines; pageLine, when given, makes a line that goes
// in front of every page but the first (the data file information's page number).
std::vector<PageLines> Paginate(const std::vector<std::string>& lines, std::size_t perPage,
                                const std::function<std::string(int)>* pageLine = nullptr) {
  std::vector<PageLines> pages;
  // perPage must be above zero or start would never advance. No lines give no pages.
  for (std::size_t start = 0; start < lines.size(); start += perPage) {
    PageLines page;
    const int number = static_cast<int>(pages.size()) + 1;
    // This line comes on top of perPage, which is why InfoPageLines adds one: 130 lines at 61 a
    // page give pages of 61, 62 and 9 lines.
    if (pageLine && number > 1) page.push_back((*pageLine)(number));
    const std::size_t end = std::min(lines.size(), start + perPage);
    page.insert(page.end(), lines.begin() + static_cast<std::ptrdiff_t>(start),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    pages.push_back(std::move(page));
  }
  return pages;
}

// Cuts one line of more than w characters into output lines (see WrapText).
void WrapLine(const std::string& line, int w, std::string& out) {
  const std::size_t len = Text::Len(line);
  const std::size_t width = static_cast<std::size_t>(w);
  if (len <= width) {
    out += line;
    out += EOL;
    return;
  }
  // Work on code points so that cuts never split a character.
  std::vector<std::string> chars;
  chars.reserve(len);
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t k = Text::CharBytes(line, i);
    chars.push_back(line.substr(i, k));
    i += k;
  }
  auto append = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) out += chars[i];
    out += EOL;
  };
  std::size_t p = 0;
  // Everything before p is already written. More than width characters remain inside the loop, so
  // chars[p + width] exists.
  while (chars.size() - p > width) {
    // The blank may stand right after the first w characters: the line before it then fills the width.
    std::size_t cut = 0;
    // At width 80 the offsets 80 down to 61 are tried. Offset 0 is never tried, because a cut of 0
    // means that no blank was found.
    const std::size_t lowest = width > 19 ? width - 19 : 1;
    for (std::size_t k = width; k >= lowest && k >= 1; --k) {
      if (chars[p + k] == " ") {
        cut = k;
        break;
      }
    }
    if (cut > 0) {
      append(p, p + cut);
      p += cut + 1;  // the blank at the break goes
    } else {
      append(p, p + width);
      p += width;
    }
  }
  // Writes the remainder, which is an empty line when the blank dropped at the last break was the
  // final character.
  append(p, chars.size());
}

std::string Wrap(std::string_view text, int width, bool ruleUnderHeading) {
  // A width of 0 would keep WrapLine's loop from ever advancing, so the smallest width is 1.
  const int w = width < 1 ? 1 : width;
  const auto lines = SplitLines(text);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The rule is written ahead of the second line, so a text of one line gets none.
    if (ruleUnderHeading && i == 1) {
      out += std::string(static_cast<std::size_t>(w) + 8, '_');
      out += EOL;
      out += EOL;
    }
    WrapLine(lines[i], w, out);
  }
  return out;
}

}  // namespace

// Whole-number division drops the remainder: a width of 100 gives 11 in portrait and 12 in
// landscape.
int CharWidth(int pageWidth, bool landscape) { return pageWidth / (landscape ? 8 : 9); }

std::vector<std::string> SplitLines(std::string_view text) { return Text::Split(text, EOL); }

namespace {
// Text lines of a page before any header or page number line.
std::size_t LogBodyLines(bool landscape) { return landscape ? 42 : 58; }
std::size_t HelpBodyLines(bool landscape) { return landscape ? 42 : 51; }
std::size_t InfoBodyLines(bool landscape) { return landscape ? 42 : 61; }
}  // namespace

// The 3 stands for the header and two empty lines that LogPrintPages puts on each page; change
// them together.
int LogPageLines(bool landscape) { return static_cast<int>(LogBodyLines(landscape)) + 3; }
int HelpPageLines(bool landscape) { return static_cast<int>(HelpBodyLines(landscape)); }
int InfoPageLines(bool landscape) { return static_cast<int>(InfoBodyLines(landscape)) + 1; }

// The date's length is taken off the blanks, so "Page" starts in the same column for short and
// long dates: with charWidth 90, a date of 12 characters is followed by 78 blanks.
std::string LogPageHeader(std::string_view longDate, int charWidth, int page) {
  return "Quilmet Output - " + std::string(longDate) +
         Tools1::Space(charWidth - static_cast<double>(Text::Len(longDate))) + "Page " + std::to_string(page);
}

std::vector<PageLines> LogPrintPages(const std::vector<std::string>& entryTexts, std::string_view longDate,
                                     int charWidth, bool landscape) {
  const std::size_t perPage = LogBodyLines(landscape);
  std::vector<PageLines> pages;
  for (const auto& text : entryTexts) {
    for (auto& body : Paginate(SplitLines(text), perPage)) {
      // The number comes from the pages collected over all entries so far: in portrait, an entry
      // of 59 lines takes pages 1 and 2, and the next entry starts on page 3.
      PageLines page{LogPageHeader(longDate, charWidth, static_cast<int>(pages.size()) + 1), "", ""};
      page.insert(page.end(), body.begin(), body.end());
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

std::vector<PageLines> HelpPrintPages(std::string_view subject, std::string_view body, int year, int charWidth,
                                      bool landscape) {
  const std::string e(EOL);
  // The footer is joined on before wrapping and paging, so it uses up body lines and can run over
  // onto a further page.
  const std::string text = std::string(subject) + e + e + std::string(body) + e + e + e + std::string(50, '_') + e +
                           e + "Copyright \xC2\xA9 " + std::to_string(year) + " Quilmet Software. All rights reserved.";
  return Paginate(SplitLines(Tools1::WrapText(text, charWidth + 15)), HelpBodyLines(landscape));
}

std::vector<PageLines> InfoPrintPages(std::string_view attributesHeading, std::string_view attributes,
                                      std::string_view notes, int charWidth, bool landscape) {
  const std::string e(EOL);
  const std::string rule(20, '_');
  // Only the notes are wrapped; attribute lines keep their length.
  const std::string text = "Data File Information - Quilmet Software" + e + e + e + std::string(attributesHeading) + e +
                           rule + e + e + std::string(attributes) + e + e + e + "File Notes" + e + rule + e + e +
                           Tools1::WrapText1(notes, charWidth + 20) + e;
  const std::function<std::string(int)> pageLine = [charWidth](int page) {
    return Tools1::Space(charWidth + 20.0) + "Page " + std::to_string(page);
  };
  return Paginate(SplitLines(text), InfoBodyLines(landscape), &pageLine);
}

}  // namespace OutputLog

namespace Tools1 {

std::string WrapText(std::string_view text, int width) { return OutputLog::Wrap(text, width, true); }
std::string WrapText1(std::string_view text, int width) { return OutputLog::Wrap(text, width, false); }

}  // namespace Tools1

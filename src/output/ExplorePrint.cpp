#include "output/ExplorePrint.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/Text.h"
#include "model/Tools1Format.h"

namespace Explore {

namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;

constexpr std::string_view kHeader = "Quilmet Output - ";
constexpr int kLine = 94;  // layout line width of the generic layout
constexpr auto kMark = ui::Border::ThinSolid;

std::string PageLabel(int page) { return FormatLabelB4("Page " + std::to_string(page), 8); }

int Len(std::string_view s) { return static_cast<int>(Text::Len(s)); }

// Header line: the header base padded so that, with the 8-character page label, the
// line is width characters wide (no blanks when the date leaves no room).
std::string HeaderLine(std::string_view date, int width, int page) {
  return std::string(kHeader) + std::string(date) + Tools1::Space(width - 25 - Len(date)) + PageLabel(page);
}

std::string Rule(int width) { return Tools1::StringChr(width, "_"); }

// Width of every grid column from the grid's column widths text; a column without an
// entry has no width.
std::vector<int> ColumnWidths(const ui::ListBox& grid, int threshold, int base) {
  const std::vector<std::string> entries = Text::Split(grid.ColumnWidths(), ",");
  std::vector<int> w(static_cast<std::size_t>(std::max(0, grid.ColumnCount())), 0);
  for (std::size_t k = 0; k < w.size() && k < entries.size(); ++k) w[k] = PrintColumnWidth(entries[k], threshold, base);
  return w;
}

int Sum(const std::vector<int>& w) {
  int s = 0;
  for (int x : w) s += x;
  return s;
}

// Column 0 left-aligned, every other column right-aligned, each padded or cut to its width.
std::string Cell(std::string_view text, int col, int width) {
  return col == 0 ? FormatLabel(text, width) : FormatLabelB4(text, width);
}

// The same, appended to a line without a string of its own for the common case of a
// text that fits (long listings print hundreds of thousands of cells).
void AppendCell(std::string& line, std::string_view text, int col, int width) {
  const int len = Len(text);
  if (len > width) {
    line += Cell(text, col, width);
    return;
  }
  if (col != 0) line.append(static_cast<std::size_t>(width - len), ' ');
  line += text;
  if (col == 0) line.append(static_cast<std::size_t>(width - len), ' ');
}

bool WhollyBlank(const ui::ListBox& grid, int row) {
  for (int c = 0; c < grid.ColumnCount(); ++c)
    if (!grid.Cell(row, c).empty()) return false;
  return true;
}

// The page frame's running state: the page body and the page row counter; a page is
// emitted under the lines that top() gives for its number.
class Pager {
 public:
  explicit Pager(std::function<PageLines(int page)> top) : top_(std::move(top)) {}
  PageLines body;
  int n = 0;
  void Emit() {
    PageLines page = top_(static_cast<int>(pages_.size()) + 1);
    page.insert(page.end(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
    pages_.push_back(std::move(page));
    body.clear();
    n = 0;
  }
  // After a row that passes through the counter: the page is complete at limit or at the last row.
  void Count(bool lastRow, int limit) {
    if (n == limit || lastRow) Emit();
    else ++n;
  }
  std::vector<PageLines> Take() { return std::move(pages_); }

 private:
  std::function<PageLines(int page)> top_;
  std::vector<PageLines> pages_;
};

// ---- The generic frame and its relatives (ANOVA, diagnostic, rank tests) -----------

struct FrameRule {
  int threshold = 50, base = 94;
  int cap = 94;             // line width cap
  bool capTo96 = false;     // a sum above 94 becomes 96 (the generic layout)
  bool columnCut = false;   // a row stops where the rest of the line cannot hold the column
  int headingRows = 1;      // rows repeated above the rule on every page
  int limit = 54;           // page row counter value at which a page is complete
  int keepTogether = 0;     // rank tests: zone at a page's end where a blank row ends the page
};

std::vector<PageLines> FramePages(const ui::ListBox& grid, std::string_view title, std::string_view date,
                                  const FrameRule& f) {
  const int rows = grid.ListCount(), cols = grid.ColumnCount();
  const std::vector<int> w = ColumnWidths(grid, f.threshold, f.base);
  int width = Sum(w);
  if (f.capTo96 && width > kLine) width = kLine + 2;
  else if (!f.capTo96 && width > f.cap) width = f.cap;
  auto rowLine = [&](int r) {
    std::string line;
    int running = 0;
    for (int k = 0; k < cols; ++k) {
      running += w[k];
      AppendCell(line, grid.CellView(r, k), k, w[k]);
      if (f.columnCut && kLine - running < w[k]) break;
    }
    return line;
  };
  std::vector<std::string> headings;
  const std::string rule = Rule(width);
  Pager pager([&](int page) {
    PageLines top{HeaderLine(date, width, page), "", std::string(title), "", ""};
    top.insert(top.end(), headings.begin(), headings.end());
    top.push_back(rule);
    top.push_back("");
    return top;
  });
  for (int i = 0; i < rows; ++i) {
    const bool last = i == rows - 1;
    if (i < f.headingRows) {
      headings.push_back(rowLine(i));
    } else if (f.keepTogether > 0 && f.limit - pager.n < f.keepTogether && WhollyBlank(grid, i)) {
      // A blank separator row near the page's end sends the next group to a new page.
      pager.Emit();
      continue;
    } else {
      pager.body.push_back(rowLine(i));
    }
    pager.Count(last, f.limit);
  }
  return pager.Take();
}

// ---- Layouts with a body from row 0 ------------------------------------------------

PageLines TopWithoutHeading(std::string header, std::string_view title) {
  return {std::move(header), "", std::string(title), "", ""};
}

std::vector<PageLines> TTestPages(const ui::ListBox& grid, std::string_view title, std::string_view date) {
  const int rows = grid.ListCount(), cols = grid.ColumnCount();
  const std::vector<int> w = ColumnWidths(grid, 50, kLine);
  const int width = std::min(Sum(w), kLine);
  const std::string rule = Rule(width);
  Pager pager([&](int page) { return TopWithoutHeading(HeaderLine(date, width, page), title); });
  constexpr int kLimit = 38;
  for (int i = 0; i < rows; ++i) {
    const bool last = i == rows - 1;
    if (WhollyBlank(grid, i)) {
      // A blank separator row neither ends a page's last group nor starts a page.
      if (pager.n >= 34) {
        pager.Emit();
        continue;
      }
      if (pager.n <= 1) {
        pager.body.push_back("");
        if (last) pager.Emit();
        else ++pager.n;
        continue;
      }
    }
    std::string line;
    for (int k = 0; k < cols; ++k) AppendCell(line, grid.CellView(i, k), k, w[k]);
    pager.body.push_back(std::move(line));
    if (grid.CellBorderBottom(i, 0) == kMark) {
      pager.body.push_back(rule);
      pager.body.push_back("");
    }
    pager.Count(last, kLimit);
  }
  return pager.Take();
}

std::vector<PageLines> RealPages(const ui::ListBox& grid, std::string_view title, std::string_view date) {
  const int rows = grid.ListCount(), cols = grid.ColumnCount();
  const std::vector<int> w = ColumnWidths(grid, 50, kLine);
  const int width = std::min(Sum(w), kLine);
  const std::string rule = Rule(width);
  Pager pager([&](int page) { return TopWithoutHeading(HeaderLine(date, width, page), title); });
  for (int i = 0; i < rows; ++i) {
    std::string line = cols > 0 ? Cell(grid.Cell(i, 0), 0, w[0]) : std::string();
    if (grid.CellBorderBottom(i, 0) == kMark) {
      // The rule stands under the first cell; the row's other cells follow on it.
      pager.body.push_back(std::move(line));
      line = rule;
    }
    for (int k = 1; k < cols; ++k) AppendCell(line, grid.CellView(i, k), k, w[k]);
    pager.body.push_back(std::move(line));
    pager.Count(i == rows - 1, 56);
  }
  return pager.Take();
}

// Columns of a crosstabulation that hold text in a row below row 0: the rightmost such
// column's index + 1, 0 when none.
int XtabUsedColumns(const ui::ListBox& grid) {
  for (int c = grid.ColumnCount() - 1; c >= 0; --c)
    for (int r = 1; r < grid.ListCount(); ++r)
      if (!grid.Cell(r, c).empty()) return c + 1;
  return 0;
}

std::vector<PageLines> XtabPages(const ui::ListBox& grid, std::string_view title, std::string_view date,
                                 bool landscape) {
  const int rows = grid.ListCount();
  const int last = std::min(XtabUsedColumns(grid), grid.ColumnCount() - 1);
  const std::vector<int> w = ColumnWidths(grid, 0, kLine);
  int ruleWidth = 0;
  for (int k = 0; k <= last; ++k)
    if (grid.CellBorderBottom(0, k) == kMark) ruleWidth += w[k];
  const std::string rule = Rule(ruleWidth);
  Pager pager([&](int page) {
    return TopWithoutHeading(std::string(kHeader) + std::string(date) + "     Page " + std::to_string(page), title);
  });
  const int limit = landscape ? 43 : 62;
  for (int i = 0; i < rows; ++i) {
    std::string line;
    for (int k = 0; k <= last; ++k) AppendCell(line, grid.CellView(i, k), k, w[k]);
    pager.body.push_back(std::move(line));
    if (grid.CellBorderBottom(i, 0) == kMark) pager.body.push_back(rule);
    pager.Count(i == rows - 1, limit);
  }
  return pager.Take();
}

int ListedColumns(const ui::ListBox& grid, double dvListCount) {
  const int v = static_cast<int>(std::clamp(std::trunc(dvListCount), 0.0, 10.0));
  return std::min(v, grid.ColumnCount() - 1);
}

std::vector<PageLines> ListPages(const ui::ListBox& grid, std::string_view title, std::string_view date,
                                 bool landscape, double dvListCount) {
  const int rows = grid.ListCount();
  const int v = ListedColumns(grid, dvListCount);
  const std::vector<int> w = ColumnWidths(grid, 0, kLine);
  int width = 0;
  for (int k = 0; k <= v; ++k) width += w[k];
  width = std::min(width, v > 7 ? 118 : kLine);
  std::string heading;
  for (int k = 0; k <= v; ++k) heading += Cell(grid.Heading(k), k, w[k]);
  const std::string rule = Rule(width);
  Pager pager([&](int page) {
    return PageLines{HeaderLine(date, width, page), "", std::string(title), "", "", heading, rule, ""};
  });
  const int limit = landscape ? 36 : 53;
  for (int i = 0; i < rows; ++i) {
    std::string line;
    for (int k = 0; k <= v; ++k) AppendCell(line, grid.CellView(i, k), k, w[k]);
    pager.body.push_back(std::move(line));
    pager.Count(i == rows - 1, limit);
  }
  return pager.Take();
}

// ---- Regression: fixed columns, long cells continued on lines of their own ----------

std::vector<PageLines> OlsPages(const ui::ListBox& grid, std::string_view title, std::string_view date,
                                bool landscape) {
  constexpr int kFirst = 10, kPiece = 84;
  const int rows = grid.ListCount(), cols = grid.ColumnCount();
  std::string heading;
  const std::string rule = Rule(kLine);
  Pager pager([&](int page) {
    std::string header = std::string(kHeader) + std::string(date) + Tools1::Space(69 - Len(date)) + PageLabel(page);
    return PageLines{std::move(header), "", std::string(title), "", "", heading, rule, ""};
  });
  const int limit = landscape ? 41 : 57;
  for (int i = 0; i < rows; ++i) {
    if (i == 0) {
      heading = FormatLabel(Text::Trim(grid.Cell(0, 0)), kFirst);
      for (int k = 1; k < cols; ++k) heading += grid.Cell(0, k);
    } else {
      std::string line = FormatLabel(grid.Cell(i, 0), kFirst);
      for (int k = 1; k < cols; ++k) {
        const std::string& text = grid.Cell(i, k);
        const auto len = static_cast<std::int64_t>(Text::Len(text));
        if (len <= kPiece) {
          line += text;
          continue;
        }
        for (std::int64_t start = 1; start <= len; start += kPiece) {
          if (start > 1) {
            pager.body.push_back(std::move(line));
            line = Tools1::Space(kFirst);
          }
          line += Text::Mid(text, start, kPiece);
        }
      }
      pager.body.push_back(std::move(line));
    }
    pager.Count(i == rows - 1, limit);
  }
  return pager.Take();
}

// ---- Frequencies: a page per section, a row budget by orientation ------------------

std::vector<PageLines> FreqPages(const ui::ListBox& grid, std::string_view title, std::string_view date,
                                 bool landscape) {
  constexpr int kWidth = 90, kLabel = 51, kNumber = 13;
  const int rows = grid.ListCount(), cols = grid.ColumnCount();
  const int perPage = landscape ? 41 : 56;
  const std::string rule = Rule(kWidth);
  const std::string base = std::string(kHeader) + std::string(date);
  std::vector<PageLines> pages;
  PageLines body;
  auto emit = [&] {
    // A page that would carry nothing but blank lines (the closing empty row alone) is
    // not printed: it would be a sheet with only its header.
    const bool blank = std::all_of(body.begin(), body.end(), [](const std::string& l) {
      return l.find_first_not_of(' ') == std::string::npos;
    });
    if (!blank) {
      const int page = static_cast<int>(pages.size()) + 1;
      PageLines p{base + FormatLabelB4("Page " + std::to_string(page), kWidth - Len(base)), "", std::string(title), ""};
      p.insert(p.end(), std::make_move_iterator(body.begin()), std::make_move_iterator(body.end()));
      pages.push_back(std::move(p));
    }
    body.clear();
  };
  auto empty0 = [&](int r) { return grid.Cell(r, 0).empty(); };
  int sectionRows = 0, pageRows = 0;
  for (int i = 0; i < rows; ++i) {
    if (sectionRows == 1) {
      body.push_back(rule);
      body.push_back("");
    }
    std::string line;
    line.reserve(static_cast<std::size_t>(kLabel + kNumber * std::max(0, cols - 1)));
    for (int k = 0; k < cols; ++k) AppendCell(line, grid.CellView(i, k), k, k == 0 ? kLabel : kNumber);
    body.push_back(std::move(line));
    if (cols > 0 && !grid.Cell(i, cols - 1).empty()) ++sectionRows;
    ++pageRows;
    if (pageRows == perPage) {
      emit();
      sectionRows = 1;
      pageRows = 0;
    } else if (i != rows - 1) {
      if (i + 2 < rows && empty0(i + 2)) body.push_back(rule);
      if (empty0(i + 1)) {
        emit();
        sectionRows = 0;
        if (i + 1 != rows - 1) pageRows = 0;
      }
    }
  }
  return pages;
}

}  // namespace

PrintLayout PrintLayoutOf(double code) {
  const ExploreLayout::CodeLayout* l = ExploreLayout::Layout(code);
  return l ? l->print : PrintLayout::None;
}

std::string ExploreStatLabel(double code) {
  const ExploreLayout::CodeLayout* l = ExploreLayout::Layout(code);
  return l && l->printName ? std::string("Explore Output:  ") + l->printName + " Procedure" : std::string();
}

int PrintColumnWidth(std::string_view entry, int threshold, int base) {
  const double v = std::trunc(Text::Val(entry));
  if (!(v > 0)) return 0;
  const double w = std::min(v, 1e9);
  // Whole-number arithmetic, so that 25% of 94 is 23 and 90 pixels 13 characters exactly.
  const auto whole = static_cast<long long>(w);
  return static_cast<int>(w < threshold ? whole * base / 100 : whole * 10 / 69);
}

std::string NothingToPrint(const ui::ListBox& grid) {
  return grid.ListCount() < 2 ? std::string("There is nothing to print.") : std::string();
}

PrintSetup ExplorePrintSetup(const ui::ListBox& grid, double code, double dvListCount) {
  PrintSetup s;
  switch (PrintLayoutOf(code)) {
    case PrintLayout::Xtab: {
      const int c = XtabUsedColumns(grid);
      // Every column prints, unbroken: the note says so rather than promising a cut.
      if (c > 12)
        s.note =
            "Note: There are too many columns to print properly.  Every column will print, in landscape; "
            "columns beyond the width of the page will run off its edge.";
      s.landscape = c > 7;
      s.pointSize = c == 9 ? 8.5 : c == 10 ? 7.5 : 7;
      break;
    }
    case PrintLayout::List:
      if (ListedColumns(grid, dvListCount) > 7) s.landscape = true;
      break;
    default: break;
  }
  return s;
}

std::vector<PageLines> ExplorePrintPages(const ui::ListBox& grid, double code, std::string_view longDate,
                                         bool landscape, double dvListCount) {
  if (!NothingToPrint(grid).empty()) return {};
  const std::string title = ExploreStatLabel(code);
  switch (PrintLayoutOf(code)) {
    case PrintLayout::None: return {};
    case PrintLayout::Freq: return FreqPages(grid, title, longDate, landscape);
    case PrintLayout::Generic: return FramePages(grid, title, longDate, {.capTo96 = true, .columnCut = true});
    case PrintLayout::Anova: return FramePages(grid, title, longDate, {});
    case PrintLayout::Diag: return FramePages(grid, title, longDate, {.base = 95, .cap = 95, .headingRows = 2});
    case PrintLayout::RankTest4:
      return FramePages(grid, title, longDate, {.threshold = 70, .limit = 48, .keepTogether = 4});
    case PrintLayout::RankTest3:
      return FramePages(grid, title, longDate, {.threshold = 70, .limit = 48, .keepTogether = 3});
    case PrintLayout::Xtab: return XtabPages(grid, title, longDate, landscape);
    case PrintLayout::TTest: return TTestPages(grid, title, longDate);
    case PrintLayout::Ols: return OlsPages(grid, title, longDate, landscape);
    case PrintLayout::List: return ListPages(grid, title, longDate, landscape, dvListCount);
    case PrintLayout::Real: return RealPages(grid, title, longDate);
  }
  return {};
}

}  // namespace Explore

// How a list's columns are laid out: each shown column is as wide as its heading and the
// texts of its first rows in the fonts in force, and a list that scrolls only as far as its
// texts reach measures how far that is.
#include "ui/ListBoxWidget.h"

#include <algorithm>
#include <cmath>

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "base/WorkCount.h"
#include "ui/StringsQt.h"

namespace ui {

namespace {

// Rows whose texts a column's width makes room for: results and the first page of a long list.
constexpr int kMeasuredRows = ListBox::kMeasuredRows;

}  // namespace

void ListBoxWidget::ApplyColumns() {
  ApplyName();
  horizontalHeader()->setVisible(m_.HasHeading());
  // A shown column is never narrower than its heading or the texts of its first rows in
  // the font this machine has, so no caption or result is cut ("Obs", "Cramer's V").
  // Columns laid out with no width stay hidden.
  std::vector<int> need;  // each column's room for its texts, measured once for this layout
  int cols = 0;
  auto widthsFor = [&](int total) {
    std::vector<int> w = m_.ColumnWidthsPx(static_cast<int>(std::lround(total / scale_)));
    if (scale_ != 1)
      for (int& x : w) x = static_cast<int>(std::lround(x * scale_));
    cols = std::min(static_cast<int>(w.size()), table_->columnCount());
    if (need.size() != static_cast<std::size_t>(std::max(cols, 0))) need = RoomForTexts(cols);
    for (int i = 0; i < cols; ++i)
      if (w[i] > 0) w[i] = std::max(w[i], need[i]);
    return w;
  };
  // The columns are laid out for the width the viewport keeps once its scroll bars are
  // settled, never for the width it has this moment: a vertical bar that comes and goes
  // with the horizontal one would change the widths, the widths the bars, and the resizes
  // would never end. So the width depends only on the list's size, its columns and rows.
  auto reach = [&](int total) {
    const std::vector<int> w = widthsFor(total);
    long sum = 0;
    for (int i = 0; i < cols; ++i) sum += w[i];
    return sum;
  };
  const QSize room = maximumViewportSize();
  const int full = std::max(0, room.width());
  const int rowsHigh = verticalHeader()->length();
  int total = full;
  if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
    int high = room.height();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded && reach(full) > full)
      high -= horizontalScrollBar()->sizeHint().height();
    if (rowsHigh > high) {
      total = std::max(0, full - verticalScrollBar()->sizeHint().width());
      // The rows fit when no bar shows, and the columns laid out beside a vertical bar fit
      // the whole width: then neither bar shows, and the widest layout that still fits
      // takes the room the bar would have had.
      if (rowsHigh <= room.height() && reach(total) <= full) {
        int over = full;
        while (over - total > 1) {
          const int mid = total + (over - total) / 2;
          if (reach(mid) <= full)
            total = mid;
          else
            over = mid;
        }
      }
    }
  }
  const std::vector<int> w = widthsFor(total);
  if (scrollToTexts_) MeasureTextsExtent(w);
  for (int i = 0; i < cols; ++i) setColumnWidth(i, w[i]);
  if (!w.empty()) horizontalHeader()->setStretchLastSection(false);
  if (scrollToTexts_) updateGeometries();
}

std::vector<int> ListBoxWidget::RoomForTexts(int cols) {
  const auto width = static_cast<std::size_t>(std::max(cols, 0));
  const QFontMetrics cellFont = fontMetrics(), headFont = horizontalHeader()->fontMetrics();
  const int pad = CellPad();
  const int rows = std::min(m_.ListCount(), kMeasuredRows);
  // The rows before the last stay as they are until a rewrite; the last may still change.
  const int settled = std::min(rows, m_.ListCount() - 1);
  MeasuredRoom& m = room_;
  if (m.rewrites != m_.MeasuredRewrites() || m.rows > settled || m.need.size() != width || m.pad != pad ||
      m.cellFont != font() || m.headFont != horizontalHeader()->font()) {
    m.rewrites = m_.MeasuredRewrites();
    m.rows = 0;
    m.pad = pad;
    m.cellFont = font();
    m.headFont = horizontalHeader()->font();
    m.need.assign(width, 0);
    if (m_.HasHeading())
      for (std::size_t c = 0; c < width; ++c)
        m.need[c] = headFont.horizontalAdvance(Q(m_.Heading(static_cast<int>(c)))) + pad + 6;
    WorkCount::AddTexts(m_.HasHeading() ? width : 0);
  }
  const auto measure = [&](int r, std::vector<int>& need) {
    for (std::size_t c = 0; c < width; ++c) {
      const std::string_view t = m_.CellView(r, static_cast<int>(c));
      if (t.empty()) continue;
      need[c] = std::max(need[c], cellFont.horizontalAdvance(Q(t)) + pad);
      WorkCount::AddTexts(1);
    }
  };
  for (; m.rows < settled; ++m.rows) measure(m.rows, m.need);
  std::vector<int> need = m.need;
  if (rows > settled) measure(rows - 1, need);
  return need;
}

int ListBoxWidget::CellPad() const {
  return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
}

void ListBoxWidget::ScrollOnlyToTheTexts() {
  scrollToTexts_ = true;
  needColumns_ = true;
  Schedule();
}

void ListBoxWidget::MeasureTextsExtent(const std::vector<int>& w) {
  const int cols = std::min(static_cast<int>(w.size()), table_->columnCount());
  int last = -1;
  if (m_.HasHeading())
    for (int c = 0; c < cols; ++c)
      if (w[c] > 0 && !m_.Heading(c).empty()) last = c;
  // Every row counts (a later run may fill columns the first ones left empty); each
  // column's longest text is remembered to be measured with the first rows.
  const int n = m_.ListCount();
  const auto width = static_cast<std::size_t>(std::max(cols, 0));
  if (scan_.rewrites != m_.Rewrites() || scan_.rows > n || scan_.longest.size() != width) {
    scan_.rewrites = m_.Rewrites();
    scan_.rows = 0;
    scan_.longest.assign(width, 0);
    scan_.longestRow.assign(width, -1);
  }
  auto scan = [&](int r, std::vector<std::size_t>& longest, std::vector<int>& longestRow) {
    for (std::size_t c = 0; c < width; ++c) {
      const std::size_t size = m_.CellView(r, static_cast<int>(c)).size();
      if (size > longest[c]) longest[c] = size, longestRow[c] = r;
    }
  };
  // The rows before the last stay as they are until a rewrite; the last may still change.
  WorkCount::AddRows(static_cast<std::uint64_t>(std::max(n - 1 - scan_.rows, 0) + (n > 0 ? 1 : 0)));
  for (; scan_.rows < n - 1; ++scan_.rows) scan(scan_.rows, scan_.longest, scan_.longestRow);
  std::vector<std::size_t> longest = scan_.longest;
  std::vector<int> longestRow = scan_.longestRow;
  if (n > 0) scan(n - 1, longest, longestRow);
  for (int c = 0; c < cols; ++c)
    if (w[c] > 0 && longestRow[c] >= 0) last = std::max(last, c);
  textsColumn_ = last;
  textsReach_ = 0;
  if (last < 0) return;
  // A column whose texts stand at its right edge or its middle reaches its whole width.
  if (m_.ColumnAlignment(last) != Align::Left) {
    textsReach_ = w[last];
    return;
  }
  const QFontMetrics cellFont = fontMetrics(), headFont = horizontalHeader()->fontMetrics();
  const int pad = CellPad();
  int reach = m_.HasHeading() ? headFont.horizontalAdvance(Q(m_.Heading(last))) + pad + 6 : 0;
  auto measure = [&](int r) {
    const std::string_view t = m_.CellView(r, last);
    if (!t.empty()) reach = std::max(reach, cellFont.horizontalAdvance(Q(t)) + pad);
  };
  for (int r = 0; r < std::min(n, kMeasuredRows); ++r) measure(r);
  if (longestRow[last] >= 0) measure(longestRow[last]);
  textsReach_ = std::min(reach, w[last]);
}

}  // namespace ui

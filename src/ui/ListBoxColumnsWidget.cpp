// How a list's columns are laid out: each shown column is as wide as its heading and the
// texts of its first rows in the fonts in force, measured as it comes into view, and a
// list that scrolls only as far as its texts reach measures how far that is.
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
  // A resize or a scroll that the layout itself sets off lays nothing out again.
  if (layingOut_) return;
  layingOut_ = true;
  struct LayingOut {
    bool& on;
    ~LayingOut() { on = false; }
  } layingOut{layingOut_};
  ApplyName();
  horizontalHeader()->setVisible(m_.HasHeading());
  // A shown column is never narrower than its heading or the texts of its first rows in
  // the font this machine has, so no caption or result is cut ("Obs", "Cramer's V").
  // Columns laid out with no width stay hidden. A column is measured once it comes into
  // view; until then it keeps the width laid out for it.
  const int cols = std::min(m_.ColumnCount(), table_->columnCount());
  std::vector<int> need;  // each column's room for its texts, as far as it is measured
  auto widthsFor = [&](int total) {
    std::vector<int> w = LaidOutWidths(total);
    w.resize(static_cast<std::size_t>(std::max(cols, 0)));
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
  auto settled = [&] {
    int total = full;
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
      int high = room.height();
      if (horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded && reach(full) > full)
        high -= horizontalScrollBar()->sizeHint().height();
      if (rowsHigh > high) {
        total = std::max(0, full - verticalScrollBar()->sizeHint().width());
        // The rows fit when no bar shows, and the columns laid out beside a vertical bar
        // fit the whole width: then neither bar shows, and the widest layout that still
        // fits takes the room the bar would have had.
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
    return total;
  };
  // The columns in view at the layout are measured, and the layout taken again with their
  // room, until every column it shows is measured: a wider column only moves the ones
  // after it on, so this ends once the columns in view have all been measured.
  std::vector<int> w;
  need = RoomForTexts(cols);
  for (;;) {
    w = widthsFor(settled());
    const auto [first, last] = ColumnsInView(w, full);
    if (!MeasureColumns(first, last, need)) break;
  }
  if (scrollToTexts_) MeasureTextsExtent(w);
  // The width most columns take becomes the heading's default, which Qt gives all its
  // sections in one step; only the columns of another width are then sized one by one,
  // the heading's updates held meanwhile, so that no resize walks every section again.
  QHeaderView* h = horizontalHeader();
  if (cols > 0) {
    // The width more than half the columns take, where one does (any width serves where
    // none does: it only decides which columns are sized one by one).
    int common = w[0], lead = 0;
    for (int i = 0; i < cols; ++i) {
      if (lead == 0) common = w[i];
      lead += w[i] == common ? 1 : -1;
    }
    if (h->defaultSectionSize() != common) h->setDefaultSectionSize(common);
    std::vector<int> other;
    for (int i = 0; i < cols; ++i)
      if (h->sectionSize(i) != w[i]) other.push_back(i);
    if (!other.empty()) {
      // The header's own setting goes back as it was, not the one it takes from its window
      // (a window waiting for room to paint turns its updates off, and on again after).
      struct Held {
        QHeaderView* h;
        bool forcedOff;
        ~Held() { h->setUpdatesEnabled(!forcedOff); }
      } held{h, h->testAttribute(Qt::WA_ForceUpdatesDisabled)};
      h->setUpdatesEnabled(false);
      for (const int i : other) h->resizeSection(i, w[i]);
      WorkCount::AddColumns(other.size());
    }
  }
  if (!w.empty()) h->setStretchLastSection(false);
  if (scrollToTexts_) updateGeometries();
}

const std::vector<int>& ListBoxWidget::LaidOutWidths(int total) {
  ResolvedWidths& r = resolved_;
  if (r.total != total || r.columns != m_.ColumnCount() || r.scale != scale_ || r.widths != m_.ColumnWidths()) {
    r.px = m_.ColumnWidthsPx(static_cast<int>(std::lround(total / scale_)));
    if (scale_ != 1)
      for (int& x : r.px) x = static_cast<int>(std::lround(x * scale_));
    r.widths = m_.ColumnWidths();
    r.columns = m_.ColumnCount();
    r.total = total;
    r.scale = scale_;
  }
  return r.px;
}

std::pair<int, int> ListBoxWidget::ColumnsInView(const std::vector<int>& w, int room) const {
  long length = 0;
  for (const int x : w) length += x;
  const long at = std::clamp<long>(horizontalScrollBar()->value(), 0, std::max(0L, length - room));
  int first = -1, last = 0;
  long x = 0;
  for (int i = 0; i < static_cast<int>(w.size()) && x < at + room; ++i) {
    if (w[i] > 0 && x + w[i] > at) {
      if (first < 0) first = i;
      last = i + 1;
    }
    x += w[i];
  }
  return first < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{first, last};
}

void ListBoxWidget::MeasureColumnsComingIntoView() {
  if (layingOut_) return;
  const QHeaderView* h = horizontalHeader();
  const int n = std::min(m_.ColumnCount(), table_->columnCount());
  if (room_.need.size() != static_cast<std::size_t>(std::max(n, 0))) return ApplyColumns();
  const int first = std::max(h->logicalIndexAt(0), 0);
  int last = h->logicalIndexAt(viewport()->width() - 1);
  if (last < 0) last = n - 1;
  for (int c = first; c <= last && c < n; ++c)
    if (room_.need[c] == MeasuredRoom::kNotMeasured && h->sectionSize(c) > 0) return ApplyColumns();
}

std::vector<int> ListBoxWidget::RoomForTexts(int cols) {
  const auto width = static_cast<std::size_t>(std::max(cols, 0));
  const QFontMetrics cellFont = fontMetrics();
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
    m.need.assign(width, MeasuredRoom::kNotMeasured);
    m.measured.clear();
  }
  const auto measure = [&](int r, int c, std::vector<int>& need) {
    const std::string_view t = m_.CellView(r, c);
    if (t.empty()) return;
    need[c] = std::max(need[c], cellFont.horizontalAdvance(ShownText(t)) + pad);
    WorkCount::AddTexts(1);
  };
  // The rows added since, in the columns measured so far (kept in their order, so that
  // each row's cells are read on from one to the next).
  for (; m.rows < settled; ++m.rows)
    for (const int c : m.measured) measure(m.rows, c, m.need);
  std::vector<int> need = m.need;
  for (int& x : need) x = std::max(x, 0);
  if (rows > settled)
    for (const int c : m.measured) measure(rows - 1, c, need);
  return need;
}

bool ListBoxWidget::MeasureColumns(int first, int last, std::vector<int>& need) {
  MeasuredRoom& m = room_;
  std::vector<int> fresh;
  for (int c = std::max(first, 0); c < std::min(last, static_cast<int>(m.need.size())); ++c)
    if (m.need[c] == MeasuredRoom::kNotMeasured) fresh.push_back(c);
  if (fresh.empty()) return false;
  const QFontMetrics cellFont = fontMetrics(), headFont = horizontalHeader()->fontMetrics();
  for (const int c : fresh) {
    m.need[c] = 0;
    if (!m_.HasHeading()) continue;
    m.need[c] = headFont.horizontalAdvance(ShownText(m_.Heading(c))) + m.pad + 6;
    WorkCount::AddTexts(1);
  }
  const auto measure = [&](int r, int c, std::vector<int>& into) {
    const std::string_view t = m_.CellView(r, c);
    if (t.empty()) return;
    into[c] = std::max(into[c], cellFont.horizontalAdvance(ShownText(t)) + m.pad);
    WorkCount::AddTexts(1);
  };
  // Row by row, so that each row's cells are read on from one to the next.
  for (int r = 0; r < m.rows; ++r)
    for (const int c : fresh) measure(r, c, m.need);
  const auto middle = static_cast<std::ptrdiff_t>(m.measured.size());
  m.measured.insert(m.measured.end(), fresh.begin(), fresh.end());
  std::inplace_merge(m.measured.begin(), m.measured.begin() + middle, m.measured.end());
  for (const int c : fresh) need[c] = m.need[c];
  // The last of the first rows, which may still change, is measured afresh at each layout.
  if (const int rows = std::min(m_.ListCount(), kMeasuredRows); rows > m.rows)
    for (const int c : fresh) measure(rows - 1, c, need);
  return true;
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
  int reach = m_.HasHeading() ? headFont.horizontalAdvance(ShownText(m_.Heading(last))) + pad + 6 : 0;
  auto measure = [&](int r) {
    const std::string_view t = m_.CellView(r, last);
    if (!t.empty()) reach = std::max(reach, cellFont.horizontalAdvance(ShownText(t)) + pad);
  };
  for (int r = 0; r < std::min(n, kMeasuredRows); ++r) measure(r);
  if (longestRow[last] >= 0) measure(longestRow[last]);
  textsReach_ = std::min(reach, w[last]);
}

}  // namespace ui

#include "ui/ReadingOrderQt.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

bool IsStop(const QWidget* w) {
  return !w->focusProxy() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

struct Stop {
  QWidget* w;
  QRect at;  // in the window's coordinates
  bool heading = false;  // a list's heading that takes the focus: read where its list stands, before the rows
};

// Every shown stop under `parent`. The viewport of a list holds its cell editors, which
// belong to the list; controls laid on a list (a filter's popup and field) are stops, as are
// the controls of a page that scrolls.
void Collect(QWidget* window, const QWidget* parent, std::vector<Stop>& stops) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(parent);
  const bool page = qobject_cast<const QScrollArea*>(parent);
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || !w->isVisibleTo(parent) || (area && !page && w == area->viewport())) continue;
    if (IsStop(w)) {
      if (area && qobject_cast<const QHeaderView*>(w))
        stops.push_back({w, QRect(parent->mapTo(window, QPoint(0, 0)), parent->size()), true});
      else
        stops.push_back({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
    }
    Collect(window, w, stops);
  }
}

// Rows from top to bottom: sorted by their tops, a stop joins the row of the one before
// while its top lies above the middle of the row's first stop; each row goes from left
// to right. Pages and panels that lie over one another are read as the one surface the
// user sees.
void SortInReadingOrder(std::vector<Stop>& stops) {
  const auto byTop = [](const Stop& a, const Stop& b) {
    if (a.at.top() != b.at.top()) return a.at.top() < b.at.top();
    return a.at.left() != b.at.left() ? a.at.left() < b.at.left() : a.heading > b.heading;
  };
  std::stable_sort(stops.begin(), stops.end(), byTop);
  for (std::size_t start = 0; start < stops.size();) {
    const QRect first = stops[start].at;
    std::size_t end = start + 1;
    while (end < stops.size() && stops[end].at.top() < first.top() + first.height() / 2) ++end;
    std::stable_sort(stops.begin() + static_cast<std::ptrdiff_t>(start), stops.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Stop& a, const Stop& b) {
                       return a.at.left() != b.at.left() ? a.at.left() < b.at.left() : a.heading > b.heading;
                     });
    start = end;
  }
}

}  // namespace

std::vector<QWidget*> TabStops(QWidget* window) {
  std::vector<Stop> stops;
  if (window) Collect(window, window, stops);
  SortInReadingOrder(stops);
  std::vector<QWidget*> out;
  out.reserve(stops.size());
  for (const Stop& s : stops) out.push_back(s.w);
  return out;
}

bool FocusNextInReadingOrder(QWidget* window, bool next) {
  const std::vector<QWidget*> stops = TabStops(window);
  if (stops.empty()) return false;
  // The stop that holds the focus: the focused control, or the list whose cell it edits.
  QWidget* at = QApplication::focusWidget();
  auto it = stops.end();
  for (QWidget* w = at; w && w != window && it == stops.end(); w = w->parentWidget())
    it = std::find(stops.begin(), stops.end(), w);
  const auto n = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t i = it == stops.end() ? (next ? -1 : 0) : it - stops.begin();
  i = ((next ? i + 1 : i - 1) % n + n) % n;
  stops[static_cast<std::size_t>(i)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

}  // namespace ui

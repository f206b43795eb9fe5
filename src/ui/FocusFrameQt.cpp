#include "ui/FocusFrameQt.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <cmath>

#include "ui/ConnectQt.h"

namespace ui {

namespace {

double Luminance(const QColor& c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Paints the control's own look, then the frame over it.
class FocusMarker : public QObject {
 public:
  FocusMarker(QWidget* target, QWidget* surface) : QObject(target), target_(target), surface_(surface) {
    target->installEventFilter(this);
    if (surface != target) surface->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    const auto type = e->type();
    if (o == target_ && (type == QEvent::FocusIn || type == QEvent::FocusOut)) surface_->update();
    if (o != surface_ || type != QEvent::Paint || painting_ || !target_->hasFocus()) return false;
    painting_ = true;
    QCoreApplication::sendEvent(surface_, e);
    painting_ = false;
    QRect r = surface_->rect();
    QPalette::ColorRole background = surface_ == target_ ? QPalette::Window : QPalette::Base;
    if (auto* bar = qobject_cast<QTabBar*>(target_); bar && bar->currentIndex() >= 0) {
      r = bar->tabRect(bar->currentIndex()).adjusted(1, 1, -1, -1);
      background = QPalette::Button;
    }
    QPainter p(surface_);
    PaintFocusFrame(p, r, surface_->palette(), background);
    // A scroll moves the viewport's pixels, the frame's with them, and repaints only what it
    // uncovered; a paint after the content moved draws the whole viewport afresh once more,
    // so no line of the old frame stays across the text.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target_)) {
      const QPoint at(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
      if (at != scrolledTo_) {
        scrolledTo_ = at;
        if (!QRegion(surface_->rect()).subtracted(static_cast<QPaintEvent*>(e)->region()).isEmpty())
          Painted([s = surface_] { LaterQuietly(0, s, [s] { s->update(); }); });
      }
    }
    return true;
  }

 private:
  QWidget* target_;
  QWidget* surface_;
  bool painting_ = false;
  QPoint scrolledTo_;
};

}  // namespace

QColor FocusFrameColor(const QPalette& palette, QPalette::ColorRole background) {
  const QColor bg = palette.color(background);
  const QColor mark = palette.color(QPalette::Active, QPalette::Highlight);
  // 3:1 is what the guidelines ask of a control's marks against what lies beside them.
  return Contrast(mark, bg) >= 3.0 ? mark : palette.color(QPalette::Active, QPalette::Text);
}

namespace {
void PaintFrame(QPainter& p, const QRect& inside, const QColor& color) {
  if (inside.width() < 4 || inside.height() < 4) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(color);
  pen.setWidth(2);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawRect(inside.adjusted(1, 1, -1, -1));
  p.restore();
}
}  // namespace

void PaintFocusFrame(QPainter& p, const QRect& inside, const QPalette& palette, QPalette::ColorRole background) {
  PaintFrame(p, inside, FocusFrameColor(palette, background));
}

void PaintCellMark(QPainter& p, const QRect& cell, const QPalette& palette) {
  PaintFrame(p, cell, palette.color(QPalette::Active, QPalette::Text));
}

void MarkFocus(QWidget* w) {
  if (!w) return;
  auto* area = qobject_cast<QAbstractScrollArea*>(w);
  new FocusMarker(w, area ? area->viewport() : w);
}

}  // namespace ui

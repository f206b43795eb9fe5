#include "ui/ScrollBarStyleQt.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace ui {
namespace {

class ClearScrollBarStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ScrollBar) return;
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar || bar->maximum <= bar->minimum) return;
    // The thumb drawn again over the style's own, in a grey well apart from the track.
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
    if (thumb.width() <= 0 || thumb.height() <= 0) return;
    const bool dark = bar->palette.color(QPalette::Window).lightness() < 128;
    const bool pressed = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
    QColor fill = dark ? QColor(150, 150, 150) : QColor(140, 140, 140);
    if (pressed) fill = dark ? fill.lighter(125) : fill.darker(125);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    const qreal r = std::min(thumb.width(), thumb.height()) / 2.0;
    painter->drawRoundedRect(QRectF(thumb), r, r);
    painter->restore();
  }
};

}  // namespace

void InstallClearScrollBars() {
  if (dynamic_cast<ClearScrollBarStyle*>(QApplication::style())) return;
  QApplication::setStyle(new ClearScrollBarStyle);
}

}  // namespace ui

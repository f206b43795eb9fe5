#include "ui/ScrollBarStyleQt.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>

#include <algorithm>

#include "ui/FocusFrameQt.h"

namespace ui {
namespace {

bool IsDark(const QPalette& p) { return p.color(QPalette::Window).lightness() < 128; }

class ClearScrollBarStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const bool box = element == PE_IndicatorCheckBox, radio = element == PE_IndicatorRadioButton;
    if (!(box || radio) || !IsDark(option->palette)) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The mark in the lightest of the text colours (a panel may give its labels another),
    // on the field's dark ground; then an edge in a light grey round it.
    const QPalette::ColorGroup group = option->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
    QColor mark = option->palette.color(group, QPalette::Text);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText})
      if (option->palette.color(group, r).lightness() > mark.lightness()) mark = option->palette.color(group, r);
    if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option)) {
      QStyleOptionButton o = *b;
      o.palette.setColor(group, QPalette::Text, mark);
      QProxyStyle::drawPrimitive(element, &o, painter, widget);
    } else {
      QStyleOption o = *option;
      o.palette.setColor(group, QPalette::Text, mark);
      QProxyStyle::drawPrimitive(element, &o, painter, widget);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QColor edge = option->state & State_Enabled ? QColor(160, 160, 160) : QColor(105, 105, 105);
    // With the keyboard's focus the edge is the focus mark, as the plain style draws it.
    const bool focus = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    if (focus) edge = FocusFrameColor(option->palette, QPalette::Window);
    painter->setPen(QPen(edge, focus ? 2 : 1));
    painter->setBrush(Qt::NoBrush);
    const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (radio) painter->drawEllipse(r);
    else painter->drawRect(r);
    painter->restore();
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    // The plain style marks the focused button and the default one with the same frame, so
    // a default button shows no change when it takes the focus: it gets the focus frame
    // inside its own.
    const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || !b || !(b->features & QStyleOptionButton::DefaultButton) ||
        (b->features & QStyleOptionButton::Flat) || !(b->state & State_HasFocus) ||
        !(b->state & State_KeyboardFocusChange))
      return;
    PaintFocusFrame(*painter, b->rect.adjusted(2, 2, -2, -2), b->palette, QPalette::Button);
  }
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

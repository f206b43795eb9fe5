#pragma once
// Finds the texts a window cuts: a label, a button, a list row or heading, a popup box
// whose text does not fit the room its control gives it, measured with the control's own
// font. A control that shows its whole text in its tooltip passes, as does a list that
// can be scrolled sideways to a column wide enough and a label that scrolls in its area.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/FormWidget.h"

namespace testsupport {

inline QString WithoutMnemonics(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return t;
}

inline bool TipShows(const QString& tip, const QString& text) {
  const QString t = QTextDocumentFragment::fromHtml(tip).toPlainText().simplified();
  return !t.isEmpty() && t.contains(text.simplified());
}

// Where the control sits, for a failure message: window title, class, name and text.
inline std::string Where(const QWidget* w, const QString& text) {
  return (w->window()->windowTitle() + QStringLiteral(" | ") + QString::fromLatin1(w->metaObject()->className()) +
          QStringLiteral(" ") + w->objectName() + QStringLiteral(" \"") + text.left(60) + QStringLiteral("\""))
      .toStdString();
}

// The part of the widget its parents leave on show, in its own coordinates.
inline QRect ShownPart(const QWidget* w) {
  QRect r = w->rect();
  for (const QWidget* p = w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
    const QWidget* up = p->parentWidget();
    r &= QRect(w->mapFrom(up, QPoint(0, 0)), up->size());
  }
  return r;
}

// The widget a scroll area moves within its viewport: all of it is reached by scrolling.
inline bool ScrollsInItsArea(const QWidget* w) {
  const QWidget* viewport = w->parentWidget();
  const auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
  return area && area->widget() == w;
}

// A text's lines; a final line end starts no line that shows.
inline QString Shown(QString text) {
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

inline bool Fits(const QFontMetrics& fm, const QRect& room, int flags, const QString& text) {
  if (room.width() <= 0 || room.height() <= 0) return false;
  const QRect need = fm.boundingRect(room, flags, text);
  return need.width() <= room.width() && need.height() <= room.height();
}

inline void CheckLabel(const QLabel* l, std::vector<std::string>& cuts) {
  if (!l->pixmap().isNull() || l->text().isEmpty()) return;
  const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
  const QString text = Shown(rich ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text());
  if (text.trimmed().isEmpty() || TipShows(l->toolTip(), text)) return;
  const int m = l->margin();
  QRect room = l->contentsRect().adjusted(m, m, -m, -m);
  if (!ScrollsInItsArea(l)) room &= ShownPart(l);
  const int flags = Qt::TextExpandTabs | (l->wordWrap() ? Qt::TextWordWrap : 0);
  if (!Fits(l->fontMetrics(), room, flags, text)) {
    const QRect need = l->fontMetrics().boundingRect(room, flags, text);
    cuts.push_back(Where(l, text) + " needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) +
                   " has " + std::to_string(room.width()) + "x" + std::to_string(room.height()));
  }
}

inline void CheckButton(QAbstractButton* b, std::vector<std::string>& cuts) {
  const QString text = WithoutMnemonics(b->text());
  if (text.isEmpty() || TipShows(b->toolTip(), text)) return;
  QRect room = b->rect();
  if (auto* t = qobject_cast<QToolButton*>(b)) {
    if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
    if (t->sizeHint().width() > t->width() || t->sizeHint().height() > t->height()) cuts.push_back(Where(b, text));
    return;
  }
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  int iconWidth = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
  if (qobject_cast<QCheckBox*>(b)) room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
  else if (qobject_cast<QRadioButton*>(b)) room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
  else room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
  room &= ShownPart(b);
  room.setLeft(room.left() + iconWidth);
  if (!Fits(b->fontMetrics(), room, Qt::TextShowMnemonic, b->text())) cuts.push_back(Where(b, text));
  // A push button's caption keeps the style's margins on either side, not only its frame.
  else if (auto* p = qobject_cast<QPushButton*>(b); p && !p->isFlat()) {
    const int need = p->fontMetrics().size(Qt::TextShowMnemonic, p->text()).width() + iconWidth +
                     2 * (p->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, p) +
                          p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p));
    if (p->width() < need)
      cuts.push_back(Where(b, text) + " is " + std::to_string(p->width()) + " wide, its caption with margins " +
                     std::to_string(need));
  }
}

inline void CheckCombo(const QComboBox* c, std::vector<std::string>& cuts) {
  // The popup lists its choices in the box's own font.
  if (c->view() && c->view()->font() != c->font())
    cuts.push_back(Where(c, QStringLiteral("popup font %1 px in a box of %2 px")
                                .arg(QFontInfo(c->view()->font()).pixelSize())
                                .arg(QFontInfo(c->font()).pixelSize())));
  const QString text = c->currentText();
  if (text.isEmpty() || c->isEditable() || TipShows(c->toolTip(), text)) return;
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = false;
  opt.currentText = text;
  QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  if (!Fits(c->fontMetrics(), room, 0, text)) cuts.push_back(Where(c, text));
}

// Rows a list shows (not those it scrolls to) and its column headings.
inline void CheckView(QAbstractItemView* v, std::vector<std::string>& cuts) {
  QAbstractItemModel* m = v->model();
  if (!m) return;
  const QRect shown = v->viewport()->rect();
  auto rows = [&](const QModelIndex& parent, auto&& self) -> void {
    for (int r = 0; r < m->rowCount(parent) && r < 400; ++r) {
      for (int c = 0; c < m->columnCount(parent); ++c) {
        const QModelIndex i = m->index(r, c, parent);
        const QRect rect = v->visualRect(i);
        if (!rect.isValid() || !rect.intersects(shown)) continue;
        const QString text = i.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || TipShows(i.data(Qt::ToolTipRole).toString(), text)) continue;
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.rect = rect;
        opt.font = i.data(Qt::FontRole).canConvert<QFont>() ? qvariant_cast<QFont>(i.data(Qt::FontRole)) : v->font();
        opt.fontMetrics = QFontMetrics(opt.font);
        opt.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(16, 16);
        const QSize need = v->itemDelegateForIndex(i)->sizeHint(opt, i);
        if (need.width() > rect.width() || QFontMetrics(opt.font).height() > rect.height())
          cuts.push_back(Where(v, text) + " row " + std::to_string(r));
      }
      if (m->hasChildren(m->index(r, 0, parent))) self(m->index(r, 0, parent), self);
    }
  };
  rows(QModelIndex(), rows);
}

inline void CheckHeader(const QHeaderView* h, std::vector<std::string>& cuts) {
  if (!h->isVisible() || !h->model()) return;
  const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  for (int s = 0; s < h->count(); ++s) {
    if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
    const QString text = h->model()->headerData(s, h->orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    if (h->fontMetrics().horizontalAdvance(text) + margin > h->sectionSize(s) ||
        h->fontMetrics().height() > h->height())
      cuts.push_back(Where(h, text));
  }
}

inline void CheckTabBar(const QTabBar* t, std::vector<std::string>& cuts) {
  for (int i = 0; i < t->count(); ++i) {
    const QString text = WithoutMnemonics(t->tabText(i));
    if (text.isEmpty() || !t->isTabVisible(i) || TipShows(t->tabToolTip(i), text)) continue;
    QStyleOptionTab opt;
    opt.initFrom(t);
    opt.rect = t->tabRect(i);
    opt.text = t->tabText(i);
    opt.shape = t->shape();
    // Where the tab draws its caption, which the bar itself may cut.
    const QRect room = t->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, t);
    const QRect drawn = t->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, t->tabText(i));
    if (!Fits(t->fontMetrics(), room & ShownPart(t), Qt::TextShowMnemonic, t->tabText(i)) ||
        !ShownPart(t).contains(drawn))
      cuts.push_back(Where(t, text));
  }
}

// The contrast ratio of two colours, 1 (alike) to 21 (black on white), by their relative
// luminance as the web's accessibility guidelines define it.
inline double Contrast(const QColor& a, const QColor& b) {
  auto lum = [](const QColor& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  const double la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Texts on show that hardly stand out from what they lie on, in the palette in force: a
// caption against its window's colour, a field's or text area's text against its page.
// A disabled control is let be (it is meant to look faded), and so is a caption on a
// panel that paints its own colour, which the palette cannot tell. The design's coloured
// headings (orange on the light grey, 2.2) read plainly; below 2 a text fades into its ground.
inline std::vector<std::string> FaintTexts(QWidget& window, double least = 2.0) {
  std::vector<std::string> found;
  auto check = [&](const QWidget* w, const QString& text, QPalette::ColorRole fore, QPalette::ColorRole back) {
    const double c = Contrast(w->palette().color(QPalette::Active, fore), w->palette().color(QPalette::Active, back));
    if (c < least)
      found.push_back(Where(w, text) + " contrast " + std::to_string(c).substr(0, 4));
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->window() != &window || !w->isEnabled() || ShownPart(w).isEmpty()) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
      // Only where the window's own background shows behind the caption.
      bool plain = true;
      for (const QWidget* p = l->parentWidget(); p && p != &window; p = p->parentWidget())
        if (p->autoFillBackground() || p->testAttribute(Qt::WA_OpaquePaintEvent) ||
            p->palette().color(QPalette::Window) != window.palette().color(QPalette::Window) ||
            !QStringList{"QWidget", "QGroupBox", "QFrame"}.contains(QString::fromLatin1(p->metaObject()->className())))
          plain = false;
      if (plain) check(l, l->text(), QPalette::WindowText, QPalette::Window);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (!e->text().isEmpty()) check(e, e->text(), QPalette::Text, QPalette::Base);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
      if (!t->document()->isEmpty()) check(t, t->toPlainText().left(40), QPalette::Text, QPalette::Base);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      if (!t->document()->isEmpty()) check(t, t->toPlainText().left(40), QPalette::Text, QPalette::Base);
    }
  }
  return found;
}

// A field, popup or list narrower or lower than its design gives it (where it keeps one), a
// field or popup too narrow for a character or too low for a line, a popup narrower than its
// text (CheckCombo) and a list too low for one row.
inline void CheckRoom(QWidget* w, std::vector<std::string>& cuts) {
  auto size = [](const QSize& s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
  // A field's own editor inside a spin box or popup is the box's to size.
  if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())) return;
  if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w) &&
      (!qobject_cast<QAbstractItemView*>(w) || qobject_cast<QHeaderView*>(w)))
    return;
  const QSize design = w->property(ui::kDesignSizeProperty).toSize();
  if (design.isValid() && design.width() > 0 && design.height() > 0 &&
      (w->width() < design.width() || w->height() < design.height()))
    cuts.push_back(Where(w, QString()) + " is " + size(w->size()) + " of its design's " + size(design));
  const QFontMetrics fm = w->fontMetrics();
  const QSize least(fm.horizontalAdvance(QStringLiteral("00")), fm.height());
  if (w->width() < least.width() || w->height() < least.height())
    cuts.push_back(Where(w, QString()) + " is " + size(w->size()) + ", less than the " + size(least) +
                   " a character needs");
}

// Every text on show in the window that its control cuts.
inline std::vector<std::string> CutTexts(QWidget& window) {
  std::vector<std::string> cuts;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // On show: a control its parents hide entirely (a panel folded away) shows nothing.
    if (!w->isVisibleTo(&window) || w->window() != &window || ShownPart(w).isEmpty()) continue;
    CheckRoom(w, cuts);
    if (auto* l = qobject_cast<QLabel*>(w)) CheckLabel(l, cuts);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) CheckButton(b, cuts);
    else if (auto* c = qobject_cast<QComboBox*>(w)) CheckCombo(c, cuts);
    else if (auto* t = qobject_cast<QTabBar*>(w)) CheckTabBar(t, cuts);
    else if (auto* h = qobject_cast<QHeaderView*>(w)) CheckHeader(h, cuts);
    else if (auto* v = qobject_cast<QAbstractItemView*>(w)) CheckView(v, cuts);
  }
  return cuts;
}

// Where a control shows text, in its parent's coordinates; empty where it shows none. A
// caption counts where its text is drawn (its frame may be wider), a check box or radio
// button from its mark to the end of its text, a group box by its title, a list or text area
// by what lies within its frame, and a field, popup, button or tab bar by its whole face.
// A control draws nothing outside itself: what runs past its edge it cuts (CutTexts).
inline QRect FaceOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (!l->pixmap().isNull()) return {};
    const bool rich =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    const QString text = Shown(rich ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text());
    if (text.trimmed().isEmpty()) return {};
    const int m = l->margin();
    const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
    const int flags = int(l->alignment()) | Qt::TextExpandTabs | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return l->fontMetrics().boundingRect(room, flags, text).translated(l->pos());
  }
  if (auto* b = qobject_cast<const QCheckBox*>(w); b || qobject_cast<const QRadioButton*>(w)) {
    auto* ab = static_cast<const QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(ab);
    opt.text = ab->text();
    const bool check = b != nullptr;
    const QRect mark =
        ab->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, ab);
    if (ab->text().isEmpty()) return mark.translated(ab->pos());
    const QRect room =
        ab->style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, ab);
    const QRect text = ab->fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                                      ab->text());
    return (mark | text).translated(ab->pos());
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = g->alignment();
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g).translated(g->pos());
  }
  if (auto* t = qobject_cast<const QToolButton*>(w))
    return t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly ? QRect() : t->geometry();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().isEmpty() ? QRect() : b->geometry();
  // A list or text area by what lies within its frame: neighbours may share a border, which
  // a window laid out at a larger scale widens with its places while the frame stays thin.
  if (auto* a = qobject_cast<const QAbstractScrollArea*>(w)) {
    const int shared = a->frameWidth() > 0 ? int(std::ceil(a->frameWidth() * ui::DesignScale())) - a->frameWidth() : 0;
    return a->contentsRect().adjusted(shared, shared, -shared, -shared).translated(a->pos());
  }
  if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
      qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w))
    return w->geometry();
  return {};
}

// The text itself: a button's caption within its face, any other control's text place.
inline QRect TextPlace(const QWidget* w) {
  if (auto* b = qobject_cast<const QPushButton*>(w); b && !b->text().isEmpty()) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    return b->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, b->text()).translated(b->pos()) &
           b->geometry();
  }
  return FaceOf(w) & w->geometry();
}

inline std::string Span(const QRect& a, const QRect& b) {
  auto one = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  return " (" + one(a) + " and " + one(b) + ")";
}

// Texts that run into each other: two controls on show side by side in one parent whose
// texts overlap, and a text that runs outside the parent it lies in.
inline std::vector<std::string> OverlappingTexts(QWidget& window) {
  std::vector<std::string> found;
  auto name = [](const QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = WithoutMnemonics(b->text());
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
    else if (auto* c = qobject_cast<const QComboBox*>(w)) text = c->currentText();
    return Where(w, text.simplified());
  };
  std::vector<QWidget*> parents{&window};
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->isVisibleTo(&window) && w->window() == &window) parents.push_back(w);
  for (QWidget* p : parents) {
    std::vector<std::pair<QWidget*, QRect>> shown;
    for (QObject* o : p->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // A control its parent hides entirely (beyond a folded panel's edge) is not on show.
      if (!w || w->isWindow() || !w->isVisibleTo(&window) || !p->rect().intersects(w->geometry())) continue;
      const QRect r = FaceOf(w) & w->geometry();
      if (r.isEmpty()) continue;
      if (!p->rect().contains(TextPlace(w)) && !ScrollsInItsArea(w))
        found.push_back(name(w) + " runs outside its parent " + p->metaObject()->className() + " " +
                        p->objectName().toStdString() + Span(TextPlace(w), p->rect()));
      for (const auto& [other, place] : shown)
        if (place.intersects(r)) found.push_back(name(w) + " overlaps " + name(other) + Span(r, place));
      shown.emplace_back(w, r);
    }
  }
  return found;
}

}  // namespace testsupport

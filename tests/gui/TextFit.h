#pragma once
// Finds the texts a window cuts: a label, a button, a list row or heading, a popup box
// whose text does not fit the room its control gives it, measured with the control's own
// font. A control that shows its whole text in its tooltip passes, as does a list that
// can be scrolled sideways to a column wide enough.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWidget>

#include <string>
#include <vector>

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

inline bool Fits(const QFontMetrics& fm, const QRect& room, int flags, const QString& text) {
  if (room.width() <= 0 || room.height() <= 0) return false;
  const QRect need = fm.boundingRect(room, flags, text);
  return need.width() <= room.width() && need.height() <= room.height();
}

inline void CheckLabel(const QLabel* l, std::vector<std::string>& cuts) {
  if (!l->pixmap().isNull() || l->text().isEmpty()) return;
  const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
  const QString text = rich ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
  if (text.trimmed().isEmpty() || TipShows(l->toolTip(), text)) return;
  const int m = l->margin();
  QRect room = l->contentsRect().adjusted(m, m, -m, -m) & ShownPart(l);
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

// Every text on show in the window that its control cuts.
inline std::vector<std::string> CutTexts(QWidget& window) {
  std::vector<std::string> cuts;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // On show: a control its parents hide entirely (a panel folded away) shows nothing.
    if (!w->isVisibleTo(&window) || w->window() != &window || ShownPart(w).isEmpty()) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) CheckLabel(l, cuts);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) CheckButton(b, cuts);
    else if (auto* c = qobject_cast<QComboBox*>(w)) CheckCombo(c, cuts);
    else if (auto* h = qobject_cast<QHeaderView*>(w)) CheckHeader(h, cuts);
    else if (auto* v = qobject_cast<QAbstractItemView*>(w)) CheckView(v, cuts);
  }
  return cuts;
}

}  // namespace testsupport

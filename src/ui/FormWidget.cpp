#include "ui/FormWidget.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

#include "base/MemoryReuse.h"
#include "ui/AccessibleNameQt.h"
#include "ui/Appearance.h"
#include "ui/FocusFrameQt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QToolButton>

#include "ui/ConnectQt.h"
#include "ui/FieldCaptionsQt.h"
#include "ui/FontsQt.h"
#include "ui/GraphicsQt.h"
#include "ui/ListBox.h"
#include "ui/ListBoxWidget.h"
#include "ui/StringsQt.h"
#include "ui/TypedCellsQt.h"

namespace ui {

namespace {

Qt::Alignment LabelAlign(int a, bool middle) {
  const Qt::Alignment v = middle ? Qt::AlignVCenter : Qt::AlignTop;
  if (a == 1) return Qt::AlignHCenter | v;
  if (a == 2) return Qt::AlignRight | v;
  return Qt::AlignLeft | v;
}

// Shows a button checked or not as its model holds it. Qt keeps the checked button of an
// exclusive group (or of auto-exclusive siblings) checked when told false, so an operator
// that the model turned off would stay drawn as chosen: the group lets go for the write.
void ShowChecked(QAbstractButton& b, bool on) {
  if (b.isChecked() == on) return;
  if (on) {
    b.setChecked(true);
    return;
  }
  QButtonGroup* group = b.group();
  const bool exclusive = group && group->exclusive();
  const bool autoExclusive = b.autoExclusive();
  if (exclusive) group->setExclusive(false);
  b.setAutoExclusive(false);
  b.setChecked(false);
  b.setAutoExclusive(autoExclusive);
  if (exclusive) group->setExclusive(true);
}

// An editable popup's typing field carries the popup's name.
void NameEditField(QComboBox* cb) {
  if (cb->lineEdit() && cb->lineEdit()->accessibleName().isEmpty()) cb->lineEdit()->setAccessibleName(cb->accessibleName());
}

// The arrows move among the radio buttons of a group, and the button they reach is the one
// chosen, as a click would choose it, wherever the focus came from (the style chooses it only
// when the focus leaves a checked one). In a row Up and Down go left and right, as Left and
// Right do (the style moves them only to a button above or below).
class RadioArrowKeys : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (passing_ || e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    int key = k->key();
    auto* b = qobject_cast<QAbstractButton*>(o);
    if (!b || !b->group() || (k->modifiers() & ~Qt::KeypadModifier) ||
        (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right))
      return false;
    bool row = true;
    for (const QAbstractButton* other : b->group()->buttons())
      if (other != b && !other->isHidden() &&
          (other->geometry().bottom() < b->geometry().top() || other->geometry().top() > b->geometry().bottom()))
        row = false;
    if (row && key == Qt::Key_Up) key = Qt::Key_Left;
    if (row && key == Qt::Key_Down) key = Qt::Key_Right;
    QKeyEvent moved(QEvent::KeyPress, key, k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
    passing_ = true;
    QApplication::sendEvent(b, &moved);
    passing_ = false;
    auto* now = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (now && now != b && now->group() == b->group() && !now->isChecked()) now->click();
    return moved.isAccepted();
  }

 private:
  bool passing_ = false;
};

// Draws a rectangle shape (square or rounded corners).
class ShapeWidget : public QWidget {
 public:
  ShapeWidget(RectangleShape& m, QWidget* parent) : QWidget(parent), m_(m) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_.CornerWidth() > 0);
    // The graphics take the program's font as they start.
    const bool drawn = Painted([&] {
      GraphicsQt g(p, width(), height());
      g.SetColor(m_.FillColor());
      if (m_.CornerWidth() > 0) g.FillRoundRect(0, 0, width(), height(), m_.CornerWidth(), m_.CornerWidth());
      else g.FillRect(0, 0, width(), height());
      if (m_.BorderWidth() > 0) {
        g.SetColor(m_.BorderColor());
        g.SetPenSize(m_.BorderWidth());
        if (m_.CornerWidth() > 0) g.DrawRoundRect(0, 0, width(), height(), m_.CornerWidth(), m_.CornerWidth());
        else g.DrawRect(0, 0, width(), height());
      }
    });
    if (!drawn) PaintAgainLater(this);
  }

 private:
  RectangleShape& m_;
};

// Draws a line between the model's ends.
class LineWidget : public QWidget {
 public:
  LineWidget(Line& m, QWidget* parent, double scale) : QWidget(parent), m_(m), scale_(scale) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    Painted([&] {
      p.setPen(QPen(ToQColor(m_.LineColor()), 1));
      p.drawLine(Scaled(m_.X1() - m_.Left(), scale_), Scaled(m_.Y1() - m_.Top(), scale_),
                 Scaled(m_.X2() - m_.Left(), scale_), Scaled(m_.Y2() - m_.Top(), scale_));
    });
  }

 private:
  Line& m_;
  double scale_;
};

// Follows one model: geometry, state and content; ends its subscription with the widget.
class Binding : public QObject {
 public:
  // `placed` hears of every later change of the model's place or state, and of a label's text.
  Binding(Control& m, QWidget* w, const Control* origin, double scale, std::function<void(const Control&)> placed)
      : QObject(w), m_(m), w_(w), origin_(origin), scale_(scale), placed_(std::move(placed)) {
    sub_ = m_.Subscribe([this](Change c, int a, int) {
      OnChange(c, a);
      // A caption's words count, a field's own text does not.
      if (placed_ && (c == Change::Geometry || c == Change::State || (c == Change::Text && dynamic_cast<Label*>(&m_))))
        placed_(m_);
    });
    try {
      ApplyGeometry();
      ApplyState();
      ApplyContent();
      ApplyGeometry();  // again in the font and with the text the content brought
    } catch (...) {
      // No room for the content (the command's guard says so): the model forgets the
      // widget, which goes with the window being built.
      m_.Unsubscribe(sub_);
      throw;
    }
    w_->setVisible(m_.Visible());
  }
  ~Binding() override { m_.Unsubscribe(sub_); }
  // The model's place in its container, at the window's scale.
  QRect Design() const {
    const int ox = origin_ ? origin_->Left() : 0, oy = origin_ ? origin_->Top() : 0;
    return Scaled(QRect(m_.Left() - ox, m_.Top() - oy, std::max(0, m_.Width()), std::max(0, m_.Height())), scale_);
  }
  void ApplyGeometry() {
    ++layouts_;
    const QRect design = Design();
    w_->setProperty(kDesignSizeProperty, design.size());
    if (auto* l = qobject_cast<QLabel*>(w_); l && OneLine(l)) {
      QRect r = RoomForText(*l, design);
      // A caption that grew past the bottom of the strip it lies in moves up into it.
      // (One that lies below the strip's edge, in a panel folded short, stays hidden there.)
      if (const QWidget* p = w_->parentWidget();
          p && design.top() < p->height() && r.bottom() >= p->height() && r.height() <= p->height())
        r.moveBottom(p->height() - 1);
      w_->setGeometry(r);
      // A heading strip grows to a caption taller than it.
      if (auto* strip = dynamic_cast<ShapeWidget*>(w_->parentWidget());
          strip && design.top() < strip->height() && r.bottom() >= strip->height())
        strip->resize(strip->width(), r.bottom() + 1);
      ApplyTip();
      return;
    }
    int x = design.x(), width = design.width();
    // A caption, check box, button or popup is never narrower than its text in the
    // fonts this machine has: it grows away from the side its text is aligned to.
    if (const int need = TextWidth(); need > width && width > 0) {
      const auto* l = qobject_cast<QLabel*>(w_);
      const Qt::Alignment a = l ? l->alignment() : Qt::Alignment(Qt::AlignLeft);
      if (a & Qt::AlignRight) x -= need - width;
      else if (a & Qt::AlignHCenter) x -= (need - width) / 2;
      width = need;
    }
    // Nor lower than a line of its font (a larger desktop font): a button or popup grows
    // up and down from its middle.
    int y = design.y(), height = design.height();
    if (const int need = TextHeight(); need > height && height > 0) {
      y -= (need - height) / 2;
      height = need;
    }
    // Yet a control the design places inside its panel stays inside it: it keeps to the
    // panel's height, and where its text finds no room across, the tooltip shows it whole.
    if (const QWidget* p = w_->parentWidget(); p && p->rect().contains(design)) {
      if (width > design.width() && x + width > p->width()) width = std::max(design.width(), p->width() - x);
      height = std::min(height, p->height());
      y = std::clamp(y, 0, p->height() - height);
    }
    // A heading strip holds its captions; a field gives way to a neighbour that grew into it.
    if (dynamic_cast<ShapeWidget*>(w_))
      for (const QObject* o : w_->children())
        if (auto* l = qobject_cast<const QLabel*>(o)) height = std::max(height, l->geometry().bottom() + 1);
    if (qobject_cast<QLineEdit*>(w_)) GiveWay(x, width, y, height);
    w_->setGeometry(x, y, width, height);
    if (!qobject_cast<QLineEdit*>(w_)) MakeRoom();
    ApplyTip();
  }
  // A field starts after a control on its left that grew into it, keeping its right edge
  // where it can, yet never narrower than its design: it then reaches further right.
  void GiveWay(int& x, int& width, int y, int height) const {
    const QRect mine(x, y, width, height);
    const int gap = w_->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    for (const QObject* o : w_->parentWidget()->children()) {
      auto* s = qobject_cast<const QWidget*>(o);
      if (!s || s == w_ || s->isHidden() || !s->geometry().intersects(mine) || s->x() >= x || qobject_cast<const QLabel*>(s) ||
          dynamic_cast<const ShapeWidget*>(s) || dynamic_cast<const CanvasWidget*>(s))
        continue;
      const int right = x + width;
      x = s->geometry().right() + 1 + std::max(0, gap);
      width = std::max(right - x, Design().width());
    }
  }
  // Places again the fields on the right that this control may have grown into.
  void MakeRoom() const {
    if (!w_->parentWidget()) return;
    for (QObject* o : w_->parentWidget()->children())
      if (auto* e = qobject_cast<QLineEdit*>(o); e && e->x() > w_->x())
        for (QObject* b : e->children())
          if (auto* binding = dynamic_cast<Binding*>(b)) binding->ApplyGeometry();
  }
  // The height the widget's one-line text needs, or 0 where the widget does not show one.
  int TextHeight() const {
    const QFontMetrics fm = w_->fontMetrics();
    // As a line of the text is drawn, rounded up as the drawing does.
    const int line = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextShowMnemonic, QStringLiteral("Xg")).height();
    QStyle* st = w_->style();
    if (auto* cb = qobject_cast<QComboBox*>(w_)) {
      QStyleOptionComboBox o;
      o.initFrom(cb);
      o.editable = cb->isEditable();
      return st->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(cb->width(), line), cb).height();
    }
    if (auto* b = qobject_cast<QPushButton*>(w_))
      return b->text().isEmpty() ? 0 : line + 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (auto* b = qobject_cast<QAbstractButton*>(w_)) return b->text().isEmpty() ? 0 : line;
    return 0;
  }
  // A caption laid out for one line; taller labels wrap their text.
  bool OneLine(const QLabel* l) const {
    return Design().height() < 2 * l->fontMetrics().lineSpacing() && !l->text().contains(QLatin1Char('\n'));
  }
  // The control's help tag. A caption or button with no help tag whose text finds no room
  // (a wrapped text longer than its label, a control that grew past the strip or panel it
  // lies in) shows its whole text there instead.
  void ApplyTip() {
    QString tip = Q(m_.HelpTag());
    const auto* l = qobject_cast<QLabel*>(w_);
    const auto* b = qobject_cast<QAbstractButton*>(w_);
    const QString text = l ? l->text() : b ? b->text() : QString();
    if (tip.isEmpty() && !text.isEmpty()) {
      bool cut = (w_->parentWidget() && !w_->parentWidget()->rect().contains(w_->geometry())) ||
                 TextWidth() > w_->width();
      if (l && !OneLine(l)) {
        const QRect need = l->fontMetrics().boundingRect(QRect(0, 0, std::max(1, l->width() - 2 * l->margin()), 1 << 20),
                                                         Qt::TextWordWrap | Qt::TextExpandTabs, text);
        cut = cut || need.height() > l->height() - 2 * l->margin() || need.width() > l->width() - 2 * l->margin();
      }
      if (cut) tip = text;
    }
    if (w_->toolTip() != tip) w_->setToolTip(tip);
    // A field with no caption is named by its help tag.
    if (IsField(m_) && w_->accessibleName().isEmpty() && !tip.isEmpty()) w_->setAccessibleName(tip);
  }
  // The width the widget's one-line text needs, or 0 where the widget does not show one.
  int TextWidth() const {
    if (qobject_cast<QLabel*>(w_)) return 0;  // captions are measured by RoomForText; taller labels wrap
    const QFontMetrics fm = w_->fontMetrics();
    QStyle* st = w_->style();
    if (auto* cb = qobject_cast<QComboBox*>(w_)) {  // the shown text, its frame and arrow
      QStyleOptionComboBox o;
      o.initFrom(cb);
      o.editable = cb->isEditable();
      const QSize text(fm.horizontalAdvance(cb->currentText()) + 4, fm.height());
      return st->sizeFromContents(QStyle::CT_ComboBox, &o, text, cb).width();
    }
    if (auto* b = qobject_cast<QPushButton*>(w_)) {
      if (b->text().isEmpty()) return 0;
      const int margins = 2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                               st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
      return fm.horizontalAdvance(b->text()) + margins;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w_)) return b->text().isEmpty() ? 0 : b->sizeHint().width();
    return 0;
  }

 private:
  void OnChange(Change c, int a) {
    switch (c) {
      case Change::Geometry: ApplyGeometry(); break;
      case Change::State: {
        ApplyState();
        const bool shown = !w_->isHidden();
        w_->setVisible(m_.Visible());
        // A field gives way only to the neighbours on show: one that comes or goes moves
        // the fields beside it back to their places, whatever the order of the changes.
        if (shown != m_.Visible()) {
          if (qobject_cast<QLineEdit*>(w_)) ApplyGeometry();
          else MakeRoom();
        }
        break;
      }
      case Change::Refresh:
        if (auto* c = qobject_cast<CanvasWidget*>(w_)) c->Invalidate();
        w_->update();
        break;
      case Change::Focus:
        if (a < 0) w_->setFocus();  // a cell to edit is the list widget's own
        break;
      default:
        // A list takes many rows in a turn of the event loop (a run files thousands of log
        // entries), a field many texts (a run of every pair writes each pair's values), and
        // during a run any control a text a call: it is shown and laid out once, when the
        // loop turns.
        if (qobject_cast<ListBoxWidget*>(w_) || qobject_cast<QLineEdit*>(w_) || ContentPerTurn()) {
          Later();
          break;
        }
        ApplyContent();
        ApplyGeometry();  // a longer text may need more room
        break;
    }
  }
  void Later() {
    if (later_) return;
    later_ = true;
    ui::Later(0, this, [this] {
      later_ = false;
      ApplyContent();
      ApplyGeometry();
    });
  }
  void ApplyState() {
    w_->setEnabled(m_.Enabled());
    ApplyTip();
  }
  void ApplyContent() {
    if (auto* m = dynamic_cast<Label*>(&m_)) {
      auto* l = static_cast<QLabel*>(w_);
      QString t = Q(m->Text());
      t.replace('\r', '\n');
      l->setText(t);
      l->setFont(FontFor(m->TextFont(), m->TextSize() * scale_));
      l->setAlignment(LabelAlign(m->Alignment(), m->Middle()));
      // Plain black text follows the appearance (light text in dark mode); any other
      // colour is the control's own.
      if (m->TextColor() == Color{}) {
        l->setPalette(QPalette());
      } else {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ToQColor(m->TextColor()));
        l->setPalette(pal);
      }
    } else if (auto* m = dynamic_cast<TextField*>(&m_)) {
      auto* e = static_cast<QLineEdit*>(w_);
      if (e->text() != Q(m->Text())) e->setText(Q(m->Text()));
      e->setAlignment(m->Alignment() == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    } else if (auto* m = dynamic_cast<TextArea*>(&m_)) {
      auto* e = static_cast<QPlainTextEdit*>(w_);
      QSignalBlocker b(e);
      // A text area with a line limit holds only the part it shows: laying out a line of
      // megabytes would hold the window for many seconds.
      const std::optional<std::string> cut = m->ShownLineLimit() > 0 ? m->CutText() : std::nullopt;
      const std::string& shown = cut ? *cut : m->Text();
      const QString shownQ = Q(shown);
      if (e->toPlainText() != shownQ) {
        RoomForDocument(shown);
        e->setPlainText(shownQ);
      }
      if (m->ShownLineLimit() > 0) e->setReadOnly(cut.has_value());
      e->setFont(FontFor(m->TextFont(), m->TextSize() * scale_, false, false, FontUse::Interface));
      e->setFrameShape(m->HasBorder() ? QFrame::StyledPanel : QFrame::NoFrame);
      if (m->TextColor() == Color{}) {
        e->setPalette(QPalette());
      } else {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, ToQColor(m->TextColor()));
        e->setPalette(pal);
      }
      QTextCursor cur = e->textCursor();
      cur.setPosition(std::min(m->SelStart(), static_cast<int>(e->toPlainText().size())));
      cur.setPosition(std::min(m->SelStart() + m->SelLength(), static_cast<int>(e->toPlainText().size())),
                      QTextCursor::KeepAnchor);
      e->setTextCursor(cur);
    } else if (auto* m = dynamic_cast<CheckBox*>(&m_)) {
      auto* b = static_cast<QAbstractButton*>(w_);
      QSignalBlocker bl(b);
      b->setText(Q(m->Caption()));
      ShowChecked(*b, m->Value());
      NameByCaption(*b, Q(m_.HelpTag()));
    } else if (auto* m = dynamic_cast<PushButton*>(&m_)) {
      static_cast<QAbstractButton*>(w_)->setText(Q(m->Caption()));
      NameByCaption(*static_cast<QAbstractButton*>(w_), Q(m_.HelpTag()));
    } else if (auto* m = dynamic_cast<PopupMenu*>(&m_)) {
      auto* cb = static_cast<QComboBox*>(w_);
      QSignalBlocker bl(cb);
      QStringList rows;
      for (int i = 0; i < m->ListCount(); ++i) rows << Q(m->List(i));
      QStringList have;
      for (int i = 0; i < cb->count(); ++i) have << cb->itemText(i);
      if (rows != have) {
        cb->clear();
        cb->addItems(rows);
      }
      cb->setEditable(m->Editable() || (m->ListIndex() < 0 && !m->Text().empty()));
      NameEditField(cb);
      cb->setCurrentIndex(m->ListIndex());
      if (cb->isEditable()) cb->setEditText(Q(m->Text()));
    } else if (auto* m = dynamic_cast<Slider*>(&m_)) {
      auto* s = static_cast<QSlider*>(w_);
      QSignalBlocker bl(s);
      s->setRange(m->Minimum(), m->Maximum());
      s->setSingleStep(m->LineStep());
      s->setPageStep(m->PageStep());
      s->setValue(m->Value());
    } else if (auto* m = dynamic_cast<GroupBox*>(&m_)) {
      static_cast<QGroupBox*>(w_)->setTitle(Q(m->Caption()));
    } else if (auto* m = dynamic_cast<SegmentedControl*>(&m_)) {
      auto* s = static_cast<SegmentedWidget*>(w_);
      if (s->SegmentCount() != static_cast<int>(m->Segments().size())) s->Rebuild();
      else s->Select();
    } else {
      w_->update();
    }
  }
  Control& m_;
  QWidget* w_;
  const Control* origin_;
  double scale_;
  std::function<void(const Control&)> placed_;
  int sub_ = 0;
  bool later_ = false;

 public:
  int layouts_ = 0;  // how often the widget was laid out
};

}  // namespace

// Qt ends the process where an allocation inside a document fails, so under an
// address-space limit a text goes to a text area only where the room it takes there is
// left: the text handed over and the document's copy of it (UTF-16, with the room its growth
// takes), and for each line a block and its layout. Where it is not, the command that set
// the text runs out of memory, which its guard says in words. A short text (a window's
// own) costs Qt too little to count.
void RoomForDocument(std::string_view text) {
  if (text.size() < (std::size_t{64} << 10) || !MemoryReuse::AddressSpaceLimited()) return;
  constexpr double kPerLine = 600, kPerByte = 8, kSpare = 24.0 * (1 << 20);
  const auto lines = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
  const double need = (lines + 1) * kPerLine + static_cast<double>(text.size()) * kPerByte + kSpare;
  if (need <= MemoryReuse::AddressSpaceLeft()) return;
  MemoryReuse::GiveBackFreedMemory();
  if (need > MemoryReuse::AddressSpaceLeft()) throw std::bad_alloc();
}

void TextFieldWidget::keyPressEvent(QKeyEvent* e) {
  if (onKeyDown && Took([&] { return onKeyDown(e->key(), e->text()); })) return;
  QLineEdit::keyPressEvent(e);
}

SegmentedWidget::SegmentedWidget(SegmentedControl& m, QWidget* parent) : QWidget(parent), m_(m) {
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  ui::Connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    m_.SetSelected(id);
    if (onAction) onAction(id);
  });
  Rebuild();
}
int SegmentedWidget::SegmentCount() const { return static_cast<int>(group_->buttons().size()); }
void SegmentedWidget::Rebuild() {
  for (auto* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  int i = 0;
  for (const auto& s : m_.Segments()) {
    auto* b = new QToolButton(this);
    b->setText(Q(s));
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    group_->addButton(b, i++);
    layout()->addWidget(b);
  }
  Select();
}
void SegmentedWidget::Select() {
  for (QAbstractButton* b : group_->buttons()) ShowChecked(*b, group_->id(b) == m_.Selected());
}

CanvasWidget::CanvasWidget(Canvas& model, QWidget* parent, double scale)
    : QWidget(parent), m_(model), scale_(scale > 0 ? scale : 1) {}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!m_.Backdrop().empty()) {
    QPixmap pm = PictureFor(m_.Backdrop());
    if (!pm.isNull()) {
      // The picture keeps its share of the canvas at any scale (a handler that paints over
      // it at the canvas's size would otherwise leave its edges peeking out).
      QSize s = pm.size() * scale_;
      if (s.width() > width() || s.height() > height()) s.scale(size(), Qt::KeepAspectRatio);
      if (s != pm.size()) p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      p.drawPixmap(QRect(QPoint(0, 0), s), pm);
    }
  }
  if (!onPaint) return;
  if (!cached) {
    p.scale(scale_, scale_);
    GraphicsQt g(p, width() / scale_, height() / scale_);
    g.SetViewScale(scale_);
    ++draws_;
    if (!Painted([&] { onPaint(g); })) ui::PaintAgainLater(this);
    return;
  }
  const qreal dpr = devicePixelRatioF();
  const bool dark = IsDarkMode();
  const QSize px(static_cast<int>(std::ceil(width() * dpr)), static_cast<int>(std::ceil(height() * dpr)));
  if (!valid_ || cache_.size() != px || cache_.devicePixelRatio() != dpr || cacheDark_ != dark) {
    cache_ = QPixmap(px);
    cache_.setDevicePixelRatio(dpr);
    cache_.fill(Qt::transparent);
    QPainter cp(&cache_);
    cp.scale(scale_, scale_);
    GraphicsQt g(cp, width() / scale_, height() / scale_);
    g.SetViewScale(scale_);
    ++draws_;
    valid_ = Painted([&] { onPaint(g); });
    cacheDark_ = dark;
    if (!valid_) ui::PaintAgainLater(this);
  }
  p.drawPixmap(0, 0, cache_);
}

void CanvasWidget::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
    valid_ = false;
  QWidget::changeEvent(e);
}

void CanvasWidget::mousePressEvent(QMouseEvent* e) {
  const int x = static_cast<int>(e->position().x() / scale_), y = static_cast<int>(e->position().y() / scale_);
  if (onMouseDown && Took([&] { return onMouseDown(x, y); }))
    return;
  QWidget::mousePressEvent(e);
}

QRect RoomForText(const QLabel& l, QRect r) {
  if (l.text().isEmpty() || !l.pixmap().isNull()) return r;
  const QFontMetrics fm = l.fontMetrics();
  const int pad = 2 * l.margin() + 2 * l.frameWidth();
  const bool wraps = l.wordWrap() && r.height() >= 2 * fm.lineSpacing();
  const QRect need = fm.boundingRect(QRect(0, 0, wraps ? std::max(1, r.width() - pad) : 1 << 20, 1 << 20),
                                     Qt::TextExpandTabs | (wraps ? Qt::TextWordWrap : 0), l.text());
  const Qt::Alignment a = l.alignment();
  if (const int w = need.width() + pad + (wraps ? 0 : 2); w > r.width()) {
    if (a & Qt::AlignRight) r.setLeft(r.right() + 1 - w);
    else if (a & Qt::AlignHCenter) r.adjust(-(w - r.width()) / 2, 0, w - r.width() - (w - r.width()) / 2, 0);
    else r.setWidth(w);
  }
  if (const int h = need.height() + pad; h > r.height()) {
    if (a & Qt::AlignBottom) r.setTop(r.bottom() + 1 - h);
    else if (a & Qt::AlignVCenter) r.adjust(0, -(h - r.height()) / 2, 0, h - r.height() - (h - r.height()) / 2);
    else r.setHeight(h);
  }
  return r;
}

QRect RoomForText(const QPushButton& b, QRect r) {
  if (b.text().isEmpty()) return r;
  const QFontMetrics fm = b.fontMetrics();
  QStyle* st = b.style();
  const int frame = st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &b);
  const QRect text = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextShowMnemonic, b.text());
  const int icon = b.icon().isNull() ? 0 : b.iconSize().width() + 4;
  const int w = text.width() + icon + 2 * (st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b) + frame);
  const int h = text.height() + 2 * frame;
  if (w > r.width()) r.adjust(-(w - r.width()) / 2, 0, w - r.width() - (w - r.width()) / 2, 0);
  if (h > r.height()) r.adjust(0, -(h - r.height()) / 2, 0, h - r.height() - (h - r.height()) / 2);
  return r;
}

double DesignScale() {
  // The designs give their texts the room a 12-pixel interface font needs.
  constexpr double kDesignPixels = 12;
  return std::max(1.0, QFontInfo(QApplication::font()).pixelSize() / kDesignPixels);
}

int Scaled(int v, double scale) { return static_cast<int>(std::lround(v * scale)); }

QRect Scaled(QRect r, double scale) {
  if (scale == 1) return r;
  // Edges scale, so neighbours that touch at the design touch at any scale.
  const int left = Scaled(r.left(), scale), top = Scaled(r.top(), scale);
  return QRect(left, top, Scaled(r.left() + r.width(), scale) - left, Scaled(r.top() + r.height(), scale) - top);
}

FormWidget::FormWidget(Form& form, std::function<QWidget*(int)> pageParent, double scale)
    : form_(form), pageParent_(std::move(pageParent)), scale_(scale), namer_(std::make_unique<QObject>()) {}

void FormWidget::CaptionMayHaveMoved(const Control& c) {
  if (captionNames_.isEmpty() || (!dynamic_cast<const Label*>(&c) && !captionNames_.contains(&c))) return;
  // The change of the model never fails for its name: memory running out leaves the name
  // as it is until the next change.
  Quietly([&] {
    changedContainers_.insert(c.Container());
    if (naming_) return;
    ui::LaterQuietly(0, namer_.get(), [this] {
      naming_ = false;
      NameByCaptions();
    });
    naming_ = true;
  });
}

void FormWidget::NameByCaptions() {
  const QSet<const Control*> changed = std::exchange(changedContainers_, {});
  for (auto it = captionNames_.begin(); it != captionNames_.end();) {
    const Control* c = it.key();
    QWidget* w = widgets_.value(c, nullptr);
    // A name the window gave the field itself since is the field's own from then on.
    if (!w || w->accessibleName() != it.value()) {
      it = captionNames_.erase(it);
      continue;
    }
    // A hidden field is named as it comes on show.
    if (changed.contains(c->Container()) && c->Visible()) {
      const Label* caption = CaptionOf(form_, *c, true);
      const QString name = caption ? Q(caption->Text()).simplified() : QString();
      if (name != it.value()) {
        w->setAccessibleName(name);
        it.value() = name;
        if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) cb->lineEdit()->setAccessibleName(name);
      }
    }
    ++it;
  }
}

namespace {
// The page a control lies on: that of its outermost container.
int PageOf(const Control& c) {
  const Control* o = &c;
  while (o->Container()) o = o->Container();
  return o->Page();
}

// The address space left below which a page's first build ended the process in trials
// (0.09 and 0.11 MB), and what a page's first build takes (up to about 1 MB, the Explore
// page's options 0.76 MB; a window's form, such as the clipboard's preview, no more), with
// some to spare; a page's build takes the heap's free blocks first, so more is no sign
// that it fits.
constexpr double kRoomToBuildPage = 1.0 * (1 << 20);
// A text area's widget makes its document, its layout and its scroll bars as it is made,
// unchecked too: each text area of the page adds its room.
constexpr double kRoomPerTextArea = 0.25 * (1 << 20);
}  // namespace

void FormWidget::RoomToMake(const std::function<bool(const Control&)>& wanted) const {
  // Qt and the font library it asks take some of a form's memory without checking that
  // they got it, and the process ended where a page was first built, or a window's form
  // made, with the address space all but spent: under a limit the widgets are made only
  // where the room for them is left beside the room kept back, and otherwise refused as a
  // command that ran out of memory.
  if (!MemoryReuse::AddressSpaceLimited()) return;
  double room = kRoomToBuildPage;
  for (const Control* c : form_.Controls())
    if (wanted(*c) && dynamic_cast<const TextArea*>(c) && !released_.contains(c) && !widgets_.contains(c))
      room += kRoomPerTextArea;
  // The room kept back to paint is let go for it where what is left falls short (held
  // again once the command has ended), as a context menu's is.
  if (MemoryReuse::AddressSpaceLeft() < room) {
    MemoryReuse::ReleaseRoomToPaint();
    MemoryReuse::GiveBackFreedMemory();
    if (MemoryReuse::AddressSpaceLeft() < room) throw std::bad_alloc();
  }
}

void FormWidget::Build() {
  const auto all = [](const Control&) { return true; };
  RoomToMake(all);
  // A list made here hands on its first selection through a handler of its own, whose
  // guard would take the room let go above back before the text areas and their fonts.
  const MemoryReuse::RoomToPaintLent lent;
  MakeWidgets(all);
}

void FormWidget::BuildPage(int page) {
  if (builtPages_.contains(page)) return;
  // Refused, the page is built the next time it is asked for.
  const auto onPage = [page](const Control& c) { return PageOf(c) == page; };
  RoomToMake(onPage);
  // Marked first: the page's own widgets, asked for while it is built, build nothing more.
  builtPages_.insert(page);
  const MemoryReuse::RoomToPaintLent lent;
  try {
    MakeWidgets(onPage);
  } catch (...) {
    // No room for the rest (the command's guard says so): the widgets made stay, and the
    // page is finished the next time it is asked for.
    builtPages_.remove(page);
    throw;
  }
  if (pageBuilt_) pageBuilt_(page);
}

void FormWidget::BuildPagesWhenNeeded(std::function<void(int page)> built) { pageBuilt_ = std::move(built); }

QWidget* FormWidget::WidgetOf(const Control& c) const {
  if (QWidget* w = widgets_.value(&c, nullptr)) return w;
  if (!pageBuilt_ || released_.contains(&c)) return nullptr;
  const int page = PageOf(c);
  if (builtPages_.contains(page)) return nullptr;
  // Building a page changes what the form shows, not what it is: the widget would have
  // been there had the page been built at the start.
  const_cast<FormWidget*>(this)->BuildPage(page);
  return widgets_.value(&c, nullptr);
}

void FormWidget::MakeWidgets(const std::function<bool(const Control&)>& wanted) {
  std::vector<Control*> made;
  for (Control* c : form_.Controls()) {
    if (!wanted(*c) || released_.contains(c) || widgets_.contains(c)) continue;
    QWidget* parent = c->Container() ? widgets_.value(c->Container(), nullptr) : pageParent_(c->Page());
    if (!parent) continue;
    QWidget* w = Make(*c, parent);
    if (!w) continue;
    w->setObjectName(Q(c->Name()));
    // A control takes the interface font, not the font of the list or canvas it lies in
    // (lists, labels and text areas take their models' fonts).
    if (!qobject_cast<ListBoxWidget*>(w)) w->setFont(QApplication::font());
    // A popup lists its choices in the box's font, not in the smaller menu font a desktop
    // may give popup windows.
    if (auto* cb = qobject_cast<QComboBox*>(w)) cb->view()->setFont(cb->font());
    try {
      // The form and its guard outlive no widget's change: a change after the form has gone
      // finds the guard gone.
      new Binding(*c, w, c->Container(), scale_, [this, guard = QPointer<QObject>(namer_.get())](const Control& m) {
        if (guard) CaptionMayHaveMoved(m);
      });
    } catch (...) {
      delete w;  // a widget that does not follow its model is never kept
      throw;
    }
    widgets_.insert(c, w);
    made.push_back(c);
  }
  // Each field takes its caption as its accessible name, or keeps the help tag it has. A
  // field on show is named by a caption on show; the name follows the caption as it moves,
  // hides or takes other words (NameByCaptions).
  for (Control* c : made) {
    QWidget* w = widgets_.value(c, nullptr);
    if (!w || !IsField(*c) || !w->accessibleName().isEmpty()) continue;
    if (const Label* caption = CaptionOf(form_, *c, c->Visible())) w->setAccessibleName(Q(caption->Text()).simplified());
    captionNames_.insert(c, w->accessibleName());
    if (auto* cb = qobject_cast<QComboBox*>(w)) NameEditField(cb);
  }
  // A list names the fields laid on it, which are made after it.
  for (Control* c : made)
    if (auto* list = qobject_cast<ListBoxWidget*>(widgets_.value(c, nullptr))) list->ApplyName();
}

void FormWidget::Release(const Control& c) {
  QWidget* w = widgets_.value(&c, nullptr);
  if (!w) {
    released_.insert(&c);
    return;
  }
  const QObjectList children = w->children();
  for (QObject* o : children)
    if (auto* b = dynamic_cast<Binding*>(o)) delete b;
  w->hide();
}

int FormWidget::Layouts(const Control& c) const {
  if (QWidget* w = WidgetOf(c))
    for (QObject* o : w->children())
      if (auto* b = dynamic_cast<Binding*>(o)) return b->layouts_;
  return 0;
}

void FormWidget::Place(const Control& c) {
  if (QWidget* w = WidgetOf(c)) {
    const Control* o = c.Container();
    w->setGeometry(Scaled(QRect(c.Left() - (o ? o->Left() : 0), c.Top() - (o ? o->Top() : 0), std::max(0, c.Width()),
                                std::max(0, c.Height())),
                          scale_));
  }
}

void FormWidget::SetFocusOrder(std::initializer_list<const Control*> controls) const {
  QWidget* previous = nullptr;
  for (const Control* c : controls) {
    QWidget* w = WidgetOf(*c);
    if (previous && w) QWidget::setTabOrder(previous, w);
    if (w) previous = w;
  }
}

QWidget* FormWidget::Make(Control& c, QWidget* parent) {
  if (auto* m = dynamic_cast<ListBox*>(&c)) {
    auto* l = new ListBoxWidget(*m, parent);
    l->SetScale(scale_);
    return l;
  }
  if (auto* m = dynamic_cast<Label*>(&c)) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    (void)m;
    return l;
  }
  if (auto* m = dynamic_cast<TextField*>(&c)) {
    auto* e = new TextFieldWidget(parent);
    ui::Connect(e, &QLineEdit::textEdited, e, [m](const QString& t) { m->UserSetText(t.toStdString()); });
    return e;
  }
  if (auto* m = dynamic_cast<TextArea*>(&c)) {
    auto* e = new QPlainTextEdit(parent);
    e->setTabChangesFocus(false);
    MarkFocus(e);
    ui::Connect(e, &QPlainTextEdit::textChanged, e, [m, e] {
      QString t = e->toPlainText();
      if (m->LimitText() > 0 && t.size() > m->LimitText()) {
        // A typed or pasted text past the limit is cut back at once.
        t.truncate(m->LimitText());
        const QSignalBlocker block(e);
        e->setPlainText(t);
        e->moveCursor(QTextCursor::End);
      }
      m->UserSetText(t.toStdString());
    });
    ui::Connect(e, &QPlainTextEdit::cursorPositionChanged, e, [m, e] {
      // A cut text's places are not the model's: its selection stays where the model set it.
      if (m->ShownLineLimit() > 0 && e->isReadOnly()) return;
      QTextCursor cur = e->textCursor();
      m->UserSetSelection(cur.selectionStart(), cur.selectionEnd() - cur.selectionStart());
    });
    return e;
  }
  if (auto* m = dynamic_cast<RadioButton*>(&c)) {
    auto* b = new QRadioButton(parent);
    // Radio buttons of one container form one group.
    auto* group = parent->findChild<QButtonGroup*>(QStringLiteral("radioGroup"), Qt::FindDirectChildrenOnly);
    if (!group) {
      group = new QButtonGroup(parent);
      group->setObjectName(QStringLiteral("radioGroup"));
    }
    group->addButton(b);
    b->installEventFilter(new RadioArrowKeys(b));
    ui::Connect(b, &QRadioButton::toggled, b, [m](bool on) { m->UserSetValue(on); });
    return b;
  }
  if (auto* m = dynamic_cast<CheckBox*>(&c)) {
    auto* b = new QCheckBox(parent);
    ui::Connect(b, &QCheckBox::toggled, b, [m](bool on) { m->UserSetValue(on); });
    return b;
  }
  if (dynamic_cast<PushButton*>(&c)) {
    auto* b = new QPushButton(parent);
    // A button's command reads the window's cells: the text still being typed into one is
    // stored first, however the button is pressed (a click that leaves the focus where it
    // is, a default button's Return, an assistive tool's press).
    ui::Connect(b, &QAbstractButton::pressed, b, [] { StoreTypedCells(); });
    return b;
  }
  if (auto* m = dynamic_cast<PopupMenu*>(&c)) {
    auto* cb = new QComboBox(parent);
    ui::Connect(cb, &QComboBox::currentIndexChanged, cb, [m, cb](int i) {
      if (i >= 0) m->UserSetText(cb->itemText(i).toStdString());
    });
    ui::Connect(cb, &QComboBox::editTextChanged, cb, [m](const QString& t) { m->UserSetText(t.toStdString()); });
    return cb;
  }
  if (auto* m = dynamic_cast<Slider*>(&c)) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setTickPosition(QSlider::TicksBelow);
    // The style marks a slider's focus too faintly to find: frame it as the other stops.
    MarkFocus(s);
    ui::Connect(s, &QSlider::valueChanged, s, [m](int v) { m->UserSetValue(v); });
    return s;
  }
  if (auto* m = dynamic_cast<Canvas*>(&c)) return new CanvasWidget(*m, parent, scale_);
  if (auto* m = dynamic_cast<RectangleShape*>(&c)) return new ShapeWidget(*m, parent);
  if (auto* m = dynamic_cast<Line*>(&c)) return new LineWidget(*m, parent, scale_);
  if (dynamic_cast<GroupBox*>(&c)) return new QGroupBox(parent);
  if (dynamic_cast<Separator*>(&c)) {
    auto* f = new QFrame(parent);
    f->setFrameShape(c.Width() >= c.Height() ? QFrame::HLine : QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
  }
  if (auto* m = dynamic_cast<SegmentedControl*>(&c)) return new SegmentedWidget(*m, parent);
  return nullptr;  // tab panels and toolbars are the window's own
}

}  // namespace ui

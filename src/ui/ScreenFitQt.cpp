#include "ui/ScreenFitQt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "ui/ConnectQt.h"
#include "ui/PaintRoomQt.h"

namespace ui {

namespace {

std::function<QMargins(const QWidget&)>& FrameSource() {
  static std::function<QMargins(const QWidget&)> source;
  return source;
}

// A window manager's title bar holds a line of its own lettering and some room around it,
// and its borders are a few pixels: the stand-in is no smaller than the common ones.
QMargins StandInFrame() {
  const int title = std::max(32, 2 * QFontMetrics(QApplication::font()).height());
  return {4, title, 4, 4};
}

bool Framed(const QWidget& w) {
  const Qt::WindowType type = w.windowType();
  return !(w.windowFlags() & Qt::FramelessWindowHint) && type != Qt::Popup && type != Qt::ToolTip &&
         type != Qt::SplashScreen;
}

QRect Available(const QScreen* s) { return s ? s->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16); }

// The window that another belongs to and opens over.
QWidget* Owner(const QWidget& w) {
  if (QWidget* p = w.parentWidget()) return p->window();
  QWidget* active = QApplication::activeWindow();
  return active && active != &w ? active : nullptr;
}

// Puts the window's children, and the layout that holds them, into a scroll area that
// fills the window: the content keeps its size, the window may take less.
QWidget* ScrollContent(QWidget& w) {
  auto* inner = new QWidget;
  inner->setObjectName(QStringLiteral("scrolledContent"));
  inner->setAutoFillBackground(false);
  QList<QWidget*> children = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  if (QLayout* l = w.layout()) inner->setLayout(l);  // takes the layout's widgets along
  for (QWidget* c : children) {
    if (c->isWindow() || c->parentWidget() != &w) continue;
    const bool shown = !c->isHidden();
    const QRect at = c->geometry();
    c->setParent(inner);
    c->setGeometry(at);
    if (shown) c->show();
  }
  auto* area = new QScrollArea(&w);
  area->setObjectName(QStringLiteral("windowScroller"));
  area->setFrameShape(QFrame::NoFrame);
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->setWidget(inner);
  area->viewport()->setAutoFillBackground(false);  // a window's own backdrop shows through
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  BringFocusIntoView(*area, *inner);
  area->show();
  return inner;
}

class Fitter : public QObject {
 public:
  // adopt: the size and least are the window's own as it is shown.
  Fitter(QWidget& w, QSize size, bool fixed, QSize least, bool adopt = false) : QObject(&w), adopt_(adopt), w_(w) {
    Set(size, fixed, least);
    w.installEventFilter(this);
  }

  void Set(QSize size, bool fixed, QSize least) {
    size_ = size;
    fixed_ = fixed;
    least_ = fixed ? size : least.isValid() ? least : QSize(0, 0);
    if (w_.isVisible()) {
      Fit(true);
      KeepFrameOnScreen(w_);
      return;
    }
    // The window keeps the size it asks for until it is shown on a screen.
    if (content_) content_->setMinimumSize(least_);
    w_.setMinimumSize(least_);
    if (fixed) w_.setMaximumSize(size);
    w_.resize(size);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != &w_) return false;
    Quietly([this, type = e->type()] { Follow(type); });
    return false;
  }

 private:
  void Follow(QEvent::Type type) {
    switch (type) {
      case QEvent::Show:
        if (adopt_) {
          size_ = w_.size();
          least_ = w_.minimumSizeHint().expandedTo(least_);
        }
        fitted_ = WindowFrame(w_);
        Fit(!placed_);
        if (!placed_ && !w_.testAttribute(Qt::WA_Moved)) Place();
        else KeepFrameOnScreen(w_);
        placed_ = true;
        // A window manager frames the window a moment after it is shown.
        LaterQuietly(300, this, [this] { Refit(); });
        break;
      case QEvent::Resize:
        Refit();
        // Within the screen, a size the window finds no room to paint at is not taken.
        if (w_.isVisible() && !refitting_) KeepSizeWithoutRoomToPaint(w_);
        break;
      case QEvent::Move:
      case QEvent::ActivationChange:
        Refit();
        break;
      case QEvent::Paint:
        // The first paint in a new frame: the window fits again once the paint is done.
        if (WindowFrame(w_) != fitted_) LaterQuietly(0, this, [this] { Refit(); });
        break;
      default:
        break;
    }
  }

  // Once the real frame is known (or the screen changed), the window fits again with it; a
  // size asked of it beyond the screen's room is capped to the room at once, before Qt
  // lays out and paints the window at that size.
  void Refit() {
    if (!w_.isVisible() || refitting_) return;
    const QMargins f = WindowFrame(w_);
    const QRect room = ScreenRoom(w_);
    if (f == fitted_ && room == room_ && !BeyondScreenRoom(w_)) return;
    fitted_ = f;
    refitting_ = true;
    Fit(false);
    KeepFrameOnScreen(w_);
    refitting_ = false;
  }

  void Fit(bool first) {
    room_ = ScreenRoom(w_);
    const QSize room = room_.size();
    const bool cut = size_.width() > room.width() || size_.height() > room.height();
    if (!content_ && cut && (fixed_ || least_.width() > room.width() || least_.height() > room.height()))
      content_ = ScrollContent(w_);
    QSize whole = size_;  // the content whole, with the bar that scrolls the other way
    if (content_) {
      content_->setMinimumSize(least_);
      const int bar = w_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w_);
      if (size_.height() > room.height()) whole.rwidth() += bar;
      if (size_.width() > room.width()) whole.rheight() += bar;
    }
    w_.setMinimumSize(least_.boundedTo(room));
    if (fixed_) w_.setMaximumSize(whole);
    const QSize want = fixed_ || first ? whole : w_.size();
    w_.resize(want.boundedTo(room).expandedTo(w_.minimumSize()));
  }

  // Centred over the window it belongs to, its whole frame on that window's screen.
  void Place() {
    const QWidget* owner = Owner(w_);
    QScreen* s = owner && owner->isVisible() ? owner->screen() : w_.screen();
    if (s && s != w_.screen()) {
      w_.setScreen(s);
      Fit(true);
    }
    const QRect avail = Available(s);
    const QMargins f = WindowFrame(w_);
    QRect frame(QPoint(0, 0), w_.size().grownBy(f));
    frame.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : avail.center());
    frame.moveLeft(std::max(avail.left(), std::min(frame.left(), avail.right() + 1 - frame.width())));
    frame.moveTop(std::max(avail.top(), std::min(frame.top(), avail.bottom() + 1 - frame.height())));
    w_.setGeometry(QRect(frame.topLeft() + QPoint(f.left(), f.top()), w_.size()));
  }

  const bool adopt_;
  QWidget& w_;
  QSize size_, least_;
  bool fixed_ = true;
  bool placed_ = false;
  bool refitting_ = false;
  QWidget* content_ = nullptr;
  QMargins fitted_;
  QRect room_;
};

class FocusReturn : public QObject {
 public:
  explicit FocusReturn(QWidget& w) : QObject(&w), w_(w) { w.installEventFilter(this); }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != &w_) return false;
    if (e->type() == QEvent::Show) {
      QWidget* active = QApplication::activeWindow();
      back_ = active && active != &w_ && !w_.isAncestorOf(active) ? active : Owner(w_);
      focus_ = back_ ? back_->focusWidget() : nullptr;
    } else if (e->type() == QEvent::Hide) {
      // The window active as this one opened may have gone meanwhile (a tool window that
      // closed after the action that raised a message over the window under it): the
      // window this one stands over is active again then.
      if (back_ && back_->isVisible()) Quietly([this] { GiveBack(back_, focus_); });
      else if (QWidget* owner = Owner(w_); owner && owner != &w_)
        Quietly([owner] { GiveBack(owner, nullptr); });
    }
    return false;
  }

 private:
  // The window is active again with its focus on the control that had it, now and once
  // more on the loop's next turn, when the platform reports the activation of the window
  // that has gone. The focus is put back only where nothing has placed it since the window
  // opened: a command run meanwhile (a new data set opening its first cell, say) keeps the
  // focus it gave, though the window it gave it in was not yet active again.
  static void GiveBack(const QPointer<QWidget>& back, const QPointer<QWidget>& focus) {
    auto give = [back, focus] {
      if (!back || !back->isVisible()) return;
      QWidget* active = QApplication::activeWindow();
      // A window opened meanwhile (the next question, say) keeps the keyboard.
      if (active && active != back && active->isVisible()) return;
      if (active != back) {
        back->activateWindow();
        if (QWindow* h = back->windowHandle()) h->requestActivate();
      }
      // The window's own record of its focus, which a control given the focus while the
      // window is not active changes too.
      if (!focus || back->focusWidget() != focus) return;
      QWidget* now = QApplication::focusWidget();
      if (focus->window() == back && focus->isVisible() && focus->isEnabled() && (!now || now->window() != back))
        focus->setFocus(Qt::ActiveWindowFocusReason);
    };
    give();
    // The platform reports the activation after the window has gone.
    LaterQuietly(0, back, give);
  }

  QWidget& w_;
  QPointer<QWidget> back_, focus_;
};

// The helper of that kind the window has (they carry no meta-object of their own).
template <class T>
T* ChildOf(QWidget& w) {
  for (QObject* c : w.children())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

}  // namespace

QMargins WindowFrame(const QWidget& window) {
  if (!Framed(window)) return {};
  QMargins real;
  if (FrameSource()) real = FrameSource()(window);
  else if (const QWindow* h = window.windowHandle()) real = h->frameMargins();
  return real.isNull() ? StandInFrame() : real;
}

QRect ScreenRoom(const QWidget& window) {
  const QScreen* s = window.screen();
  QRect room = Available(s).marginsRemoved(WindowFrame(window));
  if (s && s->devicePixelRatio() != std::floor(s->devicePixelRatio())) room.adjust(0, 0, -1, -1);
  return room;
}

bool BeyondScreenRoom(const QWidget& window) {
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return false;
  const QSize room = ScreenRoom(window).size();
  return window.width() > room.width() || window.height() > room.height();
}

void KeepFrameOnScreen(QWidget& window) {
  const QRect avail = Available(window.screen());
  const QRect frame = window.geometry().marginsAdded(WindowFrame(window));
  const int x = std::max(avail.left(), std::min(frame.left(), avail.right() + 1 - frame.width()));
  const int y = std::max(avail.top(), std::min(frame.top(), avail.bottom() + 1 - frame.height()));
  if (x != frame.left() || y != frame.top())
    window.setGeometry(window.geometry().translated(x - frame.left(), y - frame.top()));
}

void SetWindowSize(QWidget& window, QSize size, bool fixed, QSize least) {
  if (auto* f = ChildOf<Fitter>(window)) f->Set(size, fixed, least);
  else new Fitter(window, size, fixed, least);
}

void FitToScreen(QWidget& window) {
  if (ChildOf<Fitter>(window)) return;
  new Fitter(window, window.size(), false, window.minimumSize(), true);
}

void BringFocusIntoView(QScrollArea& area, QWidget& content) {
  ui::Connect(qApp, &QApplication::focusChanged, &area, [a = &area, c = &content](QWidget*, QWidget* now) {
    if (!now || !c->isAncestorOf(now)) return;
    const QRect r(now->mapTo(c, QPoint(0, 0)), now->size());
    a->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
  });
}

void ReturnFocusOnClose(QWidget& window) {
  if (!ChildOf<FocusReturn>(window)) new FocusReturn(window);
}

void SetFrameSource(std::function<QMargins(const QWidget&)> source) { FrameSource() = std::move(source); }

}  // namespace ui

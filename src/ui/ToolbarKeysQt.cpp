/*
 * One event filter, set on the toolbar and on its buttons, keeps at most one button reachable by
 * Tab and moves the focus among the others by key. Changes to the bar or to a button's state run
 * Adopt, which takes on new buttons and picks another stop when the old one no longer serves.
 * Focus arriving at a button runs MakeStop, and a key press runs Key. The filter is the toolbar's
 * child, so it is deleted with it.
 */
#include "ui/ToolbarKeysQt.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "ui/ConnectQt.h"
#include "ui/FocusFrameQt.h"

namespace ui {

namespace {

class ToolbarKeys : public QObject {
 public:
  explicit ToolbarKeys(QToolBar& bar) : QObject(&bar), bar_(bar) {
    setObjectName(QStringLiteral("ToolbarKeys"));
    bar_.installEventFilter(this);
    Adopt();
  }

  // Which button is the toolbar's stop follows the buttons as they come, go, and are enabled
  // or disabled; the keys on a button move among them. Only focus, focus policies and a
  // button's click (whose action reaches its handler through ui::Connect) are done here.
  bool eventFilter(QObject* o, QEvent* e) override {
    // Turns true only for a press that Key used; everything else still reaches its widget.
    bool took = false;
    Quietly([&] {
      const QEvent::Type t = e->type();
      if (o == &bar_) {
        if (t == QEvent::LayoutRequest || t == QEvent::Show || t == QEvent::ActionChanged) Adopt();
        return;
      }
      auto* b = qobject_cast<QToolButton*>(o);
      if (!b) return;
      if (t == QEvent::EnabledChange || t == QEvent::ShowToParent || t == QEvent::HideToParent) Adopt();
      else if (t == QEvent::FocusIn) MakeStop(b);
      else if (t == QEvent::KeyPress) took = Key(b, *static_cast<QKeyEvent*>(e));
    });
    return took;
  }

 private:
  // The toolbar's buttons in the order of its actions (gaps and separators are none).
  std::vector<QToolButton*> Buttons() const {
    std::vector<QToolButton*> out;
    for (QAction* a : bar_.actions())
      if (auto* b = qobject_cast<QToolButton*>(bar_.widgetForAction(a))) out.push_back(b);
    return out;
  }
  // isVisibleTo disregards whether the window is shown yet, so a stop can be chosen beforehand.
  bool Pressable(const QToolButton* b) const { return b->isEnabled() && b->isVisibleTo(&bar_); }

  void Adopt() {
    const std::vector<QToolButton*> buttons = Buttons();
    for (QToolButton* b : buttons) {
      if (!b->property("quilmetToolbarKeys").toBool()) {
        b->setProperty("quilmetToolbarKeys", true);
        b->installEventFilter(this);
        MarkFocus(b);
      }
    }
    // A stop that can still be pressed is kept. With Cut, Copy and Paste all enabled and the stop
    // on Paste, disabling Paste moves it to Cut, and enabling Paste again leaves it there. With
    // nothing pressable it is null and Tab passes the toolbar by.
    if (!stop_ || !Pressable(stop_) || std::find(buttons.begin(), buttons.end(), stop_.data()) == buttons.end()) {
      stop_ = nullptr;
      for (QToolButton* b : buttons)
        if (Pressable(b)) {
          stop_ = b;
          break;
        }
    }
    for (QToolButton* b : buttons) b->setFocusPolicy(b == stop_ ? Qt::TabFocus : Qt::NoFocus);
  }

  void MakeStop(QToolButton* b) {
    if (stop_ == b) return;
    stop_ = b;
    for (QToolButton* other : Buttons()) other->setFocusPolicy(other == b ? Qt::TabFocus : Qt::NoFocus);
  }

  bool Key(QToolButton* b, const QKeyEvent& e) {
    // Number pad arrows carry KeypadModifier, so that one is let through. Space is not handled
    // below and goes to the button itself.
    if (e.modifiers() & ~Qt::KeypadModifier) return false;
    const int key = e.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      b->click();
      return true;
    }
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool on = key == Qt::Key_Right || key == Qt::Key_Down;
    if (!back && !on && key != Qt::Key_Home && key != Qt::Key_End) return false;
    std::vector<QToolButton*> pressable;
    for (QToolButton* x : Buttons())
      if (Pressable(x)) pressable.push_back(x);
    if (pressable.empty()) return true;
    const auto at = std::find(pressable.begin(), pressable.end(), b);
    // The ends do not wrap: among A, B and C, Right on B gives C, and Right on C stays there. The
    // end() test must precede the neighbour steps, since b itself may not be pressable.
    QToolButton* to = key == Qt::Key_Home  ? pressable.front()
                      : key == Qt::Key_End ? pressable.back()
                      : at == pressable.end() ? pressable.front()
                      : back               ? (at == pressable.begin() ? *at : *(at - 1))
                                           : (at + 1 == pressable.end() ? *at : *(at + 1));
    MakeStop(to);
    to->setFocus(back || key == Qt::Key_Home ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
  }

  QToolBar& bar_;
  QPointer<QToolButton> stop_;
};

}  // namespace

void ToolbarTakesKeys(QToolBar& bar) {
  // Found by its object name, an earlier filter makes a second call do nothing.
  if (bar.findChild<QObject*>(QStringLiteral("ToolbarKeys"), Qt::FindDirectChildrenOnly)) return;
  new ToolbarKeys(bar);
}

}  // namespace ui

// What a screen reader is given for the controls whose name Qt's own accessibility takes from
// something else: a combo box's current text (on Linux, whatever name is set), a row of tabs'
// current tab, a menu entry's caption with the key column's text after a tab. Each of them
// here reads the name the program set, its value or key apart, and otherwise offers the
// reader what Qt's own offers: its parts as children, its actions, its place and state.
#include "ui/AccessibleNameQt.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace ui {

namespace {

QRect OnScreen(const QWidget& w, const QRect& r) { return r.translated(w.mapToGlobal(QPoint(0, 0))); }

// The letter a caption marks with "&" ("&File" is F), as Alt and the letter: empty where none
// is marked.
QString MnemonicKeys(const QString& caption) {
  return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
}

// A combo box: its name as set, its current text as its value.
class ComboBoxReading : public QAccessibleWidget {
 public:
  explicit ComboBoxReading(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  int childCount() const override { return Box()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == 1 && Box()->lineEdit()) return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Box()->view()) return 0;
    if (Box()->lineEdit() && child->object() == Box()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QLineEdit* edit = Box()->lineEdit();
    if (edit && OnScreen(*edit, edit->rect()).contains(x, y)) return child(1);
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->lineEdit() ? Box()->lineEdit()->text() : Box()->currentText();
    if (t == QAccessible::Accelerator) return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) return;
    if (Box()->view()->isVisible()) Box()->hidePopup();
    else Box()->showPopup();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// One tab of a row of tabs, read by its caption.
class TabReading : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabReading(QTabBar* bar, int index) : bar_(bar), index_(index) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ && bar_->window() ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    if (QAccessibleInterface* p = parent()) s = p->state();
    s.selectable = true;
    s.selected = bar_->currentIndex() == index_;
    s.focused = s.selected && bar_->hasFocus();
    return s;
  }
  QRect rect() const override { return isValid() ? OnScreen(*bar_, bar_->tabRect(index_)) : QRect(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name: {
        const QString given = bar_->accessibleTabName(index_);
        return given.isEmpty() ? PlainName(bar_->tabText(index_)) : given;
      }
      case QAccessible::Accelerator: return MnemonicKeys(bar_->tabText(index_));
      case QAccessible::Description: return bar_->tabToolTip(index_);
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (isValid() && action == pressAction()) bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> bar_;
  int index_;
};

// A row of tabs: its name as set, its current tab's as its value; the tabs, then the
// buttons that scroll them, as its children.
class TabBarReading : public QAccessibleWidget {
 public:
  explicit TabBarReading(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~TabBarReading() override {
    for (QAccessible::Id id : std::as_const(tabs_)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Bar()->count() + static_cast<int>(Scrollers().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < Bar()->count()) {
      if (const QAccessible::Id id = tabs_.value(index)) return QAccessible::accessibleInterface(id);
      auto* tab = new TabReading(Bar(), index);
      tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
      return tab;
    }
    const QList<QToolButton*> scrollers = Scrollers();
    const qsizetype at = index - Bar()->count();
    return at < scrollers.size() ? QAccessible::queryAccessibleInterface(scrollers[at]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object()) {
      const qsizetype at = Scrollers().indexOf(qobject_cast<QToolButton*>(child->object()));
      return at < 0 ? -1 : Bar()->count() + static_cast<int>(at);
    }
    for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() && Bar()->currentIndex() >= 0 ? child(Bar()->currentIndex()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) {
      const int i = Bar()->currentIndex();
      return i < 0 ? QString() : child(i)->text(QAccessible::Name);
    }
    return QAccessibleWidget::text(t);
  }

 private:
  QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }
  // The buttons the row shows where its tabs do not fit.
  QList<QToolButton*> Scrollers() const { return Bar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly); }
  mutable QMap<int, QAccessible::Id> tabs_;
};

// An entry of a menu or of the menu bar: its caption as its name, the key the menu shows
// beside it (or its mnemonic) as its key, and the menu it opens as its child.
class MenuEntryReading : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuEntryReading(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  bool isValid() const override { return owner_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    if (!owner_) return nullptr;
    if (QWindow* w = owner_->windowHandle()) return w;
    const QWidget* native = owner_->nativeParentWidget();
    return native ? native->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_ && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
  }
  int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && action_ && action_->menu() && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* sub = child(0);
    return sub && sub->rect().contains(x, y) ? sub : nullptr;
  }
  QAccessible::Role role() const override {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !owner_->isVisible() || !action_->isVisible();
    QAction* active = nullptr;
    if (auto* menu = qobject_cast<QMenu*>(owner_.data())) active = menu->activeAction();
    else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) active = bar->activeAction();
    s.focused = active == action_;
    s.hotTracked = owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    s.disabled = action_->isSeparator() || !action_->isEnabled();
    s.checkable = action_->isCheckable();
    s.checked = action_->isChecked();
    s.hasPopup = action_->menu() != nullptr;
    return s;
  }
  QRect rect() const override {
    if (!isValid()) return {};
    if (auto* menu = qobject_cast<QMenu*>(owner_.data())) return OnScreen(*menu, menu->actionGeometry(action_));
    if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) return OnScreen(*bar, bar->actionGeometry(action_));
    return {};
  }
  QString text(QAccessible::Text t) const override {
    if (!action_) return {};
    // The menu shows a key it is given after a tab in its key column.
    const QString caption = action_->text().section(QLatin1Char('\t'), 0, 0);
    switch (t) {
      case QAccessible::Name: return PlainName(caption);
      case QAccessible::Accelerator: {
        const QString key = Key();
        return key.isEmpty() ? MnemonicKeys(caption) : key;
      }
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QStringList actionNames() const override {
    if (!action_ || action_->isSeparator()) return {};
    if (action_->menu()) return {showMenuAction()};
    return action_->isCheckable() ? QStringList{toggleAction()} : QStringList{pressAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid() || !action_->isEnabled()) return;
    if (name == pressAction() || name == toggleAction()) {
      action_->trigger();
    } else if (name == showMenuAction()) {
      if (action_->menu() && action_->menu()->isVisible()) action_->menu()->hide();
      else if (auto* menu = qobject_cast<QMenu*>(owner_.data())) menu->setActiveAction(action_);
      else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) bar->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    const QString key = Key();
    return key.isEmpty() || name == showMenuAction() ? QStringList() : QStringList{key};
  }

 private:
  // The key that runs the entry: the one its menu shows, or its own shortcut.
  QString Key() const {
    const qsizetype tab = action_->text().indexOf(QLatin1Char('\t'));
    if (tab >= 0) return action_->text().mid(tab + 1).trimmed();
    return action_->shortcut().toString(QKeySequence::NativeText);
  }

  QPointer<QWidget> owner_;
  QPointer<QAction> action_;
};

// The menu or menu bar an entry stands in.
QWidget* MenuOf(QAction& action) {
  for (QObject* o : action.associatedObjects())
    if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return static_cast<QWidget*>(o);
  return nullptr;
}

// Asked for each class of an object, its own first: answers for these three classes before
// Qt's own factory does.
QAccessibleInterface* Reading(const QString& className, QObject* object) {
  if (className == QLatin1String("QComboBox")) {
    if (auto* box = qobject_cast<QComboBox*>(object)) return new ComboBoxReading(box);
  } else if (className == QLatin1String("QTabBar")) {
    if (auto* bar = qobject_cast<QTabBar*>(object)) return new TabBarReading(bar);
  } else if (className == QLatin1String("QAction")) {
    if (auto* action = qobject_cast<QAction*>(object))
      if (QWidget* owner = MenuOf(*action)) return new MenuEntryReading(owner, action);
  }
  return nullptr;
}

}  // namespace

void ReadNamesAsSet() { QAccessible::installFactory(&Reading); }

}  // namespace ui

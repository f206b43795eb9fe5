#include "mainwindow/views/MenuBarQt.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>
#include <map>
#include <vector>

#include "pages/MenuBar1.h"
#include "texts/PicturesQt.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "Cmd+C" -> Ctrl+C.
// Menu titles with a keyboard mnemonic each (Alt and the letter opens the menu), as Linux
// users expect: a title that names its own keeps it; the others take the first free letter,
// the first letter of a word before any other. The caption shown is unchanged.
QStringList TitlesWithMnemonics(const QStringList& captions) {
  QStringList out;
  QString used;
  auto own = [](const QString& c) {
    const qsizetype at = c.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < c.size() && c[at + 1] != QLatin1Char('&') ? c[at + 1].toLower() : QChar();
  };
  for (const QString& c : captions)
    if (const QChar k = own(c); !k.isNull()) used += k;
  for (const QString& c : captions) {
    if (!own(c).isNull() || c.contains(QLatin1Char('&'))) {
      out << c;
      continue;
    }
    qsizetype pick = -1;
    for (int pass = 0; pass < 2 && pick < 0; ++pass)
      for (qsizetype i = 0; i < c.size() && pick < 0; ++i) {
        const bool wordStart = i == 0 || c[i - 1].isSpace();
        if (c[i].isLetter() && (pass == 1 || wordStart) && !used.contains(c[i].toLower())) pick = i;
      }
    if (pick < 0) {
      out << c;
      continue;
    }
    used += c[pick].toLower();
    out << QString(c).insert(pick, QLatin1Char('&'));
  }
  return out;
}

QKeySequence KeyOf(const std::string& shortcut) {
  std::string s = shortcut;
  if (s.rfind("Cmd+", 0) == 0) s = "Ctrl+" + s.substr(4);
  return QKeySequence(Q(s), QKeySequence::PortableText);
}

// An entry's caption with its key after a tab, where the menu shows it in its key column.
// The key is only shown there: an action's own shortcut would be a second binding beside the
// window's, and whenever the menu bar holds the focus (after a menu is closed with Escape)
// Qt would find both and run neither.
QString Caption(const MenuItem& item, bool showKey) {
  QString t = Q(item.Text());
  if (showKey && !item.KeyboardShortcut().empty())
    t += QLatin1Char('\t') + KeyOf(item.KeyboardShortcut()).toString(QKeySequence::NativeText);
  return t;
}

// Ties one window's menu bar to the model for as long as the window lives.
class MenuBinding : public QObject {
 public:
  MenuBinding(QMainWindow& window, std::function<int()> page) : QObject(&window), window_(window), page_(std::move(page)) {
    setObjectName(QStringLiteral("MenuBarBinding"));
    Build();
    listener_ = MenuBar1().AddListener([this](const MenuItem& item) { Update(item); });
  }
  ~MenuBinding() override { MenuBar1().RemoveListener(listener_); }

  // A key pressed in an open menu goes to the menu, not to the window: one of the window's
  // keys closes the menus and runs as it would with them closed.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !qobject_cast<QMenu*>(o)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (!(k->modifiers() & Qt::ControlModifier)) return false;
    const QKeySequence pressed(k->keyCombination());
    for (const std::string& key : keys_)
      if (KeyOf(key) == pressed) {
        for (auto& [item, menu] : menus_) menu->hide();
        if (QMenuBar* bar = window_.menuBar()) bar->setActiveAction(nullptr);
        Shortcut(key);
        return true;
      }
    return false;
  }

  void SyncAll() {
    Retitle();
    for (auto& [item, action] : actions_) Update(*item);
  }

  QMenu* Menu(const std::string& name) {
    const MenuItem* m = MenuBar1().Child(name);
    auto it = menus_.find(m);
    return it == menus_.end() ? nullptr : it->second;
  }

  QAction* Action(const std::string& menu, const std::string& item) {
    MenuItem* m = MenuBar1().Child(menu);
    const MenuItem* e = m ? m->Child(item) : nullptr;
    auto it = actions_.find(e);
    return it == actions_.end() ? nullptr : it->second;
  }

  bool Shortcut(const std::string& shortcut) {
    MenuItem* target = nullptr;
    if (IsSharedShortcut(shortcut)) {
      // Both items' menus take their enabling pass first, as the two menus would on display.
      for (const auto& [item, action] : shared_) MenuBar1().BeforeDisplay(item->Parent()->Name());
      target = MenuBar1().Lookup(SharedShortcutOwner(shortcut, page_ ? page_() : 0, &IsOn));
    } else {
      for (const auto& menu : MenuBar1().Menus())
        for (const auto& e : menu->Children())
          if (e->KeyboardShortcut() == shortcut) target = e.get();
    }
    if (!target || !target->Parent()) return false;
    // As before a menu display, the menu's enabling pass decides whether the entry is on.
    MenuBar1().BeforeDisplay(target->Parent()->Name());
    if (!target->Enabled() || !MenuHandlers::Has(target->Name())) return false;
    MenuHandlers::Invoke(target->Name(), target->Index() < 0 ? 0 : target->Index());
    return true;
  }

 private:
  void Build() {
    QMenuBar* bar = window_.menuBar();
    std::vector<std::string>& keys = keys_;
    for (const auto& menu : MenuBar1().Menus()) {
      QMenu* qmenu = bar->addMenu(Q(menu->Text()));
      qmenu->setObjectName(Q(menu->Name()));
      qmenu->installEventFilter(this);
      menus_[menu.get()] = qmenu;
      const std::string menuName = menu->Name();
      connect(qmenu, &QMenu::aboutToShow, this, [this, menuName] {
        MenuBar1().BeforeDisplay(menuName);
        SyncAll();
      });
      for (const auto& e : menu->Children()) {
        if (e->IsSeparator()) {
          qmenu->addSeparator()->setObjectName(Q(e->Name()));
          continue;
        }
        QAction* a = qmenu->addAction(Caption(*e, true));
        a->setObjectName(Q(e->Name()));
        if (!e->Icon().empty()) a->setIcon(QIcon(Pictures::ByName(e->Icon())));
        if (e->Kind() == MenuItemKind::Quit) a->setMenuRole(QAction::QuitRole);
        if (e->Kind() == MenuItemKind::AppleMenu) a->setMenuRole(QAction::AboutRole);
        if (!e->KeyboardShortcut().empty()) {
          if (std::find(keys.begin(), keys.end(), e->KeyboardShortcut()) == keys.end())
            keys.push_back(e->KeyboardShortcut());
        }
        const std::string name = e->Name();
        const int index = e->Index() < 0 ? 0 : e->Index();
        connect(a, &QAction::triggered, this, [name, index] { MenuHandlers::Invoke(name, index); });
        actions_[e.get()] = a;
        if (IsSharedShortcut(e->KeyboardShortcut())) shared_.emplace_back(e.get(), a);
      }
    }
    for (const auto& key : keys) {
      auto* sc = new QShortcut(KeyOf(key), &window_);
      sc->setObjectName(Q(key));
      sc->setContext(Qt::WindowShortcut);
      connect(sc, &QShortcut::activated, this, [this, key] { Shortcut(key); });
    }
    SyncAll();
  }

  void Retitle() {
    QStringList captions;
    std::vector<QMenu*> menus;
    for (const auto& menu : MenuBar1().Menus()) {
      auto it = menus_.find(menu.get());
      if (it == menus_.end()) continue;
      captions << Q(menu->Text());
      menus.push_back(it->second);
    }
    const QStringList titles = TitlesWithMnemonics(captions);
    for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->setTitle(titles[static_cast<qsizetype>(i)]);
  }

  void Update(const MenuItem& item) {
    if (auto it = menus_.find(&item); it != menus_.end()) {
      it->second->menuAction()->setVisible(item.Visible());
      Retitle();
      return;
    }
    auto it = actions_.find(&item);
    if (it == actions_.end()) return;
    if (!IsSharedShortcut(item.KeyboardShortcut())) it->second->setText(Caption(item, true));
    it->second->setVisible(item.Visible());
    it->second->setEnabled(item.Enabled() && MenuHandlers::Has(item.Name()));
    if (IsSharedShortcut(item.KeyboardShortcut())) ShowSharedKeys();
  }

  static bool IsOn(const std::string& name) {
    const MenuItem* e = MenuBar1().Lookup(name);
    return e && e->Enabled() && MenuHandlers::Has(name);
  }

  // A key that two items carry is shown only beside the item it runs in this state.
  void ShowSharedKeys() {
    const int page = page_ ? page_() : 0;
    for (const auto& [item, action] : shared_) {
      const std::string& key = item->KeyboardShortcut();
      const QString shown = Caption(*item, SharedShortcutOwner(key, page, &IsOn) == item->Name());
      if (action->text() != shown) action->setText(shown);
    }
  }

  QMainWindow& window_;
  std::function<int()> page_;
  int listener_ = 0;
  std::map<const MenuItem*, QMenu*> menus_;
  std::map<const MenuItem*, QAction*> actions_;
  std::vector<std::pair<const MenuItem*, QAction*>> shared_;
  std::vector<std::string> keys_;
};

MenuBinding* BindingOf(QMainWindow& window) {
  QObject* b = window.findChild<QObject*>(QStringLiteral("MenuBarBinding"), Qt::FindDirectChildrenOnly);
  return static_cast<MenuBinding*>(b);
}

}  // namespace

void InstallMenuBarQt(QMainWindow& window, std::function<int()> pageInView) {
  if (BindingOf(window)) return;
  new MenuBinding(window, std::move(pageInView));
}

void SyncMenuBarQt(QMainWindow& window) {
  if (auto* b = BindingOf(window)) b->SyncAll();
}

QMenu* MenuQt(QMainWindow& window, const std::string& menu) {
  auto* b = BindingOf(window);
  return b ? b->Menu(menu) : nullptr;
}

QAction* MenuActionQt(QMainWindow& window, const std::string& menu, const std::string& item) {
  auto* b = BindingOf(window);
  return b ? b->Action(menu, item) : nullptr;
}

QKeySequence ShownShortcutQt(const QAction& action) {
  const qsizetype tab = action.text().indexOf(QLatin1Char('\t'));
  return tab < 0 ? QKeySequence() : QKeySequence(action.text().mid(tab + 1), QKeySequence::NativeText);
}

QString CaptionQt(const QAction& action) { return action.text().section(QLatin1Char('\t'), 0, 0); }

bool TriggerShortcutQt(QMainWindow& window, const std::string& shortcut) {
  auto* b = BindingOf(window);
  return b && b->Shortcut(shortcut);
}

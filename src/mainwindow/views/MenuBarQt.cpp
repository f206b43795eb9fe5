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
#include "ui/ConnectQt.h"
#include "ui/StringsQt.h"

namespace {

using ui::Q;

// Where a caption marks its own mnemonic ("&File"): the index of the letter after the "&",
// or -1. "&&" is an ampersand shown as it is.
qsizetype OwnMnemonic(const QString& c) {
  for (qsizetype i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != QLatin1Char('&')) continue;
    if (c[i + 1] != QLatin1Char('&')) return i + 1;
    ++i;
  }
  return -1;
}

// The letters desktop programs' users know their entries by (File > Open, Edit > Cut), and
// for each entry whose caption the program changes as it runs a letter that every one of its
// captions holds, so that no letter of its menu moves when it changes.
QChar ConventionalLetter(const std::string& item) {
  static const std::map<std::string, char> letters = {
      {"FileNew", 'n'},         {"FileSystemOpen", 'o'},  {"FileSystemSave", 's'},  {"FilePrint", 'p'},
      {"FileQuit", 'q'},        {"EditCut", 't'},         {"MenuCopy", 'c'},        {"EditPaste1", 'p'},
      {"EditSelectAll", 'a'},   {"ViewOptionsPanel", 'p'}, {"ViewExplore", 'e'},    {"ViewData", 'd'},
      {"ViewOutput", 'o'},      {"ViewStatTools", 's'},   {"ViewTables", 't'},      {"ViewCharts", 'c'},
      {"EditCopyData", 'c'},    {"EditPasteData", 'p'},   {"DataFilter", 'f'},      {"DataViewFormat", 'o'},  {"MenuChartOpen", 'm'},
      {"HelpHelp", 'h'},        {"AppleAboutQuilmet", 'a'},
  };
  const auto it = letters.find(item);
  return it == letters.end() ? QChar() : QChar::fromLatin1(it->second);
}

// The captions of one menu, or the bar's titles, each with a mnemonic unique among them, as
// Linux users expect: Alt and a title's letter opens its menu, a letter in an open menu runs
// its entry. A caption that marks its own (a title's "&File", a translation's) keeps it; an
// entry's conventional letter comes next where its caption holds it. The others, in order,
// take the first free letter that starts a word of three letters or more ("Convert Data to
// &Locale", not "&to"), then those left the first free letter that starts any word, then those
// still left their first free letter; a caption with none goes without. The text shown is
// unchanged: only "&" is put in.
QStringList WithMnemonics(const QStringList& captions, const QList<QChar>& conventional) {
  QStringList out = captions;
  QString used;
  std::vector<bool> done(static_cast<std::size_t>(captions.size()), false);
  // The caption's first free letter that `fits`.
  auto find = [&used](const QString& c, const std::function<bool(const QString&, qsizetype)>& fits) -> qsizetype {
    for (qsizetype i = 0; i < c.size(); ++i) {
      if (c[i] == QLatin1Char('&')) {  // "&&": an ampersand, no letter
        ++i;
        continue;
      }
      if (c[i].isLetter() && !used.contains(c[i].toLower()) && fits(c, i)) return i;
    }
    return -1;
  };
  auto wordLength = [](const QString& c, qsizetype i) {
    if (i > 0 && c[i - 1].isLetterOrNumber()) return qsizetype{0};  // not a word's first letter
    qsizetype n = 0;
    while (i + n < c.size() && c[i + n].isLetterOrNumber()) ++n;
    return n;
  };
  auto pass = [&](const std::function<bool(qsizetype item, const QString&, qsizetype)>& fits) {
    for (qsizetype i = 0; i < out.size(); ++i) {
      if (done[static_cast<std::size_t>(i)]) continue;
      const qsizetype at = find(out[i], [&](const QString& c, qsizetype k) { return fits(i, c, k); });
      if (at < 0) continue;
      used += out[i][at].toLower();
      out[i].insert(at, QLatin1Char('&'));
      done[static_cast<std::size_t>(i)] = true;
    }
  };
  for (qsizetype i = 0; i < out.size(); ++i)
    if (const qsizetype own = OwnMnemonic(out[i]); own >= 0) {
      used += out[i][own].toLower();
      done[static_cast<std::size_t>(i)] = true;
    }
  // The conventional letter, at a word's start where it is one.
  for (const bool wordStart : {true, false})
    pass([&](qsizetype item, const QString& c, qsizetype k) {
      return item < conventional.size() && !conventional[item].isNull() &&
             c[k].toLower() == conventional[item].toLower() && (!wordStart || wordLength(c, k) > 0);
    });
  pass([&](qsizetype, const QString& c, qsizetype k) { return wordLength(c, k) >= 3; });
  pass([&](qsizetype, const QString& c, qsizetype k) { return wordLength(c, k) > 0; });
  pass([](qsizetype, const QString&, qsizetype) { return true; });
  return out;
}

// "Cmd+C" -> Ctrl+C.
QKeySequence KeyOf(const std::string& shortcut) {
  std::string s = shortcut;
  if (s.rfind("Cmd+", 0) == 0) s = "Ctrl+" + s.substr(4);
  return QKeySequence(Q(s), QKeySequence::PortableText);
}

// An entry's caption (with its mnemonic) and its key after a tab, where the menu shows it in
// its key column. The key is only shown there: an action's own shortcut would be a second
// binding beside the window's, and whenever the menu bar holds the focus (after a menu is
// closed with Escape) Qt would find both and run neither.
QString Caption(const QString& caption, const MenuItem& item, bool showKey) {
  QString t = caption;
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
        ui::Handle([this, &key] { Shortcut(key); });
        return true;
      }
    return false;
  }

  void SyncAll() {
    Retitle();
    for (auto& [item, action] : actions_) ShowState(*item, *action);
    for (const auto& menu : MenuBar1().Menus()) ShowCaptions(*menu);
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
      ui::Connect(qmenu, &QMenu::aboutToShow, this, [this, menuName] {
        MenuBar1().BeforeDisplay(menuName);
        SyncAll();
      });
      for (const auto& e : menu->Children()) {
        if (e->IsSeparator()) {
          qmenu->addSeparator()->setObjectName(Q(e->Name()));
          continue;
        }
        QAction* a = qmenu->addAction(QString());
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
        ui::Connect(a, &QAction::triggered, this, [name, index] { MenuHandlers::Invoke(name, index); });
        actions_[e.get()] = a;
        if (IsSharedShortcut(e->KeyboardShortcut())) shared_.emplace_back(e.get(), a);
      }
    }
    for (const auto& key : keys) {
      auto* sc = new QShortcut(KeyOf(key), &window_);
      sc->setObjectName(Q(key));
      sc->setContext(Qt::WindowShortcut);
      ui::Connect(sc, &QShortcut::activated, this, [this, key] { Shortcut(key); });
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
    const QStringList titles = WithMnemonics(captions, {});
    for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->setTitle(titles[static_cast<qsizetype>(i)]);
  }

  void Update(const MenuItem& item) {
    if (auto it = menus_.find(&item); it != menus_.end()) {
      it->second->menuAction()->setVisible(item.Visible());
      Retitle();
      return;
    }
    auto it = actions_.find(&item);
    if (it == actions_.end() || !item.Parent()) return;
    ShowState(item, *it->second);
    if (!IsSharedShortcut(item.KeyboardShortcut())) return ShowCaptions(*item.Parent());
    // Which of two items shows a shared key depends on both: their menus follow either.
    for (const auto& [shared, action] : shared_)
      if (shared->Parent()) ShowCaptions(*shared->Parent());
  }

  void ShowState(const MenuItem& item, QAction& action) {
    action.setVisible(item.Visible());
    action.setEnabled(item.Enabled() && MenuHandlers::Has(item.Name()));
  }

  static bool IsOn(const std::string& name) {
    const MenuItem* e = MenuBar1().Lookup(name);
    return e && e->Enabled() && MenuHandlers::Has(name);
  }

  // The captions of a menu's entries, each with its mnemonic and its key; a key that two
  // items carry is shown only beside the item it runs in this state.
  void ShowCaptions(const MenuItem& menu) {
    std::vector<const MenuItem*> entries;
    QStringList captions;
    QList<QChar> letters;
    for (const auto& e : menu.Children()) {
      if (e->IsSeparator()) continue;
      entries.push_back(e.get());
      captions << Q(e->Text());
      letters << ConventionalLetter(e->Name());
    }
    const QStringList marked = WithMnemonics(captions, letters);
    const int page = page_ ? page_() : 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const MenuItem& e = *entries[i];
      auto it = actions_.find(&e);
      if (it == actions_.end()) continue;
      const std::string& key = e.KeyboardShortcut();
      const bool showKey = !IsSharedShortcut(key) || SharedShortcutOwner(key, page, &IsOn) == e.Name();
      const QString shown = Caption(marked[static_cast<qsizetype>(i)], e, showKey);
      if (it->second->text() != shown) it->second->setText(shown);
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

QString CaptionQt(const QAction& action) {
  QString c = action.text().section(QLatin1Char('\t'), 0, 0);
  if (const qsizetype at = OwnMnemonic(c); at > 0) c.remove(at - 1, 1);
  return c.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

bool TriggerShortcutQt(QMainWindow& window, const std::string& shortcut) {
  auto* b = BindingOf(window);
  return b && b->Shortcut(shortcut);
}

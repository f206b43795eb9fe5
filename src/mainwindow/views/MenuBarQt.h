#pragma once
// Shows the menu bar model MenuBar1() as the QMenuBar of a main window.
//
// Every menu and entry becomes a QMenu or QAction named after it (objectName). Captions and
// enabled states follow the model; an entry is enabled only while the model enables it and a
// command handler is registered under its name (MenuHandlers), so a command that is not built
// yet stays disabled. Before a menu opens, the model's enabling pass runs (MenuBar::BeforeDisplay).
//
// Shortcuts ("Cmd+" is Ctrl here) are owned by the window, one owner per key: it runs the
// enabling pass of the target's menu and calls the target's handler when it is enabled. The
// three keys that two entries share go to one entry chosen by the page in view
// (SharedShortcutTarget). The menus show each entry's shortcut after a tab in its caption
// (the key column), the shared keys only beside the entry they run; no action binds a key,
// and a key pressed while a menu is open closes the menus and goes to the window's owner.
#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <string>

class QAction;
class QMenu;

// Builds the menu bar on the window. pageInView gives the page of the window's tab panel
// (0 Explore ... 4 Tables); without it the Explore page is assumed.
void InstallMenuBarQt(QMainWindow& window, std::function<int()> pageInView = {});

// Brings every action's caption and enabled state in line with the model and the registered
// handlers (call after registering handlers).
void SyncMenuBarQt(QMainWindow& window);

// The QMenu of a top-level menu and the QAction of an entry, or nullptr.
QMenu* MenuQt(QMainWindow& window, const std::string& menu);
QAction* MenuActionQt(QMainWindow& window, const std::string& menu, const std::string& item);

// The key a menu entry shows beside its caption (empty for none), and the caption alone as it
// reads (the model's text: the "&" of its mnemonic left out).
QKeySequence ShownShortcutQt(const QAction& action);
QString CaptionQt(const QAction& action);

// Runs what the shortcut (as written in the model, "Cmd+C") does on the window now; false when
// it reached no enabled entry with a handler.
bool TriggerShortcutQt(QMainWindow& window, const std::string& shortcut);

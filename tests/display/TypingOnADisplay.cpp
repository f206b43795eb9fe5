// The main window on a display server of its own, worked from outside as a user works it:
// xdotool clicks the menus, the cells and a question's No button, and types the file names
// and the values, while the program handles what the server hands it. After each command
// that leads to a new data set (File > New, File > Open, the imports of every kind, a sample,
// a paste), the next value typed must land in the spreadsheet's current cell, whatever had
// the keyboard as the command began: a cell (run twice for each way of getting past the
// question to save: no question at all, No clicked, No by Alt+N), the row of page tabs, the
// format list, the row numbers, the menu bar.
//
//   typing_on_a_display FOLDER
//
// Runs on the display of $DISPLAY (with Qt's xcb platform, no window manager needed) and
// writes its files into FOLDER. Prints each step as it takes it and "typed N values" at the
// end; a step that fails prints what had the keyboard and ends the program with status 1.
#include <spawn.h>
#include <sys/wait.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Resources.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/DataImportWindow.h"
#include "mainwindow/views/DataView1Window.h"
#include "mainwindow/views/FormatPanelWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "texts/TranslationsQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/ServicesQt.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs F on the window's thread, inside whatever event loop runs there (a dialog's too), and
// gives back its result.
template <class F>
auto OnWindow(F f) {
  decltype(f()) result{};
  QMetaObject::invokeMethod(qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
  return result;
}

[[noreturn]] void Fail(const std::string& why) {
  const std::string where = OnWindow([] {
    QWidget* focus = QApplication::focusWidget();
    QWidget* active = QApplication::activeWindow();
    auto name = [](const QWidget* w) {
      return w ? std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\""
               : std::string("nothing");
    };
    std::string shown;
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) shown = "(reading \"" + edit->text().toStdString() + "\")";
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible()) shown += " " + name(t);
    return "keyboard on " + name(focus) + " in " + (focus ? name(focus->window()) : std::string("no window")) +
           ", active window " + name(active) + ", shown:" + shown + ", popup " + name(QApplication::activePopupWidget()) +
           ", modal " + name(QApplication::activeModalWidget());
  });
  std::printf("FAILED: %s (%s)\n", why.c_str(), where.c_str());
  std::fflush(stdout);
  std::_Exit(1);
}

// Waits for the condition, asked on the window's thread; fails after a while without it.
void WaitFor(const std::string& what, const std::function<bool()>& condition) {
  const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
  while (!OnWindow(condition)) {
    if (Clock::now() > end) Fail("no " + what);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs xdotool with ARGS and waits for it; it hands the input to the display server, which
// passes it on to the window that has the keyboard or the pointer.
void XdoTool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail("xdotool failed");
}

void ClickAt(QPoint p) {
  XdoTool({"mousemove", "--sync", std::to_string(p.x()), std::to_string(p.y()), "click", "1"});
}

void Click(const std::function<QPoint()>& where) { ClickAt(OnWindow(where)); }

QWidget* Modal() { return QApplication::activeModalWidget(); }

// The menu bar's entry of that name: its menu's title clicked, then the entry.
void ChooseMenu(MainWindowView& w, const char* menu, const char* entry) {
  Click([&w, menu] {
    auto* m = w.findChild<QMenu*>(QString::fromLatin1(menu));
    return m ? w.menuBar()->mapToGlobal(w.menuBar()->actionGeometry(m->menuAction()).center()) : QPoint();
  });
  WaitFor(std::string("menu ") + menu, [&w, menu] {
    auto* m = w.findChild<QMenu*>(QString::fromLatin1(menu));
    return m && m->isVisible() && QApplication::activePopupWidget() == m;
  });
  Click([&w, menu, entry] {
    auto* m = w.findChild<QMenu*>(QString::fromLatin1(menu));
    auto* a = m->findChild<QAction*>(QString::fromLatin1(entry));
    if (!a) a = w.findChild<QAction*>(QString::fromLatin1(entry));
    return a ? m->mapToGlobal(m->actionGeometry(a).center()) : QPoint();
  });
}

// The ways past the question to save the data set first.
enum class Answer { None, NoClicked, NoByKeys };

// What had the keyboard as the command began.
enum class Start { Cell, TabRow, List, RowNumbers, MenuBar };

// The window a command shows after its file dialog, and the buttons clicked there in turn.
enum class Then { Nothing, ImportWindow, PasteWindow };

struct Command {
  const char* name;
  const char* menu;
  const char* entry;
  std::string file;  // the name typed into the file dialog, if the command asks for one
  Then then = Then::Nothing;
  bool asks = true;  // run after each way past the question, from a cell
};

DataGridView* Grid(MainWindowView& w) { return w.findChild<DataGridView*>(); }

// The text of the grid's open cell, which has the keyboard; nothing where none has it.
std::optional<QString> OpenCell(MainWindowView& w) {
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!edit || !Grid(w) || !Grid(w)->isAncestorOf(edit)) return std::nullopt;
  return edit->text();
}

// The widget and its descendants.
bool Within(const QWidget* widget, const QWidget* focus) {
  return widget && focus && (widget == focus || widget->isAncestorOf(focus));
}

// The keyboard put where the run starts from, as the user puts it there.
void StartFrom(MainWindowView& w, Start start) {
  switch (start) {
    case Start::Cell:
      // A cell of the second row clicked, which opens it.
      Click([&w] {
        DataGridView* g = Grid(w);
        return g->viewport()->mapToGlobal(g->visualRect(g->model()->index(1, 3)).center());
      });
      WaitFor("open cell", [&w] { return OpenCell(w).has_value(); });
      return;
    case Start::TabRow: {
      // The Explore tab clicked, then the Data page chosen again by its key, Ctrl+D, which
      // also shows or hides the format panel: pressed once more, it puts the panel back.
      auto tabs = [&w] { return w.findChild<QTabBar*>(QStringLiteral("TabPanel1")); };
      auto panel = [&w] { return w.findChild<FormatPanelWidget*>()->isVisible(); };
      const bool shown = OnWindow(panel);
      Click([&tabs] { return tabs()->mapToGlobal(tabs()->tabRect(0).center()); });
      WaitFor("Explore page", [&tabs] { return tabs()->currentIndex() == 0; });
      XdoTool({"key", "ctrl+d"});
      WaitFor("data page", [&w] { return Grid(w)->isVisible(); });
      XdoTool({"key", "ctrl+d"});
      WaitFor("format panel as it was", [&panel, shown] { return panel() == shown; });
      // The page that hid took the keyboard with it, and Qt handed it on to the next stop of
      // the window, which may be the toolbar: Tab goes on from there to the page tabs.
      for (int stop = 0; stop < 40 && !OnWindow([&tabs] { return QApplication::focusWidget() == tabs(); }); ++stop)
        XdoTool({"key", "Tab"});
      WaitFor("keyboard on the page tabs", [&tabs] { return QApplication::focusWidget() == tabs(); });
      return;
    }
    case Start::List: {
      // The variable format panel's list, clicked on a row; an empty sheet first gets a
      // variable, which the list then describes.
      auto list = [&w] { return w.findChild<FormatPanelWidget*>()->List(); };
      if (!OnWindow([&list] { return list()->isEnabled(); })) {
        StartFrom(w, Start::Cell);
        XdoTool({"type", "1"});
        XdoTool({"key", "Return"});
        WaitFor("a variable in the format list", [&list] { return list()->isEnabled(); });
      }
      Click([&list] { return list()->mapToGlobal(QPoint(list()->width() / 2, list()->height() / 2)); });
      WaitFor("keyboard in the format list", [&list] { return Within(list(), QApplication::focusWidget()); });
      return;
    }
    case Start::RowNumbers: {
      auto labels = [&w] { return w.findChild<DataGridWidget*>()->RowLabels(); };
      Click([&labels] {
        QTableView* l = labels();
        return l->viewport()->mapToGlobal(l->visualRect(l->model()->index(2, 0)).center());
      });
      WaitFor("keyboard on the row numbers", [&labels] { return Within(labels(), QApplication::focusWidget()); });
      return;
    }
    case Start::MenuBar:
      // Alt alone hands the keyboard to the menu bar, its first menu marked.
      XdoTool({"key", "alt"});
      WaitFor("keyboard on the menu bar", [&w] { return QApplication::focusWidget() == w.menuBar(); });
      return;
  }
}

// The button of the window the command shows, clicked once the window has the keyboard.
template <class Window>
void ClickIn(const char* what, ui::Control& button) {
  WaitFor(what, [] {
    Window* window = Window::Instance();
    return window && window->isVisible() && QApplication::activeWindow() == window;
  });
  Click([&button] {
    QWidget* b = Window::Instance()->Form().WidgetOf(button);
    return b->mapToGlobal(b->rect().center());
  });
}

// One command from its starting place, then 7 and Return typed: the 7 must land in the cell
// that is current once the command has ended.
struct Run {
  const Command& command;
  Start start;
  Answer answer;
};

void TypeAfter(MainWindowView& w, const Run& run) {
  const Command& c = run.command;
  const Answer answer = run.answer;
  const char* how = answer == Answer::None ? "without a question" : answer == Answer::NoClicked ? "No clicked"
                                                                                               : "No by Alt+N";
  const char* from = run.start == Start::Cell       ? "a cell"
                     : run.start == Start::TabRow   ? "the page tabs"
                     : run.start == Start::List     ? "the format list"
                     : run.start == Start::RowNumbers ? "the row numbers"
                                                      : "the menu bar";
  std::printf("%s from %s, %s\n", c.name, from, how);
  std::fflush(stdout);
  if (c.then == Then::PasteWindow)
    OnWindow([] {
      QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\n1\t2\n3\t4\n"));
      return true;
    });
  if (answer == Answer::None) {
    StartFrom(w, run.start);
    // Nothing to save: the data set counts as saved.
    OnWindow([] { return Tools1::DataChanged = false; });
  } else {
    // A value typed into the open cell leaves the data set with changes to save.
    StartFrom(w, Start::Cell);
    const QString before = *OnWindow([&w] { return OpenCell(w); });
    XdoTool({"type", "9"});
    WaitFor("typed 9", [&w, &before] { return OpenCell(w).value_or(before) != before; });
  }
  ChooseMenu(w, c.menu, c.entry);
  if (answer != Answer::None) {
    WaitFor("question", [] {
      auto* box = qobject_cast<QMessageBox*>(Modal());
      return box && QApplication::activeWindow() == box;
    });
    if (answer == Answer::NoClicked)
      Click([] {
        QAbstractButton* no = static_cast<QMessageBox*>(Modal())->button(QMessageBox::No);
        return no->mapToGlobal(no->rect().center());
      });
    else
      XdoTool({"key", "alt+n"});
  }
  if (!c.file.empty()) {
    WaitFor("file dialog with its name field", [] {
      auto* dialog = qobject_cast<QFileDialog*>(Modal());
      return dialog && QApplication::activeWindow() == dialog &&
             qobject_cast<QLineEdit*>(QApplication::focusWidget());
    });
    XdoTool({"type", "--delay", "2", c.file});
    // The dialog may go into the folder of the name typed, which leaves the file's name.
    WaitFor("typed name", [&c] {
      auto* dialog = qobject_cast<QFileDialog*>(Modal());
      auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return dialog && edit && std::filesystem::path(dialog->directory().filePath(edit->text()).toStdString()) == c.file;
    });
    XdoTool({"key", "Return"});
  }
  if (c.then == Then::ImportWindow) {
    ClickIn<DataImportWindow>("import window", DataImport::ImportOp[1]);
    WaitFor("preview", [] { return DataImport::PushButton1.Enabled(); });
    ClickIn<DataImportWindow>("import window", DataImport::PushButton1);
  } else if (c.then == Then::PasteWindow) {
    ClickIn<DataView1Window>("paste window", DataView1::PushButton2);
  }
  // The command has ended once the window is active again with nothing over it.
  WaitFor("window active after the command", [&w] {
    return !Modal() && !QApplication::activePopupWidget() && QApplication::activeWindow() == &w &&
           QApplication::focusWidget();
  });
  const QModelIndex at = OnWindow([&w] { return Grid(w)->currentIndex(); });
  XdoTool({"type", "7"});
  XdoTool({"key", "Return"});
  WaitFor("7 in the current cell", [&at] {
    return at.isValid() &&
           Stats1::Array1.Cell(16 + at.row(), static_cast<std::int64_t>(Tools1::ColStart) + at.column()) == "7";
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: typing_on_a_display FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string native = (folder / "three.dcs").string(), csv = (folder / "three.csv").string(),
                    tsv = (folder / "three.txt").string();
  std::filesystem::copy_file(std::string(QUILMET_RESOURCES) + "/samples/CityMgr.dcs", native,
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(csv) << "a,b\n1,2\n3,4\n5,6\n";
  std::ofstream(tsv) << "a\tb\n1\t2\n3\t4\n5\t6\n";

  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Quilmet"));
  ui::InstallQtServices();
  InstallTranslationsQt();
  Resources::SetFolder(QUILMET_RESOURCES);
  MainWindowView w;
  w.show();

  int typed = 0;
  std::thread user([&] {
    WaitFor("shown window", [&w] { return w.windowHandle() && w.windowHandle()->isExposed(); });
    // No window manager hands the window the keyboard: the user's first click does.
    XdoTool({"windowfocus", "--sync", std::to_string(OnWindow([&w] { return w.winId(); }))});
    WaitFor("active window", [&w] { return QApplication::activeWindow() == &w; });
    Click([&w] {
      auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabPanel1"));
      return tabs ? tabs->mapToGlobal(tabs->tabRect(1).center()) : QPoint();
    });
    WaitFor("data page", [&w] { return Grid(w) && Grid(w)->isVisible(); });

    // The first run opens a file from the page tabs of a sheet where no cell was current yet.
    const Command commands[] = {
        {"File > Open", "FileMenu", "FileSystemOpen", native},
        {"File > New", "FileMenu", "FileNew", {}},
        {"Import Comma Delimited", "FileMenu", "FileImport2", csv},
        {"a sample", "DataMenu", "DataMenuMgr", {}},
        {"Import Tab Delimited", "FileMenu", "FileImport1", tsv, Then::Nothing, false},
        {"Import Other Delimited", "FileMenu", "FileImport3", csv, Then::ImportWindow, false},
        {"a paste", "DataMenu1", "EditPasteData", {}, Then::PasteWindow, false},
    };
    std::vector<Run> runs;
    for (const Command& c : commands) {
      for (const Start start : {Start::TabRow, Start::List, Start::RowNumbers, Start::MenuBar})
        runs.push_back({c, start, Answer::None});
      if (c.asks)
        for (const Answer answer : {Answer::None, Answer::None, Answer::NoClicked, Answer::NoClicked, Answer::NoByKeys,
                                    Answer::NoByKeys})
          runs.push_back({c, Start::Cell, answer});
      else
        runs.push_back({c, Start::Cell, Answer::None});
    }
    for (const Run& run : runs) {
      TypeAfter(w, run);
      ++typed;
    }
    OnWindow([] {
      QCoreApplication::exit(0);
      return true;
    });
  });
  const int status = app.exec();
  user.join();
  std::printf("typed %d values\n", typed);
  return status;
}

// The main window on a display server of its own, worked from outside as a user works it:
// xdotool clicks the menus, the cells and a question's No button, and types the file names
// and the values, while the program handles what the server hands it. After each command
// that installs a data set (File > New, File > Open, the imports of every kind, a sample, a
// paste, a file the desktop hands over, a file dropped on the sheet), whatever had the
// keyboard as the command began (a cell of column 3 (run twice for each way of getting past
// the question to save: no question at all, No clicked, No by Alt+N), a cell of row 5, the
// row of page tabs, the format list, the row numbers, the menu bar), the sheet stands at its
// first row and column with nothing kept of the old place: where the command opens the
// first case of variable 1 (all but the text imports), the value typed next lands there;
// after a text import no cell is open and the value typed lands nowhere. No other cell
// changes.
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
#include <QMimeData>
#include <QScrollBar>
#include <QTabBar>
#include <QUrl>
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

#include "DisplayDriving.h"
#include "base/Resources.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/DataImportWindow.h"
#include "mainwindow/views/DataView1Window.h"
#include "mainwindow/views/FormatPanelWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "texts/TranslationsQt.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/ServicesQt.h"

namespace {

using namespace display;

}  // namespace

[[noreturn]] void display::Fail(const std::string& why) {
  const std::string where = OnWindow([] {
    QWidget* focus = QApplication::focusWidget();
    QWidget* active = QApplication::activeWindow();
    auto name = [](const QWidget* w) {
      return w ? std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\""
               : std::string("nothing");
    };
    std::string shown;
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) shown = "(reading \"" + edit->text().toStdString() + "\")";
    // Where the sheet stands.
    std::string sheet;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* g = t->findChild<DataGridView*>()) {
        const QModelIndex at = g->currentIndex();
        sheet = "sheet of " + std::to_string(Stats1::Vars) + " variables and " + std::to_string(Stats1::Count1) +
                " cases, current cell " + (at.isValid() ? "(" + std::to_string(at.row()) + ", " +
                                                             std::to_string(at.column()) + ")"
                                                       : std::string("none")) +
                ", scrolled to " + std::to_string(g->horizontalScrollBar()->value()) + ", " +
                std::to_string(g->verticalScrollBar()->value()) + "; ";
      }
    shown = sheet + shown;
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

namespace {

void ClickAt(QPoint p) {
  // xdotool's wait for the pointer to arrive waits on where it already is: a click on the
  // very point of the last one (a cell clicked again, with no menu clicked between) lands a
  // pixel beside it.
  static QPoint last(-1, -1);
  if (p == last) p += QPoint(1, 0);
  last = p;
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
enum class Start { Cell, Row5, TabRow, List, RowNumbers, MenuBar };

// The window a command shows after its file dialog, and the buttons clicked there in turn.
enum class Then { Nothing, ImportWindow, PasteWindow };

// How the command comes: a menu entry, a file the desktop hands over (as a second start of
// the program hands it to the one running), a file dropped on the sheet.
enum class Road { Menu, Desktop, Drop };

struct Command {
  const char* name;
  Road road;
  const char* menu;
  const char* entry;
  std::string file;  // the name typed into the file dialog, or the file handed over or dropped
  Then then = Then::Nothing;
  bool asks = true;       // run after each way past the question, from a cell
  bool opensCell = true;  // opens the first case of variable 1 (all but the text imports)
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
    case Start::Row5: {
      // A cell of the second row and the third column, or of the fifth row and the first
      // column, clicked, which opens it.
      const QPoint cell = start == Start::Cell ? QPoint(3, 1) : QPoint(1, 4);
      Click([&w, cell] {
        DataGridView* g = Grid(w);
        return g->viewport()->mapToGlobal(g->visualRect(g->model()->index(cell.y(), cell.x())).center());
      });
      WaitFor("open cell", [&w, cell] {
        return OpenCell(w).has_value() && Grid(w)->currentIndex() == Grid(w)->model()->index(cell.y(), cell.x());
      });
      return;
    }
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

// Every header row and cell of every variable, and the counts.
struct Sheet {
  double count = 0, vars = 0, end = 0;
  std::vector<std::vector<std::string>> columns;  // variable c - 1, rows 0 to end
  std::string Cell(std::size_t row, std::size_t var) const {
    return var >= 1 && var <= columns.size() && row < columns[var - 1].size() ? columns[var - 1][row] : std::string();
  }
};

Sheet ReadSheet() {
  return OnWindow([] {
    Sheet s;
    s.count = Stats1::Count1;
    s.vars = Stats1::Vars;
    s.end = Stats1::DEnd;
    const auto vars = static_cast<std::int64_t>(Stats1::Vars), end = static_cast<std::int64_t>(Stats1::DEnd);
    for (std::int64_t c = 1; c <= vars; ++c) {
      s.columns.emplace_back();
      for (std::int64_t r = 0; r <= end; ++r) s.columns.back().push_back(Stats1::Array1.Text(r, c));
    }
    return s;
  });
}

// The sheet after the value was typed, against the sheet before it with what the value
// should have changed: the first case of variable 1, where the command opened it (a first
// value of an empty sheet also makes the variable and the case, and names the variable).
void CompareSheets(const Sheet& before, const Sheet& after, bool typedInFirstCell) {
  const double vars = typedInFirstCell ? std::max(before.vars, 1.0) : before.vars;
  const double count = typedInFirstCell ? std::max(before.count, 1.0) : before.count;
  if (after.vars != vars || after.count != count || after.end != before.end)
    Fail("the sheet has " + std::to_string(after.vars) + " variables, " + std::to_string(after.count) + " cases and " +
         std::to_string(after.end) + " rows; it should have " + std::to_string(vars) + ", " + std::to_string(count) +
         " and " + std::to_string(before.end));
  const auto rows = static_cast<std::size_t>(after.end);
  for (std::size_t c = 1; c <= after.columns.size(); ++c)
    for (std::size_t r = 0; r <= rows; ++r) {
      const bool typed = typedInFirstCell && c == 1 && r == Stats1::kFirstCaseRow;
      if (typedInFirstCell && before.vars < 1 && c == 1 && r < Stats1::kFirstCaseRow) continue;
      const std::string want = typed ? "7" : before.Cell(r, c);
      if (after.Cell(r, c) != want)
        Fail("row " + std::to_string(r) + " of variable " + std::to_string(c) + " reads \"" + after.Cell(r, c) +
             "\", not \"" + want + "\"");
    }
}

// One command from its starting place, then 7 and Return typed: the sheet must stand at its
// first row and column, and the 7 land in the first case of variable 1 where the command
// opens it, and nowhere after a text import.
struct Run {
  const Command& command;
  Start start;
  Answer answer;
};

// The command's file handed to the window as the desktop or a drop hands it, from the
// window's event loop, where the question to save then waits for its answer.
void HandOver(MainWindowView& w, const Command& c) {
  const QString path = QString::fromStdString(c.file);
  const Road road = c.road;
  QMetaObject::invokeMethod(
      qApp,
      [&w, path, road] {
        if (road == Road::Desktop) {
          // As the program does with a document a second start hands over.
          w.raise();
          w.activateWindow();
          Lifecycle::OpenDocument(path.toStdString());
          return;
        }
        // What the sheet's drop handler is handed as the file lands on it (a drag from another
        // program, which xdotool cannot make).
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        ui::Handle([&] { Grid(w)->onDrop(&mime); });
      },
      Qt::QueuedConnection);
}

void TypeAfter(MainWindowView& w, const Run& run) {
  const Command& c = run.command;
  const Answer answer = run.answer;
  const char* how = answer == Answer::None ? "without a question" : answer == Answer::NoClicked ? "No clicked"
                                                                                               : "No by Alt+N";
  const char* from = run.start == Start::Cell         ? "a cell of column 3"
                     : run.start == Start::Row5       ? "a cell of row 5"
                     : run.start == Start::TabRow     ? "the page tabs"
                     : run.start == Start::List       ? "the format list"
                     : run.start == Start::RowNumbers ? "the row numbers"
                                                      : "the menu bar";
  std::printf("%s from %s, %s\n", c.name, from, how);
  std::fflush(stdout);
  if (c.then == Then::PasteWindow)
    OnWindow([] {
      QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\n1\t2\n3\t4\n5\t6\n7\t8\n9\t10\n11\t12\n"));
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
  if (c.road == Road::Menu) ChooseMenu(w, c.menu, c.entry);
  else HandOver(w, c);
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
  if (c.road == Road::Menu && !c.file.empty()) {
    WaitFor("file dialog with its name field", [] {
      auto* dialog = qobject_cast<QFileDialog*>(Modal());
      return dialog && QApplication::activeWindow() == dialog &&
             qobject_cast<QLineEdit*>(QApplication::focusWidget());
    });
    XdoTool({"type", "--delay", "2", c.file});
    // The dialog may go into the folder of the name typed, which leaves the file's name.
    const auto typedName = [&c] {
      auto* dialog = qobject_cast<QFileDialog*>(Modal());
      auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return dialog && edit && std::filesystem::path(dialog->directory().filePath(edit->text()).toStdString()) == c.file;
    };
    // On a loaded machine the dialog's completer, coming up as the name is typed, now and
    // then takes a key meant for the field: the field is emptied and the name typed again.
    for (int tries = 1; !ComesWithin(typedName, 10); ++tries) {
      if (tries == 3) Fail("no typed name");
      XdoTool({"key", "ctrl+a", "BackSpace"});
      XdoTool({"type", "--delay", "2", c.file});
    }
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
  // The sheet at its first row and column, the keyboard in it: in the first case of
  // variable 1, open, or (a text import) in no cell.
  const bool opens = c.opensCell;
  WaitFor(opens ? "the first case of variable 1 open, the sheet at its first row and column"
                : "no cell open or current, the sheet at its first row and column, the keyboard in it",
          [&w, opens] {
            DataGridView* g = Grid(w);
            if (g->verticalScrollBar()->value() != 0 || g->horizontalScrollBar()->value() != 0) return false;
            if (opens) return g->currentIndex() == g->model()->index(0, 1) && OpenCell(w).has_value();
            return !g->currentIndex().isValid() && !OpenCell(w) && Within(g, QApplication::focusWidget());
          });
  const Sheet before = ReadSheet();
  XdoTool({"type", "7"});
  XdoTool({"key", "Return"});
  if (opens) {
    WaitFor("7 in the first case of variable 1", [] { return Stats1::Array1.Text(Stats1::kFirstCaseRow, 1) == "7"; });
  } else {
    // The keys reach the window in the order they were sent: once a cell clicked after them
    // is open, they have been handled.
    Click([&w] {
      DataGridView* g = Grid(w);
      return g->viewport()->mapToGlobal(g->visualRect(g->model()->index(2, 2)).center());
    });
    WaitFor("the cell clicked after the keys open", [&w] {
      return OpenCell(w).has_value() && Grid(w)->currentIndex() == Grid(w)->model()->index(2, 2);
    });
  }
  CompareSheets(before, ReadSheet(), opens);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: typing_on_a_display FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string native = (folder / "cases.dcs").string(), csv = (folder / "cases.csv").string(),
                    tsv = (folder / "cases.txt").string();
  std::filesystem::copy_file(std::string(QUILMET_RESOURCES) + "/samples/CityMgr.dcs", native,
                             std::filesystem::copy_options::overwrite_existing);
  // Six cases of two variables: a cell of row 5 and one of column 3 lie within the rows and
  // past the variables.
  std::ofstream(csv) << "a,b\n1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n";
  std::ofstream(tsv) << "a\tb\n1\t2\n3\t4\n5\t6\n7\t8\n9\t10\n11\t12\n";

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
        {"File > Open", Road::Menu, "FileMenu", "FileSystemOpen", native},
        {"File > New", Road::Menu, "FileMenu", "FileNew", {}},
        {"Import Comma Delimited", Road::Menu, "FileMenu", "FileImport2", csv, Then::Nothing, true, false},
        {"a sample", Road::Menu, "DataMenu", "DataMenuMgr", {}},
        {"the desktop's open", Road::Desktop, nullptr, nullptr, native},
        {"a dropped data file", Road::Drop, nullptr, nullptr, native},
        {"Import Tab Delimited", Road::Menu, "FileMenu", "FileImport1", tsv, Then::Nothing, false, false},
        {"Import Other Delimited", Road::Menu, "FileMenu", "FileImport3", csv, Then::ImportWindow, false, false},
        {"a dropped comma file", Road::Drop, nullptr, nullptr, csv, Then::Nothing, false, false},
        {"a paste", Road::Menu, "DataMenu1", "EditPasteData", {}, Then::PasteWindow, false},
    };
    std::vector<Run> runs;
    for (const Command& c : commands) {
      for (const Start start : {Start::TabRow, Start::List, Start::RowNumbers, Start::MenuBar, Start::Row5})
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

// The keyboard of a message, on a display server of its own, worked from outside as a user
// works it: xdotool clicks the menus and the buttons of the tool windows and leaves the
// pointer where the click left it, then presses Return or Escape, which the server hands to
// whatever has its keyboard (under a window manager that gives the keyboard to the window
// under the pointer, such as twm, the window there). Each road raises a message from a tool
// window: one that closes after its action (Set Filter with the operator left at None, the
// split's confirmation, the delimited import of a binary file) and one that stays after an
// action refused (Set of a weight with no variable chosen). The message must take the key
// as it shows, wherever the pointer is.
//
//   message_keys_on_a_display FOLDER
//
// Runs on the display of $DISPLAY (with Qt's xcb platform, with or without a window manager)
// and writes its files into FOLDER. Prints each road as it takes it and "closed N messages"
// at the end; a road that fails prints what had the keyboard and ends the program with
// status 1.
#include <spawn.h>
#include <sys/wait.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DisplayDriving.h"
#include "base/Resources.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/views/DataImportWindow.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "texts/TranslationsQt.h"
#include "transform/Filter1.h"
#include "transform/Filter1View.h"
#include "transform/SplitData.h"
#include "transform/SplitDataView.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace {

using namespace display;

std::string Name(const QWidget* w) {
  return w ? std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\""
           : std::string("nothing");
}

}  // namespace

[[noreturn]] void display::Fail(const std::string& why) {
  const std::string where = OnWindow([] {
    QWidget* focus = QApplication::focusWidget();
    std::string shown;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible()) shown += " " + Name(t);
    return "keyboard on " + Name(focus) + ", active window " + Name(QApplication::activeWindow()) +
           ", shown:" + shown + ", modal " + Name(QApplication::activeModalWidget());
  });
  std::printf("FAILED: %s (%s)\n", why.c_str(), where.c_str());
  std::fflush(stdout);
  std::_Exit(1);
}

namespace {

void Click(const std::function<QPoint()>& where) {
  const QPoint p = OnWindow(where);
  XdoTool({"mousemove", "--sync", std::to_string(p.x()), std::to_string(p.y()), "click", "1"});
}

QPoint Middle(const QWidget* w) { return w ? w->mapToGlobal(w->rect().center()) : QPoint(); }

// The menu bar's entry of that name: the title of the menu that holds it clicked, then the
// entry.
void ChooseMenu(MainWindowView& w, const char* entry) {
  auto menuOf = [&w, entry]() -> QMenu* {
    for (QMenu* m : w.findChildren<QMenu*>())
      for (QAction* a : m->actions())
        if (a->objectName() == QLatin1String(entry) && w.menuBar()->actions().contains(m->menuAction())) return m;
    return nullptr;
  };
  Click([&w, &menuOf] {
    QMenu* m = menuOf();
    return m ? w.menuBar()->mapToGlobal(w.menuBar()->actionGeometry(m->menuAction()).center()) : QPoint();
  });
  WaitFor(std::string("menu of ") + entry, [&menuOf] {
    QMenu* m = menuOf();
    return m && m->isVisible() && QApplication::activePopupWidget() == m;
  });
  Click([&menuOf, entry] {
    QMenu* m = menuOf();
    for (QAction* a : m->actions())
      if (a->objectName() == QLatin1String(entry)) return m->mapToGlobal(m->actionGeometry(a).center());
    return QPoint();
  });
}

// The window the pointer was clicked in, which the user works in, has the server's keyboard.
// A window manager that gives the keyboard to the window under the pointer (twm) gives it
// the keyboard as the pointer enters it, though not always as the program sees it: its
// crossing of a window's edge may hand the server's keyboard to the root, where the program
// sees no window of its own active. The keyboard is put there as such a desktop puts it, so
// that the road reaches the message; what happens to the keyboard as the message shows is
// left to the program.
void WorkIn(const std::function<QWidget*()>& window) {
  XdoTool({"windowfocus", "--sync", std::to_string(OnWindow([&window] { return window()->winId(); }))});
  WaitFor("window worked in with the keyboard", [&window] { return QApplication::activeWindow() == window(); });
}

// The tool window of that kind, shown on the screen.
template <class Window>
Window* Shown() {
  Window* w = Window::Instance();
  return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() ? w : nullptr;
}

// A control of the tool window clicked, which has the keyboard then (but after its action):
// where the window manager gives the keyboard to the window under the pointer, the window
// the pointer moves onto takes it.
template <class Window>
void ClickIn(ui::Control& c, bool action = false) {
  WaitFor("tool window", [] { return Shown<Window>() != nullptr; });
  Click([&c] { return Middle(Window::Instance()->Form().WidgetOf(c)); });
  if (!action) WorkIn([] { return static_cast<QWidget*>(Window::Instance()); });
}

// A row of a tool window's list clicked.
template <class Window>
void ClickRow(ui::ListBox& l, int row) {
  WaitFor("tool window", [] { return Shown<Window>() != nullptr; });
  Click([&l, row] {
    auto* list = Window::Instance()->Form().template As<ui::ListBoxWidget>(l);
    return list ? list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center()) : QPoint();
  });
}

// A file's name typed into the name field of Qt's file dialog, then Return. The field is
// clicked first, as the user does where the window manager gives the keyboard to the window
// under the pointer, and whatever it suggests is chosen and typed over; the pointer stays
// off the list of names that completes it.
void TypeIntoFileDialog(const std::string& file) {
  auto field = [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed()
               ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
               : nullptr;
  };
  WaitFor("file dialog", [&field] { return field() != nullptr; });
  Click([&field] { return Middle(field()); });
  WorkIn([&field] { return field()->window(); });
  WaitFor("keyboard in the name field", [&field] { return field() && QApplication::focusWidget() == field(); });
  XdoTool({"key", "ctrl+a"});
  XdoTool({"type", "--delay", "2", file});
  WaitFor("typed name", [&file, &field] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return dialog && field() && std::filesystem::path(dialog->directory().filePath(field()->text()).toStdString()) == file;
  });
  XdoTool({"key", "Return"});
}

// Four cases of an id and a weight, the data set as saved.
bool InstallCases() {
  Stats1::DataTable t(15 + 4, 60);
  t.Set(Stats1::kNameRow, 1, "id");
  t.Set(Stats1::kNameRow, 2, "w");
  for (int r = 0; r < 4; ++r) {
    t.Set(16 + r, 1, std::to_string(r + 1));
    t.Set(16 + r, 2, std::to_string(r % 3));
  }
  Stats1::InstallDataSet(std::move(t), 4, 2);
  DataPage::DataSetReplaced();
  Tools1::DataChanged = false;
  return true;
}

struct Road {
  const char* name;
  bool toolWindowStays;
  std::function<void(MainWindowView&)> run;  // up to the click that raises the message
  const char* words;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: message_keys_on_a_display FOLDER\n", stderr);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string binary = (folder / "photo.txt").string();
  std::ofstream(binary, std::ios::binary) << std::string("a,b\n1,2\n\0\x01\x02", 11);

  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Quilmet"));
  ui::InstallQtServices();
  InstallTranslationsQt();
  Resources::SetFolder(QUILMET_RESOURCES);
  MainWindowView w;
  w.show();

  int closed = 0;
  std::thread user([&] {
    WaitFor("shown window", [&w] { return w.windowHandle() && w.windowHandle()->isExposed(); });
    // The user's first click puts the keyboard in the window (where no window manager
    // gives it, the server's focus is put there first, as a desktop's would be).
    XdoTool({"windowfocus", "--sync", std::to_string(OnWindow([&w] { return w.winId(); }))});
    Click([&w] {
      auto* tabs = w.findChild<QTabBar*>(QStringLiteral("TabPanel1"));
      return tabs ? tabs->mapToGlobal(tabs->tabRect(1).center()) : QPoint();
    });
    WaitFor("active window", [&w] { return QApplication::activeWindow() == &w; });

    int split = 0;
    const Road roads[] = {
        {"Set Filter with the operator left at None", false,
         [](MainWindowView& main) {
           ChooseMenu(main, "DataFilter");
           ClickIn<Filter1View>(Filter1::CheckBox1);
           ClickRow<Filter1View>(Filter1::List1, 1);
           ClickIn<Filter1View>(Filter1::PushButton1);
           ClickIn<Filter1View>(Filter1::TextField1);
           XdoTool({"type", "2"});
           ClickIn<Filter1View>(Filter1::PushButton4, true);
         },
         "Please select an operator button."},
        {"Set of a weight with no variable chosen", true,
         [](MainWindowView& main) {
           ChooseMenu(main, "EditWgt");
           ClickIn<SplitDataView>(SplitData::PushButton3, true);
         },
         "Please select a weight variable to proceed."},
        {"Run of a split", false,
         [&folder, &split](MainWindowView& main) {
           ChooseMenu(main, "DataSplit");
           ClickRow<SplitDataView>(SplitData::List1, 0);
           ClickIn<SplitDataView>(SplitData::PushButton1);
           ClickIn<SplitDataView>(SplitData::PushButton3, true);
           TypeIntoFileDialog((folder / ("split" + std::to_string(++split) + ".dcs")).string());
         },
         "The new file has been saved."},
        {"Import Other Delimited of a binary file", false,
         [&binary](MainWindowView& main) {
           ChooseMenu(main, "FileImport3");
           TypeIntoFileDialog(binary);
           ClickIn<DataImportWindow>(DataImport::ImportOp[1]);
           ClickIn<DataImportWindow>(DataImport::PushButton1, true);
         },
         "This is not a text file: it holds binary data."},
    };
    for (const Road& road : roads)
      for (const char* key : {"Return", "Escape"}) {
        std::printf("%s, closed by %s\n", road.name, key);
        std::fflush(stdout);
        OnWindow(InstallCases);
        road.run(w);
        // The message on the screen, with the keyboard as far as the program knows.
        WaitFor("message with the keyboard", [&road] {
          ui::MessageWindow* m = ui::MessageWindow::Current();
          return m && m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed() &&
                 QApplication::activeWindow() == m && m->messageLabel()->text().contains(QString::fromUtf8(road.words));
        });
        // The pointer stays where the last click left it: the key goes where the server
        // sends it, to the message if the message has the server's keyboard too.
        XdoTool({"key", key});
        WaitFor(std::string("message closed by ") + key, [] { return ui::MessageWindow::Current() == nullptr; }, 5);
        ++closed;
        // The tool window that stayed is closed by the keys too, now that the message is gone.
        if (road.toolWindowStays) {
          WaitFor("tool window with the keyboard again",
                  [] { return QApplication::activeWindow() == SplitDataView::Instance(); }, 5);
          XdoTool({"key", "Escape"});
        }
        WaitFor("main window with the keyboard", [&w] {
          return !QApplication::activeModalWidget() && QApplication::activeWindow() == &w;
        });
      }
    OnWindow([] {
      QCoreApplication::exit(0);
      return true;
    });
  });
  const int status = app.exec();
  user.join();
  std::printf("closed %d messages\n", closed);
  return status;
}

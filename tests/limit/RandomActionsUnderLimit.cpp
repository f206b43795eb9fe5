// Drives the main window (offscreen, with Qt's own key and mouse handling) through a run of
// random user actions in a process under an address-space limit, and prints each action
// before it is taken ("action <n>: <what>"), the messages shown ("message: <text>") and,
// once all ran and the window was asked to quit, "painted" and "ended". A process that
// ends otherwise shows its last action as the one it ended in.
//
//   random_actions_under_limit SEED MB [ACTIONS]
//
// The actions: a page tab clicked, a menu entry chosen (its menu opened first, as a click
// opens it; printing and quitting left out), a procedure chosen with random variables and
// run by Ctrl+R, a key typed into the control that holds the focus (arrows, Tab, Return,
// Escape, F2, letters, digits, Ctrl+A, Ctrl+C, Ctrl+V, Delete), the clipboard filled with a
// table of up to 2,000,000 rows or a few words, a button of the window in front clicked,
// and a sample data set opened as the desktop hands one over. Questions are answered at
// random; a file to open is a sample data set or an output file the run saved, a file to
// save one in a folder of the run's own; no web page or host is reached.
//
// MB: the limit, in megabytes beyond the address space the process spans once the window
// is up, as for window_commands_under_limit; "=MB" sets the whole address space to MB.
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AddressSpaceLimit.h"
#include "WindowDriving.h"
#include "base/MemoryReuse.h"
#include "base/Resources.h"
#include "dialogs/HelpWindowsQt.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "texts/TranslationsQt.h"
#include "ui/FormWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

using limit::ReportMessage;

std::mt19937_64 chance;

int Pick(int n) { return n <= 1 ? 0 : static_cast<int>(chance() % static_cast<unsigned long long>(n)); }

fs::path Samples() { return fs::path(QUILMET_RESOURCES) / "samples"; }

std::vector<fs::path> SampleFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(Samples()))
    if (e.path().extension() == ".dcs") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Questions answered at random.
class RandomNotices : public ui::NoticesQt {
 public:
  ui::Answer Ask(const std::string&, const std::string&, bool cancel) override {
    const int a = Pick(cancel ? 3 : 2);
    return a == 0 ? ui::Answer::Yes : a == 1 ? ui::Answer::No : ui::Answer::Cancel;
  }
};

// A sample data set or a saved output file to open, a file of the run's folder to save.
class RandomFiles : public ui::FileChooser {
 public:
  explicit RandomFiles(fs::path dir) : dir_(std::move(dir)), samples_(SampleFiles()) {}
  std::optional<std::string> OpenFile(const std::string&, const std::vector<ui::FileFilter>&) override {
    if (Pick(5) == 0) return std::nullopt;
    if (Pick(3) == 0 && fs::exists(dir_ / "Out1.txt")) return (dir_ / "Out1.txt").string();
    return samples_[static_cast<std::size_t>(Pick(static_cast<int>(samples_.size())))].string();
  }
  std::optional<std::string> SaveFile(const std::string&, const std::string& suggested,
                                      const std::vector<ui::FileFilter>&) override {
    if (Pick(5) == 0) return std::nullopt;
    return (dir_ / fs::path(suggested).filename()).string();
  }

 private:
  fs::path dir_;
  std::vector<fs::path> samples_;
};

// The menu entries a user may choose: printing and quitting left out.
std::vector<QAction*> MenuEntries(QMainWindow& w) {
  std::vector<QAction*> entries;
  std::vector<QMenu*> menus;
  for (QAction* a : w.menuBar()->actions())
    if (a->menu()) menus.push_back(a->menu());
  while (!menus.empty()) {
    QMenu* m = menus.back();
    menus.pop_back();
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) {
        menus.push_back(a->menu());
        continue;
      }
      const QString name = a->objectName() + a->text();
      if (name.contains(QStringLiteral("Print")) || name.contains(QStringLiteral("Quit"))) continue;
      entries.push_back(a);
    }
  }
  return entries;
}

QString ClipboardTable(long rows) {
  std::string text = "a\tb\tc\n";
  for (long i = 0; i < rows; ++i)
    text += std::to_string(i % 1000) + '\t' + std::to_string(i % 7) + '\t' + std::to_string(i * 31 % 977) + ".5\n";
  return QString::fromStdString(text);
}

void Act(MainWindowView& w, int n, const fs::path& sample) {
  QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
  if (!front) front = &w;
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : front;
  const int kind = Pick(10);
  if (kind == 0 && front == &w) {
    const int page = Pick(5);
    std::printf("action %d: tab %d\n", n, page);
    std::fflush(stdout);
    QTabBar* bar = w.TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  } else if (kind <= 2 && front == &w) {
    std::vector<QAction*> entries = MenuEntries(w);
    QAction* a = entries[static_cast<std::size_t>(Pick(static_cast<int>(entries.size())))];
    std::printf("action %d: menu %s\n", n, a->objectName().toStdString().c_str());
    std::fflush(stdout);
    auto* menu = qobject_cast<QMenu*>(a->parent());
    if (menu) {
      menu->popup(QPoint(0, 0));
      QApplication::processEvents();
    }
    if (a->isEnabled()) a->trigger();
    if (menu) menu->close();
  } else if (kind == 3 && front == &w && Stats1::Vars >= 1) {
    const auto rows = Stats1::ProcedureRows();
    const int row = Pick(static_cast<int>(rows.size()));
    const double dv = 1 + Pick(static_cast<int>(Stats1::Vars)), iv = Pick(static_cast<int>(Stats1::Vars) + 1);
    std::printf("action %d: procedure %g of %g by %g\n", n, rows[static_cast<std::size_t>(row)].code, dv, iv);
    std::fflush(stdout);
    QTest::mouseClick(w.TabBar(), Qt::LeftButton, {}, w.TabBar()->tabRect(MainWindow::Explore).center());
    MainWindow::StatList.SetListIndex(row);
    MainWindow::StatSelect(row);
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    MainWindow::DVList.AddRow({Stats1::NameOf(dv), std::to_string(static_cast<int>(dv))});
    if (iv > 0) MainWindow::IVList.AddRow({Stats1::NameOf(iv), std::to_string(static_cast<int>(iv))});
    if (QWidget* list = w.Widgets().WidgetOf(MainWindow::StatList)) list->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_R, Qt::ControlModifier);
  } else if (kind == 4) {
    const long rows = Pick(4) == 0 ? 200000L * (1 + Pick(10)) : Pick(500);
    std::printf("action %d: clipboard of %ld rows\n", n, rows);
    std::fflush(stdout);
    if (Pick(4) == 0) QApplication::clipboard()->setText(QStringLiteral("a few words"));
    else QApplication::clipboard()->setText(ClipboardTable(rows));
  } else if (kind == 5) {
    const auto buttons = front->findChildren<QAbstractButton*>();
    std::vector<QAbstractButton*> shown;
    for (QAbstractButton* b : buttons)
      if (b->isVisible() && b->isEnabled()) shown.push_back(b);
    if (shown.empty()) return;
    QAbstractButton* b = shown[static_cast<std::size_t>(Pick(static_cast<int>(shown.size())))];
    std::printf("action %d: button \"%s\" of %s\n", n, b->text().toStdString().c_str(),
                front->objectName().toStdString().c_str());
    std::fflush(stdout);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
  } else if (kind == 6 && front == &w && Pick(3) == 0) {
    std::printf("action %d: open %s\n", n, sample.filename().string().c_str());
    std::fflush(stdout);
    Lifecycle::OpenDocument(sample.string());
  } else {
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      const char* name;
    };
    const Key keys[] = {{Qt::Key_Down, {}, "Down"},        {Qt::Key_Up, {}, "Up"},
                        {Qt::Key_Right, {}, "Right"},      {Qt::Key_Tab, {}, "Tab"},
                        {Qt::Key_Return, {}, "Return"},    {Qt::Key_Escape, {}, "Escape"},
                        {Qt::Key_F2, {}, "F2"},            {Qt::Key_A, {}, "a"},
                        {Qt::Key_5, {}, "5"},              {Qt::Key_Space, {}, "Space"},
                        {Qt::Key_Delete, {}, "Delete"},    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
                        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"}, {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
                        {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"}};
    const Key& k = keys[Pick(static_cast<int>(std::size(keys)))];
    std::printf("action %d: key %s to %s\n", n, k.name, focus->metaObject()->className());
    std::fflush(stdout);
    QTest::keyClick(focus, k.key, k.mods);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: random_actions_under_limit SEED MB [ACTIONS]\n");
    return 2;
  }
  chance.seed(std::strtoull(argv[1], nullptr, 10));
  const bool whole = argv[2][0] == '=';
  double mb = std::atof(argv[2] + (whole ? 1 : 0));
  const int actions = argc >= 4 ? std::atoi(argv[3]) : 200;
  limit::StartedAsTheProgram started(argv);
  QApplication& app = started.app;
  std::string pattern = (fs::temp_directory_path() / "quilmet-random-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 2;
  const fs::path dir(pattern);
  ui::InstallNotices(std::make_unique<RandomNotices>());
  ui::InstallFileChooser(std::make_unique<RandomFiles>(dir));
  ui::InstallUrlOpener(std::make_unique<ui::RecordingUrlOpener>());
  HelpWeb::SetHostLookup([](const std::string&, std::function<void(bool)> done) { done(false); });
  InstallTranslationsQt();
  Resources::SetFolder(QUILMET_RESOURCES);
  MainWindowView w;
  w.show();
  QApplication::setActiveWindow(&w);
  if (!QTest::qWaitForWindowActive(&w)) return 2;
  const std::vector<fs::path> samples = SampleFiles();

  MemoryReuse::GiveBackFreedMemory();
  if (whole) {
    // The address space spanned now, as a limit of no margin would set it.
    limit::AddressSpaceLimit spanned(0);
    struct rlimit rl {};
    ::getrlimit(RLIMIT_AS, &rl);
    spanned.Lift();
    mb -= static_cast<double>(rl.rlim_cur) / (1 << 20);
    std::printf("margin %.0f MB\n", mb);
  }
  limit::AddressSpaceLimit room(mb);
  if (!room.Set()) return 2;

  // Each step schedules the next before it acts: a step that opens a modal window waits in
  // that window's event loop, where the next steps then act.
  int done = 0;
  std::function<void()> step;
  step = [&] {
    if (done >= actions) {
      if (done++ == actions) {
        ReportMessage();
        QApplication::setActiveWindow(&w);
        (void)w.grab();
        std::printf("painted\n");
        std::fflush(stdout);
        // Quitting as the user does, answering the question about unsaved data.
        QApplication::closeAllWindows();
      }
      // A modal window still open (one the last steps opened, or one that opens as
      // another closes) is closed, until the event loops have ended.
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      app.quit();
      QTimer::singleShot(20, &w, step);
      return;
    }
    const int n = ++done;
    QTimer::singleShot(1, &w, step);
    // A notice that closed took the window's activation along; the user's next click
    // activates it again.
    if (!QApplication::activeModalWidget()) QApplication::setActiveWindow(&w);
    Act(w, n, samples[static_cast<std::size_t>(Pick(static_cast<int>(samples.size())))]);
    ReportMessage();
  };
  QTimer::singleShot(1, &w, step);
  const int status = app.exec();
  fs::remove_all(dir);
  std::printf("ended\n");
  std::fflush(stdout);
  ui::EndSoonAfterQuit(status);
  return status;
}

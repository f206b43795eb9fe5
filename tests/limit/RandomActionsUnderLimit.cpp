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
// The clipboard's text is made as another program on the desktop makes it, outside the
// limit: the limit is lifted while the text is made, then set again with room for what the
// clipboard holds, so the program's own room stays what MB says. After every message that
// refuses a command for want of memory the data set (its counts and every cell, headers
// included) is checked against what it was as the refused command began (a value typed
// into a cell stored by then): "data as it was", or "data
// changed by a refused command" with the counts and the variables whose header rows or
// cells changed; "not checked" where other actions began meanwhile (in the event loop of
// a modal window or a progress notice the action opened), so that the refused command is
// not known.
//
// MB: the limit, in megabytes beyond the address space the process spans once the window
// is up, as for window_commands_under_limit; "=MB" sets the whole address space to MB.
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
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
#include "dialogs/HelpWindowsQt.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/DataTable.h"
#include "model/NumberTexts.h"
#include "model/Stats1.h"
#include "pages/CommandGuard.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "ui/FormWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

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

// A table of three columns, made straight into the text the clipboard keeps, of just its
// length: no copy of it, and no room beyond it, is left in the process beside it.
QString ClipboardTable(long rows) {
  auto digits = [](long v) { return v >= 100 ? 3 : v >= 10 ? 2 : 1; };
  qsizetype length = 6;
  for (long i = 0; i < rows; ++i) length += digits(i % 1000) + 1 + digits(i % 7) + 1 + digits(i * 31 % 977) + 3;
  QString text;
  text.reserve(length);
  text += QLatin1String("a\tb\tc\n");
  for (long i = 0; i < rows; ++i) {
    text += QString::number(i % 1000);
    text += QLatin1Char('\t');
    text += QString::number(i % 7);
    text += QLatin1Char('\t');
    text += QString::number(i * 31 % 977);
    text += QLatin1String(".5\n");
  }
  return text;
}

// The clipboard filled as another program on the desktop fills it, its text made outside
// the limit: the limit is lifted while the text is made and set again with the room the
// clipboard's text takes in this process (the offscreen platform keeps it here) in place
// of the room its last text took.
void FillClipboard(long rows, bool words) {
  static rlim_t credited = 0;
  struct rlimit rl {};
  ::getrlimit(RLIMIT_AS, &rl);
  const rlim_t limit = rl.rlim_cur;
  rl.rlim_cur = rl.rlim_max;
  ::setrlimit(RLIMIT_AS, &rl);
  const QString text = words ? QStringLiteral("a few words") : ClipboardTable(rows);
  QApplication::clipboard()->setText(text);
  const auto held = static_cast<rlim_t>(text.capacity()) * sizeof(QChar);
  rl.rlim_cur = limit == RLIM_INFINITY ? limit : limit - credited + held;
  credited = held;
  ::setrlimit(RLIMIT_AS, &rl);
}

// A digest of the data set: its counts and the text of every cell of every variable, the
// header rows (but the file's header line) and the empty rows the grid shows included, read without making a text; and
// one of the header rows and one of the rows below them of each variable (those past the
// 31st together), which say where a change lies.
constexpr int kPlaces = 32;
struct Digest {
  std::uint64_t all = 0;
  std::uint64_t headers[kPlaces] = {}, cells[kPlaces] = {};
  double count = -1, vars = -1, end = -1;
};

void Fold(std::uint64_t& h, std::string_view bytes) {
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  h = (h ^ 0xffu) * 1099511628211ull;  // a cell's end, so that "ab" "c" differs from "a" "bc"
}

void DigestOf(Digest& d) {
  const Stats1::DataTable& t = Stats1::Array1;
  Stats1::NumberTexts::Buffer buffer;
  d = Digest();
  d.count = Stats1::Count1;
  d.vars = Stats1::Vars;
  d.end = Stats1::DEnd;
  std::uint64_t h = 14695981039346656037ull;
  char counts[80];
  std::snprintf(counts, sizeof counts, "%.17g %.17g %.17g", d.count, d.vars, d.end);
  Fold(h, counts);
  const auto last = static_cast<std::int64_t>(Stats1::DEnd);
  for (std::int64_t c = 1; c <= static_cast<std::int64_t>(Stats1::Vars); ++c) {
    const std::size_t place = static_cast<std::size_t>(std::min<std::int64_t>(c, kPlaces) - 1);
    for (std::int64_t r = 0; r <= last; ++r) {
      // The file's header line, which a save the command asked first writes there, is no
      // cell of the user's (a refused open may follow a save that succeeded).
      if (r == 0 && c == 1) continue;
      const std::string_view cell = t.Cell(r, c, buffer);
      Fold(h, cell);
      Fold(r < Stats1::kFirstCaseRow ? d.headers[place] : d.cells[place], cell);
    }
  }
  d.all = h;
}

// The digest of the data set before the latest action. A pass over every cell before
// each action would cost more than the actions on a large data set, so it is taken again
// only where the data set's mark of change or its counts moved since it was taken; the
// digest after a refusal is always taken in full.
struct DigestBefore {
  Digest digest;
  std::uint64_t stamp = 0;
  void Take() {
    const std::uint64_t mark = Stats1::Array1.Stamp();
    if (mark == stamp && digest.count == Stats1::Count1 && digest.vars == Stats1::Vars && digest.end == Stats1::DEnd)
      return;
    DigestOf(digest);
    stamp = mark;
  }
};
DigestBefore before;

// The digest of the data set as each command began, and that of the command refused. The
// command guard marks what a command may change as the command starts, once a value typed
// into a cell was stored (by the command's dispatcher, or by the focus move of the action
// that started it): this mark takes the digest there, so a refusal is checked against the
// data set the command found, not against the one before the action's first key. A refused
// command's mark hands its digest on as the guard puts back what the command changed; the
// marks keep their digests in a ring, so neither the mark nor the putting back asks for
// memory (the mark's index is all its function holds).
constexpr int kRing = 16;
Digest started[kRing];
std::uint64_t marks = 0;
Digest refused;
bool refusedMarked = false;

void MarkCommandStarts() {
  MainWindow::RegisterCommandMark("random actions: the data set as the command began", [] {
    before.Take();
    const std::uint64_t k = marks++ % kRing;
    started[k] = before.digest;
    return std::function<void()>([k] {
      refused = started[k];
      refusedMarked = true;
    });
  });
}

// Where two digests differ, as " counts", " headers of 2", " cells of 3", printed with
// no memory asked for.
void PrintDifferences(const Digest& a, const Digest& b) {
  if (a.count != b.count || a.vars != b.vars || a.end != b.end) std::printf(" counts");
  for (int k = 0; k < kPlaces; ++k) {
    if (a.headers[k] != b.headers[k]) std::printf(" headers of %d", k + 1);
    if (a.cells[k] != b.cells[k]) std::printf(" cells of %d", k + 1);
  }
}

// Actions begun (the quit counts as one), and whether a message is being reported: the
// events let through then run no step, so no action begins in the middle of a report.
int begun = 0;
bool reporting = false;

void LetEventsThrough() {
  const bool was = reporting;
  reporting = true;
  QApplication::processEvents();
  reporting = was;
}

// The message on show, if any, printed and closed, as limit::ReportMessage does; after a
// refusal for want of memory, whether the data set is as it was before the action begun
// as the `mark`th. That is known only where no other action began since: a refusal seen
// once a modal window or a progress notice closed, the next actions having run in its
// event loop, may be that of the action that opened it as well as of one that acted in it,
// and is "not checked". The digest is taken before the message closes.
void ReportAfterAction(int mark) {
  LetEventsThrough();
  ui::MessageWindow* m = ui::MessageWindow::Current();
  if (!m || !m->isVisible()) return;
  const std::string text = m->messageLabel()->text().toStdString();
  std::printf("message: %s\n", text.c_str());
  if (text.find("ran out of memory") != std::string::npos && begun != mark) {
    std::printf("not checked: other actions began meanwhile\n");
  } else if (text.find("ran out of memory") != std::string::npos) {
    static Digest now;
    DigestOf(now);
    // A refusal of the guard's is checked against the data set its command began with; one
    // of another road's, against the one before the action.
    const Digest& then = refusedMarked ? refused : before.digest;
    if (now.all == then.all) std::printf("data as it was\n");
    else {
      std::printf("data changed by a refused command: %g cases, %g variables, %g rows, before %g, %g, %g;", now.count,
                  now.vars, now.end, then.count, then.vars, then.end);
      PrintDifferences(now, then);
      std::printf("\n");
    }
  }
  std::fflush(stdout);
  m->close();
  LetEventsThrough();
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
    FillClipboard(rows, Pick(4) == 0);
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
  limit::InstallServices(std::make_unique<RandomNotices>(), QUILMET_RESOURCES);
  ui::InstallFileChooser(std::make_unique<RandomFiles>(dir));
  ui::InstallUrlOpener(std::make_unique<ui::RecordingUrlOpener>());
  HelpWeb::SetHostLookup([](const std::string&, std::function<void(bool)> done) { done(false); });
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
  MarkCommandStarts();
  limit::AddressSpaceLimit room(mb);
  if (!room.Set()) return 2;

  // Each step schedules the next before it acts: a step that opens a modal window waits in
  // that window's event loop, where the next steps then act.
  int done = 0;
  std::function<void()> step;
  step = [&] {
    if (reporting) {
      QTimer::singleShot(1, &w, step);
      return;
    }
    if (done >= actions) {
      if (done++ == actions) {
        ReportAfterAction(begun);
        ++begun;
        QApplication::setActiveWindow(&w);
        // The window paints itself whole, into its backing store, as on the screen (a
        // picture of it, as QWidget::grab makes, takes room of its own that no road of the
        // program's takes).
        w.repaint();
        std::printf("painted\n");
        std::fflush(stdout);
        // Quitting as the user does, answering the question about unsaved data.
        QApplication::closeAllWindows();
      }
      // A modal window still open (one the last steps opened, or one that opens as
      // another closes) is closed, until the event loops have ended.
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      app.quit();
      // A quit that a window still keeps off for 10 seconds names the windows on show.
      if (done == actions + 500) {
        for (QWidget* t : QApplication::topLevelWidgets())
          if (t->isVisible())
            std::printf("still shown after the quit: %s \"%s\" \"%s\"\n", t->metaObject()->className(),
                        t->objectName().toStdString().c_str(), t->windowTitle().toStdString().c_str());
        std::fflush(stdout);
      }
      QTimer::singleShot(20, &w, step);
      return;
    }
    const int n = ++done;
    QTimer::singleShot(1, &w, step);
    // A notice that closed took the window's activation along; the user's next click
    // activates it again.
    if (!QApplication::activeModalWidget()) QApplication::setActiveWindow(&w);
    before.Take();
    refusedMarked = false;
    const int mark = ++begun;
    Act(w, n, samples[static_cast<std::size_t>(Pick(static_cast<int>(samples.size())))]);
    ReportAfterAction(mark);
  };
  QTimer::singleShot(1, &w, step);
  const int status = app.exec();
  fs::remove_all(dir);
  std::printf("ended\n");
  std::fflush(stdout);
  ui::EndSoonAfterQuit(status);
  return status;
}

#pragma once
// What the limit programs that work the main window share: their notices, the files they
// open, the limit and the room they take, and the user's steps they take through Qt's own
// key and mouse handling.
#include <stdlib.h>
#include <sys/mman.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AddressSpaceLimit.h"
#include "base/MemoryReuse.h"
#include "base/Resources.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
#include "pages/MenuBar1.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "texts/TranslationsQt.h"
#include "ui/FormWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace limit {

// A limit program's start, as the program starts under a limit: a wide limit while Qt
// starts, so the start takes the settings it takes under any limit (small thread stacks,
// one shared heap), freed memory kept and the reserve held, then Qt and the window's
// services. The wide limit holds while the program runs; a tighter one goes inside it.
class StartedAsTheProgram {
 public:
  explicit StartedAsTheProgram(char** argv) : app(argc_, argv) { ui::InstallQtServices(); }

 private:
  struct KeptMemory {
    KeptMemory() {
      MemoryReuse::KeepFreedMemory();
      MemoryReuse::HoldReserve();
    }
  };
  AddressSpaceLimit wide_{1 << 20};
  KeptMemory kept_;
  int argc_ = 1;

 public:
  QApplication app;
};

// The window's services beside the start, as the program installs them: the notices the run
// answers with, the translations and the folder of the program's resources.
inline void InstallServices(std::unique_ptr<ui::Notices> notices, const char* resources) {
  ui::InstallNotices(std::move(notices));
  InstallTranslationsQt();
  Resources::SetFolder(resources);
}

// A folder of the run's own for its files, in the temporary folder; empty, said on stderr,
// where none can be made.
inline std::filesystem::path FolderOfItsOwn() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quilmet-limit-XXXXXX").string();
  if (::mkdtemp(pattern.data())) return pattern;
  std::fprintf(stderr, "no folder for the files\n");
  return {};
}

// Shows the window and waits until it is active, as the user finds it; false, said on
// stderr, where it never became so.
inline bool ShownActive(MainWindowView& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  // On a display server with no window manager, the window asks the server for the
  // keyboard itself, once it is mapped.
  if (QTest::qWaitForWindowExposed(&w)) w.activateWindow();
  if (QTest::qWaitForWindowActive(&w)) return true;
  std::fprintf(stderr, "the window did not become active\n");
  return false;
}

// The window's notices, answering No where they ask (not to save the data set).
class AnsweringNotices : public ui::NoticesQt {
 public:
  ui::Answer Ask(const std::string&, const std::string&, bool) override { return ui::Answer::No; }
};

// Answers every file asked for with one path.
class AnsweringChooser : public ui::FileChooser {
 public:
  explicit AnsweringChooser(std::string path) : path_(std::move(path)) {}
  std::optional<std::string> OpenFile(const std::string&, const std::vector<ui::FileFilter>&) override { return path_; }
  std::optional<std::string> SaveFile(const std::string&, const std::string&,
                                      const std::vector<ui::FileFilter>&) override {
    return path_;
  }

 private:
  std::string path_;
};

inline void WriteFile(const std::filesystem::path& path, const Stats1::DataTable& t, std::int64_t cases,
                      std::int64_t vars) {
  std::ofstream(path, std::ios::binary) << NativeFile::Write(t, cases, vars);
}

// Four variables of 1,000,000 cases: three of numbers and a text of 50,000 words.
inline void WriteWide(const std::filesystem::path& path) {
  constexpr std::int64_t kCases = 1000000;
  Stats1::DataTable t(15 + kCases, 4);
  const char* names[] = {"a", "b", "c", "word"};
  for (int c = 1; c <= 4; ++c) t.Set(Stats1::kNameRow, c, names[c - 1]);
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.AppendCase(1, std::to_string(i));
    t.AppendCase(2, std::to_string(i % 17));
    t.AppendCase(3, std::to_string(i % 1000) + ".25");
    std::string word;
    for (std::int64_t k = (i * 31) % 50000 + 1; k > 0; k /= 26) word += static_cast<char>('a' + k % 26);
    t.AppendCase(4, word);
  }
  t.FinishAppend();
  WriteFile(path, t, kCases, 4);
}

// Three variables of 200,000 cases: x normal (Box-Muller of a fixed sequence), g of 300
// codes, y of 200,000 distinct values.
inline void WriteCases(const std::filesystem::path& path) {
  constexpr std::int64_t kCases = 200000;
  Stats1::DataTable t(15 + kCases, 3);
  const char* names[] = {"x", "g", "y"};
  for (int c = 1; c <= 3; ++c) t.Set(Stats1::kNameRow, c, names[c - 1]);
  for (std::int64_t i = 0; i < kCases; ++i) {
    const double u = (static_cast<double>(i % 997) + 0.5) / 997, v = (static_cast<double>(i % 991) + 0.5) / 991;
    const double x = 50 + 10 * std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
    t.AppendCase(1, std::to_string(std::round(x * 1000) / 1000));
    t.AppendCase(2, std::to_string(i % 300));
    t.AppendCase(3, std::to_string((i * 7919) % kCases) + ".5");
  }
  t.FinishAppend();
  WriteFile(path, t, kCases, 3);
}

// Gives back what the heap holds unused (it would serve the road beyond the limit) and sets
// the limit `mb` megabytes beyond what the process then maps; false, said on stderr, where
// it cannot.
inline bool LimitTo(double mb) {
  // What the event loop's start does first, which the program does at start, long before a
  // limit: on a display server, the accessibility bridge looks its plugins up then.
  if (qApp) QAccessible::setRootObject(qApp);
  MemoryReuse::GiveBackFreedMemory();
  if (AddressSpaceLimit(mb).Set()) return true;
  std::fprintf(stderr, "could not set the limit\n");
  return false;
}

// Holds the address space left but `keep` bytes, as mappings that take no memory.
class Hog {
 public:
  Hog() = default;  // holding nothing
  explicit Hog(double keep) { Keep(keep); }
  // Holds, in place of what it held, the address space left but `keep` bytes.
  void Keep(double keep) {
    Free();
    const double left = MemoryReuse::AddressSpaceLeft() - keep;
    bytes_ = left > 0 ? static_cast<std::size_t>(left) / 4096 * 4096 : 0;
    if (bytes_ == 0) return;
    at_ = ::mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at_ == MAP_FAILED) at_ = nullptr;
  }
  Hog(const Hog&) = delete;
  Hog& operator=(const Hog&) = delete;
  ~Hog() { Free(); }
  void Free() {
    if (at_) ::munmap(at_, bytes_);
    at_ = nullptr;
  }

 private:
  void* at_ = nullptr;
  std::size_t bytes_ = 0;
};

// The message on show, if any, printed ("message: <text>") and closed; true when it was a
// refusal for want of memory.
inline bool ReportMessage() {
  QApplication::processEvents();
  ui::MessageWindow* m = ui::MessageWindow::Current();
  if (!m || !m->isVisible()) return false;
  const std::string text = m->messageLabel()->text().toStdString();
  std::printf("message: %s\n", text.c_str());
  std::fflush(stdout);
  m->close();
  QApplication::processEvents();
  return text.find("ran out of memory") != std::string::npos;
}

inline void ClickTab(MainWindowView& w, int page) {
  // The user's click activates the window again (a notice that closed took it along).
  QApplication::setActiveWindow(&w);
  QTabBar* bar = w.TabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  QApplication::processEvents();
}

// Chooses the procedure of this code with its variables in the role lists (no second one
// where iv is 0), as a click on the list and the role lists would.
inline void Choose(MainWindowView& w, double code, double dv, double iv) {
  ClickTab(w, MainWindow::Explore);
  const auto rows = Stats1::ProcedureRows();
  int row = 0;
  while (rows[static_cast<std::size_t>(row)].code != code) ++row;
  MainWindow::StatList.SetListIndex(row);
  MainWindow::StatSelect(row);
  // The list the user clicked holds the focus.
  if (QWidget* list = w.Widgets().WidgetOf(MainWindow::StatList)) list->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  MainWindow::DVList.AddRow({Stats1::NameOf(dv), std::to_string(static_cast<int>(dv))});
  if (iv > 0) MainWindow::IVList.AddRow({Stats1::NameOf(iv), std::to_string(static_cast<int>(iv))});
}

// A child window of the program's, by its name, and the step that opens it.
struct ChildWindowOpening {
  const char* name;
  std::function<void()> open;
};

// The child windows that take the size they are asked for: Help, the Clipboard Contents
// window, a message and the chart builder's window (with a data set open).
inline std::vector<ChildWindowOpening> ChildWindowsOfAnySize(MainWindowView& w) {
  const auto menu = [](const char* item) { return [item] { MenuHandlers::Invoke(item); }; };
  return {{"Help2", menu("HelpHelp")},
          {"DataView1", menu("EditPasteData")},
          {"Message", [&w] { ui::MessageWindow::ShowMessage(&w, QStringLiteral("Note"), QStringLiteral("Done.")); }},
          {"Window51", [] {
             MenuHandlers::Invoke("ViewCharts");
             MenuHandlers::Invoke("MenuChartPreview");
           }}};
}

// The shown window of that name (the message on show for "Message"); null where none is.
inline QWidget* ShownWindow(const std::string& name) {
  if (name == "Message") {
    QWidget* m = ui::MessageWindow::Current();
    return m && m->isVisible() ? m : nullptr;
  }
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->objectName() == QString::fromStdString(name)) return t;
  return nullptr;
}

// Ctrl+R to the control that holds the focus: the procedure in view runs. The message it
// left, if any, is printed and closed.
inline void RunByKey(MainWindowView& w) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &w, Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  ReportMessage();
}

}  // namespace limit

#pragma once
// What the limit programs that work the main window share: their notices, the files they
// open, and the user's steps they take through Qt's own key and mouse handling.
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AddressSpaceLimit.h"
#include "base/MemoryReuse.h"
#include "datafile/NativeFile.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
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

// The window's notices, answering No where they ask (not to save the data set).
class AnsweringNotices : public ui::NoticesQt {
 public:
  ui::Answer Ask(const std::string&, const std::string&, bool) override { return ui::Answer::No; }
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

}  // namespace limit

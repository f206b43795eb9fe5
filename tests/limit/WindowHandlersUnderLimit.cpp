// Runs one road of a user's handlers (buttons, menu entries, list clicks, a page's paint)
// through the main window, offscreen with Qt's own key and mouse handling, in a process
// under an address-space limit, and prints what came of it:
//   "step: <what>"     the road's last step starts,
//   "message: <text>"  a message shown (a refusal says so in words),
//   "done: <what>"     the road's command did its work,
//   "cells same" / "cells changed"  the data set's cells against those before the road,
//   "notice up" / "notice down"     the progress notice once the road ended,
//   "painted", "answered"           the window painted, and took one more key and painted,
// then quits; the process ends by itself. A process that Qt ends prints no more.
//
//   window_handlers_under_limit ROAD MB
//
// ROADs (the files: "cases" 200,000 cases of x, g and y, y of 200,000 distinct values;
// "wide" 1,000,000 cases of a, b, c and a text of 50,000 words, c of numbers with a
// decimal point, the decimal separator of the data set set to the comma):
//   save     cases open, frequencies of y (Ctrl+R), File > Save Output As, Continue
//   convert  wide open, Data > Convert Data to Locale Decimal Format, Convert
//   select   cases open, frequencies of y, then a click on another procedure of the list
//            and one on Frequencies again, whose results are brought back
//   grid     wide open, a click on the Data tab (the grid paints its cells)
//   copy     wide open, the Data tab, Data > Copy Data from Spreadsheet
//   reopen   cases open, then wide open
//   pie      cases open, View Charts, a click on Pie Chart, y in its list, Run Chart, then
//            Charts > the chart window, which draws the pie of y's 200,000 values
//   strings  texts open (300,000 cases of x and t, t of 300,000 distinct texts), Variables >
//            Recode Strings, then a click on t in the window's list, which lists its
//            categories for coding
//   scroll   the same, then the categories (300,000 rows) scrolled to the last
//   cell     the same, then a label of 32,000 characters typed into the first category's
//            cell of the code grid, and Return
//
// MB: the limit, in megabytes beyond the address space this process spans once the
// window is up and the files are written (the first file open for "reopen"); for
// "strings", "scroll" and "cell" the room left once the address space is filled up to the
// last step, the file open and the window shown under no tighter limit.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AddressSpaceLimit.h"
#include "WindowDriving.h"
#include "base/MemoryReuse.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/DataTable.h"
#include "model/NumberTexts.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "transform/Recode1.h"
#include "transform/Recode1View.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

using limit::AnsweringChooser;
using limit::AnsweringNotices;
using limit::ClickTab;
using limit::ReportMessage;
using limit::WriteFile;
using limit::WriteWide;

void WriteCases(const fs::path& path) {
  constexpr std::int64_t kCases = 200000;
  Stats1::DataTable t(15 + kCases, 3);
  const char* names[] = {"x", "g", "y"};
  for (int c = 1; c <= 3; ++c) t.Set(Stats1::kNameRow, c, names[c - 1]);
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.AppendCase(1, std::to_string(40 + i % 997 * 0.02));
    t.AppendCase(2, std::to_string(i % 300));
    t.AppendCase(3, std::to_string((i * 7919) % kCases) + ".5");
  }
  t.FinishAppend();
  WriteFile(path, t, kCases, 3);
}

// 300,000 cases of x and of t, a text of as many distinct words.
void WriteTexts(const fs::path& path) {
  constexpr std::int64_t kCases = 300000;
  Stats1::DataTable t(15 + kCases, 2);
  t.Set(Stats1::kNameRow, 1, "x");
  t.Set(Stats1::kNameRow, 2, "t");
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.AppendCase(1, std::to_string(i % 1000));
    t.AppendCase(2, "word" + std::to_string((i * 7919) % kCases));
  }
  t.FinishAppend();
  WriteFile(path, t, kCases, 2);
}

// A click on the row of this variable in the Recode window's list.
bool ClickRecodeVariable(const std::string& name) {
  Recode1View* v = Recode1View::Instance();
  auto* list = v ? v->Form().As<ui::ListBoxWidget>(Recode1::RecodeList1) : nullptr;
  if (!list) return false;
  int row = 0;
  while (row < Recode1::RecodeList1.ListCount() && Recode1::RecodeList1.Cell(row, 0) != name) ++row;
  if (row == Recode1::RecodeList1.ListCount()) return false;
  const QModelIndex at = list->model()->index(row, 0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
  QApplication::processEvents();
  return true;
}

// A fingerprint of every cell of the data set and its counts, read without making a text.
std::size_t Cells() {
  const Stats1::DataTable& t = Stats1::Array1;
  Stats1::NumberTexts::Buffer buffer;
  std::size_t h = static_cast<std::size_t>(Stats1::Count1) * 31 + static_cast<std::size_t>(Stats1::Vars);
  const auto last = static_cast<std::int64_t>(Stats1::DEnd);
  for (std::int64_t c = 1; c <= static_cast<std::int64_t>(Stats1::Vars); ++c)
    for (std::int64_t r = 0; r <= last; ++r) h = h * 1000003 ^ std::hash<std::string_view>{}(t.Cell(r, c, buffer));
  return h;
}

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// A click on this row of the Explore page's list.
void ClickListRow(MainWindowView& w, int row) {
  auto* list = w.Widgets().As<ui::ListBoxWidget>(MainWindow::StatList);
  if (!list) return;
  const QModelIndex at = list->model()->index(row, 0);
  static_cast<QAbstractItemView*>(list)->scrollTo(at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
  QApplication::processEvents();
}

// A click on the procedure of this code in the list.
void ClickProcedure(MainWindowView& w, double code) {
  const auto rows = Stats1::ProcedureRows();
  int row = 0;
  while (rows[static_cast<std::size_t>(row)].code != code) ++row;
  ClickListRow(w, row);
}

// Ctrl+R: the procedure, or the chart, in view runs.
bool RunByKey(MainWindowView& w) {
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  return ReportMessage();
}

// Frequencies of y, its variable put in the role list as a drop would.
bool Frequencies(MainWindowView& w) {
  ClickTab(w, MainWindow::Explore);
  ClickProcedure(w, 1);
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  MainWindow::DVList.AddRow({"y", "3"});
  if (QWidget* list = w.Widgets().WidgetOf(MainWindow::StatList)) list->setFocus(Qt::MouseFocusReason);
  return RunByKey(w);
}

void Trigger(MainWindowView& w, const std::string& menu, const std::string& item) {
  // The menu about to show brings its entries up to date, as it does when the user opens it.
  if (auto* m = w.menuBar()->findChild<QMenu*>(QString::fromStdString(menu))) emit m->aboutToShow();
  QAction* a = MenuActionQt(w, menu, item);
  if (!a || !a->isEnabled()) Print("no " + item);
  else a->trigger();
  QApplication::processEvents();
}

// The button of this name on a window on show.
QPushButton* Button(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible())
      if (auto* b = top->findChild<QPushButton*>(QString::fromLatin1(name)); b && b->isVisible()) return b;
  return nullptr;
}

bool Click(const char* name) {
  QPushButton* b = Button(name);
  if (!b) return false;
  QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
  QApplication::processEvents();
  return true;
}

// The Recode window's last steps once the file of texts is open: Recode Strings, then a
// click on t ("strings"), or the categories of t listed and scrolled ("scroll") or coded
// ("cell"), with the address space filled but `mb` megabytes; true where a step was refused.
bool RecodeStrings(const std::string& road, double mb) {
  bool refused = false;
  MenuHandlers::Invoke("VariableString");
  Recode1View* v = Recode1View::Instance();
  auto* codes = v ? v->Form().As<ui::ListBoxWidget>(Recode1::Codebox2) : nullptr;
  if (!v || !v->isVisible() || !codes) Print("no Recode window");
  QApplication::processEvents();
  // The categories listed first, with all the room there is, to scroll or to code.
  if (road != "strings" && (!ClickRecodeVariable("t") || ReportMessage())) Print("no categories");
  const std::string firstCode = Recode1::Codebox2.ListCount() > 0 ? Recode1::Codebox2.Cell(0, 3) : "";
  {
    limit::Hog filled(mb * (1 << 20));
    if (road == "strings") {
      Print("step: a click on t");
      if (!ClickRecodeVariable("t")) Print("no t in the list");
      refused = ReportMessage();
      if (!refused) Print("done: " + std::to_string(Recode1::Codebox2.ListCount()) + " categories");
    } else if (road == "scroll" && codes) {
      Print("step: the categories scrolled to the last");
      QScrollBar* bar = codes->verticalScrollBar();
      bar->setValue(bar->maximum());
      refused = ReportMessage();
      if (!refused) Print("done: scrolled to " + std::to_string(bar->value()));
    } else if (codes) {
      // A label of 32,000 characters typed into the first category's label cell, and
      // Return.
      Print("step: a long label");
      const QModelIndex at = codes->model()->index(0, 3);
      QTest::mouseClick(codes->viewport(), Qt::LeftButton, {}, codes->visualRect(at).center());
      QApplication::processEvents();
      if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        editor->setText(QString(32000, QLatin1Char('a')));
        QTest::keyClick(editor, Qt::Key_Return);
      } else {
        Print("no cell opened");
      }
      refused = ReportMessage();
      const std::string code = Recode1::Codebox2.Cell(0, 3);
      if (!refused && code.size() == 32000) Print("done: a label of 32000");
      if (refused && code != firstCode) Print("the cell changed");
    }
  }
  if (v) (void)v->grab();
  return refused;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string road = argc == 3 ? argv[1] : "";
  if (road != "save" && road != "convert" && road != "select" && road != "grid" && road != "copy" &&
      road != "reopen" && road != "pie" && road != "strings" && road != "scroll" && road != "cell") {
    std::fprintf(stderr, "usage: window_handlers_under_limit save|convert|select|grid|copy|reopen|pie|strings|scroll|cell MB\n");
    return 2;
  }
  const double mb = std::atof(argv[2]);
  limit::StartedAsTheProgram started(argv);
  QApplication& app = started.app;
  limit::InstallServices(std::make_unique<AnsweringNotices>(), QUILMET_RESOURCES);

  const fs::path dir = limit::FolderOfItsOwn();
  if (dir.empty()) return 2;
  const fs::path cases = dir / "cases.dcs", wide = dir / "wide.dcs", texts = dir / "texts.dcs",
                 saved = dir / "log.txt";
  ui::InstallFileChooser(std::make_unique<AnsweringChooser>(saved.string()));
  MainWindowView w;
  if (!limit::ShownActive(w)) {
    fs::remove_all(dir);
    return 2;
  }
  const bool needsWide = road == "convert" || road == "grid" || road == "copy" || road == "reopen";
  if (road == "save" || road == "select" || road == "reopen" || road == "pie") WriteCases(cases);
  if (needsWide) WriteWide(wide);
  const bool recodesStrings = road == "strings" || road == "scroll" || road == "cell";
  if (recodesStrings) WriteTexts(texts);
  // The comma is the data set's decimal separator, so Convert finds a point to change in
  // every case of c, whatever the locale.
  if (road == "convert") Stats1::SetDecimalSep(",");
  if (road == "reopen") {
    Lifecycle::OpenDocument(cases.string());
    ReportMessage();
  }

  if (!recodesStrings && !limit::LimitTo(mb)) {
    fs::remove_all(dir);
    return 2;
  }

  QTimer::singleShot(0, &w, [&] {
    std::size_t before = 0;
    bool refused = false;
    // Opens a file as the desktop hands one over, and takes the cells it left.
    auto open = [&](const fs::path& file) {
      Lifecycle::OpenDocument(file.string());
      refused = ReportMessage() || refused;
      before = Cells();
    };
    if (road == "save") {
      open(cases);
      refused = Frequencies(w) || refused;
      before = Cells();
      ClickTab(w, MainWindow::OutputLog);
      Trigger(w, "FileMenu", "FileSaveOut");
      Print("step: Continue");
      if (!Click("Continue")) Print("no Continue");
      refused = ReportMessage() || refused;
      if (!refused && fs::exists(saved)) Print("done: saved");
    } else if (road == "convert") {
      open(wide);
      ClickTab(w, MainWindow::Data);
      Trigger(w, "DataMenu1", "DataDecimal");
      Print("step: Convert");
      if (!Click("PushButton2")) Print("no Convert");
      refused = ReportMessage() || refused;
      if (!refused && Stats1::Array1.Text(16, 3) == "0,25") Print("done: converted");
      before = refused ? before : Cells();
    } else if (road == "select") {
      open(cases);
      refused = Frequencies(w) || refused;
      before = Cells();
      ClickTab(w, MainWindow::Explore);
      ClickProcedure(w, 2);
      refused = ReportMessage() || refused;
      Print("step: Frequencies again");
      ClickProcedure(w, 1);
      refused = ReportMessage() || refused;
      if (!refused) Print("done: results of " + std::to_string(MainWindow::ExploreListbox.ListCount()) + " rows");
    } else if (road == "pie") {
      open(cases);
      Trigger(w, "ViewMenu", "ViewCharts");
      int pie = 0;
      while (pie < MainWindow::StatList.ListCount() && MainWindow::StatList.Cell(pie, 0) != "Pie Chart") ++pie;
      ClickListRow(w, pie);
      refused = ReportMessage() || refused;
      MainWindow::DVList.DeleteAllRows();
      MainWindow::DVList.AddRow({"y", "3"});
      Trigger(w, "RunMenu", "RunMenuChart");
      refused = ReportMessage() || refused;
      Print("step: the chart window");
      Trigger(w, "MenuChart", "MenuChartPreview");

      refused = ReportMessage() || refused;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible() && top->windowTitle() == QStringLiteral("Chart Options")) {
          (void)top->grab();
          if (!refused) Print("done: chart window");
        }
    } else if (recodesStrings) {
      open(texts);
      refused = RecodeStrings(road, mb) || refused;
    } else if (road == "grid") {
      open(wide);
      if (!refused) {
        Print("step: the Data tab");
        ClickTab(w, MainWindow::Data);
        refused = ReportMessage();
        (void)w.grab();  // the grid's cells painted
        if (!refused) Print("done: " + std::to_string(static_cast<long long>(Stats1::Count1)) + " cases");
      }
    } else if (road == "copy") {
      open(wide);
      ClickTab(w, MainWindow::Data);
      Print("step: Copy Data");
      Trigger(w, "DataMenu1", "EditCopyData");
      refused = ReportMessage() || refused;
      if (!refused) Print("done: copied");
    } else {
      before = Cells();
      const double count = Stats1::Count1;
      Print("step: the second open");
      Lifecycle::OpenDocument(wide.string());
      refused = ReportMessage();
      if (!refused) Print("done: " + std::to_string(static_cast<long long>(Stats1::Count1)) + " cases");
      else if (Stats1::Count1 != count) Print("the data set before was lost");
      ClickTab(w, MainWindow::Data);
    }
    if (refused) Print(Cells() == before ? "cells same" : "cells changed");
    Print(Tools1::Load1Active ? "notice up" : "notice down");
    (void)w.grab();
    Print("painted");
    // One more key: the next page by the keyboard, painted.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(w.TabBar(), Qt::Key_Right);
    QApplication::processEvents();
    ReportMessage();
    (void)w.grab();
    Print("answered");
    QApplication::quit();
  });
  const int status = app.exec();
  fs::remove_all(dir);
  return status;
}

// A message given during a long run, a refusal above all, stands over the main window and
// is still on show after the run's progress notice has closed: a data file refused near its
// end, opened from the desktop or appended, a procedure and a chart refused on many cases, a
// save that fails and a paste that ends with a note.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "core/FileTestSupport.h"
#include "datafile/DataSaver.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "transform/SplitData.h"
#include "ui/MessageWindow.h"
#include "ui/ProgressNoticeWidget.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

// The program's notices, which also keep whether the progress notice was put up.
class WatchedNotices : public ui::NoticesQt {
 public:
  bool noticeShown = false;
  void Progress(bool show, const std::string& text) override {
    noticeShown = noticeShown || show;
    NoticesQt::Progress(show, text);
  }
};

class LongRunMessages : public ::testing::Test {
 protected:
  // Every test starts from the modules' start values and no installed commands (the
  // suite's listener); the file chooser and the clipboard are the recording ones.
  void SetUp() override {
    services.Install();
    dir = fs::temp_directory_path() /
          ("quilmet-longrun-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (ui::MessageWindow* m = ui::MessageWindow::Current()) m->okButton()->click();
    ui::ProgressNoticeWidget::CloseNotice();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    fs::remove_all(dir);
  }

  // The program's own notices from here on; the window shown and active over them.
  void ShowWindow(MainWindowView& w) {
    auto n = std::make_unique<WatchedNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    w.show();
    w.activateWindow();
    QApplication::processEvents();
  }

  // cases cases of vars numeric variables v1, v2, ...
  static Stats1::DataTable Cases(std::int64_t cases, int vars) {
    Stats1::DataTable t(15 + cases, std::max(vars + 1, 60));
    for (int c = 1; c <= vars; ++c) {
      t.Set(Stats1::kNameRow, c, "v" + std::to_string(c));
      for (std::int64_t r = 0; r < cases; ++r) t.Set(16 + r, c, std::to_string((r * (c + 2)) % 7));
    }
    return t;
  }
  // The same as the data set, in the window's grid and lists.
  static void InstallCases(std::int64_t cases, int vars) {
    Stats1::InstallDataSet(Cases(cases, vars), static_cast<double>(cases), vars);
    DataPage::DataSetReplaced();
    Tools1::DataChanged = false;
  }

  // A native data file of cases x vars, damaged as the edit says.
  std::string DamagedFile(std::int64_t cases, int vars, const std::function<void(std::string&)>& damage) const {
    const std::string path = (dir / "panel.dcs").string();
    Stats1::DataTable t = Cases(cases, vars);
    std::string error;
    EXPECT_TRUE(DataSaver::SaveToPath(t, static_cast<double>(cases), vars, path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    damage(text);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }

  // The run put up the progress notice, which is gone; its message is on show over the
  // main window, with the title and the words given.
  void ExpectMessageOverWindow(MainWindowView& w, const std::string& title, const std::string& words) const {
    EXPECT_TRUE(notices->noticeShown) << "the run showed no progress notice";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(ui::ProgressNoticeWidget::Current(), nullptr);
    ui::MessageWindow* m = ui::MessageWindow::Current();
    ASSERT_NE(m, nullptr) << "no message on show; it should say: " << words;
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->parentWidget(), &w);
    EXPECT_EQ(m->titleLabel()->text().toStdString(), title);
    EXPECT_NE(m->messageLabel()->text().toStdString().find(words), std::string::npos)
        << m->messageLabel()->text().toStdString();
    m->okButton()->click();
  }

  testsupport::RecordingServices services;
  WatchedNotices* notices = nullptr;
  fs::path dir;
};

// Announces one case more than the file holds.
void OneCaseMore(std::string& text) { text.replace(0, text.find(' '), "3001"); }
// Ends the last line with one cell too many.
void OneCellTooMany(std::string& text) { text.insert(text.size() - 1, "9\x01"); }

TEST_F(LongRunMessages, AFileRefusedNearItsEndSaysWhyAfterTheNoticeCloses) {
  struct Case {
    const char* road;
    void (*damage)(std::string&);
    const char* words;
  } cases[] = {
      {"desktop", OneCaseMore, "The file is incomplete: its first line announces 3001 cases, but it holds only 3000."},
      {"desktop", OneCellTooMany, "holds 11 cells, but its first line announces 10 variables."},
      {"append", OneCaseMore, "The file is incomplete: its first line announces 3001 cases, but it holds only 3000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.road) + ": " + c.words);
    MainWindowView w;
    ShowWindow(w);
    InstallCases(40, 2);
    const std::string path = DamagedFile(3000, 10, c.damage);
    if (std::string(c.road) == "desktop") {
      EXPECT_FALSE(Lifecycle::OpenDocument(path));
    } else {
      services.chooser->answers = {path};
      Tools1::OpenSys2();
    }
    ExpectMessageOverWindow(w, "File Error", c.words);
    EXPECT_EQ(Stats1::Count1, 40);  // the data set is the one there was
  }
}

TEST_F(LongRunMessages, ARunRefusedOnManyCasesSaysWhyAfterTheNoticeCloses) {
  MainWindowView w;
  ShowWindow(w);
  InstallCases(60000, 2);
  // Crosstabulation with a row variable and no column variable.
  const auto rows = Stats1::ProcedureRows();
  int xtab = 0;
  while (rows[static_cast<std::size_t>(xtab)].code != 3) ++xtab;
  MainWindow::StatList.SetListIndex(xtab);
  MainWindow::StatSelect(xtab);
  MainWindow::DVList.AddRow({Stats1::NameOf(1), "1"});
  ASSERT_TRUE(MenuHandlers::Invoke("RunMenuProc"));
  ExpectMessageOverWindow(w, "Procedure Help", "No variable has been selected for Column.");

  // A scatter chart of a variable against itself.
  MenuHandlers::Invoke("ViewCharts");
  ASSERT_TRUE(Tools1::ChartOn);
  MainWindow::StatList.SetListIndex(8);
  MainWindow::StatSelect(8);
  ASSERT_EQ(ChartsModule::ChartProc, 9);
  MainWindow::DVList.DeleteAllRows();
  MainWindow::DVList.AddRow({Stats1::NameOf(1), "1"});
  MainWindow::IVList.DeleteAllRows();
  MainWindow::IVList.AddRow({Stats1::NameOf(1), "1"});
  notices->noticeShown = false;
  ASSERT_TRUE(MenuHandlers::Invoke("RunMenuChart"));
  ExpectMessageOverWindow(w, "", "The X axis variable must be different than the Y variable.");
}

TEST_F(LongRunMessages, ASaveOrAPasteOfManyCellsSaysItsWordAfterTheNoticeCloses) {
  MainWindowView w;
  ShowWindow(w);
  InstallCases(3000, 10);
  services.chooser->answers = {(dir / "no such folder" / "panel.dcs").string()};
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  MenuHandlers::Invoke("FileSystemSave");
  ExpectMessageOverWindow(w, "Export Error", DataSaver::kCreateErrorText);

  // Numbers written with a decimal comma, read as text under the decimal point.
  std::ostringstream text;
  text << "share\tcount\n";
  for (int r = 0; r < 12000; ++r) text << r % 10 << ",5\t" << r << "\n";
  notices->noticeShown = false;
  EXPECT_TRUE(Tools1::GridPaste3(text.str()));
  ExpectMessageOverWindow(w, "", "The variable share holds numbers written with \",\" as the decimal mark.");
}

}  // namespace

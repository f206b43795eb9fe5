// A new user's first session, offscreen, through the window's menus: open a data
// file, see it on the Data page, read the output log, save the log and read it back,
// save the data under a new name, export it as tab and comma text, and quit through
// the save prompts.
#include <gtest/gtest.h>

#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/MemoryReuse.h"
#include "common/UnderLimit.h"
#include "core/FileTestSupport.h"
#include "datafile/DataLoader.h"
#include "datafile/DataSaver.h"
#include "dialogs/DataWindowsQt.h"
#include "limit/AddressSpaceLimit.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/FileCommandsQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "output/OutputLogPageWidget.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "procedures/Dispatch.h"
#include "ui/Services.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

class FileCommandsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::Routines = {};
    MenuHandlers::Clear();
    testsupport::RecordingServices services;
    services.Install();
    notices = services.notices;
    chooser = services.chooser;
    dir = fs::temp_directory_path() /
          ("quilmet-session-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    fs::remove_all(dir);
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // Chooses a menu entry as the user would.
  static void Choose(MainWindowView& w, const char* menu, const char* item) {
    QAction* a = MenuActionQt(w, menu, item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
    QApplication::processEvents();
  }

  // The session's reports: the user picks Frequencies, then Descriptives, puts age in
  // the role list and runs each from the Run menu.
  static void RunReports(MainWindowView& w, OutputLogPageWidget& page) {
    using namespace listinput;
    w.TabBar()->setCurrentIndex(MainWindow::Explore);
    QApplication::processEvents();
    for (double code : {1.0, 2.0}) {
      PickProcedure(w, code);
      ASSERT_EQ(Stats1::StatProc, code);
      Assign(w, 0, MainWindow::DVList, QStringLiteral("age"));
      ASSERT_EQ(MainWindow::DVList.ListCount(), 1);
      Choose(w, "RunMenu", "RunMenuProc");
    }
    page.refresh();
  }

  static Stats1::DataTable Read(const std::string& path) {
    DataLoader::Options o;
    o.road = DataLoader::Road::Drop;
    o.path = path;
    o.useNotices = false;
    DataLoader::Result r = DataLoader::Load(o);
    EXPECT_TRUE(r.ok) << path;
    return std::move(r.table);
  }

  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  fs::path dir;
};

}  // namespace

TEST_F(FileCommandsEndToEnd, AFirstSession) {
  // The user's data file.
  const std::vector<std::vector<std::string>> cases = {{"34", "Lyon, Rhône"}, {"27", "Nice"}, {"51", "Metz"}};
  Stats1::DataTable t(18, 2);
  t.Set(15, 1, "age");
  t.Set(15, 2, "town");
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) t.Set(16 + r, 1 + c, cases[r][c]);
  const std::string original = Path("survey.dcs");
  ASSERT_TRUE(DataSaver::SaveToPath(t, 3, 2, original));

  MainWindowView w;
  w.show();
  QApplication::processEvents();

  // Open it and see it on the Data page.
  chooser->answers = {original};
  Choose(w, "FileMenu", "FileSystemOpen");
  EXPECT_EQ(w.windowTitle(), QStringLiteral("survey.dcs"));
  w.TabBar()->setCurrentIndex(MainWindow::Data);
  QApplication::processEvents();
  auto* grid = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->isVisible());
  DataGridModel* model = grid->GridModel();
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("town"));
  EXPECT_EQ(model->data(model->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("Lyon, Rhône"));
  EXPECT_EQ(MainWindow::Status2.Text(), "3 Records");
  EXPECT_EQ(MainWindow::VarList.ListCount(), 2);

  // The reports reach the output log; the user reads the first.
  auto* log = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"));
  ASSERT_NE(log, nullptr);
  RunReports(w, *log);
  w.TabBar()->setCurrentIndex(MainWindow::OutputLog);
  QApplication::processEvents();
  const QAbstractItemModel* entries = log->entryList()->model();
  ASSERT_EQ(entries->rowCount(), 2);
  const QModelIndex first = entries->index(0, 0);
  EXPECT_EQ(first.data(), QStringLiteral("Freq-age"));
  EXPECT_EQ(entries->index(1, 0).data(), QStringLiteral("Desc-age"));
  emit log->entryList()->clicked(first);
  // R: table(c(34, 27, 51)): each age once, a third of the cases.
  EXPECT_TRUE(log->textArea()->toPlainText().contains(
      QStringLiteral("27                              1          33.33           33.33")));

  // Save the whole log through the save options, then start afresh and read it back.
  Choose(w, "FileMenu", "FileSaveOut");
  QDialog* options = Options1WindowOf(w);
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->isVisible());
  EXPECT_EQ(options->windowTitle(), QStringLiteral("Save Options"));
  options->findChild<QRadioButton*>(QStringLiteral("All"))->click();
  chooser->answers = {Path("session.txt")};
  options->findChild<QPushButton*>(QStringLiteral("Continue"))->click();
  QApplication::processEvents();
  EXPECT_FALSE(options->isVisible());
  EXPECT_FALSE(Tools1::OutputChanged);
  // A later report, not saved: opening the saved log asks first, then replaces the log.
  Stats1::Out1 = "later";
  Tools1::LogOutput2("Later");
  log->refresh();
  ASSERT_EQ(entries->rowCount(), 3);
  notices->answers = {ui::Answer::No};
  chooser->answers = {Path("session.txt")};
  Choose(w, "FileMenu", "FileOpenOut");
  EXPECT_EQ(notices->shown.back().kind, "ask");
  ASSERT_EQ(entries->rowCount(), 2);
  EXPECT_EQ(entries->index(1, 0).data(), QStringLiteral("Desc-age"));

  // Save the data under a new name and read it back identical.
  w.TabBar()->setCurrentIndex(MainWindow::Data);
  chooser->answers = {Path("survey-copy.dcs")};
  Choose(w, "FileMenu", "FileSystemSave");
  EXPECT_EQ(w.windowTitle(), QStringLiteral("survey-copy.dcs"));
  const Stats1::DataTable copy = Read(Path("survey-copy.dcs"));
  for (int r = 15; r <= 18; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(copy.Text(r, c), t.Text(r, c)) << r << "," << c;

  // Export as tab and comma text; both read back as the same table.
  chooser->answers = {Path("survey.txt"), Path("survey.csv")};
  Choose(w, "FileMenu", "FileExport");
  Choose(w, "FileMenu", "FileExport2");
  for (const auto& [file, sep] : {std::pair("survey.txt", '\t'), std::pair("survey.csv", ',')}) {
    std::string text;
    ASSERT_TRUE(FileIO::ReadFile(Path(file), text)) << file;
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(testsupport::ReadStrict(text, sep, rows)) << file;
    ASSERT_EQ(rows.size(), 4u) << file;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"age", "town"}));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r + 1], cases[r]) << file;
  }

  // Quit with unsaved data and output: Cancel keeps the window; No to both quits.
  Stats1::SetCell(16, 1, "35");
  Stats1::Out1 = "note";
  Tools1::LogOutput2("Note");
  notices->answers = {ui::Answer::Cancel};
  Choose(w, "FileMenu", "FileQuit");
  EXPECT_TRUE(w.isVisible());
  notices->answers = {ui::Answer::No, ui::Answer::No};
  notices->shown.clear();
  Choose(w, "FileMenu", "FileQuit");
  EXPECT_FALSE(w.isVisible());
  ASSERT_EQ(notices->shown.size(), 2u);
  EXPECT_EQ(notices->shown[0].text, "Do you want to save changes to the data?");
  EXPECT_EQ(notices->shown[1].text, "Do you want to save the output?");
}

TEST_F(FileCommandsEndToEnd, CutOnTheOutputLogTakesTheSelectionShownInTheTextArea) {
  MainWindowView w;
  w.show();
  auto* log = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"));
  ASSERT_NE(log, nullptr);
  Stats1::Out1 = "alpha beta";
  Tools1::LogOutput2("Entry");
  MainWindow::Output.SetText("alpha beta");
  log->refresh();
  w.TabBar()->setCurrentIndex(MainWindow::OutputLog);
  QApplication::processEvents();
  // The user selects "alpha " and clicks the toolbar's Cut (its command, whatever the
  // toolbar's enabling rules say of the item).
  QTextCursor c = log->textArea()->textCursor();
  c.setPosition(0);
  c.setPosition(6, QTextCursor::KeepAnchor);
  log->textArea()->setTextCursor(c);
  ASSERT_TRUE(ToolbarCommands::Run("CutButton"));
  QApplication::processEvents();
  EXPECT_EQ(ui::TheClipboard().Text(), "alpha ");
  EXPECT_EQ(log->textArea()->toPlainText(), QStringLiteral("beta"));
}

// Qt ends the process when one of its allocations fails: under an address-space limit
// that leaves too little room for the whole log inside Qt, the area shows a line that says
// so and the log's last lines, to read only, and the place of a selection there is its
// place in the log, which the Edit commands take.
TEST_F(FileCommandsEndToEnd, ALogTooLargeForTheRoomLeftShowsItsLastLinesToReadOnly) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  MainWindowView w;
  w.show();
  auto* log = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"));
  ASSERT_NE(log, nullptr);
  w.TabBar()->setCurrentIndex(MainWindow::OutputLog);
  QApplication::processEvents();
  // 100,000 lines, some with a character beyond one UTF-16 unit: "\xF0\x9D\x9B\x91" is one.
  std::string text = "first\n";
  for (int i = 1; i < 100000; ++i) text += (i % 2 ? "line " : "\xF0\x9D\x9B\x91 ") + std::to_string(i) + "\n";
  text += "last";
  Stats1::Out1 = "first";
  Tools1::LogOutput2("Entry");
  MainWindow::Output.SetText(text);
  // What the heap holds unused, after the tests before, would serve the area beyond the limit.
  // (The room a repaint of the window keeps back, 20 MB on the tests' screens, is held within
  // it: the area's room is what is left beside that.)
  MemoryReuse::GiveBackFreedMemory();
  limit::AddressSpaceLimit room(64);
  ASSERT_TRUE(room.Set());
  log->refresh();
  QApplication::processEvents();
  room.Lift();
  const QPlainTextEdit& area = *log->textArea();
  const QTextDocument& doc = *area.document();
  EXPECT_EQ(doc.firstBlock().text(),
            QStringLiteral("Too little memory left for the whole log: its last lines, to read only."));
  EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("last"));
  ASSERT_GT(doc.blockCount(), 3);
  EXPECT_LT(doc.blockCount(), 100000);
  EXPECT_TRUE(area.isReadOnly());
  // The user selects the second shown line by keys and cuts it: the log loses that line.
  const std::string line = doc.firstBlock().next().next().text().toStdString();
  QPlainTextEdit* edit = log->textArea();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_Down);
  QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
  ASSERT_TRUE(ToolbarCommands::Run("CutButton"));
  QApplication::processEvents();
  EXPECT_EQ(ui::TheClipboard().Text(), line);
  const std::size_t at = text.find("\n" + line + "\n");
  ASSERT_NE(at, std::string::npos) << line;
  EXPECT_EQ(MainWindow::Output.SharedText().str(), text.erase(at + 1, line.size()));
#endif
}

// Whichever road brought the data set in, Data File Information shows its attributes as six
// lines, each label padded to 17 characters, with a blank line after the size and the
// variables, in a label tall enough for all of them.
TEST_F(FileCommandsEndToEnd, EveryRoadShowsTheFileAttributesAsSixLines) {
  Stats1::DataTable t(17, 1);
  t.Set(15, 1, "age");
  t.Set(16, 1, "34");
  const std::string native = Path("survey.dcs");
  ASSERT_TRUE(DataSaver::SaveToPath(t, 1, 1, native));
  const std::string text = Path("towns.csv");
  {
    std::ofstream(text, std::ios::binary) << "town,size\nLyon,3\nNice,2\n";
  }
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  const std::vector<std::pair<std::string, std::function<void()>>> roads = {
      {"open", [&] { chooser->answers = {native}; Choose(w, "FileMenu", "FileSystemOpen"); }},
      {"import", [&] { chooser->answers = {text}; Choose(w, "FileMenu", "FileImport2"); }},
      {"sample", [&] { Choose(w, "DataMenu", "DataMenuCarotid"); }},
  };
  const std::vector<std::string> labels = {"File Name:", "File Size:", "", "Observations:", "Variables:", "",
                                           "Created:", "Created by:"};
  for (const auto& [road, open] : roads) {
    SCOPED_TRACE(road);
    Tools1::DataChanged = false;
    open();
    ASSERT_FALSE(Tools1::DataFileInfo.empty());
    Choose(w, "FileMenu", "FileInfo");
    QDialog* d = OpenDataWindow(&w, "ProjectNotes");
    ASSERT_NE(d, nullptr);
    auto* info = d->findChild<QLabel*>(QStringLiteral("StaticText2"));
    ASSERT_NE(info, nullptr);
    const QStringList lines = info->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), qsizetype(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const QString line = lines[qsizetype(i)];
      if (labels[i].empty()) {
        EXPECT_TRUE(line.isEmpty()) << line.toStdString();
        continue;
      }
      EXPECT_TRUE(line.startsWith(QString::fromStdString(labels[i]).leftJustified(17))) << line.toStdString();
      EXPECT_GT(line.size(), 17) << line.toStdString();
    }
    for (qsizetype i = qsizetype(labels.size()); i < lines.size(); ++i) EXPECT_TRUE(lines[i].isEmpty());
    EXPECT_FALSE(info->text().contains(QLatin1Char('\r')));
    EXPECT_GE(info->height(), 8 * info->fontMetrics().lineSpacing());
    d->close();
    QApplication::processEvents();
  }
}

// Every command that replaces the data set from a file asks about unsaved data first, before
// its file dialog, as File > Open does: Cancel there opens no dialog, No goes on to it, and a
// dialog cancelled then leaves the data set. The real dialog names its file types in words.
TEST_F(FileCommandsEndToEnd, ImportsAskAboutUnsavedDataBeforeTheirFileDialogAsOpenDoes) {
  Stats1::DataTable t(18, 1);
  t.Set(15, 1, "age");
  t.Set(16, 1, "34");
  t.Set(17, 1, "51");
  const std::string native = Path("survey.dcs");
  ASSERT_TRUE(DataSaver::SaveToPath(t, 2, 1, native));
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  chooser->answers = {native};
  Choose(w, "FileMenu", "FileSystemOpen");
  const double cases = Stats1::Count1;
  ASSERT_GT(cases, 0);
  for (const char* item : {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3"}) {
    for (ui::Answer answer : {ui::Answer::Cancel, ui::Answer::No}) {
      SCOPED_TRACE(std::string(item) + (answer == ui::Answer::No ? " No" : " Cancel"));
      Tools1::DataChanged = true;
      notices->shown.clear();
      notices->answers = {answer};
      chooser->asked.clear();
      chooser->answers = {std::nullopt};
      Choose(w, "FileMenu", item);
      int questions = 0;
      for (const auto& s : notices->shown) questions += s.kind == "ask";
      EXPECT_EQ(questions, 1);
      EXPECT_EQ(chooser->asked.size(), answer == ui::Answer::Cancel ? 0u : 1u);
      EXPECT_EQ(Stats1::Count1, cases);
      EXPECT_TRUE(Tools1::DataChanged);
    }
  }

  ui::InstallFileChooser(std::make_unique<ui::FileChooserQt>());
  Tools1::DataChanged = false;
  const std::pair<const char*, QStringList> dialogs[] = {
      {"FileImport2", {"Comma-delimited text (*.csv)", "All files (*)"}},
      {"FileImport1",
       {"Comma-delimited text (*.csv)", "Tab-delimited text (*.txt *.tsv *.dat *.tab)", "All files (*)"}},
      {"FileSystemOpen", {"Quilmet data file (*.dcs)", "All files (*)"}},
  };
  for (const auto& [item, expected] : dialogs) {
    QStringList seen;
    QTimer::singleShot(0, [&seen] {
      if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        seen = d->nameFilters();
        d->reject();
      }
    });
    Choose(w, "FileMenu", item);
    EXPECT_EQ(seen, expected) << item;
  }
  EXPECT_EQ(Stats1::Count1, cases);
}

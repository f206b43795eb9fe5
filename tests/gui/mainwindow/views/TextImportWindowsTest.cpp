// Outside data through the window, offscreen: a comma file from the File menu feeds
// Frequencies, a ";" file comes through the import window without names, an HTML
// table through the paste window; both windows grabbed in light and dark.
#include <gtest/gtest.h>

#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabBar>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/FileTestSupport.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/DataImportWindow.h"
#include "mainwindow/views/DataView1Window.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/MenuBar1.h"
#include "procedures/Dispatch.h"
#include "ui/FormWidget.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

// Fixture for tests that drive the real main window while canned services stand in for the
// desktop: a test sets the chooser's answers or the clipboard's text, works the menus and buttons,
// then reads the data set, the log or the notices.
class TextImportWindowsTest : public ::testing::Test {
 protected:
  // The data set, the menu handlers and the routines are global and outlast a test, so each test
  // begins by resetting them. The services go in before a test builds its window.
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::Routines = {};
    MenuHandlers::Clear();
    services.Install();
    // The process id keeps two runs at the same time out of each other's folder. Tests within one
    // process share the name, which works because TearDown removes the folder.
    dir = fs::temp_directory_path() / ("quilmet-text-windows-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  // Runs after the test body has ended, so a window local to the test is already destroyed when
  // the handlers and routines are cleared.
  void TearDown() override {
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // Binary mode writes line ends and UTF-8 bytes exactly as given. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before its path is
    // returned.
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // A failed ASSERT here leaves only this helper and the test body runs on, so callers check the
  // outcome themselves. A disabled action would ignore trigger() silently, hence the check before
  // it.
  static void Choose(MainWindowView& w, const char* menu, const char* item) {
    QAction* a = MenuActionQt(w, menu, item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
    QApplication::processEvents();
  }
  // Finds the button that shows a model control through the window's form. It is a template
  // because the import and paste windows are separate classes that each offer Form().
  template <class Window>
  static void Press(Window* w, ui::Control& c) {
    auto* b = w->Form().template As<QAbstractButton>(c);
    ASSERT_NE(b, nullptr) << c.Name();
    // The click may close the window, as the import and paste buttons do, so neither w nor b is
    // used after it.
    b->click();
    QApplication::processEvents();
  }
  // The window in both palettes, to look at.
  static void Grab(QWidget* w, const char* name) {
    // The palette belongs to the whole application, so the one in force is kept and put back at
    // the end; otherwise later windows would stay dark.
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
      QPalette p = light;
      if (dark) {
        p.setColor(QPalette::Window, QColor(45, 45, 45));
        p.setColor(QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(QPalette::Base, QColor(30, 30, 30));
        p.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
        p.setColor(QPalette::Text, QColor(230, 230, 230));
        p.setColor(QPalette::Button, QColor(60, 60, 60));
        p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
      }
      QApplication::setPalette(p);
      QApplication::processEvents();
      // The pictures go to the general temp folder, not to dir, so they are still there after
      // TearDown. Nothing checks them.
      w->grab().save(QDir::tempPath() + QStringLiteral("/quilmet-%1-%2.png").arg(name, dark ? "dark" : "light"));
    }
    QApplication::setPalette(light);
  }

  testsupport::RecordingServices services;
  fs::path dir;
};

}  // namespace

TEST_F(TextImportWindowsTest, ACommaFileFromTheFileMenuFeedsFrequencies) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  // The answer must be set before the menu item asks for a file. The quoted town holds the
  // separator and a two-byte UTF-8 letter, so it tests quoting and encoding together.
  services.chooser->answers = {Write("towns.csv", "town,size\n\"Lyon, Rh\xC3\xB4ne\",3\nNice,2\n\"Lyon, Rh\xC3\xB4ne\",1\n")};
  Choose(w, "FileMenu", "FileImport2");
  ASSERT_EQ(Stats1::Count1, 3);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("towns.csv"));
  EXPECT_TRUE(Tools1::DataChanged);

  using namespace listinput;
  w.TabBar()->setCurrentIndex(MainWindow::Explore);
  QApplication::processEvents();
  PickProcedure(w, 1.0);
  Assign(w, 0, MainWindow::DVList, QStringLiteral("town"));
  ASSERT_EQ(MainWindow::DVList.ListCount(), 1);
  Choose(w, "RunMenu", "RunMenuProc");
  ASSERT_EQ(Stats1::LogListCount, 1);
  const std::string& report = Stats1::LogArray[0];
  // A reader that split at the quoted comma would leave "Lyon" and "Rhône" in different columns,
  // and this text would not appear in one piece.
  EXPECT_NE(report.find("Lyon, Rh\xC3\xB4ne"), std::string::npos) << report;
  EXPECT_NE(report.find("Nice"), std::string::npos);
}

TEST_F(TextImportWindowsTest, ASemicolonFileThroughTheImportWindowWithoutNames) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  services.chooser->answers = {Write("plain.txt", "1;\"a;b\";3\n4;c;6\n7;d;9\n")};
  Choose(w, "FileMenu", "FileImport3");
  auto* win = DataImportWindow::Instance();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->isVisible());
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Import Delimited Text Data"));
  auto* names = win->Form().As<QAbstractButton>(DataImport::CheckBox1);
  EXPECT_FALSE(names->isChecked());  // the first line reads as numbers
  Grab(win, "import-opened");

  Press(win, DataImport::ImportOp[3]);
  auto* field = win->Form().As<QLineEdit>(DataImport::DataImportT2);
  ASSERT_TRUE(field->isEnabled());
  // The event carries the text ";" as well as the key code, because a line edit inserts the
  // event's text. sendEvent delivers it before returning.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Semicolon, Qt::NoModifier, QStringLiteral(";"));
  QApplication::sendEvent(field, &key);
  QApplication::processEvents();
  EXPECT_EQ(DataImport::Delimit11, ";");
  // Headings count from 0 while the made-up names count from 1, so column 2 is V3.
  EXPECT_EQ(DataImport::DataImportGrid1.Heading(2), "V3");
  EXPECT_EQ(DataImport::DataImportGrid1.Cell(0, 1), "a;b");
  Grab(win, "import-preview");

  Press(win, DataImport::PushButton1);
  EXPECT_EQ(DataImportWindow::Instance(), nullptr);
  ASSERT_EQ(Stats1::Vars, 3);
  // Three records from three lines: the first line stayed data. Taken as names, it would have left
  // two.
  ASSERT_EQ(Stats1::Count1, 3);
  // Row 15 of the array holds the variable names and the cases start at row 16, with columns
  // counted from 1. So (16, 2) is the second field of the first line.
  EXPECT_EQ(Stats1::Array1.Text(15, 1), "V1");
  EXPECT_EQ(Stats1::Array1.Text(16, 2), "a;b");
  EXPECT_EQ(w.windowTitle(), QStringLiteral("plain.txt"));
}

TEST_F(TextImportWindowsTest, AnHtmlTableThroughThePasteWindow) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  w.TabBar()->setCurrentIndex(MainWindow::Data);
  QApplication::processEvents();
  // The plain text has one cell to a line and has lost the table's shape; only the HTML still
  // tells that there are two columns.
  services.clipboard->text = "Name\nScore\nAnn Lee\n007\nBo\n12\n";
  services.clipboard->html =
      "<table><tr><th>Name</th><th>Score</th></tr><tr><td>Ann Lee</td><td>007</td></tr>"
      "<tr><td>Bo</td><td>12</td></tr></table>";
  Choose(w, "DataMenu1", "EditPasteData");
  auto* win = DataView1Window::Instance();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->isVisible());
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Clipboard Contents"));
  auto* text = win->Form().As<QPlainTextEdit>(DataView1::ViewText);
  // The tabs show that the HTML was used: the plain text alone would give six lines of one field.
  EXPECT_EQ(text->toPlainText(), QStringLiteral("Name\tScore\nAnn Lee\t007\nBo\t12\n"));
  Grab(win, "paste-text");
  Press(win, DataView1::ExampleButton);
  Press(win, DataView1::PushButton4);
  EXPECT_EQ(win->height(), DataView1::kAdjustedHeight);
  Grab(win, "paste-example");
  // The second press comes before the paste, and the records checked below are the clipboard's,
  // not the example's.
  Press(win, DataView1::ExampleButton);

  Press(win, DataView1::PushButton2);
  EXPECT_EQ(DataView1Window::Instance(), nullptr);
  ASSERT_EQ(Stats1::Count1, 2);
  EXPECT_EQ(Stats1::Array1.Text(15, 1), "Name");
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "Ann Lee");
  // The leading zeros survive, so the value is kept as text and not turned into 7.
  EXPECT_EQ(Stats1::Array1.Text(16, 2), "007");
  EXPECT_EQ(MainWindow::Status2.Text(), "2 Records");
  EXPECT_EQ(services.clipboard->text, "Name\nScore\nAnn Lee\n007\nBo\n12\n");
}

TEST_F(TextImportWindowsTest, TheSystemClipboardHandsOverItsRichText) {
  ui::ClipboardQt clip;
  // Not deleted here, because the system clipboard takes ownership in setMimeData.
  auto* data = new QMimeData;
  data->setText(QStringLiteral("a\nb\n"));
  data->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 a\\cell b\\cell\\row}"));
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_EQ(clip.Rtf(), "{\\rtf1 a\\cell b\\cell\\row}");
  EXPECT_EQ(clip.Text(), "a\nb\n");
}

TEST_F(TextImportWindowsTest, TextDroppedOnTheGridComesUpInThePasteWindow) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  auto* grid = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
  ASSERT_NE(grid, nullptr);
  QMimeData dropped;
  dropped.setText(QStringLiteral("age\nsex\n31\n1\n45\n2\n"));
  // Calls the grid's drop handler directly, so no drag has to be simulated.
  grid->Grid()->onDrop(&dropped);
  QApplication::processEvents();
  auto* win = DataView1Window::Instance();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Tools1::DropData);
  // A one-column list regrouped two to a row, then pasted.
  Press(win, DataView1::PushButton4);
  DataView1::TextField1.SetText("2");
  QApplication::processEvents();  // the field shows its model's text as the event loop turns
  EXPECT_EQ(win->Form().As<QLineEdit>(DataView1::TextField1)->text(), QStringLiteral("2"));
  // Six lines of one field, two to a row, become three rows: the names and two cases. Row 17
  // checked below is thus the second case, 45.
  Press(win, DataView1::PushButton3);
  EXPECT_EQ(win->Form().As<QPlainTextEdit>(DataView1::ViewText)->toPlainText(),
            QStringLiteral("age\tsex\n31\t1\n45\t2\n"));
  EXPECT_FALSE(Tools1::DropData);
  Press(win, DataView1::PushButton2);
  ASSERT_EQ(Stats1::Vars, 2);
  EXPECT_EQ(Stats1::Count1, 2);
  EXPECT_EQ(Stats1::Array1.Text(17, 1), "45");
}

// A clipboard of a million columns on two lines, as another program hands it over: the
// preview holds each line only as far as it shows it (cut, marked, read only), the window
// keeps the whole text, and Continue has the reader refuse it in its own words.
TEST_F(TextImportWindowsTest, AMillionColumnsArePreviewedInPartAndRefusedByTheReader) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  w.TabBar()->setCurrentIndex(MainWindow::Data);
  QApplication::processEvents();
  std::string names, values;
  for (int c = 0; c < 1000000; ++c) {
    // The tab goes before each field but the first, so there is no trailing empty field and the
    // count is exactly 1,000,000.
    if (c) names += '\t', values += '\t';
    names += "v" + std::to_string(c);
    values += std::to_string(c % 997);
  }
  const std::string clip = names + "\n" + values + "\n";
  services.clipboard->text = clip;
  Choose(w, "DataMenu1", "EditPasteData");
  auto* win = DataView1Window::Instance();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->isVisible());
  auto* text = win->Form().As<QPlainTextEdit>(DataView1::ViewText);
  const QString shown = text->toPlainText();
  const QStringList lines = shown.split('\n');
  ASSERT_EQ(lines.size(), 3);  // two lines and the empty one after the last line end
  const QString cut = QString(QChar(0x2026));
  // The cut counts characters, not columns, and may fall inside a name: 10,000 characters hold v0
  // to v1850 with their tabs, then "v185" of v1851, then the ellipsis.
  EXPECT_EQ(lines[0], QString::fromStdString(names.substr(0, 10000)) + cut);
  EXPECT_EQ(lines[1], QString::fromStdString(values.substr(0, 10000)) + cut);
  EXPECT_EQ(lines[2], QString());
  EXPECT_TRUE(text->isReadOnly());
  // The model keeps the full text while the widget shows a part, so the model, not the widget, is
  // what to read for the contents.
  EXPECT_EQ(DataView1::ViewText.Text(), clip);
  QApplication::processEvents();
  Grab(win, "paste-million-columns");

  Press(win, DataView1::PushButton2);
  ASSERT_FALSE(services.notices->shown.empty());
  EXPECT_EQ(services.notices->shown.back().text, "The text has 1000000 variables; at most 10,000 can be read.");
  EXPECT_EQ(Stats1::Vars, 0);
  // The refused text stays in the window, as the user may mend it there (Adjust, Set).
  EXPECT_EQ(DataView1Window::Instance(), win);
  EXPECT_EQ(DataView1::ViewText.Text(), clip);

  // A text that fits is shown whole and may be edited, as before.
  Press(win, DataView1::PushButton1);
  services.clipboard->text = "a\tb\n1\t2\n";
  Choose(w, "DataMenu1", "EditPasteData");
  // Fetched again, since the button press and the new paste may have replaced the window that the
  // old pointer named.
  win = DataView1Window::Instance();
  ASSERT_NE(win, nullptr);
  text = win->Form().As<QPlainTextEdit>(DataView1::ViewText);
  EXPECT_EQ(text->toPlainText(), QStringLiteral("a\tb\n1\t2\n"));
  // The read-only state follows the text on show and does not carry over from the cut preview.
  EXPECT_FALSE(text->isReadOnly());
}

// The options and data windows offscreen: each command opens its window (light and dark
// screenshots under /tmp), the dictionary import runs on the listing fixture, the print
// options print the selected entries to PDF and the notes are set from their window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "TextFit.h"
#include "core/FileTestSupport.h"
#include "datafile/DataLoader.h"
#include "dialogs/DataWindowsQt.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/Options1.h"
#include "output/OutputLog.h"
#include "output/PrintQt.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/FontsQt.h"
#include "ui/ListBoxWidget.h"

namespace {

// Every test here works on static state (Stats1, Tools1, MainWindow, MenuHandlers), so the fixture
// resets it before each test and undoes the global settings after it. A test builds and shows its
// own MainWindowView first, since commands are invoked and windows are looked up through it.
class DataWindowsQt : public ::testing::Test {
 protected:
  // Handlers and routines are emptied here, before the test body builds its MainWindowView, so
  // nothing bound to an earlier test's window can still be called.
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::Routines = {};
    MenuHandlers::Clear();
    services.Install();
  }
  void TearDown() override {
    // The print target, the appearance and the application palette belong to the process, not to a
    // window. Left set, they would carry over into the next test.
    PrintQt::PrintToPdfInstead({});
    ui::ForceDarkMode(std::nullopt);
    QApplication::setPalette(QPalette());
    MenuHandlers::Clear();
    MainWindow::Routines = {};
  }

  // height and region, three cases.
  static void Data() {
    // Three cases by two variables. The grid must have its size before names and cells are put
    // into it.
    Tools1::GridConfig(3, 2);
    Stats1::SetName(1, "height");
    Stats1::SetName(2, "region");
    const char* cells[3][2] = {{"1.5", "1"}, {"12", "99"}, {"3.25", "2"}};
    // Cases start at grid row 16 and variables at column 1, so "1.5" goes to (16, 1) and "2" to
    // (18, 2). The notes test reads (16, 1) back after converting it.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) Stats1::SetCell(16 + r, c + 1, cells[r][c]);
    Tools1::FileName1 = "trees.dcs";
    Tools1::DataFileInfo = "File Name:     trees.dcs\nObservations:  3\nVariables:     2";
    Tools1::DataFileNotes = "Measured in spring.\nTwo regions.";
    // Cleared after the cells are filled, so that a test finding the flag true later knows the
    // window under test raised it.
    Tools1::DataChanged = false;
    Tools1::DataRefresh();
  }

  // Runs a menu command, lets pending events finish, then returns the window of that name, or null
  // when it is not open. The command check is an EXPECT because gtest's ASSERT macros cannot be
  // used in a function that returns a value; callers assert on the pointer instead.
  static QDialog* Open(MainWindowView& w, const char* command, const char* window) {
    EXPECT_TRUE(MenuHandlers::Invoke(command)) << command;
    QApplication::processEvents();
    return OpenDataWindow(&w, window);
  }

  // Sends the press and the release straight to the widget. sendEvent returns after the event is
  // handled, so the events can live on the stack and the result can be checked on the next line.
  static void Key(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }

  // Finds the button by object name at any depth in the dialog. The result is null for an unknown
  // name, and callers use it directly, so the name must match the dialog's own.
  static QPushButton* Button(QDialog* d, const char* name) {
    return d->findChild<QPushButton*>(QLatin1String(name));
  }

  // Saves to the system's temporary folder, where a picture of the same name from an earlier run
  // is replaced.
  static void Shot(QWidget* d, const QString& name) { d->grab().save(QDir::tempPath() + QStringLiteral("/quilmet-%1.png").arg(name)); }

  // Stands in for the application's services. Its chooser hands out the prepared answers, so a
  // button that asks for a file needs nobody to pick one.
  testsupport::RecordingServices services;
};

// Set beside ForceDarkMode, which does not replace the palette in these tests. Roles not named
// here keep the default palette's colours.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(55, 55, 55));
  dark.setColor(QPalette::ButtonText, Qt::white);
  return dark;
}

// Reads a PDF back through the external pdftotext tool, with "-" sending the text to standard
// output. If the tool cannot start or takes over 20 seconds, the text may be empty, so a check
// that some text is absent means something only next to one that other text is present.
QString PdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  p.waitForFinished(20000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(DataWindowsQt, EachCommandOpensItsWindowInBothAppearances) {
  MainWindowView w;
  w.show();
  Data();
  const std::pair<const char*, const char*> windows[] = {
      {"RowDefaultNum", "Options3"}, {"DataDecimal", "Window7"}, {"DataImportDictionary", "Window9"},
      {"DataDictionaryView", "Window8"}, {"EditFonts", "Fonts"}, {"FileInfo", "ProjectNotes"}};
  // Light goes first and dark last, so the Options2 window opened after the loop is still dark, as
  // its picture's name says. Six windows in two appearances give twelve pictures.
  for (bool dark : {false, true}) {
    ui::ForceDarkMode(dark);
    QApplication::setPalette(dark ? DarkPalette() : QPalette());
    for (const auto& [command, name] : windows) {
      // Puts each command on the same starting tab, whatever the previous one left showing.
      MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
      QDialog* d = Open(w, command, name);
      ASSERT_NE(d, nullptr) << command;
      EXPECT_TRUE(d->isVisible());
      Shot(d, QStringLiteral("dialog-%1-%2").arg(QLatin1String(name), dark ? "dark" : "light"));
      d->close();
      QApplication::processEvents();
    }
  }
  // The procedure output options, opened by the Explore page for means by group.
  Stats1::StatProc = 13;
  // The preset is dereferenced unchecked, so the procedure code given here must be one that has a
  // preset.
  MainWindow::Routines.ShowOptions2(*MainWindow::Options2PresetFor(13));
  QDialog* o2 = OpenDataWindow(&w, "Options2");
  ASSERT_NE(o2, nullptr);
  Shot(o2, QStringLiteral("dialog-Options2-dark"));
  // The limited choice taken, then Cancel: the choice is taken back.
  o2->findChild<QRadioButton*>(QStringLiteral("B1_1"))->click();
  // The choice takes effect at the click, before the window is accepted, which is why Cancel has
  // to put the old value back.
  EXPECT_TRUE(Tools1::SuppressOut);
  Button(o2, "CancelButton")->click();
  EXPECT_FALSE(Tools1::SuppressOut);
}

TEST_F(DataWindowsQt, TheListingFixtureRunsThroughOpenPrepAndFormat) {
  MainWindowView w;
  w.show();
  Data();
  QDialog* d = Open(w, "DataImportDictionary", "Window9");
  ASSERT_NE(d, nullptr);
  // The second step stays disabled until a file has been opened.
  EXPECT_FALSE(Button(d, "PushButton2")->isEnabled());
  // The answer must be in place before the click, because the click itself asks for the file.
  services.chooser->answers = {std::string(QUILMET_FIXTURES) + "/dictionary/listing.txt"};
  Button(d, "PushButton1")->click();
  ASSERT_TRUE(Button(d, "PushButton2")->isEnabled());
  Button(d, "PushButton2")->click();
  auto* grid = d->findChild<ui::ListBoxWidget*>(QStringLiteral("InfoGrid"));
  ASSERT_TRUE(grid && grid->isVisible());
  EXPECT_EQ(grid->model()->rowCount(), 7);
  Shot(d, QStringLiteral("dialog-Window9-grid"));
  Button(d, "PushButton5")->click();
  QApplication::processEvents();
  // Null here means that the last button closed the window by itself; the test never calls close.
  EXPECT_EQ(OpenDataWindow(&w, "Window9"), nullptr);
  EXPECT_EQ(Stats1::LabelOf(2), "Sales region");
  EXPECT_EQ(Stats1::ValueLabelText(2, 2), "99=No answer");
  // Six fields parted by bars, with the first one filled: one missing value, 9, and five empty
  // fields.
  EXPECT_EQ(Stats1::MissingRuleText(1), "9|||||");
  EXPECT_TRUE(Tools1::DataChanged);

  // The dictionary window shows what was imported.
  QDialog* dict = Open(w, "DataDictionaryView", "Window8");
  ASSERT_NE(dict, nullptr);
  const QString text = dict->findChild<QPlainTextEdit*>(QStringLiteral("ExploreDictionary"))->toPlainText();
  // The label is stored as "99=No answer" and shown with blanks around the equals sign, so the two
  // checks look for different text.
  EXPECT_TRUE(text.contains(QStringLiteral(" 99 = No answer")));
  Shot(dict, QStringLiteral("dialog-Window8-imported"));
  dict->close();
}

// A file name longer than its line shows its start and end around an ellipsis, whole in the
// tooltip; a short one as it is.
TEST_F(DataWindowsQt, TheDictionaryShowsALongFileNameWithAnEllipsis) {
  MainWindowView w;
  w.show();
  Data();
  // The names are 9 and 78 characters long. The 20 used further down merely tells the two apart,
  // and the lengths also name the pictures.
  for (const std::string& name : {std::string("short.dcs"), std::string(70, 'n') + "_end.dcs"}) {
    SCOPED_TRACE(name);
    Tools1::FileName1 = name;
    QDialog* dict = Open(w, "DataDictionaryView", "Window8");
    ASSERT_NE(dict, nullptr);
    auto* info = dict->findChild<QLabel*>(QStringLiteral("ExploreFileInfo"));
    ASSERT_NE(info, nullptr);
    // The label holds several lines, and the file name is the first. Its width is measured with
    // the label's own font, so the check holds for whatever font the desktop uses.
    const QString first = info->text().split(QLatin1Char('\n')).value(0);
    EXPECT_LE(info->fontMetrics().horizontalAdvance(first), info->contentsRect().width());
    // Clear of the notes beside it.
    EXPECT_LE(info->geometry().right(), dict->findChild<QWidget*>(QStringLiteral("TextArea1"))->geometry().left());
    if (name.size() < 20) {
      EXPECT_EQ(first.toStdString(), name);
    } else {
      EXPECT_TRUE(first.startsWith(QStringLiteral("nnn")) && first.endsWith(QStringLiteral("_end.dcs"))) << first.toStdString();
      // The shortening uses the single ellipsis character, not three dots, and the tooltip keeps
      // the full name.
      EXPECT_TRUE(first.contains(QChar(0x2026)));
      EXPECT_EQ(info->toolTip().toStdString(), name);
    }
    // Shortening the name must leave the attribute lines below it in place.
    EXPECT_TRUE(info->text().contains(QStringLiteral("Observations:")));
    Shot(dict, QStringLiteral("dialog-Window8-%1").arg(name.size()));
    dict->close();
    QApplication::processEvents();
  }
}

TEST_F(DataWindowsQt, PrintOptionsPrintTheSelectedEntriesToPdf) {
  MainWindowView w;
  w.show();
  // Each pass sets the report text and then logs it under its title, giving two entries whose
  // texts can be told apart in the PDF.
  for (const char* t : {"First", "Second"}) {
    Stats1::Out1 = std::string("report text of ") + t;
    Tools1::LogOutput2(t);
  }
  // Index 1 is the entry logged second, which the PDF checks below rely on.
  MainWindow::LogList.SetListIndex(1);
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
  // Must be set before Continue is clicked, so that the print goes to this file and not to a
  // printer.
  PrintQt::PrintToPdfInstead(pdf);
  MenuHandlers::Invoke("FilePrint");
  auto* options = w.findChild<QDialog*>(QStringLiteral("Options1"));
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->findChild<QRadioButton*>(QStringLiteral("All"))->isChecked());
  options->findChild<QRadioButton*>(QStringLiteral("SelectedOutput"))->click();
  Button(options, "Continue")->click();
  const QString text = PdfText(pdf);
  // This check also proves that the PDF was written and read; without it, the absence of the first
  // report would pass on empty text.
  EXPECT_TRUE(text.contains(QStringLiteral("report text of Second")));
  EXPECT_FALSE(text.contains(QStringLiteral("report text of First")));
  // The next opening starts on "All" again.
  MenuHandlers::Invoke("FileSaveOut");
  // The same dialog pointer is used again, so the window is kept between openings and its earlier
  // choice has to be reset each time.
  EXPECT_TRUE(options->findChild<QRadioButton*>(QStringLiteral("All"))->isChecked());
  EXPECT_FALSE(Options1::SelectedOutput);
  Button(options, "Cancel")->click();
}

TEST_F(DataWindowsQt, NotesAreSetFromTheirWindow) {
  MainWindowView w;
  w.show();
  Data();
  QDialog* d = Open(w, "FileInfo", "ProjectNotes");
  ASSERT_NE(d, nullptr);
  auto* notes = d->findChild<QPlainTextEdit*>(QStringLiteral("Notes1"));
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("Measured in spring.\nTwo regions."));
  notes->setPlainText(QStringLiteral("Line one\nLine two"));
  Button(d, "PushButton2")->click();
  QApplication::processEvents();
  EXPECT_EQ(Tools1::DataFileNotes, "Line one\nLine two");
  // The notes are also kept in a single grid cell, row 0 and column 2, with "@#$%" in place of
  // each line break.
  EXPECT_EQ(Stats1::Array1.Text(0, 2), "Line one@#$%Line two");
  EXPECT_TRUE(Tools1::DataChanged);

  // The Data Dictionary only shows the notes: typing there changes nothing, and the box is
  // drawn on the window's background, not as a field to type in.
  QDialog* dict = Open(w, "DataDictionaryView", "Window8");
  ASSERT_NE(dict, nullptr);
  auto* shown = dict->findChild<QPlainTextEdit*>(QStringLiteral("TextArea1"));
  EXPECT_EQ(shown->toPlainText(), QStringLiteral("Line one\nLine two"));
  shown->setFocus();
  // The key code is counted from the letter: 'x' is 23 after 'a', and Key_A + 23 is Key_X.
  for (const char c : {'x', 'y'}) Key(shown, Qt::Key_A + (c - 'a'), QString(QLatin1Char(c)));
  // Backspace is tried as well, since a box that refuses letters could still delete.
  Key(shown, Qt::Key_Backspace, QString());
  EXPECT_EQ(shown->toPlainText(), QStringLiteral("Line one\nLine two"));
  // Compares the colour the box really paints behind its text with the dialog's window colour, so
  // it follows the palette in use.
  EXPECT_EQ(shown->viewport()->palette().color(shown->viewport()->backgroundRole()),
            dict->palette().color(QPalette::Window));
  dict->close();

  // Print: the attributes and the notes as the window shows them, every page.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("info.pdf"));
  PrintQt::PrintToPdfInstead(pdf);
  d = Open(w, "FileInfo", "ProjectNotes");
  ASSERT_NE(d, nullptr);
  Button(d, "PushButton3")->click();
  // The same path serves both prints in this test. The import window's print further down replaces
  // this file, so the text is read before that.
  const QString info = PdfText(pdf);
  EXPECT_TRUE(info.contains(QStringLiteral("Line one")));
  EXPECT_TRUE(info.contains(QStringLiteral("trees.dcs")));
  d->close();
  QDialog* import = Open(w, "DataImportDictionary", "Window9");
  ASSERT_NE(import, nullptr);
  Button(import, "PushButton6")->click();
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("HOW TO USE SPSS TO CREATE FILES COMPATIBLE WITH QUILMET")));
  import->close();
  QApplication::processEvents();

  // The decimal window converts and says how many cells it changed.
  Stats1::SetDecimalSep(",");
  QDialog* conv = Open(w, "DataDecimal", "Window7");
  ASSERT_NE(conv, nullptr);
  EXPECT_EQ(conv->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("0,00"));
  Button(conv, "PushButton2")->click();
  // Of the six cells, "1.5" and "3.25" hold a decimal point; "12", "1", "99" and "2" do not, which
  // gives 2.
  EXPECT_EQ(conv->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
            QStringLiteral("Conversion Completed: 2 cells changed"));
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "1,5");
  Shot(conv, QStringLiteral("dialog-Window7-done"));
  conv->close();
}

// The attributes of a file with a long name, with blanks to wrap at and without, show whole
// in every installed fixed-width font, at the desktop's font and half as large again: the
// window grows by the lines the block needs, and a line with no blank scrolls sideways.
TEST_F(DataWindowsQt, TheAttributesOfALongFileNameShowWholeInEveryFixedFont) {
  MainWindowView w;
  w.show();
  Data();
  const QFont desktop = QApplication::font();
  // Puts the application font back when the test ends, also when an ASSERT returns early from
  // inside the loops.
  const struct FontBack {
    QFont font;
    ~FontBack() { QApplication::setFont(font); }
  } back{desktop};
  const std::string names[] = {"Regional panel of the general social survey, every wave, with weights.dcs",
                               "Regional_panel_of_the_general_social_survey_every_wave_with_weights.dcs"};
  for (const QString& family : ui::ReportFamilies()) {
    // Set before the window opens, which is when the attributes take their font.
    Tools1::FontTypeDefault = family.toStdString();
    for (const double scale : {1.0, 1.5}) {
      QFont f = desktop;
      // Scales the desktop's own size, so a 10 point font is tried at 10 and at 15 points.
      f.setPointSizeF(desktop.pointSizeF() * scale);
      QApplication::setFont(f);
      for (const std::string& name : names) {
        const std::string where = family.toStdString() + " at " + std::to_string(scale) + ": " + name;
        // Large figures make the other attribute lines long too, so the name is not the sole text
        // that could be cut.
        Tools1::DataFileInfo = DataLoader::InfoBlock(name, "18,345,678,912 Bytes", 1234567, 5000, "2026-12-17",
                                                     "Quilmet Software", "\n");
        QDialog* d = Open(w, "FileInfo", "ProjectNotes");
        ASSERT_NE(d, nullptr) << where;
        const auto* info = d->findChild<QLabel*>(QStringLiteral("StaticText2"));
        ASSERT_NE(info, nullptr) << where;
        EXPECT_EQ(info->text().toStdString(), Tools1::DataFileInfo) << where;  // its line ends kept
        EXPECT_EQ(info->font().family(), family) << where;
        // Cut and overlapping texts are gathered in one list and reported with ADD_FAILURE, which
        // does not stop the test. One run thus names every font, scale and file name that fails.
        std::vector<std::string> faults = testsupport::CutTexts(*d);
        for (const std::string& o : testsupport::OverlappingTexts(*d)) faults.push_back(o);
        for (const std::string& fault : faults) ADD_FAILURE() << where << ": " << fault;
        d->close();
        QApplication::processEvents();
      }
    }
  }
}

}  // namespace

namespace {

TEST_F(DataWindowsQt, AFontIsChosenByClickOrKeyAndAppliedByOk) {
  MainWindowView w;
  w.show();
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
  QDialog* d = Open(w, "EditFonts", "Fonts");
  ASSERT_NE(d, nullptr);
  auto* list = d->findChild<QTreeWidget*>(QStringLiteral("FontList1"));
  ASSERT_GT(list->topLevelItemCount(), 0);  // at least the system's fixed fonts
  // Every name is shown whole: in its row, or where the list cuts it, in its tooltip.
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    EXPECT_EQ(list->topLevelItem(i)->toolTip(0), list->topLevelItem(i)->text(0));
  // OK stays disabled until a font has been picked; opening the list does not count as a pick.
  EXPECT_FALSE(Button(d, "PushButton1")->isEnabled());
  list->setFocus();
  list->setCurrentItem(list->topLevelItem(list->topLevelItemCount() - 1));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
  // The current row was set in code, and a release without a press does not move it. The release
  // is what makes the window take the row as the choice, as after an arrow key.
  QApplication::sendEvent(list, &release);
  const std::string picked = list->topLevelItem(list->topLevelItemCount() - 1)->text(0).toStdString();
  // FontType2 holds the pick while the window is open. After OK, FontType1 and the output's text
  // font have it too, and the window is closed.
  EXPECT_EQ(Tools1::FontType2, picked);
  ASSERT_TRUE(Button(d, "PushButton1")->isEnabled());
  Button(d, "PushButton1")->click();
  EXPECT_EQ(Tools1::FontType1, picked);
  EXPECT_EQ(MainWindow::Output.TextFont(), picked);
  EXPECT_EQ(OpenDataWindow(&w, "Fonts"), nullptr);
}

}  // namespace

// Clipboard tables and chosen-delimiter files into a new data set: the rich-text table
// conversion, the regrouping of a one-column list, the paste window's loader and the
// import window's preview and import, run on the window's models with the recording
// services.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "datafile/TextImport.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/MenuCommands.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/TextImportCommands.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"

namespace fs = std::filesystem;

namespace {

class TextPasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    MainWindow::ResetProperties();
    // Assigning empty values drops callbacks an earlier test may have left, before this test
    // installs its own.
    MainWindow::Routines = {};
    MainWindow::Hooks = {};
    MainWindow::CommandLinks = {};
    DataPage::ResetProperties();
    DataView1::Hooks() = {};
    DataImport::Hooks() = {};
    DataView1::ResetProperties();
    DataImport::ResetProperties();
    MenuHandlers::Clear();
    services.Install();
    // Lets the variable lists follow the data page's events. The number is kept because TearDown
    // needs it to unsubscribe.
    sub = DataPage::Subscribe([](const DataPage::Event& e) { DataInstall::FollowVariableLists(e); });
    // High enough that the grid's row limit plays no part; the grid test lowers it to 116.
    Tools1::GridRowMax = 500016;
    Tools1::GridConfig(50, 60);
    // A load over unsaved data asks a question first, so tests start with the data marked as
    // saved.
    Tools1::DataChanged = false;
    MainWindow::InstallFileRoutines();
    MainWindow::RegisterTextImportCommands();
    // The close hooks only count calls. They capture this, so TearDown must clear them before the
    // fixture is gone.
    DataView1::Hooks().close = [this] { ++pasteClosed; };
    DataImport::Hooks().close = [this] { ++importClosed; };
    // The process number keeps test programs that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("quilmet-text-paste-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    DataPage::Unsubscribe(sub);
    Tools1::FileImport.reset();
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    DataView1::Hooks() = {};
    DataImport::Hooks() = {};
    fs::remove_all(dir);
  }

  // Binary mode keeps line ends and other bytes just as given. The stream is a temporary that
  // closes at the end of its statement, so the file is complete when its path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // A data set of one file, saved, so that a later load shows what it replaced.
  void LoadFile() {
    // ASSERT_TRUE leaves only LoadFile when it fails; the calling test goes on.
    ASSERT_TRUE(DataInstall::ImportText(Write("old.csv", "a,b\n1,2\n"), {}, false));
    // Notes are set so that a paste which should clear them has something to clear.
    Tools1::DataFileNotes = "notes of the old file";
    Tools1::DataChanged = false;
  }
  // Keeps only notices of kind "message", so progress notices do not count.
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& s : services.notices->shown)
      if (s.kind == "message") m.push_back(s.text);
    return m;
  }
  // The columns are numbered from 1. Row 15 of the array holds the variable names and row 16 the
  // first case, so case n is at row 15 + n.
  static std::vector<std::string> Row(std::int64_t row) {
    std::vector<std::string> cells;
    for (std::int64_t c = 1; c <= static_cast<std::int64_t>(Stats1::Vars); ++c) cells.push_back(Stats1::Array1.Text(row, c));
    return cells;
  }

  testsupport::RecordingServices services;
  int sub = 0;
  int pasteClosed = 0, importClosed = 0;
  fs::path dir;
};

using Strings = std::vector<std::string>;

}  // namespace

// ---- Rich-text tables and regrouped lists -------------------------------------------

TEST(RichTable, RowsFromHtmlCellsOrFromRtfMarkersOverThePlainText) {
  // Six \cell and two \row markers give a table three cells wide. The \cellx and \trowd words are
  // there as lookalikes that must not be counted.
  const std::string rtf6x2 = "{\\rtf1\\trowd\\cellx100\\cellx200\\cellx300 a\\cell b\\cell c\\cell\\row"
                             "\\trowd d\\cell e\\cell f\\cell\\row}";
  // An empty expected text means that no table was found. The rtf rows take their values from the
  // plain text and only the shape from the markers: seven values at three to a row make two full
  // rows and "7" with two empty cells.
  struct Case {
    const char* what;
    std::string html, rtf, plain, expected;
  } cases[] = {
      {"html: th and td, entities, blanks, a line break, a short row padded",
       "<table><tr><th>Name</th><th> Pop </th></tr>\n<tr><td>New&nbsp;York</td><td>8,336,817</td></tr>"
       "<tr><td>A &amp; B<br>two</td></tr><!-- <tr><td>no</td></tr> --></table>",
       "", "", "Name\tPop\nNew York\t8,336,817\n\"A & B\ntwo\"\t\n"},
      {"html: a quote at the start of a cell is kept by quoting", "<tr><td>\"x\"</td><td>&#65;&#x42;</td></tr>", "",
       "", "\"\"\"x\"\"\"\tAB\n"},
      {"rtf 6 cells / 2 rows, plain with a final line end", "", rtf6x2, "a\rb\rc\rd\re\rf\r", "a\tb\tc\nd\te\tf\n"},
      {"rtf: no final line end, every value still used", "", rtf6x2, "a\nb\nc\nd\ne\nf", "a\tb\tc\nd\te\tf\n"},
      {"rtf: a leading line end is no value; a second one is", "", rtf6x2, "\r\n\r\nb\nc\nd\ne\nf\n",
       "\tb\tc\nd\te\tf\n"},
      {"rtf: a leading byte order mark is no value", "", rtf6x2, "\xEF\xBB\xBF" "a\nb\nc\nd\ne\nf\n",
       "a\tb\tc\nd\te\tf\n"},
      {"html: a cell that starts with U+FEFF is quoted, not read as a byte order mark",
       "<tr><td>\xEF\xBB\xBF</td><td>x</td></tr>", "", "", "\"\xEF\xBB\xBF\"\tx\n"},
      {"rtf: values left over make a padded row", "", rtf6x2, "1\n2\n3\n4\n5\n6\n7\n", "1\t2\t3\n4\t5\t6\n7\t\t\n"},
      {"rtf: \\cellx and \\rowd are not markers; no row marker is no table", "", "{\\rtf1\\trowd\\cellx100 a\\cell}",
       "a\n", ""},
      {"neither", "<p>text</p>", "{\\rtf1 plain}", "a\nb\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextImport::RichTable(c.html, c.rtf, c.plain), c.expected) << c.what;
}

TEST(Regroup, EveryValueUsedOnceAndTheLastRowPadded) {
  std::string thirty;
  for (int i = 1; i <= 30; ++i) thirty += std::to_string(i) + "\n";
  auto lines = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
  // 30 values at 5 to a row make 6 rows, and at 2 to a row 15.
  const std::string by5 = TextImport::Regroup(thirty, 5);
  EXPECT_EQ(lines(by5), 6);
  EXPECT_EQ(by5.substr(0, 12), "1\t2\t3\t4\t5\n6\t");
  // A line end at the start is not a value, so the result is the same as without it.
  EXPECT_EQ(TextImport::Regroup("\n" + thirty, 5), by5);
  const std::string by2 = TextImport::Regroup(thirty, 2);
  EXPECT_EQ(lines(by2), 15);
  EXPECT_EQ(by2.substr(by2.size() - 6), "29\t30\n");
  EXPECT_EQ(TextImport::Regroup("a\nb\nc", 3), "a\tb\tc\n");
  // Windows line ends leave no carriage return in the cells. Four values at 3 to a row leave "d"
  // alone, padded with two empty cells.
  EXPECT_EQ(TextImport::Regroup("a\r\nb\r\nc\r\nd", 3), "a\tb\tc\nd\t\t\n");
  EXPECT_EQ(TextImport::Regroup("New York\n45%", 1), "New York\n45%\n");  // cells as typed
  // No text gives no row, not one empty row.
  EXPECT_EQ(TextImport::Regroup("", 4), "");
  // A leading byte order mark is the text's encoding, not a first value: the regrouped
  // rows read back as the list does.
  EXPECT_EQ(TextImport::Regroup("\xEF\xBB\xBF\na\nb", 2), "a\tb\n");
  EXPECT_EQ(TextImport::Regroup("\xEF\xBB\xBF", 1), "");
  // The first mark is dropped with the line end after it. The second belongs to a value, so that
  // cell is quoted to keep it from being read as an encoding mark.
  EXPECT_EQ(TextImport::Regroup("\xEF\xBB\xBF\n\xEF\xBB\xBF" "a", 1), "\"\xEF\xBB\xBF" "a\"\n");
}

// ---- The paste window -----------------------------------------------------------------

TEST_F(TextPasteTest, OpeningStartsFromTheDesignStateAndTheButtonsToggleAndGrow) {
  // Changes each setting once and then opens the window again, which must bring back the first
  // state: names box on, count empty, first height, example at its first place.
  DataView1::Open("x", false);
  DataView1::CheckBox1.SetValue(false);
  DataView1::TextField1.SetText("3");
  DataView1::ShowExample();
  DataView1::Adjust();
  EXPECT_EQ(DataView1::ExampleButton.Caption(), "Show Clipboard");
  EXPECT_TRUE(DataView1::ViewExample.Visible());
  EXPECT_FALSE(DataView1::ViewText.Visible());
  EXPECT_EQ(DataView1::Height(), DataView1::kAdjustedHeight);
  DataView1::ShowExample();
  EXPECT_EQ(DataView1::ExampleButton.Caption(), "Show Example");
  // Adjust moved the example from 105 to 132, and switching back to the clipboard text does not
  // undo that; only the next Open does.
  EXPECT_EQ(DataView1::ViewExample.Top(), 132);
  EXPECT_TRUE(DataView1::ViewText.Visible());

  DataView1::Open("second", true);
  EXPECT_TRUE(DataView1::IsOpen());
  EXPECT_EQ(DataView1::ViewText.Text(), "second");
  EXPECT_TRUE(DataView1::CheckBox1.Value());
  EXPECT_EQ(DataView1::TextField1.Text(), "");
  EXPECT_EQ(DataView1::Height(), DataView1::kHeight);
  EXPECT_EQ(DataView1::ViewExample.Top(), 105);
  // Holds the second argument of Open, true this time.
  EXPECT_TRUE(Tools1::DropData);
}

TEST_F(TextPasteTest, SetRegroupsTheTextNeverTheClipboardAndRefusesABadCount) {
  services.clipboard->text = "on the clipboard";
  DataView1::Open("\nAge\nIncome\n31\n$25,000\n45\n27000\n", true);
  EXPECT_EQ(DataView1::ViewText.SelStart(), 0);  // the preview shows its first rows
  // Refused are an empty count, zero, a negative, a fraction, a word and a number too large. Each
  // leaves the text as it was and gives one message, hence the six below.
  for (const char* bad : {"", "0", "-2", "1.5", "x", "10001"}) {
    DataView1::TextField1.SetText(bad);
    DataView1::Set();
    EXPECT_EQ(DataView1::ViewText.Text(), "\nAge\nIncome\n31\n$25,000\n45\n27000\n") << bad;
  }
  EXPECT_EQ(Messages().size(), 6u);
  EXPECT_TRUE(Tools1::DropData);
  // Blanks around the number are accepted. Six values in pairs make three lines, the first of them
  // the names, so two cases follow after Continue.
  DataView1::TextField1.SetText(" 2 ");
  DataView1::Set();
  EXPECT_EQ(DataView1::ViewText.Text(), "Age\tIncome\n31\t$25,000\n45\t27000\n");
  EXPECT_EQ(DataView1::ViewText.SelStart(), 0);
  // Regrouping clears the flag, while the refused counts above left it set.
  EXPECT_FALSE(Tools1::DropData);
  EXPECT_EQ(services.clipboard->text, "on the clipboard");
  DataView1::Continue();
  ASSERT_EQ(Stats1::Count1, 2);
  EXPECT_EQ(Row(16), (Strings{"31", "$25,000"}));  // "$" goes only where the rest reads as a number
}

TEST_F(TextPasteTest, ContinueInstallsAnUntitledUnsavedDataSetWithCellsAsTyped) {
  LoadFile();
  // The cells cover leading zeros, quotes, a percent sign, a dollar sign and an 18-digit number,
  // which would lose digits if it went through a double.
  DataView1::Open("ID\tCity\tScore\n007\t\"New York\"\t45%\n123456789012345678\tOslo\t$12\n", false);
  DataView1::Continue();
  EXPECT_EQ(pasteClosed, 1);
  ASSERT_EQ(Stats1::Vars, 3);
  ASSERT_EQ(Stats1::Count1, 2);
  // The last data row: 15 + 2 cases = 17.
  EXPECT_EQ(Stats1::DEnd, 17);
  EXPECT_EQ(Row(15), (Strings{"ID", "City", "Score"}));
  EXPECT_EQ(Row(16), (Strings{"007", "New York", "45"}));
  EXPECT_EQ(Row(17), (Strings{"123456789012345678", "Oslo", "12"}));
  // The name and notes of the file loaded before must not stay with the pasted data.
  EXPECT_EQ(Tools1::FileName1, "");
  EXPECT_EQ(Tools1::DataFileNotes, "");
  EXPECT_EQ(Tools1::DataFileInfo, "");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_TRUE(Tools1::ImportCLabel);

  // Without names the first row is a case and the variables are V1..Vn.
  Tools1::DataChanged = false;
  DataView1::Open("1\t2\n3\t4\n", false);
  // The box is cleared after Open, because Open turns it on again.
  DataView1::CheckBox1.SetValue(false);
  DataView1::Continue();
  EXPECT_FALSE(Tools1::ImportCLabel);
  EXPECT_EQ(Stats1::Count1, 2);
  EXPECT_EQ(Row(15), (Strings{"V1", "V2"}));
  EXPECT_EQ(Row(16), (Strings{"1", "2"}));
}

TEST_F(TextPasteTest, TextsThatDoNotReadChangeNothingAndKeepTheWindowOpen) {
  LoadFile();
  // A value from the loaded file, compared after each refused text to show that the data are still
  // the old ones.
  const std::string before = Stats1::Array1.Text(16, 1);
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "There is no data to paste."},
      {"\n \t\n", "There is no data to paste."},
      {"a\tb\n\"open\t1\n", "Line 2 has a quote that is not closed."},
      {"a\tb\n1\t2\t3\n", "Line 2 has 3 fields, more than the 2 variable names."},
  };
  for (const Case& c : cases) {
    // Cleared for each text, so that exactly one message can be expected.
    services.notices->shown.clear();
    DataView1::Open(c.text, false);
    DataView1::Continue();
    EXPECT_EQ(Messages(), Strings{c.message}) << c.text;
    EXPECT_TRUE(DataView1::IsOpen());
    EXPECT_EQ(pasteClosed, 0);
    EXPECT_FALSE(Tools1::DataChanged) << c.text;
    EXPECT_EQ(Tools1::FileName1, "old.csv");
    EXPECT_EQ(Stats1::Array1.Text(16, 1), before);
  }
  // A names line alone: the variables and no case, no row to open.
  DataView1::Open("x\ty\n", false);
  DataView1::Continue();
  EXPECT_EQ(Stats1::Vars, 2);
  EXPECT_EQ(Stats1::Count1, 0);
  EXPECT_EQ(DataPage::GridRows(), 0);
}

TEST_F(TextPasteTest, APasteOverUnsavedDataAsksFirst) {
  LoadFile();
  Tools1::DataChanged = true;
  // One answer is used for each question: Cancel keeps the old data and the window open, No goes
  // on without saving, so the same Continue works the second time.
  services.notices->answers = {ui::Answer::Cancel, ui::Answer::No};
  DataView1::Open("n\n1\n", false);
  DataView1::Continue();
  EXPECT_EQ(Tools1::FileName1, "old.csv");
  EXPECT_TRUE(DataView1::IsOpen());
  DataView1::Continue();
  EXPECT_EQ(Stats1::Array1.Text(15, 1), "n");
  // The two questions and nothing else were shown.
  EXPECT_EQ(services.notices->shown.size(), 2u);
  // A second paste of the now unsaved data asks again (no answers left: Cancel).
  DataView1::Open("m\n2\n", false);
  DataView1::Continue();
  EXPECT_EQ(Stats1::Array1.Text(15, 1), "n");
}

TEST_F(TextPasteTest, TheGridShowsItsRowMaximumAndSixtyColumnsOfEveryVariable) {
  // Room for 116 - 16 = 100 rows, fewer than the 250 cases pasted. The grid stops at 100 while the
  // array keeps them all, the last one at row 15 + 250.
  Tools1::GridRowMax = 116;
  std::string text;
  for (int r = 0; r < 250; ++r) text += std::to_string(r) + "\tx\n";
  DataView1::Open(text, false);
  // Without names the first line counts as a case too, so 250 lines give 250 cases, numbered 0 to
  // 249.
  DataView1::CheckBox1.SetValue(false);
  DataView1::Continue();
  EXPECT_EQ(Stats1::Count1, 250);
  EXPECT_EQ(Tools1::GridRowMax, 116);
  EXPECT_EQ(DataPage::GridRows(), 100);
  EXPECT_EQ(DataPage::RowLabel(99), "100");
  EXPECT_EQ(Stats1::Array1.Text(15 + 250, 1), "249");
  EXPECT_EQ(DataPage::RecordsText(), "250 Records");

  // One below, at and one above the 60 columns the grid shows. Only 61 needs the forward button,
  // and with 59 the unused column still has its heading.
  for (int vars : {59, 60, 61}) {
    std::string line;
    for (int c = 1; c <= vars; ++c) line += (c > 1 ? "\t" : "") + std::to_string(c);
    Tools1::DataChanged = false;
    DataView1::Open(line + "\n" + line + "\n", false);
    DataView1::CheckBox1.SetValue(false);
    DataView1::Continue();
    ASSERT_EQ(Stats1::Vars, vars);
    EXPECT_EQ(Stats1::Array1.Text(15, vars), "V" + std::to_string(vars));
    EXPECT_EQ(DataPage::Heading(60), "V60") << vars;
    EXPECT_EQ(Tools1::ColEnd, std::min(vars, 60));
    EXPECT_EQ(MainWindow::ColumnForward.Enabled(), vars > 60);
  }
}

TEST_F(TextPasteTest, PasteDataShowsTheClipboardOrItsRichTable) {
  std::vector<std::string> shown;
  DataView1::Hooks().show = [&] { shown.push_back(DataView1::ViewText.Text()); };
  // Text that already has tabs is shown as it is, even with a table on the clipboard.
  services.clipboard->text = "a\tb\n1\t2\n";
  services.clipboard->html = "<table><tr><td>not</td><td>used</td></tr></table>";
  ASSERT_TRUE(MenuHandlers::Invoke("EditPasteData"));
  // Here the text is one value to a line, so the table supplies the columns. With the table gone,
  // the same text is shown unchanged.
  services.clipboard->text = "Name\nAge\nAnn\n31\n";
  services.clipboard->html = "<table><tr><td>Name</td><td>Age</td></tr><tr><td>Ann</td><td>31</td></tr></table>";
  MenuHandlers::Invoke("EditPasteData");
  services.clipboard->html.clear();
  MenuHandlers::Invoke("EditPasteData");
  EXPECT_EQ(shown, (Strings{"a\tb\n1\t2\n", "Name\tAge\nAnn\t31\n", "Name\nAge\nAnn\n31\n"}));
  // Opening the window changes its own text and leaves the clipboard alone.
  EXPECT_EQ(services.clipboard->text, "Name\nAge\nAnn\n31\n");
  DataView1::Continue();
  // The one-column text without a table reads as one variable.
  EXPECT_EQ(Stats1::Vars, 1);
}

TEST_F(TextPasteTest, GridPaste3TakesNamesFromTheFirstLine) {
  // The line end at the start is skipped, the next line is the name, and the three values follow,
  // the repeated 1 included.
  ASSERT_TRUE(Tools1::GridPaste3("\nCategory\n1\n1\n2\n"));
  EXPECT_EQ(Stats1::Array1.Text(15, 1), "Category");
  EXPECT_EQ(Stats1::Count1, 3);
  EXPECT_TRUE(Tools1::DataChanged);
}

// ---- The import window -----------------------------------------------------------------

TEST_F(TextPasteTest, TheImportWindowPreviewsAsTheImportReads) {
  // The delimiter also stands inside quoted fields, in the names line and in a row, so a plain
  // split at semicolons would give four columns and not three.
  const std::string path = Write("survey.txt", "name;\"city; state\";age\nAnn;\"Oslo; NO\";31\nBo;Rome;27\n");
  services.chooser->answers = {path};
  ASSERT_TRUE(MenuHandlers::Invoke("FileImport3"));
  ASSERT_TRUE(DataImport::IsOpen());
  EXPECT_EQ(*Tools1::FileImport, path);
  EXPECT_TRUE(DataImport::CheckBox1.Value());  // no field of the first line reads as a number
  // The file's first five lines as they are, the missing ones empty.
  ASSERT_EQ(DataImport::DataImportGrid1.ListCount(), 5);
  EXPECT_EQ(DataImport::DataImportGrid1.Heading(0), "Data File Contents");
  EXPECT_EQ(DataImport::DataImportGrid1.Cell(1, 0), "Ann;\"Oslo; NO\";31");
  EXPECT_EQ(DataImport::DataImportGrid1.Cell(4, 0), "");
  // Nothing can be imported until a delimiter is chosen.
  EXPECT_FALSE(DataImport::PushButton1.Enabled());

  // Other: the field opens; its text is the delimiter once typed.
  DataImport::ImportOpAction(3);
  EXPECT_TRUE(DataImport::DataImportT2.Enabled());
  // With no delimiter typed yet, each line is still one column.
  EXPECT_EQ(DataImport::DataImportGrid1.ColumnCount(), 1);
  DataImport::DataImportT2.SetText(";");
  DataImport::DataImportT2TextChange();
  ASSERT_EQ(DataImport::DataImportGrid1.ColumnCount(), 3);
  EXPECT_EQ(DataImport::DataImportGrid1.Heading(1), "city; state");
  // Three lines less the names line leave two rows.
  EXPECT_EQ(DataImport::DataImportGrid1.ListCount(), 2);
  EXPECT_EQ(DataImport::DataImportGrid1.Cell(0, 1), "Oslo; NO");
  EXPECT_TRUE(DataImport::PushButton1.Enabled());
  // Without names the first line is the first row, under V1..Vn.
  DataImport::CheckBox1.SetValue(false);
  DataImport::NamesChange();
  EXPECT_EQ(DataImport::DataImportGrid1.Heading(0), "V1");
  EXPECT_EQ(DataImport::DataImportGrid1.Cell(0, 0), "name");
  DataImport::Import();
  EXPECT_EQ(importClosed, 1);
  ASSERT_EQ(Stats1::Vars, 3);
  // The names line is now a case at row 16, so the count is 3 and "Ann" moves to row 17.
  EXPECT_EQ(Stats1::Count1, 3);
  EXPECT_EQ(Row(15), (Strings{"V1", "V2", "V3"}));
  EXPECT_EQ(Row(17), (Strings{"Ann", "Oslo; NO", "31"}));
  EXPECT_EQ(Tools1::FileName1, "survey.txt");
  EXPECT_EQ(Tools1::DataFileNotes, "");
}

TEST_F(TextPasteTest, TypedWordsEmptyDelimitersAndWideFilesInTheImportWindow) {
  std::string wide;
  for (int c = 1; c <= 30; ++c) wide += (c > 1 ? "," : "") + std::string("v") + std::to_string(c);
  services.chooser->answers = {Write("wide.dat", wide + "\n" + wide + "\n")};
  MenuHandlers::Invoke("FileImport3");
  // The lines hold commas and no blanks, so splitting at blanks finds nothing to split.
  DataImport::ImportOpAction(2);  // blank: one field per line here
  EXPECT_EQ(DataImport::DataImportGrid1.ColumnCount(), 1);
  DataImport::ImportOpAction(3);
  // An empty delimiter would not separate anything, so the import is closed.
  DataImport::DataImportT2.SetText("");
  DataImport::DataImportT2TextChange();
  EXPECT_FALSE(DataImport::PushButton1.Enabled());
  // "csv" means a comma to the preview and the import alike.
  DataImport::DataImportT2.SetText("csv");
  DataImport::DataImportT2TextChange();
  // The preview stops at 21 columns although the file has 30; the import below still takes all 30.
  EXPECT_EQ(DataImport::DataImportGrid1.ColumnCount(), 21);
  EXPECT_EQ(DataImport::DataImportGrid1.ColumnWidths().substr(0, 6), "90,90,");
  DataImport::Import();
  EXPECT_EQ(Stats1::Vars, 30);
  EXPECT_EQ(Stats1::Array1.Text(15, 30), "v30");
  // The typed words are read without regard to case.
  EXPECT_EQ(DataImport::OptionsFor("TAB").delimiter, "\t");
  EXPECT_FALSE(DataImport::OptionsFor("|").clean);
}

TEST_F(TextPasteTest, TheImportCommandsRefuseWhatTheyCannotRead) {
  LoadFile();
  // A cancelled dialog forgets the file and shows nothing.
  services.chooser->answers = {std::nullopt};
  MenuHandlers::Invoke("FileImport3");
  EXPECT_FALSE(Tools1::FileImport);
  EXPECT_FALSE(DataImport::IsOpen());
  // One answer for each command. Neither file exists, yet list.tsv is refused for its extension,
  // so FileImport2 tests that before it looks for the file.
  services.chooser->answers = {(dir / "gone.txt").string(), (dir / "list.tsv").string()};
  MenuHandlers::Invoke("FileImport3");
  MenuHandlers::Invoke("FileImport2");
  EXPECT_EQ(Messages(), (Strings{"There was an error when opening the file. The file was not found.",
                                 "Quilmet does not recognize the selected file.  Please select a delimited text file "
                                 "with a 'csv', 'txt', 'tab', 'dat', or 'dcs' extension."}));
  EXPECT_FALSE(DataImport::IsOpen());
  // The file gone while the window shows it: the window says so and offers no import.
  services.chooser->answers = {Write("brief.txt", "12.5\n3\n")};
  MenuHandlers::Invoke("FileImport3");
  EXPECT_FALSE(DataImport::CheckBox1.Value());  // the first line reads as a number
  // The window is open and holds the path. Choosing a delimiter reads the file again, and that
  // read fails.
  fs::remove(dir / "brief.txt");
  DataImport::ImportOpAction(0);
  // A search that may match only at position 0 tests how the text starts, so anything after this
  // sentence is not checked.
  EXPECT_EQ(DataImport::DataImportGrid1.Cell(0, 0).rfind("The file can no longer be read.", 0), 0u);
  EXPECT_FALSE(DataImport::PushButton1.Enabled());
  EXPECT_EQ(Tools1::FileName1, "old.csv");
}

TEST_F(TextPasteTest, TheProgressNoticeShowsAboveTwentyThousandCells) {
  // With names, 10,001 lines of 2 fields are 20,000 cells: no notice; one line more shows it.
  for (const int lines : {10001, 10002}) {
    std::string text;
    for (int r = 0; r < lines; ++r) text += "1\t2\n";
    // Both are reset for each size: the notices so that only this paste is looked at, the flag so
    // that no question about unsaved data stops it.
    services.notices->shown.clear();
    Tools1::DataChanged = false;
    DataView1::Open(text, false);
    DataView1::Continue();
    std::vector<std::string> progress;
    // The match on the start of the kind also takes in "progress-close", so opening and closing
    // are checked in order.
    for (const auto& s : services.notices->shown)
      if (s.kind.rfind("progress", 0) == 0) progress.push_back(s.kind + ": " + s.text);
    if (lines == 10001) EXPECT_TRUE(progress.empty());
    else EXPECT_EQ(progress, (Strings{"progress: Loading . . .", "progress-close: Ready"}));
  }
}

// The data windows' rules: the dictionary texts, the notes, the decimal conversion, the
// listing import, the row maximum, the output options and the font list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "datafile/DataSaver.h"
#include "datafile/NativeFile.h"
#include "dialogs/DataDialogs.h"
#include "dialogs/DictionaryImport.h"
#include "dialogs/OptionDialogs.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "procedures/DataDictionary.h"
#include "procedures/DescriptiveProcedures.h"

namespace fs = std::filesystem;

namespace {

// Base of the tests below, which work on settings and data kept in static members, so what one
// test writes would still be there for the next. SetUp therefore puts the state back before each
// test. The helpers then lay out a small grid or read a variable's header rows, and the tests
// compare those cells and the DataChanged flag before and after a call.
class DataDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    MainWindow::Routines = {};
    DataPage::ResetProperties();
    Options3::ResetProperties();
    services.Install();
    // 500000 data rows plus the 16 header rows, 0 to 15. The row maximum counts both, which is why
    // a maximum of 116 shows as 100 further down.
    Tools1::GridRowMax = 500016;
  }

  // height and region, three cases, with labels that an import replaces.
  void TwoVariables() {
    Tools1::GridConfig(3, 2);
    Stats1::SetName(1, "height");
    Stats1::SetName(2, "region");
    const char* cells[3][2] = {{"1.5", "1"}, {"12", "99"}, {"3.25", "2"}};
    // Cases start at row 16 and variables at column 1, so cells[1][1], "99", goes to row 17,
    // column 2.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) Stats1::SetCell(16 + r, c + 1, cells[r][c]);
    // All twelve slots are filled so that an import has old labels to clear. The listing brings
    // only two for region, and any old text left in the other slots would show up in Header.
    for (int slot = 1; slot <= 12; ++slot) {
      Stats1::SetValueLabelText(1, slot, std::to_string(slot) + "=old height " + std::to_string(slot));
      Stats1::SetValueLabelText(2, slot, std::to_string(slot) + "=old region " + std::to_string(slot));
    }
    Stats1::SetLabel(1, "old label");
    // The setup leaves no change pending, so a flag found raised later comes from the call under
    // test.
    Tools1::DataChanged = false;
  }

  // Element i holds row i + 1: the missing rule is element 0, the label element 1 and the name
  // element 14. Row 0 is left out because it is no variable's own; the notes are stored there.
  std::vector<std::string> Header(double col) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 15; ++r) rows.push_back(Stats1::Array1.Text(r, static_cast<std::int64_t>(col)));
    return rows;
  }

  testsupport::RecordingServices services;
};

// QUILMET_FIXTURES must be defined as a string when the tests are compiled.
std::string Fixture(const std::string& name) { return std::string(QUILMET_FIXTURES) + "/dictionary/" + name; }

// Binary mode keeps line ends and odd bytes as they are in the file. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- Dictionary texts ------------------------------------------------------------------

TEST_F(DataDialogsTest, DictionaryTextsFollowTheHeaderRows) {
  // Asked before any grid exists: the file text has its own wording and the dictionary is empty.
  EXPECT_EQ(DataDialogs::ExploreDataDictionary1().fileInfo, "No File Loaded");
  EXPECT_EQ(DataDialogs::ExploreDataDictionary1().dictionary, "");

  Tools1::GridConfig(3, 2);
  Stats1::SetName(1, "age");
  // Six parts between five bars: up to four single values, then a lower and an upper bound. Here 9
  // and 99 are single values, the third and fourth are blank, and the bounds print as "< 0" and ">
  // 120".
  Stats1::SetMissingRuleText(1, "9|99|||0|120");
  Stats1::SetValueLabelText(1, 1, "1=Male");
  Stats1::SetValueLabelText(1, 2, "2=Female");
  // Only the text between the first and second equals sign is printed, so this label comes out as
  // "1 = a".
  Stats1::SetValueLabelText(1, 3, "1=a=b");
  // Slots 4 to 11 stay empty, and the expected text has no lines for them: slot 12 follows
  // directly after slot 3.
  Stats1::SetValueLabelText(1, 12, "12=Last");
  Stats1::SetName(2, "plain");
  // Count1 and Vars are set by hand and do not match the 3 by 2 grid. The file text quotes these
  // two, the first with its thousands grouped.
  Stats1::Count1 = 1234567;
  Stats1::Vars = 12;
  Tools1::FileName1 = "people.dcs";
  Tools1::DataFileNotes = "first\nsecond";
  const DataDialogs::DictionaryTexts t = DataDialogs::ExploreDataDictionary1();
  EXPECT_EQ(t.fileInfo, "people.dcs\n\nObservations:  1,234,567\nVariables:  12\n");
  EXPECT_EQ(MainWindow::Status3.Text(), "12 Variables");
  EXPECT_EQ(t.notes, "first\nsecond");
  const std::string age =
      "\nVariable Name: \tage\nVariable Label: \tNone\nValue Labels:\n 1 = Male\n 2 = Female\n 1 = a\n 12 = Last\n"
      "Missing Values: \t9  99  < 0  > 120  \n\n\n";
  const std::string plain =
      "Variable Name: \tplain\nVariable Label: \tNone\nValue Labels: \tNone\nMissing Values: \tNone\n\n\n";
  // Only the sections of the two named variables are compared. Vars says 12, so whatever follows
  // them is left open.
  EXPECT_EQ(t.dictionary.substr(0, age.size() + plain.size()), age + plain);

  // The report filed in the output log carries the same sections.
  Stats1::ProcDataDictionary();
  // substr(1) drops the line break that opens the window's text, so the log need only hold the
  // sections themselves.
  EXPECT_NE(Stats1::Out1.find(age.substr(1) + plain), std::string::npos);
}

// ---- Notes ---------------------------------------------------------------------------------

TEST_F(DataDialogsTest, NotesAreStoredWithOneMarkPerLineBreakAndSurviveASave) {
  TwoVariables();
  // A carriage return, a line feed or the two together count as one break and give one mark, while
  // two line feeds give two. The property keeps the text as typed; only the cell in row 0, column
  // 2 holds the marks.
  for (const auto& [shown, stored] : std::vector<std::pair<std::string, std::string>>{
           {"a\rb", "a@#$%b"}, {"a\nb", "a@#$%b"}, {"a\r\nb\n", "a@#$%b@#$%"}, {"a\n\nb", "a@#$%@#$%b"}, {"", ""}}) {
    DataDialogs::SetNotes(shown);
    EXPECT_EQ(Tools1::DataFileNotes, shown);
    EXPECT_EQ(Stats1::Array1.Text(0, 2), stored) << shown;
  }
  // Setting the same notes again is no change.
  DataDialogs::SetNotes("kept");
  // The first "kept" replaced other notes, so the flag is cleared here to let the second call show
  // that it leaves it alone.
  Tools1::DataChanged = false;
  DataDialogs::SetNotes("kept");
  EXPECT_FALSE(Tools1::DataChanged);
  DataDialogs::SetNotes("line one\nline two");
  EXPECT_TRUE(Tools1::DataChanged);

  // The process id keeps test runs going on at the same time from writing to the same file.
  const std::string path = (fs::temp_directory_path() / ("quilmet-notes-" + std::to_string(getpid()) + ".dcs")).string();
  ASSERT_TRUE(DataSaver::SaveToPath(Stats1::Array1, Stats1::Count1, Stats1::Vars, path));
  // Emptied so that the notes found after opening can only have come from the file.
  Tools1::DataFileNotes.clear();
  Tools1::DataChanged = false;  // no question about unsaved data
  ASSERT_TRUE(DataInstall::OpenDocument(path)) << (services.notices->shown.empty() ? "" : services.notices->shown.back().text);
  // The stored mark does not tell which break was typed: a line feed went in and a carriage return
  // comes back.
  EXPECT_EQ(Tools1::DataFileNotes, "line one\rline two");
  fs::remove(path);
}

// ---- Decimal conversion --------------------------------------------------------------------

TEST_F(DataDialogsTest, ConversionChangesOnlyNumbersWrittenWithTheOtherMark) {
  struct Case {
    const char *sep, *cell, *converted;  // "" = stays
  };
  // A cell changes only if it is a number with exactly one mark of the other kind. "12.05.2020"
  // has two points and "1,234.5" has both marks, so they stay. "1,234" becomes "1.234" because a
  // lone comma is taken as a decimal mark, not as grouping.
  const Case cases[] = {
      {",", "3.5", "3,5"},   {",", "-0.25", "-0,25"}, {",", "1.2.3", ""},       {",", "12.05.2020", ""},
      {",", "a.b", ""},      {",", "3,5", ""},        {",", "1,234.5", ""},     {",", ".", ""},
      {".", "3,5", "3.5"},   {".", "1,234.5", ""},    {".", "1,234", "1.234"}, {";", "3.5", ""},
      {".", "", ""},
  };
  // OtherMark gives the mark to look for, and the separator's first character is the one put in
  // its place.
  for (const Case& c : cases)
    EXPECT_EQ(DataDialogs::ConvertedCell(c.cell, DataDialogs::OtherMark(c.sep), c.sep[0]), c.converted)
        << c.sep << " " << c.cell;

  TwoVariables();
  // A number with a point in a header row, to show that the conversion works on the cases only.
  Stats1::SetLabel(1, "1.5=Low");
  Tools1::DataChanged = false;
  // A separator that is neither point nor comma converts nothing and leaves the flag alone. This
  // runs first, while the cells still hold points that a wrong conversion would change.
  EXPECT_EQ(DataDialogs::ConvertDecimals(";"), 0);
  EXPECT_FALSE(Tools1::DataChanged);
  EXPECT_EQ(DataDialogs::ConvertDecimals(","), 2);  // 1.5 and 3.25
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "1,5");
  EXPECT_EQ(Stats1::Array1.Text(18, 1), "3,25");
  // A whole number has no mark to replace, so it is neither altered nor counted.
  EXPECT_EQ(Stats1::Array1.Text(17, 1), "12");
  EXPECT_EQ(Stats1::LabelOf(1), "1.5=Low");  // header rows stay
  EXPECT_TRUE(Tools1::DataChanged);
}

// ---- Dictionary import -------------------------------------------------------------------

TEST_F(DataDialogsTest, TheListingFixtureGivesTheExpectedHeaderRows) {
  TwoVariables();
  // The import has three stages: reading and checking the bytes, splitting them into rows, and
  // writing the rows to the header. Each result carries ok and a message, and each must be ok
  // before its data is used.
  const DictionaryImport::Listing l = DictionaryImport::ReadListing(Fixture("listing.txt"));
  ASSERT_TRUE(l.ok) << l.message;
  const DictionaryImport::Prepared p = DictionaryImport::Prep(l.text);
  ASSERT_TRUE(p.ok) << p.message;
  // This has to stop the test on failure, since the lines below index up to row 6.
  ASSERT_EQ(p.rows.size(), 7u);
  // A variable's row has its name and label in fields 1 and 2; a value's row has the value and its
  // label in fields 2 and 3.
  EXPECT_EQ(p.rows[0][0], "0");
  EXPECT_EQ(p.rows[0][1], "region");
  EXPECT_EQ(p.rows[0][2], "Sales region");
  // The missing values are still plain text at this stage. Apply turns "0, 98, 99" into the barred
  // rule "0|98|99|||".
  EXPECT_EQ(p.rows[1][2], "Missing Values: 0, 98, 99");
  EXPECT_EQ(p.rows[3][2], "99");  // the missing mark after the value goes
  EXPECT_EQ(p.rows[3][3], "No answer");
  EXPECT_EQ(p.rows[6][3], "Seedling 3 m tall");  // a word "m" stays

  const DictionaryImport::Applied a = DictionaryImport::Apply(p.rows);
  ASSERT_TRUE(a.ok) << a.message;
  EXPECT_EQ(a.variables, 2);
  // Both start with fifteen empty strings, so each element not set below demands that the old
  // label there is gone.
  std::vector<std::string> region(15), height(15);
  region[0] = "0|98|99|||";
  region[1] = "Sales region";
  region[3] = "1=North";
  region[4] = "99=No answer";
  region[14] = "region";
  // A single missing value still gets all five bars, since a part's place in the rule decides its
  // meaning.
  height[0] = "9|||||";
  height[1] = "Tree height in m";
  height[3] = "1.5=Seedling 3 m tall";
  height[14] = "height";
  EXPECT_EQ(Header(2), region);
  EXPECT_EQ(Header(1), height);
  EXPECT_TRUE(Tools1::DataChanged);
  // The one missing value counts as missing.
  Stats1::MissingData(1);
  // The rule written by the import must be readable by the code that works out missing values, not
  // just look right in the cell.
  EXPECT_EQ(Stats1::MissingArray[1], "9");

  // Applying the same listing again changes nothing.
  Tools1::DataChanged = false;
  // Apply has to compare before it raises the flag; otherwise a repeated import would count as
  // unsaved work.
  ASSERT_TRUE(DictionaryImport::Apply(p.rows).ok);
  EXPECT_FALSE(Tools1::DataChanged);
}

TEST_F(DataDialogsTest, AFaultyListingGivesItsMessageAndLeavesTheDataAsItWas) {
  TwoVariables();
  const std::string good = ReadAll(Fixture("listing.txt"));
  // Changes the first place where the text occurs, in a copy of the good listing. The text must be
  // in the fixture: if it is not, find gives npos and replace throws std::out_of_range.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string bytes, message;
  };
  // Each listing has one fault and a fragment its message must contain. The binary case passes a
  // length of 6 because a string built from the bare literal would end at the null byte. The last
  // one is 20 x 1,048,576 bytes, well over the limit.
  const std::vector<Case> cases = {
      {replaced("Width: 8", std::string("Wid\0th", 6)), "Line 5 holds binary data"},
      {replaced("North", "Nor\xff"), "Line 10 is not UTF-8"},
      {replaced("List of variables on the working file", "Variables"), "the phrase"},
      {replaced("region  Sales region  1", "  5  five\nregion  Sales region  1"), "Line 3"},
      {replaced("North", "North=Up"), "Row 2"},
      {replaced("North", "North|Up"), "Row 2"},
      {replaced("0, 98, 99", "0, 1, 2, 3, 98"), "more than four"},
      {replaced("height  Tree", "width  Tree"), "no variable named width"},
      {std::string(20u << 20, 'x'), "larger than 8 MB"},
  };
  // Taken once, before the loop: no case may alter the header, so the same copy serves them all.
  const std::vector<std::string> before1 = Header(1), before2 = Header(2);
  for (const Case& c : cases) {
    std::string message;
    // KeepListing takes the bytes directly, so the faulty listings need not be written to disk.
    const DictionaryImport::Listing l = DictionaryImport::KeepListing(c.bytes);
    if (!l.ok) {
      message = l.message;
    } else {
      const DictionaryImport::Prepared p = DictionaryImport::Prep(l.text);
      // The message comes from the first stage that fails. Whichever it is, nothing may have been
      // written by then, not even for the variables ahead of the fault.
      message = p.ok ? DictionaryImport::Apply(p.rows).message : p.message;
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(Header(1), before1);
    EXPECT_EQ(Header(2), before2);
    EXPECT_FALSE(Tools1::DataChanged);
  }
  // The reader refuses a file that is no regular file.
  EXPECT_FALSE(DictionaryImport::ReadListing("/dev/null/none").ok);
  // This device can be opened but has no end, so reading it through would never finish.
  EXPECT_FALSE(DictionaryImport::ReadListing("/dev/zero").ok);
}

TEST_F(DataDialogsTest, FieldsAreSplitAtRunsOfBlanks) {
  using V = std::vector<std::string>;
  // Two or more blanks, or a tab, end a field, while a single space stays inside it, as in "Sales
  // region". A run at the start gives an empty first field, which tells value lines from variable
  // lines; a run at the end adds nothing.
  EXPECT_EQ(DictionaryImport::Fields("region  Sales region  1"), (V{"region", "Sales region", "1"}));
  EXPECT_EQ(DictionaryImport::Fields("   9 M  No answer"), (V{"", "9 M", "No answer"}));
  EXPECT_EQ(DictionaryImport::Fields("\tLevel: scale"), (V{"", "Level: scale"}));
  EXPECT_EQ(DictionaryImport::Fields("a\t\tb  "), (V{"a", "b"}));
}

// ---- Row maximum -----------------------------------------------------------------------------

TEST_F(DataDialogsTest, TheSliderScaleAndTheShownRows) {
  // Up to 450000 the value is the position squared over 450000, but at least 50; above that it is
  // the position itself. 4743 gives 49.99 and is raised to 50, 4744 gives 50.01 and stands, and
  // 45000 gives 4500.
  const std::pair<int, double> scale[] = {{50, 50},       {4743, 50},         {4744, 4744.0 * 4744 / 450000},
                                          {45000, 4500},   {150000, 50000},    {300000, 200000},
                                          {450000, 450000}, {500000, 500000}};
  for (const auto& [p, v] : scale) EXPECT_DOUBLE_EQ(Options3::SliderValue(p), v) << p;

  Tools1::GridConfig(20000, 1);
  Tools1::GridRowMax = 116;
  Tools1::DataChanged = false;
  Options3::Open();
  EXPECT_EQ(Options3::TheState().value, "100");
  // The rows shown are the smaller of the limit and the 20000 cases. Position 100000 means
  // 22222.22, more than there are, so all 20000 show.
  const std::pair<int, int> shown[] = {{300000, 20000}, {45000, 4500}, {4743, 50}, {100000, 20000}};
  for (const auto& [p, rows] : shown) {
    Options3::SliderMoved(p);
    // Moving the slider arms the button and setting the limit disarms it again, so each pass must
    // move first.
    EXPECT_TRUE(Options3::TheState().setEnabled);
    Options3::SetLimit();
    EXPECT_EQ(DataPage::GridRows(), rows) << p;
    EXPECT_FALSE(Options3::TheState().setEnabled);
    EXPECT_EQ(Options3::TheState().notice, "Spreadsheet Limit Changed");
  }
  // The limit affects only what is displayed, so it must not leave the data marked as changed.
  EXPECT_FALSE(Tools1::DataChanged);
  // A fractional maximum shows the row it reaches into.
  Tools1::GridConfig(30000, 1);
  // With 30000 cases the limit of 22222.22 now lies below the count, and the rounding up to 22223
  // can be seen.
  Options3::SliderMoved(100000);
  EXPECT_EQ(Options3::TheState().value, "22222.22");
  Options3::SetLimit();
  EXPECT_EQ(DataPage::GridRows(), 22223);
  Options3::Reset();
  EXPECT_EQ(Options3::TheState().value, "500000");
  EXPECT_EQ(Tools1::GridRowMax, 500016);
  // The restored maximum is above the 30000 cases, so every row shows again.
  EXPECT_EQ(DataPage::GridRows(), 30000);
}

// ---- Output options ----------------------------------------------------------------------------

TEST_F(DataDialogsTest, OutputOptionsHeadingRowsAndCancel) {
  struct Case {
    bool limited;
    int rowsBefore;
    std::vector<bool> ticked;  // Count, Sum, Mean, Median, Std Dev
    int headingRow;
    std::vector<std::string> cells;
    double exploreCol;
  };
  // Limited output lists only the ticked statistics, in the heading's order and not the ticks':
  // Sum and Mean give "Mean", "Sum". Full output has the same six headings whatever is ticked.
  // ExploreCol is the number of headings when limited, otherwise 0. A lone row gives way to a
  // limited heading, while a full one stands at row 1 after one row or none.
  const std::vector<Case> cases = {
      {true, 4, {false, true, true, false, false}, 4, {"Variable Category", "Mean", "Sum"}, 3},
      {true, 0, {true, true, true, true, true}, 0, {"Variable Category", "Mean", "Median", "Std Dev", "Count", "Sum"}, 6},
      {true, 1, {false, false, false, false, false}, 0, {"Variable Category"}, 1},
      {false, 1, {false, false, false, false, false}, 1,
       {"Variable Category", "Mean", "Median", "Std Dev", "Count", "95% (+/-)"}, 0},
      {false, 0, {true, true, true, true, true}, 1,
       {"Variable Category", "Mean", "Median", "Std Dev", "Count", "95% (+/-)"}, 0},
  };
  for (const Case& c : cases) {
    ui::ListBox& grid = MainWindow::ExploreListbox;
    // The list box is shared by all cases, so rows left by the last one would shift the heading.
    grid.DeleteAllRows();
    grid.SetColumnCount(6);
    for (int r = 0; r < c.rowsBefore; ++r) grid.AddRow("row");
    // Must be set before OK, which goes by it in choosing between the limited and the full
    // heading.
    Tools1::SuppressOut = c.limited;
    Options2::OK(13, c.ticked);
    ASSERT_EQ(grid.ListCount(), c.headingRow + 1);
    for (int col = 0; col < 6; ++col) {
      const std::string want = col < static_cast<int>(c.cells.size()) ? c.cells[col] : "";
      EXPECT_EQ(grid.Cell(c.headingRow, col), want);
      EXPECT_EQ(grid.CellBorderBottom(c.headingRow, col) == ui::Border::ThinSolid,
                col < static_cast<int>(c.cells.size()));
    }
    EXPECT_EQ(grid.RowPicture(c.headingRow), "Output109");
    EXPECT_EQ(Stats1::ExploreCol, c.exploreCol);
    // The Op flags mean "leave out", so each is the opposite of its tick.
    EXPECT_EQ(Tools1::OpSum, !c.ticked[1]);
  }

  // Crosstabulation: only Count and Column Percent ticked.
  Options2::OK(3, {true, false, true, false});
  EXPECT_FALSE(Tools1::OpN);
  EXPECT_TRUE(Tools1::OpR);
  EXPECT_FALSE(Tools1::OpC);
  EXPECT_TRUE(Tools1::OpT);

  // Cancel takes back the radio choice made in the window.
  Tools1::SuppressOut = false;
  // Opened has to run before the choice is made, because Cancel goes back to what was in force at
  // that point.
  Options2::Opened();
  Options2::ChooseLimited(true);
  Options2::Cancel();
  EXPECT_FALSE(Tools1::SuppressOut);
}

// ---- Fonts -------------------------------------------------------------------------------------

TEST_F(DataDialogsTest, TheFontListIsNeverEmptyWhereAFixedFontIsInstalled) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Fonts::ListFonts({"DejaVu Sans", "DejaVu Sans Mono"}, {"DejaVu Sans Mono"}), (V{"DejaVu Sans Mono"}));
  // Names match whatever their case, and the result takes the second list's spelling: "courier
  // new" comes out as "Courier New". The order is not the second list's.
  EXPECT_EQ(Fonts::ListFonts({"courier new", "Monaco", "Liberation Mono"}, {"Liberation Mono", "Courier New", "Monaco"}),
            (V{"Courier New", "Monaco", "Liberation Mono"}));

  // Opening on the Explore page marks the default fixed font while the page shows the system font.
  Tools1::FontTypeDefault = Tools1::FontType0 = Tools1::FontType1 = "Monaco";
  // The page's font is in neither entry of the list, so the mark has to fall back on the default,
  // Monaco, at index 1.
  Tools1::FontType3 = "System";
  Fonts::Open(MainWindow::Explore, {"Courier New", "Monaco"});
  EXPECT_EQ(Fonts::TheState().chosen, 1);
  EXPECT_EQ(Fonts::TheState().explanation, Fonts::kExploreExplanation);
  EXPECT_FALSE(Fonts::TheState().okEnabled);
  Fonts::Choose(0);
  // FontType2 only holds the pending choice. Ok carries it over to FontType3 and to the list box.
  EXPECT_EQ(Tools1::FontType2, "Courier New");
  EXPECT_TRUE(Fonts::TheState().okEnabled);
  EXPECT_EQ(MainWindow::ExploreListbox.TextFont() == "Courier New", false);  // nothing applied before Ok
  Fonts::Ok(MainWindow::Explore);
  EXPECT_EQ(Tools1::FontType3, "Courier New");
  EXPECT_EQ(MainWindow::ExploreListbox.TextFont(), "Courier New");
  EXPECT_FALSE(MainWindow::ExploreListbox.HasHeading());

  // Reset on the Output Log page puts the default back at once, at size 14.
  Fonts::Open(MainWindow::OutputLog, {"Courier New", "Monaco"});
  // A font other than the default is applied first, so that the reset has something to undo.
  Fonts::Choose(0);
  Fonts::Ok(MainWindow::OutputLog);
  EXPECT_EQ(MainWindow::Output.TextFont(), "Courier New");
  Fonts::Open(MainWindow::OutputLog, {"Courier New", "Monaco"});
  Fonts::Reset(MainWindow::OutputLog);
  EXPECT_EQ(Tools1::FontType1, "Monaco");
  EXPECT_EQ(MainWindow::Output.TextFont(), "Monaco");
  EXPECT_EQ(MainWindow::Output.TextSize(), 14);
  EXPECT_TRUE(Fonts::TheState().okEnabled);
  // Reset has already changed the page, so there is nothing left to cancel and only Ok remains
  // open.
  EXPECT_FALSE(Fonts::TheState().cancelEnabled);
  // Another page: nothing to apply.
  Fonts::Open(MainWindow::Data, {"Courier New", "Monaco"});
  // -1 means that no font is marked. Reset on such a page must leave the log's font as it is.
  EXPECT_EQ(Fonts::TheState().chosen, -1);
  Fonts::Reset(MainWindow::Data);
  EXPECT_EQ(Tools1::FontType1, "Monaco");
}

}  // namespace

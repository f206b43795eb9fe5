// Delimited text into a new data set: fields as a CSV reader splits them, cells as
// typed, the checks that refuse a file, encodings, and exports read back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/DataExport.h"
#include "datafile/TextImport.h"
#include "model/Stats1.h"
#include "model/Text.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TextImport::Options Opt(const std::string& delimiter = ",", bool clean = true, bool names = true) {
  TextImport::Options o;
  o.delimiter = delimiter;
  o.clean = clean;
  o.firstRowNames = names;
  o.useNotices = false;
  return o;
}

// The names and cases of a result, as rows of texts.
Rows Cells(const DataLoader::Result& r) {
  Rows out;
  for (std::int64_t row = 15; row <= 15 + static_cast<std::int64_t>(r.count); ++row) {
    std::vector<std::string> cells;
    for (std::int64_t c = 1; c <= static_cast<std::int64_t>(r.vars); ++c) cells.push_back(r.table.Text(row, c));
    out.push_back(cells);
  }
  return out;
}

}  // namespace

TEST(TextImport, FieldsAsACsvReaderSplitsThem) {
  // Python: list(csv.reader(io.StringIO(text))) gives the same fields.
  struct Case {
    std::string text;
    Rows expected;
  } cases[] = {
      {"city,pop\n\"New York\",\"8,336,817\"\n", {{"city", "pop"}, {"New York", "8,336,817"}}},
      {"q\n\"He said \"\"hi\"\"\"\n", {{"q"}, {"He said \"hi\""}}},
      {"w,x,y,z\na,,c,\n", {{"w", "x", "y", "z"}, {"a", "", "c", ""}}},
      {"a,b\n\"$1,234.50\",45%\n$12,5'11\"\n", {{"a", "b"}, {"$1,234.50", "45"}, {"12", "5'11\""}}},
      {"id,zip\n007,02134\n123456789012345678,x\n", {{"id", "zip"}, {"007", "02134"}, {"123456789012345678", "x"}}},
      {"note,n\n\"two\nlines\",1\r\n\r\n  \nlast,2", {{"note", "n"}, {"two\nlines", "1"}, {"last", "2"}}},
      {"\n\n a , b \n1,2,,\n3\n", {{"a", "b"}, {"1", "2"}, {"3", ""}}},
      // Tabs and no-break spaces trimmed; "$" and "%" only go around a number.
      {"a,b,c,d,e\n\t7 ,\xC2\xA0" "8\xC2\xA0,$x,y%,\xC3\xA9t\xC3\xA9\n", {{"a", "b", "c", "d", "e"}, {"7", "8", "$x", "y%", "\xC3\xA9t\xC3\xA9"}}},
  };
  for (const Case& c : cases) {
    const DataLoader::Result r = TextImport::FromText(c.text, Opt());
    ASSERT_TRUE(r.ok) << c.text << r.messageText;
    EXPECT_EQ(Cells(r), c.expected) << c.text;
    EXPECT_TRUE(r.marksDataChanged);
  }
  // Without cleaning (another delimiter) blanks and signs stay; quotes still group.
  const DataLoader::Result r = TextImport::FromText("a;b\n $12 ;\"x;y\"\n", Opt(";", false));
  EXPECT_EQ(Cells(r), (Rows{{"a", "b"}, {" $12 ", "x;y"}}));
  // Without names the variables are V1, V2, ... and the first line is a case.
  const DataLoader::Result v = TextImport::FromText("1\t2\n3\t4\n", Opt("\t", true, false));
  EXPECT_EQ(Cells(v), (Rows{{"V1", "V2"}, {"1", "2"}, {"3", "4"}}));
  EXPECT_EQ(v.count, 2);
}

TEST(TextImport, RefusedTextsSayWhyAndInstallNothing) {
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "There is no data in the text."},
      {"\n  \n\n", "There is no data in the text."},
      {std::string("a,b\n1,\0\n", 8), "This is not a text file: it holds binary data."},
      {"a,b\n1,2\n\"open,3\n4,5\n", "Line 3 has a quote that is not closed."},
      {"a,b\n1,2\n1,2,3\n", "Line 3 has 3 fields, more than the 2 variable names."},
      {std::string(10001, ',') + "\n", "The text has 10002 variables; at most 10,000 can be read."},
  };
  for (const Case& c : cases) {
    const DataLoader::Result r = TextImport::FromText(c.text, Opt());
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.messageText, c.message);
  }
}

TEST(TextImport, EncodingsAndTheGuessOfNames) {
  EXPECT_EQ(TextImport::ToUtf8("\xEF\xBB\xBFname"), "name");
  EXPECT_EQ(TextImport::ToUtf8(std::string("\xFF\xFEn\0\xE9\0", 6)), "n\xC3\xA9");  // UTF-16 LE "né"
  EXPECT_EQ(TextImport::ToUtf8(std::string("\xFE\xFF\0n", 4)), "n");
  bool cp1252 = false;
  EXPECT_EQ(TextImport::ToUtf8("caf\xE9 \x80", &cp1252), "caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_TRUE(cp1252);
  const DataLoader::Result r = TextImport::FromText("city\nZ\xFCrich\n", Opt());
  EXPECT_EQ(r.table.Text(16, 1), "Z\xC3\xBCrich");
  EXPECT_FALSE(r.statusNote.empty());

  EXPECT_TRUE(TextImport::GuessNames("age;sex\n1;2\n", Opt(";")));
  EXPECT_FALSE(TextImport::GuessNames("34;1\n1;2\n", Opt(";")));
  EXPECT_FALSE(TextImport::GuessNames("\n$12,x\n", Opt()));
}

// Bytes that merely look like a lead byte and its continuations are not UTF-8: such a
// file is Windows-1252, as "\xFE\x92\x92" ("\u00FE\u2019\u2019") is.
TEST(TextImport, OnlyWellFormedUtf8IsTakenAsUtf8) {
  const struct {
    const char* bytes;
    bool utf8;
  } cases[] = {
      {"\xC3\xA9", true},                 // U+00E9
      {"\xE2\x82\xAC", true},             // U+20AC
      {"\xED\x9F\xBF", true},             // U+D7FF, the last before the surrogates
      {"\xEE\x80\x80", true},             // U+E000, the first after them
      {"\xF0\x9F\x98\x80", true},         // U+1F600
      {"\xF4\x8F\xBF\xBF", true},         // U+10FFFF
      {"\xFE\x92\x92", false},             // a lead byte past F4
      {"\xF5\x80\x80\x80", false},
      {"\xC0\xAF", false},                 // overlong "/"
      {"\xC1\xBF", false},
      {"\xE0\x80\xAF", false},             // overlong, three bytes
      {"\xF0\x80\x80\xAF", false},         // overlong, four bytes
      {"\xED\xA0\x80", false},             // surrogate U+D800
      {"\xF4\x90\x80\x80", false},         // past U+10FFFF
      {"\xE2\x82", false},                 // cut short at the end
      {"\xE2\x82x", false},
      {"\x80", false},
  };
  for (const auto& c : cases) {
    for (const std::string pad : {"", "12345678"})  // alone, and behind a run of ASCII
      EXPECT_EQ(TextImport::ValidUtf8(pad + c.bytes), c.utf8) << pad << c.bytes;
  }
  bool cp1252 = false;
  EXPECT_EQ(TextImport::ToUtf8("\xFE\x92\x92", &cp1252), "\xC3\xBE\xE2\x80\x99\xE2\x80\x99");
  EXPECT_TRUE(cp1252);
  const DataLoader::Result r = TextImport::FromText("name\n\xFE\x92\x92\n", Opt());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.table.Text(16, 1), "\xC3\xBE\xE2\x80\x99\xE2\x80\x99");
}

// Numbers are read with the separator in force; a column whose texts would all be numbers
// under the other one is named after the import, with the command that converts it.
TEST(TextImport, ColumnsOfTheOtherDecimalMarkAreNamed) {
  const std::string text = "price;name;weight;code\n1,5;x;2;7\n2;y;3,25;n/a\n;z;;1,5\n";
  const struct {
    char sep;
    std::string note;  // empty: no word
    double price;      // case 1 of the first column, NaN when it is text
  } cases[] = {
      {'.',
       "The variables price, weight hold numbers written with \",\" as the decimal mark. The decimal mark in force "
       "is \".\", so they were read as text. To read them as numbers, choose Data > Convert Data to Locale Decimal "
       "Format.",
       NAN},
      {',', "", 1.5},
  };
  for (const auto& c : cases) {
    TextImport::Options o = Opt(";");
    o.decimalSep = c.sep;
    const DataLoader::Result r = TextImport::FromText(text, o);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.decimalNote, c.note) << c.sep;
    EXPECT_EQ(std::isnan(r.table.Num(16, 1)), std::isnan(c.price)) << c.sep;
    EXPECT_EQ(r.table.Text(16, 1), "1,5");  // the cells stay as written
  }
  TextImport::Options o = Opt(";");
  o.decimalSep = ',';
  EXPECT_EQ(TextImport::FromText("v\n1.5\n2\n", o).decimalNote,
            "The variable v holds numbers written with \".\" as the decimal mark. The decimal mark in force is \",\", "
            "so they were read as text. To read them as numbers, choose Data > Convert Data to Locale Decimal Format.");
  EXPECT_EQ(TextImport::FromText("v\n1\n2\n", Opt(";")).decimalNote, "");
}

TEST(TextImport, ExportsReadBackIdentical) {
  // The first name starts with U+FEFF, which first in a file reads as a byte order mark
  // unless it is quoted.
  const Rows data = {{"\xEF\xBB\xBF" "id", "name", "note"},
                     {"007", "Lyon, Rh\xC3\xB4ne", "said \"hi\""},
                     {"012", "Nice", "two\nlines"},
                     {"3", "", "tab\there"}};
  Stats1::DataTable t(15 + 3, 3);
  for (std::size_t r = 0; r < data.size(); ++r)
    for (std::size_t c = 0; c < 3; ++c) t.Set(15 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(c + 1), data[r][c]);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-text-import";
  std::filesystem::create_directories(dir);
  for (auto kind : {DataExport::Kind::Comma, DataExport::Kind::Tab}) {
    const std::string path = (dir / (kind == DataExport::Kind::Comma ? "x.csv" : "x.txt")).string();
    ASSERT_TRUE(DataExport::WriteDelimited(t, 3, 3, kind, path));
    const DataLoader::Result r =
        TextImport::FromFile(path, Opt(kind == DataExport::Kind::Comma ? "," : "\t"));
    ASSERT_TRUE(r.ok) << r.messageText;
    EXPECT_EQ(Cells(r), data);
    EXPECT_EQ(r.fileName, std::filesystem::path(path).filename().string());
    EXPECT_TRUE(r.notes.empty());
    EXPECT_NE(r.info.find("Observations:"), std::string::npos);
  }
  // One variable: an empty case is a record of its own, not a blank line that the
  // import skips; the case count and every later case stay where they were.
  const Rows one = {{"x"}, {""}, {"1"}, {""}, {""}, {"2"}, {""}};
  Stats1::DataTable t1(15 + 6, 1);
  for (std::size_t r = 0; r < one.size(); ++r) t1.Set(15 + static_cast<std::int64_t>(r), 1, one[r][0]);
  for (auto kind : {DataExport::Kind::Comma, DataExport::Kind::Tab}) {
    const std::string path = (dir / "one.txt").string();
    ASSERT_TRUE(DataExport::WriteDelimited(t1, 6, 1, kind, path));
    const DataLoader::Result r = TextImport::FromFile(path, Opt(kind == DataExport::Kind::Comma ? "," : "\t"));
    ASSERT_TRUE(r.ok) << r.messageText;
    EXPECT_EQ(r.count, 6);
    EXPECT_EQ(Cells(r), one);
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(TextImport::KindOf("a.CSV"), TextImport::Kind::Comma);
  EXPECT_EQ(TextImport::KindOf("a.tsv"), TextImport::Kind::Tab);
  EXPECT_EQ(TextImport::KindOf("a.dcs"), TextImport::Kind::Native);
  EXPECT_EQ(TextImport::KindOf("a.xls"), TextImport::Kind::Other);
}

// A stray byte in one cell (as an old data file can hold) is exported as its
// Windows-1252 character, so the file stays UTF-8 and every other cell reads back.
TEST(TextImport, ExportsAreWellFormedUtf8WhateverTheCellsHold) {
  // Python: each stray byte b as bytes([b]).decode("cp1252", errors="replace").
  struct Case {
    std::string cell, exported;
  } cases[] = {
      {"caf\xE9", "caf\xC3\xA9"},
      {"\x80 5", "\xE2\x82\xAC 5"},
      {"\x81", "\xEF\xBF\xBD"},                         // no character in the code page
      {"\xC3\xA9\xC3", "\xC3\xA9\xC3\x83"},          // a sequence cut short at the end
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},               // overlong form of "/"
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
      {"\xF5\x80\x80\x80", "\xC3\xB5\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-export-utf8";
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    EXPECT_EQ(TextImport::StrayBytesAsWindows1252(c.cell), c.exported);
    const Rows data = {{"city", "x"}, {"Z\xC3\xBCrich", c.cell}, {"\xE6\x9D\xB1\xE4\xBA\xAC", "a"}};
    Stats1::DataTable t(15 + 2, 2);
    for (std::size_t r = 0; r < data.size(); ++r)
      for (std::size_t col = 0; col < 2; ++col)
        t.Set(15 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(col + 1), data[r][col]);
    for (auto kind : {DataExport::Kind::Comma, DataExport::Kind::Tab}) {
      const std::string path = (dir / "x.txt").string();
      ASSERT_TRUE(DataExport::WriteDelimited(t, 2, 2, kind, path));
      const DataLoader::Result r = TextImport::FromFile(path, Opt(kind == DataExport::Kind::Comma ? "," : "\t"));
      ASSERT_TRUE(r.ok) << r.messageText;
      EXPECT_TRUE(r.statusNote.empty()) << r.statusNote;
      Rows expected = data;
      expected[1][1] = c.exported;
      EXPECT_EQ(Cells(r), expected);
    }
  }
  std::filesystem::remove_all(dir);
}

// A file is read a block at a time; however its records fall across the blocks
// (quoted line breaks, a CR LF, a "" or a two-character delimiter cut in two), it
// reads exactly as the same text read whole, refusals and encodings included.
TEST(TextImport, FilesReadInBlocksReadAsTheirWholeText) {
  struct Case {
    std::string text;
    std::string delimiter;
  } cases[] = {
      {"city,pop\r\n\"New York\",\"8,336,817\"\r\n\"He said \"\"hi\"\"\",x\r\n", ","},
      {"\xEF\xBB\xBFnote,n\n\"two\r\nlines\",1\r\n\r\n  \nlast,2", ","},
      {"\n\n a , b \n1,2,,\n3\n\"\"\n", ","},
      {"a||b||c\n1||\"x||y\"||3\n4|5||6||\n", "||"},
      {"a\tb\n$12\t45%\n\"q\"tail\tz\r", "\t"},
      {"a,b\n1,2\n\"open,3\n4,5\n", ","},
      {"a,b\n1,2\n1,2,3\n", ","},
      {std::string("a,b\n1,\0\n", 8), ","},
      {"\n \n", ","},
      {"name\ncaf\xE9\n", ","},                           // Windows-1252
      {"name\nok\n\xFE\x92\x92\n", ","},                   // Windows-1252 that looks like a lead byte
      {std::string("\xFF\xFE" "a\0,\0b\0\n\0" "1\0,\0" "2\0", 16), ","},  // UTF-16
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-text-blocks";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "t.csv").string();
  for (const Case& c : cases) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << c.text;
    }
    const DataLoader::Result whole = TextImport::FromText(c.text, Opt(c.delimiter));
    for (std::size_t block : {1, 2, 3, 5, 8, 64, 1 << 20}) {
      const DataLoader::Result r = TextImport::FromFileInBlocks(path, Opt(c.delimiter), block);
      ASSERT_EQ(r.ok, whole.ok) << c.text << " in blocks of " << block;
      EXPECT_EQ(r.messageText, whole.messageText) << c.text << " in blocks of " << block;
      if (!r.ok) continue;
      EXPECT_EQ(Cells(r), Cells(whole)) << c.text << " in blocks of " << block;
      EXPECT_EQ(r.count, whole.count);
      EXPECT_EQ(r.statusNote, whole.statusNote);
      EXPECT_EQ(r.fileName, "t.csv");
    }
  }
  std::filesystem::remove_all(dir);
}

// A large text (a million cells and more) has its table's memory faulted in on other
// cores while the second pass fills it: every cell still holds its own text and number.
TEST(TextImport, LargeTextsFilledWhileTheirMemoryIsFaultedInAhead) {
  const int cases = 65000, vars = 16;
  auto cell = [](int i, int c) {
    if (c == 1) return std::to_string(i);
    if (c == 2) return "text " + std::to_string(i);  // a column of texts keeps no numbers
    if (c == 3) return i == 0 ? std::string("first") : std::to_string(i % 97);  // a number column starting with text
    return std::to_string(i * c % 100003) + "." + std::to_string(c);
  };
  std::string text;
  for (int c = 1; c <= vars; ++c) text += "v" + std::to_string(c) + (c < vars ? "," : "\n");
  for (int i = 0; i < cases; ++i)
    for (int c = 1; c <= vars; ++c) text += cell(i, c) + (c < vars ? "," : "\n");
  const DataLoader::Result r = TextImport::FromText(text, Opt());
  ASSERT_TRUE(r.ok) << r.messageText;
  ASSERT_EQ(r.count, cases);
  int wrong = 0;
  for (int i = 0; i < cases; ++i)
    for (int c = 1; c <= vars; ++c) {
      const std::string want = cell(i, c);
      double num;
      if (!Text::ParseNumber(want, num)) num = NAN;
      const double got = r.table.Num(16 + i, c);
      if (r.table.Cell(16 + i, c) != want || !(got == num || (std::isnan(got) && std::isnan(num)))) {
        if (++wrong <= 5) ADD_FAILURE() << "case " << i << " variable " << c << ": \"" << r.table.Cell(16 + i, c) << "\"";
      }
    }
  EXPECT_EQ(wrong, 0);
}

// The first pass measures each variable's case texts, so the second fills the table's
// text store without regrowing it: however the file is read, the room held beyond the
// texts is at most what quotes, blanks and "$" or "%" took in the file.
TEST(TextImport, TextRoomIsMeasuredOnceFromTheFirstPass) {
  // Raw fields of one case, and the cells they give: quoted with "" and a line break,
  // padded, a "$" number, a "%" number, a short text, and a long plain one.
  auto raw = [](int i) {
    const std::string n = std::to_string(1000 + i);
    return std::vector<std::string>{"\"Lyon, Rhone " + n + "\"", "\"say \"\"hi\"\"\r\n" + n + "\"", "  padded text " + n + "  ",
                                    "$" + n + ".255", n + ".12345%", "ab", "plain long text " + n};
  };
  auto cell = [](int i) {
    const std::string n = std::to_string(1000 + i);
    return std::vector<std::string>{"Lyon, Rhone " + n, "say \"hi\"\r\n" + n, "padded text " + n, n + ".255", n + ".12345",
                                    "ab", "plain long text " + n};
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-text-room";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "t.csv").string();
  for (const bool names : {true, false}) {
    std::string text = names ? "a,b,c,d,e,f,g\n" : "";
    std::size_t slack = 0;
    const int cases = 300;
    for (int i = 0; i < cases; ++i) {
      const std::vector<std::string> fields = raw(i), cells = cell(i);
      for (std::size_t k = 0; k < fields.size(); ++k) {
        text += fields[k] + (k + 1 < fields.size() ? "," : "\n");
        slack += Stats1::DataTable::ArenaBytesFor(fields[k].size()) - Stats1::DataTable::ArenaBytesFor(cells[k].size());
      }
    }
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << text;
    }
    std::vector<DataLoader::Result> reads;
    reads.push_back(TextImport::FromText(text, Opt(",", true, names)));
    for (std::size_t block : {1, 7, 64, 1 << 20}) reads.push_back(TextImport::FromFileInBlocks(path, Opt(",", true, names), block));
    for (std::size_t k = 0; k < reads.size(); ++k) {
      const DataLoader::Result& r = reads[k];
      ASSERT_TRUE(r.ok) << r.messageText;
      ASSERT_EQ(r.count, cases);
      for (int i : {0, cases - 1})
        for (std::int64_t c = 1; c <= 7; ++c)
          EXPECT_EQ(r.table.Cell(16 + i, c), cell(i)[static_cast<std::size_t>(c - 1)]) << "read " << k << " case " << i;
      // A copy holds its texts in exactly their room.
      const Stats1::DataTable exact = r.table;
      EXPECT_LE(r.table.MemoryBytes() - exact.MemoryBytes(), slack) << "read " << k << (names ? " with names" : "");
    }
  }
  std::filesystem::remove_all(dir);
}

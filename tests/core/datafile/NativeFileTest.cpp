#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/AtomicFile.h"
#include "datafile/NativeFile.h"

using Stats1::DataTable;

namespace {

const std::string S = "\x01";

// The two-variable, three-case data set: age (no value labels) and sex (1=Male, 2=Female).
DataTable AgeSexTable() {
  DataTable t(18, 60);
  t.Set(2, 1, "Age in years");
  t.Set(2, 2, "Sex");
  t.Set(4, 2, "1=Male");
  t.Set(5, 2, "2=Female");
  t.Set(15, 1, "age");
  t.Set(15, 2, "sex");
  t.Set(16, 1, "34");
  t.Set(16, 2, "1");
  t.Set(17, 1, "51");
  t.Set(17, 2, "2");
  t.Set(18, 2, "1");
  return t;
}

std::string AgeSexFile() {
  std::string f = "3 2 Quilmet data" + S + S + "\n";  // line 1
  f += S + S + "\n";                                 // line 2: no missing-value rules
  f += "Age in years" + S + "Sex" + S + "\n";        // line 3
  f += S + S + "\n";                                 // line 4: value label 12
  f += S + "1=Male" + S + "\n";                      // line 5
  f += S + "2=Female" + S + "\n";                    // line 6
  for (int i = 7; i <= 15; ++i) f += S + S + "\n";
  f += "age" + S + "sex" + S + "\n";
  f += "34" + S + "1" + S + "\n";
  f += "51" + S + "2" + S + "\n";
  f += S + "1" + S + "\n";  // line 19: a missing age
  return f;
}

NativeFile::ReadResult ReadOk(const std::string& text) {
  NativeFile::ReadResult rr;
  EXPECT_TRUE(NativeFile::Read(text, {}, rr)) << rr.error;
  return rr;
}

}  // namespace

TEST(NativeFile, WorkedExampleIsWrittenByteForByteAndReadsBack) {
  DataTable t = AgeSexTable();
  const std::string file = NativeFile::Write(t, 3, 2);
  EXPECT_EQ(file, AgeSexFile());
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 19);
  EXPECT_EQ(file.substr(file.rfind('\n', file.size() - 2) + 1), S + "1" + S + "\n");

  auto rr = ReadOk(file);
  EXPECT_EQ(rr.cases, 3);
  EXPECT_EQ(rr.vars, 2);
  EXPECT_EQ(rr.table.RowBound(), 18);
  EXPECT_EQ(rr.table.ColBound(), 60);
  for (int r = 1; r <= 18; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(rr.table.Cell(r, c), t.Cell(r, c)) << r << "," << c;
  EXPECT_EQ(rr.table.Cell(0, 1), "3 2 Quilmet data");
  EXPECT_EQ(rr.table.Cell(18, 1), "");
  EXPECT_EQ(rr.table.Num(17, 1), 51);
}

TEST(NativeFile, LayoutEdges) {
  struct Case {
    const char* what;
    std::int64_t cases, vars;
    const char* notes;
    std::string firstLine;
    std::size_t lines;
  };
  const Case cases[] = {
      {"no cases", 0, 2, "", "0 2 Quilmet data" + S + S, 16},
      {"one variable keeps its notes", 4, 1, "n", "4 1 Quilmet data" + S + "n" + S, 20},
      {"no variables keeps its header", 2, 0, "", "2 0 Quilmet data" + S + S, 18},
      {"three variables", 1, 3, "x", "1 3 Quilmet data" + S + "x" + S + S, 17},
  };
  for (const auto& c : cases) {
    DataTable t(15 + c.cases, 60);
    t.Set(0, 2, c.notes);
    t.Set(0, 1, "stale header");  // the writer always writes the current counts
    std::string file = NativeFile::Write(t, c.cases, c.vars);
    EXPECT_EQ(file.substr(0, file.find('\n')), c.firstLine) << c.what;
    EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')), c.lines) << c.what;
    auto rr = ReadOk(file);
    EXPECT_EQ(rr.cases, c.cases) << c.what;
    EXPECT_EQ(rr.vars, c.vars) << c.what;
    EXPECT_EQ(rr.table.Cell(0, 2), c.notes) << c.what;
  }
}

TEST(NativeFile, CellsWithSeparatorsAndLineBreaksKeepRowsAndColumns) {
  DataTable t(17, 60);
  t.Set(15, 1, "na" + S + "me");
  t.Set(15, 2, "b");
  t.Set(16, 1, "two\nlines");
  t.Set(16, 2, "cr\r\nlf\rend");
  t.Set(17, 1, S + S);
  t.Set(17, 2, std::string("nul\0byte", 8));  // a file with a NUL would read as binary data
  t.Set(0, 2, NativeFile::NotesToCell(std::string("first\nsecond\r\nthird\0", 20)));
  t.Set(2, 1, "label\r");  // a raw line break slipped into a header cell
  std::string file = NativeFile::Write(t, 2, 2);
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 18);
  EXPECT_EQ(file.find('\r'), std::string::npos);
  EXPECT_EQ(file.find('\0'), std::string::npos);
  auto rr = ReadOk(file);
  EXPECT_EQ(rr.table.Cell(15, 1), "na me");
  EXPECT_EQ(rr.table.Cell(16, 1), "two lines");
  EXPECT_EQ(rr.table.Cell(16, 2), "cr lf end");
  EXPECT_EQ(rr.table.Cell(17, 1), "  ");
  EXPECT_EQ(rr.table.Cell(17, 2), "nul byte");
  EXPECT_EQ(rr.table.Cell(2, 1), "label ");
  EXPECT_EQ(rr.table.Cell(0, 2), "first@#$%second@#$%third ");
  EXPECT_EQ(NativeFile::NotesFromCell(rr.table.Cell(0, 2), "\r"), "first\rsecond\rthird ");
}

TEST(NativeFile, OtherLineEndsAndByteOrderMarkReadTheSame) {
  std::string lf = AgeSexFile();
  std::string crlf;
  for (char ch : lf) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  for (const std::string& variant : {crlf, "\xEF\xBB\xBF" + lf, lf + "\n\n", lf.substr(0, lf.size() - 1)}) {
    auto rr = ReadOk(variant);
    EXPECT_EQ(rr.cases, 3);
    EXPECT_EQ(rr.table.Cell(0, 1), "3 2 Quilmet data");
    EXPECT_EQ(rr.table.Cell(15, 2), "sex");
    EXPECT_EQ(rr.table.Cell(18, 2), "1");
  }
}

TEST(NativeFile, ManyVariablesWidenTheTable) {
  DataTable t(16, 61);
  for (int c = 1; c <= 60; ++c) t.Set(16, c, std::to_string(c));
  auto rr = ReadOk(NativeFile::Write(t, 1, 60));
  EXPECT_EQ(rr.table.ColBound(), 61);
  EXPECT_EQ(rr.table.Cell(16, 60), "60");
}

// Converting a sample's decimal points takes the numbers of its cases and of its
// missing-value rules; its notes, labels, value labels and names keep their points.
TEST(NativeFile, DecimalPointsOfCaseCellsAndMissingCodesOnlyAreConverted) {
  DataTable t(17, 60);
  t.Set(0, 2, "Version 1.5 notes");
  t.Set(1, 1, "99.9|||||");
  t.Set(2, 1, "Ratio (e.g. 0.95)");
  t.Set(4, 1, "1.5=half");
  t.Set(15, 1, "r.1");
  t.Set(16, 1, "0.9234");
  t.Set(17, 1, "v.2");
  NativeFile::ReadOptions ro;
  ro.decimalSep = ',';
  ro.convertDecimalPoints = true;
  NativeFile::ReadResult rr;
  ASSERT_TRUE(NativeFile::Read(NativeFile::Write(t, 2, 1), ro, rr)) << rr.error;
  EXPECT_EQ(rr.table.Cell(16, 1), "0,9234");
  EXPECT_DOUBLE_EQ(rr.table.Num(16, 1), 0.9234);
  EXPECT_EQ(rr.table.Cell(17, 1), "v.2");
  EXPECT_EQ(rr.table.Cell(1, 1), "99,9|||||");
  for (auto [r, c] : {std::pair{0, 2}, {2, 1}, {4, 1}, {15, 1}}) EXPECT_EQ(rr.table.Cell(r, c), t.Cell(r, c));
}

TEST(NativeFile, BadInputIsRefusedWithAClearMessage) {
  struct Case {
    const char* file;
    const char* words;  // part of the message
  };
  const Case cases[] = {
      {"empty.dcs", "empty"},
      {"binary.dcs", "binary"},
      {"wrong_first_line.dcs", "first line does not start with the numbers"},
      {"truncated.dcs", "Line 19 of the file holds 1 cell, but its first line announces 2 variables."},
      {"short.dcs", "announces 3 cases, but it holds only 1."},
      {"extra_cells.dcs", "Line 18 of the file holds 3 cells"},
      {"few_cells.dcs", "Line 17 of the file holds 1 cell"},
      {"extra_lines.dcs", "more lines than its first line announces (1 case)"},
      {"huge_counts.dcs", "announces 999999999999 cases, but it holds not even the 16 header lines"},
  };
  for (const auto& c : cases) {
    std::string text;
    ASSERT_TRUE(FileIO::ReadFile(std::string(QUILMET_FIXTURES) + "/datafile/" + c.file, text)) << c.file;
    NativeFile::ReadResult rr;
    EXPECT_FALSE(NativeFile::Read(text, {}, rr)) << c.file;
    EXPECT_NE(rr.error.find(c.words), std::string::npos) << c.file << ": " << rr.error;
    EXPECT_EQ(rr.table.RowBound(), 0) << c.file;
    EXPECT_EQ(rr.cases, 0) << c.file;
  }
  // Counts that the lines cannot hold never size a table.
  std::string manyVars = "1 100000000 Quilmet data" + S + "\n";
  for (int i = 0; i < 16; ++i) manyVars += "\n";
  NativeFile::ReadResult rr;
  EXPECT_FALSE(NativeFile::Read(manyVars, {}, rr));
  EXPECT_NE(rr.error.find("cannot hold the 100000000 variables"), std::string::npos) << rr.error;
  for (const char* first : {"-3 2 Quilmet data", "3.5 2 Quilmet data", "3", "three 2 Quilmet data"}) {
    EXPECT_FALSE(NativeFile::Read(std::string(first) + S + S + "\n", {}, rr)) << first;
    EXPECT_NE(rr.error.find("first line"), std::string::npos) << first;
  }
}

// A line refused for its cells says what is wrong with it: a line that holds the cells it
// should but lacks the separator after its last one was cut short; otherwise its count of
// cells is not the count of variables.
TEST(NativeFile, ALineWithTheWrongCellsIsRefusedInWordsThatAgree) {
  // The file with its line lineNo (from 1) replaced.
  const auto withLine = [](std::string file, int lineNo, const std::string& line) {
    std::size_t begin = 0;
    for (int k = 1; k < lineNo; ++k) begin = file.find('\n', begin) + 1;
    return file.replace(begin, file.find('\n', begin) - begin, line);
  };
  std::string oneVariableFile = "1 1 Quilmet data" + S + "notes" + S + "\n";
  for (int k = 2; k <= 15; ++k) oneVariableFile += S + "\n";
  oneVariableFile += "x" + S + "\n7" + S + "\n";
  ASSERT_EQ(ReadOk(oneVariableFile).vars, 1);
  const struct {
    std::string file, message;
  } cases[] = {
      {withLine(AgeSexFile(), 17, "34" + S + "1"),
       "Line 17 of the file was cut short: its last cell has no cell separator after it."},
      {withLine(AgeSexFile(), 1, "3 2 Quilmet data" + S + "notes"),
       "Line 1 of the file was cut short: its last cell has no cell separator after it."},
      {withLine(oneVariableFile, 1, "1 1 Quilmet data" + S + "notes"),
       "Line 1 of the file was cut short: its last cell has no cell separator after it."},
      {withLine(AgeSexFile(), 18, "51" + S + "2" + S + "x"),
       "Line 18 of the file holds 3 cells, but its first line announces 2 variables."},
      {withLine(AgeSexFile(), 19, "51"), "Line 19 of the file holds 1 cell, but its first line announces 2 variables."},
      {withLine(AgeSexFile(), 2, S + S + S), "Line 2 of the file holds 3 cells, but its first line announces 2 variables."},
  };
  for (const auto& c : cases) {
    NativeFile::ReadResult rr;
    EXPECT_FALSE(NativeFile::Read(c.file, {}, rr)) << c.message;
    EXPECT_EQ(rr.error, c.message);
  }
}

// A case cell longer than 16 MiB is written and read back whole, never cut.
TEST(NativeFile, CellsLongerThanSixteenMebibytesSurviveASaveAndLoad) {
  std::string big(std::size_t{1} << 24, 'q');
  big += "end";
  DataTable t(17, 60);
  t.Set(15, 1, "memo");
  t.Set(15, 2, "n");
  t.Set(16, 1, big);
  t.Set(16, 2, "1");
  t.Set(17, 1, "short");
  t.Set(17, 2, "2");
  auto rr = ReadOk(NativeFile::Write(t, 2, 2));
  ASSERT_EQ(rr.cases, 2);
  EXPECT_EQ(rr.table.Cell(16, 1).size(), big.size());
  EXPECT_EQ(rr.table.Cell(16, 1), big);
  EXPECT_EQ(rr.table.Cell(17, 1), "short");
  EXPECT_EQ(rr.table.Num(17, 2), 2);
}

// The memory the table will take is worked out from the file before the table is
// sized, and a file that needs more than can be given is refused with the figures.
TEST(NativeFile, MemoryIsCheckedBeforeTheTableIsSized) {
  // 100,000 variables load on any machine.
  const std::int64_t wide = 100000;
  DataTable w(16, wide + 1);
  w.Set(15, wide, "last");
  w.Set(16, wide, "7");
  const std::string wideText = NativeFile::Write(w, 1, wide);
  auto rr = ReadOk(wideText);
  EXPECT_EQ(rr.vars, wide);
  EXPECT_EQ(rr.table.Cell(16, wide), "7");
  // The estimate is not below what the loaded table really takes.
  DataTable t(15 + 2000, 60);
  for (int r = 16; r < 16 + 2000; ++r)
    for (int c = 1; c <= 20; ++c) t.Set(r, c, r % 3 ? "12345678.5" : "3");
  auto tall = ReadOk(NativeFile::Write(t, 2000, 20));
  const double actual = static_cast<double>(tall.table.MemoryBytes());
  NativeFile::ReadOptions tight;
  tight.memoryLimit = actual * 0.9;
  NativeFile::ReadResult refused;
  EXPECT_FALSE(NativeFile::Read(NativeFile::Write(t, 2000, 20), tight, refused));
  // A stated limit below the need: refused, with the need, the counts and the limit.
  tight.memoryLimit = 50e6;
  EXPECT_FALSE(NativeFile::Read(wideText, tight, refused));
  EXPECT_EQ(refused.table.RowBound(), 0);
  EXPECT_NE(refused.error.find("The file needs about "), std::string::npos) << refused.error;
  EXPECT_NE(refused.error.find(" of memory for its 1 case and 100000 variables, more than the 50 MB that can be given to it."),
            std::string::npos)
      << refused.error;
  EXPECT_GT(NativeFile::MemoryLimit(), 0);
}

namespace {

// Every cell of a read table, header rows and numbers included, for comparing two reads.
std::vector<std::string> AllCells(const NativeFile::ReadResult& rr) {
  std::vector<std::string> out;
  for (std::int64_t r = 0; r <= rr.table.RowBound(); ++r)
    for (std::int64_t c = 0; c <= rr.table.ColBound(); ++c) {
      out.emplace_back(rr.table.Cell(r, c));
      if (rr.table.IsNum(r, c)) {
        char exact[40];  // every bit of the number, -0 apart from 0
        std::snprintf(exact, sizeof exact, "=%a", rr.table.Num(r, c));
        out.back() += exact;
      }
    }
  return out;
}

struct TempFile {
  // One folder per test: the tests run side by side in separate processes.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (std::string("quilmet-native-blocks-") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string path = (dir / "data.dcs").string();
  TempFile() { std::filesystem::create_directories(dir); }
  ~TempFile() { std::filesystem::remove_all(dir); }
  void Write(const std::string& text) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
};

// Texts good and bad whose lines fall across blocks and runs in every way: what, text.
std::vector<std::pair<std::string, std::string>> BlockTexts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const char* name : {"good.dcs", "empty.dcs", "binary.dcs", "wrong_first_line.dcs", "truncated.dcs",
                           "short.dcs", "extra_cells.dcs", "few_cells.dcs", "extra_lines.dcs", "huge_counts.dcs"}) {
    std::string text;
    EXPECT_TRUE(FileIO::ReadFile(std::string(QUILMET_FIXTURES) + "/datafile/" + name, text)) << name;
    texts.emplace_back(name, text);
  }
  const std::string lf = AgeSexFile();
  std::string crlf;
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  DataTable notes = AgeSexTable();
  notes.Set(0, 2, std::string(300, 'n'));  // a first line longer than most blocks
  texts.insert(texts.end(), {
      {"lf", lf},
      {"crlf", crlf},
      {"mark", "\xEF\xBB\xBF" + lf},
      {"only a mark", "\xEF\xBB\xBF"},
      {"blank lines after", lf + "\n \n"},
      {"no last line end", lf.substr(0, lf.size() - 1)},
      {"long notes", NativeFile::Write(notes, 3, 2)},
      {"a text line after", lf + "more\n"},
      {"a NUL in the last line outranks its missing cell", lf.substr(0, lf.size() - 3) + std::string(1, '\0') + "\n"},
      {"line 2 short", "3 2 Quilmet data" + S + S + "\n" + S + "\n" + lf.substr(lf.find('\n', lf.find('\n') + 1) + 1)},
      {"a line short before the counts fall short", lf.substr(0, lf.rfind("51")) + "51" + S + "\n"},
  });
  return texts;
}

// A file whose every column holds a number or nothing in its first case, `cases` cases of
// them: ids, codes and measures with two decimals, some missing, as a survey's; numbers
// at the edges of their own plain text and texts that only look like numbers; a column
// empty throughout; a few texts among numbers; and a column of texts after its first case.
std::string NumbersFile(std::int64_t cases) {
  static const char* const odd[] = {
      "1e-300", "1000000000000000", "999999999999999", "-0", "0", "0.00001", "0.000001", "1.50", "05", "-5", ".5",
      "5.", "1e15", "123456.7", "12345678.9", "0.1", " 3", "3 ", "NA", "", "-0.5", "1234567.1234567",
      "0.30000000000000004", "9007199254740993", "-", "+1", "1,5", "12345678901234567890", "-1234567.1234567",
      "0.00010", "-.5"};
  const std::int64_t vars = 8;
  DataTable t(15 + cases, 60);
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t i = 0; i < cases; ++i) {
    const std::string n = std::to_string(i);
    const std::string cells[vars] = {
        std::to_string(i + 1),
        std::to_string(1 + i % 5),
        std::to_string(i % 97) + "." + std::to_string(1 + i % 99),
        i % 200 == 3 ? "" : "-" + std::to_string(i % 89) + "." + std::to_string(i % 7),
        odd[i % std::size(odd)],
        "",
        i % 1000 == 999 ? "text " + n : n,
        i == 0 ? "1" : "t" + n,
    };
    for (std::int64_t c = 1; c <= vars; ++c) t.Set(16 + i, c, cells[c - 1]);
  }
  return NativeFile::Write(t, cases, vars);
}

// The numbers' file as it comes and spoilt in the ways a file is: what, text.
std::vector<std::pair<std::string, std::string>> NumbersTexts() {
  const std::string nums = NumbersFile(3000);
  std::string crlf;
  for (char ch : nums) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // The start of a case line in the middle of the cases.
  const std::size_t middle = nums.find('\n', nums.size() / 2) + 1;
  const std::size_t middleEnd = nums.find('\n', middle);
  auto at = [&](std::size_t where, std::size_t cut, const std::string& put) {
    std::string text = nums;
    return text.replace(where, cut, put);
  };
  return {
      {"numbers", nums},
      {"numbers, CR LF and a mark", "\xEF\xBB\xBF" + crlf},
      {"numbers, a blank line among the cases", at(middle, 0, "\n")},
      {"numbers, a NUL in a case", at(middle + 1, 1, std::string(1, '\0'))},
      {"numbers, a cell too many", at(middleEnd, 0, "5" + S)},
      {"numbers, a last cell without its separator", at(middleEnd - 1, 1, "")},
      {"numbers, a CR before a CR LF", at(middleEnd, 0, "\r\r")},
      {"numbers, text after the cases", nums + "more\n"},
      {"numbers, blank lines after the cases", nums + "\n \n\t\r\n"},
      {"numbers, no last line end", nums.substr(0, nums.size() - 1)},
      {"numbers, a case short", nums.substr(0, nums.rfind('\n', nums.size() - 2) + 1)},
      {"numbers, one case", NumbersFile(1)},
  };
}

}  // namespace

// A file is read a block at a time in two passes; however its lines fall across the
// blocks (a line end or a CR LF cut in two, a byte order mark, a line longer than a
// block), it reads exactly as the same text read whole, refusals and their order included.
TEST(NativeFile, FilesReadInBlocksReadAsTheirWholeText) {
  const auto texts = BlockTexts();
  TempFile f;
  for (const auto& [what, text] : texts) {
    f.Write(text);
    for (double limit : {0.0, 1000.0}) {
      NativeFile::ReadOptions ro;
      ro.memoryLimit = limit;
      NativeFile::ReadResult whole;
      const bool wholeOk = NativeFile::Read(text, ro, whole);
      for (std::size_t block : {1, 2, 3, 5, 8, 64, 1 << 20}) {
        NativeFile::ReadResult rr;
        FileIO::ReadError error;
        ASSERT_EQ(NativeFile::ReadFile(f.path, ro, rr, error, block), wholeOk) << what << " in blocks of " << block;
        EXPECT_EQ(error.fault, FileIO::ReadFault::None) << what << ": " << error.text;
        EXPECT_EQ(rr.error, whole.error) << what << " in blocks of " << block;
        EXPECT_EQ(rr.bytes, text.size()) << what;
        EXPECT_EQ(rr.cases, whole.cases) << what;
        EXPECT_EQ(rr.vars, whole.vars) << what;
        EXPECT_EQ(AllCells(rr), AllCells(whole)) << what << " in blocks of " << block;
      }
    }
  }
}

// A file that another program grows or cuts while it is read is refused as changed,
// whether the change falls inside the first pass (small blocks) or between the passes
// (one block holds it all): no table, the open's reason, nothing read in part.
TEST(NativeFile, AFileThatChangesWhileItIsReadIsRefusedAsChanged) {
  DataTable t = AgeSexTable();
  const std::string text = NativeFile::Write(t, 3, 2);
  TempFile f;
  const struct {
    const char* what;
    std::string now;
  } changes[] = {
      {"grown", text + "7" + S + "1" + S + "\n"},
      {"cut", text.substr(0, text.size() / 2)},
      {"rewritten longer", "3 2 Quilmet data" + S + S + "\n" + text.substr(text.find('\n') + 1) + "\n"},
  };
  for (const auto& change : changes)
    for (std::size_t block : {std::size_t{16}, std::size_t{1} << 20}) {
      f.Write(text);
      int calls = 0;
      NativeFile::ReadOptions ro;
      ro.counted = [&](std::int64_t cases, std::int64_t vars, std::size_t bytes) {
        ++calls;
        EXPECT_EQ(cases, 3);
        EXPECT_EQ(vars, 2);
        EXPECT_EQ(bytes, text.size());
        // In place, as another program writing the file would (not a new file under the name).
        std::ofstream out(f.path, std::ios::binary | std::ios::trunc);
        out << change.now;
      };
      NativeFile::ReadResult rr;
      FileIO::ReadError error;
      EXPECT_FALSE(NativeFile::ReadFile(f.path, ro, rr, error, block)) << change.what << " " << block;
      EXPECT_EQ(calls, 1);
      EXPECT_EQ(error.fault, FileIO::ReadFault::Changed) << change.what << " " << block;
      EXPECT_EQ(error.text,
                "The file data.dcs changed while it was being read (another program is writing it). Nothing was "
                "loaded; try again when it is complete.");
      EXPECT_TRUE(rr.error.empty()) << rr.error;
      EXPECT_EQ(rr.table.RowBound(), 0);
      EXPECT_EQ(rr.cases, 0);
    }
  // A file that cannot be opened says why, with the system's code.
  NativeFile::ReadResult rr;
  FileIO::ReadError error;
  EXPECT_FALSE(NativeFile::ReadFile((f.dir / "gone.dcs").string(), {}, rr, error));
  EXPECT_EQ(error.fault, FileIO::ReadFault::Open);
  EXPECT_EQ(error.err, ENOENT);
}

// A file of a million cells and more has its table made at the first case row and the
// columns' memory faulted in on other cores while the first pass reads on: it reads
// exactly as the cells written, whatever a column's first case says of the rest (text
// after a number, numbers after a text or an empty cell, long texts), and a column of
// text keeps no numeric cache.
TEST(NativeFile, LargeFilesReadExactlyWhileTheirMemoryIsFaultedInAhead) {
  const std::int64_t cases = 100000, vars = 10;
  DataTable t(15 + cases, 60);
  auto cell = [](std::int64_t c, std::int64_t i) -> std::string {
    switch (c) {
      case 1: return std::to_string(i) + ".25";
      case 2: return "name " + std::to_string(i % 50);
      case 3: return i == 0 ? "n/a" : std::to_string(i % 7);
      case 4: return i == 0 ? "" : "-" + std::to_string(i);
      case 5: return i % 1000 == 0 ? "" : "a longer text " + std::to_string(i);
      case 6: return i == 0 ? "1" : "text";
      default: return i % 97 == 0 ? "" : std::to_string((i * c) % 1000);
    }
  };
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t i = 0; i < cases; ++i)
    for (std::int64_t c = 1; c <= vars; ++c) t.Set(16 + i, c, cell(c, i));
  const std::string text = NativeFile::Write(t, cases, vars);
  TempFile f;
  f.Write(text);
  NativeFile::ReadResult rr;
  FileIO::ReadError error;
  ASSERT_TRUE(NativeFile::ReadFile(f.path, {}, rr, error)) << rr.error << error.text;
  ASSERT_EQ(rr.cases, cases);
  for (std::int64_t r = 15; r <= 15 + cases; ++r)
    for (std::int64_t c = 1; c <= vars; ++c) {
      ASSERT_EQ(rr.table.Cell(r, c), t.Cell(r, c)) << r << "," << c;
      ASSERT_EQ(rr.table.IsNum(r, c), t.IsNum(r, c)) << r << "," << c;
      if (t.IsNum(r, c)) {
        ASSERT_EQ(rr.table.Num(r, c), t.Num(r, c)) << r << "," << c;
      }
    }
  // Each column sized once: the seven columns of numbers keep their numbers alone (their
  // texts are the numbers' own but "n/a"), the three of text their references, and the
  // one of them that holds a number a cache beside them (the other two would add 800 KB
  // each).
  std::size_t arena = 0;
  for (std::int64_t i = 0; i < cases; ++i)
    for (std::int64_t c : {2, 5, 6}) arena += DataTable::ArenaBytesFor(cell(c, i).size());
  const std::size_t cells = static_cast<std::size_t>(cases) * (vars * sizeof(std::uint64_t) + 1 * sizeof(double));
  EXPECT_GE(rr.table.MemoryBytes(), cells + arena);
  EXPECT_LE(rr.table.MemoryBytes(), cells + arena + 100 * 1024);
  NativeFile::ReadResult whole;
  ASSERT_TRUE(NativeFile::Read(text, {}, whole));
  EXPECT_EQ(whole.table.MemoryBytes(), rr.table.MemoryBytes());
}

// A file of a million cells and more (its memory faulted in ahead) whose case line
// changes before the second pass reaches it, its size and time kept, is refused as a
// changed file: the line's cells no longer make the count, and nothing is loaded.
TEST(NativeFile, ALargeFileWhoseLineChangesBetweenThePassesIsRefused) {
  const std::int64_t cases = 120000, vars = 10;
  DataTable t(15 + cases, 60);
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t i = 0; i < cases; ++i)
    for (std::int64_t c = 1; c <= vars; ++c) t.Set(16 + i, c, std::to_string((i * c) % 977));
  const std::string text = NativeFile::Write(t, cases, vars);
  // Line 40 (a case) loses a separator and gains a digit: the same size, one cell fewer.
  std::string changed = text;
  std::size_t at = 0;
  for (int line = 0; line < 40; ++line) at = changed.find('\n', at) + 1;
  const std::size_t sep = changed.find(S, at);
  changed[sep] = '5';
  TempFile f;
  f.Write(text);
  NativeFile::ReadOptions ro;
  ro.counted = [&](std::int64_t, std::int64_t, std::size_t) {
    // Its time kept too: only the line itself tells.
    const auto when = std::filesystem::last_write_time(f.path);
    {
      std::ofstream out(f.path, std::ios::binary | std::ios::trunc);
      out << changed;
    }
    std::filesystem::last_write_time(f.path, when);
  };
  NativeFile::ReadResult rr;
  FileIO::ReadError error;
  EXPECT_FALSE(NativeFile::ReadFile(f.path, ro, rr, error, std::size_t{1} << 20));
  EXPECT_EQ(error.fault, FileIO::ReadFault::Changed);
  EXPECT_EQ(rr.table.RowBound(), 0);
  EXPECT_EQ(rr.cases, 0);
  // Unchanged, it reads as written.
  f.Write(text);
  ASSERT_TRUE(NativeFile::ReadFile(f.path, {}, rr, error)) << rr.error << error.text;
  for (std::int64_t r = 16; r <= 15 + cases; r += 997)
    for (std::int64_t c = 1; c <= vars; ++c) ASSERT_EQ(rr.table.Cell(r, c), t.Cell(r, c)) << r << "," << c;
}

// A file rewritten in place while it loads, the same size, with its access and
// modification times put back (as cp -p or rsync --inplace --times leave it), is refused
// as changed, on several threads and on one: only its change time, which no program can
// set back, tells.
TEST(NativeFile, AFileRewrittenWithItsTimesPutBackIsRefused) {
  const std::int64_t cases = 3000, vars = 4;
  DataTable t(15 + cases, 60);
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t i = 0; i < cases; ++i)
    for (std::int64_t c = 1; c <= vars; ++c) t.Set(16 + i, c, std::to_string((i * c) % 977));
  const std::string text = NativeFile::Write(t, cases, vars);
  // Every case's digits changed, each line as long as before.
  std::string other = text;
  for (std::size_t i = other.find("\n" + S) + 1; i < other.size(); ++i)
    if (other[i] >= '0' && other[i] <= '9') other[i] = static_cast<char>('0' + (other[i] - '0' + 1) % 10);
  ASSERT_EQ(other.size(), text.size());
  TempFile f;
  for (unsigned threads : {4u, 1u}) {
    f.Write(text);
    struct stat before {};
    ASSERT_EQ(::stat(f.path.c_str(), &before), 0);
    NativeFile::ReadOptions ro;
    ro.threads = threads;
    ro.parallelFrom = 0;
    ro.counted = [&](std::int64_t, std::int64_t, std::size_t) {
      {
        std::ofstream out(f.path, std::ios::binary | std::ios::trunc);
        out << other;
      }
      const struct timespec times[2] = {before.st_atim, before.st_mtim};
      // The change time moves on with the clock's ticks: set the times again until a
      // tick has passed since the file was first written, as it has for any real rewrite.
      struct stat now {};
      for (int tries = 0; tries < 2000; ++tries) {
        ASSERT_EQ(::utimensat(AT_FDCWD, f.path.c_str(), times, 0), 0);
        ASSERT_EQ(::stat(f.path.c_str(), &now), 0);
        if (now.st_ctim.tv_sec != before.st_ctim.tv_sec || now.st_ctim.tv_nsec != before.st_ctim.tv_nsec) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      EXPECT_EQ(now.st_size, before.st_size);
      EXPECT_EQ(now.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(now.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
      EXPECT_EQ(now.st_ino, before.st_ino);
    };
    NativeFile::ReadResult rr;
    FileIO::ReadError error;
    EXPECT_FALSE(NativeFile::ReadFile(f.path, ro, rr, error, 4096)) << threads << " threads";
    EXPECT_EQ(error.fault, FileIO::ReadFault::Changed) << threads << " threads";
    EXPECT_NE(error.text.find("changed while it was being read"), std::string::npos) << error.text;
    EXPECT_EQ(rr.table.RowBound(), 0);
    EXPECT_EQ(rr.cases, 0);
  }
}

// The cases of a large file are checked and read on several threads, a run of lines
// each: however the runs fall (a run a line, CR LF line ends, a byte order mark, blank
// lines after the cases), the file reads exactly as on one thread, refusals included; a column keeps its
// form whatever its first case says of the rest (texts after a number or after an empty
// cell, numbers in the runs of a text column, more texts than a column of numbers keeps).
// So does a file of numbers alone, whose lines the first pass only checks and whose
// numbers are read where they stand, however it is spoilt.
TEST(NativeFile, CasesReadOnSeveralThreadsReadAsOnOne) {
  auto texts = BlockTexts();
  const std::int64_t cases = 3000, vars = 7;
  DataTable t(15 + cases, 60);
  for (std::int64_t c = 1; c <= vars; ++c) t.Set(15, c, "v" + std::to_string(c));
  for (std::int64_t i = 0; i < cases; ++i) {
    const std::string n = std::to_string(i);
    const std::string cells[vars] = {
        n + ".5",                                          // numbers
        i % 11 == 0 ? "1.50" : i % 13 == 0 ? "" : n,       // numbers, some kept as typed
        i == 0 ? "n/a" : i % 5 ? n : "a text of " + n,     // texts with numbers in every run
        i == 0 ? "" : i % 3 ? "text " + n : n,             // texts after an empty cell
        i == 0 ? "1" : i % 2 ? "x" : "a long text " + n,   // texts after a number
        i % 500 == 7 ? std::string(300, 'w') : "",         // long texts, mostly empty
        i % 2 ? "-" + n : "NA",                            // too many texts to stay numbers
    };
    for (std::int64_t c = 1; c <= vars; ++c) t.Set(16 + i, c, cells[c - 1]);
  }
  const std::string big = NativeFile::Write(t, cases, vars);
  std::string crlf;
  for (char ch : big) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::string fewer = big;
  fewer.erase(fewer.find(S, fewer.size() / 2), 1);  // a case line a cell short
  texts.insert(texts.end(), {{"mixed columns", big},
                             {"mixed columns, CR LF and a mark", "\xEF\xBB\xBF" + crlf + "\r\n\r\n"},
                             {"a case line short", fewer}});
  const auto numbers = NumbersTexts();
  texts.insert(texts.end(), numbers.begin(), numbers.end());
  TempFile f;
  for (const auto& [what, text] : texts) {
    f.Write(text);
    NativeFile::ReadOptions one;
    one.threads = 1;
    NativeFile::ReadResult alone;
    const bool ok = NativeFile::Read(text, one, alone);
    for (unsigned threads : {2u, 3u, 8u})
      for (std::size_t block : {std::size_t{1}, std::size_t{64}, std::size_t{1} << 20}) {
        NativeFile::ReadOptions several;
        several.threads = threads;
        several.parallelFrom = 0;
        NativeFile::ReadResult rr;
        FileIO::ReadError error;
        ASSERT_EQ(NativeFile::ReadFile(f.path, several, rr, error, block), ok)
            << what << ", " << threads << " threads in runs of " << block << ": " << rr.error << error.text;
        EXPECT_EQ(error.fault, FileIO::ReadFault::None) << what << ": " << error.text;
        EXPECT_EQ(rr.error, alone.error) << what;
        EXPECT_EQ(AllCells(rr), AllCells(alone)) << what << " on " << threads << " threads in runs of " << block;
        if (block == 64) {
          NativeFile::ReadResult whole;
          ASSERT_EQ(NativeFile::Read(text, several, whole), ok) << what;
          EXPECT_EQ(AllCells(whole), AllCells(alone)) << what << " read whole on " << threads << " threads";
        }
      }
  }
}

// The first pass over a file of numbers alone counts no cell's text where the file could
// not make the table outgrow the memory it may take: under any limit, near the need or
// far from it, it loads or is refused as on one thread, in the same words.
TEST(NativeFile, AFileOfNumbersMeetsAMemoryLimitAsOnOneThread) {
  const std::string text = NumbersFile(3000);
  TempFile f;
  f.Write(text);
  NativeFile::ReadOptions one;
  one.threads = 1;
  NativeFile::ReadResult loaded;
  ASSERT_TRUE(NativeFile::Read(text, one, loaded)) << loaded.error;
  const double actual = static_cast<double>(loaded.table.MemoryBytes()), step = static_cast<double>(text.size()) / 16;
  int loads = 0, refusals = 0;
  for (double limit = actual; limit <= 2 * actual + 3.0 * static_cast<double>(text.size()); limit += step) {
    one.memoryLimit = limit;
    NativeFile::ReadResult alone;
    const bool ok = NativeFile::Read(text, one, alone);
    ++(ok ? loads : refusals);
    NativeFile::ReadOptions several = one;
    several.threads = 3;
    several.parallelFrom = 0;
    NativeFile::ReadResult rr;
    FileIO::ReadError error;
    ASSERT_EQ(NativeFile::ReadFile(f.path, several, rr, error), ok) << limit << ": " << rr.error << error.text;
    EXPECT_EQ(rr.error, alone.error) << limit;
    if (ok) {
      EXPECT_EQ(AllCells(rr), AllCells(alone)) << limit;
    }
  }
  EXPECT_GT(loads, 0);
  EXPECT_GT(refusals, 0);
}

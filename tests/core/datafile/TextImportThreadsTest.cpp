// A large text is read on several threads in runs of records: whatever the runs' size
// (a run's start may fall inside a quoted field that spans lines), it gives the table,
// the notes and the refusal that the calling thread alone gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "datafile/TextImport.h"
#include "datafile/TextImportRuns.h"

namespace {

TextImport::Options Opt(const std::string& delimiter, bool clean, bool names, unsigned threads, std::size_t run,
                        char decimalSep = '.') {
  TextImport::Options o;
  o.decimalSep = decimalSep;
  o.delimiter = delimiter;
  o.clean = clean;
  o.firstRowNames = names;
  o.useNotices = false;
  o.threads = threads;
  o.parallelFrom = 0;
  o.runBytes = run;
  return o;
}

// Everything a reader of the result sees: the outcome, its texts, every cell with its number.
void ExpectSame(const DataLoader::Result& one, const DataLoader::Result& many, const std::string& what) {
  ASSERT_EQ(one.ok, many.ok) << what << many.messageText;
  EXPECT_EQ(one.messageText, many.messageText) << what;
  if (!one.ok) return;
  EXPECT_EQ(one.count, many.count) << what;
  ASSERT_EQ(one.vars, many.vars) << what;
  EXPECT_EQ(one.dend, many.dend) << what;
  EXPECT_EQ(one.statusNote, many.statusNote) << what;
  EXPECT_EQ(one.decimalNote, many.decimalNote) << what;
  int wrong = 0;
  const auto cols = std::max<std::int64_t>(60, static_cast<std::int64_t>(one.vars));
  for (std::int64_t r = 0; r <= static_cast<std::int64_t>(one.dend); ++r)
    for (std::int64_t c = 1; c <= cols; ++c) {
      const double a = one.table.Num(r, c), b = many.table.Num(r, c);
      if (one.table.Cell(r, c) != many.table.Cell(r, c) || !(a == b || (a != a && b != b)))
        if (++wrong <= 3) ADD_FAILURE() << what << " row " << r << " column " << c << ": \"" << many.table.Cell(r, c) << "\"";
    }
}

// A text of `cases` records mixing numbers, texts, quoted fields with line breaks (LF and
// CR LF), delimiters and doubled quotes, blank lines and short lines, in every stretch.
std::string Mixed(int cases, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::string t = "id,town,score,note\r\n";
  const char* towns[] = {"Nice", "\"Lyon, Rhone\"", "\"Saint\nMalo\"", "\"say \"\"hi\"\"\r\nthere\"", " $12 ", "7%"};
  for (int i = 0; i < cases; ++i) {
    t += std::to_string(i) + "," + towns[rng() % 6];
    if (rng() % 7 == 0) {  // a short line
      t += "\n";
      continue;
    }
    t += "," + (rng() % 5 == 0 ? std::string("n/a") : std::to_string(rng() % 1000) + "." + std::to_string(rng() % 10));
    t += rng() % 3 == 0 ? ",\"a long note that\nspans " + std::to_string(rng() % 5 + 1) + "\n\nlines\"" : ",plain note text";
    t += rng() % 4 == 0 ? ",,\r\n" : "\r\n";
    if (rng() % 11 == 0) t += " \n\n";
  }
  return t;
}

// A survey of `cases` plain lines (no quote): codes, weights and measures, and a column
// of numbers whose texts are or are not their numbers' own, at the edges of the form a
// number's own text is judged by as it is read.
std::string Survey(int cases, std::uint64_t seed, const char* lineEnd) {
  std::mt19937_64 rng(seed);
  const char* odd[] = {"1e-9", "0.00001", "0.000001", "1000000000001", "1000000000000002", "999999999999999",
                       "1000000000000000", "12345678901234567", "0.5", ".5", "2.50", "5.", "-0", "-0.5", "0",
                       "007", "-12.345", "1e5", "NA", "", " 3", "+4", "0.123456789012345", "-1.00000000000001",
                       "4.5.6", "12abc", "$7", "8%", "12345678", "99999999", "-9999999", "-99999999", "1234.567",
                       "12345.60", "0.1234567", "0.123456", "0.000012", "-0.00001", "00.5", "5.5.", "-", "--1",
                       "1-2", "0.0", "10.05", "-.5"};
  std::string t = std::string("id,region,rating,weight,m1,odd") + lineEnd;
  for (int i = 1; i <= cases; ++i) {
    t += std::to_string(i) + "," + std::to_string(rng() % 5 + 1) + "," + std::to_string(rng() % 10 + 1) + "," +
         std::to_string(rng() % 300 / 100.0).substr(0, 4) + "," + std::to_string(rng() % 10000) + "." +
         std::to_string(rng() % 100) + "," + odd[rng() % std::size(odd)];
    if (rng() % 50 == 0) t += ",,";  // empty fields past the names
    t += lineEnd;
    if (rng() % 97 == 0) t += lineEnd;  // a blank line
  }
  return t;
}

// A survey of `cases` records as R's write.csv writes them: every name and text quoted,
// some towns with a delimiter, a doubled quote or a line end (LF or CR LF) inside, a
// column of quoted numbers, and a field of 0 to 70 letters before the last, so quotes
// fall at every place of a 64-byte block and on its edges. Without `breaks`, no line end
// inside quotes.
std::string QuotedSurvey(int cases, std::uint64_t seed, const char* lineEnd, bool breaks = true) {
  std::mt19937_64 rng(seed);
  const char* towns[] = {"\"Nice\"", "\"Lyon, Rhone\"", "\"Saint-Malo\"", "\"\"", "\"say \"\"hi\"\"\"",
                         "\"\"\"\"", "\"12\"", "\"\"\"x,\"\"\"", "\"two\nlines\"", "\"a,\r\nb\""};
  const char* codes[] = {"\"1\"", "\"-2\"", "\"3.25\"", "\"\"", "\"007\"", "\"1e5\""};
  std::string t = std::string("\"id\",\"town\",\"code\",\"pad\",\"x\"") + lineEnd;
  for (int i = 1; i <= cases; ++i) {
    t += std::to_string(i) + "," + towns[rng() % (breaks ? std::size(towns) : 8)] + "," + codes[rng() % std::size(codes)] + "," +
         std::string(rng() % 71, 'p') + "," + std::to_string(rng() % 1000) + "." + std::to_string(rng() % 10) + lineEnd;
    if (rng() % 61 == 0) t += lineEnd;  // a blank line
  }
  return t;
}

// A table with the room the first pass found, as the import makes it, for a second pass.
Stats1::DataTable TableFor(const TextImport::detail::Shape& shape) {
  Stats1::DataTable table(15 + shape.cases, static_cast<std::int64_t>(shape.vars) + 1);
  for (std::size_t k = 0; k < shape.textBytes.size(); ++k)
    if (shape.textBytes[k] > 0) table.ReserveCaseText(static_cast<std::int64_t>(k + 1), shape.textBytes[k]);
  return table;
}

}  // namespace

TEST(TextImportThreads, EveryRunSizeReadsAsOneThread) {
  const std::string big = Mixed(400, 7);
  const std::string plainLf = Survey(700, 3, "\n"), plainCrLf = Survey(700, 4, "\r\n");
  const std::string texts[] = {
      "city,pop\n\"New York\",\"8,336,817\"\n\"He said \"\"hi\"\"\",x\n",
      "\xEF\xBB\xBFnote,n\r\n\"two\r\nlines\",1\r\n\r\n  \nlast,2\r\n\"a\nb\nc\",3",
      "\n\n a , b \n1,2,,\n3\n\"\"\n\n,\n4,5\n",
      "a,b\n1,\"x\n\"\"y\n\"\"\",z\n\"q\"tail,2\r7,8\r\n9,10",
      "1,2\n3,4\n5,x\n,\n7,8\n",                  // numbers and texts in one column
      "caf\xE9,n\n1,2\n\"\xE9t\xE9\",3\n",          // Windows-1252
      "a,b\n1,2\n\"open,3\n4,5\n",                 // unclosed quote late
      "a,b\n1,2\n\"x\ny\",2\n5,6,7\n",              // too many fields, after a quoted line break
      "a,b\n1,2\n3,4,,\n5,6, ,\n",                  // empty fields at the end are no fields
      "a\n\"x\ny,z\"\n\n \nb\n",
      "v\n1,5\n2,5\n3\n",                           // numbers with the other decimal mark
      "a,b\r\n1,2\r\n\r\n  \r\n3\r\n4,5,,\r\n x ,$7\r\n",   // no quote anywhere, CR LF
      "a,b\r\n1,2\r\n3,4\r\n4,5,,\r\n6,7,8\r\n9,10\r\n",
      "a,b\r1,2\r3,4\r\n5,6",                     // line ends of CR alone
      big,
      plainLf,
      plainCrLf,
      Survey(700, 5, "\n") + "1,2,3,4,5,6,7\n",
      Survey(700, 6, "\n") + "1,2,3,4,5,6,7\n\"q\",1\r\n" + Survey(50, 7, "\n"),
      big + "\"unclosed,1\n2,3\n",
      big + "1,2,3,4,5\n",
  };
  for (const std::string& text : texts)
    for (const bool names : {true, false})
      for (const bool clean : {true, false}) {
        const DataLoader::Result one = TextImport::FromText(text, Opt(",", clean, names, 1, 0));
        for (const std::size_t run : {1, 2, 3, 5, 8, 13, 64, 1000})
          ExpectSame(one, TextImport::FromText(text, Opt(",", clean, names, 3, run)),
                     text.substr(0, 40) + " run " + std::to_string(run) + (names ? " names" : "") + (clean ? " clean" : ""));
      }
  // The plain surveys are filled on the threads themselves (a text they could not fill would
  // be read again on one thread, alike).
  for (const std::string& text : {plainLf, plainCrLf})
    for (const std::size_t run : {50, 1000}) {
      const TextImport::Options o = Opt(",", true, true, 3, run);
      TextImport::detail::Shape shape;
      TextImport::detail::Runs runs;
      std::string refusal;
      ASSERT_EQ(TextImport::detail::MeasureText(text, o, 3, shape, runs, refusal), TextImport::detail::Measured::Read);
      Stats1::DataTable table = TableFor(shape);
      EXPECT_TRUE(TextImport::detail::FillText(text, o, 3, shape, runs, table)) << "run " << run;
    }
  // Numbers with a decimal comma, between semicolons and between commas (where a comma
  // ends the field before it can be a number's).
  std::string semi = Survey(300, 8, "\n"), comma = "a,b,c\n";
  std::replace(semi.begin(), semi.end(), ',', ';');
  std::replace(semi.begin(), semi.end(), '.', ',');
  for (int k = 0; k < 200; ++k) comma += std::to_string(k) + "," + std::to_string(k % 7) + "," + std::to_string(k % 3) + "\n";
  for (const auto& [text, delimiter] : {std::pair{semi, ";"}, std::pair{comma, ","}})
    for (const std::size_t run : {7, 300})
      ExpectSame(TextImport::FromText(text, Opt(delimiter, true, true, 1, 0, ',')),
                 TextImport::FromText(text, Opt(delimiter, true, true, 3, run, ',')),
                 std::string("decimal comma, delimiter ") + delimiter + " run " + std::to_string(run));
  // Another delimiter, two characters long.
  const std::string piped = "a||b\n\"1||x\ny\"||2\n3||\"4\n\"\"\"\n5||6||7\n";
  for (const std::size_t run : {1, 4, 9})
    ExpectSame(TextImport::FromText(piped, Opt("||", true, true, 1, 0)), TextImport::FromText(piped, Opt("||", true, true, 4, run)),
               "piped run " + std::to_string(run));
}

// Records whose quotes stand at their fields' starts and ends are measured and filled on
// the threads by their quotes, line ends and delimiters (quotes on every edge of a block,
// doubled quotes and line ends inside quotes); any other quote (in the middle of a field,
// before more of its field, left open at the end) is read as one thread reads it.
TEST(TextImportThreads, QuotedRecordsReadAsOneThread) {
  const std::string lf = QuotedSurvey(600, 12, "\n"), crLf = QuotedSurvey(600, 13, "\r\n");
  for (const std::string& text : {lf, crLf})
    for (const std::size_t run : {50, 1000, 4096}) {
      const TextImport::Options o = Opt(",", true, true, 3, run);
      TextImport::detail::Shape shape;
      TextImport::detail::Runs runs;
      std::string refusal;
      ASSERT_EQ(TextImport::detail::MeasureText(text, o, 3, shape, runs, refusal), TextImport::detail::Measured::Read);
      // Each run that begins and ends outside quotes (an even count of quotes before) and
      // holds no line end inside them is read by its quotes, and so are some that hold one
      // (one whose first cut fell inside a quoted field is read by the scanner).
      std::vector<int> parity(text.size() + 1, 0), endsInside(text.size() + 1, 0);
      for (std::size_t k = 0; k < text.size(); ++k) {
        parity[k + 1] = parity[k] ^ (text[k] == '"');
        endsInside[k + 1] = endsInside[k] + (text[k] == '\n' && parity[k] == 1);
      }
      std::size_t spanning = 0;
      for (const TextImport::detail::Run& r : runs.runs) {
        if (parity[r.start] != 0 || parity[r.end] != 0) continue;
        if (endsInside[r.end] == endsInside[r.start])
          EXPECT_TRUE(r.plain && r.quoted) << "run " << run << " at " << r.start;
        else if (r.plain)
          ++spanning;
      }
      EXPECT_GT(spanning, 0u) << "run " << run;
      Stats1::DataTable table = TableFor(shape);
      EXPECT_TRUE(TextImport::detail::FillText(text, o, 3, shape, runs, table)) << "run " << run;
    }
  const std::string tails[] = {
      "",
      "1,x\"y,\"z\",,1\n",          // a quote in the middle of an unquoted field
      "1,x\"y,a\"b,,1\n",            // two, which would read as quotes of one field
      "1,\"x\"y,2,,1\n",             // text after a closing quote
      "1, \"x,y\",2,,1\n",           // a blank before a quote
      "1,\"x\ry\",2,,1\n",          // a CR alone inside quotes
      "\"\"\n\"x\"\n \n",            // records of one quoted field, a blank line
      "1,2,3,4,5,\"\"\n",            // an empty quoted field past the names
      "1,2,3,4,5,\"x\"\n",           // a quoted field past the names
      "1,\"x\",3,,\"4\"",            // a closing quote at the text's end
      "1,\"x\",3,,4\n\"",             // a quote alone at the text's end
      "1,\"x\",3,,4\r",              // a CR at the text's end
  };
  const std::string more = QuotedSurvey(40, 15, "\n", false), after = more.substr(more.find('\n') + 1);
  for (const std::string& head : {lf, crLf, Survey(300, 14, "\n")})
    for (const std::string& tail : tails) {
      const std::string text = head + tail + (tail.empty() ? "" : after);
      for (const bool clean : {true, false}) {
        const DataLoader::Result one = TextImport::FromText(text, Opt(",", clean, true, 1, 0));
        for (const std::size_t run : {1, 7, 64, 1000})
          ExpectSame(one, TextImport::FromText(text, Opt(",", clean, true, 3, run)),
                     tail + " run " + std::to_string(run) + (clean ? " clean" : ""));
      }
    }
}

// The runs are read on their threads (not left to the calling thread), and a refusal in
// any run names its line as counted from the text's start.
TEST(TextImportThreads, RunsAreCutAndRefusalsNameTheirLines) {
  const std::string text = Mixed(3000, 11);
  TextImport::detail::Shape shape;
  TextImport::detail::Runs runs;
  std::string refusal;
  ASSERT_EQ(TextImport::detail::MeasureText(text, Opt(",", true, true, 4, 97), 4, shape, runs, refusal),
            TextImport::detail::Measured::Read);
  EXPECT_GT(runs.runs.size(), 100u);
  EXPECT_EQ(shape.cases, 3000);
  // Lines counted by hand: every line end outside and inside quotes (CR LF one).
  std::size_t lines = 1;
  for (std::size_t k = 0; k < text.size(); ++k)
    if (text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'))) ++lines;
  // (A quote left open runs to the text's end; a line of too many fields has more after it.)
  const std::string refused[] = {"\"never closed,1\n2,3\n", "1,2,3,4,5\n" + text};
  const std::string said[] = {" has a quote that is not closed.", " has 5 fields, more than the 4 variable names."};
  for (int k = 0; k < 2; ++k) {
    const DataLoader::Result r = TextImport::FromText(text + refused[k], Opt(",", true, true, 4, 97));
    EXPECT_EQ(r.messageText, "Line " + std::to_string(lines) + said[k]);
  }
  // A line over 16 MB is refused there too.
  const std::string longLine = "a,b\n1,2\n3," + std::string((std::size_t{16} << 20) + 10, 'x') + "\n4,5\n";
  EXPECT_EQ(TextImport::FromText(longLine, Opt(",", true, true, 4, 1 << 20)).messageText, "Line 3 is longer than 16 MB.");
}

// A file is read on several threads too, a block at a time where a record runs past a
// run's bytes; a file that is not plain UTF-8 (or is refused) is read whole, as one
// thread reads it.
TEST(TextImportThreads, FilesReadInRunsReadAsOneThread) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-text-runs";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "t.csv").string();
  const std::string big = Mixed(300, 5);
  // (Plain lines, with no quote, are checked as plain text while they are counted.)
  const std::string survey = Survey(300, 6, "\n");
  // Plain lines that the threads fill themselves. A run's reading looks past its end: the
  // file's last line without its line end, ending in an empty field, a sign or a number.
  const std::string plain[] = {survey, survey.substr(0, survey.size() - 1), survey + "1,2,3,4,5,",
                               survey + "1,2,3,4,5,-", survey + "1,2,3,4,5,-7", survey + "1,2,3,4,5,6\n\n  ",
                               survey + "1,2,3,4,5,6, ,\t\n" + survey, Survey(300, 7, "\r\n"),
                               Survey(300, 8, "\r\n") + "1,2,3,4,5,6", QuotedSurvey(300, 9, "\n", false),
                               QuotedSurvey(300, 10, "\r\n", false),
                               QuotedSurvey(300, 11, "\n", false) + "1,\"x\",\"2\",,\"3\""};
  // Read whole or on one thread, as the calling thread reads them.
  const std::string other[] = {big, "\xEF\xBB\xBF" + big, big + "\"open\n", big + "caf\xE9\n",
                               std::string("\xFF\xFE" "a\0,\0b\0\n\0" "1\0,\0" "2\0", 16),
                               survey + "1,2,caf\xE9,4\n" + survey, survey + "1,2,caf\xC3\xA9,4\n" + survey,
                               survey + std::string("1,2,\0,4\n", 8) + survey, survey + "1,2,3,4,5,6,7\n" + survey};
  const auto check = [&](const std::string& text, bool onThreads) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << text;
    }
    const DataLoader::Result one = TextImport::FromFileInBlocks(path, Opt(",", true, true, 1, 0), 64);
    for (const std::size_t block : {7, 4096})
      for (const std::size_t run : {50, 301}) {
        const TextImport::Options o = Opt(",", true, true, 3, run);
        const std::string what = text.substr(0, 20) + " block " + std::to_string(block) + " run " + std::to_string(run);
        const DataLoader::Result many = TextImport::FromFileInBlocks(path, o, block);
        ExpectSame(one, many, what);
        EXPECT_EQ(one.info, many.info);
        if (!onThreads) continue;
        // (a run the threads could not fill would be read again on one thread, alike)
        FileIO::FileBlocks file;
        FileIO::ReadError error;
        ASSERT_TRUE(file.Open(path, error));
        TextImport::detail::Shape shape;
        TextImport::detail::Runs runs;
        ASSERT_EQ(TextImport::detail::MeasureFile(file, o, block, 3, shape, runs), TextImport::detail::Measured::Read) << what;
        for (const TextImport::detail::Run& r : runs.runs) EXPECT_TRUE(r.plain) << what << " at " << r.start;
        Stats1::DataTable table = TableFor(shape);
        EXPECT_TRUE(TextImport::detail::FillFile(file, o, block, 3, shape, runs, table)) << what;
      }
  };
  for (const std::string& text : plain) check(text, true);
  for (const std::string& text : other) check(text, false);
  std::filesystem::remove_all(dir);
}

// Columns written from numbers (DataTable::WriteNumbers): the cells read back as the
// texts a computed result writes, bare (".5") or plain, through every operation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "model/DataTable.h"
#include "model/NumberTexts.h"
#include "model/Text.h"

using Stats1::DataTable;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// k hundredths as a result writes them: no zero before the point when bare, no
// trailing zeros.
std::string Hundredths(int k, bool bare, char sep) {
  std::string s = k < 0 ? "-" : "";
  const int a = std::abs(k);
  if (a / 100 != 0 || !bare || a == 0) s += std::to_string(a / 100);
  if (a % 100 != 0) {
    s += sep;
    s += std::to_string(a % 100 / 10);
    if (a % 10 != 0) s += std::to_string(a % 10);
  }
  return s;
}

void ExpectCells(const DataTable& t, std::int64_t col, const std::vector<std::string>& want, char sep) {
  const DataTable::ColumnView view = t.View(col);
  Stats1::NumberTexts::Buffer buffer;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const std::int64_t r = 16 + static_cast<std::int64_t>(i);
    ASSERT_EQ(t.Cell(r, col), want[i]) << "column " << col << " case " << i;
    ASSERT_EQ(view.Cell(i), want[i]) << "column " << col << " case " << i;
    ASSERT_EQ(t.Cell(r, col, buffer), want[i]) << "column " << col << " case " << i;
    double v;
    if (Text::ParseNumber(want[i], v, sep)) ASSERT_EQ(t.Num(r, col), v) << want[i];
    else ASSERT_TRUE(std::isnan(t.Num(r, col))) << want[i];
  }
}

}  // namespace

TEST(DataTableNumbers, WrittenCellsReadBackAsTheResultWroteThem) {
  // Number, text given apart (none: the number's own) and the text the cell reads.
  const struct {
    double num;
    const char* apart;
    const char* bare;
    const char* plain;
  } cases[] = {
      {0.5, nullptr, ".5", "0.5"},     {-0.25, nullptr, "-.25", "-0.25"}, {3, nullptr, "3", "3"},
      {0, nullptr, "0", "0"},          {12.75, nullptr, "12.75", "12.75"}, {1e-7, ".0000001", ".0000001", ".0000001"},
      {kNaN, "x", "x", "x"},           {kNaN, nullptr, "", ""},          {2, " 2", " 2", " 2"},
      {0.5, "0.5", "0.5", "0.5"},      {-7, nullptr, "-7", "-7"},        {123456.5, nullptr, "123456.5", "123456.5"},
  };
  for (const char sep : {'.', ','}) {
    for (const bool bare : {true, false}) {
      SCOPED_TRACE(std::string(1, sep) + (bare ? " bare" : " plain"));
      const std::size_t n = std::size(cases);
      DataTable t(15 + static_cast<std::int64_t>(n), 3, sep);
      std::vector<double> nums;
      std::vector<DataTable::CaseText> apart;
      std::vector<std::string> want, before(n);
      for (std::size_t i = 0; i < n; ++i) {
        nums.push_back(cases[i].num);
        std::string a = cases[i].apart ? cases[i].apart : "";
        std::string w = bare ? cases[i].bare : cases[i].plain;
        if (sep == ',')
          for (std::string* s : {&a, &w})
            for (char& ch : *s)
              if (ch == '.') ch = ',';
        if (!a.empty()) apart.push_back({i, a});
        want.push_back(w);
        // Column 2 holds texts already: a cell written stays, one not written keeps its text.
        before[i] = i % 2 ? "old" : "";
        t.Set(16 + static_cast<std::int64_t>(i), 2, before[i]);
      }
      t.WriteNumbers(1, nums, apart, bare);
      ExpectCells(t, 1, want, sep);
      t.WriteNumbers(2, nums, apart, bare);
      std::vector<std::string> kept = want;
      for (std::size_t i = 0; i < n; ++i)
        if (kept[i].empty()) kept[i] = before[i];
      ExpectCells(t, 2, kept, sep);
      // Most cells given apart: the column keeps references, the same texts.
      std::vector<DataTable::CaseText> many;
      std::vector<double> wide(200);
      std::vector<std::string> wideWant(200);
      for (std::size_t i = 0; i < 200; ++i) {
        wide[i] = static_cast<double>(i);
        wideWant[i] = std::to_string(i);
        if (i % 3) many.push_back({i, wideWant[i] = std::to_string(i) + (sep == ',' ? ",0" : ".0")});
      }
      DataTable w(15 + 200, 1, sep);
      w.WriteNumbers(1, wide, many, bare);
      ExpectCells(w, 1, wideWant, sep);
    }
  }
}

// Cells carried between columns of either form (bare, plain, or texts): copied, gathered
// and appended (copied and taken), then set, moved and read under the other separator.
TEST(DataTableNumbers, CellsKeepTheirTextsBetweenColumnsOfEitherForm) {
  constexpr std::size_t kCases = 60;
  // A column's cells: written from hundredths in a form, or typed texts (one a text, so
  // the column keeps references), with a case in seven left empty.
  enum class Form { Bare, Plain, Texts };
  auto fill = [](DataTable& t, std::int64_t col, Form form, int seed, std::vector<std::string>& texts) {
    std::vector<double> nums(kCases, kNaN);
    texts.assign(kCases, "");
    for (std::size_t i = 0; i < kCases; ++i) {
      if ((i + static_cast<std::size_t>(seed)) % 7 == 0) continue;
      const int k = static_cast<int>((i * 37 + static_cast<std::size_t>(seed) * 11) % 400) - 200;
      nums[i] = k / 100.0;
      texts[i] = Hundredths(k, form == Form::Bare, '.');
    }
    if (form == Form::Texts) {
      texts[1] = "NA";
      for (std::size_t i = 0; i < kCases; ++i) t.Set(16 + static_cast<std::int64_t>(i), col, texts[i]);
    } else {
      t.WriteNumbers(col, nums, {}, form == Form::Bare);
    }
  };
  const Form forms[] = {Form::Bare, Form::Plain, Form::Texts};
  for (const Form to : forms) {
    for (const Form from : forms) {
      for (int op = 0; op < 4; ++op) {
        SCOPED_TRACE(std::to_string(static_cast<int>(to)) + " from " + std::to_string(static_cast<int>(from)) +
                     " op " + std::to_string(op));
        DataTable t(15 + kCases, 1), other(15 + kCases, 1);
        std::vector<std::string> want, theirs;
        fill(t, 1, to, 1, want);
        fill(other, 1, from, 2, theirs);
        const std::vector<std::int64_t> cols = {0, 1};
        switch (op) {
          case 0:  // 30 cases from case 5 of the other into cases 20 on
            t.CopyCases(1, 20, other, 1, 5, 30);
            for (std::size_t i = 0; i < 30; ++i) want[20 + i] = theirs[5 + i];
            break;
          case 1: {  // picked cases, some outside the other's
            const std::vector<std::int64_t> picks = {59, 0, -1, 3, 60, 17, 17};
            t.GatherCases(1, 40, other, 1, picks);
            for (std::size_t i = 0; i < picks.size(); ++i)
              want[40 + i] = picks[i] >= 0 && picks[i] < 60 ? theirs[static_cast<std::size_t>(picks[i])] : "";
            break;
          }
          case 2:
            t.AppendCasesFrom(other, cols, kCases);
            want.insert(want.end(), theirs.begin(), theirs.end());
            break;
          default:
            t.AppendCasesFrom(std::move(other), cols, kCases);
            want.insert(want.end(), theirs.begin(), theirs.end());
            break;
        }
        // Typed cells: a bare and a plain number, each kept as typed.
        t.Set(16 + 2, 1, want[2] = ".75");
        t.Set(16 + 3, 1, want[3] = "-0.75");
        t.InsertRows(16 + 4, 2);
        want.insert(want.begin() + 4, 2, "");
        t.DeleteRows(16 + 10, 3);
        want.erase(want.begin() + 10, want.begin() + 13);
        ExpectCells(t, 1, want, '.');
        t.SetDecimalSeparator(',');
        ExpectCells(t, 1, want, ',');
        t.SetDecimalSeparator('.');
        ExpectCells(t, 1, want, '.');
      }
    }
  }
}

// Cells gathered into columns without cells, copied (GatherCases) or taken from a table
// not needed afterwards (GatherCasesFrom): each form's texts as they were, kept texts
// ("1.50", "NA", a long one) included, cases picked twice, indexes outside the other's
// cases and the cases past the picks empty. One column of the other feeds two columns.
TEST(DataTableNumbers, GatheredColumnsKeepTheirTextsCopiedOrTaken) {
  constexpr std::size_t kCases = 50, kPicked = 45;
  std::vector<std::int64_t> picks(kPicked);
  for (std::size_t i = 0; i < kPicked; ++i) picks[i] = static_cast<std::int64_t>((i * 17) % 53) - 2;  // -2 .. 50
  picks[7] = picks[8];
  std::vector<std::uint32_t> picks32;  // the same as 4-byte indexes
  for (const std::int64_t p : picks) picks32.push_back(p < 0 ? DataTable::kNoCase : static_cast<std::uint32_t>(p));
  // Column 1 bare, 2 plain, 3 plain with kept texts, 4 texts; 5 a gap in the other.
  DataTable other(15 + kCases, 5);
  std::vector<std::vector<std::string>> theirs(5, std::vector<std::string>(kCases));
  for (std::int64_t col = 1; col <= 2; ++col) {
    std::vector<double> nums(kCases, kNaN);
    for (std::size_t i = 0; i < kCases; ++i) {
      if (i % 9 == 4) continue;
      const int k = static_cast<int>(i * 31 % 300) - 150;
      nums[i] = k / 100.0;
      theirs[static_cast<std::size_t>(col)][i] = Hundredths(k, col == 1, '.');
    }
    other.WriteNumbers(col, nums, {}, col == 1);
  }
  for (std::size_t i = 0; i < kCases; ++i) {
    std::string& three = theirs[3][i];
    three = i % 10 == 3 ? "1.50" : i == 20 ? "NA" : i == 30 ? "a kept text longer than seven" : std::to_string(i);
    theirs[4][i] = i % 5 == 1 ? std::to_string(i) : "t" + std::to_string(i);
    for (std::int64_t col = 3; col <= 4; ++col)
      other.Set(16 + static_cast<std::int64_t>(i), col, theirs[static_cast<std::size_t>(col)][i]);
  }
  // Columns 1..4 take the other's 1..4, column 5 the other's 3 again, column 6 its empty 5.
  const std::vector<std::int64_t> cols = {0, 1, 2, 3, 4, 3, 5};
  for (const bool taking : {false, true}) {
    SCOPED_TRACE(taking ? "taken" : "copied");
    DataTable t(15 + kCases, 6), given = other;
    if (taking) {
      t.GatherCasesFrom(std::move(given), cols, picks32);
    } else {
      for (std::int64_t col = 1; col <= 6; ++col) t.GatherCases(col, 0, other, cols[static_cast<std::size_t>(col)], picks);
    }
    for (std::int64_t col = 1; col <= 6; ++col) {
      const std::size_t from = static_cast<std::size_t>(cols[static_cast<std::size_t>(col)]);
      std::vector<std::string> want(kCases);
      for (std::size_t i = 0; i < kPicked && from < 5; ++i)
        if (picks[i] >= 0 && picks[i] < static_cast<std::int64_t>(kCases))
          want[i] = theirs[from][static_cast<std::size_t>(picks[i])];
      ExpectCells(t, col, want, '.');
      t.SetDecimalSeparator(',');
      ExpectCells(t, col, want, ',');
      t.SetDecimalSeparator('.');
    }
    // The columns of numbers given are gone from the other table; its texts were copied.
    if (taking) {
      for (std::int64_t col = 1; col <= 3; ++col) EXPECT_EQ(given.Cell(16 + 3, col), "") << col;
      EXPECT_EQ(given.Cell(16 + 3, 4), "t3");
    }
  }
}

// A gather long enough to be written past the caches, two numbers at a time: every
// number lands at its case, whether the run starts on an even or an odd case (so on
// either edge of a pair), and picks outside the other's cases read as empty cells,
// scattered or a lone one second in its pair; so does the case left past the picks.
TEST(DataTableNumbers, ALongGatherWritesEveryNumberAtItsCase) {
  constexpr std::size_t kRecords = 70001, kCases = 70003;
  DataTable other(15 + static_cast<std::int64_t>(kRecords), 1);
  std::vector<double> nums(kRecords);
  for (std::size_t r = 0; r < kRecords; ++r) nums[r] = static_cast<double>(r) + 0.25;
  other.WriteNumbers(1, nums, {}, false);
  // (An odd first case starts the pairs one case later.)
  for (const auto& [atCase, lone] : {std::pair<std::size_t, std::size_t>{0, 0}, {1, 0}, {0, 1001}, {1, 1002}}) {
    SCOPED_TRACE(std::to_string(atCase) + (lone ? ", a lone pick outside" : ", picks outside scattered"));
    std::vector<std::uint32_t> picks(kCases - 1);
    for (std::size_t i = 0; i < picks.size(); ++i) {
      picks[i] = static_cast<std::uint32_t>((i * 7919) % kRecords);
      if (lone ? i == lone : i % 97 == 5 || i % 89 == 7 || i % 89 == 8) picks[i] = DataTable::kNoCase;
      if (!lone && i % 101 == 3) picks[i] = static_cast<std::uint32_t>(kRecords + i);
    }
    DataTable t(15 + static_cast<std::int64_t>(kCases), 1);
    t.GatherCases(1, atCase, other, 1, picks);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < kCases; ++i) {
      const std::size_t k = i - atCase;  // the pick of case i, where it has one
      const bool picked = i >= atCase && k < picks.size() && picks[k] < kRecords;
      const double got = t.Num(16 + static_cast<std::int64_t>(i), 1);
      wrong += picked ? got != nums[picks[k]] : got == got;
    }
    EXPECT_EQ(wrong, 0u);
  }
}

// A merge's record IDs taken from a table not needed afterwards: the ID column given is
// written from this table's IDs (the numbers that found the records), and must read as
// the copy reads, cell by cell and number by number: the other's texts kept apart ("07",
// "14.0"), cases without a record empty, a zero's sign as the other holds it (a computed
// -0 reads "0", here on either side), and a second column given beside it.
TEST(DataTableNumbers, ARecordIdTakenReadsAsTheCopy) {
  constexpr std::size_t kRecords = 40, kCases = 36;
  for (const bool otherNegativeZero : {false, true}) {
    SCOPED_TRACE(otherNegativeZero ? "the other holds -0" : "the other holds 0");
    DataTable other(15 + kRecords, 2), t(15 + kCases, 4);
    Stats1::BigArray<double> ids;
    ids.assign(kRecords, 0.0);
    for (std::size_t r = 0; r < kRecords; ++r) ids[r] = static_cast<double>((r * 7) % kRecords);
    ids[0] = otherNegativeZero ? -0.0 : 0.0;
    const std::vector<DataTable::CaseText> kept = {{1, "07"}, {2, "14.0"}};  // records 1 and 2: IDs 7 and 14
    other.WriteNumbers(1, std::move(ids), kept, false);
    for (std::size_t r = 0; r < kRecords; ++r) other.Set(16 + static_cast<std::int64_t>(r), 2, std::to_string(r) + ".50");
    std::vector<std::uint32_t> picks(kCases);
    std::vector<double> mine(kCases);
    for (std::size_t i = 0; i < kCases; ++i) {
      picks[i] = i % 5 == 2 ? DataTable::kNoCase : static_cast<std::uint32_t>((i * 11) % kRecords);
      const double id = picks[i] == DataTable::kNoCase ? 99 : other.Num(16 + picks[i], 1);
      mine[i] = id == 0 ? -std::copysign(0.0, id) : id;  // the other zero's sign here
    }
    t.WriteNumbers(1, mine, {}, false);
    DataTable copied = t, given = other;
    const std::vector<std::int64_t> cols = {0, 0, 1, 2};
    for (std::int64_t col = 2; col <= 3; ++col) copied.GatherCases(col, 0, other, cols[static_cast<std::size_t>(col)], picks);
    t.GatherCasesFrom(std::move(given), cols, picks, 1, 1);
    for (std::int64_t col = 2; col <= 3; ++col)
      for (std::int64_t row = 16; row < 16 + static_cast<std::int64_t>(kCases); ++row) {
        EXPECT_EQ(t.Cell(row, col), copied.Cell(row, col)) << row << ", " << col;
        const double a = t.Num(row, col), b = copied.Num(row, col);
        EXPECT_TRUE((a != a && b != b) || (a == b && std::signbit(a) == std::signbit(b))) << row << ", " << col;
      }
  }
}

// The texts of whole numbers are made a block at a time on first reading, from any
// thread: every number across the blocks' edges and past both ends of the table reads as
// its plain text, in either form and separator, however the threads meet.
TEST(DataTableNumbers, WholeNumbersReadAsTheirTextsFromAnyThread) {
  auto check = [](int from, int to, std::string* fault) {
    const Stats1::NumberTexts texts;
    for (int v = from; v <= to; ++v) {
      const std::string plain = std::to_string(v);
      if (texts.Of(v, '.', 1) != plain || texts.Of(v, ',', 1) != plain || texts.Of(v, '.', 1, true) != plain) {
        *fault = plain;
        return;
      }
    }
  };
  // Each thread starts in a different block and reads them all.
  std::vector<std::string> faults(4);
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k)
    threads.emplace_back([&, k] {
      check(-1100 + k * 16700, 66000, &faults[static_cast<std::size_t>(k)]);
      check(-1100, 66000, &faults[static_cast<std::size_t>(k)]);
    });
  for (std::thread& t : threads) t.join();
  for (const std::string& f : faults) EXPECT_EQ(f, "");
}

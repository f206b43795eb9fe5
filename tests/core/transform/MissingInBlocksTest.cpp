// Combine, Compute and Recode take whole blocks of 32 cases in one pass where they can:
// an empty cell, or a number the column's rule makes missing, is a case not written, and
// the block's other cases stay on that pass. Each case must come out as the case-by-case
// road writes it from its own cells, wherever the missing cells lie.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/DataTable.h"
#include "model/Text.h"
#include "transform/Transforms.h"

using namespace Transform;

namespace {

constexpr std::size_t kBlock = 32;

// Two columns of case texts (x and y), by what sets them apart.
struct Columns {
  std::string what;
  std::vector<std::string> x, y;
};

// Ordinary numbers with two decimals, none of them the missing code 9.
std::string Ordinary(std::size_t i, std::size_t salt) {
  return Text::NumStr(static_cast<double>((i * 37 + salt) % 1000) / 8 + 0.01);
}

std::vector<Columns> Table() {
  const std::size_t n = 4 * kBlock + 5;  // four whole blocks and a tail
  auto ordinary = [&](const std::string& what) {
    Columns c{what, std::vector<std::string>(n), std::vector<std::string>(n)};
    for (std::size_t i = 0; i < n; ++i) c.x[i] = Ordinary(i, 1), c.y[i] = Ordinary(i, 500);
    return c;
  };
  std::vector<Columns> table;
  for (std::size_t p = 0; p < kBlock; ++p) {
    // In the second block of x, and in y at the mirrored place of the third.
    Columns empty = ordinary("empty cells at place " + std::to_string(p));
    empty.x[kBlock + p] = "";
    empty.y[2 * kBlock + (kBlock - 1 - p)] = "";
    table.push_back(empty);
    // Missing by the rule "9" where it is set; a plain 9 where not.
    Columns code = ordinary("the code 9 at place " + std::to_string(p));
    code.x[kBlock + p] = "9";
    code.y[kBlock + p] = "9";
    table.push_back(code);
  }
  Columns none = ordinary("none missing");
  table.push_back(none);
  Columns block = ordinary("a block all empty and a block all 9");
  for (std::size_t k = 0; k < kBlock; ++k) block.x[kBlock + k] = "", block.y[2 * kBlock + k] = "9";
  table.push_back(block);
  Columns all = ordinary("every case empty in x");
  for (std::string& x : all.x) x = "";
  table.push_back(all);
  Columns everyOther = ordinary("every other case empty");
  for (std::size_t i = 0; i < n; i += 2) everyOther.x[i] = "", everyOther.y[i + 1 < n ? i + 1 : i] = "";
  table.push_back(everyOther);
  table.push_back({"one case", {"2.5"}, {"0.5"}});
  table.push_back({"one case, empty", {""}, {"0.5"}});
  Columns tiny = ordinary("1e-300 beside an empty cell");
  Columns huge = ordinary("1e15 beside an empty cell");
  Columns text = ordinary("a text beside an empty cell");
  for (std::size_t k = 0; k < kBlock; k += 3) tiny.x[kBlock + k] = "1e-300", huge.x[kBlock + k] = "1000000000000000";
  tiny.x[kBlock + 7] = huge.x[kBlock + 7] = text.x[kBlock + 7] = "";
  text.x[kBlock + 20] = "word";
  text.y[2 * kBlock + 1] = "n/a";
  text.y[2 * kBlock + 2] = "";
  table.insert(table.end(), {tiny, huge, text});
  // Quotients by 7 that are ties at the eighth decimal in exact arithmetic, 0.12345675 +
  // i/8, and within a bit or two of one as computed.
  Columns ties = ordinary("quotients at a tie beside an empty cell");
  for (std::size_t i = 0; i < n; ++i) {
    char cell[32];
    std::snprintf(cell, sizeof cell, "%.8f", 0.86419725 + 0.875 * static_cast<double>(i));
    ties.x[i] = cell;
    ties.y[i] = "7";
  }
  ties.x[kBlock + 3] = "";
  table.push_back(ties);
  return table;
}

Stats1::DataTable TableOf(const Columns& c, const std::string& rule) {
  Stats1::DataTable t(15 + static_cast<std::int64_t>(c.x.size()), 2);
  t.Set(Stats1::kMissingRow, 1, rule);
  t.Set(Stats1::kMissingRow, 2, rule);
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    t.Set(16 + static_cast<std::int64_t>(i), 1, c.x[i]);
    t.Set(16 + static_cast<std::int64_t>(i), 2, c.y[i]);
  }
  return t;
}

// A result against the case-by-case road: each case's text from its own cells (nothing
// where a source is missing, nothing and counted where one is no number), and, bit for
// bit, the number that text reads as. A computed result with no text (not finite) is
// counted too; a recode's is a case the rule does not write.
enum class Empty { Counted, NotWritten };
void ExpectCaseByCase(const Cells& got, const SourceColumn& a, const SourceColumn* b,
                      const std::function<std::string(double, double, double*)>& text, const std::string& what,
                      Empty empty = Empty::Counted) {
  std::int64_t written = 0, unusable = 0;
  for (std::size_t i = 0; i < a.cases; ++i) {
    std::string want;
    double wantNum = NAN;
    if (!a.Missing(i) && !(b && b->Missing(i))) {
      const double x = a.cells.Num(i), y = b ? b->cells.Num(i) : 0;
      if (x != x || y != y) {
        ++unusable;
      } else {
        want = text(x, y, &wantNum);
        if (!want.empty()) ++written;
        else if (empty == Empty::Counted) ++unusable;
      }
    }
    ASSERT_EQ(got.text[i], want) << what << ", case " << i;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got.number[i]), std::bit_cast<std::uint64_t>(wantNum))
        << what << ", case " << i << ": " << got.number[i] << " for " << wantNum;
  }
  EXPECT_EQ(got.written, written) << what;
  EXPECT_EQ(got.unusable, unusable) << what;
}

}  // namespace

TEST(MissingInBlocks, EachCaseIsWrittenAsTheCaseByCaseRoadWritesIt) {
  for (const Columns& c : Table()) {
    for (const std::string rule : {"", "9||||||"}) {
      const Stats1::DataTable t = TableOf(c, rule);
      const SourceColumn a = ColumnOf(t, 1), b = ColumnOf(t, 2);
      const std::string what = c.what + (rule.empty() ? "" : ", 9 missing");
      for (const char op : {'+', '-', '*', '/'}) {
        auto value = [op](double x, double y) {
          const double v = op == '+' ? x + y : op == '-' ? x - y : op == '*' ? x * y : y == 0 ? NAN : x / y;
          return op == '/' && y == 0 ? v : WrittenResult(op, x, y, v);
        };
        ExpectCaseByCase(Combine(a, b, op), a, &b,
                         [&](double x, double y, double* num) { return NumberText(value(x, y), '.', num); },
                         what + ", combine " + op);
      }
      const struct {
        ComputeOp op;
        char sign;
        double c;
        const char* name;
        double (*value)(double x, double c);
      } ops[] = {
          {ComputeOp::Add, '+', 0.05, "add", [](double x, double c) { return x + c; }},
          {ComputeOp::Multiply, '*', -3, "multiply", [](double x, double c) { return x * c; }},
          {ComputeOp::Divide, '/', 7, "divide", [](double x, double c) { return x / c; }},
          {ComputeOp::Standardize, ' ', 0, "standardize", [](double x, double) { return (x - 50) / 28.9; }},
      };
      for (const auto& o : ops)
        ExpectCaseByCase(
            Compute(a, o.op, o.c, 50, 28.9), a, nullptr,
            [&](double x, double, double* num) {
              return NumberText(WrittenResult(o.sign, x, o.c, o.value(x, o.c)), '.', num);
            },
            what + ", " + o.name);
      // 14.01 is case 3's number.
      for (const char op : {'<', '=', '>'})
        ExpectCaseByCase(
            RecodeByRule(a, op, 14.01, "1"), a, nullptr,
            [&](double x, double, double* num) {
              const bool hit = op == '<' ? x < 14.01 : op == '=' ? x == 14.01 : x > 14.01;
              *num = hit ? 1 : NAN;
              return std::string(hit ? "1" : "");
            },
            what + ", recode " + op, Empty::NotWritten);
      const std::vector<RangeRow> ranges = {{0, 40, "1"}, {30, 80.5, "2"}};
      ExpectCaseByCase(
          RecodeByRanges(a, ranges), a, nullptr,
          [&](double x, double, double* num) {
            *num = x >= 30 && x <= 80.5 ? 2 : x >= 0 && x <= 40 ? 1 : NAN;
            return *num == *num ? Text::NumStr(*num) : std::string();
          },
          what + ", ranges", Empty::NotWritten);
    }
  }
}

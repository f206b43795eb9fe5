// Every pass built for wider instructions gives, at each width the processor has, the
// very bits the plain build gives: the text import's line count and fill (a text held
// whole and a file, on several threads, with quotes and without), the transformations'
// passes over numbers, the case filter's, the grouped mean tests' and logistic
// regression's passes over the cases, the descriptives' check of their values, the
// medians' passes over value buckets and the list of a variable's codes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TransformTestSupport.h"
#include "base/WidestVectors.h"
#include "base/AtomicFile.h"
#include "datafile/TextImport.h"
#include "datafile/TextImportRuns.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "procedures/MeanTestProcedures.h"
#include "stats/Descriptives.h"
#include "stats/Median.h"
#include "transform/CaseFilter.h"
#include "stats/Regression.h"
#include "transform/Transforms.h"

namespace {

// What one run of a pass leaves, as text: every number by its bits.
using Outcome = std::vector<std::string>;

std::string Bits(double v) { return std::to_string(std::bit_cast<std::uint64_t>(v)); }

Outcome TableOutcome(const Stats1::DataTable& t, std::int64_t rows, std::int64_t cols) {
  Outcome out;
  for (std::int64_t r = 0; r <= rows; ++r)
    for (std::int64_t c = 1; c <= cols; ++c) out.push_back(std::string(t.Cell(r, c)) + "|" + Bits(t.Num(r, c)));
  return out;
}

// Runs `run` plainly, then at each wider width the processor has, and expects the same.
void ExpectEveryWidthAlike(const std::string& what, const std::function<Outcome()>& run) {
  Outcome plain;
  {
    const Cpu::WidthLimit limit(0);
    plain = run();
  }
  ASSERT_FALSE(plain.empty()) << what;
  for (const int width : Cpu::Widths()) {
    if (width == 0) continue;
    const Cpu::WidthLimit limit(width);
    const Outcome wide = run();
    ASSERT_EQ(wide.size(), plain.size()) << what << " at " << width;
    int wrong = 0;
    for (std::size_t k = 0; k < plain.size(); ++k)
      if (wide[k] != plain[k] && ++wrong <= 3)
        ADD_FAILURE() << what << " at " << width << ", item " << k << ": " << wide[k] << " against " << plain[k];
  }
}

// Numbers of every form the readers meet: long and short, signed, with decimals, whole
// numbers near 1e15, 1e12 plus small integers, tiny ones, texts that are no numbers.
std::string RandomCell(std::mt19937_64& rng) {
  static const char* const odd[] = {"1e-9", "0.000001", "1000000000000002", "999999999999999", "1000000000000000",
                                    "12345678901234567", ".5", "5.", "-0", "-0.5", "007", "1e5", "NA", "", " 3", "+4",
                                    "0.123456789012345", "-1.00000000000001", "4.5.6", "12abc", "$7", "8%", "-",
                                    "1e-300", "0.1", "00.5", "-.5", "1000000000003.25"};
  switch (rng() % 6) {
    case 0: return odd[rng() % std::size(odd)];
    case 1: return std::to_string(static_cast<std::int64_t>(rng() % 2000001) - 1000000);
    case 2: return std::to_string(rng() % 100000) + "." + std::to_string(rng() % 1000000);
    case 3: return "-" + std::to_string(rng() % 1000) + "." + std::to_string(rng() % 100);
    case 4: return std::to_string(1000000000000 + rng() % 100);
    default: return std::to_string(rng() % 10) + "." + std::to_string(rng() % 10000000);
  }
}

// A comma text of plain lines (no quote) with `cases` cases.
std::string PlainText(int cases, const char* lineEnd, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::string t = std::string("id,a,b,c,d") + lineEnd;
  for (int i = 0; i < cases; ++i) {
    t += std::to_string(i);
    for (int c = 0; c < 4; ++c) t += "," + RandomCell(rng);
    t += lineEnd;
    if (rng() % 97 == 0) t += lineEnd;
  }
  return t;
}

// The same as R's write.csv writes it, with `cases` cases: every name and text in double
// quotes, some with a comma, a doubled quote or a number inside.
std::string QuotedText(int cases, const char* lineEnd, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  static const char* const texts[] = {"\"Nice\"", "\"Lyon, Rhone\"", "\"say \"\"hi\"\"\"", "\"\"", "\"12.5\"",
                                      "\"a much longer text, with \"\"quotes\"\", that takes more than 64 bytes\""};
  std::string t = std::string("\"id\",\"a\",\"town\",\"b\"") + lineEnd;
  for (int i = 0; i < cases; ++i)
    t += std::to_string(i) + "," + RandomCell(rng) + "," + texts[rng() % std::size(texts)] + "," + RandomCell(rng) + lineEnd;
  return t;
}

TextImport::Options ThreadedImport() {
  TextImport::Options o;
  o.useNotices = false;
  o.threads = 3;
  o.parallelFrom = 0;
  o.runBytes = 997;
  return o;
}

// What the import's two passes on threads find and fill (a text held whole, or a file);
// each run must be measured and filled by the pass for plain lines, not left to the
// reading of records that a run the pass gives up on falls back to.
Outcome ImportOutcome(const std::string& text, const std::string& path) {
  using namespace TextImport::detail;
  const TextImport::Options o = ThreadedImport();
  Shape shape;
  Runs runs;
  FileIO::FileBlocks file;
  FileIO::ReadError error;
  std::string refusal;
  const bool fromFile = !path.empty();
  if (fromFile) {
    EXPECT_TRUE(file.Open(path, error));
  }
  const Measured measured =
      fromFile ? MeasureFile(file, o, 4096, 3, shape, runs) : MeasureText(text, o, 3, shape, runs, refusal);
  EXPECT_EQ(measured, Measured::Read);
  Outcome out{std::to_string(shape.cases) + " cases " + std::to_string(shape.vars) + " variables"};
  for (const std::size_t b : shape.textBytes) out.push_back(std::to_string(b));
  for (const Run& r : runs.runs) {
    EXPECT_TRUE(r.plain) << "run at " << r.start;
    out.push_back(std::to_string(r.start) + "-" + std::to_string(r.end) + " " + std::to_string(r.firstCase) +
                  (r.cr ? " cr" : ""));
  }
  Stats1::DataTable table(15 + shape.cases, static_cast<std::int64_t>(shape.vars) + 1);
  for (std::size_t k = 0; k < shape.textBytes.size(); ++k)
    if (shape.textBytes[k] > 0) table.ReserveCaseText(static_cast<std::int64_t>(k + 1), shape.textBytes[k]);
  EXPECT_TRUE(fromFile ? FillFile(file, o, 4096, 3, shape, runs, table) : FillText(text, o, 3, shape, runs, table));
  const Outcome cells = TableOutcome(table, 15 + shape.cases, static_cast<std::int64_t>(shape.vars));
  out.insert(out.end(), cells.begin(), cells.end());
  return out;
}

// A column of `n` numbers and the odd texts and blanks among them, the first blocks all
// numbers (the passes decide a whole block of numbers at once).
std::vector<std::string> NumberColumn(std::size_t n, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<std::string> cells(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= 256 && rng() % 40 == 0) cells[i] = rng() % 2 ? "abc" : "";
    else if (rng() % 5 == 0) cells[i] = std::to_string(rng() % 100) + "." + std::to_string(rng() % 100000000);
    else if (rng() % 7 == 0) cells[i] = std::to_string(1000000000000 + rng() % 1000);
    else if (rng() % 11 == 0) cells[i] = "0.0000" + std::to_string(rng() % 1000);
    else cells[i] = std::to_string(static_cast<int>(rng() % 2001) - 1000) + "." + std::to_string(rng() % 1000);
  }
  return cells;
}

Stats1::DataTable TwoColumns(std::size_t n, const std::string& rule) {
  const std::vector<std::string> x = NumberColumn(n, 5), y = NumberColumn(n, 6);
  std::vector<std::vector<std::string>> rows(n);
  for (std::size_t i = 0; i < n; ++i) rows[i] = {x[i], i % 13 == 0 ? "0" : y[i]};
  Stats1::DataTable t = MakeTable({"x", "y"}, rows);
  t.Set(1, 1, rule);
  t.Set(1, 2, rule);
  return t;
}

Outcome ResultOutcome(const Transform::Result& r) {
  Outcome out{std::to_string(r.written) + " " + std::to_string(r.unusable) + " " + (r.bare ? "bare" : "")};
  for (std::size_t i = 0; i < r.number.size(); ++i) out.push_back(Bits(r.number.data()[i]));
  for (const auto& t : r.texts) out.push_back(std::to_string(t.at) + " " + t.text);
  return out;
}

}  // namespace

TEST(WidestVectors, TheImportCountsAndFillsAlikeAtEveryWidth) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quilmet-widths";
  std::filesystem::create_directories(dir);
  for (const char* lineEnd : {"\n", "\r\n"})
    for (const bool quoted : {false, true}) {
      const std::uint64_t seed = lineEnd[0] == '\n' ? 1 : 2;
      const std::string text = quoted ? QuotedText(2000, lineEnd, seed) : PlainText(3000, lineEnd, seed);
      const std::string path = (dir / "plain.csv").string();
      std::ofstream(path, std::ios::binary) << text;
      const std::string what = std::string(lineEnd[0] == '\n' ? "LF" : "CR LF") + (quoted ? " quoted" : "");
      ExpectEveryWidthAlike("text " + what, [&] { return ImportOutcome(text, ""); });
      ExpectEveryWidthAlike("file " + what, [&] { return ImportOutcome(text, path); });
    }
  std::filesystem::remove_all(dir);
}

TEST(WidestVectors, TheTransformationsAndTheFilterGiveTheSameBitsAtEveryWidth) {
  using Transform::ComputeOp;
  const std::size_t n = 4000;
  for (const std::string rule : {"", "99|NA|||-1|150|"}) {
    const Stats1::DataTable t = TwoColumns(n, rule);
    const Transform::SourceColumn x = Transform::ColumnOf(t, 1), y = Transform::ColumnOf(t, 2);
    struct Compute {
      ComputeOp op;
      double c, mean, sd, centred;
    };
    const Compute computes[] = {{ComputeOp::Add, 0.1, 0, 1, 0},       {ComputeOp::Subtract, 1e12, 0, 1, 0},
                                {ComputeOp::Multiply, 3.3, 0, 1, 0},  {ComputeOp::Divide, 7, 0, 1, 0},
                                {ComputeOp::MeanCenter, 0, 12.34, 1, 1e-9}, {ComputeOp::Standardize, 0, -5.5, 0.37, 2e-8}};
    for (const Compute& c : computes)
      ExpectEveryWidthAlike("compute " + std::to_string(static_cast<int>(c.op)) + " rule " + rule,
                            [&] { return ResultOutcome(Transform::ComputeResult(x, c.op, c.c, c.mean, c.sd, c.centred)); });
    for (const char op : {'+', '-', '*', '/'})
      ExpectEveryWidthAlike(std::string("combine ") + op + " rule " + rule,
                            [&] { return ResultOutcome(Transform::CombineResult(x, y, op)); });
    for (const char op : {'<', '=', '>'})
      ExpectEveryWidthAlike(std::string("recode ") + op + " rule " + rule,
                            [&] { return ResultOutcome(Transform::RecodeByRuleResult(x, op, 0.5, "1")); });
    for (const Transform::FilterJoin join :
         {Transform::FilterJoin::And, Transform::FilterJoin::Or, Transform::FilterJoin::Neither}) {
      Transform::FilterRequest r;
      r.first = {1, ">", "0.25"};
      r.second = {2, "<>", "0"};
      r.join = join;
      ExpectEveryWidthAlike("filter " + std::to_string(static_cast<int>(join)) + " rule " + rule, [&] {
        Stats1::DataTable filtered = t;
        const Transform::FilterResult res = Transform::ApplyFilter(filtered, 2, static_cast<std::int64_t>(n), r);
        Outcome out = TableOutcome(filtered, 15 + static_cast<std::int64_t>(n), 3);
        out.push_back(std::to_string(res.kept));
        return out;
      });
    }
  }
}

// The grouped mean tests' pass over the cases, which notes each case's code in a byte: numbers
// and texts of every form, blanks, a code missing by its rule and a value that is no code in
// blocks of their own; and the descriptives' test of whether every value is kept.
TEST(WidestVectors, TheGroupedCasePassAndTheKeptValuesGiveTheSameBitsAtEveryWidth) {
  ResetAllModules();
  std::mt19937_64 rng(23);
  const int n = 1000;
  for (const char* odd : {"", "2", "2.5"}) {
    Stats1::DataTable t(15 + n, 2);
    for (int i = 0; i < n; ++i) {
      t.Set(16 + i, 1, RandomCell(rng));
      t.Set(16 + i, 2, i % 203 == 7 ? "" : i == 900 ? odd : std::to_string(rng() % 6));
    }
    Stats1::InstallDataSet(std::move(t), n, 2);
    Stats1::SetMissingRuleText(2, "3|||||");
    ExpectEveryWidthAlike(std::string("grouped cases, ") + odd, [&] {
      Stats1::CaseSlots s;
      const bool coded = Stats1::SlotsOfCases(1, 2, s);
      Outcome out{std::to_string(coded), Bits(s.missing)};
      if (coded)
        for (const std::uint8_t b : s.slots) out.push_back(std::to_string(b));
      return out;
    });
  }
  std::vector<double> v, w;
  for (int i = 0; i < 1000; ++i) {
    v.push_back(1e12 + static_cast<double>(rng() % 1000) / 8);
    w.push_back(1 + i % 3);
  }
  for (const std::size_t at : {std::size_t{1000}, std::size_t{700}, std::size_t{999}})
    for (const double odd : {NAN, INFINITY}) {
      std::vector<double> x = v, y = w;
      if (at < x.size()) x[at] = odd;
      if (at == 999) y[300] = odd == odd ? 0 : NAN;
      ExpectEveryWidthAlike("descriptives, a value at " + std::to_string(at), [&] {
        Outcome out;
        for (const std::vector<double>* weights : {&y, static_cast<std::vector<double>*>(nullptr)}) {
          const stats::Descriptives d = stats::Describe(x, weights ? *weights : std::vector<double>{});
          for (const double f : {d.n, d.mean, d.samStd, d.skewness, d.median}) out.push_back(Bits(f));
          out.push_back(std::to_string(d.leftOut));
        }
        return out;
      });
    }
}

// The medians of parts and of all of them found over one grid of buckets, with ties, a far
// value, odd and even counts and a short last block; and the codes of a variable listed in
// one pass about its first case, with a code one past that window or a blank.
TEST(WidestVectors, TheMediansAndTheListOfCodesGiveTheSameAtEveryWidth) {
  std::mt19937_64 rng(29);
  std::vector<std::vector<double>> groups(3);
  for (int i = 0; i < 30001; ++i) {
    const double v = i == 7 ? 1000 : i % 5 == 0 ? 50 : static_cast<double>(rng() % 100000) / 1000;
    groups[static_cast<std::size_t>(i % 3)].push_back(v);
  }
  groups[1].resize(9999);
  const std::vector<std::span<const double>> parts(groups.begin(), groups.end());
  ExpectEveryWidthAlike("medians of parts", [&] {
    Outcome out;
    for (const double m : stats::MediansOfParts(parts, 0, 1000)) out.push_back(Bits(m));
    out.push_back(Bits(stats::MedianInRange(parts[0], 0, 1000)));
    return out;
  });
  ResetAllModules();
  for (const char* odd : {"4", "40", ""}) {
    const int n = 1001;
    Stats1::DataTable t(15 + n, 1);
    for (int i = 0; i < n; ++i) t.Set(16 + i, 1, i == 900 ? odd : std::to_string(i % 7 - 3));
    Stats1::InstallDataSet(std::move(t), n, 1);
    ExpectEveryWidthAlike(std::string("codes, ") + odd, [&] {
      Stats1::CountE(1);
      return Stats1::FreqE;
    });
  }
}

// Fits over blocks of cases, the last block short: least squares (its estimates and sums
// of squares) and logistic regression of several passes, with outcomes near both ends of
// the probabilities (its estimates, deviance and each case's probability).
TEST(WidestVectors, RegressionFitsGiveTheSameBitsAtEveryWidth) {
  std::mt19937_64 rng(17);
  std::normal_distribution<double> normal(0, 1);
  std::vector<double> y, a, b, c, v;
  for (int i = 0; i < 1037; ++i) {
    v.push_back(std::round((5 + 2 * normal(rng)) * 100) / 100 + 1e6);
    a.push_back(std::round(normal(rng) * 1000) / 1000);
    b.push_back(1e12 + i % 17);
    c.push_back(normal(rng) * 1e-9);
    const double z = 3 * a.back() + 0.2 * (i % 17) - 1.6 + c.back() * 1e9;
    y.push_back(std::uniform_real_distribution<double>(0, 1)(rng) < 1 / (1 + std::exp(-z)) ? 1 : 0);
  }
  stats::RegressionDesign d;
  d.y = v;
  d.x = {a, b, c, y};
  for (const bool constant : {true, false}) {
    d.constant = constant;
    ExpectEveryWidthAlike(std::string("least squares") + (constant ? "" : " through the origin"), [&] {
      const stats::LinearFit fit = stats::FitLeastSquares(d);
      Outcome out{std::to_string(static_cast<int>(fit.status)) + (fit.extended ? " extended" : ""), Bits(fit.sse),
                  Bits(fit.tss)};
      for (const std::vector<double>* x : {&fit.coef, &fit.se, &fit.cov}) for (const double e : *x) out.push_back(Bits(e));
      return out;
    });
  }
  d.y = y;
  d.x = {a, b, c};
  d.constant = true;
  ASSERT_EQ(stats::FitLogistic(d).status, stats::FitStatus::Ok);
  ExpectEveryWidthAlike("logistic regression", [&] {
    const stats::LogisticFit fit = stats::FitLogistic(d);
    Outcome out{std::to_string(static_cast<int>(fit.status)) + " " + std::to_string(fit.iterations), Bits(fit.log1)};
    for (const std::vector<double>* v : {&fit.coef, &fit.se, &fit.cov, &fit.fitted})
      for (const double x : *v) out.push_back(Bits(x));
    return out;
  });
}

/*
 * Turns paired row and column values into a count matrix with margins, then derives the table's
 * statistics from those counts alone. Mixed cells go through categories and Tally. Numbers go
 * through CountPairs, which tries a direct index over whole-number codes and falls back to
 * hashing. Each route yields the same CrosstabCounts, so the statistics do not depend on how the
 * cases were counted. A table over the cell limit keeps its categories and total but has empty
 * counts, which CrosstabStatistics recognises by their size.
 */
#include "stats/Crosstab.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>

#include "model/CodeIndex.h"
#include "model/HashIndex.h"
#include "model/Text.h"

namespace stats {
namespace {

// A NaN denominator compares unequal to 0 and so passes through as NaN; chained ratios need no
// checks of their own.
double Div(double num, double den) { return den != 0 ? num / den : NAN; }
// The test is false for NaN as well as for negatives, so an uncomputable argument stays NaN.
double Sqrt(double v) { return v >= 0 ? std::sqrt(v) : NAN; }
constexpr double kZ95 = 1.96;

// Counts the cases into the table's cells once its categories are known.
void Tally(const Categorized& rc, const Categorized& cc, std::size_t n, CrosstabCounts& t) {
  const std::size_t R = t.rows.size(), C = t.cols.size();
  // The product is formed in doubles because R * C in size_t could wrap for huge category lists
  // and slip under the limit.
  if (static_cast<double>(R) * static_cast<double>(C) > kMaxCrosstabCells) {
    t.tooLarge = true;
    t.total = static_cast<double>(std::min(rc.used, cc.used));
    t.leftOut = n - std::min(rc.used, cc.used);
    return;
  }
  t.counts.assign(R * C, 0.0);
  t.rowTotals.assign(R, 0.0);
  t.colTotals.assign(C, 0.0);

  // One pass over the cases; counts stay whole numbers in doubles (exact below 2^53).
  std::size_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t r = rc.ofCase[i], c = cc.ofCase[i];
    // Skipped cases are missing from total and therefore turn up in leftOut.
    if (r == kNoCategory || c == kNoCategory) continue;
    t.counts[static_cast<std::size_t>(r) * C + c] += 1;
    ++total;
  }
  // The margins are summed from the finished cells, so they agree with them exactly.
  for (std::size_t i = 0; i < R; ++i)
    for (std::size_t j = 0; j < C; ++j) {
      t.rowTotals[i] += t.counts[i * C + j];
      t.colTotals[j] += t.counts[i * C + j];
    }
  t.total = static_cast<double>(total);
  t.leftOut = n - static_cast<std::size_t>(total);
}

// An infinite estimate becomes NaN, while an estimate of 0 is kept without an interval, as it has
// no logarithm. Example: cells 10, 5, 5, 10 give an odds ratio of 4 with seLog sqrt(0.6) = 0.775,
// so the bounds are exp(1.386 -/+ 1.518), about 0.88 and 18.3.
RatioEstimate FromLog(double estimate, double seLog) {
  RatioEstimate r;
  r.estimate = std::isfinite(estimate) ? estimate : NAN;
  if (estimate > 0 && std::isfinite(estimate) && std::isfinite(seLog)) {
    r.seLog = seLog;
    double l = std::log(estimate);
    r.lower = std::exp(l - kZ95 * seLog);
    r.upper = std::exp(l + kZ95 * seLog);
  }
  return r;
}

}  // namespace

CrosstabCounts CrossCount(std::span<const CellValue> rowValues, std::span<const CellValue> colValues,
                          ValueKind rowKind, ValueKind colKind) {
  CrosstabCounts t;
  // Values past the end of the shorter span have no partner: they are neither counted nor reported
  // in leftOut.
  const std::size_t n = std::min(rowValues.size(), colValues.size());
  rowValues = rowValues.first(n);
  colValues = colValues.first(n);
  // Auto is settled over all n values before any case is dropped, so a text value makes its
  // variable text even when its partner is blank.
  t.rowNumeric = rowKind == ValueKind::Numeric || (rowKind == ValueKind::Auto && AllNumeric(rowValues));
  t.colNumeric = colKind == ValueKind::Numeric || (colKind == ValueKind::Auto && AllNumeric(colValues));

  // A case counts when both its values can take part; only such cases make categories.
  std::vector<std::uint8_t> keep(n);
  for (std::size_t i = 0; i < n; ++i)
    keep[i] = UsableValue(rowValues[i], t.rowNumeric) && UsableValue(colValues[i], t.colNumeric);

  // The settled kind is passed on instead of Auto, so the categories follow the same decision that
  // filled keep.
  const Categorized rc = Categorize(rowValues, t.rowNumeric ? ValueKind::Numeric : ValueKind::Text, {}, keep);
  const Categorized cc = Categorize(colValues, t.colNumeric ? ValueKind::Numeric : ValueKind::Text, {}, keep);
  t.rows = CategoryList(rc, rowValues);
  t.cols = CategoryList(cc, colValues);
  Tally(rc, cc, n, t);
  return t;
}

namespace {

// Whole-number codes of narrow ranges (at most 2^16 cells from each variable's least to
// its greatest value) are counted by direct index: one pass finds the ranges, a second
// counts each case into its cell, and the categories are the values that occur, in
// ascending order. False, with t untouched, when a used value is no such code.
template <class Pairs>
bool CountCodes(const Pairs& pairs, CrosstabCounts& t) {
  const std::size_t n = pairs.size();
  Codes::Range rowRange, colRange;
  std::size_t used = 0;
  // Returning true continues the walk and false ends it. Infinite values are left out just as NaN
  // is.
  pairs.each([&](double r, double c) {
    if (!std::isfinite(r) || !std::isfinite(c)) return true;
    ++used;
    rowRange.Add(r);
    colRange.Add(c);
    return true;
  });
  const std::optional<Codes::Index> rows = Codes::Index::Over(rowRange), cols = Codes::Index::Over(colRange);
  // The two optionals are tested before their sizes are read. With no usable pair the caller's
  // general route builds the empty table.
  if (used == 0 || !rows || !cols || rows->Size() * cols->Size() > Codes::kMaxSlots) return false;
  const std::size_t RS = rows->Size(), CS = cols->Size();
  std::vector<std::uint64_t> cells(RS * CS, 0);
  bool whole = true;
  pairs.each([&](double r, double c) {
    if (!std::isfinite(r) || !std::isfinite(c)) return true;
    const std::uint32_t a = rows->Slot(r), b = cols->Slot(c);
    // A value with a fraction ends the count.
    if (a == Codes::kNoSlot || b == Codes::kNoSlot) return whole = false;
    ++cells[a * CS + b];
    return true;
  });
  if (!whole) return false;
  t = CodeCellCounts(*rows, *cols, cells, used, n);
  return true;
}

}  // namespace

// Sums the margins over every slot first, then keeps the slots that have cases. The caller must
// pass used as the sum of cells and no greater than n, otherwise the total disagrees with the
// margins or leftOut wraps.
CrosstabCounts CodeCellCounts(const Codes::Index& rows, const Codes::Index& cols, std::span<const std::uint64_t> cells,
                              std::size_t used, std::size_t n) {
  CrosstabCounts t;
  t.rowNumeric = t.colNumeric = true;
  const std::size_t RS = rows.Size(), CS = cols.Size();
  std::vector<std::uint64_t> rowSum(RS, 0), colSum(CS, 0);
  for (std::size_t a = 0; a < RS; ++a)
    for (std::size_t b = 0; b < CS; ++b) {
      rowSum[a] += cells[a * CS + b];
      colSum[b] += cells[a * CS + b];
    }
  // Place in the table to slot in cells. If row codes 1 to 4 have no case with 3, rowsAt is {0, 1,
  // 3} and the table's third row reads slot 3.
  std::vector<std::size_t> rowsAt, colsAt;
  for (std::size_t a = 0; a < RS; ++a)
    if (rowSum[a]) {
      const double v = rows.Value(a);
      t.rows.push_back({Text::NumStr(v), v});
      rowsAt.push_back(a);
    }
  for (std::size_t b = 0; b < CS; ++b)
    if (colSum[b]) {
      const double v = cols.Value(b);
      t.cols.push_back({Text::NumStr(v), v});
      colsAt.push_back(b);
    }
  const std::size_t R = rowsAt.size(), C = colsAt.size();
  t.total = static_cast<double>(used);
  t.leftOut = n - used;
  t.counts.assign(R * C, 0.0);
  t.rowTotals.assign(R, 0.0);
  t.colTotals.assign(C, 0.0);
  for (std::size_t i = 0; i < R; ++i) {
    t.rowTotals[i] = static_cast<double>(rowSum[rowsAt[i]]);
    // The stride is CS, the width of the slot grid, not C, which counts just the occupied columns.
    for (std::size_t j = 0; j < C; ++j) t.counts[i * C + j] = static_cast<double>(cells[rowsAt[i] * CS + colsAt[j]]);
  }
  for (std::size_t j = 0; j < C; ++j) t.colTotals[j] = static_cast<double>(colSum[colsAt[j]]);
  return t;
}

namespace {

// Walks the pairs up to four times: two for the code attempt and two for hashing. Each walk must
// therefore deliver the same pairs, and size() must count the left-out ones too.
template <class Pairs>
CrosstabCounts CountPairs(const Pairs& pairs) {
  CrosstabCounts t;
  const std::size_t n = pairs.size();
  t.rowNumeric = t.colNumeric = true;
  if (CountCodes(pairs, t)) return t;
  // Two passes and no memory per case: the first finds the categories of the cases that
  // count (both values numbers), the second counts each such case into its cell.
  Hashing::NumberIndex rows, cols;
  std::size_t used = 0;
  pairs.each([&](double r, double c) {
    if (!std::isfinite(r) || !std::isfinite(c)) return true;
    rows.FindOrAdd(r);
    cols.FindOrAdd(c);
    ++used;
    return true;
  });
  // The categories in ascending order, and each one's place by its id.
  auto ranked = [](const std::vector<double>& keys, std::vector<Category>& out) {
    // Example: keys {7, 2.5, 4} give order {1, 2, 0} and rank {2, 0, 1}, so id 0 (value 7) goes to
    // the last place. Only finite keys get here; a NaN would break the ordering std::sort relies
    // on.
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rank(keys.size());
    out.reserve(keys.size());
    for (std::size_t r = 0; r < order.size(); ++r) {
      rank[order[r]] = static_cast<std::uint32_t>(r);
      out.push_back({Text::NumStr(keys[order[r]]), keys[order[r]]});
    }
    return rank;
  };
  const std::vector<std::uint32_t> rowRank = ranked(rows.keys, t.rows);
  const std::vector<std::uint32_t> colRank = ranked(cols.keys, t.cols);
  const std::size_t R = t.rows.size(), C = t.cols.size();
  t.total = static_cast<double>(used);
  t.leftOut = n - used;
  // Tested after total and leftOut are set, so these and the categories remain valid for a table
  // that is not counted.
  if (static_cast<double>(R) * static_cast<double>(C) > kMaxCrosstabCells) {
    t.tooLarge = true;
    return t;
  }
  t.counts.assign(R * C, 0.0);
  t.rowTotals.assign(R, 0.0);
  t.colTotals.assign(C, 0.0);
  pairs.each([&](double rv, double cv) {
    if (!std::isfinite(rv) || !std::isfinite(cv)) return true;
    // The first pass met every value under the same finite test, so each lookup returns a known id
    // that lies within the rank vectors.
    const std::size_t r = rowRank[rows.FindOrAdd(rv)], c = colRank[cols.FindOrAdd(cv)];
    t.counts[r * C + c] += 1;
    t.rowTotals[r] += 1;
    t.colTotals[c] += 1;
    return true;
  });
  return t;
}

// The pairs of two spans in parallel.
struct SpanPairs {
  std::span<const double> rows, cols;
  std::size_t size() const { return std::min(rows.size(), cols.size()); }
  template <class F>
  void each(F&& f) const {
    for (std::size_t i = 0, n = size(); i < n; ++i)
      if (!f(rows[i], cols[i])) return;
  }
};

// The pairs of the marked cases of two columns, in case order.
struct MarkedPairs {
  // Columns are held by reference and marks as a view, so all must outlive this object; it is
  // meant to live for one CountPairs call.
  const Stats1::DataTable::ColumnView& rows;
  const Stats1::DataTable::ColumnView& cols;
  std::span<const std::uint64_t> marks;
  std::size_t n;
  std::size_t size() const { return n; }
  template <class F>
  void each(F&& f) const {
    // m &= m - 1 clears the lowest set bit, so the inner loop runs once per marked case. With
    // marks[1] = 0b101 it visits cases 64 and 66.
    for (std::size_t w = 0; w < marks.size(); ++w)
      for (std::uint64_t m = marks[w]; m != 0; m &= m - 1) {
        const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
        if (!f(rows.Num(i), cols.Num(i))) return;
      }
  }
};

}  // namespace

CrosstabCounts CrossCountNumbers(std::span<const double> rowNumbers, std::span<const double> colNumbers) {
  return CountPairs(SpanPairs{rowNumbers, colNumbers});
}

CrosstabCounts CrossCountNumbers(const Stats1::DataTable::ColumnView& rows, const Stats1::DataTable::ColumnView& cols,
                                 std::span<const std::uint64_t> marks) {
  std::size_t n = 0;
  // Counts marked cases whether or not their numbers are usable, which lets CountPairs derive
  // leftOut from it.
  for (const std::uint64_t w : marks) n += static_cast<std::size_t>(std::popcount(w));
  return CountPairs(MarkedPairs{rows, cols, marks, n});
}


RatioEstimate OddsRatio(double a, double b, double c, double d) {
  // A zero in b or c makes the estimate NaN; a zero in a or d alone makes it 0, with no interval.
  double est = Div(a * d, b * c);
  double se = (a > 0 && b > 0 && c > 0 && d > 0) ? std::sqrt(1 / a + 1 / d + 1 / b + 1 / c) : NAN;
  return FromLog(est, se);
}

RatioEstimate RelativeRisk(double a, double b, double c, double d) {
  double est = Div(Div(a, a + c), Div(b, b + d));
  // c and d may be 0, since their terms then cancel. Example: a = 10, b = 5, c = 90, d = 95 give
  // 0.10 / 0.05 = 2 with se sqrt(0.09 + 0.19) = 0.53.
  double se = (a > 0 && b > 0) ? Sqrt(1 / a - 1 / (a + c) + 1 / b - 1 / (b + d)) : NAN;
  return FromLog(est, se);
}

CrosstabStats CrosstabStatistics(const CrosstabCounts& t, const Progress::Callback& progress) {
  CrosstabStats s;
  const std::size_t R = t.R(), C = t.C();
  const double N = t.total;
  s.R = R;
  s.C = C;
  s.N = N;
  // Must precede the df line: with R or C at 0, the unsigned R - 1 would wrap. The size test
  // catches a table too large to count, whose counts are empty.
  if (R == 0 || C == 0 || !(N > 0) || t.counts.size() != R * C) return s;
  s.df = static_cast<double>((R - 1) * (C - 1));

  // Filled in the pass below, which touches their pages a block at a time.
  for (std::vector<double>* v : {&s.expected, &s.rowPercent, &s.colPercent, &s.totalPercent}) v->reserve(R * C);
  s.rowTotalPercent.resize(R);
  s.colTotalPercent.resize(C);
  for (std::size_t i = 0; i < R; ++i) s.rowTotalPercent[i] = t.rowTotals[i] / N * 100;
  for (std::size_t j = 0; j < C; ++j) s.colTotalPercent[j] = t.colTotals[j] / N * 100;

  // One pass over the cells, row by row, which also finds each row's and each column's
  // largest count for the lambdas.
  Progress::Meter meter(progress);
  double pearson = 0, g = 0, kr = 0;
  std::vector<double> colMax(C, 0.0);
  bool pearsonOk = true;
  for (std::size_t i = 0; i < R; ++i) {
    meter.Add(C);
    double rowMax = 0;
    for (std::size_t j = 0; j < C; ++j) {
      const double o = t.counts[i * C + j];
      const double e = t.rowTotals[i] * t.colTotals[j] / N;
      s.expected.push_back(e);
      if (e < 5) ++s.smallExpectedCells;
      s.rowPercent.push_back(Div(o, t.rowTotals[i]) * 100);
      s.colPercent.push_back(Div(o, t.colTotals[j]) * 100);
      s.totalPercent.push_back(o / N * 100);
      if (e > 0) {
        pearson += (o - e) * (o - e) / e;
        // An empty cell is skipped because 0 * log(0) evaluates to NaN and would spoil the whole
        // sum.
        if (o > 0) g += o * std::log(o / e);
      } else {
        pearsonOk = false;  // an empty row or column: no test
      }
      rowMax = std::max(rowMax, o);
      colMax[j] = std::max(colMax[j], o);
    }
    kr += rowMax;
  }
  s.smallExpectedPercent = static_cast<double>(s.smallExpectedCells) / static_cast<double>(R * C) * 100;
  if (pearsonOk) {
    s.pearson = pearson;
    // Rounding can leave g slightly below 0 when the observed counts match the expected ones.
    s.likelihoodRatio = std::max(0.0, 2 * g);
    const double k = static_cast<double>(std::min(R, C));
    // With a single row or column k - 1 is 0, and Div turns V into NaN.
    s.cramersV = Sqrt(Div(pearson, (k - 1) * N));
    s.contingency = Sqrt(pearson / (N + pearson));
  }

  // Goodman and Kruskal's lambda.
  double kc = 0, mr = 0, mc = 0;
  for (const double m : colMax) kc += m;
  for (double v : t.rowTotals) mr = std::max(mr, v);
  for (double v : t.colTotals) mc = std::max(mc, v);
  s.lambdaSymmetric = Div(kc + kr - mr - mc, 2 * N - mr - mc);
  s.lambdaRowDependent = Div(kc - mr, N - mr);
  s.lambdaColumnDependent = Div(kr - mc, N - mc);

  // Cohen's kappa.
  s.square = R == C;
  if (s.square) {
    // For cells 30, 10, 5, 55: agreement 0.85, chance 0.4 * 0.35 + 0.6 * 0.65 = 0.53, kappa 0.32 /
    // 0.47 = 0.68.
    double diag = 0, pe = 0;
    for (std::size_t i = 0; i < R; ++i) {
      diag += t.counts[i * C + i];
      pe += (t.rowTotals[i] / N) * (t.colTotals[i] / N);
    }
    s.agreement = diag / N;
    s.chanceAgreement = pe;
    // Chance agreement of 1 means that all cases lie in one diagonal cell; kappa would be 0 / 0
    // and keeps its NaN.
    if (pe < 1) {
      s.kappa = (s.agreement - pe) / (1 - pe);
      if (s.agreement < 1) {
        s.kappaSE = Sqrt(pe / (N * (1 - pe)));
        s.kappaZ = Div(s.kappa, s.kappaSE);
      }
    }
  }

  // 2 x 2 tests.
  s.twoByTwo = R == 2 && C == 2;
  if (s.twoByTwo) {
    const double a = t.counts[0], b = t.counts[1], c = t.counts[2], d = t.counts[3];
    s.a = a;
    s.b = b;
    s.c = c;
    s.d = d;
    const double margins = t.rowTotals[0] * t.rowTotals[1] * t.colTotals[0] * t.colTotals[1];
    // Without the clamp, a difference smaller than N / 2 would go negative and square into a
    // positive statistic. For cells 30, 10, 5, 55 the excess is 1600 - 50 = 1550 and yates is
    // 44.0.
    const double excess = std::max(0.0, std::fabs(a * d - b * c) - N / 2);
    s.yates = Div(N * excess * excess, margins);
    s.fisherApplicable = N < 100;
    const double disc = b + c;
    if (disc > 0) {
      s.mcnemar = (b - c) * (b - c) / disc;
      // Clamped for the same reason: b equal to c must give 0, not 1 / disc. With b = 10 and c = 5
      // the plain value is 25 / 15 and the corrected one 16 / 15.
      const double cc = std::max(0.0, std::fabs(b - c) - 1);
      s.mcnemarCorrected = cc * cc / disc;
    }
    // These flags are set even when disc is 0 and both McNemar values stay NaN. At exactly 100 the
    // binomial test still applies.
    s.binomialApplicable = disc <= 100;
    s.fewDiscordant = disc < 25;
    s.manyDiscordant = disc > 100;
    s.oddsRatio = OddsRatio(a, b, c, d);
    s.relativeRisk = RelativeRisk(a, b, c, d);
  }
  return s;
}

// The labels are string literals, so the pointers stay valid after s is gone. Values that are NaN
// are passed through for the report to show.
std::array<LabelledStat, 5> AssociationMeasures(const CrosstabStats& s) {
  return {{{"Cramer's V", s.cramersV},
           {"Pearson C", s.contingency},
           {"Lambda Symmetric", s.lambdaSymmetric},
           {"Lambda Dependent=Column", s.lambdaColumnDependent},
           {"Lambda Dependent=Row", s.lambdaRowDependent}}};
}

}  // namespace stats

#include "stats/Nonparametric.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

#include "stats/CentredSums.h"
#include "stats/Distributions.h"
#include "stats/Median.h"

namespace stats {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Mean, standard deviation, minimum, maximum and median (by selection: v is reordered).
WilcoxonColumn Describe(std::span<double> v) {
  WilcoxonColumn c;
  const double n = static_cast<double>(v.size());
  if (v.empty()) return c;
  const Moments m = CentredMoments(v);
  c.mean = m.mean;
  c.sd = v.size() > 1 ? std::sqrt(m.ss / (n - 1)) : kNaN;
  c.min = m.min;
  c.max = m.max;
  c.median = Median(v);
  return c;
}

}  // namespace

namespace {

// The bits of a value as an unsigned number in the order of the values: a negative
// value's bits flipped whole, the others' sign bit set.
std::uint64_t OrderKey(double v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

}  // namespace

// A radix sort on the key's 8 bytes, lowest first, each a stable pass that scatters the
// cases by that byte; a byte that every case shares is skipped. On many cases it takes a
// fraction of a comparison sort's time, and the same order of values.
void SortCases(std::vector<RankedCase>& cases) {
  const std::size_t n = cases.size();
  if (n < 2) return;
  std::array<std::array<std::size_t, 256>, 8> count{};
  for (const RankedCase& c : cases) {
    const std::uint64_t k = OrderKey(c.value);
    for (std::size_t d = 0; d < 8; ++d) ++count[d][(k >> (8 * d)) & 255];
  }
  std::vector<RankedCase> other(n);
  const std::uint64_t first = OrderKey(cases[0].value);
  for (std::size_t d = 0; d < 8; ++d) {
    std::array<std::size_t, 256>& next = count[d];
    if (next[(first >> (8 * d)) & 255] == n) continue;
    std::size_t at = 0;
    for (std::size_t& slot : next) at += std::exchange(slot, at);
    for (const RankedCase& c : cases) other[next[(OrderKey(c.value) >> (8 * d)) & 255]++] = c;
    cases.swap(other);
  }
}

namespace {

// Mid-ranks given a run of tied values at a time, in ascending order of value: each case
// of a run of t takes the run's mid-rank.
struct RankRuns {
  RankSums& r;
  bool withTieSizes;
  double before = 0;  // cases ranked so far
  // The mid-rank of the next run, of t cases.
  double Run(double t) {
    const double mid = before + (t + 1) / 2;
    before += t;
    r.ties += t * t * t - t;
    if (withTieSizes) r.tieSizes.push_back(static_cast<int>(t));
    return mid;
  }
  void Add(std::uint32_t group, double mid) {
    r.groups[group].rankSum += mid;
    r.groups[group].n += 1;
  }
};

}  // namespace

RankSums SumRanks(std::span<const RankedCase> sorted, std::size_t groupCount) {
  RankSums r;
  r.groups.assign(groupCount, {});
  RankRuns runs{r, false};
  const std::size_t n = sorted.size();
  std::size_t i = 0;
  while (i < n) {
    const double v = sorted[i].value;
    std::size_t j = i;
    while (j < n && sorted[j].value == v) ++j;
    const double mid = runs.Run(static_cast<double>(j - i));
    for (std::size_t k = i; k < j; ++k)
      if (sorted[k].group < groupCount) runs.Add(sorted[k].group, mid);
    i = j;
  }
  r.n = runs.before;
  return r;
}

void SplitByGroup(std::span<const RankedCase> sorted, std::size_t groupCount, SortedGroups& out) {
  // A first pass counts each group's runs, a second writes them: a case opens a run of its
  // group when its value differs from the last one that group took.
  out.start.assign(groupCount + 1, 0);
  out.cases.assign(groupCount, 0);
  std::vector<double> last(groupCount);
  for (const RankedCase& c : sorted) {
    if (c.group >= groupCount) continue;
    if (out.cases[c.group] == 0 || c.value != last[c.group]) ++out.start[c.group + 1];
    out.cases[c.group] += 1;
    last[c.group] = c.value;
  }
  for (std::size_t g = 0; g < groupCount; ++g) out.start[g + 1] += out.start[g];
  out.values.resize(out.start[groupCount]);
  out.counts.assign(out.start[groupCount], 0);
  std::vector<std::size_t> next(out.start.begin(), out.start.end() - 1);  // each group's open run, once it has one
  for (const RankedCase& c : sorted) {
    if (c.group >= groupCount) continue;
    std::size_t& at = next[c.group];
    if (out.counts[at] != 0 && c.value != out.values[at]) ++at;
    out.values[at] = c.value;
    out.counts[at] += 1;
  }
}

MannWhitneyResult MannWhitney(const GroupRuns& a, const GroupRuns& b) {
  MannWhitneyResult m;
  m.nLarge = std::max(a.cases, b.cases);
  m.nSmall = std::min(a.cases, b.cases);
  const bool exact = m.nLarge <= kMannWhitExactMax && m.nSmall >= 1;
  // The two groups' runs merged in ascending order of value: each merged run of t cases
  // gives its cases the mid-rank. The rank sums are half-integers, so adding a run's at
  // once gives what adding them case by case would.
  RankSums s;
  s.groups.assign(2, {});
  RankRuns runs{s, exact};
  const std::size_t na = a.values.size(), nb = b.values.size();
  std::size_t i = 0, j = 0;
  while (i < na || j < nb) {
    double ca = 0, cb = 0;
    if (j == nb || (i < na && a.values[i] < b.values[j])) ca = a.counts[i++];
    else if (i == na || b.values[j] < a.values[i]) cb = b.counts[j++];
    else ca = a.counts[i++], cb = b.counts[j++];
    const double mid = runs.Run(ca + cb);
    s.groups[0].rankSum += mid * ca;
    s.groups[1].rankSum += mid * cb;
  }
  m.nA = a.cases;
  m.nB = b.cases;
  m.rA = s.groups[0].rankSum;
  m.rB = s.groups[1].rankSum;
  m.n = m.nA + m.nB;
  const double prod = m.nA * m.nB;
  m.uA = prod + m.nA * (m.nA + 1) / 2 - m.rA;
  m.uB = prod + m.nB * (m.nB + 1) / 2 - m.rB;
  m.u = std::min(m.uA, m.uB);
  m.ties = s.ties / 12;
  const double n = m.n;
  m.variance = m.ties != 0 ? prod / (n * (n - 1)) * ((n * n * n - n) / 12 - m.ties) : prod * (n + 1) / 12;
  if (m.variance > 0) {
    m.z = (m.u - prod / 2) / std::sqrt(m.variance);
    m.p = Distributions::zPDF(m.z);
  }
  // The exact distribution is that of the smaller group's own U (its pairs won, ties counting
  // half), which is uB when A is the smaller group and uA otherwise. With ties that distribution
  // is not symmetric, so the smaller of uA and uB would read the wrong tail.
  if (exact) m.exact = Distributions::MannWhitExact(m.nA <= m.nB ? m.uB : m.uA, m.nLarge, m.nSmall, s.tieSizes);
  return m;
}

KruskalWallisResult KruskalWallis(std::span<const RankedCase> sorted, std::size_t groupCount) {
  KruskalWallisResult r;
  r.sums = SumRanks(sorted, groupCount);
  const double n = r.sums.n;
  double s = 0;
  for (const RankGroup& g : r.sums.groups) {
    if (g.n == 0) continue;
    r.k += 1;
    s += g.rankSum * g.rankSum / g.n;
    if (g.n < 6) r.smallGroup = true;
  }
  r.df = r.k - 1;
  r.tieFactor = r.sums.ties == 0 ? 1 : 1 - r.sums.ties / (n * n * n - n);
  if (r.tieFactor > 0 && n > 0) {
    r.h = (12 / (n * (n + 1)) * s - 3 * (n + 1)) / r.tieFactor;
    if (r.h < 0) r.h = 0;
    r.p = r.df > 0 ? Distributions::XDIST(r.df, r.h) : kNaN;
  }
  return r;
}

WilcoxonResult WilcoxonSignedRank(std::span<const double> a, std::span<const double> b, bool withSummary,
                                  WilcoxonWork* work) {
  WilcoxonWork local;
  WilcoxonWork& w = work ? *work : local;
  WilcoxonResult r;
  const std::size_t n = std::min(a.size(), b.size());
  r.n = static_cast<double>(n);
  std::vector<double>& diffs = w.nonZero;  // the non-zero differences, sorted on their size
  diffs.clear();
  diffs.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double diff = a[i] - b[i];
    if (diff == 0) r.zeros += 1;
    else diffs.push_back(diff);
  }
  std::sort(diffs.begin(), diffs.end(), [](double x, double y) { return std::fabs(x) < std::fabs(y); });
  for (std::size_t i = 0; i < diffs.size();) {
    std::size_t j = i;
    const double size = std::fabs(diffs[i]);
    while (j < diffs.size() && std::fabs(diffs[j]) == size) ++j;
    const double mid = (static_cast<double>(i) + 1 + static_cast<double>(j)) / 2;
    for (std::size_t k = i; k < j; ++k) {
      if (diffs[k] < 0) {
        r.negSum -= mid;
        r.negatives += 1;
      } else {
        r.posSum += mid;
      }
    }
    i = j;
  }
  r.nonZero = static_cast<double>(diffs.size());
  r.positives = r.nonZero - r.negatives;
  if (r.posSum > std::fabs(r.negSum)) {
    r.w = std::fabs(r.negSum);
    r.direction = -1;
  } else {
    r.w = r.posSum;
    r.direction = 1;
  }
  const double bigN = r.nonZero;
  r.sdW = std::sqrt(bigN * (bigN + 1) * (2 * bigN + 1) / 24);
  if (r.sdW > 0) {
    r.z = (r.w - bigN * (bigN + 1) / 4) / r.sdW * r.direction;
    r.p = Distributions::zPDF(r.z);
  }
  if (bigN <= 30) r.exact = Distributions::Binomial(r.negatives, r.positives, r.negatives, r.positives);
  if (withSummary) {
    w.column.assign(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n));
    r.a = Describe(w.column);
    w.column.assign(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
    r.b = Describe(w.column);
    w.column.resize(n);
    for (std::size_t i = 0; i < n; ++i) w.column[i] = a[i] - b[i];
    r.d = Describe(w.column);
  }
  return r;
}

}  // namespace stats

#include "stats/MeanTests.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "model/Text.h"
#include "model/ValueOrder.h"
#include "stats/Categories.h"
#include "stats/CentredSums.h"
#include "stats/Distributions.h"
#include "stats/SampleReading.h"

namespace stats {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A quotient that is NaN instead of infinite when the divisor is 0, and NaN when a sum
// behind either part overflowed (an infinite divisor would read as a quotient of 0).
double Ratio(double a, double b) { return b != 0 && std::isfinite(a) && std::isfinite(b) ? a / b : kNaN; }

double SquareRoot(double x) { return x >= 0 ? std::sqrt(x) : kNaN; }

// The difference of two groups' centred means, exactly 0 where their whole-number sums
// say the means are equal, which rounding of the two means could hide.
double CentredDifference(const GroupRow& a, const GroupRow& b) {
  return EqualWholeMeans(a.wholeSum, a.n, b.wholeSum, b.n) ? 0 : a.centred - b.centred;
}

// Whether every group's mean is the same, judged on the groups' exact sums
// (GroupRow::wholeSum): each sum in proportion to its group's count, compared in integers,
// where the rounding of the means and of the grand mean would leave a between sum of
// squares of 1e-31 for one of exactly 0.
bool AllMeansEqual(const std::vector<GroupRow>& groups) {
  if (groups.size() < 2) return false;
  const GroupRow& first = groups[0];
  for (std::size_t g = 1; g < groups.size(); ++g)
    if (!EqualWholeMeans(groups[g].wholeSum, groups[g].n, first.wholeSum, first.n)) return false;
  return true;
}

// Two-tailed p of Student's t; NaN stays NaN.
double TwoTailed(double df, double t) {
  if (std::isnan(t) || !(df > 0)) return kNaN;
  if (std::isinf(t)) return 0;
  return Distributions::TDIST(df, t);
}

}  // namespace

namespace {

// Whether the centred means of two groups lie within the rounding of their size, or of
// the values' own (each double of a decimal lies up to half a unit in its last place from
// it, eps level at most, level the largest magnitude), where equal means of decimals could
// read as different: tenths at 1e8 of equal means differ by 1e-9 in their doubles.
bool MeansWithinRounding(const std::vector<GroupRow>& groups, double level) {
  constexpr double eps = std::numeric_limits<double>::epsilon();
  std::vector<double> means;
  for (const GroupRow& row : groups)
    if (row.n) means.push_back(row.centred);
  std::sort(means.begin(), means.end());
  for (std::size_t g = 1; g < means.size(); ++g)
    if (means[g] - means[g - 1] <= 16 * eps * (std::fabs(means[g]) + std::fabs(means[g - 1])) + 4 * eps * level)
      return true;
  return false;
}

// The first pass of a group table's sums, one case at a time in case order: each group's
// count and its sum about its own first value (CentredSums.h, as MeanAbout takes it), the
// least and largest value.
struct GroupFirstPass {
  // groups: their number; reference: the table's (NaN: the first value taken).
  GroupFirstPass(std::size_t groups, double reference)
      : firstValue(groups, 0), sum(groups, 0), count(groups, 0), reference(reference),
        lo(reference == reference ? reference : INFINITY), hi(reference == reference ? reference : -INFINITY) {}
  // Takes the cases that walk gives, in case order: walk(take) calls take(g, v) for each.
  // The extremes and the reference are held in locals meanwhile, which stay in registers
  // where the groups' sums in memory might alias them.
  template <class Walk>
  void AddAll(const Walk& walk) {
    double low = lo, high = hi, ref = reference;
    double* firsts = firstValue.data();
    double* sums = sum.data();
    std::size_t* counts = count.data();
    walk([&](std::size_t g, double v) __attribute__((always_inline)) {
      if (counts[g]++ == 0) {
        firsts[g] = v;
        // The first value of all is the first of its group.
        if (ref != ref) ref = v;
      }
      sums[g] += v - firsts[g];
      low = v < low ? v : low;
      high = high < v ? v : high;
    });
    lo = low, hi = high, reference = ref;
  }
  std::size_t Groups() const { return count.size(); }
  MeanAbout First(std::size_t g) const { return MeanAbout::Of(firstValue[g], count[g], sum[g]); }
  std::vector<double> firstValue, sum;  // each group's first value, and its values' sum about it
  std::vector<std::size_t> count;
  double reference, lo, hi;
};

// The groups' sums (GroupRow::wholeSum) of values that are whole numbers of units of their
// decimals or binary places (DecimalPlaces), less the reference's, in 128 bits (UnitSumsOf);
// the places, or -1 where the values are no such numbers. walk as SumGroups's.
template <class Walk>
int DecimalSums(const Walk& walk, double ref, GroupTable& table) {
  std::vector<UnitSum> sums(table.groups.size());
  const int k = UnitSumsOf(
      [&](const auto& f) {
        walk([&](std::size_t g, double v) {
          if (v == v) f(g, v);
        });
      },
      ref, sums);
  for (std::size_t g = 0; g < sums.size(); ++g)
    if (table.groups[g].n) table.groups[g].wholeSum = sums[g];
  return k;
}

// Whether every group's mean absolute deviation from its mean is the same, judged on the
// values' whole numbers of units (DecimalPlaces, decimal or binary), where the doubles'
// rounding cannot tell: group g's deviations in units are |n_g u - S_g| / n_g, S_g the sum
// of its units u, so its mean deviation is A_g / n_g^2, A_g the sum of |n_g u - S_g|,
// compared across groups in integers. False where a value is no such number, or lies 2^31
// units or more from the reference, or the cases are too many for the products.
// walk as SumGroups's; count: each group's cases.
template <class Walk>
bool EqualMeanDeviations(const Walk& walk, double ref, const std::vector<std::size_t>& count, std::size_t cases) {
  if (cases >= (std::size_t{1} << 20)) return false;
  DecimalPlaces places;
  walk([&](std::size_t, double v) {
    if (v == v) places.Take(v);
  });
  const int k = places.Places();
  if (k < 0) return false;
  const double refUnits = UnitsOf(ref, k);
  if (std::isnan(refUnits)) return false;
  std::vector<WholeProduct> sums(count.size(), 0), deviations(count.size(), 0);
  bool whole = true;
  auto units = [&](double v) {
    const double u = UnitsOf(v, k) - refUnits;
    whole = whole && std::fabs(u) < 0x1p31;
    return whole ? static_cast<WholeProduct>(u) : WholeProduct{0};
  };
  walk([&](std::size_t g, double v) {
    if (v == v) sums[g] += units(v);
  });
  walk([&](std::size_t g, double v) {
    if (v != v) return;
    const WholeProduct d = static_cast<WholeProduct>(count[g]) * units(v) - sums[g];
    deviations[g] += d < 0 ? -d : d;
  });
  if (!whole) return false;
  std::size_t first = count.size();
  for (std::size_t g = 0; g < count.size(); ++g) {
    if (!count[g]) continue;
    if (first == count.size()) {
      first = g;
      continue;
    }
    const auto n1 = static_cast<WholeProduct>(count[first]), n2 = static_cast<WholeProduct>(count[g]);
    if (deviations[first] * n2 * n2 != deviations[g] * n1 * n1) return false;
  }
  return true;
}

// The one reading of a group table's values (SampleReading.h): where their texts may lie
// far enough from their doubles to show beside a group's spread or the spread of the means,
// and every value is the double of a text of a few decimals or a whole number of binary
// places, every group's mean, centred mean, sum of squares and exact sum are taken from those
// units (each value's deviation from its group's mean with them), so that no figure of the
// table is of the doubles beside another of the texts. Not read otherwise.
struct GroupReading {
  int places = -1;
  std::vector<std::int64_t> centre;  // each group's whole number of units near its mean
  std::vector<double> offset;        // the mean less the centre, in units
  double scale = 1;                  // one unit of the reading in the table's unit
  bool Read() const { return places >= 0; }
  // v less its group's mean, in the table's unit.
  double Deviation(std::size_t g, double v) const {
    return (static_cast<double>(static_cast<std::int64_t>(UnitsOf(v, places)) - centre[g]) - offset[g]) * scale;
  }
};

template <class Walk>
[[gnu::noinline]] GroupReading ReadGroups(const Walk& walk, double ref, double level, double unit, GroupTable& table) {
  GroupReading r;
  double least = INFINITY, low = INFINITY, high = -INFINITY;
  std::size_t filled = 0;
  for (const GroupRow& row : table.groups) {
    if (!row.n) continue;
    ++filled;
    if (row.unitSs > 0) least = std::min(least, std::sqrt(row.unitSs / static_cast<double>(row.n)) * unit);
    low = std::min(low, row.centred);
    high = std::max(high, row.centred);
  }
  if (!ReadingMayShow(level, least, table.cases) && !(filled > 1 && ReadingMayShow(level, high - low, table.cases)))
    return r;
  const int k = ReadingPlacesOf([&](const auto& f) {
    f(ref);
    walk([&](std::size_t, double v) {
      if (v == v) f(v);
    });
  });
  if (k < 0) return r;
  const auto units = [k](double v) { return static_cast<std::int64_t>(UnitsOf(v, k)); };
  const std::int64_t reference = units(ref);
  const std::size_t groups = table.groups.size();
  std::vector<WholeProduct> sums(groups, 0);
  bool near = true;
  walk([&](std::size_t g, double v) {
    if (v != v) return;
    const std::int64_t e = units(v) - reference;
    near = near && e < (std::int64_t{1} << 50) && -e < (std::int64_t{1} << 50);
    sums[g] += e;
  });
  if (!near) return r;
  const WholeProduct scale = UnitsOfScale(k);
  r.centre.assign(groups, 0);
  r.offset.assign(groups, 0);
  r.scale = 1 / ScaleOf(k) / unit;
  for (std::size_t g = 0; g < groups; ++g) {
    GroupRow& row = table.groups[g];
    if (!row.n) continue;
    const auto n = static_cast<WholeProduct>(row.n);
    r.centre[g] = reference + static_cast<std::int64_t>(sums[g] / n);
    r.offset[g] = NearestQuotient(sums[g] - static_cast<WholeProduct>(r.centre[g] - reference) * n, n);
    row.mean = NearestQuotient(static_cast<WholeProduct>(reference) * n + sums[g], n * scale);
    row.centred = NearestQuotient(sums[g], n * scale);
    row.wholeSum = {sums[g], true};
  }
  r.places = k;
  std::vector<double> ss(groups, 0);
  walk([&](std::size_t g, double v) {
    if (v != v) return;
    const double d = static_cast<double>(units(v) - r.centre[g]) - r.offset[g];
    ss[g] += d * d;
  });
  for (std::size_t g = 0; g < groups; ++g) {
    GroupRow& row = table.groups[g];
    if (!row.n) continue;
    row.unitSs = ss[g] * r.scale * r.scale;
    row.ss = centred::InSquaredUnits(row.unitSs, unit);
  }
  return r;
}

// Levene's absolute deviations from the group means of the reading, summed in two passes
// about each group's first one as SumGroups sums the doubles' (apart, so that the passes of
// the usual road keep their registers).
template <class Walk>
[[gnu::noinline]] std::vector<DeviationSums<2>> ReadingAbsoluteDeviations(const Walk& walk, const GroupReading& reading,
                                                                         const GroupFirstPass& pass) {
  const std::size_t k = pass.Groups();
  std::vector<double> absRef(k, 0), absSum(k, 0);
  for (std::size_t g = 0; g < k; ++g)
    if (pass.count[g]) absRef[g] = std::fabs(reading.Deviation(g, pass.firstValue[g]));
  walk([&](std::size_t g, double v) { absSum[g] += std::fabs(reading.Deviation(g, v)) - absRef[g]; });
  std::vector<DeviationSums<2>> sums;
  sums.reserve(k);
  for (std::size_t g = 0; g < k; ++g) sums.emplace_back(MeanAbout::Of(absRef[g], pass.count[g], absSum[g]));
  walk([&](std::size_t g, double v) { sums[g].Add(std::fabs(reading.Deviation(g, v))); });
  return sums;
}

// The groups' squares (GroupRow::squares) where two groups' variances lie within rounding of
// each other (2^-36 of the larger: beyond what the doubles of the values' texts move a
// variance by where the table is not read in them), at the places of the values' reading
// (DecimalPlaces), about each group's whole number of units near its mean. None where the
// values are no whole numbers of units, or a group's lie 2^45 units or more from its centre.
template <class Walk>
[[gnu::noinline]] void SquaresNearTies(const Walk& walk, double ref, GroupTable& table) {
  std::vector<double> variances;
  for (const GroupRow& row : table.groups)
    if (row.n >= 2 && std::isfinite(row.unitSs)) variances.push_back(row.unitSs / static_cast<double>(row.n - 1));
  std::sort(variances.begin(), variances.end());
  bool near = false;
  for (std::size_t g = 1; g < variances.size() && !near; ++g) near = variances[g] - variances[g - 1] <= 0x1p-36 * variances[g];
  if (!near) return;
  DecimalPlaces places;
  places.Take(ref);
  walk([&](std::size_t, double v) {
    if (v == v) places.Take(v);
  });
  const int k = places.Places();
  if (k < 0) return;
  const std::size_t groups = table.groups.size();
  const auto units = [k](double v) { return static_cast<std::int64_t>(UnitsOf(v, k)); };
  const std::int64_t reference = units(ref);
  std::vector<WholeProduct> sums(groups, 0);
  walk([&](std::size_t g, double v) {
    if (v == v) sums[g] += units(v) - reference;
  });
  std::vector<std::int64_t> centre(groups, 0);
  for (std::size_t g = 0; g < groups; ++g)
    if (table.groups[g].n) centre[g] = reference + static_cast<std::int64_t>(sums[g] / static_cast<WholeProduct>(table.groups[g].n));
  std::vector<UnitSquares> squares(groups);
  bool reach = true;
  walk([&](std::size_t g, double v) {
    if (v != v) return;
    const std::int64_t d = units(v) - centre[g];
    reach = reach && d < (std::int64_t{1} << 45) && -d < (std::int64_t{1} << 45);
    squares[g].first += d;
    squares[g].second += static_cast<WholeProduct>(d) * d;
  });
  if (!reach) return;
  for (std::size_t g = 0; g < groups; ++g) {
    squares[g].places = k;
    table.groups[g].squares = squares[g];
  }
}

// The sums of a group table from its first pass. walk(f) calls f(g, v) for each case of
// group g (below the first pass's groups) with value v, in case order; text(g) is group
// g's category as shown, value(g) its number (NaN for a text). A group without cases is
// no category: it is dropped from the table.
template <class Walk, class Shown, class Value>
GroupTable SumGroups(const GroupFirstPass& pass, bool numeric, const Walk& walk, const Shown& text,
                     const Value& value, bool levene) {
  GroupTable table;
  table.numeric = numeric;
  const std::size_t k = pass.Groups();
  table.groups.resize(k);
  const bool any = pass.reference == pass.reference;
  table.reference = any ? pass.reference : 0;
  // Each group's sums are taken about its own first value (CentredSums.h), so a group of
  // equal values has a sum of squares of exactly 0; its centred mean is moved to the
  // table's reference after.
  std::vector<MeanAbout> first;
  first.reserve(k);
  for (std::size_t g = 0; g < k; ++g) first.push_back(pass.First(g));
  const double ref = table.reference, lo = any ? pass.lo : ref, hi = any ? pass.hi : ref;
  // The deviations in the unit of the range, so their squares stay in the double range.
  const double unit = centred::UnitOf(hi - lo);
  std::vector<DeviationSums<2>> second;
  second.reserve(k);
  for (std::size_t g = 0; g < k; ++g) second.emplace_back(first[g], unit);
  // Levene's absolute deviations are summed about each group's first one in the same way,
  // so that deviations all equal have no spread about their mean: the first is that of the
  // group's first value.
  std::vector<double> absRef(levene ? k : 0), absSum(levene ? k : 0, 0);
  for (std::size_t g = 0; g < absRef.size(); ++g) absRef[g] = std::fabs(second[g].Deviation(pass.firstValue[g]));
  bool whole = true;
  if (levene)
    walk([&](std::size_t g, double v) {
      second[g].Add(v);
      whole = whole && WholeNumber(v);
      absSum[g] += std::fabs(second[g].Deviation(v)) - absRef[g];
    });
  else
    walk([&](std::size_t g, double v) {
      second[g].Add(v);
      whole = whole && WholeNumber(v);
    });
  for (std::size_t g = 0; g < k; ++g) {
    GroupRow& row = table.groups[g];
    row.n = pass.count[g];
    if (!row.n) continue;
    const Moments m = second[g].Result();
    row.text = text(g);
    row.value = value(g);
    row.mean = m.mean;
    row.centred = (m.reference - ref) + m.centred;
    row.unit = unit;
    row.unitSs = m.ss;
    row.ss = centred::InSquaredUnits(m.ss, unit);
    table.cases += row.n;
  }
  // Whole numbers whose range times the cases is below 2^52: every partial sum about any
  // of them is a whole number below 2^53, so exact, and so is each group's sum moved to the
  // table's reference. Other values are summed in their units where their means' rounding
  // matters: means within rounding of each other may be equal ones, and a level and a
  // number of cases at which the doubles' sums may round a mean take it from the units.
  const double level = std::max(std::fabs(lo), std::fabs(hi));
  const bool meansMayRound = MeanMayRound(table.cases, level);
  int places = -1;
  if (whole && static_cast<double>(table.cases) * (hi - lo) < 0x1p52) {
    places = 0;
    for (std::size_t g = 0; g < k; ++g) {
      GroupRow& row = table.groups[g];
      if (row.n)
        row.wholeSum = {static_cast<std::int64_t>(first[g].Sum() + static_cast<double>(row.n) * (first[g].Reference() - ref)),
                        true};
    }
  } else if (meansMayRound || (!whole && MeansWithinRounding(table.groups, level))) {
    places = DecimalSums(walk, ref, table);
  }
  if (meansMayRound && places >= 0)
    for (GroupRow& row : table.groups) {
      const UnitMean exact = UnitMeanFrom(row.wholeSum, row.n, places, ref);
      if (!std::isnan(exact.mean)) row.mean = exact.mean, row.centred = exact.centred;
    }
  const GroupReading reading = ReadGroups(walk, ref, level, unit, table);
  bool equalDeviations = false;
  if (levene) {
    std::vector<DeviationSums<2>> absSecond;
    absSecond.reserve(k);
    for (std::size_t g = 0; g < k; ++g) absSecond.emplace_back(MeanAbout::Of(absRef[g], pass.count[g], absSum[g]));
    walk([&](std::size_t g, double v) { absSecond[g].Add(std::fabs(second[g].Deviation(v))); });
    // Where the table is read in its texts, the deviations are those from its means.
    if (reading.Read()) absSecond = ReadingAbsoluteDeviations(walk, reading, pass);
    double least = INFINITY, most = -INFINITY;
    for (std::size_t g = 0; g < k; ++g) {
      if (!table.groups[g].n) continue;
      const Moments a = absSecond[g].Result();
      table.groups[g].absDevMean = a.mean;
      table.groups[g].absDevSS = a.ss;
      least = std::min(least, a.mean);
      most = std::max(most, a.mean);
    }
    // Equal mean deviations have a between sum of exactly 0 (of their grand mean, which its
    // rounding moves off them, it would read as 1e-31); mean deviations within the
    // rounding of their size may be equal ones of whole numbers or of a few decimals or
    // binary places.
    equalDeviations = least == most || (most - least <= 16 * std::numeric_limits<double>::epsilon() * (most + least) &&
                                        EqualMeanDeviations(walk, ref, pass.count, table.cases));
  }
  SquaresNearTies(walk, ref, table);
  std::erase_if(table.groups, [](const GroupRow& row) { return row.n == 0; });
  if (!levene) return table;
  // Levene's statistic: the analysis of variance of the absolute deviations.
  if (!table.groups.empty() && table.cases > 0) {
    const double bigN = static_cast<double>(table.cases);
    double total = 0, within = 0;
    for (const GroupRow& g : table.groups) {
      total += static_cast<double>(g.n) * g.absDevMean;
      within += g.absDevSS;
    }
    const double grand = total / bigN;
    double between = 0;
    if (!equalDeviations)
      for (const GroupRow& g : table.groups) between += static_cast<double>(g.n) * (g.absDevMean - grand) * (g.absDevMean - grand);
    const double kk = static_cast<double>(table.groups.size());
    const double w = Ratio((bigN - kk) * between, (kk - 1) * within);
    table.leveneW = std::isfinite(w) ? w : kNaN;
  }
  return table;
}

// The sums of the groups of cats (one category a case, parallel to values; a value that
// is NaN is left out); text(g) is the category as shown.
template <class Shown>
GroupTable SumGroups(const Categorized& cats, const Shown& text, std::span<const double> values, bool levene) {
  const std::size_t n = std::min(cats.ofCase.size(), values.size());
  double reference = kNaN;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isnan(values[i])) {
      reference = values[i];
      break;
    }
  // Each walk reads what it walks into locals of its own first: the walk is handed to the
  // reading's passes, and a count or a pointer read through it on every case could be
  // stored to by the sums as far as the compiler knows.
  const auto walk = [&](const auto& f) {
    const std::size_t count = n;
    const std::uint32_t* const of = cats.ofCase.data();
    const double* const y = values.data();
    for (std::size_t i = 0; i < count; ++i)
      if (const std::uint32_t g = of[i]; g != kNoCategory) f(g, y[i]);
  };
  GroupFirstPass pass(cats.Size(), reference);
  pass.AddAll(walk);
  const auto value = [&](std::size_t g) { return cats.numeric ? cats.values[g] : kNaN; };
  return SumGroups(pass, cats.numeric, walk, text, value, levene);
}

template <class Groups>
GroupTable CollectGroupsOf(const Groups& groups, std::span<const double> values, ValueKind kind, bool levene) {
  const std::size_t n = std::min(groups.size(), values.size());
  // A value that is NaN is left out; without any, no mask is needed.
  std::vector<std::uint8_t> keep;
  for (std::size_t i = 0; i < n; ++i)
    if (std::isnan(values[i])) {
      if (keep.empty()) keep.assign(n, 1);
      keep[i] = 0;
    }
  const Categorized cats = Categorize(groups.first(n), kind, {}, keep);
  return SumGroups(cats, [&](std::size_t g) { return CategoryText(cats, groups, g); }, values.first(n), levene);
}

}  // namespace

GroupTable CollectGroups(std::span<const CellValue> groups, std::span<const double> values, ValueKind kind,
                         bool levene) {
  return CollectGroupsOf(groups, values, kind, levene);
}
GroupTable CollectGroups(const CaseCells& groups, std::span<const double> values, ValueKind kind, bool levene) {
  return CollectGroupsOf(groups, values, kind, levene);
}
GroupTable CollectGroups(const Categorized& numbers, std::span<const double> values, bool levene) {
  return SumGroups(numbers, [&](std::size_t g) { return Text::NumStr(numbers.values[g]); }, values, levene);
}
GroupTable CollectGroups(const Codes::Index& index, const double* y, std::span<const std::uint8_t> slotOf,
                         bool levene) {
  const auto walk = [&](const auto& f) __attribute__((always_inline)) {
    const std::size_t count = slotOf.size();
    const std::uint8_t* const of = slotOf.data();
    const double* const ys = y;
    for (std::size_t i = 0; i < count; ++i)
      if (const std::uint8_t g = of[i]; g != kSkipCase) f(g, ys[i]);
  };
  GroupFirstPass first(index.Size(), kNaN);
  first.AddAll(walk);
  return SumGroups(first, true, walk, [&](std::size_t g) { return Text::NumStr(index.Value(g)); },
                   [&](std::size_t g) { return index.Value(g); }, levene);
}

int FindGroup(const GroupTable& table, std::string_view typed, char decimalSep) {
  const std::string_view t = Text::TrimView(typed);
  if (t.empty()) return -1;
  if (table.numeric) {
    double v = 0;
    if (!Text::ParseNumber(t, v, decimalSep)) return -1;
    for (std::size_t g = 0; g < table.groups.size(); ++g)
      if (table.groups[g].value == v) return static_cast<int>(g);
    return -1;
  }
  const std::string folded = ValueOrder::MakeKey(t, kNaN).folded;
  for (std::size_t g = 0; g < table.groups.size(); ++g)
    if (ValueOrder::MakeKey(table.groups[g].text, kNaN).folded == folded) return static_cast<int>(g);
  return -1;
}

TwoSampleT IndependentT(const GroupRow& g1, const GroupRow& g2) {
  TwoSampleT r;
  r.n1 = static_cast<double>(g1.n);
  r.n2 = static_cast<double>(g2.n);
  r.mean1 = g1.mean;
  r.mean2 = g2.mean;
  // In the unit of the groups' sums (the variances, the difference and its errors).
  const double unit = g1.unit;
  const double var1 = Ratio(g1.unitSs, r.n1 - 1), var2 = Ratio(g2.unitSs, r.n2 - 1);
  r.sd1 = SquareRoot(var1) * unit;
  r.sd2 = SquareRoot(var2) * unit;
  const double diff = CentredDifference(g1, g2) / unit;

  r.df = r.n1 + r.n2 - 2;
  const double se = SquareRoot(Ratio(g1.unitSs + g2.unitSs, r.df)) * std::sqrt((r.n1 + r.n2) / (r.n1 * r.n2));
  r.t = Ratio(diff, se);
  r.p = TwoTailed(r.df, r.t);

  const double a1 = Ratio(var1, r.n1), a2 = Ratio(var2, r.n2);
  r.dfw = Ratio((a1 + a2) * (a1 + a2), a1 * a1 / (r.n1 + 1) + a2 * a2 / (r.n2 + 1)) - 2;
  r.tw = Ratio(diff, SquareRoot(a1 + a2));
  r.pw = r.dfw >= 5 ? TwoTailed(r.dfw, r.tw) : kNaN;

  // Variances within rounding of each other are ordered, or found equal, on the groups' exact
  // squares: their doubles' order may be the rounding's.
  int order = var1 > var2 ? 1 : var1 < var2 ? -1 : 0;
  if (const int exact = CompareUnitVariances(g1.squares, g1.n, g2.squares, g2.n); exact != kOrderUnknown) order = exact;
  const VarianceRatio f = VarianceRatioTest(var1, r.n1, var2, r.n2, order);
  r.f = f.f, r.fdf1 = f.df1, r.fdf2 = f.df2, r.pF = f.p;
  return r;
}

VarianceRatio VarianceRatioTest(double var1, double n1, double var2, double n2) {
  return VarianceRatioTest(var1, n1, var2, n2, var1 > var2 ? 1 : var1 < var2 ? -1 : 0);
}

VarianceRatio VarianceRatioTest(double var1, double n1, double var2, double n2, int order) {
  VarianceRatio r;
  const bool firstOnTop = order > 0;
  r.df1 = firstOnTop ? n1 - 1 : n2 - 1;
  r.df2 = firstOnTop ? n2 - 1 : n1 - 1;
  r.f = firstOnTop ? Ratio(var1, var2) : Ratio(var2, var1);
  if (order == 0 && std::isfinite(r.f)) r.f = 1;
  if (!std::isfinite(r.f) || !(r.df1 > 0) || !(r.df2 > 0)) {
    r.f = kNaN;
    return r;
  }
  r.p = Distributions::FDIST(r.df1, r.df2, r.f);
  return r;
}

OneWayAnova Anova(const GroupTable& table) {
  OneWayAnova a;
  a.k = static_cast<double>(table.groups.size());
  a.n = static_cast<double>(table.cases);
  // The sums in the unit of the groups' (F and eta from them), each shown moved back.
  const double unit = table.groups.empty() ? 1 : table.groups[0].unit;
  // The means' deviations are taken about the first group's mean, so that means that are
  // the same double deviate from it, and from their grand mean, by exactly 0.
  const double first = table.groups.empty() ? 0 : table.groups[0].centred;
  double shiftTotal = 0, ssw = 0;
  for (const GroupRow& g : table.groups) {
    shiftTotal += static_cast<double>(g.n) * (g.centred - first);
    ssw += g.unitSs;
  }
  const double shift = Ratio(shiftTotal, a.n);  // the grand mean less the first group's
  double ssb = 0;
  if (!AllMeansEqual(table.groups))
    for (const GroupRow& g : table.groups) {
      const double d = ((g.centred - first) - shift) / unit;
      ssb += static_cast<double>(g.n) * d * d;
    }
  const double sst = ssb + ssw;
  a.dfb = a.k - 1;
  a.dfw = a.n - a.k;
  a.dft = a.dfb + a.dfw;
  const double msb = Ratio(ssb, a.dfb), msw = Ratio(ssw, a.dfw);
  a.ssb = centred::InSquaredUnits(ssb, unit);
  a.ssw = centred::InSquaredUnits(ssw, unit);
  a.unitSsw = ssw;
  a.sst = centred::InSquaredUnits(sst, unit);
  a.msb = centred::InSquaredUnits(msb, unit);
  a.msw = centred::InSquaredUnits(msw, unit);
  a.f = Ratio(msb, msw);
  if (std::isfinite(a.f) && a.dfb > 0 && a.dfw > 0) a.p = Distributions::FDIST(a.dfb, a.dfw, a.f);
  a.etaSq = Ratio(ssb, sst);
  a.eta = SquareRoot(a.etaSq);
  a.leveneW = table.leveneW;
  if (std::isfinite(a.leveneW) && a.dfb > 0 && a.dfw > 0) a.leveneP = Distributions::FDIST(a.dfb, a.dfw, a.leveneW);
  return a;
}

std::vector<PairComparison> Bonferroni(const GroupTable& table) {
  const std::size_t k = table.groups.size();
  std::vector<PairComparison> out;
  if (k < 2) return out;
  out.reserve(k * (k - 1));
  const double m = static_cast<double>(k) * static_cast<double>(k - 1) / 2;
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j) {
      if (i == j) continue;
      const GroupRow& a = table.groups[i];
      const GroupRow& b = table.groups[j];
      PairComparison c;
      c.i = i, c.j = j;
      const double ni = static_cast<double>(a.n), nj = static_cast<double>(b.n);
      const double df = (ni - 1) + (nj - 1);
      c.diff = CentredDifference(a, b);
      // The error in the unit of the sums, and t from it.
      const double se = SquareRoot(Ratio(a.unitSs + b.unitSs, df)) * std::sqrt(1 / ni + 1 / nj);
      c.se = se * a.unit;
      double t = kNaN;
      if (se > 0) t = (c.diff / a.unit) / se;
      else if (se == 0 && c.diff != 0) t = std::copysign(INFINITY, c.diff);
      const double p = TwoTailed(df, t);
      c.p = std::isnan(p) ? kNaN : std::min(1.0, p * m);
      out.push_back(c);
    }
  }
  return out;
}

namespace {

// The values of one column of complete pairs in order: each(f) calls f(v) for each value
// v, first() is the first value. Value k of All is get(k), k < n; the values of Marked
// are get(i) for each case i whose bit is set (bit i % 64 of word i / 64).
template <class Get>
struct All {
  std::size_t n;
  Get get;
  double first() const { return get(0); }
  template <class F>
  void each(F&& f) const {
    for (std::size_t i = 0; i < n; ++i) f(get(i));
  }
};

template <class Get>
struct Marked {
  std::span<const std::uint64_t> words;
  Get get;
  double first() const {
    for (std::size_t w = 0; w < words.size(); ++w)
      if (words[w]) return get(w * 64 + static_cast<std::size_t>(std::countr_zero(words[w])));
    return kNaN;
  }
  template <class F>
  void each(F&& f) const {
    for (std::size_t w = 0; w < words.size(); ++w)
      for (std::uint64_t m = words[w]; m != 0; m &= m - 1) f(get(w * 64 + static_cast<std::size_t>(std::countr_zero(m))));
  }
};

// The same values, v(a) - v(b) for the two columns' values of each pair.
template <class Get, class GetB>
auto Differences(const All<Get>& a, const All<GetB>& b) {
  auto get = [x = a.get, y = b.get](std::size_t i) { return x(i) - y(i); };
  return All<decltype(get)>{a.n, get};
}
template <class Get, class GetB>
auto Differences(const Marked<Get>& a, const Marked<GetB>& b) {
  auto get = [x = a.get, y = b.get](std::size_t i) { return x(i) - y(i); };
  return Marked<decltype(get)>{a.words, get};
}

// The pairs of two columns of the same cases in order: f(a, b) for each.
template <class Get, class GetB, class F>
void EachPair(const All<Get>& a, const All<GetB>& b, F&& f) {
  for (std::size_t i = 0; i < a.n; ++i) f(a.get(i), b.get(i));
}
template <class Get, class GetB, class F>
void EachPair(const Marked<Get>& a, const Marked<GetB>& b, F&& f) {
  for (std::size_t w = 0; w < a.words.size(); ++w)
    for (std::uint64_t m = a.words[w]; m != 0; m &= m - 1) {
      const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
      f(a.get(i), b.get(i));
    }
}

// The mean and the sum of squares of the values, about the first (CentredSums.h), in
// order. (Apart, so the sums stay in registers.)
template <class Values>
[[gnu::noinline]] Moments MomentsOf(const Values& values) {
  MeanAbout first(values.first());
  values.each([&first](double v) { first.Add(v); });
  DeviationSums<2> second(first);
  values.each([&second](double v) { second.Add(v); });
  return second.Result();
}

// Mean, sum of squares and order statistics of one column of n complete pairs, read
// where they lie (the differences as a - b, never stored).
template <class Values>
PairedColumn Column(std::size_t n, const Values& values, bool withOrder, std::vector<double>& scratch) {
  PairedColumn c;
  if (n == 0) return c;
  const Moments m = MomentsOf(values);
  const double ref = m.reference;
  c.mean = m.mean;
  // Where the doubles' sums may round the mean (the values lie within the root of their sum
  // of squares of it), it is taken from the values' units, as every other procedure takes it.
  if (MeanMayRound(n, std::fabs(m.mean) + std::sqrt(m.ss))) {
    const UnitMean exact = UnitMeanOf([&](const auto& f) { values.each(f); }, n, ref);
    if (!std::isnan(exact.mean)) c.mean = exact.mean;
  }
  c.ss = m.ss;
  c.sd = SquareRoot(Ratio(m.ss, static_cast<double>(n) - 1));
  c.se = c.sd / std::sqrt(static_cast<double>(n));
  if (withOrder) {
    // The first smallest and the last largest, as std::minmax_element finds them.
    double lo = ref, hi = ref;
    scratch.clear();
    scratch.reserve(n);
    values.each([&](double v) {
      if (v < lo) lo = v;
      if (!(v < hi)) hi = v;
      scratch.push_back(v);
    });
    c.min = lo;
    c.max = hi;
    const std::size_t mid = n / 2;
    std::nth_element(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(mid), scratch.end());
    const double upper = scratch[mid];
    if (n % 2 == 1) {
      c.median = upper;
    } else {
      const double lower = *std::max_element(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(mid));
      c.median = (lower + upper) / 2;
    }
  }
  return c;
}

// Whether the differences a - b of values that are whole numbers of units of their
// decimals (DecimalPlaces) sum to exactly 0, in integers.
template <class A, class B>
bool DifferencesSumToZero(const A& a, const B& b) {
  DecimalPlaces places;
  a.each([&](double v) { places.Take(v); });
  b.each([&](double v) { places.Take(v); });
  const int k = places.Places();
  if (k < 0) return false;
  WholeProduct sum = 0;
  bool whole = true;
  auto take = [&](double v, int sign) {
    const double units = UnitsOf(v, k);
    whole = whole && !std::isnan(units);
    if (whole) sum += sign * static_cast<std::int64_t>(units);
  };
  a.each([&](double v) { take(v, 1); });
  b.each([&](double v) { take(v, -1); });
  return whole && sum == 0;
}

// The least, the largest and the median of whole numbers of units (reordered), each the
// double nearest its exact figure at the places k: the median of an even count is half the
// sum of the middle two, exactly.
PairedColumn OrderOfUnits(std::vector<std::int64_t>& units, int k, PairedColumn c) {
  const std::size_t n = units.size();
  if (n == 0) return c;
  const WholeProduct scale = UnitsOfScale(k);
  const auto [lo, hi] = std::minmax_element(units.begin(), units.end());
  c.min = NearestQuotient(*lo, scale);
  c.max = NearestQuotient(*hi, scale);
  const std::size_t mid = n / 2;
  std::nth_element(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(mid), units.end());
  const WholeProduct upper = units[mid];
  if (n % 2 == 1) {
    c.median = NearestQuotient(upper, scale);
  } else {
    const WholeProduct lower = *std::max_element(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(mid));
    c.median = NearestQuotient(lower + upper, 2 * scale);
  }
  return c;
}

// One reading for the two columns and their differences (SampleReading.h): where their
// texts may lie far enough from their doubles to show, and every value of both is the double
// of a text of a few decimals, or a whole number of binary places, the means and spreads of
// the columns and of the differences are taken from those units, the differences exactly:
// differences all the same have no spread however their doubles round. withOrder: their
// medians and extremes too (OrderOfUnits).
template <class A, class B>
void ReadPairs(std::size_t n, const A& a, const B& b, bool withOrder, std::vector<std::int64_t>& scratch, PairedT& r) {
  if (n == 0) return;
  const double count = static_cast<double>(n);
  auto spread = [count](const PairedColumn& c) { return std::sqrt(c.ss / count); };
  auto level = [&](const PairedColumn& c) { return std::fabs(c.mean) + std::sqrt(c.ss); };
  if (!ReadingMayShow(level(r.a), spread(r.a), n) && !ReadingMayShow(level(r.b), spread(r.b), n) &&
      !ReadingMayShow(level(r.a) + level(r.b), spread(r.d), n))
    return;
  const int k = ReadingPlacesOf([&](const auto& f) {
    a.each(f);
    b.each(f);
  });
  if (k < 0) return;
  auto units = [k](double v) { return static_cast<std::int64_t>(UnitsOf(v, k)); };
  const ReadingMoments ma = UnitMomentsOf([&](const auto& f) { a.each([&](double v) { f(units(v), 1.0); }); }, k);
  const ReadingMoments mb = UnitMomentsOf([&](const auto& f) { b.each([&](double v) { f(units(v), 1.0); }); }, k);
  const ReadingMoments md = UnitMomentsOf(
      [&](const auto& f) { EachPair(a, b, [&](double x, double y) { f(units(x) - units(y), 1.0); }); }, k);
  if (!ma.read || !mb.read || !md.read) return;
  for (auto [column, m] : {std::pair{&r.a, &ma}, std::pair{&r.b, &mb}, std::pair{&r.d, &md}}) {
    column->mean = m->mean;
    column->ss = m->ss * m->unit * m->unit;
    column->sd = SquareRoot(Ratio(m->ss, count - 1)) * m->unit;
    column->se = column->sd / std::sqrt(count);
  }
  // The order statistics of the same units: the differences' extremes and median are those
  // of the exact differences, and a column's median of an even count the exact half-sum.
  if (withOrder) {
    auto order = [&](PairedColumn& column, const auto& each) {
      scratch.clear();
      scratch.reserve(n);
      each([&](std::int64_t u) { scratch.push_back(u); });
      column = OrderOfUnits(scratch, k, column);
    };
    order(r.a, [&](const auto& f) { a.each([&](double v) { f(units(v)); }); });
    order(r.b, [&](const auto& f) { b.each([&](double v) { f(units(v)); }); });
    order(r.d, [&](const auto& f) { EachPair(a, b, [&](double x, double y) { f(units(x) - units(y)); }); });
  }
}

template <class A, class B>
PairedT PairedOf(std::size_t n, const A& a, const B& b, bool withOrder, const std::function<double(double)>& t975,
                 PairedWork* work) {
  PairedT r;
  r.n = n;
  PairedWork local;
  std::vector<double>& scratch = (work ? *work : local).scratch;
  r.a = Column(n, a, withOrder, scratch);
  r.b = Column(n, b, withOrder, scratch);
  r.d = Column(n, Differences(a, b), withOrder, scratch);
  ReadPairs(n, a, b, withOrder, (work ? *work : local).units, r);
  // A mean difference within the rounding of the values may be an exact 0 of decimals,
  // whose differences the doubles round: then it is 0.
  const double rounding = 16 * std::numeric_limits<double>::epsilon() * (std::fabs(r.a.mean) + std::fabs(r.b.mean) + r.a.sd + r.b.sd);
  if (r.d.mean != 0 && std::fabs(r.d.mean) <= rounding && DifferencesSumToZero(a, b)) r.d.mean = 0;
  r.df = static_cast<double>(n) - 1;
  // Differences that are all the same have no spread: t is not defined.
  if (r.d.se > 0) r.t = r.d.mean / r.d.se;
  r.p = TwoTailed(r.df, r.t);
  if (t975 && r.df > 0) r.tCritical = t975(r.df);
  return r;
}

}  // namespace

PairedT Paired(std::span<const double> a, std::span<const double> b, bool withOrder,
               const std::function<double(double)>& t975, PairedWork* work) {
  const std::size_t n = std::min(a.size(), b.size());
  auto getA = [a](std::size_t i) { return a[i]; };
  auto getB = [b](std::size_t i) { return b[i]; };
  return PairedOf(n, All<decltype(getA)>{n, getA}, All<decltype(getB)>{n, getB}, withOrder, t975, work);
}

PairedT Paired(const double* a, const double* b, std::span<const std::uint64_t> marks, bool withOrder,
               const std::function<double(double)>& t975, PairedWork* work) {
  std::size_t n = 0;
  for (const std::uint64_t w : marks) n += static_cast<std::size_t>(std::popcount(w));
  auto getA = [a](std::size_t i) { return a[i]; };
  auto getB = [b](std::size_t i) { return b[i]; };
  return PairedOf(n, Marked<decltype(getA)>{marks, getA}, Marked<decltype(getB)>{marks, getB}, withOrder, t975, work);
}

}  // namespace stats

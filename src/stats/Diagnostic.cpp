/*
 * Sorts the cases by test value, merges ties into counts per distinct value, then moves the cut
 * upward while running totals fill each two-by-two table and the ROC area grows.
 */
#include "stats/Diagnostic.h"

#include <algorithm>

#include "stats/Distributions.h"
#include "stats/Nonparametric.h"

namespace stats {

DiagnosticResult Diagnostic(std::span<const double> test, std::span<const std::uint8_t> present) {
  DiagnosticResult r;
  // Entries of the longer span beyond the shorter one's length are ignored.
  const std::size_t n = std::min(test.size(), present.size());
  static thread_local std::vector<RankedCase> cases;  // kept between runs
  cases.clear();
  cases.reserve(n);
  for (std::size_t i = 0; i < n; ++i) cases.push_back({test[i], present[i] ? 1u : 0u});
  SortCases(cases);
  for (std::size_t i = 0; i < n;) {
    const double v = cases[i].value;
    double neg = 0, pos = 0;
    for (; i < n && cases[i].value == v; ++i) (cases[i].group ? pos : neg) += 1;
    r.values.push_back(v);
    r.absent.push_back(neg);
    r.present.push_back(pos);
    r.totalAbsent += neg;
    r.totalPresent += pos;
  }
  r.n = r.totalAbsent + r.totalPresent;
  const double N = r.n;
  // Leaves area at its default 0.5; the final assignment would make it 0.
  if (r.values.empty()) return r;
  double d = 0, b = 0, prevFpr = 1, prevSn = 1, area = 0;
  for (std::size_t k = 0; k < r.values.size(); ++k) {
    DiagnosticCut c;
    c.cut = r.values[k];
    d += r.absent[k];
    b += r.present[k];
    c.d = d;
    c.b = b;
    c.a = r.totalPresent - b;
    c.c = r.totalAbsent - d;
    c.sp = r.totalAbsent > 0 ? d / r.totalAbsent : NAN;
    c.sn = r.totalPresent > 0 ? c.a / r.totalPresent : NAN;
    // Trapezoid from the previous cut, starting at (1, 1). Absent {1, 2} and present {2, 3} give
    // 0.5 + 0.375 + 0 = 0.875, the tie at 2 counting half.
    area += (prevFpr - (1 - c.sp)) * (c.sn + prevSn) / 2;
    prevFpr = 1 - c.sp;
    prevSn = c.sn;
    if (k + 1 == r.values.size()) break;  // the highest value closes the curve at (0, 0)
    c.ppv = c.a == 0 ? 0 : c.a / (c.a + c.c);
    c.npv = c.d == 0 ? 0 : c.d / (c.b + c.d);
    if (c.sp != 1 && c.sn != 0) c.lrPlus = c.sn / (1 - c.sp);
    if (c.sn != 1 && c.sp != 0) c.lrMinus = (1 - c.sn) / c.sp;
    const double po = (c.d + c.a) / N;
    const double pe = (r.totalAbsent / N) * ((c.b + c.d) / N) + (r.totalPresent / N) * ((c.a + c.c) / N);
    if (pe < 1) {
      c.kappa = (po - pe) / (1 - pe);
      const double se = std::sqrt(pe / (N * (1 - pe)));
      // Despite its name, zPDF returns the two-tailed normal probability, erfc(|z| / sqrt 2).
      if (po != 1 && se > 0) c.p = Distributions::zPDF(c.kappa / se);
    }
    r.cuts.push_back(c);
  }
  // With one distinct value and an empty group the sum is NaN, hence the constant.
  r.area = r.values.size() == 1 ? 0.5 : area;
  return r;
}

}  // namespace stats

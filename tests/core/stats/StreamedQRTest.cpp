// The streamed factor takes a reflection's sums and updates several columns at a time, in
// lanes; every lane rounds as a double alone, so its factor must equal, bit for bit, the
// one a plain loop over each column makes in the same order.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "stats/StreamedQR.h"

namespace {

// The factor of the rows (p values and the right-hand side each), folded in by blocks of
// qr::kBlock cases as StreamedQR does, one column at a time by plain loops: for each column
// its sum of squares over the block, the reflection, then each later column's product with
// it and its update, every sum taken in case order.
std::vector<double> PlainFactor(std::size_t p, const std::vector<std::vector<double>>& rows) {
  std::vector<double> R((p + 1) * (p + 1), 0.0);
  auto at = [&](std::size_t r, std::size_t c) -> double& { return R[r * (p + 1) + c]; };
  for (std::size_t from = 0; from < rows.size(); from += stats::qr::kBlock) {
    std::vector<std::vector<double>> block(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                           rows.begin() + static_cast<std::ptrdiff_t>(
                                                              std::min(rows.size(), from + stats::qr::kBlock)));
    for (std::size_t j = 0; j < p; ++j) {
      double sigma = 0;
      for (const auto& x : block) sigma += x[j] * x[j];
      if (sigma == 0) continue;
      const double x0 = at(j, j);
      const double norm = std::sqrt(x0 * x0 + sigma);
      const double alpha = x0 > 0 ? -norm : norm;
      const double v0 = x0 - alpha;
      const double beta = 2.0 / (v0 * v0 + sigma);
      at(j, j) = alpha;
      for (std::size_t c = j + 1; c <= p; ++c) {
        double s = v0 * at(j, c);
        for (const auto& x : block) s += x[j] * x[c];
        const double f = beta * s;
        at(j, c) -= f * v0;
        for (auto& x : block) x[c] -= f * x[j];
      }
    }
  }
  return R;
}

TEST(StreamedFactor, LanesGiveEachColumnsFiguresAsAPlainLoopBitForBit) {
  std::mt19937_64 gen(20261229);
  std::normal_distribution<double> normal(0.0, 1.0);
  // Widths from one column to past four groups of lanes, each with whole and partial lane
  // groups; cases over several blocks and a partial last one; a column of zeros in a block
  // (a reflection skipped) and values of very different sizes.
  for (std::size_t p = 1; p <= 18; ++p) {
    SCOPED_TRACE("columns " + std::to_string(p));
    const std::size_t n = 3 * stats::qr::kBlock + 37;
    std::vector<std::vector<double>> rows(n, std::vector<double>(p + 1));
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t c = 0; c <= p; ++c) {
        const double scale = c % 3 == 0 ? 1.0 : c % 3 == 1 ? 1e-6 : 1e8;
        rows[i][c] = (p > 2 && c == 1 && i < stats::qr::kBlock) ? 0.0 : scale * normal(gen);
      }
    stats::qr::StreamedQR<double> streamed(p);
    for (const auto& x : rows) streamed.Add(x.data(), x[p]);
    streamed.Flush();
    const std::vector<double> plain = PlainFactor(p, rows);
    for (std::size_t j = 0; j < p; ++j)
      for (std::size_t c = j; c <= p; ++c)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(streamed.At(j, c)), std::bit_cast<std::uint64_t>(plain[j * (p + 1) + c]))
            << "R(" << j << ", " << c << "): " << streamed.At(j, c) << " against " << plain[j * (p + 1) + c];
  }
}

}  // namespace

#pragma once
// The least-squares algebra both fits share: the triangular factor of a design streamed
// over its cases by Householder reflections, a block of cases at a time, and the solution
// from a triangular factor. Internal to the fits (stats/Regression.cpp).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace stats::qr {

// Cases the streamed factor folds in at a time.
inline constexpr std::size_t kBlock = 256;
// Columns a reflection takes side by side.
inline constexpr std::size_t kColumnLanes = 4;

// kColumnLanes doubles side by side (a GCC and Clang vector): every lane rounds as a double
// alone, so a pass through them gives each column's figures as a loop over it would.
using Lanes = double __attribute__((vector_size(kColumnLanes * sizeof(double))));
// (By reference: a vector of this width passed by value takes another calling convention
// in the plain build than in one for AVX.)
[[gnu::always_inline]] inline void LoadLanes(Lanes& v, const double* p) { std::memcpy(&v, p, sizeof v); }
[[gnu::always_inline]] inline void StoreLanes(double* p, const Lanes& v) { std::memcpy(p, &v, sizeof v); }

// From a triangular factor R of p columns, row-major (p + 1) x (p + 1) with its right-hand
// side c in column p: the solution of R s = c, R^-1 (upper triangular, row-major p x p) and
// the condition estimate |R|_F |R^-1|_F; false when a diagonal element is 0 or the result
// not finite.
template <class T>
bool SolveTriangle(std::size_t p, const std::vector<T>& factor, std::vector<T>& s, std::vector<T>& rinv,
                   double& condition) {
  auto R = [&](std::size_t r, std::size_t c) { return factor[r * (p + 1) + c]; };
  s.assign(p, 0);
  rinv.assign(p * p, 0);
  condition = std::numeric_limits<double>::infinity();
  T normR = 0;
  for (std::size_t j = 0; j < p; ++j) {
    if (R(j, j) == 0) return false;
    for (std::size_t c = j; c < p; ++c) normR += R(j, c) * R(j, c);
  }
  for (std::size_t jj = p; jj-- > 0;) {
    T acc = R(jj, p);
    for (std::size_t c = jj + 1; c < p; ++c) acc -= R(jj, c) * s[c];
    s[jj] = acc / R(jj, jj);
  }
  // Columns of R^-1 by back substitution.
  T normInv = 0;
  for (std::size_t col = 0; col < p; ++col) {
    for (std::size_t jj = col + 1; jj-- > 0;) {
      T acc = jj == col ? T(1) : T(0);
      for (std::size_t c = jj + 1; c <= col; ++c) acc -= R(jj, c) * rinv[c * p + col];
      rinv[jj * p + col] = acc / R(jj, jj);
      normInv += rinv[jj * p + col] * rinv[jj * p + col];
    }
  }
  condition = static_cast<double>(std::sqrt(normR) * std::sqrt(normInv));
  return std::isfinite(condition);
}

// The triangular factor of [X_s | r] streamed over the cases, X_s the design with every
// column divided by its scale, r a right-hand side; rows may carry a weight factor. Each
// factor takes cache lines of its own, so that factors side by side in an array, taken on
// two threads, never write to one line.
template <class T>
class alignas(64) StreamedQR {
 public:
  explicit StreamedQR(std::size_t p)
      : p_(p), width_((p + 1 + kColumnLanes - 1) / kColumnLanes * kColumnLanes), R_((p + 1) * (p + 1) + kPad, T(0)),
        bot_(width_ * kBlock + kPad, T(0)), sums_(width_ + kPad), factors_(width_ + kPad) {}

  // Appends one case: p scaled design values and the right-hand side.
  [[gnu::always_inline]] void Add(const T* row, T rhs) {
    T* to = &bot_[fill_ * width_];
    for (std::size_t c = 0; c < p_; ++c) to[c] = row[c];
    to[p_] = rhs;
    if (++fill_ == kBlock) Flush();
  }

  // Room in the pending block for cases the caller writes itself, case i's p values and
  // right-hand side at Room() + i * Width(), then Took(count): at most kBlock - Pending()
  // cases at a time.
  T* Room() { return &bot_[fill_ * width_]; }
  std::size_t Width() const { return width_; }
  std::size_t Pending() const { return fill_; }
  [[gnu::always_inline]] void Took(std::size_t count) {
    fill_ += count;
    if (fill_ == kBlock) Flush();
  }

  // Folds the pending block into R; R(j, c) for j <= c < p, and R(j, p) = (Q'r)(j). The
  // block is kept case by case, a case's p + 1 values side by side in a row of whole lanes,
  // so that a reflection takes its products with the later columns kColumnLanes at a time, a case
  // at a time: each product is summed in case order, as one column alone would be, while the
  // columns' sums run side by side. The lanes of a row before column j + 1 (and after p)
  // take a factor of 0, which leaves them as they are for any later use: none reads them.
  [[gnu::always_inline]] void Flush() {
    const std::size_t b = fill_, w = width_;
    if (b == 0) return;
    T* const rows = bot_.data();
    T* const s = sums_.data();
    T* const f = factors_.data();
    // Column j's sum of squares, taken as the reflection before it left the column.
    T next = 0;
    bool known = false;
    for (std::size_t j = 0; j < p_; ++j) {
      T sigma = known ? next : T(0);
      if (!known)
        for (std::size_t i = 0; i < b; ++i) sigma += rows[i * w + j] * rows[i * w + j];
      known = false;
      if (sigma == 0) continue;
      const T x0 = At(j, j);
      const T norm = std::sqrt(x0 * x0 + sigma);
      const T alpha = x0 > 0 ? -norm : norm;
      const T v0 = x0 - alpha;
      const T beta = T(2) / (v0 * v0 + sigma);
      At(j, j) = alpha;
      const std::size_t first = (j + 1) / kColumnLanes * kColumnLanes;  // the lane block of column j + 1
      auto later = [&](std::size_t c) { return c > j && c <= p_; };
      for (std::size_t c = first; c < w; ++c) s[c] = later(c) ? v0 * At(j, c) : T(0);
      for (std::size_t c0 = first; c0 < w;) {
        const std::size_t lanes = std::min<std::size_t>(w - c0, 4 * kColumnLanes);
        if (lanes == 4 * kColumnLanes) Sums<4 * kColumnLanes>(rows, b, j, c0, s);
        else if (lanes == 3 * kColumnLanes) Sums<3 * kColumnLanes>(rows, b, j, c0, s);
        else if (lanes == 2 * kColumnLanes) Sums<2 * kColumnLanes>(rows, b, j, c0, s);
        else Sums<kColumnLanes>(rows, b, j, c0, s);
        c0 += lanes;
      }
      for (std::size_t c = first; c < w; ++c) {
        f[c] = later(c) ? beta * s[c] : T(0);
        if (later(c)) At(j, c) -= f[c] * v0;
      }
      const std::size_t lanes = w - first;
      if (lanes == kColumnLanes) next = Update<kColumnLanes>(rows, b, j, first, f);
      else if (lanes == 2 * kColumnLanes) next = Update<2 * kColumnLanes>(rows, b, j, first, f);
      else if (lanes == 3 * kColumnLanes) next = Update<3 * kColumnLanes>(rows, b, j, first, f);
      else if (lanes == 4 * kColumnLanes) next = Update<4 * kColumnLanes>(rows, b, j, first, f);
      else next = Update<0>(rows, b, j, first, f);
      known = true;
    }
    fill_ = 0;
  }

  // Folds in the cases of another factor of the same columns, through its rows: R of both
  // sets of cases is R of [R_a; R_b], and Q'r of both the right-hand sides beside them.
  void Fold(StreamedQR& other) {
    other.Flush();
    for (std::size_t j = 0; j < p_; ++j) Add(&other.At(j, 0), other.At(j, p_));
  }

  T& At(std::size_t r, std::size_t c) { return R_[r * (p_ + 1) + c]; }

  // Solution of R s = Q'r, R^-1 (upper triangular, row-major p x p) and the condition
  // estimate |R|_F |R^-1|_F; false when a diagonal element is 0 or the result not finite.
  bool Solve(std::vector<T>& s, std::vector<T>& rinv, double& condition) {
    Flush();
    return SolveTriangle(p_, R_, s, rinv, condition);
  }

 private:
  // s[c0 + v] += each case's product of column j with column c0 + v, for kCount columns,
  // in case order; their sums side by side, in registers.
  template <std::size_t kCount>
  [[gnu::always_inline]] void Sums(const T* rows, std::size_t b, std::size_t j, std::size_t c0, T* s) const {
    if constexpr (std::is_same_v<T, double>) {
      constexpr std::size_t kGroups = kCount / kColumnLanes;
      Lanes acc[kGroups];
      for (std::size_t g = 0; g < kGroups; ++g) LoadLanes(acc[g], s + c0 + g * kColumnLanes);
      for (std::size_t i = 0; i < b; ++i) {
        const double* row = rows + i * width_;
        const Lanes vj = row[j] + Lanes{};
        for (std::size_t g = 0; g < kGroups; ++g) {
          Lanes x;
          LoadLanes(x, row + c0 + g * kColumnLanes);
          acc[g] += vj * x;
        }
      }
      for (std::size_t g = 0; g < kGroups; ++g) StoreLanes(s + c0 + g * kColumnLanes, acc[g]);
    } else {
      T acc[kCount];
      for (std::size_t v = 0; v < kCount; ++v) acc[v] = s[c0 + v];
      for (std::size_t i = 0; i < b; ++i) {
        const T* row = rows + i * width_;
        const T vj = row[j];
        for (std::size_t v = 0; v < kCount; ++v) acc[v] += vj * row[c0 + v];
      }
      for (std::size_t v = 0; v < kCount; ++v) s[c0 + v] = acc[v];
    }
  }

  // Each case less its reflection, row[c] -= f[c] row[j] for the lanes from `first` on
  // (kCount of them, or all where kCount is 0); returns the sum of squares of column j + 1
  // as it is left, in case order.
  template <std::size_t kCount>
  [[gnu::always_inline]] T Update(T* rows, std::size_t b, std::size_t j, std::size_t first, const T* f) const {
    const std::size_t w = width_;
    if constexpr (kCount > 0 && std::is_same_v<T, double>) {
      // In lanes, with the factors in registers (the rows written could otherwise be the
      // factors read). Column j + 1 lies in the first group of lanes: that lane of the sums
      // of squares is its sum; the other lanes' sums go unused.
      constexpr std::size_t kGroups = kCount / kColumnLanes;
      Lanes factor[kGroups], squares{};
      for (std::size_t g = 0; g < kGroups; ++g) LoadLanes(factor[g], f + first + g * kColumnLanes);
      for (std::size_t i = 0; i < b; ++i) {
        double* row = rows + i * w + first;
        const Lanes vj = rows[i * w + j] + Lanes{};
        for (std::size_t g = kGroups; g-- > 0;) {
          Lanes left;
          LoadLanes(left, row + g * kColumnLanes);
          left -= factor[g] * vj;
          StoreLanes(row + g * kColumnLanes, left);
          if (g == 0) squares += left * left;
        }
      }
      return squares[j + 1 - first];
    } else {
      T squares = 0;
      for (std::size_t i = 0; i < b; ++i) {
        T* row = rows + i * w;
        const T vj = row[j];
        for (std::size_t c = first; c < w; ++c) row[c] -= f[c] * vj;
        squares += row[j + 1] * row[j + 1];
      }
      return squares;
    }
  }

  // Each buffer ends in a cache line's room that nothing uses, for the same reason.
  static constexpr std::size_t kPad = 64 / sizeof(T) + 1;
  std::size_t p_;
  std::size_t width_;       // of a row of the pending block: p + 1 rounded up to whole lanes
  std::vector<T> R_;
  std::vector<T> bot_;      // the pending block, case by case
  std::vector<T> sums_;     // scratch of Flush: each column's product with the reflection
  std::vector<T> factors_;  // and the factor it takes
  std::size_t fill_ = 0;
};

}  // namespace stats::qr

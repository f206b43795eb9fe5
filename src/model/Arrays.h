#pragma once
// Arrays of the module properties. Bounds are upper bounds, as the program keeps
// them: bounds (12, 2) give 13 x 3 elements and a bound of -1 is an empty array.
// One-dimensional arrays are plain std::vector with bound + 1 elements.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Stats1 {

// A cell of a work table that holds either a text or a number (or nothing).
using Variant = std::variant<std::monostate, double, std::string>;

// A two-dimensional array indexed (i, j) from 0 to its bounds.
template <class T>
class Array2 {
 public:
  Array2() : Array2(0, 0) {}
  Array2(std::int64_t bound1, std::int64_t bound2) { Redim(bound1, bound2); }

  std::int64_t Bound1() const { return n1_ - 1; }
  std::int64_t Bound2() const { return n2_ - 1; }

  // New bounds; every element becomes the default value.
  void Redim(std::int64_t bound1, std::int64_t bound2) {
    n1_ = std::max<std::int64_t>(bound1 + 1, 0);
    n2_ = std::max<std::int64_t>(bound2 + 1, 0);
    data_.assign(static_cast<std::size_t>(n1_ * n2_), T{});
  }
  // New bounds keeping the elements that still fit.
  void RedimPreserve(std::int64_t bound1, std::int64_t bound2) {
    Array2 fresh(bound1, bound2);
    for (std::int64_t i = 0; i < std::min(n1_, fresh.n1_); ++i)
      for (std::int64_t j = 0; j < std::min(n2_, fresh.n2_); ++j) fresh(i, j) = std::move((*this)(i, j));
    *this = std::move(fresh);
  }

  T& operator()(std::int64_t i, std::int64_t j) { return data_[Index(i, j)]; }
  const T& operator()(std::int64_t i, std::int64_t j) const { return data_[Index(i, j)]; }
  bool operator==(const Array2&) const = default;

 private:
  std::size_t Index(std::int64_t i, std::int64_t j) const {
    if (i < 0 || j < 0 || i >= n1_ || j >= n2_) throw std::out_of_range("array index outside its bounds");
    return static_cast<std::size_t>(i * n2_ + j);
  }
  std::int64_t n1_ = 0, n2_ = 0;
  std::vector<T> data_;
};

// A three-dimensional array indexed (i, j, k) from 0 to its bounds.
template <class T>
class Array3 {
 public:
  Array3() : Array3(0, 0, 0) {}
  Array3(std::int64_t b1, std::int64_t b2, std::int64_t b3) { Redim(b1, b2, b3); }

  std::int64_t Bound1() const { return n1_ - 1; }
  std::int64_t Bound2() const { return n2_ - 1; }
  std::int64_t Bound3() const { return n3_ - 1; }

  void Redim(std::int64_t b1, std::int64_t b2, std::int64_t b3) {
    n1_ = std::max<std::int64_t>(b1 + 1, 0);
    n2_ = std::max<std::int64_t>(b2 + 1, 0);
    n3_ = std::max<std::int64_t>(b3 + 1, 0);
    data_.assign(static_cast<std::size_t>(n1_ * n2_ * n3_), T{});
  }

  T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) { return data_[Index(i, j, k)]; }
  const T& operator()(std::int64_t i, std::int64_t j, std::int64_t k) const { return data_[Index(i, j, k)]; }

 private:
  std::size_t Index(std::int64_t i, std::int64_t j, std::int64_t k) const {
    if (i < 0 || j < 0 || k < 0 || i >= n1_ || j >= n2_ || k >= n3_)
      throw std::out_of_range("array index outside its bounds");
    return static_cast<std::size_t>((i * n2_ + j) * n3_ + k);
  }
  std::int64_t n1_ = 0, n2_ = 0, n3_ = 0;
  std::vector<T> data_;
};

}  // namespace Stats1

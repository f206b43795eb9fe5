#pragma once
// Samples whose sum of squares and variances are known exactly (ExactVarianceCases.h):
// value i (i = 1..n) is (level + (a i^2 + b i) mod m) / 10^places, as its decimal text and
// as the double nearest it; its weight (1 + 7 i mod q) / 10^wplaces, or 1 where q is 0.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint64_t kNoModulus = std::uint64_t{1} << 62;

struct ExactVarianceCase {
  const char* name;
  std::uint64_t n, level, a, b, m;
  int places;
  std::uint64_t q;
  int wplaces;
  double mean, ss, popVar, samVar;  // the doubles nearest the exact figures
};

#include "ExactVarianceCases.h"

// The units of value i and of its weight.
inline std::uint64_t ValueUnits(const ExactVarianceCase& c, std::uint64_t i) { return c.level + (c.a * i * i + c.b * i) % c.m; }
inline std::uint64_t WeightUnits(const ExactVarianceCase& c, std::uint64_t i) { return c.q ? 1 + (7 * i) % c.q : 1; }

// The double nearest units / 10^places (one division, so rounded once).
inline double UnitsValue(std::uint64_t units, int places) {
  return static_cast<double>(units) / std::pow(10.0, places);
}

// The decimal text of units / 10^places, with "." for its point.
inline std::string UnitsText(std::uint64_t units, int places) {
  std::string digits = std::to_string(units);
  if (places == 0) return digits;
  const auto p = static_cast<std::size_t>(places);
  if (digits.size() <= p) digits.insert(0, p + 1 - digits.size(), '0');
  digits.insert(digits.size() - p, ".");
  return digits;
}

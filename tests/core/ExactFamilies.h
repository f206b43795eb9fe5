#pragma once
// The data families of scripts/exact_moments.py, whose figures a sum about zero gets
// wrong, and the comparisons the tests make with their exact figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace exact {

// Case k (0..59) of the first variable: a small whole number.
inline double AInt(int k) { return static_cast<double>((7 * k * k + 3 * k) % 81); }
// The second variable: falls as the first rises, with a little noise.
inline double BInt(int k) { return 80 - AInt(k) + static_cast<double>((13 * k) % 9); }

// The 60 cases of a variable on a common part.
inline std::vector<double> Column(double offset, double (*part)(int)) {
  std::vector<double> v;
  for (int k = 0; k < 60; ++k) v.push_back(offset + part(k));
  return v;
}

// The frequency weight of case k: 0.5, 1, 1.5 or 2.
inline std::vector<double> Weights() {
  std::vector<double> w;
  for (int k = 0; k < 60; ++k) w.push_back((k % 4 + 1) / 2.0);
  return w;
}

// Within one unit of the last place of the exact figure.
inline ::testing::AssertionResult ToTheLastPlace(double got, double exact) {
  const double unit = std::nextafter(std::fabs(exact), INFINITY) - std::fabs(exact);
  if (std::fabs(got - exact) <= unit) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not " << exact << " to the last place";
}

// Equal to the exact figure within rel (relative), or both NaN.
inline ::testing::AssertionResult Close(double got, double exact, double rel = 1e-13) {
  if (std::isnan(exact) ? std::isnan(got) : std::fabs(got - exact) <= rel * std::max(1.0, std::fabs(exact)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not " << exact;
}

}  // namespace exact

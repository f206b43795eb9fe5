#pragma once
// The words of a report's lines, and whether a printed figure is an exact one at the digits
// it shows, in the decimal separator in force.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "model/Stats1.h"

namespace printed {

inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

inline std::vector<std::vector<std::string>> Lines(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(Words(line));
  return out;
}

// Whether word, read with `decimal` as its decimal separator (and the other as grouping),
// lies within half a unit of its last digit, and slack, of the exact figure.
inline ::testing::AssertionResult ReadAt(const std::string& word, double exact, double slack, char decimal) {
  std::string plain;
  const char grouping = decimal == ',' ? '.' : ',';
  for (const char c : word)
    if (c != grouping) plain += c == decimal ? '.' : c;
  char* end = nullptr;
  const double v = std::strtod(plain.c_str(), &end);
  if (plain.empty() || *end != 0) return ::testing::AssertionFailure() << "\"" << word << "\" is no figure";
  const std::size_t e = plain.find_first_of("eE"), point = plain.find('.');
  const std::string mantissa = plain.substr(0, e);
  const int decimals = point == std::string::npos || point > mantissa.size() ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(plain.c_str() + e + 1);
  const double half = 0.5 * std::pow(10.0, exponent - decimals);
  if (std::fabs(v - exact) <= half * (1 + 1e-9) + slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << word << "\" is not " << std::setprecision(17) << exact << " at its digits";
}

// Whether a printed figure is the exact one at its printed digits (half a unit of its last
// digit, and slack, in the separators in force); NaN wants `none`.
inline ::testing::AssertionResult At(const std::string& word, double exact, double slack, const char* none = "NA") {
  if (std::isnan(exact)) {
    if (word == none) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << word << "\" where " << none << " is due";
  }
  // A figure in exponent form keeps its "." under either separator, and so does a plain
  // number text, which stands for a figure too long for its mask.
  const bool exponentForm = word.find_first_of("eE") != std::string::npos && word.find(',') == std::string::npos;
  ::testing::AssertionResult read = ReadAt(word, exact, slack, exponentForm ? '.' : Stats1::DecimalChar());
  if (!read && Stats1::DecimalChar() == ',' && word.find(',') == std::string::npos) return ReadAt(word, exact, slack, '.');
  return read;
}

}  // namespace printed

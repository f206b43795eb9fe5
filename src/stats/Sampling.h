#pragma once
// Random samples of cases and of values, from a generator the caller owns (so a
// seed makes a run repeatable).
#include <cmath>
#include <cstddef>
#include <random>
#include <span>
#include <vector>

namespace stats {

// Checks a typed size (of a sample, or a count of samples) against whole-number
// bounds, inclusive. NaN and fractions are NotWhole.
enum class SizeCheck { Ok, NotWhole, TooSmall, TooLarge };
SizeCheck CheckSize(double requested, double minimum, double maximum);

// A simple random sample without replacement: `size` distinct indices of
// 0..population-1, every subset of that size equally likely, in ascending order.
// size larger than population gives every index.
std::vector<std::size_t> SimpleRandomSample(std::size_t population, std::size_t size, std::mt19937_64& rng);

struct SampleMean {
  double mean;
  double sd;  // divisor count - 1; NaN for a sample of one value
  std::size_t count;
};

// `iterations` samples of `size` values each, every one drawn without replacement
// from the numbers among `values` (NaN values are not usable and never drawn).
// Empty when size is 0 or more than the usable values.
std::vector<SampleMean> SampleMeans(std::span<const double> values, std::size_t size, std::size_t iterations,
                                    std::mt19937_64& rng);

}  // namespace stats

#include "stats/Sampling.h"

#include <numeric>

#include "stats/CentredSums.h"

namespace stats {

SizeCheck CheckSize(double requested, double minimum, double maximum) {
  if (!std::isfinite(requested) || requested != std::floor(requested)) return SizeCheck::NotWhole;
  if (requested < minimum) return SizeCheck::TooSmall;
  if (requested > maximum) return SizeCheck::TooLarge;
  return SizeCheck::Ok;
}

std::vector<std::size_t> SimpleRandomSample(std::size_t population, std::size_t size, std::mt19937_64& rng) {
  if (size > population) size = population;
  std::vector<std::size_t> out;
  out.reserve(size);
  // Selection sampling: index t is taken with probability (still needed) / (still left),
  // decided on whole numbers so no rounding biases the draw.
  std::size_t needed = size;
  for (std::size_t t = 0; t < population && needed > 0; ++t) {
    std::uniform_int_distribution<std::size_t> pick(0, population - t - 1);
    if (pick(rng) < needed) {
      out.push_back(t);
      --needed;
    }
  }
  return out;
}

std::vector<SampleMean> SampleMeans(std::span<const double> values, std::size_t size, std::size_t iterations,
                                    std::mt19937_64& rng) {
  std::vector<double> usable;
  usable.reserve(values.size());
  for (double v : values)
    if (std::isfinite(v)) usable.push_back(v);
  std::vector<SampleMean> out;
  const std::size_t m = usable.size();
  if (size == 0 || size > m) return out;
  out.reserve(iterations);
  // Partial Fisher-Yates: the first `size` places after `size` swaps are a uniform
  // random subset whatever order the array was left in by the sample before.
  std::vector<std::size_t> idx(m);
  std::iota(idx.begin(), idx.end(), std::size_t{0});
  for (std::size_t it = 0; it < iterations; ++it) {
    for (std::size_t j = 0; j < size; ++j) {
      std::uniform_int_distribution<std::size_t> pick(j, m - 1);
      std::swap(idx[j], idx[pick(rng)]);
    }
    MeanAbout first(usable[idx[0]]);
    for (std::size_t j = 0; j < size; ++j) first.Add(usable[idx[j]]);
    DeviationSums<2> second(first);
    for (std::size_t j = 0; j < size; ++j) second.Add(usable[idx[j]]);
    const Moments sums = second.Result();
    out.push_back({sums.mean, size > 1 ? std::sqrt(sums.ss / static_cast<double>(size - 1)) : std::nan(""), size});
  }
  return out;
}

}  // namespace stats

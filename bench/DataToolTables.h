#pragma once
// The data the data tool benchmarks work on (bench_transform, bench_transforms,
// bench_data_tools), the same shapes as bench/peers/data_management.R.
#include <cstdint>
#include <random>
#include <string>

#include "model/DataTable.h"
#include "model/Text.h"

namespace bench {

constexpr std::int64_t kToolCases = 500000;
constexpr std::int64_t kToolVars = 20;

// 500,000 cases by 20 variables: column 1 a record ID (the case number, shuffled when
// asked), the others short numbers, one in three with ".5".
inline Stats1::DataTable MakeToolTable(bool shuffled) {
  Stats1::DataTable t(15 + kToolCases, 60);
  for (std::int64_t c = 1; c <= kToolVars; ++c) t.Set(15, c, c == 1 ? "id" : "v" + std::to_string(c));
  std::uint64_t x = 88172645463325252ull;
  for (std::int64_t r = 16; r <= 15 + kToolCases; ++r) {
    const std::int64_t id = shuffled ? (r - 16) * 7919 % kToolCases : r - 16;
    t.Set(r, 1, std::to_string(id));
    for (std::int64_t c = 2; c <= kToolVars; ++c) {
      x ^= x << 13; x ^= x >> 7; x ^= x << 17;
      t.Set(r, c, std::to_string(x % 1000) + (x % 3 == 0 ? ".5" : ""));
    }
  }
  return t;
}

// The recodes' source, 500,000 cases: column 1 numbers 0 to 100 with two decimals,
// column 2 short texts of a few categories; results go to column 3.
inline Stats1::DataTable MakeRecodeTable() {
  Stats1::DataTable table(15 + kToolCases, 4);
  std::mt19937 rng(3);
  const char* cats[] = {"male", "Female", "MALE ", "other", "n/a", "Unknown"};
  for (std::int64_t r = 16; r <= 15 + kToolCases; ++r) {
    table.Set(r, 1, Text::NumStr(static_cast<double>(rng() % 10001) / 100));
    table.Set(r, 2, cats[rng() % 6]);
  }
  return table;
}

// Share of each column's cells left empty at random in MakeMissingTable.
constexpr double kMissingShare = 0.03;

// Numbers with missing values, 500,000 cases: column 1 numbers 0 to 100 with two decimals,
// column 2 numbers 0.01 to 100 with two decimals (never 0, so a quotient always has a
// value), kMissingShare of each column's cells empty, at random and apart from the other
// column's; results go to column 3.
inline Stats1::DataTable MakeMissingTable() {
  Stats1::DataTable table(15 + kToolCases, 4);
  std::mt19937 rng(7);
  std::bernoulli_distribution empty(kMissingShare);
  for (std::int64_t r = 16; r <= 15 + kToolCases; ++r) {
    const double x = static_cast<double>(rng() % 10001) / 100, y = static_cast<double>(rng() % 10000 + 1) / 100;
    if (!empty(rng)) table.Set(r, 1, Text::NumStr(x));
    if (!empty(rng)) table.Set(r, 2, Text::NumStr(y));
  }
  return table;
}

}  // namespace bench

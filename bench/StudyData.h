#pragma once
// The study data set of bench_diagnostic_appraisal and bench_first_runs: cases of a test
// score of 1 to 1,000 (column 1), the disease, more likely at high scores (column 2, 0 or
// 1), the appraised value (column 3) and the sale price (column 4).
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "model/DataTable.h"
#include "model/Text.h"

namespace bench {

inline Stats1::DataTable MakeStudyTable(std::int64_t cases) {
  std::mt19937_64 rng(20261217);
  std::uniform_int_distribution<int> score(1, 1000);
  std::uniform_real_distribution<double> unit(0, 1);
  std::lognormal_distribution<double> price(12, 0.5);
  std::normal_distribution<double> level(0.95, 0.1);
  Stats1::DataTable t(15 + cases, 4);
  t.Set(Stats1::kNameRow, 1, "score");
  t.Set(Stats1::kNameRow, 2, "disease");
  t.Set(Stats1::kNameRow, 3, "appraised");
  t.Set(Stats1::kNameRow, 4, "price");
  for (std::int64_t i = 0; i < cases; ++i) {
    const int s = score(rng);
    t.Set(16 + i, 1, std::to_string(s));
    t.Set(16 + i, 2, unit(rng) < s / 1000.0 ? "1" : "0");
    const double p = std::round(price(rng));
    t.Set(16 + i, 3, Text::NumStr(std::round(p * level(rng))));
    t.Set(16 + i, 4, Text::NumStr(p));
  }
  return t;
}

}  // namespace bench

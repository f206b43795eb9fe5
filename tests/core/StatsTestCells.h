#pragma once
// Cells for the statistics tests: texts with their numbers under the numeric test.
#include <cmath>
#include <string>
#include <vector>

#include "model/Text.h"
#include "stats/CellValue.h"

struct TestCells {
  std::vector<std::string> texts;
  std::vector<stats::CellValue> values;
  explicit TestCells(std::vector<std::string> t, char sep = '.') : texts(std::move(t)) {
    values.reserve(texts.size());
    for (const std::string& s : texts) {
      double v = std::nan("");
      if (!Text::ParseNumber(s, v, sep)) v = std::nan("");
      values.push_back({s, v});
    }
  }
};

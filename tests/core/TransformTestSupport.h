/*
 * Lays out a small table from lists of texts and reads a column back as texts, so that a test can
 * compare whole columns.
 */
#pragma once
// Small data sets for the transform tests: names in row 15, then the cases.
#include <cstdint>
#include <string>
#include <vector>

#include "model/DataTable.h"

// Three cases make a table of 18 rows, the last case in row 18. A row may hold fewer texts than
// there are names; its remaining cells are not set.
inline Stats1::DataTable MakeTable(const std::vector<std::string>& names,
                                   const std::vector<std::vector<std::string>>& rows, std::int64_t colBound = 60) {
  Stats1::DataTable t(15 + static_cast<std::int64_t>(rows.size()), colBound);
  for (std::size_t j = 0; j < names.size(); ++j) t.Set(15, static_cast<std::int64_t>(j + 1), names[j]);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      t.Set(16 + static_cast<std::int64_t>(i), static_cast<std::int64_t>(j + 1), rows[i][j]);
  return t;
}

inline std::vector<std::string> ColumnCells(const Stats1::DataTable& t, std::int64_t col, std::int64_t cases) {
  std::vector<std::string> out;
  for (std::int64_t r = 16; r < 16 + cases; ++r) out.push_back(t.Text(r, col));
  return out;
}

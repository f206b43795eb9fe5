#pragma once
// Writing chosen variables of the data set, with their header rows and every case,
// to a new native data file, through the one native writer and atomically.
#include <cstdint>
#include <span>
#include <string>

#include "model/DataTable.h"

namespace Transform {

// The table of the chosen columns, in the order given: header rows 1 to 15 and
// every case; row 0 (the file's first line and its notes) is left empty.
Stats1::DataTable ChosenColumns(const Stats1::DataTable& table, std::int64_t cases,
                                std::span<const std::int64_t> columns);

// Writes the chosen columns to path. False, with the reason in error, when the file
// could not be written; no file is then left at path.
bool WriteSplitFile(const std::string& path, const Stats1::DataTable& table, std::int64_t cases,
                    std::span<const std::int64_t> columns, std::string* error = nullptr);

}  // namespace Transform

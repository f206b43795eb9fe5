#pragma once
// Sorting the rows of a work table of variant cells by one key column, in the program's
// one order of values (numbers by value before texts, texts with letter case ignored;
// an empty cell as an empty text). Equal keys keep their order.
#include <cstdint>
#include <initializer_list>

#include "model/Arrays.h"

namespace stats {

// Sorts rows lo to hi (truncated, clipped to the table) ascending on column key; only the
// cells of the columns in moved travel with their rows, the others stay where they are.
// A table without the key column, or lo not below hi, is left as it is.
void SortRowsBy(Stats1::Array2<Stats1::Variant>& table, double lo, double hi, std::int64_t key,
                std::initializer_list<std::int64_t> moved);

}  // namespace stats

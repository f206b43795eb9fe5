#pragma once
// A meter of the rows that a run's long walks go through: the passes over the cases and
// the copies of result rows into their stores. Nothing steers by it; it lets a check tell
// that a run's work grows with its cases and its rows, never with their product (a pass
// over every case for each category, a copy of every row listed so far for each call).
#include <atomic>
#include <cstdint>

namespace WorkCount {

inline std::atomic<std::uint64_t>& Meter() {
  static std::atomic<std::uint64_t> rows{0};
  return rows;
}
// Counts a walk over this many rows.
inline void AddRows(std::uint64_t rows) { Meter().fetch_add(rows, std::memory_order_relaxed); }
// The rows counted since the program started.
inline std::uint64_t Rows() { return Meter().load(std::memory_order_relaxed); }

}  // namespace WorkCount

#pragma once
// A meter of the rows that a run's long walks go through: the passes over the cases and
// the copies of result rows into their stores; and one of the texts the window measures in
// a font to lay out what a run shows. Nothing steers by them; they let a check tell that a
// run's work grows with its cases and its rows, never with their product (a pass over
// every case for each category, a copy of every row listed so far for each call, a
// measure of a list's first rows again at each turn of the event loop).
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

inline std::atomic<std::uint64_t>& TextMeter() {
  static std::atomic<std::uint64_t> texts{0};
  return texts;
}
// Counts this many texts measured in a font for the window's layout.
inline void AddTexts(std::uint64_t texts) { TextMeter().fetch_add(texts, std::memory_order_relaxed); }
// The texts counted since the program started.
inline std::uint64_t Texts() { return TextMeter().load(std::memory_order_relaxed); }

}  // namespace WorkCount

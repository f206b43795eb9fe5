#pragma once
// A meter of the rows that a run's long walks go through: the passes over the cases and
// the copies of result rows into their stores; one of the texts the window measures in a
// font to lay out what a run shows; one of the columns of a list it sizes one at a time;
// and two of the points of the lines it strokes, all and those stroked as one outline of
// joined segments. Nothing steers by them; they let a check
// tell that a run's work grows with its cases and its rows, never with their product (a
// pass over every case for each category, a copy of every row listed so far for each call,
// a measure of a list's first rows again at each turn of the event loop), and that what the
// window draws and lays out grows with what it shows (the columns in view, the pixels of a
// plot), not with what the data hold.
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

inline std::atomic<std::uint64_t>& ColumnMeter() {
  static std::atomic<std::uint64_t> columns{0};
  return columns;
}
// Counts this many of a list's columns sized one by one (not with the others at once).
inline void AddColumns(std::uint64_t columns) { ColumnMeter().fetch_add(columns, std::memory_order_relaxed); }
// The columns counted since the program started.
inline std::uint64_t Columns() { return ColumnMeter().load(std::memory_order_relaxed); }

inline std::atomic<std::uint64_t>& StrokeMeter() {
  static std::atomic<std::uint64_t> points{0};
  return points;
}
inline std::atomic<std::uint64_t>& OutlineMeter() {
  static std::atomic<std::uint64_t> points{0};
  return points;
}
// Counts the points of a line stroked: as one outline of joined segments (joined), or
// segment by segment, each segment an outline of its own.
inline void AddStroked(std::uint64_t points, bool joined) {
  StrokeMeter().fetch_add(points, std::memory_order_relaxed);
  if (joined) OutlineMeter().fetch_add(points, std::memory_order_relaxed);
}
// The points stroked since the program started, and those of them stroked as one
// outline of joined segments.
inline std::uint64_t StrokedPoints() { return StrokeMeter().load(std::memory_order_relaxed); }
inline std::uint64_t JoinedPoints() { return OutlineMeter().load(std::memory_order_relaxed); }

}  // namespace WorkCount

#pragma once
// The chart builder's data builders: plain functions from the usable cases of a run
// to the chart data and titles, or a refusal that says why. Nothing is installed
// into ChartsModule unless the build succeeded, so a refused run keeps the previous
// chart and its titles. Install*() put a successful build into the module.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stats/CellValue.h"
#include "ui/Control.h"

namespace ChartsModule {

// The message of a run with fewer than two usable cases.
std::string TwoObservationsMessage();

// A value's label, or the empty text when it has none.
using ValueLabelFn = std::function<std::string(const stats::CellValue&)>;

// ---- Category counts of one variable (column, bar, pie and donut charts) ----
struct CategoryCounts {
  std::string refusal;  // empty on success
  bool numeric = false;
  std::string name, label;          // the header row: variable name and label, trimmed
  std::vector<std::string> texts;   // per category, ascending: its value label or number text
  std::vector<double> counts;       // cases, or the sum of their weights
  std::string title;                // label (or name) and the control clause
  bool Ok() const { return refusal.empty(); }
};
// values: the selected cases' cells (blank and non-numeric cells of a numeric
// variable are left out); weights: empty, or one per value (0, negative or missing
// leave the case out). The type comes from all values.
CategoryCounts CountCategories(std::span<const stats::CellValue> values, std::span<const double> weights,
                               const std::string& name, const std::string& label, const ValueLabelFn& valueLabel,
                               const std::string& controlClause);
// CMArray in the one-variable layout and CMTitle.
void InstallCategoryCounts(const CategoryCounts& c);

// ---- Series colour palette ----
// Entries 1..n (entry 0 and entries above 67 black); components clamped to 0..255.
std::vector<ui::Color> Palette(int a, int b, int c, int n);
// ColorArray = Palette(a, b, c, n).
void ColorPallet(int a, int b, int c, int n);

// ---- Label formats ----
// Grouped thousands and at most `decimals` decimals; whole numbers (and values
// that round to whole) without a separator. Not-finite values give "".
std::string FDecimal2(double value, double decimals, char decimalSep = '.', char groupSep = ',');
// A fraction as a percentage with at most `decimals` decimals ("25%", "12.345%").
std::string FDecimalPercent(double value, double decimals, char decimalSep = '.');

// ---- Line chart over a time variable ----
struct LineInput {
  std::string name;                          // the variable's name, trimmed
  std::span<const double> y;                 // one number per case, as the time cells (NaN: not a number)
  std::span<const std::uint8_t> use;         // per case: 1 when the case counts (empty: all)
  bool isTimeVariable = false;               // the line's variable is the time variable
};
struct LineData {
  std::string refusal;
  std::vector<std::string> names;   // per line
  std::size_t points = 0;           // rows in time order
  std::vector<double> values;       // [point * lines + line]; NaN where a line has no case at that time
  std::vector<double> times;        // per point: its time as a number (NaN for a text time)
  std::vector<std::string> labels;  // per point: a text time or a value label; empty when none has one
  double minY = 0, maxY = 0;        // over all values of all lines
  std::string title, titleX, titleY;
  bool Ok() const { return refusal.empty(); }
  // The value of line j at point i, or none.
  std::optional<double> Value(std::size_t i, std::size_t j) const;
  // The axis label of point i: its text or value label, else its number.
  std::string Label(std::size_t i) const;
};
// Points pair across lines on the time value (the k-th case of a time value in one
// line with the k-th of the same value in another); numeric times sort as numbers.
LineData BuildLineData(std::span<const stats::CellValue> time, const std::vector<LineInput>& lines,
                       const std::string& timeName, const ValueLabelFn& timeLabel,
                       const std::string& controlClause);
// The line chart's data as plain numbers (8 bytes a point and line), kept apart from
// the variant table CMArray, which would take 40 bytes a cell.
extern LineData LineTable;
// LineTable, CMLinek, CMMinY/CMMaxY, the titles and one colour per line; CMArray is
// emptied (the line chart draws from LineTable).
void InstallLineData(LineData d);

// ---- Scatter chart ----
struct ScatterData {
  std::string refusal;
  std::vector<double> y, x;  // pair i is (y[i], x[i])
  double minY = 0, maxY = 0, minX = 0, maxX = 0;
  std::string title, title1, title2, titleX, titleY;
  bool Ok() const { return refusal.empty(); }
};
// Pairs of the cases where both values are numbers (not NaN) and `use` (empty: all) is 1.
ScatterData BuildScatterData(std::span<const double> y, std::span<const double> x,
                             std::span<const std::uint8_t> use, const std::string& yName,
                             const std::string& yLabel, const std::string& xName, const std::string& xLabel,
                             const std::string& controlClause);
// The builder's own pairs (never Chart11's procedure table).
extern ScatterData XYData;
void InstallScatterData(ScatterData d);

}  // namespace ChartsModule

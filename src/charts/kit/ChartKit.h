#pragma once
// Pieces that every chart draws with: the axis scale of equal divisions, its labels, the cells of a
// chart table read as numbers or texts, and the thinning of long polylines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Arrays.h"
#include "ui/Graphics.h"

namespace ChartKit {

// A value axis from min to max in `divisions` equal steps of `step`.
struct AxisScale {
  double min = 0, max = 1, step = 1;
  int divisions = 1;
  int decimals = 0;
  // The value of division line k. A line within rounding of zero is zero: -0.3 + 3 * 0.1
  // is 5.55e-17 in doubles, which its label would show as noise.
  double At(int k) const;
  // Where v falls between min (0) and max (1).
  double Fraction(double v) const { return (v - min) / (max - min); }
};

// The scale from lo to hi in `divisions` equal parts: the axis ends on the data's own
// ends (the smallest and largest value, or 0 and the largest count), never on a rounder
// number beyond them. Values that are not finite count as 0.
AxisScale EvenScale(double lo, double hi, int divisions);

// The mask of an axis's labels, chosen by the axis's largest value m: below 1 "-0.000",
// below 10 "-0.0", below 1000 "-#", from 1000 "-###,###" (a negative m takes "-0.000").
std::string MagnitudeMask(double m);
// The scattergram's Y axis groups by its own bands above 999: "-#,###", "-##,###",
// "-###,###" and from a million "-###,###,###".
std::string ScatterYMask(double m);
// v under mask, with the decimal and grouping characters in force.
std::string Masked(double v, std::string_view mask);
// The labels of values under mask. Where two neighbouring values differ but would read
// the same (the fifths of a count of 3 written as whole numbers: 1, 1, 2, 2, 3), the mask
// gains decimal places, up to six, until every neighbour reads differently. Where a
// nonzero value would read as 0, or a value is of magnitude 1e15 or more, every label
// takes significant digits instead, four or as many more as keep neighbours apart
// ("-3.401e-09", "2.5e+300", "0.1%").
std::vector<std::string> DistinctLabels(const std::vector<double>& values, std::string mask);
// The labels of the levels 0..divisions of s, each value times factor (a percent axis
// written over the grid of counts takes 1 / total); an origin of 0 keeps the plain mask.
std::vector<std::string> ScaleLabels(const AxisScale& s, const std::string& mask, double factor = 1);

// The labels of a count axis (counts, or their shares of a total under a percent mask):
// each level that lies between whole counts reads as the value it is, with the decimals it
// needs (up to six more than the mask's), so a bar of 4 never stands above a line marked 4
// that lies at 3.6. A level that no six decimals write exactly (but for the rounding of
// doubles) keeps its ScaleLabels text: 35 of 153 reads "23%", 12 of 50 "4.8%".
std::vector<std::string> CountLabels(const AxisScale& s, const std::string& mask, double factor = 1);

// The labels of a value axis, its ticks' values in order: each reads as its value with the
// decimals it needs. A tick that the mask writes whole keeps the mask (the magnitude's
// format); one that it rounds gains decimal places, up to six, until it reads exactly (1887.5
// under "-###,###" reads "1,887.5"), or, where no six do (a third), until it stands within
// a hundredth of the distance to its neighbour (28.6667 reads "28.7"). Labels that
// DistinctLabels writes in significant digits stay so.
std::vector<std::string> ValueLabels(const std::vector<double>& values, const std::string& mask);
// ValueLabels of the levels 0..divisions of s.
std::vector<std::string> ValueScaleLabels(const AxisScale& s, const std::string& mask);
// The labels of an axis in quarters: lo, the three quarter points and hi, under the mask
// that hi's magnitude chooses.
std::vector<std::string> QuarterLabels(double lo, double hi);

// The decimals a step needs to be written exactly (0 to 10).
int StepDecimals(double step);

// An axis label: the value with `decimals` decimals, thousands grouped, the decimal
// and grouping characters of the decimal separator in force (Stats1::DecimalSep).
std::string AxisLabel(double v, int decimals);
inline std::string AxisLabel(double v, const AxisScale& s) { return AxisLabel(v, s.decimals); }

// A chart table's cell as a number: a number as it is; a text through the numeric test
// with the decimal separator in force (or "."), else 0; an empty cell 0.
double CellNumber(const Stats1::Variant& v);
// Whether the cell holds a number or a text that reads as one.
bool CellIsNumber(const Stats1::Variant& v);
// Whether the cell holds nothing (or only blanks).
bool CellEmpty(const Stats1::Variant& v);
// The cell as text: a number in its plain form, a text as it is, an empty cell "".
std::string CellText(const Stats1::Variant& v);
// A cell of the table, or an empty cell outside its bounds (nothing is read out of
// bounds).
const Stats1::Variant& Cell(const Stats1::Array2<Stats1::Variant>& t, std::int64_t i, std::int64_t j);

// The points of a polyline, in order, thinned so that each pixel column (by the
// whole part of x) keeps only its first, lowest, highest and last point: the line
// drawn through them covers the same pixels as the whole polyline.
std::vector<ui::Point> ThinPolyline(const std::vector<ui::Point>& pts);

// The same thinning for points that arrive one by one in x order, so that a long line
// is thinned without first being held whole.
class PolylineThinner {
 public:
  void Add(ui::Point p);
  std::vector<ui::Point> Finish();

 private:
  void Flush();
  std::vector<ui::Point> out_;
  bool open_ = false;
  double col_ = 0;
  // The column's first, lowest, highest and last point with their order within it.
  ui::Point first_{}, low_{}, high_{}, last_{};
  std::size_t lowAt_ = 0, highAt_ = 0, lastAt_ = 0;
};

}  // namespace ChartKit

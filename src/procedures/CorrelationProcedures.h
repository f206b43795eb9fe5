#pragma once
// The correlation procedures of the Explore page, as the dispatcher runs them:
// Pearson (code 6) and Spearman (code 15) pair by pair over the dependent-variable list,
// filling the correlation matrix in matrix mode and printed by ExploreC at the end of
// the run; the point-biserial correlation (code 16) of a dependent variable over one
// typed pair of groups of the independent variable, or over every pair of its values.
// Each takes its variables and options from the module properties and the main
// window's controls, computes with the plain functions of stats/Correlation.h, files
// its report in the output log and writes the Explore results grid and chart data.
#include <memory>
#include <span>
#include <string>

#include "charts/procedure/Chart11.h"
#include "model/Arrays.h"

namespace Stats1 {

void ProcCorrelationMatrix();  // procedure 6, one pair (Pearson)
void ProcSpearman();           // procedure 15, one pair
void ExplorePBiserial();       // procedure 16, one dependent and one independent variable
// Prints the correlation matrix a matrix-mode run of codes 6 or 15 filled; does nothing
// outside matrix mode.
void ExploreC();

// The text scatterplot of paired values (10 x 10 cells with axis labels and the r, p and
// r squared lines), and the scatter chart data in Chart11::CArray1 and Chart11::XYPoints.
// A variable without spread gives the one-line message instead (and a chart without points).
std::string Scattergram(std::span<const double> y, std::span<const double> x, const std::string& yName,
                        const std::string& yLabel, const std::string& xName, const std::string& xLabel,
                        const std::string& rText, const std::string& pText);

// Sort rows lo to hi (truncated) of a table of value pairs ascending on column 0 (Y1) or
// column 1 (X1), each row's two values staying together; rows outside lo..hi are not
// touched. Numbers order by value (before texts, which order with letter case ignored).
// The rank correlation itself ranks with one sort of plain numbers per variable.
void Quick_SortY1(Array2<Variant>& table, double lo, double hi);
void Quick_SortX1(Array2<Variant>& table, double lo, double hi);

// The chart data of the scatterplot alone (its text is not made): false when a variable
// has no spread, and the chart then has no points.
bool ScatterChart(std::span<const double> y, std::span<const double> x, const std::string& yName,
                  const std::string& xName);
// The chart's points of paired values (none when a variable has no spread).
std::shared_ptr<const Chart11::ScatterPoints> ScatterPointsOf(std::span<const double> y, std::span<const double> x);

// Installs the routines above in Stats1::Procedures.
void InstallCorrelationProcedures();

}  // namespace Stats1

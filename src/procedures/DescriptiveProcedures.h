#pragma once
// The first procedures of the Explore page, as the dispatcher runs them: frequencies,
// descriptive statistics (also by group), the random case sample, the sampling
// simulation and the case listing; and the data dictionary report. Each takes its
// variables and options from the module properties and the main window's controls,
// computes with the plain functions of stats/, files its report in the output log and
// writes the Explore results grid and the chart data.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace stats {
struct ClassHistogram;
}

namespace Stats1 {

// Seed of the random sample and the simulation; 0 takes a fresh seed from the system
// for every run. Tests set it to make a draw repeatable.
extern std::uint64_t RandomSeed;

void ProcFreq();          // procedure 1
void ProcDescriptive();   // procedures 2 and 13, and the simulation's report
void ProcRandSample();    // procedure 9
void ProcRandIter();      // procedure 10
void ProcList();          // procedure 11
void ProcDataDictionary();

// Sorts the values ascending in place and returns their median: the middle value, or the
// mean of the two middle values; one value is its own median; no value gives NaN.
double ProcMedian(std::vector<double>& values);

// The nine-class histogram of values into Chart11::CArray1 (count and title in
// column 3), then the result store keeps it with the Descriptives row just written.
// weights: empty, or one per value.
void ExploreHistogram(std::span<const double> values, std::span<const double> weights, double minimum,
                      double maximum, double count, const std::string& title);
// The same from the histogram's classes, found already.
void ExploreHistogramOf(const stats::ClassHistogram& classes, double minimum, double maximum, double count,
                        const std::string& title);
// Saves the z-scores of a column as a new last variable "Z-" + name: the cases that
// pass the control test, the filter and the column's missing-value test, and hold a
// number, get (value - mean) / sd, written as every saved column is
// (ProcedureText::SavedValueFormat: the decimals of the options panel, every digit
// under "Auto").
void ZOut(double column, const std::string& name, double mean, double sd);
// The same with the mean given as a reference value and the mean less it, so that the
// deviations keep the digits a large common part would take: ((value - reference) -
// centred) / sd.
void ZOut(double column, const std::string& name, double reference, double centred, double sd);

// The options panel's "Create Sample" button and Return in its second box: the random
// sample (procedure 9) or the simulation (procedure 10), unless the chart view is shown.
// True when a run was started.
bool RunRandom_Action();

}  // namespace Stats1

namespace ChartsModule {
// The chart builder's nine-class histogram of values into CMArray: per class (rows 0..8)
// the value of its label (column 0: the minimum, the class's lower bound, the maximum;
// " " while empty) and its count (column 1); the count in (0, 3) and the title in (1, 3).
void ArrayHistogram(std::span<const double> values, std::span<const double> weights, double minimum,
                    double maximum, double count, const std::string& title);
}  // namespace ChartsModule

namespace Stats1 {

// Installs the routines above in Stats1::Procedures.
void InstallDescriptiveProcedures();

}  // namespace Stats1

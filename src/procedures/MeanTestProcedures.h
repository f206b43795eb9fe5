#pragma once
// The mean comparison procedures of the Explore page: the independent two-sample t test
// (code 4: one typed pair of groups or every pair), the one-way analysis of variance
// with Levene's test and Bonferroni comparisons (code 5) and the paired t test (code 19).
// Each reads its variables and options from the module properties and the Explore
// options panel, files its report in the output log and appends its Explore grid rows.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/CodeIndex.h"
#include "stats/MeanTests.h"

namespace Stats1 {

// Procedure 4: checks the two variables, then compares the two groups typed into
// MainWindow::OpBox1 and OpBox2, or every pair of groups when either field is empty
// (asking first when there are more than 50 groups; the fields are emptied afterwards).
void ExploreTTest();
// One t test of the two typed groups.
void ProcTTest();

// The used cases of y by x: the dependent value a number and not missing, the grouping
// value not missing, the case within the control condition and the filter, and with a
// weight variable w a usable weight (positive and finite).
// missing counts the case rows up to the last case that are left out. The groups read
// the data set's cells, so they hold while the data set is unchanged.
// kind: the grouping variable is numeric when all its non-missing values are numbers,
// judged on every case, so runs under different control values group alike.
// coded: every grouping value used is a whole-number code of a narrow range, and codes
// holds their categories, found by direct index in the pass (one a case, parallel to
// values); a procedure then groups by codes, and cases and groups stay empty: numeric
// categories read no cell.
struct GroupedCases {
  std::vector<std::uint32_t> cases;  // the used cases, from 0 at the first case row
  stats::CaseCells groups;           // the grouping cells of those cases
  std::vector<double> values;
  std::vector<double> weights;  // with a weight variable: each case's weight
  double missing = 0;
  stats::ValueKind kind = stats::ValueKind::Numeric;
  bool coded = false;
  stats::Categorized codes;
  // Counts the collections into these lists: one who keeps a reference to them knows them
  // for the ones it took while the count is the one it saw.
  std::uint64_t collection = 0;
  // The categories of the cases: codes, or those of the grouping cells.
  const stats::Categorized& Categories(stats::Categorized& general) const {
    if (coded) return codes;
    general = stats::Categorize(groups, kind);
    return general;
  }
};
const GroupedCases& CollectGroupedCases(double y, double x, double w = 0);
// The group table of the cases (with Levene's statistic when asked).
stats::GroupTable GroupTableOf(const GroupedCases& cases, bool levene);

// The used cases of y by x as CollectGroupedCases takes them (unweighted), where their
// grouping values are whole-number codes of at most stats::kSkipCase slots of a direct
// index over them: one byte a row, the slot of its case's code (stats::kSkipCase for a
// case left out), the values read where they lie (y, the column's numbers), and the
// number of cases left out. SlotsOfCases is false where they are no such codes (the
// fields are then undefined).
struct CaseSlots {
  std::optional<Codes::Index> index;
  std::vector<std::uint8_t> slots;
  const double* y = nullptr;
  double missing = 0;
};
bool SlotsOfCases(double y, double x, CaseSlots& out);
// How many of the rows hold each slot.
std::array<std::size_t, 256> SlotCounts(std::span<const std::uint8_t> slots);

// The group table of the used cases of y by x (as CollectGroupedCases takes them, with
// Levene's statistic when asked) and the number of cases left out.
struct GroupedTable {
  stats::GroupTable table;
  double missing = 0;
};
GroupedTable GroupTableOfCases(double y, double x, bool levene);

// The complete pairs of DCY (a) and DCX (b): both cells numbers, neither missing by its
// rule, the case within the control condition and the filter. A row whose cells are not
// both numbers counts nowhere; an excluded pair counts in missing. Kept between runs.
struct PairedCases {
  std::vector<double> a, b;
  double missing = 0;
};
const PairedCases& CollectPairedCases(double y, double x);

// The group statistics of DCY by DCX into ANOVAarray (columns 1 to 4: label, n, mean,
// sum of squared deviations; rows 1 to arow in the program's one order of values), arow
// and LeveneW (NaN when it cannot be computed). Sets Error1 and files an "ANOVA" error
// entry when there are fewer than two cases, or a group with fewer than two.
void ProcMeans();
// The table that the last ProcMeans built, with every digit of its sums.
const stats::GroupTable& LastGroupTable();

// Procedure 5.
void ProcANOVA();
// The Bonferroni section of the analysis of variance report, from the last ProcMeans.
std::string ProcBonferroni();

// Procedure 19.
void ProcTTestPaired();

// Installs the three procedures in Stats1::Procedures.
void InstallMeanTestProcedures();

}  // namespace Stats1

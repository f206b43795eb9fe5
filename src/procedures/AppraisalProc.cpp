// The appraisal ratio study (14): the case pass, the report, the Explore grid rows and
// the ratio column.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/AppraisalProcedures.h"
#include "procedures/CasePasses.h"
#include "procedures/Dispatch.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "stats/Appraisal.h"

namespace Appraisals {

// Totals of the last study that got through its checks. A refused run returns before they are
// assigned and so leaves the earlier figures in place.
double AppraisalSum = 0;
double SaleSum = 0;

void ResetProperties() {
  AppraisalSum = 0;
  SaleSum = 0;
}

namespace {

using Tools1::FormatMasked;
using Tools1::FormatNumCurrency;
using Tools1::FormatNumResult;
using Tools1::StringChr;

const std::string kEol(OutputLog::EOL);

// The cases of the study: both cells numbers (a blank or text cell is missing), neither
// missing by its rule, within the control condition and the filter. A sale price of 0 or
// below has no ratio: such a case is counted apart and left out.
// The cases are marked, one bit a case, and read where they lie: a few pages where lists
// of their values would take megabytes, which a first run would meet as fresh memory.
struct StudyCases {
  // Bit i stands for data row i, counted from 0; count is the number of bits set, and the study
  // receives both, so they must be changed together.
  Stats1::CaseMarks marks;
  std::size_t count = 0;
  double noPrice = 0;
};

// The returned reference is to one static object, so the next call overwrites what an earlier
// caller still holds.
StudyCases& Collect() {
  static StudyCases s;  // kept between runs
  s.count = 0;
  s.noPrice = 0;
  using namespace Stats1;
  MissingData(DCY);
  MissingDataX(DCX);
  const TwoColumnPass pass(DCY, DCX);
  // Rounds up to whole 64-bit words: 130 rows need 3 words, 128 need 2 and an empty table none.
  // The assign also wipes the marks of the previous run.
  s.marks.assign((pass.Rows() + 63) / 64, 0);
  pass.ForEachPair([&](std::size_t i, double, double p) {
    // Written as a negation so that a price that is NaN is left out too; a test for p <= 0 would
    // let it through.
    if (!(p > 0)) {
      s.noPrice += 1;
      return;
    }
    Mark(s.marks, i);
    ++s.count;
  });
  return s;
}

// Values start at column 40: "Mean Ratio" has 10 characters and gets 29 spaces. A label longer
// than 39 characters would be cut.
std::string Line(const char* label, const std::string& value) {
  std::string l(label);
  l.resize(39, ' ');
  return l + value + kEol;
}

// The figure comes in as a percentage and is divided because the mask's % sign multiplies by 100:
// 12.5 becomes 0.125 and shows as 12.50%. An infinite or NaN figure shows as "NA".
std::string Percent(double v) { return std::isfinite(v) ? FormatMasked(v / 100, "#.00%") : "NA"; }

}  // namespace

// DCY is the column of appraised values and DCX that of sale prices. Both refusals come before the
// totals, the saved column or the report are touched; after them the text report and the grid rows
// are built from the same result, so a figure added to one usually belongs in the other.
void RunAppraisal() {
  using namespace Stats1;
  // A column set against itself would give a ratio of 1 for every case.
  if (DCX == DCY)
    return Refuse("Appraisal", "The appraisal variable must be different than the market price variable.");
  const StudyCases& cases = Collect();
  // Cases without a usable price do not count towards the two: of five cases with four prices of
  // 0, one remains and the run is refused.
  if (cases.count < 2)
    return Refuse("Appraisal", "Procedure Help - There must be at least" + kEol +
                                   "two observations to run the procedure." + kEol + kEol);
  static std::vector<double> ratios;  // working memory kept between runs
  // The marks hold row numbers, not values, so these views must be of the same two columns that
  // Collect went through.
  const DataTable::ColumnView av = Array1.View(Text::TruncIndex(DCY)), pv = Array1.View(Text::TruncIndex(DCX));
  const stats::AppraisalResult r = stats::AppraisalStudy(av, pv, cases.marks, cases.count, &ratios);
  AppraisalSum = r.appraisedSum;
  SaleSum = r.priceSum;
  const std::string yName = NameOf(DCY), xName = NameOf(DCX);

  // The ratio column is saved only when this box is ticked. The two vectors run in parallel:
  // own[k] is the ratio for the grid row rows[k].
  if (MainWindow::CheckBox1.Value()) {
    std::vector<std::int64_t> rows;
    std::vector<double> own;
    rows.reserve(cases.count);
    own.reserve(cases.count);
    ForEachMarked(cases.marks, [&](std::size_t i) {
      // Case numbers start at 0 while the first rows of the grid are headers, hence the offset.
      rows.push_back(kFirstCaseRow + static_cast<std::int64_t>(i));
      // The divisor cannot be 0, since Collect marks only cases with a price above 0.
      own.push_back(av.Num(i) / pv.Num(i));
    });
    ProcedureText::SaveValueColumn("Ratio-" + yName, rows, own,
                                   ProcedureText::SavedValueFormat(MainWindow::ComboBox1.Text()));
    VarName2 = yName;
  }

  const std::string ctl = DCZ > 0 ? "Controlling for " + ProcedureText::ControlCondition(true) + kEol + kEol : "";
  std::string s = ctl + "Appraisal Ratio Statistics" + kEol + kEol;
  s += "Appraised Value:  " + yName + kEol + "Market Price:     " + xName + kEol + StringChr(65, "_") + kEol + kEol;
  const double n = r.n;
  // The widths keep the decimal points in line: 18 with no decimals, 22 with three and 21 with two
  // each leave 18 places for the whole part.
  s += Line("Number of Observations", FormatNumResult(n, 18, 0));
  s += Line("Total Appraised Value", FormatNumCurrency(r.appraisedSum, 18, 0));
  s += Line("Total Sale Price", FormatNumCurrency(r.priceSum, 18, 0));
  s += Line("Average Appraised Value", FormatNumCurrency(r.appraisedSum / n, 18, 0));
  s += Line("Average Sale Price", FormatNumCurrency(r.priceSum / n, 18, 0));
  s += Line("Mean Ratio", FormatNumResult(r.meanRatio, 22, 3));
  s += Line("Median Ratio", FormatNumResult(r.medianRatio, 22, 3));
  s += Line("Weighted Mean Ratio", FormatNumResult(r.weightedRatio, 22, 3));
  s += Line("Price-Related Differential (PRD)", FormatNumResult(r.prd, 22, 3));
  s += Line("Coefficient of Dispersion (COD)", FormatNumResult(r.cod, 21, 2) + "%");
  s += Line("Coefficient of Variation (CV)", FormatNumResult(r.cv, 21, 2) + "%");
  s += Line("Minimum Ratio", FormatNumResult(r.minRatio, 22, 3));
  s += Line("Maximum Ratio", FormatNumResult(r.maxRatio, 22, 3));
  s += Line("Ratio Range", FormatNumResult(r.range, 22, 3));
  s += StringChr(65, "_") + kEol + kEol;
  // These cases are not part of the number of observations above, so the line tells the reader why
  // that number may be lower than expected.
  if (cases.noPrice > 0)
    s += "Left out: " + Text::NumStr(cases.noPrice) + (cases.noPrice == 1 ? " case" : " cases") +
         " with a sale price of 0 or below." + kEol + kEol;
  // The text is moved into the result, so s must not be used after this line.
  ProcedureResult result = ProcedureResult::Report(std::move(s), yName, xName);
  if (DCZ > 0) result.controlRows = {"Control: " + ProcedureText::ControlCondition(true)};
  // The lambda captures the names, n and the study's result by reference, so it may run only until
  // RunAppraisal returns.
  result.rows = [&](ui::ListBox& grid) {
    grid.AddRow("Appraisal Value: " + yName);
    grid.AddRow("Market Price: " + xName);
    // LastIndex is the price row just added, and both of its cells get the line; this has to come
    // before the blank row is added.
    for (int c = 0; c <= 1; ++c) grid.SetCellBorderBottom(grid.LastIndex(), c, ui::Border::ThinSolid);
    grid.AddRow(std::vector<std::string>{});
    const auto row = [&](const char* label, const std::string& value) {
      grid.AddRow(std::vector<std::string>{label, value});
  };
  const auto money = [](double v) { return Tools1::FigureMasked(v, "\\$###,###"); };
  row("Number of Observations", FormatMasked(n, "###,###"));
  row("Total Appraised Value", money(r.appraisedSum));
  row("Total Sale Price", money(r.priceSum));
  row("Average Appraised Value", money(r.appraisedSum / n));
  row("Average Sale Price", money(r.priceSum / n));
  row("Mean Ratio", Tools1::FigureMasked(r.meanRatio, "0.000"));
  row("Median Ratio", Tools1::FigureMasked(r.medianRatio, "0.000"));
  row("Weighted Mean Ratio", Tools1::FigureMasked(r.weightedRatio, "0.000"));
  row("Price-Related Differential (PRD)", Tools1::FigureMasked(r.prd, "0.000"));
  row("Coefficient of Dispersion (COD)", Percent(r.cod));
  row("Coefficient of Variation (CV)", Percent(r.cv));
  row("Minimum Ratio", Tools1::FigureMasked(r.minRatio, "0.000"));
  row("Maximum Ratio", Tools1::FigureMasked(r.maxRatio, "0.000"));
  row("Ratio Range", Tools1::FigureMasked(r.range, "0.000"));
  grid.AddRow(std::vector<std::string>{});
  grid.AddRow(std::vector<std::string>{});
  };
  // Comes last because the result must already hold its control rows and its row builder.
  FinishCall(result);
}

// Makes the study reachable through the Stats1::Procedures table; callers that go through the
// table depend on this having run first.
void InstallProcedures() { Stats1::Procedures.RunAppraisal = RunAppraisal; }

}  // namespace Appraisals

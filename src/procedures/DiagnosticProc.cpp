// The diagnostic accuracy procedure (12): the case pass, the frequency table and the
// cut-point report, the output log entry, the Explore grid rows and the ROC points.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/DiagnosticProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "stats/Categories.h"
#include "stats/Diagnostic.h"
#include "texts/OptionTexts.h"

namespace Stats1 {
namespace {

using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::Space;
using Tools1::StringChr;

// A std::string rather than a literal, so that the texts below can be joined to it with + on
// either side.
const std::string kEol(OutputLog::EOL);
// Five characters wide like "0.000", so a missing figure keeps the columns of the cut-point table
// in line.
const std::string kNA = "   NA";

// Infinite and NaN figures, such as a division by zero gives, show as NA and never reach the mask.
std::string Fixed3(double v) { return std::isfinite(v) ? FormatMasked(v, "0.000") : kNA; }

// The letters are the cells of the 2x2 table at a cut point: A and C are positive tests with and
// without the disease, B and D negative tests with and without it. With A=40, B=10, C=20, D=80: Sn
// = 40/50 = 0.8, Sp = 80/100 = 0.8, PPV = 40/60 = 0.667, NPV = 80/90 = 0.889, LR+ = 0.8/0.2 = 4
// and LR- = 0.2/0.8 = 0.25.
const char* const kDefinitions[] = {
    "Sn   Sensitivity: The proportion of diseased cases with a positive test.",
    "Sp   Specificity: The proportion of non-diseased cases with a negative test.",
    "PPV  Positive Predictive Value: The proportion of cases with a positive test",
    "     who have the disease A/(A+C).",
    "NPV  Negative Predictive Value: The proportion of cases with a negative test",
    "     who do not have the disease D/(D+B).",
    "LR+  Positive Likelihood Ratio: A positive ratio greater than 1 indicates the",
    "     diagnostic test increases the odds of identifying disease Sn/(1-Sp).",
    "LR-  Negative Likelihood Ratio: A negative ratio less than 1 indicates the",
    "     diagnostic test increases the odds of correctly identifying disease absence",
    "     (1-Sn)/Sp.",
    "K    Kappa: The level of agreement beyond chance for a 2x2 table at the cutpoint."};

// The nine texts of a cut point: label, Sn, Sp, PPV, NPV, LR+, LR-, kappa, p.
std::vector<std::string> CutTexts(const std::string& label, const stats::DiagnosticCut& c) {
  std::string p = kNA;
  // The column is headed "K p<", so a p below the last shown decimal is raised to the bound:
  // 0.00003 shows as 0.0001, not as 0.0000.
  if (std::isfinite(c.p)) p = FormatMasked(c.p < 0.0001 ? 0.0001 : c.p, "0.0000");
  return {label, Fixed3(c.sn), Fixed3(c.sp), Fixed3(c.ppv), Fixed3(c.npv), Fixed3(c.lrPlus), Fixed3(c.lrMinus),
          Fixed3(c.kappa), p};
}

// Refuse sets Error1 and writes the error log entry through FinishCall, then returns normally, so
// a caller must return right after it or the procedure would go on.
void Fail(const std::string& message) { Refuse("Diagnostic", message); }

}  // namespace

// One call handles one pair, with the test column in DCY and the reference column in DCX, both set
// before the call. The refusals come before anything is written to Chart11, and the grid rows and
// the report are only prepared here: FinishCall at the end files them.
void ProcDiagnostic() {
  if (DCX == DCY) {
    Fail("The Gold Standard variable must be different than the Test variable." + kEol + kEol);
    return;
  }
  MissingData(DCY);
  MissingDataX(DCX);
  const GroupedCases& cases = CollectGroupedCases(DCY, DCX);
  if (cases.values.size() < 2) {
    Fail("   Procedure Help - There must be at least" + kEol + "   two observations to run the procedure.");
    return;
  }
  stats::Categorized general;
  const stats::Categorized& ref = cases.Categories(general);
  const std::vector<stats::Category> refValues = stats::CategoryList(ref, cases.groups);
  const std::string testName = NameOf(DCY), refName = NameOf(DCX);
  if (refValues.size() != 2) {
    // One value would read the totals as the diseased cases; more than two have no meaning.
    std::string list;
    // At most ten values are named; with 12 the list ends in ", ..." while the count before it
    // still says 12.
    for (std::size_t k = 0; k < refValues.size() && k < 10; ++k) list += (k ? ", " : "") + refValues[k].text;
    if (refValues.size() > 10) list += ", ...";
    Fail("The Gold Standard variable " + Text::Trim(refName) + " must have two values among the cases used;" + kEol +
         "it has " + Tools1::Grouped(static_cast<double>(refValues.size())) + ": " + list + "." + kEol + kEol);
    return;
  }
  std::vector<std::uint8_t> present(cases.values.size());
  // Category 1, the second reference value, counts as diseased, in step with refLabel[1] standing
  // under [D+] below. Changing one without the other would swap the table's headings.
  for (std::size_t i = 0; i < present.size(); ++i) present[i] = ref.ofCase[i] == 1 ? 1 : 0;
  const stats::DiagnosticResult r = stats::Diagnostic(cases.values, present);
  const std::size_t ny = r.values.size();

  const Labels::ValueLabels testLabels = ValueLabelsOf(DCY), refLabels = ValueLabelsOf(DCX);
  std::vector<std::string> label(ny);
  for (std::size_t k = 0; k < ny; ++k) label[k] = Labels::LabelFor(testLabels, Text::NumStr(r.values[k]), '.');
  // The separator has to match how the text writes its decimals: a numeric category is looked up
  // with a point, like the NumStr texts above, and a text category with the decimal character in
  // use.
  const char refSep = ref.numeric ? '.' : DecimalChar();
  const std::string refLabel[2] = {Labels::LabelFor(refLabels, refValues[0].text, refSep),
                                   Labels::LabelFor(refLabels, refValues[1].text, refSep)};

  // Frequency table.
  const std::string rule = StringChr(60, "-");
  std::string freq = Space(21) + "[D-]" + Space(9) + "[D+]" + Space(2) + kEol + kEol;
  freq += Space(14) + " |" + FormatLabelB4(refLabel[0], 13) + " |" + FormatLabelB4(refLabel[1], 13) + " |" +
          "        Total" + kEol + rule + kEol;
  for (std::size_t k = 0; k < ny; ++k) {
    freq += FormatLabelB4(label[k], 14) + " |" + FormatNumResult(r.absent[k], 13, 0) + " |" +
            FormatNumResult(r.present[k], 13, 0) + " |" + FormatNumResult(r.absent[k] + r.present[k], 13, 0) + kEol +
            rule + kEol;
  }
  freq += Space(9) + "Total |" + FormatNumResult(r.totalAbsent, 13, 0) + " |" + FormatNumResult(r.totalPresent, 13, 0) +
          " |" + FormatNumResult(r.n, 13, 0) + kEol + kEol;

  // Cut points.
  std::string cuts = kEol + kEol + "Cut Point (T+ >)" + Space(6) + "   Sn" + Space(3) + "   Sp" + Space(3) + "  PPV" +
                     Space(3) + "  NPV" + Space(3) + "  LR+" + Space(3) + "  LR-" + Space(3) + "Kappa" + Space(4) +
                     " K p<" + kEol + StringChr(84, "-") + kEol;
  Chart11::CArray1.Redim(0, 0);
  // The bounds are last indexes: column 8 is the ninth text, and the cut points fill rows from 1
  // up. Row k + 1 and label[k] both rely on there being no more cut points than distinct test
  // values.
  Chart11::CArray1.Redim(static_cast<std::int64_t>(ny), 8);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t k = 0; k < r.cuts.size(); ++k) {
    std::vector<std::string> t = CutTexts(Text::Trim(label[k]), r.cuts[k]);
    // The label is padded to 22 characters, the heading's 16 plus 6 spaces. Seven figures of 5
    // with six gaps of 3 make 53, and the last gap and p make 9, which gives the 84 of the rule.
    std::string line = label[k] + Space(22.0 - static_cast<double>(Text::Len(label[k])));
    for (std::size_t c = 1; c < t.size(); ++c) line += t[c] + (c + 1 < t.size() ? Space(3) : "");
    cuts += line + kEol;
    for (std::size_t c = 0; c < t.size(); ++c)
      Chart11::CArray1(static_cast<std::int64_t>(k + 1), static_cast<std::int64_t>(c)) = t[c];
    rows.push_back(std::move(t));
  }
  const std::string areaText = FormatMasked(r.area, "0.000");
  cuts += kEol + kEol + "Area Under ROC Curve: " + areaText + kEol;
  if (MainWindow::CheckBox1.Value()) {
    cuts += kEol + kEol + TranslationMainWindow::MainLabelOptionsDef("") + kEol + StringChr(83, "-") + kEol;
    for (const char* line : kDefinitions) cuts += std::string(line) + kEol;
    cuts += kEol;
  }

  const std::string ctl = DCZ > 0 ? "Controlling for " + ProcedureText::ControlCondition(true) + kEol + kEol : "";
  ProcedureResult result = ProcedureResult::Report(
      ctl + "Diagnostic Accuracy: " + testName + " (Test)" + "  by  " + refName + " (Reference)" + kEol + kEol +
          "Reference Variable Label: " + LabelOf(DCX) + kEol + "Test Variable Label: " + LabelOf(DCY) + kEol + kEol +
          freq + cuts,
      testName, refName + ctl);

  // The Explore grid. Each pair's rows follow those of the pairs before it, after an
  // empty row, until the procedure's result is reset.
  const bool control = DCZ > 0 && DCZOp != Cases::ControlOp::None;
  const std::string first =
      control ? "Control: " + ProcedureText::ControlCondition(true) : Text::Trim(testName) + " by " + Text::Trim(refName);
  // The lambda captures locals by reference. That holds because FinishCall runs it before this
  // function returns; a result kept for later would refer to dead variables.
  result.rows = [&](ui::ListBox& grid) {
    if (grid.ListCount() > 0) grid.AddRow(std::vector<std::string>{});
    grid.AddRow(first);
    grid.AddRow(std::vector<std::string>{"Cut Point (T+ >)", "Sn", "Sp", "PPV", "NPV", "LR+", "LR-", "Kappa", "K p<"});
    // LastIndex is the heading row only until the next AddRow, so the border is drawn before the
    // cut points go in.
    for (int c = 0; c <= 8; ++c) grid.SetCellBorderBottom(grid.LastIndex(), c, ui::Border::ThinSolid);
    for (const std::vector<std::string>& t : rows) grid.AddRow(t);
    grid.AddRow(std::vector<std::string>{});
    grid.AddRow(std::vector<std::string>{"Area Under the Curve", areaText});
  };
  Chart11::ChartAUC = areaText;
  // The points in curve order, ascending 1 - Sp: the highest cut point first.
  auto& roc = Chart11::CArray3;
  roc.Redim(0, 0);
  roc.Redim(static_cast<std::int64_t>(ny), 3);
  roc(0, 0) = 0.0;
  roc(0, 1) = 0.0;
  for (std::size_t k = 0; k < r.cuts.size(); ++k) {
    // Reads the cut points backwards: with five of them, k = 0 takes cuts[4] into row 1. Column 0
    // holds Sn and column 1 holds Sp itself.
    const stats::DiagnosticCut& c = r.cuts[r.cuts.size() - 1 - k];
    roc(static_cast<std::int64_t>(k + 1), 0) = c.sn;
    roc(static_cast<std::int64_t>(k + 1), 1) = c.sp;
  }
  // The grid is saved with the ROC points.
  result.chart = true;
  // Filing also saves the grid and, as result.chart is set, refreshes the graph canvas, so
  // CArray1, CArray3 and ChartAUC must be filled by now.
  FinishCall(result);
}

// RunProc reaches the procedure only through this table entry; with an empty one it reports the
// procedure as not available.
void InstallDiagnosticProcedures() { Procedures.ProcDiagnostic = ProcDiagnostic; }

}  // namespace Stats1

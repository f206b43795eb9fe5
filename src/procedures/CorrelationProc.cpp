// Pearson (code 6) and Spearman (code 15) correlation of one pair of variables, the
// text scatterplot with the scatter chart data, and the correlation matrix report.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "charts/builder/XtabChartData.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "procedures/CasePasses.h"
#include "procedures/CorrelationPairs.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "stats/Correlation.h"
#include "stats/RowSort.h"
#include "texts/OptionTexts.h"

namespace Stats1 {

namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::FormatNumResultIn;
using Tools1::FormatNumResult1;
using Tools1::Space;
using Tools1::StringChr;

const std::string kEol(OutputLog::EOL);

// The usable pairs of one run, in case order, in buffers kept between runs (they only
// grow), so a run over many cases writes into memory it already has.
struct PairCases {
  std::span<const double> y, x;
};

// ---------------------------------------------------------------------------
// Scatter chart scale

struct Extent {
  double yMin = 0, yMax = 0, xMin = 0, xMax = 0;
  bool Spread(std::size_t n) const { return n > 0 && yMin != yMax && xMin != xMax; }
};

Extent ExtentOf(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = std::min(y.size(), x.size());
  Extent e;
  e.yMin = e.yMax = n ? y[0] : 0;
  e.xMin = e.xMax = n ? x[0] : 0;
  for (std::size_t k = 1; k < n; ++k) {
    e.yMin = std::min(e.yMin, y[k]);
    e.yMax = std::max(e.yMax, y[k]);
    e.xMin = std::min(e.xMin, x[k]);
    e.xMax = std::max(e.xMax, x[k]);
  }
  return e;
}

// A chart's points as offsets from the extent's least values, for the n cases that
// `visit` hands to its argument in case order; none when the points have no spread.
template <class Visit>
std::shared_ptr<const Chart11::ScatterPoints> PointsOver(const Extent& e, std::size_t n, const double* y,
                                                         const double* x, Visit&& visit) {
  auto points = std::make_shared<Chart11::ScatterPoints>();
  points->yMin = e.yMin;
  points->xMin = e.xMin;
  if (e.Spread(n)) {
    points->offsets.resize(n);
    std::array<float, 2>* out = points->offsets.data();
    visit([&](std::size_t k) { *out++ = {static_cast<float>(y[k] - e.yMin), static_cast<float>(x[k] - e.xMin)}; });
  }
  return points;
}

// Column 2 of the chart table: the scale and captions of n points.
std::array<Variant, 7> ScaleCells(const Extent& e, std::size_t n, const std::string& yName, const std::string& xName) {
  const bool spread = e.Spread(n);
  return {e.yMin, e.yMax, e.xMin, e.xMax, yName, xName,
          spread ? FormatNumResult((e.xMin + e.xMax) / 2, 14, 1) : std::string()};
}

// The chart's scale and captions; false when a variable has no spread.
bool ScatterTable(std::span<const double> y, std::span<const double> x, const std::string& yName,
                  const std::string& xName) {
  const std::size_t n = std::min(y.size(), x.size());
  const Extent e = ExtentOf(y, x);
  auto& table = Chart11::CArray1;
  table.Redim(6, 2);
  std::array<Variant, 7> cells = ScaleCells(e, n, yName, xName);
  for (int i = 0; i <= 6; ++i) table(i, 2) = std::move(cells[static_cast<std::size_t>(i)]);
  return e.Spread(n);
}

// The pairs of the settings' cases (TwoColumnPass::ForEachPair), gathered into scratch kept
// between runs.
PairCases CollectPairs(double yCol, double xCol, const CaseSettings& settings) {
  static std::vector<double> ys, xs;
  const TwoColumnPass pass(yCol, xCol, settings);
  if (ys.size() < pass.Rows()) {
    ys.resize(pass.Rows());
    xs.resize(pass.Rows());
  }
  double* yOut = ys.data();
  double* xOut = xs.data();
  std::size_t m = 0;
  pass.ForEachPair([&](std::size_t, double y, double x) {
    yOut[m] = y;
    xOut[m] = x;
    ++m;
  });
  return {std::span<const double>(yOut, m), std::span<const double>(xOut, m)};
}

// The figures of the matrix run in progress: every pair of the dependent list, computed
// together at its first pair from the columns in place, for the data set and the case
// settings as they were then.
struct MatrixRun {
  std::uint64_t stamp = 0;
  CaseSettings settings;
  std::vector<double> columns;
  std::vector<MatrixPair> pairs;
};
MatrixRun matrixRun;

// The figures of the pair (yCol, xCol) of a matrix run, or null outside one.
const stats::CorrelationTest* MatrixFigures(double yCol, double xCol) {
  if (!ExploreCorrelation) return nullptr;
  // The first pair of a run starts its figures afresh.
  if (ExStep == 0 && ExR == 0) matrixRun = {};
  std::vector<double> columns;
  for (int k = 0; k < MainWindow::DVList.ListCount(); ++k) columns.push_back(Text::Val(MainWindow::DVList.Cell(k, 1)));
  const CaseSettings now = CaseSettings::Current();
  if (matrixRun.pairs.empty() || matrixRun.stamp != Array1.Stamp() || matrixRun.settings != now ||
      matrixRun.columns != columns) {
    matrixRun = {Array1.Stamp(), now, columns, PearsonPairs(columns, now)};
  }
  for (const MatrixPair& p : matrixRun.pairs)
    if (p.yCol == yCol && p.xCol == xCol) return &p.test;
  return nullptr;
}

// A pair's chart from the columns in place: the cases the run counted, in case order.
class PairChart {
 public:
  PairChart(double yCol, double xCol, const CaseSettings& settings)
      : marks_(PairMarks(yCol, xCol, settings)),
        y_(Array1.View(Text::TruncIndex(yCol)).Numbers()),
        x_(Array1.View(Text::TruncIndex(xCol)).Numbers()) {
    ForEachMarked(marks_, [&](std::size_t k) {
      if (n_++ == 0) {
        e_.yMin = e_.yMax = y_[k];
        e_.xMin = e_.xMax = x_[k];
        return;
      }
      e_.yMin = std::min(e_.yMin, y_[k]);
      e_.yMax = std::max(e_.yMax, y_[k]);
      e_.xMin = std::min(e_.xMin, x_[k]);
      e_.xMax = std::max(e_.xMax, x_[k]);
    });
  }
  std::array<Variant, 7> Scale(const std::string& yName, const std::string& xName) const {
    return ScaleCells(e_, n_, yName, xName);
  }
  std::shared_ptr<const Chart11::ScatterPoints> Points() const {
    return PointsOver(e_, n_, y_, x_, [&](auto&& put) { ForEachMarked(marks_, put); });
  }

 private:
  CaseMarks marks_;
  const double* y_;
  const double* x_;
  Extent e_;
  std::size_t n_ = 0;
};

// A matrix pair whose chart is gathered only when wanted: the same pair, cases and tests
// as the run, while the data set is unchanged.
struct MatrixPairChart {
  double yCol = 0, xCol = 0;
  std::string yName, xName;
  CaseSettings settings;
  std::uint64_t stamp = 0;

  std::optional<PairChart> Chart() const {
    if (Array1.Stamp() != stamp) return std::nullopt;
    return PairChart(yCol, xCol, settings);
  }
  // The chart of a chosen grid row: its scale and points.
  Chart11::ScatterGather Gather() const {
    return [pair = *this]() -> std::optional<Chart11::GatheredScatter> {
      std::optional<PairChart> chart = pair.Chart();
      if (!chart) return std::nullopt;
      return Chart11::GatheredScatter{chart->Points(), chart->Scale(pair.yName, pair.xName)};
    };
  }
};

MatrixPairChart PairChartLater(double yCol, double xCol, const std::string& yName, const std::string& xName) {
  return {yCol, xCol, yName, xName, CaseSettings::Current(), Array1.Stamp()};
}

// The last pair of a matrix run, whose chart shows when the run ends.
std::optional<MatrixPairChart> lastMatrixPair;

bool ControlInForce() {
  return DCZ > 0 && DCZOp != Cases::ControlOp::None && DCZOp != Cases::ControlOp::Empty;
}

// "<name><operator><value label>", joined without blanks, for the pair reports.
std::string ControlJoined() {
  Tools1::LabelData(DCZ);
  return Text::Trim(NameOf(DCZ)) + Cases::ControlOpText(DCZOp) + Tools1::LabelRead(Text::Trim(MainWindow::CtlVal.Text()));
}

struct ControlTexts {
  std::string header, suffix;
};
ControlTexts PairControlTexts() {
  if (!ControlInForce()) return {};
  const std::string c = ControlJoined();
  return {"Controlling for " + c + kEol + kEol, "  (" + c + ")"};
}

// A p-value text with 4 decimals in width; one that rounds to zero reads 0.0001 (without
// leading blanks), a perfect correlation's ".".
std::string PText(const stats::CorrelationTest& c, double width) {
  if (c.perfect) return ".";
  // A p raised to the smallest value shown stands without its column's blanks.
  const std::string t = Tools1::FormatP(c.p, width, 4), shown = Tools1::PLessShown(t);
  return shown == t ? t : Text::Trim(shown);
}

const std::string kTooFew = "   Procedure Help - There must be at least";

// The role list holds a single variable, so the run's only pair is that variable with
// itself: there is nothing to correlate.
bool OneVariableListed() {
  return !ChartsModule::CreateChart && !Chart11::ExploreAll && MainWindow::DVList.ListCount() < 2;
}

// The pair of this call: the chart builder's, then the Explore slots' in explore-all mode.
void ChoosePair(bool exploreAllOnlyWithoutChart) {
  if (ChartsModule::CreateChart) {
    DCY = ChartsModule::DCY1;
    DCX = ChartsModule::DCX1;
  }
  if (Chart11::ExploreAll && !(exploreAllOnlyWithoutChart && ChartsModule::CreateChart)) {
    DCY = Tools1::ExpDCY;
    DCX = Tools1::ExpDCX;
    ExploreCorrelation = false;
  }
}

// The matrix cell of the current pair; outside the dimensioned matrix nothing is written.
void StoreMatrixCell(double coefficient, double n, double p) {
  const auto r = Text::TruncIndex(ExR), c = Text::TruncIndex(ExC);
  if (r < 0 || c < 0 || r > ExMatrix.Bound1() || c > ExMatrix.Bound2() || ExMatrix.Bound3() < 3) return;
  ExMatrix(r, c, 1) = coefficient;
  ExMatrix(r, c, 2) = n;
  ExMatrix(r, c, 3) = p;
}

std::string CountText(double n) { return FormatMasked(n, "###,###"); }

// A pair's result: its report (none in matrix mode, which reports the matrix when it
// ends), its grid row "<y> by <x><suffix>" with the given cells, the chart data kept with
// the row (rowChart, where the procedure keeps them) and the chart redrawn.
void FinishPair(std::string report, const std::string& yName, const std::string& xName, const std::string& suffix,
                std::vector<std::string> cells, std::function<void()> rowChart = nullptr) {
  ProcedureResult result = ProcedureResult::Report(std::move(report), yName, xName);
  if (ExploreCorrelation) result.kind = ProcedureResult::Kind::Rows;
  result.rows = [&](ui::ListBox& g) {
    g.AddRow(Text::Trim(yName) + " by " + Text::Trim(xName) + suffix);
    const int last = g.ListCount() - 1;
    for (std::size_t k = 0; k < cells.size(); ++k) g.SetCell(last, static_cast<int>(k + 1), cells[k]);
  };
  result.chart = true;
  result.rowChart = std::move(rowChart);
  FinishCall(result);
}

}  // namespace


std::shared_ptr<const Chart11::ScatterPoints> ScatterPointsOf(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = std::min(y.size(), x.size());
  return PointsOver(ExtentOf(y, x), n, y.data(), x.data(), [n](auto&& put) {
    for (std::size_t k = 0; k < n; ++k) put(k);
  });
}

bool ScatterChart(std::span<const double> y, std::span<const double> x, const std::string& yName,
                  const std::string& xName) {
  const bool spread = ScatterTable(y, x, yName, xName);
  Chart11::XYPoints = ScatterPointsOf(y, x);
  return spread;
}

std::string Scattergram(std::span<const double> y, std::span<const double> x, const std::string& yName,
                        const std::string& yLabel, const std::string& xName, const std::string& xLabel,
                        const std::string& rText, const std::string& pText) {
  if (!ScatterChart(y, x, yName, xName)) return "Range of data are not sufficient to produce a scatterplot.";
  const std::size_t n = std::min(y.size(), x.size());
  const auto& table = Chart11::CArray1;
  const double yMin = std::get<double>(table(0, 2)), yMax = std::get<double>(table(1, 2));
  const double xMin = std::get<double>(table(2, 2)), xMax = std::get<double>(table(3, 2));

  // Cells of 10 rows by 10 columns; a point marks the cell its scaled position falls in.
  bool cell[10][10] = {};
  const double yScale = 10 / (yMax - yMin), xScale = 10 / (xMax - xMin);
  for (std::size_t k = 0; k < n; ++k) {
    const double i = std::min((x[k] - xMin) * xScale, 9.0);
    const double j = std::min((y[k] - yMin) * yScale, 9.0);
    cell[static_cast<int>(9 - j)][static_cast<int>(i)] = true;
  }

  auto row = [&](int r) {
    std::string s;
    for (int c = 0; c < 10; ++c) s += cell[r][c] ? " * " : "   ";
    return s;
  };
  const std::string blankAxis = Space(10) + "|";
  const std::string xMid = std::get<std::string>(table(6, 2));
  std::vector<std::string> lines = {
      TranslationMainWindow::MainLabelOptionsScatter(""),
      StringChr(60, "-"),
      "",
      "Y variable - " + yName + "   " + yLabel,
      "X variable - " + xName + "   " + xLabel,
      "",
      yName,
      "",
      FormatNumResult(yMax, 10, 1) + "|" + row(0)};
  for (int r = 1; r <= 8; ++r) lines.push_back((r == 4 ? FormatNumResult((yMin + yMax) / 2, 10, 1) + "|" : blankAxis) + row(r));
  lines.push_back(FormatNumResult(yMin, 10, 1) + "|" + row(9));
  lines.push_back("           ---------------|--------------| " + xName);
  lines.push_back(FormatNumResult(xMin, 14, 1) + xMid + FormatNumResult(xMax, 14, 1));
  lines.push_back("");
  lines.push_back(StringChr(60, "-"));
  lines.push_back("");
  lines.push_back("Number of cases: " + Text::NumStr(static_cast<double>(n)));
  lines.push_back("Missing: " + Text::NumStr(Count1 - static_cast<double>(n)));
  lines.push_back("Pearson Correlation Coefficient (r):" + rText + "    p < " + pText);
  lines.push_back("Coefficient of Determination  (rsq):" + rxy2f);
  std::string text;
  for (std::size_t k = 0; k < lines.size(); ++k) text += (k ? kEol : std::string()) + lines[k];
  return text;
}

// ---------------------------------------------------------------------------
// Pearson correlation of one pair

void ProcCorrelationMatrix() {
  if (Error1) return;
  ChoosePair(false);
  const std::string title = "Correlation";
  if (DCY == 0 || OneVariableListed()) return Refuse(title, "You must select two variables." + kEol + kEol);
  const std::string yName = NameOf(DCY), yLabel = LabelOf(DCY), xName = NameOf(DCX), xLabel = LabelOf(DCX);
  // A matrix pair's figures come from the whole matrix's, computed in place at its first
  // pair; a pair alone gathers its cases for the plot.
  const stats::CorrelationTest* inMatrix = MatrixFigures(DCY, DCX);
  const PairCases cases = inMatrix ? PairCases{} : CollectPairs(DCY, DCX, CaseSettings::Current());
  const double n = inMatrix ? inMatrix->n : static_cast<double>(cases.y.size());
  if (n < 2) return Refuse(title, kTooFew + kEol + "   two observations to run the procedure.");

  const stats::CorrelationTest c = inMatrix ? *inMatrix : stats::Pearson(cases.y, cases.x);
  const std::string rText = FormatNumResult(c.r, 7, 4);
  rxy2f = FormatNumResult(c.r * c.r, 7, 4);
  const std::string pText = std::isfinite(c.r) ? PText(c, 8) : FormatNumResult(NAN, 8, 4);
  const ControlTexts control = PairControlTexts();
  const bool distinct = !Text::EqualCI(yName, xName);

  std::string plot;
  if (distinct) {
    MainWindow::ExploreOut3.SetText(kEol + kEol + rText + kEol + rxy2f + kEol + pText + kEol + CountText(n));
    // The matrix makes no plot and keeps no chart: its rows gather their scale and
    // points when chosen.
    if (inMatrix) {
      Chart11::XYPoints.reset();
      lastMatrixPair = PairChartLater(DCY, DCX, yName, xName);
    } else {
      plot = Scattergram(cases.y, cases.x, yName, yLabel, xName, xLabel, rText, pText);
    }
  }
  if (ExploreCorrelation) StoreMatrixCell(c.r, n, c.perfect ? NAN : c.p);
  if (!distinct) return;  // a variable with itself fills its matrix cell alone
  // The row's chart is kept with it.
  FinishPair(control.header + plot + kEol, yName, xName, control.suffix, {rText, rxy2f, pText, CountText(n)},
             [inMatrix] { Explore::ExploreXYSave(inMatrix ? lastMatrixPair->Gather() : nullptr); });
}

// ---------------------------------------------------------------------------
// Spearman rank correlation of one pair

void ProcSpearman() {
  if (Error1) return;
  ChoosePair(true);
  const std::string title = "Spearman";
  if (DCY == 0 || OneVariableListed()) return Refuse(title, "You must select two Variables.");
  const std::string yName = NameOf(DCY), yLabel = LabelOf(DCY), xName = NameOf(DCX), xLabel = LabelOf(DCX);
  const PairCases cases = CollectPairs(DCY, DCX, CaseSettings::Current());
  const double n = static_cast<double>(cases.y.size());
  if (n < 2) return Refuse(title, kTooFew + kEol + "   two observation to run the procedure.");

  const stats::SpearmanResult s = stats::Spearman(cases.y, cases.x);
  const stats::CorrelationTest& chosen = s.Chosen();
  const ControlTexts control = PairControlTexts();
  const bool distinct = !Text::EqualCI(yName, xName);

  std::string report;
  if (ExploreCorrelation) {
    StoreMatrixCell(chosen.r, n, chosen.perfect ? NAN : chosen.p);
  } else if (distinct) {
    auto section = [&](const stats::CorrelationTest& c) {
      std::string pt = PText(c, 8);
      if (!c.perfect && !std::isfinite(c.p)) pt = FormatNumResult(NAN, 8, 4);
      return FormatLabel("Correlation Coefficient", 25) + FormatNumResult1(c.r, 10, 4) + kEol +
             FormatLabel("Test Statistic", 25) + FormatNumResult1(c.t, 10, 4) + kEol +
             FormatLabel("p <  (2-tailed)", 25) + FormatLabelB4(pt, 10) + kEol;
    };
    std::string r = "Spearman's rho Correlation" + kEol + StringChr(75, "-") + kEol + kEol;
    r += "Y Variable:  " + FormatLabel(yName, 12) + yLabel + kEol;
    r += "X Variable:  " + FormatLabel(xName, 12) + xLabel + kEol + kEol + kEol;
    r += "Spearman's rho" + kEol + StringChr(37, "-") + kEol + kEol + section(s.plain) + kEol + kEol + kEol;
    r += "Spearman's rho (correction for ties)" + kEol + StringChr(37, "-") + kEol + kEol;
    r += "Number of Ties in Y = " + Text::NumStr(s.tiesY) + kEol;
    r += "Number of Ties in X = " + Text::NumStr(s.tiesX) + kEol + kEol;
    r += section(s.corrected) + kEol + kEol + kEol;
    r += "Number of Cases: " + Text::NumStr(n) + kEol;
    report = control.header + r + kEol;
  }
  if (distinct)
    FinishPair(std::move(report), yName, xName, control.suffix,
               {FormatMasked(chosen.r, "-0.0000"), Tools1::PLessShown(FormatMasked(chosen.p, "0.0000")), CountText(n)});
}

// ---------------------------------------------------------------------------
// Correlation matrix report

void ExploreC() {
  if (!ExploreCorrelation) return;
  const auto c = static_cast<std::int64_t>(std::min<double>(MainWindow::DVList.ListCount(), ExMatrix.Bound1() + 1.0));
  const double cd = static_cast<double>(c);
  std::string heading = StatProc == 6    ? "Correlation: Pearson (R) Coefficients"
                        : StatProc == 15 ? "Correlation: Spearman rho Coefficients"
                                         : "";
  if (DCZ > 0) heading += kEol + ProcedureText::ControlLine();
  const std::string rule = StringChr(11 * cd + 11, "-");
  const double b = (11 * cd - 16) / 2;
  double a = 1;
  if (c == 4) a = 3;
  else if (c == 3 || c == 5 || c == 7 || c == 11 || c == 15 || c == 18) a = 2;
  else if (c == 9 || c == 13 || c == 17) a = 0;
  const std::string titleLine = (c == 2 || c == 6) ? Space(b - 1) + "Correlation Matrix" + Space(b - 1 - a) + "|"
                                                   : Space(b) + "Correlation Matrix" + Space(b - a) + "|";
  auto cell = [&](std::int64_t r, std::int64_t s, int k) -> double {
    // Each pair was run once, with the later list position as the row.
    return r >= s ? ExMatrix(r, s + 1, k) : ExMatrix(s, r + 1, k);
  };
  std::vector<std::string> names;
  for (std::int64_t k = 0; k < c; ++k) names.push_back(NameOf(Text::Val(MainWindow::DVList.Cell(static_cast<int>(k), 1))));

  std::string m = rule + kEol + "    Coeff |" + titleLine + kEol;
  m += "    Cases |" + StringChr(11 * cd - 1, "-") + "|" + kEol;
  m += "      p < |";
  for (const std::string& nm : names) m += ProcedureText::NameColumn(nm, 10) + "|";
  m += kEol + rule + kEol;
  for (std::int64_t r = 0; r < c; ++r) {
    std::string l1 = ProcedureText::NameColumn(names[static_cast<std::size_t>(r)], 10) + "|", l2 = Space(10) + "|", l3 = l2;
    for (std::int64_t s = 0; s < c; ++s) {
      const double coef = cell(r, s, 1), p = cell(r, s, 3);
      l1 += FormatNumResultIn(coef, 9, 3) + " |";
      l2 += FormatNumResult(cell(r, s, 2), 9, 0) + " |";
      // A perfect correlation has no p-value: "." as the note under the matrix says. The row
      // stands under "p <", so a p that rounds to zero reads as the smallest value shown.
      l3 += (std::fabs(coef) == 1 ? FormatLabelB4(".", 9) : Tools1::PLessShown(Tools1::FormatP(p, 9, 3))) + " |";
    }
    m += l1 + kEol + l2 + kEol + l3 + kEol + rule + kEol;
  }
  ProcedureResult result = ProcedureResult::Report(
      heading + kEol + kEol + m + kEol + kEol + Space(b) + "2-tailed significance tests" + kEol + Space(b + 1) +
          "'.' p-value not computed" + kEol + kEol,
      "NA", "NA");
  ExR = ExC = ExStep = 0;
  ExMatrix.Redim(0, 0, 0);
  // The chart of the last pair, as a run of that pair alone would leave it; its points
  // are gathered when the chart is first drawn or read, so a run whose chart is never
  // shown holds none of them.
  if (StatProc == 6 && lastMatrixPair) {
    result.rowChart = [pair = *lastMatrixPair] {
      std::optional<PairChart> chart = pair.Chart();
      if (!chart) return;
      std::array<Variant, 7> scale = chart->Scale(pair.yName, pair.xName);
      auto& table = Chart11::CArray1;
      table.Redim(6, 2);
      for (int i = 0; i <= 6; ++i) table(i, 2) = std::move(scale[static_cast<std::size_t>(i)]);
      Chart11::XYPoints.Later([pair]() -> std::shared_ptr<const Chart11::ScatterPoints> {
        std::optional<PairChart> later = pair.Chart();
        return later ? later->Points() : nullptr;
      });
    };
  }
  FinishRun(result);
  lastMatrixPair.reset();
  matrixRun = {};
}

void Quick_SortY1(Array2<Variant>& table, double lo, double hi) { stats::SortRowsBy(table, lo, hi, 0, {0, 1}); }
void Quick_SortX1(Array2<Variant>& table, double lo, double hi) { stats::SortRowsBy(table, lo, hi, 1, {0, 1}); }

void InstallCorrelationProcedures() {
  Procedures.ProcCorrelationMatrix = ProcCorrelationMatrix;
  Procedures.ProcSpearman = ProcSpearman;
  Procedures.ExplorePBiserial = ExplorePBiserial;
  Procedures.ExploreC = ExploreC;
}

}  // namespace Stats1

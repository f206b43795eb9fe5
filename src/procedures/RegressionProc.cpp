// The regression procedures (7 least squares, 8 logistic): case matrix, checks, fits,
// reports, Explore rows, saved columns, classification table and residual histogram.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/BigAlloc.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "datafile/ReadThreads.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "stats/Distributions.h"
#include "stats/Regression.h"
#include "texts/StatusTexts.h"
#include "texts/TranslationStatTerms.h"

namespace Multivariate {

namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::FormatNumResult1;
using Tools1::Space;
using Tools1::StringChr;

const std::string kEol(OutputLog::EOL);

// Where the fit reads the values of the cases of the model.
enum class CaseLayout {
  InPlace,   // every case row is a case: each column's numbers as they lie
  Picked,    // in the data set's columns through the cases' rows (the columns' numbers, of every row)
  Gathered,  // copied column by column into the case matrix
};

// The usable cases of the run, as numbers: the case matrix. Kept between runs so that a
// pass over many cases touches no fresh memory.
struct CaseMatrix {
  std::vector<std::int64_t> rows;  // data rows of the cases
  CaseLayout layout = CaseLayout::InPlace;
  // The values the fit reads, column by column, as the layout lays them.
  std::span<const double> yValues;
  std::vector<std::span<const double>> xValues;
  // The values of a gathered layout; written once each, so they grow without being cleared.
  Stats1::BigArray<double> y;
  std::vector<Stats1::BigArray<double>> x;
  std::string yName;
  std::vector<std::string> xNames;
  std::vector<stats::ColumnSummary> summary;  // y first, then each x
};
CaseMatrix& Cases() {
  static CaseMatrix m;
  return m;
}

// The design of the current regression run and its fit, for the report and beta-weight
// passes, the saved columns, the residual histogram and the classification table.
stats::RegressionDesign& Design() {
  static stats::RegressionDesign d;
  return d;
}
stats::LinearFit& OlsFit() {
  static stats::LinearFit f;
  return f;
}
stats::LogisticFit& LogitFit() {
  static stats::LogisticFit f;
  return f;
}

// The design of the case matrix: y and the explanatory columns, with their ranges from the
// summary table, which spare the fit its own passes for them.
stats::RegressionDesign& CaseDesign(bool constant) {
  const CaseMatrix& m = Cases();
  stats::RegressionDesign& d = Design();
  d.y = m.yValues;
  d.x = m.xValues;
  d.picks = m.layout == CaseLayout::Picked ? std::span<const std::int64_t>(m.rows) : std::span<const std::int64_t>();
  d.pickBase = Stats1::kFirstCaseRow;
  d.constant = constant;
  d.ranges.clear();
  for (const stats::ColumnSummary& c : m.summary) d.ranges.push_back({c.min, c.max});
  // The fit's passes over many cases run their shares on the threads the program reads on.
  d.spread = [](std::size_t count, const std::function<void(std::size_t)>& job) {
    ReadThreads::OnThreads(count, ReadThreads::ThreadsFor(0), [&](std::size_t share, std::string&) {
      job(share);
      return true;
    });
  };
  return d;
}

std::size_t K() { return static_cast<std::size_t>(std::max<std::int64_t>(0, Text::TruncIndex(OLSNcol))); }
bool WithConstant() { return Origin1 == 1; }

// A number under a mask, "NA" where it has no value.
std::string Masked(double v, std::string_view mask) { return std::isfinite(v) ? FormatMasked(v, mask) : "NA"; }
// A coefficient under a mask: "NA" where it has no value, significant digits where the
// mask's decimals would show a nonzero coefficient as 0.
std::string Coefficient(double v, std::string_view mask) {
  return std::isfinite(v) ? Tools1::FigureMasked(v, mask) : "NA";
}

std::string YName() { return Stats1::NameOf(Stats1::DCY); }

// A model's grid rows: the control row ("Control" and the condition) when a control
// variable is set, then the fit figure and the estimated equation.
void ModelRows(ui::ListBox& g, const std::string& controlCaption, const std::string& fit, const std::string& equation) {
  if (Stats1::DCZ > 0) {
    g.AddRow(std::string("Control"));
    g.SetCell(g.LastIndex(), 1, controlCaption);
  }
  g.AddRow(fit);
  g.SetCell(g.LastIndex(), 1, equation);
}

// Appends a term to an equation and wraps it: past the threshold (65, then 130, ...) the
// text gets a line end and the indent.
void AddTerm(std::string& eq, const std::string& term, double& threshold, std::size_t indent) {
  eq += term;
  if (static_cast<double>(Text::Len(eq)) > threshold) {
    eq += kEol + std::string(indent, ' ');
    threshold += 65;
  }
}

std::string ExplanatoryEquation(const std::string& yName, std::size_t first) {
  std::string eq = yName + " = ";
  double threshold = 65;
  const std::size_t last = static_cast<std::size_t>(ncol);
  for (std::size_t i = first; i <= last; ++i)
    AddTerm(eq, (i > first ? " + " : "") + varname[i], threshold, Text::Len(yName) + 11);
  return eq;
}

// The cell text of a saved value: under the decimals box's mask, or the full plain number
// while the box reads "Auto" (any text that is not a number).
using ValueFormat = ProcedureText::SavedValueFormat;

// Adds a variable for computed values of the cases of the model and lists it.
void SaveColumn(const std::string& name, const std::vector<double>& values, const ValueFormat& fmt) {
  ProcedureText::SaveValueColumn(name, Cases().rows, values, fmt);
}

std::string CheckHeading(const std::string& yName) { return "Regression Comparison for Y = " + yName + kEol + kEol; }

std::string TooFewMessage(const std::string& yName, const char* count) {
  return CheckHeading(yName) + "Procedure Help - There must be at least" + kEol + count +
         " observations to run the procedure." + kEol + kEol;
}
std::string NoPredictorMessage(const std::string& yName) {
  return CheckHeading(yName) + "Procedure Help - Place at least one variable in the" + kEol +
         "independent-variable list to run the procedure." + kEol + kEol;
}
std::string TooManyTermsMessage(const std::string& yName) {
  return CheckHeading(yName) + "Regression requires that the number of " + kEol +
         "observations be greater than the number" + kEol + "of variables used in the model.";
}
std::string SingularMessage(const std::string& yName) {
  return CheckHeading(yName) + "The explanatory variables are collinear (one is an exact or" + kEol +
         "nearly exact combination of the others), so the coefficients" + kEol +
         "cannot be estimated. Remove the redundant variable and run again." + kEol + kEol;
}

void ResizeCoefficients(std::size_t m) {
  for (auto* v : {&coef, &se2, &coefBeta, &U}) v->assign(m + 1, 0.0);
  UTU.Redim(0, 0);
  UTU.Redim(static_cast<std::int64_t>(m), static_cast<std::int64_t>(m));
}

void EmptyCoefficients() {
  for (auto* v : {&coef, &ResidCoef, &se2, &coefBeta}) v->assign(1, 0.0);
}

}  // namespace

void OriginFromNoConstant() { Origin1 = (Stats1::StatProc == 7 && MainWindow::CheckBox3.Value()) ? 2 : 1; }

namespace {

// The data set's columns of the model: y's, then the independent variables' in list order.
struct ModelColumns {
  Stats1::DataTable::ColumnView y;
  std::vector<Stats1::DataTable::ColumnView> x;
  std::size_t rows = 0;  // the case rows the tests walked
  const Stats1::DataTable::ColumnView& operator()(std::size_t c) const { return c == 0 ? y : x[c - 1]; }
};

// The independent variables of the list (IVListArray[1..k]) and their number k.
std::size_t ReadIndependentVariables() {
  const ui::ListBox& ivList = MainWindow::IVList;
  const std::size_t k = static_cast<std::size_t>(
      std::clamp<std::int64_t>(Text::TruncIndex(Stats1::IVListCount), 0, ivList.ListCount()));
  IVListArray.assign(k + 1, 0.0);
  for (std::size_t j = 1; j <= k; ++j) IVListArray[j] = Text::Val(ivList.Cell(static_cast<int>(j) - 1, 1));
  return k;
}

// Puts the rows of the model's cases in m.rows and counts a logistic run's other y values
// in OtherY. A case counts when every variable of the model holds a number that its
// missing-value rule does not exclude (a text cell is missing, not 0), within the control
// condition and the filter; a logistic run also needs a dependent value of 0 or 1.
ModelColumns MarkCases(CaseMatrix& m, std::size_t k) {
  OtherY = 0;
  const Stats1::OneColumnPass yPass(Stats1::DCY, true);
  std::vector<Stats1::OneColumnPass> xPasses;
  ModelColumns cols;
  const std::size_t rows = cols.rows = yPass.Rows();
  std::vector<unsigned char> keep(rows, 1);
  xPasses.reserve(k);
  for (std::size_t j = 1; j <= k; ++j) {
    Stats1::DCX = IVListArray[j];
    xPasses.emplace_back(IVListArray[j], true);
    cols.x.push_back(Stats1::Array1.View(Text::TruncIndex(IVListArray[j])));
  }
  // The tests have no side effects, so they run a variable at a time over the cases. Where
  // each reads its column's numbers alone, the cases are taken in parts side by side, each
  // part's marks on cache lines of its own.
  auto leaveOut = [&](std::span<unsigned char> part, std::size_t from) {
    yPass.LeaveOut(part, from);
    for (const Stats1::OneColumnPass& x : xPasses) x.LeaveOut(part, from);
  };
  constexpr std::size_t kPart = 65536;
  bool apart = rows >= 2 * kPart && yPass.LeavesOutByNumbers();
  for (const Stats1::OneColumnPass& x : xPasses) apart = apart && x.LeavesOutByNumbers();
  if (apart) {
    ReadThreads::OnThreads((rows + kPart - 1) / kPart, ReadThreads::ThreadsFor(0), [&](std::size_t s, std::string&) {
      const std::size_t from = s * kPart;
      leaveOut(std::span<unsigned char>(keep).subspan(from, std::min(kPart, rows - from)), from);
      return true;
    });
  } else {
    leaveOut(keep, 0);
  }
  cols.y = Stats1::Array1.View(Text::TruncIndex(Stats1::DCY));
  m.rows.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    if (!keep[i]) continue;
    if (LogisticOption) {
      const double y = cols.y.Num(i);
      if (y != 0 && y != 1) {
        OtherY += 1;
        continue;
      }
    }
    m.rows.push_back(Stats1::kFirstCaseRow + static_cast<std::int64_t>(i));
  }
  return cols;
}

// Chooses the layout of the cases (m.layout), where the fit reads each column's values of
// them (m.yValues, m.xValues), and lays the blocks of a gathered layout.
void LayCases(CaseMatrix& m, const ModelColumns& source, std::size_t k) {
  const std::size_t n = m.rows.size();
  // Where every case row is a case of the model, each column's numbers are its values as
  // they lie (Num reads them there), and nothing is gathered.
  bool whole = n == source.rows;
  for (std::size_t c = 0; whole && c <= k; ++c) whole = source(c).NumberCount() >= n;
  // Else a least-squares fit reads its cases in the columns through their rows (each pass
  // copies a block of cases at a time), so no copy of every case is made: every kept case
  // holds a number in each column, so its row lies within the column's numbers. A logistic
  // fit, whose steps pass over the cases many times, takes them gathered column by column:
  // each pass reads one column's contiguous numbers. The blocks are laid here, in column
  // order, and written once each.
  m.layout = whole ? CaseLayout::InPlace : LogisticOption ? CaseLayout::Gathered : CaseLayout::Picked;
  if (m.layout == CaseLayout::Gathered) {
    m.y.GrowUninitialised(n);
    for (auto& col : m.x) col.GrowUninitialised(n);
  }
  m.xValues.resize(k);
  for (std::size_t c = 0; c <= k; ++c) {
    const std::span<const double> values =
        m.layout == CaseLayout::InPlace  ? std::span<const double>(source(c).Numbers(), n)
        : m.layout == CaseLayout::Picked ? std::span<const double>(source(c).Numbers(), source(c).NumberCount())
                                         : std::span<const double>((c == 0 ? m.y : m.x[c - 1]).data(), n);
    (c == 0 ? m.yValues : m.xValues[c - 1]) = values;
  }
}

// Gathers the columns of a gathered layout and summarises every column of the model in
// m.summary; returns the sum of y's values (for the report's decimals). y's total sum of
// squares comes with the fit, which takes it beside its own passes.
long double GatherAndSummarise(CaseMatrix& m, const ModelColumns& source, std::size_t k) {
  const std::size_t n = m.rows.size();
  auto gather = [&](std::size_t c) {
    if (m.layout != CaseLayout::Gathered) return;
    double* out = (c == 0 ? m.y : m.x[c - 1]).data();
    const Stats1::DataTable::ColumnView& from = source(c);
    for (std::size_t i = 0; i < n; ++i) out[i] = from.Num(static_cast<std::size_t>(m.rows[i] - Stats1::kFirstCaseRow));
  };
  // On many cases each column is gathered and summarised on a thread of its own, so the
  // fresh pages of the columns are cleared on several cores at once; a summary reads its
  // column where it lies, in the case matrix or the data set (a median copies only the
  // values about its middle).
  std::vector<stats::ColumnSummary>& summary = m.summary;
  summary.assign(k + 1, {});
  long double sum = 0;
  // Where the fit picks its cases, a summary copies the column's values of the cases into
  // `scratch` as it takes its first pass over them, for its later passes alone (a block the
  // next summary takes again).
  auto summarise = [&](std::size_t c) {
    Stats1::BigArray<double> scratch;
    std::span<const double> values = c == 0 ? m.yValues : m.xValues[c - 1];
    if (m.layout == CaseLayout::Picked) {
      scratch.GrowUninitialised(n);
      summary[c] = stats::SummarizeColumn(source(c).Numbers(), m.rows, Stats1::kFirstCaseRow, scratch.data());
      values = std::span<const double>(scratch.data(), n);
    } else {
      summary[c] = stats::SummarizeColumn(values);
    }
    if (c == 0)
      for (double v : values) sum += v;
  };
  const bool sideBySide = n >= 100000;
  if (sideBySide) {
    ReadThreads::OnThreads(k + 1, ReadThreads::ThreadsFor(0), [&](std::size_t c, std::string&) {
      gather(c);
      summarise(c);
      return true;
    });
  } else {
    for (std::size_t c = 0; c <= k; ++c) {
      gather(c);
      summarise(c);
    }
  }
  return sum;
}

// The summary statistics' text of the model's columns (SumOut, SumOutArray), and a
// logistic run's scales of its columns (AdjBase).
void WriteSummaryText(const CaseMatrix& m, std::size_t k) {
  SumOut = "Summary Statistics" + kEol + kEol + FormatLabel("Variable", 21) + FormatLabel("Min", 14) +
           FormatLabel("Max", 11) + FormatLabel("Median", 16) + FormatLabel("Mean", 10) +
           FormatLabel("Std. Dev.", 13) + kEol + StringChr(82, "-");
  SumOutArray.assign(k + 2, std::string());
  SumOutArray[0] = SumOut;
  for (std::size_t c = 1; c <= k + 1; ++c) {
    const stats::ColumnSummary& s = m.summary[c - 1];
    SumOutArray[c] = FormatNumResult(s.min, 14, 3) + FormatNumResult(s.max, 14, 3) + FormatNumResult(s.median, 14, 3) +
                     FormatNumResult(s.mean, 14, 3) + FormatNumResult(s.sd, 14, 3);
    if (LogisticOption) {
      if (c == 1) AdjBase.assign(k + 2, 1.0);
      const double cm = s.mean;
      AdjBase[c] = c == 1 || cm < 1000 ? 1 : cm < 10000 ? 1000 : cm < 100000 ? 10000 : cm < 1000000 ? 100000 : 1000000;
    }
  }
}

}  // namespace

void ArrayData() {
  Stats1::Error1 = false;
  Stats1::DecimalAdjust = 0;
  if (ChartsModule::CreateChart) {
    Stats1::DCY = ChartsModule::DCY1;
    Stats1::DCX = ChartsModule::DCX1;
  }
  const std::size_t k = ReadIndependentVariables();
  CaseMatrix& m = Cases();
  m.rows.clear();
  m.y.clear();
  m.summary.clear();
  m.x.resize(k);
  for (auto& col : m.x) col.clear();
  const ModelColumns columns = MarkCases(m, k);
  LayCases(m, columns, k);
  const long double sum = GatherAndSummarise(m, columns, k);
  const std::size_t n = m.rows.size();
  OLSrow = static_cast<double>(n);
  if (n < 2) {
    Stats1::Error1 = true;
    OLSNrow = OLSrow;
    OLSNcol = static_cast<double>(k);
    return;
  }
  OLSCol = static_cast<double>(k + 2);
  const long double mean = sum / static_cast<long double>(n);
  if (mean < 1) Stats1::DecimalAdjust = 1;
  m.yName = Stats1::NameOf(Stats1::DCY);
  m.xNames.clear();
  for (std::size_t j = 1; j <= k; ++j) m.xNames.push_back(Stats1::NameOf(IVListArray[j]));
  WriteSummaryText(m, k);
  OLSNrow = OLSrow;
  OLSNcol = OLSCol - 2;
}

// ---- Least squares ------------------------------------------------------------------

void OLS() {
  LogisticOption = false;
  Stats1::Error1 = false;
  ArrayData();
  const std::string yName = YName();
  const bool chart = ChartsModule::CreateChart;
  std::string message;
  const std::size_t k = K();
  const double n = OLSNrow;
  if (Stats1::Error1) {
    message = TooFewMessage(yName, "two");
  } else {
    BetaRun = false;
    ncol = static_cast<double>(k + 1);
    nrow = n;
    if (k == 0) {
      message = NoPredictorMessage(yName);
    } else if (static_cast<double>(k + 1) >= n) {
      message = TooManyTermsMessage(yName);
    } else {
      const CaseMatrix& m = Cases();
      const stats::RegressionDesign& d = CaseDesign(WithConstant());
      stats::LinearFit& fit = OlsFit();
      fit = stats::FitLeastSquares(d);
      if (fit.status != stats::FitStatus::Ok) {
        message = SingularMessage(yName);
      } else {
        TSS2 = fit.tss;
        varname.assign(k + 2, std::string());
        varname[1] = "Constant";
        for (std::size_t j = 0; j < k; ++j) varname[j + 2] = m.xNames[j];
        ResizeCoefficients(k + 1);
        const std::size_t off = d.constant ? 1 : 2, p = d.Terms();
        for (std::size_t a = 0; a < p; ++a) {
          coef[a + off] = fit.coef[a];
          for (std::size_t b = 0; b < p; ++b)
            UTU(static_cast<std::int64_t>(a + off), static_cast<std::int64_t>(b + off)) = fit.cov[a * p + b];
        }
        SSE = fit.sse;
        MSE = fit.mse;
        converge();
        OLSBeta();
        ResidCoef = coef;
      }
    }
    if (!message.empty()) Stats1::Error1 = true;
  }
  EmptyCoefficients();
  if (!chart && Stats1::Error1) Stats1::Refuse("Regression", message);
}

void OLSBeta() {
  coefBeta.assign(static_cast<std::size_t>(ncol) + 1, 0.0);
  if (WithConstant()) {
    std::vector<double> sds;
    for (const stats::ColumnSummary& c : Cases().summary) sds.push_back(c.sd);
    const std::vector<double> beta = stats::BetaWeights(Design(), OlsFit(), sds);
    for (std::size_t j = 0; j < beta.size(); ++j) coefBeta[j + 2] = beta[j];
  }
  BetaRun = true;
  converge();
}

void converge() {
  const std::string yName = YName();
  Stats1::DecimalAdjust = MSE < 0.1 ? 1 : 0;
  const std::size_t last = static_cast<std::size_t>(ncol), first = WithConstant() ? 1 : 2;
  if (!BetaRun) {
    // The fit's standard errors, taken from parts that stay in range where the
    // covariance and the mean square of data near the double range do not.
    const std::vector<double>& se = OlsFit().se;
    se2.assign(last + 1, 0.0);
    for (std::size_t i = first; i <= last && i - first < se.size(); ++i) se2[i] = se[i - first];
    return;
  }
  const bool constant = WithConstant();
  const stats::LinearSummary sum = stats::Summarize(Design(), OlsFit());
  const double k = static_cast<double>(K());
  const double n = nrow;
  const double residualDf = constant ? n - k - 1 : n - k;
  const double totalDf = constant ? n - 1 : n;
  RSS = TSS2 - SSE;
  const double regressionMS = RSS / k;
  const double f = sum.f;
  double pF = sum.pF;
  if (pF < 0.0001) pF = 0.0001;
  const double rsq = sum.rsq, adj = sum.adjRsq;
  const stats::LinearFit& fit = OlsFit();
  const double seEst = fit.yScale * std::sqrt(fit.unitSse / fit.residualDf);

  std::string s;
  s += k == 1 ? StringChr(29, "-") + " Simple OLS Regression " + StringChr(30, "-")
              : StringChr(28, "-") + " Multiple OLS Regression " + StringChr(29, "-");
  s += kEol;
  const std::string controlCaption = ProcedureText::ControlCondition(true);
  if (Stats1::DCZ > 0) s += "Controlling for " + controlCaption + kEol + kEol;
  const std::string noConstant = constant ? "" : "  [No Constant in Equation]";
  const std::string explanatory = ExplanatoryEquation(yName, first);
  s += kEol + kEol + "Explanatory Model" + noConstant + kEol + kEol + explanatory + " + e" + kEol;
  s += kEol + kEol + SumOutArray[0] + kEol;
  for (std::size_t i = 1; i <= last; ++i)
    s += ProcedureText::NameColumn(i == 1 ? yName : varname[i], 10) + (i < SumOutArray.size() ? SumOutArray[i] : "") + kEol;
  const std::string rule = StringChr(82, "-");
  s += kEol + kEol + "Model Fit Statistics" + kEol + kEol;
  s += FormatLabelB4("Cases(n)", 13) + FormatLabelB4("R Square", 18) + FormatLabelB4("Adj Rsq", 18) +
       FormatLabelB4("SE Est.", 19) + kEol + rule + kEol;
  s += FormatNumResult(n, 13, 0) + FormatNumResult(rsq, 18, 3) + FormatNumResult(adj, 18, 3) +
       FormatNumResult(seEst, 19, 3) + kEol + kEol + kEol;
  s += "ANOVA Statistics" + kEol + kEol;
  s += FormatLabelB4("Sum of Sqs", 32) + FormatLabelB4("df", 8) + FormatLabelB4("Mean Sq", 20) + FormatLabelB4("F", 11) +
       FormatLabelB4("p < ", 11) + kEol + rule + kEol;
  s += FormatLabelB4("Regression", 12) + FormatNumResult1(RSS, 20, 3) + FormatNumResult(k, 8, 0) +
       FormatNumResult1(regressionMS, 20, 3) + FormatNumResult(f, 11, 3) + Tools1::PLessShown(Tools1::FormatP(pF, 10, 4)) + kEol;
  s += FormatLabelB4("Residual", 12) + FormatNumResult1(SSE, 20, 3) + FormatNumResult(residualDf, 8, 0) +
       FormatNumResult1(MSE, 20, 3) + kEol;
  s += FormatLabelB4("Total", 12) + FormatNumResult1(TSS2, 20, 3) + FormatNumResult(totalDf, 8, 0) + kEol + kEol +
       kEol;
  s += "Coefficients" + kEol + kEol;
  s += FormatLabel("Variable", 12) + FormatLabelB4("b Coeff.", 17) + FormatLabelB4("std. error", 15) +
       (constant ? FormatLabelB4("BetaWgt", 15) : "") + FormatLabelB4("t", 11) +
       FormatLabelB4(TranslationStatTerms::StatPLessThan(""), 11) + kEol + StringChr(constant ? 82 : 67, "-") + kEol;
  std::string grid = yName + " = ";
  for (std::size_t i = first; i <= last; ++i) {
    s += ProcedureText::NameColumn(varname[i], 12) + FormatNumResult(coef[i], 17, 5);
    if (i == first) ChartsModule::CMOLSa = coef[i];
    else ChartsModule::CMOLSb = coef[i];
    s += FormatNumResult(se2[i], 15, 5);
    if (i == 1) s += Space(15);
    else if (constant) s += FormatNumResult(coefBeta[i], 15, 5);
    // No t without a standard error above 0, and no p without a t.
    const double t = se2[i] > 0 ? coef[i] / se2[i] : NAN;
    double pt = std::isfinite(t) ? Distributions::TDIST(residualDf, t) : NAN;
    if (pt < 0.0001) pt = 0.0001;
    s += std::isfinite(t) ? FormatNumResult(t, 11, 3) + Tools1::FormatP(pt, 11, 4)
                          : FormatLabelB4("NA", 11) + FormatLabelB4("NA", 11);
    const std::string mark = pt <= 0.05 ? "*" : "";
    grid += (i > first ? " + " : "") + Coefficient(coef[i], "-#.000") + "(" + Text::Trim(varname[i]) + ")" + mark;
    s += kEol;
  }
  if (ChartsModule::CreateChart) return;
  std::string estimated = yName + " = ";
  double threshold = 65;
  const std::size_t indent = Text::Len(yName) + 3 + Text::Len(FormatNumResult(coef[1], 10, 3));
  for (std::size_t i = first; i <= last; ++i) {
    const std::string term = i == 1 ? Coefficient(coef[1], "-#.000")
                                    : (i > first ? " + " : "") + Coefficient(coef[i], "-#.000") + "(" +
                                          Text::Trim(varname[i]) + ")";
    AddTerm(estimated, term, threshold, indent);
  }
  s += kEol + kEol + "Estimated Model" + noConstant + kEol + kEol + estimated + kEol + kEol;

  Stats1::ProcedureResult result = Stats1::ProcedureResult::Report(std::move(s), yName, "na");
  ExploreOls = Masked(adj, "0.000") + kEol + Masked(rsq, "0.000") + kEol + Masked(pF, "0.000") + kEol +
               Masked(f, "0.000");
  result.rows = [&](ui::ListBox& g) { ModelRows(g, controlCaption, Masked(adj, "0.000"), grid); };
  std::string title = explanatory;
  if (const auto at = title.find(kEol); at != std::string::npos) title.erase(at, kEol.size());
  Chart11::ChartTitleX = title;
  // The fit's saved columns follow its filed report, ahead of the residual histogram kept
  // with its row.
  result.rowChart = [] {
    CreateResid();
    ExploreResid();
  };
  Stats1::FinishCall(result);
}

void CreateResid() {
  const bool residuals = MainWindow::CheckBox1.Value(), predicted = MainWindow::CheckBox2.Value();
  if (!residuals && !predicted) return;
  const ValueFormat fmt(MainWindow::ComboBox1.Text());
  std::vector<double> fitted, residual;
  stats::FittedValues(Design(), OlsFit(), predicted ? &fitted : nullptr, residuals ? &residual : nullptr);
  const std::string yName = YName();
  if (predicted) SaveColumn("P-" + yName, fitted, fmt);
  if (residuals) SaveColumn("R-" + yName, residual, fmt);
  Tools1::DataRefresh();
  MainWindow::Status1.SetText(TranslationMainWindow::MainLabelStatus11(""));
  MainWindow::Status3.SetText(Text::NumStr(Stats1::Vars) + " " + TranslationMainWindow::MainLabelStatus31(""));
}

void ExploreResid() {
  std::vector<double> res;
  stats::FittedValues(Design(), OlsFit(), nullptr, &res);
  // The least and the largest residual in four lanes, without a branch on each value. The
  // lanes can part from one loop's figures only on values that compare equal but differ,
  // 0 and -0, so a 0 is found again by that loop.
  double lows[4] = {INFINITY, INFINITY, INFINITY, INFINITY}, highs[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
  std::size_t i = 0;
  for (; i + 4 <= res.size(); i += 4)
    for (std::size_t k = 0; k < 4; ++k) {
      lows[k] = std::min(lows[k], res[i + k]);
      highs[k] = std::max(highs[k], res[i + k]);
    }
  for (; i < res.size(); ++i) {
    lows[0] = std::min(lows[0], res[i]);
    highs[0] = std::max(highs[0], res[i]);
  }
  double lo = std::min({lows[0], lows[1], lows[2], lows[3]}), hi = std::max({highs[0], highs[1], highs[2], highs[3]});
  if (lo == 0 || hi == 0) {
    lo = INFINITY;
    hi = -INFINITY;
    for (double r : res) {
      lo = std::min(lo, r);
      hi = std::max(hi, r);
    }
  }
  const double n = static_cast<double>(res.size());
  MainWindow::ExploreOut3.SetText(kEol + kEol + ExploreOls + kEol + Masked(lo, "-0.000") + kEol +
                                  Masked(hi, "-0.000") + kEol + FormatMasked(n, "###,###"));
  Stats1::ExploreHistogram(res, {}, lo, hi, n, "Residuals");
}

// ---- Logistic regression --------------------------------------------------------------

void Logistic() {
  LogisticOption = true;
  ArrayData();
  BetaRun = false;
  for (auto* v : {&ResidCoef, &coef, &U}) v->assign(1, 0.0);
  UTU.Redim(0, 0);
  const std::size_t k = K(), m = k + 1;
  const double n = OLSNrow;
  ncol = static_cast<double>(m);
  nrow = n;
  const std::string yName = YName();
  const CaseMatrix& cm = Cases();
  std::string message;
  Pi0 = Pi1 = 0;
  if (n >= 2)
    for (double v : cm.yValues) (v == 1 ? Pi1 : Pi0) += 1;
  if (n < 5) {
    message = TooFewMessage(yName, "five");
  } else if (k == 0) {
    message = NoPredictorMessage(yName);
  } else if (static_cast<double>(m) >= n) {
    message = TooManyTermsMessage(yName);
  } else if (Pi0 < static_cast<double>(m) || Pi1 < static_cast<double>(m)) {
    auto count = [](double v) { return FormatNumResult(v, 6, 0); };
    message = "Logistic Regression Comparison for Y = " + yName + kEol + kEol +
              "Logistic regression assumes that the dependent" + kEol +
              "variable will be coded 1 for the response of " + kEol +
              "interest and the base comparison group will be" + kEol + "coded as 0." + kEol + kEol +
              "There must also be at least k + 1 observations" + kEol +
              "in both the 1 and the 0 group.  See below: " + kEol + kEol + "k + 1: " +
              count(static_cast<double>(m)) + "  (Minimum Obs required in each group)" + kEol + "Y = 1: " +
              count(Pi1) + "  Obs" + kEol + "Y = 0: " + count(Pi0) + "  Obs" + kEol;
    if (OtherY > 0) message += "Other: " + count(OtherY) + "  Obs (left out)" + kEol;
    message += kEol + "Run frequencies on the dependent variable to check its properties." + kEol + kEol;
  } else {
    const stats::LogisticFit& fit = LogitFit() = stats::FitLogistic(CaseDesign(true));
    const std::string heading = "Logistic Regression Comparison for Y = " + yName + kEol + kEol;
    switch (fit.status) {
      case stats::FitStatus::Separated:
        message = heading + "The explanatory variables separate the cases with Y = 0 from" + kEol +
                  "those with Y = 1 (completely or almost), so the estimates grow" + kEol +
                  "without bound and no model can be fitted. Leave out the variable" + kEol +
                  "that predicts the outcome exactly." + kEol + kEol;
        break;
      case stats::FitStatus::NotConverged:
        message = heading + "The fit did not converge: the likelihood was still changing" + kEol + "after " +
                  std::to_string(fit.iterations) + " iterations. No model is reported." + kEol + kEol;
        break;
      case stats::FitStatus::Singular: message = SingularMessage(yName); break;
      case stats::FitStatus::Ok: {
        varname.assign(m + 1, std::string());
        varname[1] = "Constant";
        for (std::size_t j = 0; j < k; ++j) varname[j + 2] = cm.xNames[j];
        ResizeCoefficients(m);
        // The module keeps the coefficients of the columns divided by their divisors.
        for (std::size_t a = 0; a < m; ++a) {
          coef[a + 1] = fit.coef[a] * AdjBase[a + 1];
          se2[a + 1] = fit.se[a] * AdjBase[a + 1];
          for (std::size_t b = 0; b < m; ++b)
            UTU(static_cast<std::int64_t>(a + 1), static_cast<std::int64_t>(b + 1)) =
                fit.cov[a * m + b] * AdjBase[a + 1] * AdjBase[b + 1];
        }
        MSE = 1;
        Log0 = fit.log0;
        Log1 = fit.log1;
        LogIter = fit.iterations + 2;
        ResidCoef.assign(m + 1, 0.0);
        converge2();
        break;
      }
    }
  }
  if (!message.empty() && OtherY > 0 && message.find("(left out)") == std::string::npos)
    message += "Cases left out because Y is neither 0 nor 1: " + Text::NumStr(OtherY) + kEol + kEol;
  if (!message.empty()) Stats1::Refuse("Logistic", message);
  Stats1::Error1 = false;
}

void converge2() {
  const std::size_t m = static_cast<std::size_t>(ncol);
  const double n = OLSNrow;
  const std::string yName = YName();
  auto b = [](std::size_t i) { return coef[i] / AdjBase[i]; };
  const std::vector<double>& se = se2;  // the fit's, in the module's units as coef
  const double total = Pi0 + Pi1;
  const double coxSnell = 1 - std::exp(2 * (Log1 / 2 - Log0 / 2) / n);
  const double mcFadden = 1 - Log1 / Log0;
  const double chi = Log0 - Log1;
  const double pModel = Distributions::XDIST(static_cast<double>(m) - 1, chi);

  std::string s = StringChr(30, "-") + " Logistic Regression " + StringChr(31, "-") + kEol + kEol + kEol;
  const std::string controlCaption = ProcedureText::ControlCondition(true);
  if (Stats1::DCZ > 0) s += "Controlling for " + controlCaption + kEol + kEol;
  s += "Dependent Y: " + yName + kEol + kEol;
  s += "Cases with Y=0: " + FormatNumResult(Pi0, 5, 0) + FormatNumResult(Pi0 / total * 100, 10, 2) + "%" + kEol;
  s += "Cases with Y=1: " + FormatNumResult(Pi1, 5, 0) + FormatNumResult(Pi1 / total * 100, 10, 2) + "%" + kEol;
  s += "Total Cases:    " + FormatNumResult(total, 5, 0) + kEol;
  if (OtherY > 0) s += "Left out (Y not 0 or 1): " + Text::NumStr(OtherY) + kEol;
  s += kEol + kEol + "Explanatory Model" + kEol + kEol + ExplanatoryEquation(yName, 1) + " + e" + kEol + kEol + kEol;
  s += SumOutArray[0] + kEol;
  for (std::size_t i = 1; i <= m; ++i)
    s += ProcedureText::NameColumn(i == 1 ? yName : varname[i], 10) + (i < SumOutArray.size() ? SumOutArray[i] : "") + kEol;
  s += kEol + kEol + "Model Fit Statistics" + kEol + kEol;
  s += "Initial -2 Log Likelihood " + FormatNumResult1(Log0, 12, 3) + kEol;
  s += "Model -2 Log Likelihood   " + FormatNumResult1(Log1, 12, 3) + "    Iteration (" +
       Text::NumStr(std::trunc(LogIter - 2)) + ")" + kEol;
  s += "Cox + Snell Rsq           " + FormatNumResult1(coxSnell, 12, 3) + kEol;
  s += "McFadden Rsq              " + FormatNumResult1(mcFadden, 12, 3) + kEol;
  s += "Model Chi-Square          " + FormatNumResult1(chi, 12, 3) + "    df " +
       Text::NumStr(static_cast<double>(m) - 1) + "    p< " + Tools1::PLessShown(Masked(pModel, "0.0000")) + kEol + kEol + kEol;
  s += "Coefficients" + kEol + kEol;
  s += FormatLabel("Variable", 20) + FormatLabel("b Coeff.", 17) + FormatLabel("SE", 11) + FormatLabel("Wald", 13) +
       FormatLabel(TranslationStatTerms::StatPLessThan(""), 11) + FormatLabel("OR", 10) + kEol;
  const std::string rule = StringChr(75, "-");
  s += rule + kEol;
  std::string grid = yName + " = ";
  for (std::size_t i = 1; i <= m; ++i) {
    // No Wald statistic without a standard error above 0, and no p without it.
    const bool hasSe = i < se.size() && se[i] > 0 && std::isfinite(se[i]);
    const double wald = hasSe ? std::pow(coef[i] / se[i], 2) : NAN;
    const double pw = std::isfinite(wald) ? Distributions::XDIST(1, wald) : NAN;
    s += ProcedureText::NameColumn(varname[i], 12) + FormatNumResult1(b(i), 15, 4) +
         (hasSe ? FormatNumResult1(se[i] / AdjBase[i], 12, 4) : FormatLabelB4("NA", 12)) +
         (std::isfinite(wald) ? FormatNumResult(wald, 13, 4) : FormatLabelB4("NA", 13)) +
         (std::isfinite(pw) ? Tools1::FormatP(pw, 12, 4) : FormatLabelB4("NA", 12));
    if (i >= 2) s += FormatNumResult1(std::exp(b(i)), 11, 4);
    s += kEol;
    if (hasSe)
      grid += (i > 1 ? " + " : "") + Coefficient(b(i), "-#.######") + "(" + Text::Trim(varname[i]) + ")" +
              (pw <= 0.05 ? "*" : "");
  }
  s += rule + kEol + kEol + kEol + "Estimated Model" + kEol + kEol;
  std::string estimated = yName + " = ";
  double threshold = 65;
  const std::size_t indent = Text::Len(FormatNumResult1(b(1), 7, 4)) + Text::Len(yName) + 3;
  for (std::size_t i = 1; i <= m; ++i) {
    ResidCoef[i] = b(i);
    const std::string term =
        i == 1 ? Coefficient(b(1), "-#.######") : " + " + Coefficient(b(i), "-#.######") + "(" + Text::Trim(varname[i]) + ")";
    AddTerm(estimated, term, threshold, indent);
  }
  s += estimated + CreatePI() + kEol + kEol;
  AdjBase.assign(1, 0.0);
  s += kEol + kEol + kEol;
  Stats1::ProcedureResult result = Stats1::ProcedureResult::Report(std::move(s), yName, "na");
  result.rows = [&](ui::ListBox& g) { ModelRows(g, controlCaption, Masked(coxSnell, "0.0000"), grid); };
  Stats1::FinishCall(result);
}

std::string CreatePI() {
  const char sep = Stats1::DecimalChar();
  CutPoint = Text::Val(Text::Trim(MainWindow::OpBox1.Text()), sep);
  const std::string cutText = FormatMasked(CutPoint, "0.00");
  const ValueFormat fmt(MainWindow::ComboBox1.Text());
  const bool save = MainWindow::CheckBox1.Value();
  const CaseMatrix& m = Cases();
  double table[2][2] = {{0, 0}, {0, 0}};
  // The fit's own, which a run needs no more once they are shown or saved.
  std::vector<double> prob = std::move(LogitFit().fitted);
  for (std::size_t i = 0; i < prob.size(); ++i) {
    const int predicted = prob[i] < CutPoint ? 0 : 1;
    if (m.yValues[i] == 0 || m.yValues[i] == 1) table[m.yValues[i] == 1 ? 1 : 0][predicted] += 1;
  }
  if (save && !ChartsModule::CreateChart) {
    SaveColumn("P-" + YName(), prob, fmt);
    Tools1::DataRefresh();
  }
  auto pct = [](double a, double whole) { return Masked(a / whole * 100, "0.00"); };
  const double all = table[0][0] + table[0][1] + table[1][0] + table[1][1];
  auto cell = [](double v) { return FormatLabelB4(Text::NumStr(v), 10); };
  const std::string rule = "             +" + StringChr(11, "-") + "+" + StringChr(11, "-") + "+";
  std::string s = kEol + kEol + "Classification Table (" + cutText + " cutpoint)" + kEol + kEol + kEol;
  s += FormatLabelB4("Predicted Y", 31) + kEol;
  s += "Observed Y          0" + FormatLabelB4("1", 11) + "       % Correct" + kEol;
  s += rule + kEol;
  s += "         0   |" + cell(table[0][0]) + " |" + cell(table[0][1]) + " |" +
       FormatLabelB4(pct(table[0][0], table[0][0] + table[0][1]), 10) + kEol;
  s += rule + kEol;
  s += "         1   |" + cell(table[1][0]) + " |" + cell(table[1][1]) + " |" +
       FormatLabelB4(pct(table[1][1], table[1][0] + table[1][1]), 10) + kEol;
  s += rule + StringChr(10, "-") + kEol;
  s += "                                Total " + FormatLabelB4(pct(table[0][0] + table[1][1], all), 10) + kEol + kEol;
  return s;
}

void InstallProcedures() {
  Stats1::Procedures.OLS = OLS;
  Stats1::Procedures.Logistic = Logistic;
}

}  // namespace Multivariate

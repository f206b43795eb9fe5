// Descriptive statistics (procedures 2, 10 and 13): the usable cases of one variable,
// overall or in one category of a grouping variable; the report or the group summary
// table; the z-score column; the Explore row, sample statistics and histogram.
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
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
#include "procedures/ByGroupCases.h"
#include "procedures/CaseScratch.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/DescriptivesAhead.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "procedures/Procedures.h"
#include "stats/Categories.h"
#include "stats/Descriptives.h"
#include "stats/Distributions.h"
#include "stats/Histogram.h"
#include "stats/Median.h"
#include "texts/TranslationStatTerms.h"

namespace Stats1 {

namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatNumResult;
using Tools1::FormatNumResult1;
using Tools1::Space;
using Tools1::StringChr;

// The usable cases of one call and what is computed from them.
struct Call {
  // Scratch shared with the other procedures (weights: empty in an unweighted run).
  std::vector<double>& values = CaseNumbers(1);
  std::vector<double>& weights = CaseNumbers(0);
  // The values (and weights) the call is computed from: the lists above, or the cases a
  // by-group run gathered for the call, read where they lie.
  std::span<const double> x, w;
  stats::Descriptives d;
  std::string groupCaption;  // "<group> = <category>" in a per-category call
  bool perCategory = false;
  bool single = false;  // one case kept: no spread to show
  double missing = 0;   // the cases the call leaves out, as its passes count them
  // The values are those a by-group run gathered: numbers (finite) with usable weights.
  bool kept = false;
  // Their figures, where the run found them with those of the other categories.
  const stats::Descriptives* described = nullptr;
};

// The t quantile of the confidence interval.
double T975(double df) { return Distributions::tcv95(df); }

// A call for one category of a grouping variable.
bool PerCategoryCall() { return Ek > 0 && DCX > 0; }

// A by-group call's cases as the run gathered them for all its calls.
void Take(Call& c, const GroupCallCases& cases) {
  c.x = cases.x;
  c.w = cases.w;
  c.missing = cases.missing;
  c.kept = cases.kept;
  c.described = cases.described;
}

// The usable cases of DCY: not missing and numeric, within the control condition and the
// filter, with a usable weight in a weighted run; in a by-group run with a grouping value
// that is not missing (and is the call's category). Counts the cases it leaves out.
void CollectCases(Call& c) {
  const bool weighted = DCW > 0;
  const bool totalCall = Tools1::SuppressTotal && DCX > 0 && !ChartsModule::CreateChart;
  if (totalCall) {
    // Every case with a grouping value, in case order: the cases the categories shared,
    // read where their calls gathered them.
    if (GroupCallCases shared; TotalCallCases(shared)) {
      Take(c, shared);
      return;
    }
    const GroupedCases& cases = CollectGroupedCases(DCY, DCX, DCW);
    c.values.assign(cases.values.begin(), cases.values.end());
    c.weights.assign(cases.weights.begin(), cases.weights.end());
    c.missing = cases.missing;
    c.x = c.values;
    c.w = c.weights;
    return;
  }
  if (c.perCategory) {
    Take(c, CategoryCallCases(Text::Trim(EXPL)));
    return;
  }
  const OneColumnPass pass(DCY, true, DCW);
  c.values.reserve(pass.Rows());
  if (weighted) c.weights.reserve(c.values.capacity());
  c.missing = pass.Gather(c.values, c.weights);
  c.x = c.values;
  c.w = c.weights;
}

std::string SamplingBox(const std::string& eol) {
  const std::string rule = " " + StringChr(53, "-");
  const std::string empty = "|" + Space(53) + "|";
  std::string s = rule + eol;
  s += "| Results of Random Sampling                          |" + eol;
  s += empty + eol;
  s += "| Variable Randomized:" + FormatLabelB4(SimText, 15) + Space(17) + "|" + eol;
  s += "| Size of Each Sample:" + FormatNumResult(SampleSize, 15, 0) + Space(17) + "|" + eol;
  s += "| Number of Random Samples:" + FormatNumResult(N, 10, 0) + Space(17) + "|" + eol;
  s += empty + eol;
  s += "| This is the mean of means produced from repeated    |" + eol;
  s += "| random samples of the same sample size. The         |" + eol;
  s += "| horizontal bar chart represents the distribution of |" + eol;
  s += "| means. Click the Data tab to view the data for each |" + eol;
  s += "| sample.                                             |" + eol;
  s += rule + eol + eol + eol;
  return s;
}

std::string Report(const Call& c, const std::string& ctlHeading, const std::string& histText,
                   const std::string& eol) {
  const stats::Descriptives& d = c.d;
  std::string s;
  if (StatProc == 10) s += SamplingBox(eol);
  s += ctlHeading;
  s += (DCW > 0 ? "Descriptive Statistics - Weighted by " + NameOf(DCW) : std::string("Descriptive Statistics")) +
       eol + eol;
  s += "Variable: " + VarName2 + Space(5) + VarLabel + eol;
  s += StringChr(79, "-") + eol;
  auto left = [](const char* label, double v) { return std::string(label) + FormatNumResult1(v, 16, 4) + Space(5); };
  auto right = [](const char* label, double v) { return std::string(label) + FormatNumResult(v, 19, 4); };
  s += "Count                " + FormatNumResult(N, 11, 0) + Space(10) + right("Pop Var           ", d.popVar) + eol;
  s += left("Sum                  ", d.sum) + right("Sam Var           ", d.samVar) + eol;
  s += left("Mean                 ", d.mean) + right("Pop Std           ", d.popStd) + eol;
  s += left("Median               ", d.median) + right("Sam Std           ", d.samStd) + eol;
  s += left("Min                  ", d.min) + right("Std Error         ", d.stdError) + eol;
  s += left("Max                  ", d.max) + right("CV%               ", d.cvPercent) + eol;
  s += left("Range                ", d.range) + right("95% CI (+/-)      ", d.ciHalfWidth) + eol;
  // No t test without a spread to divide by or with no degree of freedom (one value, or
  // values all equal to 0); an infinite t (equal values other than 0) has its floor p.
  const bool tTest = d.df > 0 && !std::isnan(d.tValue);
  s += left("Skewness             ", d.skewness) +
       (tTest ? "t-test(mu=0)  |p<|" + Tools1::FormatP(Tprob, 19, 4) : "t-test(mu=0)  |p<|" + FormatLabelB4("NA", 19)) + eol;
  s += left("Kurtosis             ", d.kurtosis);
  if (MainWindow::CheckBox3.Value()) s += "Root Mean Sq         " + FormatNumResult1(d.rootMeanSq, 16, 4);
  s += eol + StringChr(79, "-") + eol + eol;
  s += "Missing Cases  " + FormatNumResult(c.missing, 9, 0) + eol;
  if (c.perCategory) {
    Tools1::LabelData(DCX);
    s = "Controlling for " + NameOf(DCX) + " = " + Tools1::LabelRead(EXPL) + eol + s;
  }
  return s + eol + eol + histText + eol;
}

// One line of the group summary table; the table is the report of the closing call.
void GroupSummaryLine(const Call& c, const std::string& ctlHeading, const std::string& decimalsChoice,
                      const std::string& eol, ProcedureResult& result) {
  const stats::Descriptives& d = c.d;
  const double dec = decimalsChoice == "Auto" ? 4 : Text::Val(decimalsChoice, DecimalChar());
  if (!Tools1::SuppressTotal) {
    Tools1::LabelData(DCX);
    Tools1::SuppressTxt += FormatLabel(Tools1::LabelRead(EXPL), 13);
  } else {
    Tools1::SuppressTxtAll = FormatLabel("All", 13);
  }
  const std::string dash = FormatLabelB4("--", 17);
  if (!Tools1::OpCount) {
    // The count keeps no decimals, whatever the extra-decimals request.
    const double adjust = DecimalAdjust;
    DecimalAdjust = 0;
    Tools1::SuppressTxt += FormatNumResult(N, 13, 0);
    DecimalAdjust = adjust;
  }
  if (!Tools1::OpSum) Tools1::SuppressTxt += FormatNumResult(d.sum, 19, dec);
  if (!Tools1::OpMean) Tools1::SuppressTxt += FormatNumResult(d.mean, 17, dec);
  if (!Tools1::OpMedian) Tools1::SuppressTxt += FormatNumResult(d.median, 17, dec);
  if (!Tools1::OpStd) Tools1::SuppressTxt += c.single ? dash : FormatNumResult(d.samStd, 17, dec);
  if (!Tools1::SuppressTotal) {
    Tools1::SuppressTxtTmp += Tools1::SuppressTxt + eol;
    Tools1::SuppressTxt.clear();
  } else {
    Tools1::SuppressTxtAll += Tools1::SuppressTxt;
    Tools1::SuppressTxt.clear();
  }
  if (!Tools1::SuppressEnd) return;

  const std::string groupName = NameOf(DCX);
  std::string heading = FormatLabel(groupName, 13);
  double w = 13;
  auto column = [&](bool left_out, const std::string& title, double width) {
    if (left_out) return;
    heading += FormatLabelB4(title, width);
    w += width;
  };
  column(Tools1::OpCount, TranslationStatTerms::StatCount(""), 13);
  column(Tools1::OpSum, "Sum", 19);
  column(Tools1::OpMean, "Mean", 17);
  column(Tools1::OpMedian, "Median", 17);
  column(Tools1::OpStd, "Std. Dev.", 17);
  const std::string rule = StringChr(w, "-");
  result = ProcedureResult::Report(ctlHeading + "Mean " + VarName2 + " by " + groupName + eol + eol + heading + eol +
                                       rule + eol + Tools1::SuppressTxtTmp + rule + eol + Tools1::SuppressTxtAll,
                                   VarName2, groupName);
  Tools1::SuppressTxt.clear();
  Tools1::SuppressTxtAll.clear();
  Tools1::SuppressTxtTmp.clear();
}

// The z-scores are saved once per variable: in a by-group run by the closing call of
// the first grouping variable, over all its cases.
bool SavesZScores() {
  if (!MainWindow::CheckBox1.Value()) return false;
  if (StatProc != 13 || MainWindow::IVList.ListCount() < 1) return true;
  return Tools1::SuppressTotal && DCX == Text::Val(MainWindow::IVList.Cell(0, 1));
}

// The call's Explore row (and the control row ahead of it), the figures beside the chart
// and the chart's title; returns the row's caption.
std::string ExploreOutput(Call& c, const std::string& ctlCaption, const std::string& decimalsChoice, bool fullRun,
                          const std::string& eol, ProcedureResult& result) {
  const stats::Descriptives& d = c.d;
  if (fullRun) {
    const std::string m = Tools1::DecimalSet(d.mean);
    MainWindow::ExploreOut3.SetText(eol + eol + Tools1::FigureMasked(d.min, m) + eol + Tools1::FigureMasked(d.max, m) + eol +
                                    Tools1::FigureMasked(d.samVar, m) + eol + Tools1::FigureMasked(d.samStd, m) + eol +
                                    Tools1::FigureMasked(d.stdError, m) + eol + Tools1::FigureMasked(d.mean - d.ciHalfWidth, m) +
                                    eol + Tools1::FigureMasked(d.mean + d.ciHalfWidth, m));
  }
  std::string caption = VarName2;
  if (c.perCategory) {
    Tools1::LabelData(DCX);
    caption = VarName2 + " by " + Text::Trim(NameOf(DCX)) + " = " + Tools1::LabelRead(EXPL);
  }
  std::string valueMask = Tools1::DecimalSet(d.mean), halfMask = Tools1::DecimalSet(d.ciHalfWidth);
  if (StatProc == 13 && decimalsChoice != "Auto") {
    valueMask = Tools1::DecimalSet2(decimalsChoice, d.mean);
    halfMask = Tools1::DecimalSet2(decimalsChoice, d.ciHalfWidth);
  }
  if (StatProc != 13) {
    if (DCZ > 0) result.controlRows.push_back(ctlCaption);
  } else if (Tools1::SuppressStart) {
    if (DCZ > 0) result.controlRows.push_back(ctlCaption);
    Tools1::SuppressStart = false;
  }
  const bool totalCall = StatProc == 13 && Tools1::SuppressTotal && DCX > 0;
  // The row's cells from column 1. The grid shows fewer decimals than the report: a figure
  // on a half of its last place keeps the half the report shows.
  const auto figure = [](double v, const std::string& mask) { return Tools1::FigureMasked(v, Tools1::MaskKeepingHalf(v, mask)); };
  std::vector<std::string> cells;
  if (!Tools1::OpMean) cells.push_back(figure(d.mean, valueMask));
  if (!Tools1::OpMedian) cells.push_back(figure(d.median, valueMask));
  if (!Tools1::OpStd) cells.push_back(c.single ? "--" : figure(d.samStd, valueMask));
  if (!Tools1::OpCount) cells.push_back(Tools1::FigureMasked(N, "###,###"));
  if (!Tools1::SuppressOut) cells.push_back(c.single ? "--" : figure(d.ciHalfWidth, halfMask));
  if (Tools1::SuppressOut && !Tools1::OpSum) cells.push_back(figure(d.sum, "###,###"));
  const int ruled = totalCall ? (Tools1::SuppressOut ? static_cast<int>(cells.size()) : 5) : -1;
  result.rows = [first = totalCall ? VarName2 + " by " + Text::Trim(NameOf(DCX)) + " = All" : caption,
                 cells = std::move(cells), ruled](ui::ListBox& grid) {
    grid.AddRow(first);
    const int r = grid.LastIndex();
    for (std::size_t k = 0; k < cells.size(); ++k) grid.SetCell(r, static_cast<int>(k + 1), cells[k]);
    for (int k = 0; k <= ruled; ++k) grid.SetCellBorderTop(r, k, ui::Border::ThinSolid);
    if (ruled >= 0) grid.AddRow(std::string());
  };
  Chart11::ChartTitleX = "Mean  " + Tools1::FigureMasked(d.mean, valueMask) + "        Median  " +
                         Tools1::FigureMasked(d.median, valueMask);
  return caption;
}

}  // namespace

void ProcDescriptive() {
  const std::string eol(OutputLog::EOL);
  Error1 = false;
  DecimalAdjust = 0;
  N = 0;
  const bool chart = ChartsModule::CreateChart;
  auto drawPreview = [] {
    if (MainWindow::Routines.Hist1) MainWindow::Routines.Hist1();
  };
  if (chart) {
    DCY = ChartsModule::DCY1;
    if (DCY == 0) return drawPreview();
  }

  // The arrays keep their memory between runs (and serve the other procedures too): a
  // pass over 500,000 cases then touches no fresh pages.
  static Call scratch;
  Call& c = scratch;
  c.values.clear();
  c.weights.clear();
  c.x = c.w = {};
  c.d = {};
  c.groupCaption.clear();
  c.perCategory = c.single = c.kept = false;
  c.described = nullptr;
  c.missing = 0;
  VarName2 = Text::Trim(NameOf(DCY));
  VarLabel = LabelOf(DCY);
  c.perCategory = PerCategoryCall();
  if (c.perCategory) c.groupCaption = Text::Trim(NameOf(DCX)) + " = " + EXPL;
  if (DCZ > 0) MissingDataZ(DCZ);
  if (DCX > 0) MissingDataX(DCX);
  MissingData(DCY);
  // A run over many variables may have computed this call's figures ahead.
  const DescribedCall* ahead = DescribedAhead(DCY);
  if (ahead) c.missing = ahead->missing;
  else CollectCases(c);

  if (ahead ? !ahead->any : c.x.empty()) {
    if (Tools1::ChartOn) Error1 = true;
    else Refuse("Descriptives",
                "Procedure Help - There must be at least" + eol + "one observation to run the procedure." + eol + eol);
    if (chart) drawPreview();
    return;
  }
  c.d = ahead         ? ahead->d
        : c.described ? *c.described
        : c.kept      ? stats::DescribeKept(c.x, c.w, T975)
                      : stats::Describe(c.x, c.w, T975);
  const stats::Descriptives& d = c.d;
  c.single = d.cases == 1;
  N = d.n;
  if (d.mean < 1) DecimalAdjust = 1;
  if (chart) {
    // The chart builder's histogram, titled by the variable and the control condition.
    std::string suffix;
    if (DCZ > 0) {
      Tools1::LabelData(DCZ);
      suffix = " by " + NameOf(DCZ) + " " + MainWindow::CtlOp1.Text() + " " +
               Tools1::LabelRead(MainWindow::CtlVal.Text());
    }
    ChartsModule::CMTitle1 = VarLabel.empty() ? VarName2 : VarLabel;
    ChartsModule::CMTitle = ChartsModule::CMTitle1 + suffix;
    ChartsModule::CMTitleX = VarName2;
    ChartsModule::ArrayHistogram(c.x, c.w, d.min, d.max, N, ChartsModule::CMTitle);
    return drawPreview();
  }
  const std::string histText =
      !MainWindow::CheckBox2.Value() ? std::string()
      : ahead                        ? ahead->histogram
                                     : stats::TextHistogram(c.x, c.w, d.min, d.max, DecimalAdjust == 1 ? 5 : 2, DecimalChar(), eol);

  const std::string ctlCaption = ProcedureText::ControlCondition(true);
  const std::string ctlHeading = DCZ > 0 ? "Controlling for " + ctlCaption + eol + eol : std::string();
  const std::string decimalsChoice = MainWindow::ComboBox1.Text();

  // The group summary needs a grouping variable to close its table; without one the run
  // writes the full report.
  const bool fullRun = !Tools1::SuppressOut || !(StatProc == 13 && MainWindow::IVList.ListCount() > 0);
  ProcedureResult result;
  result.kind = ProcedureResult::Kind::Rows;  // a line of the group summary adds its row alone
  if (!fullRun) {
    GroupSummaryLine(c, ctlHeading, decimalsChoice, eol, result);
  } else {
    double p = Distributions::TDIST(d.df, d.tValue);
    if (p < 0.0001) p = 0.0001;
    Tprob = p;
    result = ProcedureResult::Report(Report(c, ctlHeading, histText, eol), VarName2,
                                     Tools1::SuppressTotal ? std::string("All") : c.groupCaption);
    if (SavesZScores()) ZOut(DCY, VarName2, d.reference, d.centred, d.samStd);
  }
  const std::string caption = ExploreOutput(c, ctlCaption, decimalsChoice, fullRun, eol, result);
  // The histogram, where the procedure's row draws one, is kept with the row it belongs to.
  if (const ProcedureRow* row = ProcedureOf(StatProc); row && row->histogram) {
    if (ahead)
      result.rowChart = [&classes = ahead->classes, lo = d.min, hi = d.max, caption] {
        ExploreHistogramOf(classes, lo, hi, N, caption);
      };
    else
      result.rowChart = [x = c.x, w = c.w, lo = d.min, hi = d.max, caption] {
        ExploreHistogram(x, w, lo, hi, N, caption);
      };
  }
  FinishCall(result);
}

double ProcMedian(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  return stats::MedianSorted(values);
}

void ExploreHistogram(std::span<const double> values, std::span<const double> weights, double minimum,
                      double maximum, double count, const std::string& title) {
  ExploreHistogramOf(stats::ExploreHistogram(values, weights, minimum, maximum, DecimalChar()), minimum, maximum,
                     count, title);
}

void ExploreHistogramOf(const stats::ClassHistogram& h, double minimum, double maximum, double count,
                        const std::string& title) {
  Chart11::CArray1.Redim(8, 3);
  Chart11::CArray1(0, 3) = count;
  Chart11::CArray1(1, 3) = title;
  for (int k = 0; k < 9; ++k) {
    const stats::HistogramClass& cl = h.classes[static_cast<std::size_t>(k)];
    if (!cl.filled) Chart11::CArray1(k, 0) = std::string(" ");
    else if (k == 0) Chart11::CArray1(k, 0) = minimum;
    else if (k == 8) Chart11::CArray1(k, 0) = maximum;
    else Chart11::CArray1(k, 0) = cl.label;
    Chart11::CArray1(k, 1) = cl.count;
  }
  // Kept by the chart store the procedure's row names.
  if (const ProcedureRow* row = ProcedureOf(StatProc); row && row->histogram) {
    if (const std::function<void()>& save = MainWindow::Routines.*(row->histogram)) save();
  }
}

void ZOut(double column, const std::string& name, double mean, double sd) { ZOut(column, name, mean, 0, sd); }

void ZOut(double column, const std::string& name, double reference, double centred, double sd) {
  const ProcedureText::SavedValueFormat format(MainWindow::ComboBox1.Text());
  ProcedureText::AppendColumn("Z-" + name, [&](std::int64_t c) {
    // Made once the new column is in place: the pass reads the table as it is now.
    const OneColumnPass pass(column, true);
    pass.ForEachKept([&](std::size_t i) {
      const double z = ((pass.Number(i) - reference) - centred) / sd;
      if (std::isfinite(z)) Array1.Set(kFirstCaseRow + static_cast<std::int64_t>(i), c, format(z));
    });
  });
  Tools1::DataRefresh();
}

}  // namespace Stats1

namespace ChartsModule {

void ArrayHistogram(std::span<const double> values, std::span<const double> weights, double minimum,
                    double maximum, double count, const std::string& title) {
  const stats::ClassHistogram h = stats::ExploreHistogram(values, weights, minimum, maximum, Stats1::DecimalChar());
  CMArray.Redim(8, 3);
  CMArray(0, 3) = count;
  CMArray(1, 3) = title;
  for (int k = 0; k < 9; ++k) {
    const stats::HistogramClass& cl = h.classes[static_cast<std::size_t>(k)];
    CMArray(k, 1) = cl.count;
    if (!cl.filled) CMArray(k, 0) = std::string(" ");
    else CMArray(k, 0) = k == 0 ? minimum : k == 8 ? maximum : minimum + k * h.width;
  }
  // The axis reads its right end from (8, 0): it holds the maximum also when every
  // value is equal and all of them fall into the first class.
  if (!values.empty()) CMArray(8, 0) = maximum;
}

}  // namespace ChartsModule

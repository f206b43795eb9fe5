/*
 * Computes the descriptive figures of many columns ahead on several threads and hands them out
 * later, one column at a time. DescribeAhead fills a single shared store, DescribedAhead looks a
 * column up under the current histogram setting, and DropDescribedAhead empties the store.
 */
#include "procedures/DescriptivesAhead.h"

#include <vector>

#include "model/Stats1.h"
#include "output/OutputLog.h"
#include "pages/ExploreOptions.h"
#include "procedures/CallsAhead.h"
#include "stats/Distributions.h"

namespace Stats1 {

namespace {

FiguresAhead<DescribedCall>& Computed() {
  static FiguresAhead<DescribedCall> ahead;
  return ahead;
}

// One variable's kept cases (and their weights), as the call gathers them, described.
void Describe(const OneColumnPass& pass, bool histogram, char sep, CaseRoom& room, DescribedCall& call) {
  std::vector<double>& values = room.numbers;
  std::vector<double>& weights = room.weights;
  values.clear();
  weights.clear();
  call.missing = pass.Gather(values, weights);
  call.any = !values.empty();
  // Without a kept case the figures are not computed, so readers must test any first.
  if (!call.any) return;
  call.d = stats::Describe(values, weights, [](double df) { return Distributions::tcv95(df); });
  // A mean of 0.8 passes 5 to the text histogram, a mean of 2.5 passes 2. ProcDescriptive makes
  // the same choice through DecimalAdjust, so change both together.
  const stats::Descriptives& d = call.d;
  // (The report's extra decimals: a mean below 1.)
  if (histogram)
    call.histogram = stats::TextHistogram(values, weights, d.min, d.max, d.mean < 1 ? 5 : 2, sep,
                                          std::string(OutputLog::EOL));
  call.classes = stats::ExploreHistogram(values, weights, d.min, d.max, sep);
}

}  // namespace

bool DescribeAhead(std::span<const double> columns, unsigned threads) {
  // Both settings are read once, before the threads start.
  const bool histogram = MainWindow::CheckBox2.Value();
  const char sep = DecimalChar();
  return ComputeOnThreads(
      Computed(), columns, threads, histogram, true, UnusableWeight::LeftOut,
      [&](double, const OneColumnPass& pass, CaseRoom& room, DescribedCall& call) {
        Describe(pass, histogram, sep, room, call);
      });
}

const DescribedCall* DescribedAhead(double column) {
  return Computed().For(column, MainWindow::CheckBox2.Value());
}

void DropDescribedAhead() { Computed().Drop(); }

}  // namespace Stats1

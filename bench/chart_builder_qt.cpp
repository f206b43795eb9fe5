// Drawing the chart builder's scatter plot of 500,000 points and line of 500,000 points
// into images as the chart options window shows them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "ui/GraphicsQt.h"

namespace {

namespace CM = ChartsModule;
constexpr std::size_t kPoints = 500000;

void BM_ScatterDrawn(benchmark::State& state) {
  // A fixed seed gives the same cloud on each run, so timings compare like with like.
  std::mt19937_64 rng(11);
  std::normal_distribution<double> n(0, 1);
  CM::ScatterData d;
  for (std::size_t i = 0; i < kPoints; ++i) {
    d.x.push_back(50 + 10 * n(rng));
    // y is built from the x just pushed, so x must go in first; slope 0.6 with noise of 8 gives a
    // correlation of about 0.6.
    d.y.push_back(0.6 * d.x.back() + 8 * n(rng));
  }
  d.minX = *std::min_element(d.x.begin(), d.x.end());
  d.maxX = *std::max_element(d.x.begin(), d.x.end());
  d.minY = *std::min_element(d.y.begin(), d.y.end());
  d.maxY = *std::max_element(d.y.begin(), d.y.end());
  CM::InstallScatterData(d);
  CM::ChartProc = 10;
  // The line's intercept and slope are set to those the points were generated with; nothing is
  // fitted here.
  CM::CMOLSa = 0;
  CM::CMOLSb = 0.6;
  for (auto _ : state) {
    // A new picture for each pass keeps one pass's drawing out of the next.
    ui::Picture p(778, 572);
    CM::DrawScatter(p, CM::Form::Window);
    const QImage img = ui::PictureImage(p);
    benchmark::DoNotOptimize(img.width());
  }
}
BENCHMARK(BM_ScatterDrawn)->Unit(benchmark::kMillisecond);

void BM_LineDrawn(benchmark::State& state) {
  CM::LineData d;
  std::mt19937_64 rng(12);
  std::normal_distribution<double> n(0, 1);
  double v = 100;
  // The range starts at the walk's starting value, 100, which is not itself a point, so it spans
  // 100 even if the walk never returns there.
  d.minY = d.maxY = v;
  for (std::size_t i = 1; i <= kPoints; ++i) {
    v += n(rng);
    d.values.push_back(v);
    d.times.push_back(static_cast<double>(i));
    d.minY = std::min(d.minY, v);
    d.maxY = std::max(d.maxY, v);
  }
  d.points = kPoints;
  d.names = {"walk"};
  // The data is moved in, so d must not be read after this; installing before the loop leaves
  // drawing and conversion to an image as the timed work.
  CM::InstallLineData(std::move(d));
  for (auto _ : state) {
    ui::Picture p(778, 572);
    CM::DrawLine(p, CM::Form::Window);
    const QImage img = ui::PictureImage(p);
    benchmark::DoNotOptimize(img.width());
  }
}
BENCHMARK(BM_LineDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is constructed, so this comes first;
  // a platform already set in the environment is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ui::InstallPictureMeasure();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

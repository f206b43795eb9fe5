// Drawing the procedure charts of 500,000 cases: the scattergram of 500,000 pairs and
// the ROC curve of 500,000 cut points, page and enlarged, into images as the window
// shows them; a repaint of a kept canvas picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <random>

#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"

namespace {

constexpr std::size_t kCases = 500000;

// Correlated normal pairs, as a Pearson run leaves them.
void MakeScatter() {
  std::mt19937_64 rng(7);
  std::normal_distribution<double> n(0, 1);
  std::vector<double> y(kCases), x(kCases);
  for (std::size_t i = 0; i < kCases; ++i) {
    x[i] = 50 + 10 * n(rng);
    y[i] = 0.6 * x[i] + 8 * n(rng);
  }
  auto [ya, yb] = std::minmax_element(y.begin(), y.end());
  auto [xa, xb] = std::minmax_element(x.begin(), x.end());
  Chart11::CArray1.Redim(6, 2);
  Chart11::CArray1(0, 2) = *ya;
  Chart11::CArray1(1, 2) = *yb;
  Chart11::CArray1(2, 2) = *xa;
  Chart11::CArray1(3, 2) = *xb;
  Chart11::CArray1(4, 2) = std::string("Weight");
  Chart11::CArray1(5, 2) = std::string("Height");
  auto p = std::make_shared<Chart11::ScatterPoints>();
  p->yMin = *ya;
  p->xMin = *xa;
  p->offsets.resize(kCases);
  for (std::size_t i = 0; i < kCases; ++i)
    p->offsets[i] = {static_cast<float>(y[i] - *ya), static_cast<float>(x[i] - *xa)};
  Chart11::XYPoints = p;
}

// Cut points as the diagnostic procedure writes them: texts of three decimals, in
// ascending sensitivity (as cut points move, sensitivity and 1 - specificity rise
// together).
void MakeRoc() {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<double> f(kCases);
  for (auto& v : f) v = u(rng);
  std::sort(f.begin(), f.end());
  std::vector<std::pair<double, double>> pts(kCases);
  for (std::size_t i = 0; i < kCases; ++i) pts[i] = {std::sqrt(f[i]), 1 - f[i]};
  Chart11::CArray3.Redim(static_cast<std::int64_t>(kCases) + 1, 3);
  char buf[32];
  for (std::size_t i = 0; i < kCases; ++i) {
    std::snprintf(buf, sizeof buf, "%.3f", pts[i].first);
    Chart11::CArray3(static_cast<std::int64_t>(i) + 1, 0) = std::string(buf);
    std::snprintf(buf, sizeof buf, "%.3f", pts[i].second);
    Chart11::CArray3(static_cast<std::int64_t>(i) + 1, 1) = std::string(buf);
  }
}

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  return img;
}

void BM_ScattergramEnlarged(benchmark::State& state) {
  MakeScatter();
  for (auto _ : state) {
    ui::PicturePtr pic = Chart11::ChartXY2(778, 572);
    QImage img = ui::PictureImage(*pic);
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(BM_ScattergramEnlarged)->Unit(benchmark::kMillisecond);

void BM_ScattergramPage(benchmark::State& state) {
  MakeScatter();
  QImage img = Blank(601, 225);
  for (auto _ : state) {
    QPainter p(&img);
    ui::GraphicsQt g(p, 601, 225);
    Chart11::ChartXY1(g);
  }
}
BENCHMARK(BM_ScattergramPage)->Unit(benchmark::kMillisecond);

// For comparison: every dot drawn as a rounded shape.
void BM_ScattergramDotsAsShapes(benchmark::State& state) {
  MakeScatter();
  ui::Picture probe(778, 572);
  QImage img = Blank(778, 572);
  std::vector<ui::Point> corners;
  for (std::size_t i = 0; i < kCases; ++i)
    corners.push_back({100 + Chart11::XYPoints->offsets[i][1] * 6.0, 60 + Chart11::XYPoints->offsets[i][0] * 5.0});
  for (auto _ : state) {
    QPainter p(&img);
    ui::GraphicsQt g(p, 778, 572);
    g.SetColor(ui::RGB(255, 0, 0));
    g.ui::Graphics::FillDots(corners, 5);
  }
}
BENCHMARK(BM_ScattergramDotsAsShapes)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RocPage(benchmark::State& state) {
  MakeRoc();
  QImage img = Blank(601, 225);
  for (auto _ : state) {
    QPainter p(&img);
    ui::GraphicsQt g(p, 601, 225);
    Chart11::ChartLine1(g);
  }
}
BENCHMARK(BM_RocPage)->Unit(benchmark::kMillisecond);

void BM_RocEnlarged(benchmark::State& state) {
  MakeRoc();
  for (auto _ : state) {
    QImage img = ui::PictureImage(*Chart11::ChartLine2(778, 572));
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(BM_RocEnlarged)->Unit(benchmark::kMillisecond);

// For comparison: the curve's 500,000 points drawn as one polyline, not thinned.
void BM_RocRawPolyline(benchmark::State& state) {
  std::vector<ui::Point> pts;
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(0, 1);
  for (std::size_t i = 0; i < kCases; ++i) pts.push_back({154 + 307.0 * i / kCases, 40 + 150 * u(rng)});
  QImage img = Blank(601, 225);
  for (auto _ : state) {
    QPainter p(&img);
    ui::GraphicsQt g(p, 601, 225);
    g.DrawPolyline(pts);
  }
}
BENCHMARK(BM_RocRawPolyline)->Unit(benchmark::kMillisecond)->Iterations(1);

// A repaint of the page canvas with nothing changed shows the kept picture.
void BM_RepaintUnchanged(benchmark::State& state) {
  MakeScatter();
  ui::Canvas model;
  ui::CanvasWidget w(model, nullptr);
  w.resize(601, 225);
  w.cached = true;
  w.onPaint = [](ui::Graphics& g) { Chart11::ChartXY1(g); };
  QImage img = Blank(601, 225);
  w.render(&img);
  for (auto _ : state) w.render(&img);
  state.counters["draws"] = w.Draws();
}
BENCHMARK(BM_RepaintUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ui::InstallPictureMeasure();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

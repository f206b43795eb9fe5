// Dots handed out in pieces paint exactly what one call with all the corners paints:
// a corner met again in a later piece is still left out, as within one call.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <span>
#include <vector>

#include "ui/Graphics.h"
#include "ui/GraphicsQt.h"

namespace {

constexpr int kW = 300, kH = 200;

// Corners cycling over 997 places with fractional parts, some off the surface, so that
// every place comes back in later pieces.
std::vector<ui::Point> Corners(std::size_t n) {
  std::vector<ui::Point> out;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = (i * 7919) % 997;
    out.push_back({-8 + static_cast<double>(k % 53) * 6.13, -6 + static_cast<double>(k / 53) * 11.37});
  }
  return out;
}

template <class Paint>
QImage Painted(ui::Color color, Paint paint) {
  QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  ui::GraphicsQt g(p, kW, kH);
  g.SetColor(color);
  paint(g);
  p.end();
  return img;
}

// A source that writes at most `cut` corners a call.
ui::Graphics::DotSource Pieces(const std::vector<ui::Point>& all, std::size_t cut) {
  return [&all, cut, at = std::size_t{0}](std::span<ui::Point> out) mutable {
    const std::size_t n = std::min({out.size(), cut, all.size() - at});
    std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(at), n, out.begin());
    at += n;
    return n;
  };
}

TEST(GraphicsQtDots, PiecesPaintAsOneCallOfTheFirstOfEachCorner) {
  const std::vector<ui::Point> all = Corners(3 * ui::Graphics::kDotPiece + 5);
  // The picture wanted: each place drawn once, in the order first met.
  std::vector<ui::Point> once;
  for (const auto& c : all)
    if (std::find(once.begin(), once.end(), c) == once.end()) once.push_back(c);
  ASSERT_LT(once.size(), all.size() / 10);
  for (const ui::Color color : {ui::RGB(255, 0, 0), ui::WithTransparency(ui::RGB(0, 90, 200), 128)}) {
    const QImage want = Painted(color, [&](ui::Graphics& g) { g.FillDots(once, 5); });
    EXPECT_EQ(Painted(color, [&](ui::Graphics& g) { g.FillDots(all, 5); }), want);
    for (const std::size_t cut : {ui::Graphics::kDotPiece, std::size_t{777}, std::size_t{1}})
      EXPECT_EQ(Painted(color, [&](ui::Graphics& g) { g.FillDotsFrom(Pieces(all, cut), 5); }), want) << cut;
  }
}

TEST(GraphicsQtDots, APictureRecordsOneCallOfEveryCornerInOrder) {
  const std::vector<ui::Point> all = Corners(ui::Graphics::kDotPiece + 3);
  ui::Picture pic(kW, kH);
  pic.SetColor(ui::RGB(255, 0, 0));
  pic.FillDotsFrom(Pieces(all, 1001), 5);
  ASSERT_EQ(pic.Of("dots").size(), 1u);
  EXPECT_EQ(pic.Of("dots")[0].points, all);
  // Replayed, it paints what the pieces paint.
  const QImage direct = Painted(ui::RGB(255, 0, 0), [&](ui::Graphics& g) { g.FillDotsFrom(Pieces(all, 1001), 5); });
  EXPECT_EQ(Painted(ui::RGB(255, 0, 0), [&](ui::Graphics& g) { pic.Replay(g); }), direct);
}

}  // namespace

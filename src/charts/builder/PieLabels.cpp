#include "charts/builder/PieLabels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"

namespace ChartsModule {

namespace {
// A label closer to another than kTouch reads as one text with it; a block moved keeps
// kGap from every other text, from the picture's edge and from the pie, and is looked for
// every kStep pixels; a step away from the edge it met counts kAcross.
constexpr double kTouch = 1, kGap = 2, kStep = 2, kAcross = 3;
// The leader lines one block's search tries at most.
constexpr int kLeaderTries = 200;
constexpr ui::Color kLeader{110, 110, 110, 255};
}  // namespace

TextBox BoxAt(ui::Graphics& g, const std::string& t, double x, double y) {
  const double ascent = g.TextAscent();
  return {x, y - ascent, x + g.TextWidth(t), y + g.TextHeight() - ascent};
}

void WedgeLabels::Wedge(double m) { blocks_.push_back({m, {}, {}, {}}); }

void WedgeLabels::Add(std::string t, bool outer) {
  if (blocks_.empty()) Wedge(0);
  Block& b = blocks_.back();
  Piece p{std::move(t)};
  p.width = g_.TextWidth(p.text);
  Pie1(r_, b.m, cx_, cy_, outer, outer ? std::ceil(p.width) : 0);
  p.x = CMPieX;
  p.y = CMPieY;
  const double top = p.y - g_.TextAscent();
  p.box = {p.x, top, p.x + p.width, top + g_.TextHeight()};
  // The label points stand a fixed 15 pixels apart; in a larger font the category would
  // cover its value, so it stands a line from it, on the side its point puts it.
  if (!b.pieces.empty() && p.box.Covers(b.pieces.back().box, kTouch)) {
    const TextBox& v = b.pieces.back().box;
    const double dy = p.box.top < v.top ? v.top - kTouch - p.box.bottom : v.bottom + kTouch - p.box.top;
    p.y += dy;
    p.box = p.box.Shifted(0, dy);
  }
  b.home = b.pieces.empty() ? p.box
                            : TextBox{std::min(b.home.left, p.box.left), std::min(b.home.top, p.box.top),
                                      std::max(b.home.right, p.box.right), std::max(b.home.bottom, p.box.bottom)};
  b.pieces.push_back(std::move(p));
}

bool WedgeLabels::Inside(const TextBox& b, double gap) const {
  return b.left >= gap && b.top >= gap && b.right <= g_.Width() - gap && b.bottom <= g_.Height() - gap;
}

bool WedgeLabels::Covered(const TextBox& b, double gap) const {
  return std::any_of(placed_.begin(), placed_.end(), [&](const TextBox& o) { return b.Covers(o, gap); });
}

bool WedgeLabels::Clear(const Block& b, Offset o, double gap) const {
  return std::none_of(b.pieces.begin(), b.pieces.end(),
                      [&](const Piece& p) { return Covered(p.box.Shifted(o.dx, o.dy), gap); });
}

bool WedgeLabels::InsideAll(const Block& b, Offset o, double gap) const {
  return Inside(b.home.Shifted(o.dx, o.dy), gap);
}

// The band below the pie: the block reaches under the pie's lowest point.
bool WedgeLabels::Below(const Block& b, Offset o) const { return b.home.bottom + o.dy > cy_ + r_; }

// The offset moved the least that puts the block whole inside the picture, gap from its
// edge (against the left and top edges when the block is larger than the picture).
WedgeLabels::Offset WedgeLabels::Within(const Block& b, double gap) const {
  const TextBox& h = b.home;
  const double w = h.right - h.left, ht = h.bottom - h.top;
  return {std::max(gap, std::min(h.left, g_.Width() - gap - w)) - h.left,
          std::max(gap, std::min(h.top, g_.Height() - gap - ht)) - h.top};
}

void WedgeLabels::PlaceAt(const Block& b, Offset o) {
  for (const Piece& p : b.pieces) placed_.push_back(p.box.Shifted(o.dx, o.dy));
}

void WedgeLabels::Place() {
  double area = 0;
  for (const Block& b : blocks_)
    for (const Piece& p : b.pieces) area += (p.width + kGap) * (g_.TextHeight() + kGap);
  if (area > (g_.Width() * g_.Height() - 3.14159265358979323846 * r_ * r_) / 2) {
    for (Block& b : blocks_) b.at = Within(b, 0);
    return;
  }
  // The blocks clear of every other first, so that no moved block takes their places.
  std::vector<bool> clear(blocks_.size());
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    const Block& b = blocks_[i];
    clear[i] = true;
    for (const Piece& p : b.pieces) {
      clear[i] = clear[i] && Inside(p.box, 0) && !Covered(p.box, kTouch);
      for (std::size_t j = 0; j < blocks_.size() && clear[i]; ++j)
        if (j != i)
          for (const Piece& q : blocks_[j].pieces) clear[i] = clear[i] && !p.box.Covers(q.box, kTouch);
    }
  }
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (clear[i]) PlaceAt(blocks_[i], {});
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (!clear[i]) {
      blocks_[i].at = Find(blocks_[i]);
      PlaceAt(blocks_[i], blocks_[i].at);
    }
}

// The place of a block whose label points cover another's, among the blocks placed.
WedgeLabels::Offset WedgeLabels::Find(const Block& b) {
  const TextBox& h = b.home;
  if (!std::isfinite(h.left) || !std::isfinite(h.top) || !std::isfinite(h.right) || !std::isfinite(h.bottom))
    return {};
  if (InsideAll(b, {}, 0) && Clear(b, {}, kTouch)) return {};
  // A block at least as large as one that found no place finds none either.
  if (h.right - h.left >= fullW_ && h.bottom - h.top >= fullH_) return Within(b, 0);
  // Out along the wedge's middle direction; the block moves outward, so once it crosses
  // the edge it stays beyond. A clear place in the band below the pie is kept for later.
  Offset edge = Within(b, kGap), beyond{};
  std::optional<Offset> below;
  const double c = std::cos(b.m), s = std::sin(b.m);
  const int steps = static_cast<int>((g_.Width() + g_.Height()) / kStep) + 1;
  for (int k = 1; k <= steps && InsideAll(b, {}, 0); ++k) {
    const Offset o{k * kStep * c, k * kStep * s};
    if (!InsideAll(b, o, kGap)) {
      beyond = o;
      break;
    }
    if (Clear(b, o, kGap)) {
      if (!Below(b, o)) return o;
      if (!below) below = o;
    }
    edge = o;
  }
  // Past the top edge, the block slides sideways; past a side, up or down. A direction
  // that leads into the band below the pie gives way to the room beside the pie: the
  // block stands off the pie's side nearest its wedge, as close to the wedge's height as
  // is clear, one above another.
  const TextBox past = h.Shifted(beyond.dx, beyond.dy);
  const bool level = past.top < kGap || past.bottom > g_.Height() - kGap;
  double wx = level ? 1 : kAcross, wy = level ? kAcross : 1;
  Offset from = edge;
  if (Below(b, edge)) {
    const double w = h.right - h.left, ht = h.bottom - h.top;
    const double ey = r_ * s + cy_;
    const double left = c < 0 ? cx_ - r_ - kGap - w : cx_ + r_ + kGap;
    const double top = std::max(kGap, std::min(ey - ht / 2, cy_ + r_ - ht));
    from = {left - h.left, top - h.top};
    wx = kAcross;
    wy = 1;
  }
  if (const std::optional<Offset> o = Nearest(b, from, wx, wy, false)) return *o;
  if (below) return *below;
  if (const std::optional<Offset> o = Nearest(b, edge, wx, wy, true)) return *o;
  fullW_ = std::min(fullW_, h.right - h.left);
  fullH_ = std::min(fullH_, h.bottom - h.top);
  return Within(b, 0);
}

// The clear offset nearest to from, the block inside the picture and off the pie, a pixel
// across counting wx and one up or down wy, each row of kStep pixels offering the nearest
// clear place of each of its free stretches. Of those, the nearest whose leader line
// crosses neither the pie nor a placed text; else the nearest whose line keeps off the
// pie; else the nearest. Rows in the band below the pie count only where `below`.
std::optional<WedgeLabels::Offset> WedgeLabels::Nearest(const Block& b, Offset from, double wx, double wy,
                                                        bool below) const {
  const TextBox start = b.home.Shifted(from.dx, from.dy);
  const double h = start.bottom - start.top;
  const double top = kGap, bottom = g_.Height() - kGap - h;
  // The nearest of each kind: with a clean leader, with a leader off the pie, any. A row
  // further away than the nearest clean one ends the search, as does a bound on the
  // leaders tried, so that many wedges cost little.
  std::optional<Offset> clean, offPie, any;
  double cleanD = 0, offPieD = 0, anyD = 0;
  int tried = 0;
  const int rows = static_cast<int>(g_.Height() / kStep) + 1;
  for (int k = 0; k <= rows; ++k) {
    const double dy = k * kStep;
    const double rowD = wy * wy * dy * dy;
    if (clean && rowD >= cleanD) break;
    // With no leaders left to try, nothing further can beat what would be returned.
    if (tried >= kLeaderTries && (offPie ? rowD >= offPieD : any && rowD >= anyD)) break;
    for (const double y : {start.top + dy, start.top - dy}) {
      if (y >= top && y <= bottom && (below || y + h <= cy_ + r_))
        for (const double x : ClearInRow(b, y, start.left)) {
          const double dx = x - start.left, d = wx * wx * dx * dx + wy * wy * dy * dy;
          const Offset o{from.dx + dx, from.dy + (y - start.top)};
          if (!any || d < anyD) any = o, anyD = d;
          if ((clean && d >= cleanD) || tried >= kLeaderTries) continue;
          ++tried;
          const Leader l = LeaderOf(b, o);
          if (l.overPie) continue;
          if (!offPie || d < offPieD) offPie = o, offPieD = d;
          if (!l.overText && (!clean || d < cleanD)) clean = o, cleanD = d;
        }
      if (k == 0) break;
    }
  }
  return clean ? clean : offPie ? offPie : any;
}

// For each stretch of a row where the block, its top at y, is clear of every text and of
// the pie, the left edge in it nearest to x.
std::vector<double> WedgeLabels::ClearInRow(const Block& b, double y, double x) const {
  const double w = b.home.right - b.home.left;
  // The left edges of the block that would put one of its texts over a text or the pie,
  // as open intervals.
  std::vector<std::pair<double, double>> blocked;
  const double R = r_ + kGap;
  for (const Piece& p : b.pieces) {
    const double ox = p.box.left - b.home.left, oy = p.box.top - b.home.top;
    const double pw = p.box.right - p.box.left, ph = p.box.bottom - p.box.top, py = y + oy;
    for (const TextBox& o : placed_)
      if (o.top - kGap < py + ph && py < o.bottom + kGap) blocked.push_back({o.left - kGap - pw - ox, o.right + kGap - ox});
    const double dy = std::clamp(cy_, py, py + ph) - cy_;
    if (dy * dy < R * R) {
      const double half = std::sqrt(R * R - dy * dy);
      blocked.push_back({cx_ - half - pw - ox, cx_ + half - ox});
    }
  }
  std::sort(blocked.begin(), blocked.end());
  const double last = g_.Width() - kGap - w;
  std::vector<double> out;
  auto consider = [&](double from, double to) {
    if (from <= to) out.push_back(std::clamp(x, from, to));
  };
  double start = kGap;
  for (const auto& [a, e] : blocked) {
    consider(start, std::min(a, last));
    start = std::max(start, e);
  }
  consider(start, last);
  return out;
}

// The leader of a block moved by o: from its wedge's edge to the nearest point of the
// nearest of its texts, so the line ends on a label.
WedgeLabels::Leader WedgeLabels::LeaderOf(const Block& b, Offset o) const {
  Leader l;
  l.x0 = r_ * std::cos(b.m) + cx_;
  l.y0 = r_ * std::sin(b.m) + cy_;
  double bestD = std::numeric_limits<double>::infinity();
  for (const Piece& p : b.pieces) {
    const TextBox pb = p.box.Shifted(o.dx, o.dy);
    const double x = std::clamp(l.x0, pb.left, pb.right), y = std::clamp(l.y0, pb.top, pb.bottom);
    const double d = (x - l.x0) * (x - l.x0) + (y - l.y0) * (y - l.y0);
    if (d < bestD) l.x1 = x, l.y1 = y, bestD = d;
  }
  // Over the pie: the line leaves the wedge's edge inward, or passes closer to the centre
  // than the radius.
  const double ux = l.x1 - l.x0, uy = l.y1 - l.y0, len2 = ux * ux + uy * uy;
  if (len2 > 0) {
    const double t = std::clamp(((cx_ - l.x0) * ux + (cy_ - l.y0) * uy) / len2, 0.0, 1.0);
    const double px = l.x0 + t * ux - cx_, py = l.y0 + t * uy - cy_;
    l.overPie = px * px + py * py < r_ * r_ * (1 - 1e-9);
  }
  // Over a text: the line meets a placed text's box, shrunk by a pixel (Liang-Barsky).
  for (const TextBox& q : placed_) {
    double t0 = 0, t1 = 1;
    const double p[4] = {-ux, ux, -uy, uy};
    const double qv[4] = {l.x0 - (q.left + 1), (q.right - 1) - l.x0, l.y0 - (q.top + 1), (q.bottom - 1) - l.y0};
    bool hit = true;
    for (int k = 0; k < 4 && hit; ++k) {
      if (p[k] == 0) {
        hit = qv[k] >= 0;
      } else {
        const double t = qv[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        hit = t0 <= t1;
      }
    }
    if (hit) {
      l.overText = true;
      break;
    }
  }
  return l;
}

void WedgeLabels::Draw() {
  const ui::Color text = g_.ForeColor();
  // In a grey that leaves the texts it passes readable.
  g_.SetColor(kLeader);
  for (const Block& b : blocks_)
    if (!(b.at == Offset{}) && !b.pieces.empty()) {
      const Leader l = LeaderOf(b, b.at);
      g_.DrawLine(l.x0, l.y0, l.x1, l.y1);
    }
  g_.SetColor(text);
  for (const Block& b : blocks_)
    for (const Piece& p : b.pieces) {
      g_.DrawText(p.text, p.x + b.at.dx, p.y + b.at.dy);
      CMPieX = p.x + b.at.dx;
      CMPieY = p.y + b.at.dy;
    }
}

}  // namespace ChartsModule

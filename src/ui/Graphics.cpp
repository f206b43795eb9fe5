/*
 * Keeps drawing calls in a list so they can be inspected or drawn later on another Graphics. Add
 * stores each call with the colour, pen and font in force at that moment, and Replay sets these
 * again before it repeats the calls in order. Font sizes are kept unscaled; ShownSize applies the
 * text scale when text is measured or replayed. A Picture takes its measure and scale from two
 * process-wide settings, so these must be set before it is constructed.
 */
#include "ui/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/Text.h"

namespace ui {

Color WithTransparency(Color c, double transparency) {
  // Truncated, not rounded: 127.9 gives alpha 128. A NaN or infinite value leaves the colour
  // opaque.
  double t = std::isfinite(transparency) ? std::clamp(transparency, 0.0, 255.0) : 0.0;
  c.a = 255 - static_cast<int>(t);
  return c;
}

void Graphics::FillDots(const std::vector<Point>& corners, double size) {
  for (const auto& p : corners) FillRoundRect(p.x, p.y, size, size, size, size);
}

void Graphics::FillDotsFrom(const DotSource& next, double size) {
  std::vector<Point> piece(kDotPiece);
  for (std::size_t n; (n = next(piece)) > 0;) {
    // Only the n points just filled in are drawn; the buffer then returns to full length so the
    // source can fill a whole piece again.
    piece.resize(n);
    FillDots(piece, size);
    piece.resize(kDotPiece);
  }
}

void RecordingGraphics::FillDotsFrom(const DotSource& next, double size) {
  std::vector<Point> all, piece(kDotPiece);
  for (std::size_t n; (n = next(piece)) > 0;)
    all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
  // The pieces become one call, so Replay hands over all the points at once.
  Add("dots", {size}, std::move(all));
}

void Graphics::DrawPolyline(const std::vector<Point>& pts) {
  for (std::size_t i = 1; i < pts.size(); ++i) DrawLine(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
}

double RecordingGraphics::ShownSize(double size) const {
  // A positive size is multiplied. Size 0 with a plain_ of 1.25 becomes -1.25, a negative size
  // carrying the factor; a size already negative passes unchanged.
  if (size > 0) return size * sized_;
  return size == 0 && plain_ != 1 ? -plain_ : size;
}

double RecordingGraphics::TextWidth(const std::string& text) {
  if (measure_) return measure_(text, font_, ShownSize(fontSize_), bold_);
  // Without a measure the width is an estimate: a length of 10 at size 12 gives 72.
  return static_cast<double>(Text::Len(text)) * Size() * 0.6;
}

std::vector<RecordingGraphics::Call> RecordingGraphics::Of(const std::string& op) const {
  std::vector<Call> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingGraphics::Texts() const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.op == "text") out.push_back(c.text);
  return out;
}

void RecordingGraphics::Add(const char* op, std::vector<double> args, std::vector<Point> pts, std::string text) {
  Call c;
  c.op = op;
  c.args = std::move(args);
  c.points = std::move(pts);
  c.text = std::move(text);
  c.color = color_;
  c.pen = pen_;
  c.font = font_;
  c.fontSize = fontSize_;
  c.bold = bold_;
  calls.push_back(std::move(c));
}

void RecordingGraphics::Replay(Graphics& t) const {
  for (const auto& c : calls) {
    const auto& a = c.args;
    t.SetColor(c.color);
    t.SetPenSize(c.pen);
    if (c.op == "text") {
      const double size = ShownSize(c.fontSize);
      // The font is set only when it differs from the target's, compared at the shown size, since
      // the recorded one is unscaled.
      if (t.TextFont() != c.font || t.TextSize() != size || t.Bold() != c.bold) t.SetFont(c.font, size, c.bold);
      t.DrawText(c.text, a[0], a[1], a[2]);
    } else if (c.op == "line") t.DrawLine(a[0], a[1], a[2], a[3]);
    else if (c.op == "rect") t.DrawRect(a[0], a[1], a[2], a[3]);
    else if (c.op == "fillrect") t.FillRect(a[0], a[1], a[2], a[3]);
    else if (c.op == "roundrect") t.DrawRoundRect(a[0], a[1], a[2], a[3], a[4], a[5]);
    else if (c.op == "fillroundrect") t.FillRoundRect(a[0], a[1], a[2], a[3], a[4], a[5]);
    else if (c.op == "oval") t.DrawOval(a[0], a[1], a[2], a[3]);
    else if (c.op == "filloval") t.FillOval(a[0], a[1], a[2], a[3]);
    else if (c.op == "arc") t.DrawArc(a[0], a[1], a[2], a[3], a[4], a[5]);
    else if (c.op == "pie") t.FillPie(a[0], a[1], a[2], a[3], a[4], a[5]);
    else if (c.op == "polygon") t.DrawPolygon(c.points);
    else if (c.op == "fillpolygon") t.FillPolygon(c.points);
    else if (c.op == "picture") t.DrawPicture(c.text, a[0], a[1], a[2], a[3]);
    else if (c.op == "clear") t.ClearRect(a[0], a[1], a[2], a[3]);
    else if (c.op == "clip") t.SetClip(a[0], a[1], a[2], a[3]);
    else if (c.op == "noclip") t.ResetClip();
    else if (c.op == "dots") t.FillDots(c.points, a[0]);
    else if (c.op == "polyline") t.DrawPolyline(c.points);
  }
}

namespace {
RecordingGraphics::Measure& PictureMeasure() {
  // A local static exists from its first use, so it can be set even during static initialisation.
  static RecordingGraphics::Measure m;
  return m;
}

std::function<double()>& InterfaceScaleSource() {
  static std::function<double()> s;
  return s;
}
}  // namespace

void SetPictureMeasure(RecordingGraphics::Measure m) { PictureMeasure() = std::move(m); }

double InterfaceScale() {
  const double s = InterfaceScaleSource() ? InterfaceScaleSource()() : 1;
  // No source, a non-finite value or one below 1 all give 1, so callers may divide by the result.
  return std::isfinite(s) && s > 1 ? s : 1;
}
void SetInterfaceScale(std::function<double()> scale) { InterfaceScaleSource() = std::move(scale); }

Picture::Picture(double w, double h, PictureView view) : RecordingGraphics(w, h) {
  SetMeasure(PictureMeasure());
  const double s = InterfaceScale();
  if (view == PictureView::Window) SetTextScale(s, 1);
  else if (view == PictureView::Scaled) SetTextScale(1, 1 / s);
}

std::string FitText(Graphics& g, const std::string& text, double width) {
  if (g.TextWidth(text) <= width) return text;
  const std::string dots = "...";
  if (g.TextWidth(dots) > width) return {};
  // The longest start of the text that fits with the dots, by halving.
  std::int64_t lo = 0, hi = static_cast<std::int64_t>(Text::Len(text));
  // lo always fits, as the dots alone do. Rounding mid up makes lo = 3, hi = 4 try 4; rounding
  // down would repeat 3 forever. At 6 per character and width 50, "Hello world" tries 6, 3, 4, 5
  // and gives "Hello...".
  while (lo < hi) {
    std::int64_t mid = (lo + hi + 1) / 2;
    if (g.TextWidth(Text::Left(text, mid) + dots) <= width) lo = mid;
    else hi = mid - 1;
  }
  std::string head = Text::Left(text, lo);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head + dots;
}

void DrawTextRight(Graphics& g, const std::string& text, double x, double y) {
  // x is the right edge: a text 30 wide at x = 100 starts at 70. The font must be set beforehand,
  // as it decides the width.
  g.DrawText(text, x - g.TextWidth(text), y);
}

}  // namespace ui

#pragma once
// Drawing surface for charts, canvases and printed pages. The window draws on a
// QPainter through GraphicsQt; tests use RecordingGraphics, which keeps the calls so
// that geometry is checked without pixels. Coordinates are pixels from the surface's
// top-left corner; angles are in degrees, counter-clockwise from three o'clock.
//
// The chart kit on top of the plain calls:
//   - colours with a transparency (WithTransparency: 0 opaque to 255 fully clear);
//   - a clip rectangle (SetClip / ResetClip) that limits every later call;
//   - FillDots: a batch of equal dots in one call (the Qt side stamps one sprite);
//   - DrawPolyline: a joined line through many points in one call;
//   - Picture: a recorded drawing of a given size that can be drawn again onto any
//     surface (a widget, an image file, a PDF page, a printer, the clipboard);
//   - FitText: a text shortened with "..." to fit a width.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A colour with the transparency the charts give: 0 opaque to 255 fully clear, clamped
// to that range (alpha = 255 - transparency).
Color WithTransparency(Color c, double transparency);

class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual double Width() const = 0;
  virtual double Height() const = 0;

  // State used by the drawing calls that follow. A font size is in pixels; 0 is the
  // interface font's size, and a negative size that fraction of it (-0.5: half of it).
  virtual void SetColor(Color c) { color_ = c; }
  Color ForeColor() const { return color_; }
  virtual void SetPenSize(double w) { pen_ = w; }
  double PenSize() const { return pen_; }
  virtual void SetFont(const std::string& name, double size, bool bold = false, bool italic = false) {
    font_ = name;
    fontSize_ = size;
    bold_ = bold;
    italic_ = italic;
  }
  const std::string& TextFont() const { return font_; }
  double TextSize() const { return fontSize_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }

  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawRect(double x, double y, double w, double h) = 0;
  virtual void FillRect(double x, double y, double w, double h) = 0;
  virtual void DrawRoundRect(double x, double y, double w, double h, double arcW, double arcH) = 0;
  virtual void FillRoundRect(double x, double y, double w, double h, double arcW, double arcH) = 0;
  virtual void DrawOval(double x, double y, double w, double h) = 0;
  virtual void FillOval(double x, double y, double w, double h) = 0;
  // An arc of the ellipse in the box, from startDeg sweeping spanDeg.
  virtual void DrawArc(double x, double y, double w, double h, double startDeg, double spanDeg) = 0;
  // The pie slice of the same arc, filled.
  virtual void FillPie(double x, double y, double w, double h, double startDeg, double spanDeg) = 0;
  virtual void DrawPolygon(const std::vector<Point>& pts) = 0;
  virtual void FillPolygon(const std::vector<Point>& pts) = 0;
  // Text with its baseline at y; wrapWidth > 0 wraps at that width.
  virtual void DrawText(const std::string& text, double x, double y, double wrapWidth = 0) = 0;
  virtual double TextWidth(const std::string& text) = 0;
  virtual double TextHeight() = 0;  // line height of the current font
  virtual double TextAscent() = 0;
  // The size, in pixels, that text size 0 stands for: the interface font's (12 where
  // there is none, as on a recording). A text of a fixed size that should keep its
  // proportion to the texts of size 0 scales by this over 12.
  virtual double DefaultTextSize() { return 12; }
  // A picture of the program's resources by name, scaled into the box.
  virtual void DrawPicture(const std::string& name, double x, double y, double w, double h) = 0;
  // Clears the box to the surface's background (transparent on a widget).
  virtual void ClearRect(double x, double y, double w, double h) = 0;

  // Later calls draw only inside the box, until ResetClip.
  virtual void SetClip(double x, double y, double w, double h) = 0;
  virtual void ResetClip() = 0;
  // Filled round dots of size x size pixels in the current colour, each with the top
  // left corner of its bounding square at a point. Drawn in order; a dot that adds
  // nothing to what is there may be left out.
  virtual void FillDots(const std::vector<Point>& corners, double size);
  // The same dots with their corners handed out a piece at a time, so that a chart of
  // many points needs no list of all their corners: next(out) writes the next corners
  // into out, as many as fit, and gives how many it wrote (0: no more). The picture is
  // that of one FillDots of all the corners in order. Here each piece goes to FillDots;
  // a surface whose FillDots leaves out what an earlier dot of the same call drew
  // overrides this to keep that across the pieces.
  using DotSource = std::function<std::size_t(std::span<Point> out)>;
  static constexpr std::size_t kDotPiece = 8192;
  virtual void FillDotsFrom(const DotSource& next, double size);
  // Lines joining the points in order, in the current colour and pen.
  virtual void DrawPolyline(const std::vector<Point>& pts);

 protected:
  Color color_{0, 0, 0, 255};
  double pen_ = 1;
  std::string font_ = "System";
  double fontSize_ = 0;
  bool bold_ = false, italic_ = false;
};

// Keeps every drawing call with the state in force. Text is measured as a fixed
// advance per character (0.6 of the size, 12 when the size is 0), so layouts that
// measure text give the same numbers on every machine.
class RecordingGraphics : public Graphics {
 public:
  struct Call {
    std::string op;            // "line", "rect", "fillrect", "roundrect", ... "text", "picture", "clear"
    std::vector<double> args;  // coordinates in the order of the call
    std::vector<Point> points;
    std::string text;          // text drawn or picture name
    Color color;
    double pen = 1;
    std::string font;
    double fontSize = 0;
    bool bold = false;
  };
  RecordingGraphics(double w, double h) : w_(w), h_(h) {}
  std::vector<Call> calls;

  double Width() const override { return w_; }
  double Height() const override { return h_; }
  void DrawLine(double x1, double y1, double x2, double y2) override { Add("line", {x1, y1, x2, y2}); }
  void DrawRect(double x, double y, double w, double h) override { Add("rect", {x, y, w, h}); }
  void FillRect(double x, double y, double w, double h) override { Add("fillrect", {x, y, w, h}); }
  void DrawRoundRect(double x, double y, double w, double h, double aw, double ah) override {
    Add("roundrect", {x, y, w, h, aw, ah});
  }
  void FillRoundRect(double x, double y, double w, double h, double aw, double ah) override {
    Add("fillroundrect", {x, y, w, h, aw, ah});
  }
  void DrawOval(double x, double y, double w, double h) override { Add("oval", {x, y, w, h}); }
  void FillOval(double x, double y, double w, double h) override { Add("filloval", {x, y, w, h}); }
  void DrawArc(double x, double y, double w, double h, double s, double span) override {
    Add("arc", {x, y, w, h, s, span});
  }
  void FillPie(double x, double y, double w, double h, double s, double span) override {
    Add("pie", {x, y, w, h, s, span});
  }
  void DrawPolygon(const std::vector<Point>& pts) override { Add("polygon", {}, pts); }
  void FillPolygon(const std::vector<Point>& pts) override { Add("fillpolygon", {}, pts); }
  void DrawText(const std::string& text, double x, double y, double wrap = 0) override {
    Add("text", {x, y, wrap}, {}, text);
  }
  double TextWidth(const std::string& text) override;
  double TextHeight() override { return Size() * 1.2; }
  double TextAscent() override { return Size() * 0.8; }
  void DrawPicture(const std::string& name, double x, double y, double w, double h) override {
    Add("picture", {x, y, w, h}, {}, name);
  }
  void ClearRect(double x, double y, double w, double h) override { Add("clear", {x, y, w, h}); }
  void SetClip(double x, double y, double w, double h) override { Add("clip", {x, y, w, h}); }
  void ResetClip() override { Add("noclip", {}); }
  void FillDots(const std::vector<Point>& corners, double size) override { Add("dots", {size}, corners); }
  // One call of all the corners, as FillDots records them.
  void FillDotsFrom(const DotSource& next, double size) override;
  void DrawPolyline(const std::vector<Point>& pts) override { Add("polyline", {}, pts); }

  // The calls of one kind, in order.
  std::vector<Call> Of(const std::string& op) const;
  // The texts drawn, in order.
  std::vector<std::string> Texts() const;
  // Draws every recorded call again onto another surface, with the state of each call.
  void Replay(Graphics& target) const;

  // How texts are measured: (text, font, size, bold) -> width. Without one, a fixed
  // advance per character (above).
  using Measure = std::function<double(const std::string&, const std::string&, double, bool)>;
  void SetMeasure(Measure m) { measure_ = std::move(m); }
  // Texts are measured and drawn again with a size of pixels times `sized` and the
  // default size times `plain` (as the negative size of that fraction); the calls keep
  // the sizes as drawn.
  void SetTextScale(double sized, double plain) {
    sized_ = sized;
    plain_ = plain;
  }
  double ShownSize(double size) const;

 private:
  // The pixels a text of the current size is measured and shown at.
  double Size() const { return fontSize_ > 0 ? fontSize_ * sized_ : 12; }
  void Add(const char* op, std::vector<double> args, std::vector<Point> pts = {}, std::string text = {});
  double w_, h_;
  Measure measure_;
  double sized_ = 1, plain_ = 1;
};

// Where a picture is shown, which decides how its texts follow the interface font. The
// charts are laid out for a 12-pixel interface font; a larger one scales that design by
// InterfaceScale(), as the windows laid out at fixed places do.
enum class PictureView {
  AsDrawn,  // every text at the size drawn
  Window,   // at its own pixels in a window: a text of a given size grows with the
            // interface font, as a text of the default size does
  Scaled,   // scaled up by InterfaceScale() with its canvas (a page's, the procedure
            // chart window's): a text of the default size shrinks by that scale, so that
            // it shows at the interface font
};
// How much larger than the 12 pixels the charts are laid out for the interface font is
// (1 at that font or a smaller one, and where no window installed its measure).
double InterfaceScale();
void SetInterfaceScale(std::function<double()> scale);

// A drawing of a given size, kept so that it can be shown, saved, copied or printed by
// drawing it again: the enlarged charts return one. Texts are measured with the
// measure that the window installs (SetPictureMeasure), so layouts that centre or
// right-align text fit the fonts the picture is shown in; without one, the fixed
// advance of RecordingGraphics.
class Picture : public RecordingGraphics {
 public:
  Picture(double w, double h, PictureView view = PictureView::AsDrawn);
};
using PicturePtr = std::shared_ptr<const Picture>;
void SetPictureMeasure(RecordingGraphics::Measure m);

// The text as it fits in width pixels at the current font: whole when it fits, else cut
// and ended with "..." (an empty text when not even "..." fits).
std::string FitText(Graphics& g, const std::string& text, double width);
// Draws text with its right end at x (baseline y).
void DrawTextRight(Graphics& g, const std::string& text, double x, double y);

}  // namespace ui

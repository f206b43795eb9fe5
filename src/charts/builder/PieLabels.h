#pragma once
// The labels of a pie's or donut's wedges, placed together before any is drawn.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ui/Graphics.h"

namespace ChartsModule {

// The box a text covers, drawn with the left end of its baseline at (x, y).
struct TextBox {
  double left, top, right, bottom;
  bool Covers(const TextBox& o, double gap = 0) const {
    return left - gap < o.right && o.left < right + gap && top - gap < o.bottom && o.top < bottom + gap;
  }
  TextBox Shifted(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};
TextBox BoxAt(ui::Graphics& g, const std::string& t, double x, double y);

// Each wedge's labels (its value and its category) form one block, which stays or moves
// as a whole, so a wedge's name and value always stand together; where a large font would
// put the category over its value, it stands a line from it. A block whose texts all
// stand at their label points (Pie1) inside the picture, clear of every other block's and
// of the title, keeps that place. Thin wedges side by side would write theirs over one
// another: the others, in drawing order, keep their place while it covers nothing placed
// before, else move out along their wedge's middle direction until they clear every text
// by a few pixels, or, where that direction meets the picture's edge first or leads only
// into the band below the pie, take the clear place nearest to where it stopped, beside
// or above the pie (a step along the edge it met counting less than one away from it, so
// that blocks slide along the edge while it has room), the nearest whose leader line
// crosses neither the pie nor a text where there is one. Only where there is no such place
// does a block go into the band below the pie. A moved block gets one leader line from
// its wedge's edge. Labels that would fill more than half the picture beside the pie
// cannot be set apart so as to be read: every block keeps its label points, over one
// another, as does a block that finds no clear place; each is pulled whole inside the
// picture.
class WedgeLabels {
 public:
  WedgeLabels(ui::Graphics& g, double r, double cx, double cy) : g_(g), r_(r), cx_(cx), cy_(cy) {}
  // A text that labels must not cover (the title).
  void Keep(const TextBox& b) { placed_.push_back(b); }
  // Starts the block of the wedge whose middle direction is m.
  void Wedge(double m);
  // The value label (outer false) or the category label of the current wedge, in the
  // current font, which every label shares.
  void Add(std::string t, bool outer);
  // Gives every block its place.
  void Place();
  // Draws the leader lines of the blocks that moved, then every label in the order added,
  // in the current colour, so that no line crosses a text drawn before it. The label
  // point is left where the last label stands.
  void Draw();

 private:
  struct Piece {
    std::string text;
    double width = 0, x = 0, y = 0;  // the left end of its baseline at its label point
    TextBox box{};
  };
  struct Offset {
    double dx = 0, dy = 0;
    bool operator==(const Offset&) const = default;
  };
  struct Block {
    double m = 0;
    std::vector<Piece> pieces;
    TextBox home{};  // the union of the pieces' boxes at their label points
    Offset at;
  };

  bool Inside(const TextBox& b, double gap) const;
  bool Covered(const TextBox& b, double gap) const;
  bool Clear(const Block& b, Offset o, double gap) const;
  bool InsideAll(const Block& b, Offset o, double gap) const;
  bool Below(const Block& b, Offset o) const;
  Offset Within(const Block& b, double gap) const;
  Offset Find(const Block& b);
  struct Leader {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overPie = false, overText = false;
  };
  std::optional<Offset> Nearest(const Block& b, Offset from, double wx, double wy, bool below) const;
  std::vector<double> ClearInRow(const Block& b, double top, double left) const;
  Leader LeaderOf(const Block& b, Offset o) const;
  void PlaceAt(const Block& b, Offset o);

  ui::Graphics& g_;
  double r_, cx_, cy_;
  std::vector<Block> blocks_;
  std::vector<TextBox> placed_;
  double fullW_ = std::numeric_limits<double>::infinity(), fullH_ = std::numeric_limits<double>::infinity();
};

}  // namespace ChartsModule

#pragma once
// Control models: the content and state of a window's controls, kept in the core so
// that procedures, calculators and tests read and write them without a window.
// The Qt side shows each model in a widget, writes user input back and repaints
// when the model reports a change.
//
// Geometry is in window coordinates (pixels), also for a control that lies inside
// another one; each control keeps four edge anchors and follows its container's
// size changes by them (see Form::Resize).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/SharedText.h"

namespace ui {

struct Color {
  int r = 0, g = 0, b = 0;
  int a = 255;  // 255 opaque, 0 fully transparent
  bool operator==(const Color&) const = default;
};
inline Color RGB(int r, int g, int b, int a = 255) { return Color{r, g, b, a}; }
// The program's mark of a chosen row: gold, where a row not chosen is white (a row's
// background in the light appearance, its text in the dark).
inline Color RowMark(bool chosen) { return chosen ? RGB(255, 215, 0) : RGB(255, 255, 255); }

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

enum Anchor : unsigned { AnchorNone = 0, AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8, AnchorAll = 15 };

// What changed in a model; the two numbers locate the change where it has a place
// (row and column of a cell), -1 otherwise.
enum class Change { State, Geometry, Text, Rows, Cell, Selection, Scroll, Columns, Style, Refresh, Focus };

using Listener = std::function<void(Change, int, int)>;

// While a run files its results (the run guard sets it for the run's length), a window
// takes the texts of the controls it shows once a turn of the event loop, not at each
// change: a run of one call per category writes a caption and a status text per call.
void SetContentPerTurn(bool on);
bool ContentPerTurn();

class Control {
 public:
  Control() = default;
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Design values, applied once when the window's controls are created. container is
  // null for a control that lies on a page or on the window itself; page is the page
  // index of the design (0 the window, 1 to 5 the pages); a control inside a container
  // takes its container's page.
  void Design(std::string name, Control* container, int page, Rect r, unsigned anchors, bool visible = true,
              bool enabled = true);

  const std::string& Name() const { return name_; }
  Control* Container() const { return container_; }
  const std::vector<Control*>& Children() const { return children_; }
  int Page() const { return page_; }
  unsigned Anchors() const { return anchors_; }
  void SetAnchors(unsigned a) { anchors_ = a; }

  int Left() const { return r_.left; }
  int Top() const { return r_.top; }
  int Width() const { return r_.width; }
  int Height() const { return r_.height; }
  Rect Bounds() const { return r_; }
  // Moving a container moves everything inside it by the same amount.
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(Rect r);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Shown on screen as far as containers go: its own flag and every container's.
  bool VisibleInTree() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  const std::string& HelpTag() const { return helpTag_; }
  void SetHelpTag(const std::string& t);
  // A frame drawn around the control (list boxes, text areas).
  bool HasBorder() const { return border_; }
  void SetHasBorder(bool b) {
    border_ = b;
    Notify(Change::Style);
  }

  // Asks the widget to repaint (the model itself did not change).
  void Refresh() { Notify(Change::Refresh); }
  // Asks the window to give this control the keyboard focus.
  void SetFocus() { Notify(Change::Focus); }

  int Subscribe(Listener l);
  void Unsubscribe(int id);

  // Used by Form::Resize: apply a container's move and size change to this control and
  // what it holds, without notifications per step.
  void FollowContainer(int dx, int dy, int dw, int dh);

 protected:
  void Notify(Change c, int a = -1, int b = -1);

 private:
  void MoveTree(int dx, int dy);
  std::string name_;
  Control* container_ = nullptr;
  std::vector<Control*> children_;
  int page_ = 0;
  Rect r_;
  unsigned anchors_ = AnchorLeft | AnchorTop;
  bool visible_ = true;
  bool enabled_ = true;
  std::string helpTag_;
  bool border_ = true;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

// A window's controls in creation order, with the content size they were designed for.
class Form {
 public:
  void Add(Control& c) { controls_.push_back(&c); }
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* Find(const std::string& name) const;
  void Clear() { controls_.clear(); }
  int Width() const { return w_; }
  int Height() const { return h_; }
  void SetDesignSize(int w, int h) { w_ = w; h_ = h; }
  // The content changes size: every control without a container follows the window's
  // edges by its anchors, and what a control holds follows that control.
  void Resize(int w, int h);

 private:
  std::vector<Control*> controls_;
  int w_ = 0, h_ = 0;
};

// A label: one or more lines of text.
class Label : public Control {
 public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  Color TextColor() const { return color_; }
  void SetTextColor(Color c);
  std::string TextFont() const { return font_; }
  double TextSize() const { return size_; }  // 0 = the system size
  void SetTextFont(const std::string& f, double size);
  // 0 left, 1 centre, 2 right
  int Alignment() const { return align_; }
  void SetAlignment(int a);
  // The text in the middle of the label's height rather than at its top (a caption laid on
  // a shape drawn behind it).
  bool Middle() const { return middle_; }
  void SetMiddle(bool m);

 private:
  std::string text_;
  Color color_{0, 0, 0, 255};
  std::string font_ = "System";
  double size_ = 0;
  int align_ = 0;
  bool middle_ = false;
};

// A single-line text field.
class TextField : public Control {
 public:
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);
  // Written by the window when the user types: no echo back to the widget.
  void UserSetText(const std::string& t) { text_ = t; }
  int Alignment() const { return align_; }
  void SetAlignment(int a) { align_ = a; }

 private:
  std::string text_;
  int align_ = 0;
};

// A multi-line text area.
class TextArea : public Control {
 public:
  const std::string& Text() const { return text_.str(); }
  void SetText(const std::string& t);
  // Shows a text that others hold too (an output log entry), without copying it.
  void ShareText(const ::Text::Shared& t);
  const ::Text::Shared& SharedText() const { return text_; }
  void UserSetText(const std::string& t) { text_ = ::Text::Shared(t); }
  std::string TextFont() const { return font_; }
  double TextSize() const { return size_; }
  void SetTextFont(const std::string& f, double size);
  // Selection in characters.
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetSelection(int start, int length);
  void UserSetSelection(int start, int length) { selStart_ = start; selLength_ = length; }
  std::string SelText() const;
  // Replaces the selected text (inserts at the caret when nothing is selected).
  void ReplaceSelection(const std::string& t);
  Color TextColor() const { return color_; }
  void SetTextColor(Color c);
  // Most characters the text may hold (0: no limit); longer texts are cut.
  int LimitText() const { return limit_; }
  void SetLimitText(int n) { limit_ = n < 0 ? 0 : n; }
  // The longest line the window shows (0: every line whole). A text with a longer line is
  // shown with each such line cut there and "..." after it, and read only: the window lays
  // out no more than that, and the whole text stays here for whoever reads Text().
  int ShownLineLimit() const { return lineLimit_; }
  void SetShownLineLimit(int n);
  // The text as the window shows it where a line is longer than the limit (every such line
  // cut at it); nothing where the window shows the whole text.
  std::optional<std::string> CutText() const;

 private:
  void TextChanged();
  ::Text::Shared text_;
  int limit_ = 0;
  int lineLimit_ = 0;
  std::string font_ = "System";
  double size_ = 0;
  int selStart_ = 0, selLength_ = 0;
  Color color_{0, 0, 0, 255};
};

// A check box; radio buttons use the same model (RadioButton).
class CheckBox : public Control {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool Value() const { return value_; }
  void SetValue(bool v);
  void UserSetValue(bool v) { value_ = v; }

 private:
  std::string caption_;
  bool value_ = false;
};
// Radio buttons of one container form one group: choosing one clears the others.
class RadioButton : public CheckBox {
 public:
  void SetValue(bool v);
};

class PushButton : public Control {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);

 private:
  std::string caption_;
};

// A pop-up menu or combo box: rows, the chosen row and the text shown (a combo box
// may show typed text that is no row).
class PopupMenu : public Control {
 public:
  int ListCount() const { return static_cast<int>(rows_.size()); }
  const std::string& List(int i) const;
  void AddRow(const std::string& t);
  void DeleteAllRows();
  void SetRows(const std::vector<std::string>& rows);
  int ListIndex() const { return index_; }
  void SetListIndex(int i);  // -1 chooses nothing; the text becomes the row's
  const std::string& Text() const { return text_; }
  // Shows t; the chosen row becomes the first row that reads t, -1 when none does.
  void SetText(const std::string& t);
  void UserSetText(const std::string& t);
  bool Editable() const { return editable_; }
  void SetEditable(bool e) { editable_ = e; }

 private:
  std::vector<std::string> rows_;
  int index_ = -1;
  std::string text_;
  bool editable_ = false;
};

class Slider : public Control {
 public:
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  int Value() const { return value_; }
  int LineStep() const { return line_; }
  int PageStep() const { return page_; }
  void SetRange(int min, int max, int line = 1, int page = 1);
  void SetValue(int v);  // kept within the range
  void UserSetValue(int v) { value_ = v; }

 private:
  int min_ = 0, max_ = 100, value_ = 0, line_ = 1, page_ = 10;
};

// A canvas: drawn by its paint handler, optionally over a backdrop picture.
class Canvas : public Control {
 public:
  const std::string& Backdrop() const { return backdrop_; }
  void SetBackdrop(const std::string& pictureName);

 private:
  std::string backdrop_;
};

// A rectangle shape (also with rounded corners).
class RectangleShape : public Control {
 public:
  Color FillColor() const { return fill_; }
  void SetFillColor(Color c);
  Color BorderColor() const { return border_; }
  void SetBorderColor(Color c);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  int CornerWidth() const { return corner_; }  // 0: square corners
  void SetCornerWidth(int w);

 private:
  Color fill_{255, 255, 255, 255};
  Color border_{0, 0, 0, 255};
  int borderWidth_ = 1;
  int corner_ = 0;
};

// A line between two points (window coordinates); its bounds follow the points.
class Line : public Control {
 public:
  // The ends are kept relative to the bounds, so a line moves with its container.
  int X1() const { return Left() + ox1_; }
  int Y1() const { return Top() + oy1_; }
  int X2() const { return Left() + ox2_; }
  int Y2() const { return Top() + oy2_; }
  void SetPoints(int x1, int y1, int x2, int y2);
  void SetX1(int v) { SetPoints(v, Y1(), X2(), Y2()); }
  void SetY1(int v) { SetPoints(X1(), v, X2(), Y2()); }
  void SetX2(int v) { SetPoints(X1(), Y1(), v, Y2()); }
  void SetY2(int v) { SetPoints(X1(), Y1(), X2(), v); }
  Color LineColor() const { return color_; }
  void SetLineColor(Color c);

 private:
  int ox1_ = 0, oy1_ = 0, ox2_ = 0, oy2_ = 0;
  Color color_{0, 0, 0, 255};
};

// A group box with its caption, or a separator line (caption unused).
class GroupBox : public Control {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);

 private:
  std::string caption_;
};
class Separator : public Control {};

// A row of segments of which one is chosen.
class SegmentedControl : public Control {
 public:
  const std::vector<std::string>& Segments() const { return segments_; }
  void SetSegments(std::vector<std::string> s);
  int Selected() const { return selected_; }
  void SetSelected(int i);

 private:
  std::vector<std::string> segments_;
  int selected_ = -1;
};

// The tab panel: its value is the page in view (0 first page).
class TabPanel : public Control {
 public:
  int Value() const { return value_; }
  // Sets the page; every change of page runs the change handler.
  void SetValue(int v);
  const std::vector<std::string>& Captions() const { return captions_; }
  void SetCaptions(std::vector<std::string> c) { captions_ = std::move(c); }
  std::function<void()> OnChange;

 private:
  int value_ = 0;
  std::vector<std::string> captions_;
};

}  // namespace ui

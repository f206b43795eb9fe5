/*
 * Changes the control models and reports what changed. A setter stores its value first and then
 * calls Notify, which runs the subscribed listeners before the setter returns, so a listener reads
 * the new value from the model. Several setters return early on an equal value and report nothing,
 * while others report on each call. Positions are window coordinates, so a move or resize is
 * carried down through the children, starting in Form::Resize for controls without a container.
 */
#include "ui/Control.h"

#include <algorithm>
#include <cstdlib>

#include "model/Text.h"
#include "ui/Handlers.h"

namespace ui {

// Leaves the old container's list before joining the new one, so a second call never lists the
// control twice. Nothing is notified, and subscribed listeners stay.
void Control::Design(std::string name, Control* container, int page, Rect r, unsigned anchors, bool visible,
                     bool enabled) {
  name_ = std::move(name);
  if (container_) {
    auto& ch = container_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
  }
  container_ = container;
  if (container_) container_->children_.push_back(this);
  // The page is copied at this moment, so a container has to be designed before what it holds.
  page_ = container ? container->page_ : page;
  r_ = r;
  anchors_ = anchors;
  visible_ = visible;
  enabled_ = enabled;
  helpTag_.clear();
  border_ = true;
}

// Children keep window coordinates of their own, so each descendant needs the same shift. It stays
// silent; the callers notify once the whole tree has moved.
void Control::MoveTree(int dx, int dy) {
  r_.left += dx;
  r_.top += dy;
  for (Control* c : children_) c->MoveTree(dx, dy);
}

void Control::SetLeft(int v) {
  if (v == r_.left) return;
  int dx = v - r_.left;
  MoveTree(dx, 0);
  Notify(Change::Geometry);
  for (Control* c : children_) c->Notify(Change::Geometry);
}
void Control::SetTop(int v) {
  if (v == r_.top) return;
  int dy = v - r_.top;
  MoveTree(0, dy);
  Notify(Change::Geometry);
  for (Control* c : children_) c->Notify(Change::Geometry);
}
// The children follow before this control reports, so its listeners find the contents already laid
// out for the new width.
void Control::SetWidth(int v) {
  if (v == r_.width) return;
  int dw = v - r_.width;
  r_.width = v;
  for (Control* c : children_) c->FollowContainer(0, 0, dw, 0);
  Notify(Change::Geometry);
}
void Control::SetHeight(int v) {
  if (v == r_.height) return;
  int dh = v - r_.height;
  r_.height = v;
  for (Control* c : children_) c->FollowContainer(0, 0, 0, dh);
  Notify(Change::Geometry);
}
// Up to four separate steps, each with its own notification: listeners may see the new position
// with the old size.
void Control::SetBounds(Rect r) {
  SetLeft(r.left);
  SetTop(r.top);
  SetWidth(r.width);
  SetHeight(r.height);
}

// dx and dy are the container's move, dw and dh its growth. Both anchors of an axis stretch the
// control, the far one alone moves it, otherwise it keeps its distance to the near edge. With the
// container 30 wider, a control at 100 with width 50 becomes 100 and 80 when anchored left and
// right, 130 and 50 when anchored right only.
void Control::FollowContainer(int dx, int dy, int dw, int dh) {
  Rect before = r_;
  r_.left += dx;
  r_.top += dy;
  int mx = 0, my = 0, gw = 0, gh = 0;
  bool l = anchors_ & AnchorLeft, r = anchors_ & AnchorRight;
  bool t = anchors_ & AnchorTop, b = anchors_ & AnchorBottom;
  if (l && r) gw = dw;
  else if (r) mx = dw;
  if (t && b) gh = dh;
  else if (b) my = dh;
  r_.left += mx;
  r_.top += my;
  r_.width += gw;
  r_.height += gh;
  // Children get the full move but only this control's own growth: if it merely moved, they move
  // along and keep their size.
  for (Control* c : children_) c->FollowContainer(dx + mx, dy + my, gw, gh);
  if (!(before == r_)) Notify(Change::Geometry);
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Notify(Change::State);
}
bool Control::VisibleInTree() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}
void Control::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Notify(Change::State);
}
void Control::SetHelpTag(const std::string& t) {
  if (t == helpTag_) return;
  helpTag_ = t;
  Notify(Change::State);
}

namespace {
// One flag for the whole program. Notify does not consult it, so changes are still reported one by
// one and gathering them is up to the listener.
bool contentPerTurn = false;
}  // namespace

void SetContentPerTurn(bool on) { contentPerTurn = on; }
bool ContentPerTurn() { return contentPerTurn; }

// Ids count up from 1 and are not handed out again after Unsubscribe.
int Control::Subscribe(Listener l) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(l));
  return id;
}
void Control::Unsubscribe(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
                   listeners_.end());
}
void Control::Notify(Change c, int a, int b) {
  // A listener may unsubscribe while we call it: walk a copy.
  if (listeners_.empty()) return;
  // A listener removed during the walk still gets this change; one added during it starts with the
  // next.
  auto copy = listeners_;
  for (auto& [id, l] : copy) l(c, a, b);
}

// Names are compared exactly; of several controls with one name, the first added is found.
Control* Form::Find(const std::string& name) const {
  for (Control* c : controls_)
    if (c->Name() == name) return c;
  return nullptr;
}

// Works on the difference to the last size, so SetDesignSize has to come first: from 0 by 0, the
// whole window size would count as growth.
void Form::Resize(int w, int h) {
  int dw = w - w_, dh = h - h_;
  w_ = w;
  h_ = h;
  if (dw == 0 && dh == 0) return;
  for (Control* c : controls_)
    if (!c->Container()) c->FollowContainer(0, 0, dw, dh);
}

void Label::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  Notify(Change::Text);
}
void Label::SetTextColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Notify(Change::Style);
}
void Label::SetTextFont(const std::string& f, double size) {
  font_ = f;
  size_ = size;
  Notify(Change::Style);
}
void Label::SetAlignment(int a) {
  align_ = a;
  Notify(Change::Style);
}

void Label::SetMiddle(bool m) {
  middle_ = m;
  Notify(Change::Style);
}

void TextField::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  Notify(Change::Text);
}

// An equal text is not skipped: the caret still goes to the end and listeners are told.
void TextArea::SetText(const std::string& t) {
  text_ = ::Text::Shared(limit_ > 0 ? Text::Left(t, limit_) : t);
  TextChanged();
}
// A text over the limit is not shared: the area then holds a cut copy of its own.
void TextArea::ShareText(const ::Text::Shared& t) {
  if (limit_ > 0 && Text::Len(t.str()) > static_cast<std::size_t>(limit_)) text_ = ::Text::Shared(Text::Left(t.str(), limit_));
  else text_ = t;
  TextChanged();
}
void TextArea::TextChanged() {
  selStart_ = static_cast<int>(Text::Len(text_.str()));
  selLength_ = 0;
  Notify(Change::Text);
}
// The stored text stays the same, but what is shown of it may not, hence a text change.
void TextArea::SetShownLineLimit(int n) {
  lineLimit_ = n < 0 ? 0 : n;
  Notify(Change::Text);
}
// With a limit of 3, "abcde" and "xy" on two lines give "abc" with the ellipsis, then "xy" whole.
// A line of exactly 3 characters is left alone.
std::optional<std::string> TextArea::CutText() const {
  const std::string& t = text_.str();
  bool any = false;
  std::string out;
  if (lineLimit_ > 0) {
    // Characters of the line so far, counted as UTF-8 lead bytes.
    std::size_t chars = 0, from = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const char c = t[i];
      if (c == '\n' || c == '\r') {
        chars = 0;
        continue;
      }
      // UTF-8 continuation bytes go on without being counted, so a cut always falls before a lead
      // byte and never splits a character.
      if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 || ++chars <= static_cast<std::size_t>(lineLimit_)) continue;
      // The line passes the limit here: keep what came before, skip to its end.
      if (!any) out.reserve(std::min(t.size(), std::size_t{1} << 20));
      any = true;
      out.append(t, from, i - from);
      out += "\xE2\x80\xA6";  // ...
      const std::size_t end = t.find_first_of("\r\n", i);
      i = end == std::string::npos ? t.size() : end;
      // The next piece starts at the line end itself, so the original line break is copied with
      // it.
      from = i;
      chars = 0;
      if (i < t.size()) --i;  // the line end itself is read by the loop
    }
    if (any) out.append(t, from, std::string::npos);
  }
  if (!any) return std::nullopt;
  return out;
}
void TextArea::SetTextFont(const std::string& f, double size) {
  font_ = f;
  size_ = size;
  Notify(Change::Style);
}
void TextArea::SetTextColor(Color c) {
  color_ = c;
  Notify(Change::Style);
}
void TextArea::SetSelection(int start, int length) {
  int n = static_cast<int>(Text::Len(text_.str()));
  // The start is clamped first, as the room for the length depends on it: in 10 characters, start
  // 8 and length 5 become 8 and 2.
  selStart_ = std::clamp(start, 0, n);
  selLength_ = std::clamp(length, 0, n - selStart_);
  Notify(Change::Selection);
}
// selStart_ counts from 0 and Mid from 1: in "abcdef", start 2 and length 3 give "cde".
std::string TextArea::SelText() const { return Text::Mid(text_.str(), selStart_ + 1, selLength_); }
// The caret ends up behind the inserted text, not at the end as after TextChanged: "abcdef" with
// "cde" replaced by "X" becomes "abXf", caret at 3.
void TextArea::ReplaceSelection(const std::string& t) {
  std::string before = Text::Left(text_.str(), selStart_);
  std::string after = Text::Mid(text_.str(), selStart_ + selLength_ + 1);
  text_ = ::Text::Shared(before + t + after);
  selStart_ += static_cast<int>(Text::Len(t));
  selLength_ = 0;
  Notify(Change::Text);
}

void CheckBox::SetCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  Notify(Change::Text);
}
void CheckBox::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  Notify(Change::Text);
}

// The others are cleared before this one is set, so the group passes through none chosen rather
// than two. Without a container there is no group, and setting false touches only this button.
void RadioButton::SetValue(bool v) {
  if (v && Container())
    for (Control* c : Container()->Children())
      if (auto* r = dynamic_cast<RadioButton*>(c); r && r != this) r->CheckBox::SetValue(false);
  CheckBox::SetValue(v);
}

void PushButton::SetCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  Notify(Change::Text);
}

const std::string& PopupMenu::List(int i) const {
  // Static because a reference is returned; it has to outlive the call.
  static const std::string empty;
  return (i >= 0 && i < ListCount()) ? rows_[i] : empty;
}
void PopupMenu::AddRow(const std::string& t) {
  rows_.push_back(t);
  Notify(Change::Rows);
}
void PopupMenu::DeleteAllRows() {
  rows_.clear();
  index_ = -1;
  Notify(Change::Rows);
}
// The chosen row is kept by its number, not its text, and dropped when the new list is too short.
// The shown text stays.
void PopupMenu::SetRows(const std::vector<std::string>& rows) {
  rows_ = rows;
  if (index_ >= ListCount()) index_ = -1;
  Notify(Change::Rows);
}
// An index out of range chooses nothing and leaves the shown text as it was.
void PopupMenu::SetListIndex(int i) {
  if (i < -1 || i >= ListCount()) i = -1;
  index_ = i;
  if (i >= 0) text_ = rows_[i];
  Notify(Change::Selection);
}
void PopupMenu::SetText(const std::string& t) {
  UserSetText(t);
  Notify(Change::Selection);
}
void PopupMenu::UserSetText(const std::string& t) {
  text_ = t;
  index_ = -1;
  for (int i = 0; i < ListCount(); ++i)
    if (rows_[i] == t) {
      index_ = i;
      break;
    }
}

void Slider::SetRange(int min, int max, int line, int page) {
  min_ = min;
  // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds: 10 to 5
  // becomes 10 to 10.
  max_ = std::max(min, max);
  line_ = line;
  // The slider's own page step, which hides the control's page number of the same name.
  page_ = page;
  value_ = std::clamp(value_, min_, max_);
  Notify(Change::State);
}
void Slider::SetValue(int v) {
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  Notify(Change::Text);
}

void Canvas::SetBackdrop(const std::string& pictureName) {
  backdrop_ = pictureName;
  Notify(Change::Style);
}

void RectangleShape::SetFillColor(Color c) {
  fill_ = c;
  Notify(Change::Style);
}
void RectangleShape::SetBorderColor(Color c) {
  border_ = c;
  Notify(Change::Style);
}
void RectangleShape::SetBorderWidth(int w) {
  borderWidth_ = w;
  Notify(Change::Style);
}
void RectangleShape::SetCornerWidth(int w) {
  corner_ = w;
  Notify(Change::Style);
}

// From (50,20) to (10,20) the bounds are left 10, top 20, width 41, height 1, and the ends are
// kept as offsets (40,0) and (0,0).
void Line::SetPoints(int x1, int y1, int x2, int y2) {
  // The bounds cover both ends (at least one pixel each way) so the widget can draw it.
  int l = std::min(x1, x2), t = std::min(y1, y2);
  ox1_ = x1 - l;
  oy1_ = y1 - t;
  ox2_ = x2 - l;
  oy2_ = y2 - t;
  SetBounds(Rect{l, t, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1});
  // Needed besides the geometry reports: swapping one diagonal for the other leaves the bounds
  // equal, and SetBounds then reports nothing.
  Notify(Change::Style);
}
void Line::SetLineColor(Color c) {
  color_ = c;
  Notify(Change::Style);
}

void GroupBox::SetCaption(const std::string& c) {
  caption_ = c;
  Notify(Change::Text);
}

void SegmentedControl::SetSegments(std::vector<std::string> s) {
  segments_ = std::move(s);
  Notify(Change::Rows);
}
void SegmentedControl::SetSelected(int i) {
  selected_ = i;
  Notify(Change::Selection);
}

// The value is stored and listeners told before OnChange runs, so the handler finds the new page
// in place. Setting the same page again from the handler returns at once.
void TabPanel::SetValue(int v) {
  if (v == value_) return;
  value_ = v;
  Notify(Change::Selection);
  RunHandler(OnChange);
}

}  // namespace ui

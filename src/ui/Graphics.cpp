#include "ui/Graphics.h"

#include "model/Text.h"

namespace ui {

double RecordingGraphics::TextWidth(const std::string& text) {
  return static_cast<double>(Text::Len(text)) * Size() * 0.6;
}

std::vector<RecordingGraphics::Call> RecordingGraphics::Of(const std::string& op) const {
  std::vector<Call> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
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

}  // namespace ui

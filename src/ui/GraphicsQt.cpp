#include "ui/GraphicsQt.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPolygonF>
#include <QWidget>

#include "ui/FontsQt.h"

namespace ui {

namespace {
std::function<QPixmap(const std::string&)>& Provider() {
  static std::function<QPixmap(const std::string&)> p;
  return p;
}
}  // namespace

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b, c.a); }

QPixmap PictureFor(const std::string& name) {
  if (name.empty()) return {};
  if (Provider()) return Provider()(name);
  static QHash<QString, QPixmap> cache;
  const QString key = QString::fromStdString(name);
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  QPixmap pm(QStringLiteral(":/pictures/%1.png").arg(key));
  cache.insert(key, pm);
  return pm;
}
void SetPictureProvider(std::function<QPixmap(const std::string&)> provider) { Provider() = std::move(provider); }

GraphicsQt::GraphicsQt(QPainter& p, double width, double height) : p_(p), w_(width), h_(height) {
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
  p_.setFont(FontFor(font_, fontSize_));
}

void GraphicsQt::SetColor(Color c) { Graphics::SetColor(c); }
void GraphicsQt::SetPenSize(double w) { Graphics::SetPenSize(w); }
void GraphicsQt::SetFont(const std::string& name, double size, bool bold, bool italic) {
  Graphics::SetFont(name, size, bold, italic);
  p_.setFont(FontFor(name, size, bold, italic));
}
void GraphicsQt::UsePen() {
  QPen pen(ToQColor(color_));
  pen.setWidthF(pen_);
  p_.setPen(pen);
  p_.setBrush(Qt::NoBrush);
}
void GraphicsQt::UseBrush() {
  p_.setPen(Qt::NoPen);
  p_.setBrush(ToQColor(color_));
}
void GraphicsQt::DrawLine(double x1, double y1, double x2, double y2) {
  UsePen();
  p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}
// Outlines are drawn inside the box, as a pen of width 1 covering its outer pixels.
void GraphicsQt::DrawRect(double x, double y, double w, double h) {
  UsePen();
  double o = pen_ / 2;
  p_.drawRect(QRectF(x + o, y + o, w - pen_, h - pen_));
}
void GraphicsQt::FillRect(double x, double y, double w, double h) {
  UseBrush();
  p_.drawRect(QRectF(x, y, w, h));
}
void GraphicsQt::DrawRoundRect(double x, double y, double w, double h, double aw, double ah) {
  UsePen();
  double o = pen_ / 2;
  p_.drawRoundedRect(QRectF(x + o, y + o, w - pen_, h - pen_), aw / 2, ah / 2);
}
void GraphicsQt::FillRoundRect(double x, double y, double w, double h, double aw, double ah) {
  UseBrush();
  p_.drawRoundedRect(QRectF(x, y, w, h), aw / 2, ah / 2);
}
void GraphicsQt::DrawOval(double x, double y, double w, double h) {
  UsePen();
  p_.drawEllipse(QRectF(x, y, w, h));
}
void GraphicsQt::FillOval(double x, double y, double w, double h) {
  UseBrush();
  p_.drawEllipse(QRectF(x, y, w, h));
}
void GraphicsQt::DrawArc(double x, double y, double w, double h, double s, double span) {
  UsePen();
  p_.drawArc(QRectF(x, y, w, h), static_cast<int>(s * 16), static_cast<int>(span * 16));
}
void GraphicsQt::FillPie(double x, double y, double w, double h, double s, double span) {
  UseBrush();
  p_.drawPie(QRectF(x, y, w, h), static_cast<int>(s * 16), static_cast<int>(span * 16));
}
static QPolygonF ToPolygon(const std::vector<Point>& pts) {
  QPolygonF poly;
  for (const auto& pt : pts) poly << QPointF(pt.x, pt.y);
  return poly;
}
void GraphicsQt::DrawPolygon(const std::vector<Point>& pts) {
  UsePen();
  p_.drawPolygon(ToPolygon(pts));
}
void GraphicsQt::FillPolygon(const std::vector<Point>& pts) {
  UseBrush();
  p_.drawPolygon(ToPolygon(pts));
}
void GraphicsQt::DrawText(const std::string& text, double x, double y, double wrap) {
  p_.setPen(ToQColor(color_));
  const QString t = QString::fromStdString(text);
  if (wrap > 0) {
    QFontMetricsF fm(p_.font());
    QRectF box(x, y - fm.ascent(), wrap, 100000);
    p_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t);
  } else {
    p_.drawText(QPointF(x, y), t);
  }
}
double GraphicsQt::TextWidth(const std::string& text) {
  return QFontMetricsF(p_.font()).horizontalAdvance(QString::fromStdString(text));
}
double GraphicsQt::TextHeight() { return QFontMetricsF(p_.font()).height(); }
double GraphicsQt::TextAscent() { return QFontMetricsF(p_.font()).ascent(); }
void GraphicsQt::DrawPicture(const std::string& name, double x, double y, double w, double h) {
  QPixmap pm = PictureFor(name);
  if (!pm.isNull()) p_.drawPixmap(QRectF(x, y, w, h), pm, QRectF(pm.rect()));
}
void GraphicsQt::ClearRect(double x, double y, double w, double h) {
  // On a widget "clear" means the window's own background shows.
  if (auto* wd = dynamic_cast<QWidget*>(p_.device())) {
    p_.fillRect(QRectF(x, y, w, h), wd->palette().color(QPalette::Window));
    return;
  }
  auto mode = p_.compositionMode();
  p_.setCompositionMode(QPainter::CompositionMode_Clear);
  p_.fillRect(QRectF(x, y, w, h), Qt::transparent);
  p_.setCompositionMode(mode);
}

}  // namespace ui

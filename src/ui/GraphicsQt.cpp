#include "ui/GraphicsQt.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <new>
#include <QHash>
#include <QLineF>
#include <QPolygonF>
#include <QVector>
#include <QWidget>

#include "base/WorkCount.h"
#include "texts/PicturesQt.h"
#include "ui/FontsQt.h"
#include "ui/PaintOntoQt.h"
#include "ui/FormWidget.h"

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
  // A getter name ("Data16") names its picture's file, which need not share its name
  // ("DataIconC20.png"); any other name is taken as a picture file's own name.
  if (QPixmap pm = Pictures::ByName(name); !pm.isNull()) return pm;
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
  p_.setFont(FontFor(name, size == 0 && view_ != 1 ? -1 / view_ : size, bold, italic));
}
void GraphicsQt::SetViewScale(double scale) {
  view_ = std::isfinite(scale) && scale > 0 ? scale : 1;
  SetFont(font_, fontSize_, bold_, italic_);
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
double GraphicsQt::DefaultTextSize() { return QFontInfo(FontFor("System", 0)).pixelSize(); }
void GraphicsQt::DrawPicture(const std::string& name, double x, double y, double w, double h) {
  QPixmap pm = PictureFor(name);
  if (!pm.isNull()) p_.drawPixmap(QRectF(x, y, w, h), pm, QRectF(pm.rect()));
}
void GraphicsQt::ClearRect(double x, double y, double w, double h) {
  // On a widget "clear" means the widget's own background shows (the window's, or the
  // base of a list's viewport).
  if (auto* wd = dynamic_cast<QWidget*>(p_.device())) {
    p_.fillRect(QRectF(x, y, w, h), wd->palette().color(wd->backgroundRole()));
    return;
  }
  auto mode = p_.compositionMode();
  p_.setCompositionMode(QPainter::CompositionMode_Clear);
  p_.fillRect(QRectF(x, y, w, h), Qt::transparent);
  p_.setCompositionMode(mode);
}

void GraphicsQt::SetClip(double x, double y, double w, double h) { p_.setClipRect(QRectF(x, y, w, h)); }
void GraphicsQt::ResetClip() { p_.setClipping(false); }

void GraphicsQt::FillDots(const std::vector<Point>& corners, double size) {
  std::size_t at = 0;
  FillDotsFrom(
      [&](std::span<Point> out) {
        const std::size_t n = std::min(out.size(), corners.size() - at);
        std::copy_n(corners.begin() + static_cast<std::ptrdiff_t>(at), n, out.begin());
        at += n;
        return n;
      },
      size);
}

void GraphicsQt::FillDotsFrom(const DotSource& next, double size) {
  if (!(size > 0)) return;
  // One piece of corners at a time, whatever the number of dots.
  std::vector<Point> piece(kDotPiece);
  std::size_t n = next(piece);
  if (n == 0) return;
  const QTransform t = p_.worldTransform();
  const qreal dpr = p_.device() ? p_.device()->devicePixelRatioF() : 1.0;
  if (t.type() > QTransform::TxTranslate || size > 64) {
    for (; n > 0; n = next(piece))
      for (std::size_t k = 0; k < n; ++k) FillRoundRect(piece[k].x, piece[k].y, size, size, size, size);
    return;
  }
  // One sprite of the dot, drawn antialiased once.
  const int side = static_cast<int>(std::ceil(size)) + 1;
  const int px = static_cast<int>(std::ceil(side * dpr));
  QImage sprite(px, px, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  PaintOnto(sprite, [&](QPainter& sp) {
    sp.scale(dpr, dpr);
    sp.setRenderHint(QPainter::Antialiasing, true);
    sp.setPen(Qt::NoPen);
    sp.setBrush(ToQColor(color_));
    sp.drawRoundedRect(QRectF(0, 0, size, size), size / 2, size / 2);
  });
  sprite.setDevicePixelRatio(dpr);
  // Corners are kept on a grid of the surface (with a margin of one sprite on each
  // side), across all the pieces; a corner met again would stamp the same pixels again.
  const long W = static_cast<long>(std::ceil(w_)) + 2 * side, H = static_cast<long>(std::ceil(h_)) + 2 * side;
  std::vector<unsigned char> stamped(static_cast<std::size_t>(W * H), 0);
  for (; n > 0; n = next(piece)) {
    for (std::size_t k = 0; k < n; ++k) {
      const long x = std::lround(piece[k].x), y = std::lround(piece[k].y);
      const long ix = x + side, iy = y + side;
      if (ix < 0 || iy < 0 || ix >= W || iy >= H) continue;
      unsigned char& mark = stamped[static_cast<std::size_t>(iy * W + ix)];
      if (mark) continue;
      mark = 1;
      p_.drawImage(QPoint(static_cast<int>(x), static_cast<int>(y)), sprite);
    }
  }
}

namespace {

// A line that runs back and forth over the rows (or columns) of pixels it spans more than
// this many times on average: a dense series, zigzagging between its extremes.
constexpr double kCrossings = 16;

bool CrossesItselfOften(const std::vector<Point>& pts) {
  double travelX = 0, travelY = 0;
  double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    travelX += std::abs(pts[i].x - pts[i - 1].x);
    travelY += std::abs(pts[i].y - pts[i - 1].y);
    x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
    y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
  }
  return travelX > kCrossings * (x1 - x0 + 1) || travelY > kCrossings * (y1 - y0 + 1);
}

}  // namespace

void GraphicsQt::DrawPolyline(const std::vector<Point>& pts) {
  if (pts.size() < 2) return;
  UsePen();
  // Qt strokes a polyline as one outline. A line that crosses its rows of pixels many
  // times over makes an outline that crosses itself at every turn, whose filling costs
  // far more than its segments stroked one by one, which cover the same pixels: such a
  // line is drawn segment by segment, and any other as one outline, its joins as drawn.
  if (pts.size() > 2 && CrossesItselfOften(pts)) {
    QVector<QLineF> segments;
    segments.reserve(static_cast<qsizetype>(pts.size() - 1));
    for (std::size_t i = 1; i < pts.size(); ++i)
      segments.append(QLineF(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y));
    p_.drawLines(segments);
    WorkCount::AddStroked(2 * (pts.size() - 1), false);
    return;
  }
  p_.drawPolyline(ToPolygon(pts));
  WorkCount::AddStroked(pts.size(), pts.size() > 2);
}

QImage PictureImage(const Picture& picture, double scale) {
  const int w = std::max(1, static_cast<int>(std::ceil(picture.Width() * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(picture.Height() * scale)));
  // Qt gives a null image where its pixels could not be had, and a painter on it draws
  // nothing and says so only in the log: that is memory running out, which goes on to the
  // command's guard like any other allocation that failed.
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) throw std::bad_alloc();
  img.fill(Qt::white);
  const bool drawn = PaintOnto(img, [&](QPainter& p) {
    if (scale != 1) p.scale(scale, scale);
    GraphicsQt g(p, picture.Width(), picture.Height());
    picture.Replay(g);
  });
  if (!drawn) throw std::bad_alloc();
  return img;
}

void DrawPictureInto(QPainter& p, const Picture& picture, const QRectF& box) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return;
  const double s = std::min(box.width() / picture.Width(), box.height() / picture.Height());
  p.save();
  p.translate(box.left() + (box.width() - picture.Width() * s) / 2, box.top() + (box.height() - picture.Height() * s) / 2);
  p.scale(s, s);
  p.setClipRect(QRectF(0, 0, picture.Width(), picture.Height()));
  GraphicsQt g(p, picture.Width(), picture.Height());
  picture.Replay(g);
  p.restore();
}

void InstallPictureMeasure() {
  SetInterfaceScale(DesignScale);
  SetPictureMeasure([](const std::string& text, const std::string& font, double size, bool bold) {
    return QFontMetricsF(FontFor(font, size, bold)).horizontalAdvance(QString::fromStdString(text));
  });
}

}  // namespace ui

#pragma once
// ui::Graphics on a QPainter (a widget, a QImage or a printer page).
#include <QPainter>
#include <QImage>
#include <QPixmap>
#include <functional>

#include "ui/Graphics.h"

namespace ui {

class GraphicsQt : public Graphics {
 public:
  GraphicsQt(QPainter& p, double width, double height);
  double Width() const override { return w_; }
  double Height() const override { return h_; }
  void SetColor(Color c) override;
  void SetPenSize(double w) override;
  void SetFont(const std::string& name, double size, bool bold = false, bool italic = false) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawRect(double x, double y, double w, double h) override;
  void FillRect(double x, double y, double w, double h) override;
  void DrawRoundRect(double x, double y, double w, double h, double aw, double ah) override;
  void FillRoundRect(double x, double y, double w, double h, double aw, double ah) override;
  void DrawOval(double x, double y, double w, double h) override;
  void FillOval(double x, double y, double w, double h) override;
  void DrawArc(double x, double y, double w, double h, double s, double span) override;
  void FillPie(double x, double y, double w, double h, double s, double span) override;
  void DrawPolygon(const std::vector<Point>& pts) override;
  void FillPolygon(const std::vector<Point>& pts) override;
  void DrawText(const std::string& text, double x, double y, double wrap = 0) override;
  double TextWidth(const std::string& text) override;
  double TextHeight() override;
  double TextAscent() override;
  double DefaultTextSize() override;
  void DrawPicture(const std::string& name, double x, double y, double w, double h) override;
  void ClearRect(double x, double y, double w, double h) override;
  void SetClip(double x, double y, double w, double h) override;
  void ResetClip() override;
  // Stamps one antialiased dot sprite per corner (snapped to whole pixels) where the
  // painter draws pixels one to one; a dot whose corner was stamped already is left
  // out. Under a scaling painter (printer, PDF) each dot is drawn as a shape.
  void FillDots(const std::vector<Point>& corners, double size) override;
  void FillDotsFrom(const DotSource& next, double size) override;
  void DrawPolyline(const std::vector<Point>& pts) override;
  // The painter draws this many times larger (a canvas laid out at ui::DesignScale()):
  // texts of the default size are set that many times smaller, so that they show at the
  // interface font as every other text of the window does.
  void SetViewScale(double scale);

 private:
  void UsePen();
  void UseBrush();
  QPainter& p_;
  double w_, h_;
  double view_ = 1;
};

QColor ToQColor(Color c);
// A picture drawn again onto a new image of its size times scale, on white; std::bad_alloc
// where the image or its painter could not be made.
QImage PictureImage(const Picture& picture, double scale = 1);
// Draws a picture scaled into the box (x, y, w, h) of a painter, keeping its proportions.
void DrawPictureInto(QPainter& p, const Picture& picture, const QRectF& box);
// Texts of pictures are measured with the fonts they will be shown in.
void InstallPictureMeasure();
// A picture of the program's resources by name (null when there is none). The default
// looks for ":/pictures/<name>.png"; the resources code may install its own lookup.
QPixmap PictureFor(const std::string& name);
void SetPictureProvider(std::function<QPixmap(const std::string&)> provider);

}  // namespace ui

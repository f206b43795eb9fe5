#pragma once
// ui::Graphics on a QPainter (a widget, a QImage or a printer page).
#include <QPainter>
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
  void DrawPicture(const std::string& name, double x, double y, double w, double h) override;
  void ClearRect(double x, double y, double w, double h) override;

 private:
  void UsePen();
  void UseBrush();
  QPainter& p_;
  double w_, h_;
};

QColor ToQColor(Color c);
// A picture of the program's resources by name (null when there is none). The default
// looks for ":/pictures/<name>.png"; the resources code may install its own lookup.
QPixmap PictureFor(const std::string& name);
void SetPictureProvider(std::function<QPixmap(const std::string&)> provider);

}  // namespace ui

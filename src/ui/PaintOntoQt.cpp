#include "ui/PaintOntoQt.h"

#include <QFile>
#include <QPrinter>
#include <memory>

namespace ui {

namespace {

// A painter whose end failed keeps its engine active, and its destructor would call the end
// again: such a painter is let go of (its few bytes kept) rather than destroyed.
void EndOrLetGo(std::unique_ptr<QPainter>& painter) noexcept {
  try {
    painter->end();
  } catch (...) {
    static_cast<void>(painter.release());
  }
}

}  // namespace

bool PaintOnto(QPaintDevice& device, const std::function<void(QPainter&)>& draw) {
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&device)) return false;
  try {
    draw(*painter);
  } catch (...) {
    EndOrLetGo(painter);
    throw;
  }
  try {
    painter->end();
  } catch (...) {
    static_cast<void>(painter.release());
    throw;
  }
  return true;
}

bool PrintOnto(QPrinter& printer, const std::function<void(QPainter&)>& draw) {
  try {
    return PaintOnto(printer, draw);
  } catch (...) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
      QFile::remove(printer.outputFileName());
    throw;
  }
}

}  // namespace ui

#include "ui/PictureExportQt.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "base/AtomicFile.h"
#include "ui/GraphicsQt.h"
#include "ui/HeapDialogQt.h"
#include "ui/PaintOntoQt.h"

namespace ui {

std::string PictureExportQt::Write(const Picture& picture, const std::string& path) {
  const QString file = QString::fromStdString(path);
  QString suffix = QFileInfo(file).suffix().toLower();
  // Drawn into memory first, then saved as the data files are: to a temporary file beside
  // the target, renamed over it when complete, and a failure named with the file's own
  // error ("the disk is full") rather than the image writer's.
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  if (suffix == "pdf") {
    QPdfWriter pdf(&out);
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(picture.Width(), picture.Height()), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("Chart"));
    const QRectF page(0, 0, pdf.width(), pdf.height());
    if (!PaintOnto(pdf, [&](QPainter& p) { DrawPictureInto(p, picture, page); }))
      return "Could not write " + path + ": the PDF page could not be started.";
  } else {
    const QByteArray format = QImageWriter::supportedImageFormats().contains(suffix.toLatin1()) ? suffix.toLatin1()
                                                                                                 : QByteArray("png");
    QImage img = PictureImage(picture);
    if (format == "jpg" || format == "jpeg" || format == "bmp") img = img.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(&out, format);
    if (!writer.write(img)) return "Could not write " + path + ": " + writer.errorString().toStdString() + ".";
  }
  out.close();
  std::string error;
  if (!FileIO::WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error))
    return error;
  return {};
}

namespace {
std::string& PdfInstead() {
  static std::string path;
  return path;
}
}  // namespace

void PrintPicturesToPdf(const std::string& path) { PdfInstead() = path; }

bool PictureExportQt::Print(const Picture& picture) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(picture.Width() > picture.Height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!PdfInstead().empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(PdfInstead()));
  } else {
    if (!AcceptedOnce(new QPrintDialog(&printer, QApplication::activeWindow()))) return false;
  }
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  return PrintOnto(printer,
                   [&](QPainter& p) { DrawPictureInto(p, picture, QRectF(0, 0, page.width(), page.height())); });
}

void PictureExportQt::Copy(const Picture& picture) {
  // The image is whole before the clipboard is touched: one that cannot be made is refused
  // by the command's guard, in words, and the clipboard keeps what it held.
  const QImage image = PictureImage(picture);
  QApplication::clipboard()->setImage(image);
}

void InstallPictureExportQt() {
  InstallPictureExport(std::make_unique<PictureExportQt>());
  InstallPictureMeasure();
}

}  // namespace ui

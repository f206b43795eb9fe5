#pragma once
// Pictures written to image files, PDF pages, printers and the clipboard, each by
// drawing the picture again onto the target.
#include "ui/PictureExport.h"

namespace ui {

class PictureExportQt : public PictureExport {
 public:
  // Image files: any format Qt writes, chosen by the file's ending (PNG when the ending
  // names none); ".pdf": one PDF page of the picture's size, drawn as shapes and text.
  std::string Write(const Picture& picture, const std::string& path) override;
  // The print dialog, then the picture scaled to fit the printable area, proportions
  // kept. Without a printer the dialog offers a PDF file.
  bool Print(const Picture& picture) override;
  void Copy(const Picture& picture) override;
};

// Tests: Print writes its page to this PDF file without a dialog (empty: the dialog).
void PrintPicturesToPdf(const std::string& path);

// Installs PictureExportQt and the picture text measure.
void InstallPictureExportQt();

}  // namespace ui

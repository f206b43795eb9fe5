#pragma once
// Pictures leave the program through here: written to a file, printed or put on the
// clipboard, each by drawing the picture again onto the target (an image of the
// picture's size, a PDF page, a printer page). The window installs the Qt
// implementation; the default one writes nothing and says why, and tests install
// their own.
#include <memory>
#include <string>
#include <vector>

#include "ui/Graphics.h"
#include "ui/Services.h"

namespace ui {

class PictureExport {
 public:
  virtual ~PictureExport() = default;
  // Writes the picture to path in the format its ending names (".pdf" a PDF page; an
  // image format otherwise: png, jpg, bmp, ...). Empty on success, else a sentence that
  // names the file and the reason ("Could not write /x/chart.png: the disk is full.").
  virtual std::string Write(const Picture& picture, const std::string& path) = 0;
  // Prints the picture on one page, scaled to fit the printable area; false when the
  // user cancelled or no printer was available.
  virtual bool Print(const Picture& picture) = 0;
  // Puts the picture on the clipboard as an image. Where memory runs out on the way, the
  // failure goes on to the caller's guard and the clipboard keeps what it held.
  virtual void Copy(const Picture& picture) = 0;
};

PictureExport& ThePictureExport();
void InstallPictureExport(std::unique_ptr<PictureExport> e);

// The file types offered when a picture is saved (PNG first).
const std::vector<FileFilter>& PictureFileFilters();

}  // namespace ui

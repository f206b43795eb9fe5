/*
 * Keeps the program's one exporter in a function-local static that starts as a refusing default,
 * so callers get a usable object before anything is installed.
 */
#include "ui/PictureExport.h"

namespace ui {
namespace {
class NoExport : public PictureExport {
 public:
  std::string Write(const Picture&, const std::string& path) override {
    return "Could not write " + path + ": pictures cannot be written here.";
  }
  bool Print(const Picture&) override { return false; }
  void Copy(const Picture&) override {}
};
std::unique_ptr<PictureExport>& Slot() {
  static std::unique_ptr<PictureExport> e = std::make_unique<NoExport>();
  return e;
}
}  // namespace

PictureExport& ThePictureExport() { return *Slot(); }
// Null puts the refusing default back, so the slot is not left empty. The previous exporter is
// destroyed here, which leaves references taken earlier from ThePictureExport() dangling.
void InstallPictureExport(std::unique_ptr<PictureExport> e) {
  Slot() = e ? std::move(e) : std::make_unique<NoExport>();
}

const std::vector<FileFilter>& PictureFileFilters() {
  static const std::vector<FileFilter> f = {{"PNG image", {"png"}},  {"JPEG image", {"jpg", "jpeg"}},
                                            {"BMP image", {"bmp"}},
                                            {"PDF document", {"pdf"}}};
  return f;
}

}  // namespace ui

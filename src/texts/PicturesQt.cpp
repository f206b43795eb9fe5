#include "texts/PicturesQt.h"

#include <map>

#include "base/MemoryReuse.h"
#include "texts/Pictures.h"

// The resources are compiled into a static library, whose registration the linker would
// drop when nothing refers to it: register them explicitly, once.
static void EnsureResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(quilmet);
    return true;
  }();
  (void)done;
}

namespace Pictures {

void RegisterResources() { EnsureResources(); }

namespace {

std::function<QPixmap(const QString&)>& Loader() {
  static std::function<QPixmap(const QString&)> loader;
  return loader;
}

// One cache slot per picture, filled by the first load that gives a picture.
std::map<std::string, QPixmap>& Cache() {
  static std::map<std::string, QPixmap> cache;
  return cache;
}

// What a read of one of the program's pictures takes at most: its handler and the file's
// bytes, the decoder's scratch and the picture decoded (the largest, 300 x 120, is 144 KB)
// with its copy as a pixmap.
constexpr double kReadRoom = 2.0 * (1 << 20);

// Under an address-space limit a read runs only with the room it takes: memory that runs
// out inside Qt's reader leaves its lock taken, and the next read waits on it for good. The
// read takes the room kept back for painting where too little is left beside it (a picture
// is read as a window is made, to be painted), held again once the read is done; where
// even that is too little, there is no picture this time, and the next call reads again.
QPixmap ReadWithRoom(const QString& path) {
  if (!MemoryReuse::AddressSpaceLimited() || MemoryReuse::AddressSpaceLeft() >= kReadRoom) return QPixmap(path);
  const bool tookPaintRoom = MemoryReuse::ReleaseRoomToPaint();
  if (MemoryReuse::AddressSpaceLeft() < kReadRoom) MemoryReuse::GiveBackFreedMemory();
  QPixmap read;
  if (MemoryReuse::AddressSpaceLeft() >= kReadRoom) read = QPixmap(path);
  if (tookPaintRoom) MemoryReuse::HoldRoomToPaint();
  return read;
}

QPixmap Load(const std::string& file) {
  if (Loader()) return Loader()(QString::fromStdString(file));
  EnsureResources();
  return ReadWithRoom(ResourcePath(file));  // the format is read from the content, so no extension is needed
}

QPixmap Cached(const char* file) {
  auto& cache = Cache();
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  QPixmap pic = Load(file);
  if (!pic.isNull()) cache.emplace(file, pic);
  return pic;
}

}  // namespace

#define QUILMET_PICTURE(name, file) \
  QPixmap name() { return Cached(file); }
#include "texts/PictureList.h"
#undef QUILMET_PICTURE

QPixmap ByName(const std::string& name) {
  std::string file = FileOf(name);
  if (file.empty()) return {};
  return Cached(file.c_str());
}

QString ResourcePath(const std::string& file) {
  EnsureResources();
  return QStringLiteral(":/pictures/") + QString::fromStdString(file);
}

void SetLoaderForTests(std::function<QPixmap(const QString& file)> loader) {
  Loader() = std::move(loader);
  Cache().clear();
}

}  // namespace Pictures

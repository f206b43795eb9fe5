#include "texts/PicturesQt.h"

#include <map>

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

QPixmap Load(const std::string& file) {
  if (Loader()) return Loader()(QString::fromStdString(file));
  EnsureResources();
  return QPixmap(ResourcePath(file));  // the format is read from the content, so no extension is needed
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

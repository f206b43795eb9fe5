/*
 * Builds the picture table from the shared list and finds a file by comparing getter names
 * exactly, in order.
 */
#include "texts/Pictures.h"

namespace Pictures {

std::span<const PictureFile> All() {
  static constexpr PictureFile all[] = {
#define QUILMET_PICTURE(name, file) {#name, file},
#include "texts/PictureList.h"
#undef QUILMET_PICTURE
  };
  return all;
}

std::string FileOf(std::string_view name) {
  for (const auto& p : All())
    if (p.name == name) return std::string(p.file);
  return {};
}

}  // namespace Pictures

#pragma once
// The names of the program's pictures. Each picture has a getter name (the name code asks for,
// e.g. "DotBlue16") and a file among the program's resources (e.g. "DotBlue16.png"); the two
// need not match ("NewButtonImage" is "Clear-32.png"). The Qt side loads and caches them.
#include <span>
#include <string>
#include <string_view>

namespace Pictures {

struct PictureFile {
  std::string_view name;  // getter name
  std::string_view file;  // file name, used exactly as written
};

// The 50 pictures in declaration order.
std::span<const PictureFile> All();
// The file of a getter name, or empty when there is no such picture.
std::string FileOf(std::string_view name);

}  // namespace Pictures

#include "datafile/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define QUILMET_HAVE_FSYNC 1
#endif
#if __has_include(<sys/mman.h>) && __has_include(<fcntl.h>) && __has_include(<sys/stat.h>)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#define QUILMET_HAVE_MMAP 1
#endif

namespace fs = std::filesystem;

namespace FileIO {
namespace {

std::string TempNameFor(const fs::path& target) {
  static std::atomic<unsigned long> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name(1, '.');
  name.append(target.filename().string());
  name.append(".tmp");
  name.append(std::to_string(stamp));
  name.push_back('-');
  name.append(std::to_string(counter.fetch_add(1)));
  return (target.parent_path() / name).string();
}

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error) {
  return WriteFileAtomic(path, [&](const PieceWriter& write) { return write(contents); }, error);
}

bool WriteFileAtomic(const std::string& path, const std::function<bool(const PieceWriter&)>& produce,
                     std::string* error) {
  if (path.empty()) {
    SetError(error, "No file name was given.");
    return false;
  }
  const fs::path target(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) {
    SetError(error, "Could not write " + path + ": the name is a folder.");
    return false;
  }
  const std::string temp = TempNameFor(target);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    SetError(error, "Could not write to the folder of " + path + ": " + std::strerror(errno));
    return false;
  }
  bool writeOk = true;
  auto write = [&](std::string_view piece) {
    if (writeOk && !piece.empty()) writeOk = std::fwrite(piece.data(), 1, piece.size(), f) == piece.size();
    return writeOk;
  };
  const bool produced = produce(write);
  bool ok = produced && writeOk;
  ok = (std::fflush(f) == 0) && ok;
#ifdef QUILMET_HAVE_FSYNC
  ok = ok && (::fsync(::fileno(f)) == 0);
#endif
  ok = (std::fclose(f) == 0) && ok;
  if (ok) {
    // Keep the permissions of a file we replace.
    const auto st = fs::status(target, ec);
    if (!ec && fs::exists(st)) fs::permissions(temp, st.permissions(), ec);
    fs::rename(temp, target, ec);
    if (!ec) return true;
    SetError(error, "Could not replace " + path + ": " + ec.message());
  } else {
    SetError(error, produced ? "Could not write " + path + " (the disk may be full)." : "Could not write " + path + ".");
  }
  fs::remove(temp, ec);
  return false;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string* error) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) {
    SetError(error, "Could not open " + path + ".");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "Could not open " + path + ".");
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string data;
  if (size > 0) {
    // One read into a buffer of the file's size: no regrowing, no second copy.
    data.resize(static_cast<std::size_t>(size));
    in.read(data.data(), size);
    data.resize(static_cast<std::size_t>(in.gcount()));
  }
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) data.append(buf, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    SetError(error, "Could not read " + path + ".");
    return false;
  }
  bytes = std::move(data);
  return true;
}

FileView::~FileView() {
#ifdef QUILMET_HAVE_MMAP
  if (map_) ::munmap(map_, size_);
#endif
}

bool FileView::Open(const std::string& path, std::string* error) {
#ifdef QUILMET_HAVE_MMAP
  std::error_code ec;
  if (!path.empty() && !fs::is_directory(path, ec)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st {};
      void* map = nullptr;
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) map = nullptr;
      }
      ::close(fd);
      if (map) {
        ::madvise(map, static_cast<std::size_t>(st.st_size), MADV_SEQUENTIAL);
        map_ = map;
        size_ = static_cast<std::size_t>(st.st_size);
        return true;
      }
    }
  }
#endif
  // Empty files, special files and systems without mapping read the plain way.
  return ReadFile(path, copy_, error);
}

std::string_view FileView::Text() const {
  if (map_) return std::string_view(static_cast<const char*>(map_), size_);
  return copy_;
}

}  // namespace FileIO

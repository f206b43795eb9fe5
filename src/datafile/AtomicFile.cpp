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

namespace fs = std::filesystem;

namespace AtomicFile {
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

bool WriteAll(const std::string& path, const std::string& bytes, std::string* error) {
  if (path.empty()) {
    SetError(error, "no file name");
    return false;
  }
  const fs::path target(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) {
    SetError(error, "the name is a folder");
    return false;
  }
  const std::string temp = TempNameFor(target);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    SetError(error, std::strerror(errno));
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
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
    SetError(error, ec.message());
  } else {
    SetError(error, "the file could not be written completely");
  }
  fs::remove(temp, ec);
  return false;
}

bool ReadAll(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string data;
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    data.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return false;
  bytes = std::move(data);
  return true;
}

}  // namespace AtomicFile

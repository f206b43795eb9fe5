#include "datafile/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace FileIO {

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error) {
  return WriteFileAtomic(path, [&](const PieceWriter& write) { return write(contents); }, error);
}

bool WriteFileAtomic(const std::string& path, const std::function<bool(const PieceWriter&)>& produce,
                     std::string* error) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::random_device rd;
  fs::path tmp = dir / ("." + target.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      if (error) *error = "Could not write to the folder of " + path + ": " + std::strerror(errno);
      return false;
    }
    auto write = [&out](std::string_view piece) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      return static_cast<bool>(out);
    };
    bool produced = produce(write);
    out.flush();
    if (!out || !produced) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      if (error) *error = produced ? "Could not write " + path + " (the disk may be full)." : "Could not write " + path + ".";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    if (error) *error = "Could not replace " + path + ": " + ec.message();
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string& contents, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "Could not open " + path + ".";
    return false;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) {
    if (error) *error = "Could not read " + path + ".";
    return false;
  }
  contents.resize(static_cast<std::size_t>(size));
  in.read(contents.data(), size);
  if (!in && !in.eof()) {
    if (error) *error = "Could not read " + path + ".";
    return false;
  }
  contents.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

}  // namespace FileIO

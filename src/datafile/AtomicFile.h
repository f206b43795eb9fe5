#pragma once
// Saving without risk to the old file: the text is written to a temporary file in
// the target's folder and renamed over the target only when all of it was written.
#include <functional>
#include <string>
#include <string_view>

namespace FileIO {

// Writes contents to path atomically. On failure the old file is untouched, the
// temporary file is removed, and error (when given) says what went wrong.
bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error = nullptr);

// The same for contents produced piece by piece: produce is called once with a
// function that writes one piece (false once writing failed), so a large file
// never needs one buffer of its whole size. produce returns false to give up.
using PieceWriter = std::function<bool(std::string_view)>;
bool WriteFileAtomic(const std::string& path, const std::function<bool(const PieceWriter&)>& produce,
                     std::string* error = nullptr);

// Reads a whole file; false (with error) when it cannot be read.
bool ReadFile(const std::string& path, std::string& contents, std::string* error = nullptr);

// A whole file to read, mapped into memory where the system can (no copy of a large
// file), read into memory otherwise.
class FileView {
 public:
  FileView() = default;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView();
  // False (with error) when the file cannot be opened or read.
  bool Open(const std::string& path, std::string* error = nullptr);
  std::string_view Text() const;

 private:
  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::string copy_;
};

}  // namespace FileIO

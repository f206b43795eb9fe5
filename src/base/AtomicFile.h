#pragma once
// Saving without risk to the old file: the text is written to a temporary file in
// the target's folder and renamed over the target only when all of it was written.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace FileIO {

// Writes contents to path atomically. On failure the old file is untouched, the
// temporary file is removed, and error (when given) says what went wrong, with the
// system's reason ("the disk is full").
//
// The temporary file is created in the target's folder, unnamed where the system
// allows (so a save cut short leaves nothing), otherwise under a name that starts
// with TemporaryNamePrefix(path), within the folder's name length limit. It is
// private (0600) until it takes the target's mode, before any data goes in.
// Temporaries left by earlier saves to the same file are removed. A symbolic link
// is written through to its file. After the rename the folder is synced.
bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error = nullptr);

// The same for contents produced piece by piece: produce is called once with a
// function that writes one piece (false once writing failed), so a large file
// never needs one buffer of its whole size. produce returns false to give up.
using PieceWriter = std::function<bool(std::string_view)>;
bool WriteFileAtomic(const std::string& path, const std::function<bool(const PieceWriter&)>& produce,
                     std::string* error = nullptr);

// The name every named temporary of a save to path starts with.
std::string TemporaryNamePrefix(const std::string& path);
// Whether saves try unnamed temporaries first (on unless turned off, for tests of the named road).
void UseUnnamedTemporaries(bool use);

// Why a read failed: the file could not be opened (err holds the system's error
// code), it is not a regular file (a folder, pipe, device or socket, refused before
// it is opened so a pipe never blocks and a device is never read without end), or it
// changed while it was read (another program shortened, grew or rewrote it).
enum class ReadFault { None, Open, NotRegular, Changed, Io };
struct ReadError {
  ReadFault fault = ReadFault::None;
  int err = 0;       // the system's error code for Open and Io
  std::string text;  // a sentence for the user
};

// What a system error code means for a file, as a phrase for a message
// ("the disk is full", "permission denied", "the disk is read-only").
std::string ErrorReason(int err);

// Reads a whole regular file; false (with error) when it cannot be read.
bool ReadFile(const std::string& path, std::string& contents, std::string* error = nullptr);
bool ReadFile(const std::string& path, std::string& contents, ReadError& error);
// Reads at most the first `most` bytes of a regular file (a preview of a large one).
bool ReadHead(const std::string& path, std::size_t most, std::string& contents, ReadError& error);

// A regular file read a block at a time from its start, in one pass or more, so a
// reader that passes over a large file holds a block of it, not the whole file. The
// checks at the open are ReadFile's; a pass that ends with another size or state than
// the file had at the open reports the file as changed.
class FileBlocks {
 public:
  FileBlocks() = default;
  FileBlocks(const FileBlocks&) = delete;
  FileBlocks& operator=(const FileBlocks&) = delete;
  ~FileBlocks();
  bool Open(const std::string& path, ReadError& error);
  // The file's size at the open.
  std::size_t Size() const { return size_; }
  // Starts another pass at the first byte.
  bool Rewind(ReadError& error);
  // Reads up to n bytes (n > 0) of the pass; got is 0 at its end.
  bool Read(char* to, std::size_t n, std::size_t& got, ReadError& error);
  // Reads exactly n bytes from byte `offset` on, apart from the passes, so that several
  // threads may read at once; false (with error) when the file cannot be read or ends
  // before them (it changed).
  bool ReadAt(std::size_t offset, char* to, std::size_t n, ReadError& error) const;
  // Whether the file is still as it was at the open (its size, modification and change
  // times and identity); false with the changed file's error otherwise. The change time
  // tells a file rewritten in place whose modification time was set back.
  bool Unchanged(ReadError& error) const;
  // Sets error to say that the file changed while it was read (a second pass that no
  // longer gives what the first gave); false, for a reader to return.
  bool Changed(ReadError& error) const;

 private:
  int fd_ = -1;
  std::string path_;
  std::size_t size_ = 0, passRead_ = 0;
  long long mtimeSec_ = 0, mtimeNsec_ = 0, ctimeSec_ = 0, ctimeNsec_ = 0;
  unsigned long long ino_ = 0, dev_ = 0;
};

// The bytes of one pass over a FileBlocks, held a block at a time. A reader takes what
// it can from Held(), marks it done with Consume, and asks for more with Fill, which
// keeps the bytes not consumed at the front and reads behind them. The buffer is sized
// once and grows only while a piece the reader cannot yet consume (a line longer than
// half a block) fills it, so a pass over a file of short lines holds one block.
class BlockBuffer {
 public:
  BlockBuffer(FileBlocks& file, std::size_t block);
  BlockBuffer(const BlockBuffer&) = delete;
  BlockBuffer& operator=(const BlockBuffer&) = delete;
  // Bytes read and not yet consumed.
  std::string_view Held() const { return std::string_view(buf_.get() + off_, len_ - off_); }
  // The bytes the last Fill read (the end of Held()).
  std::string_view Fresh() const { return std::string_view(buf_.get() + fresh_, len_ - fresh_); }
  void Consume(std::size_t n) { off_ += n; }
  // Reads on until the buffer is full or the pass ends; false (with error) when a read
  // fails or the file changed. Views of Held() taken before are no longer valid.
  bool Fill(ReadError& error);
  // The pass has been read to its end (where the file's state was checked).
  bool AtEnd() const { return end_; }
  // Forgets what is held, for a new pass (after FileBlocks::Rewind).
  void Restart() { len_ = off_ = fresh_ = 0, end_ = false; }

 private:
  FileBlocks& file_;
  std::size_t block_;
  std::unique_ptr<char[]> buf_;
  std::size_t cap_ = 0, len_ = 0, off_ = 0, fresh_ = 0;
  bool end_ = false;
};

// A whole regular file read into memory with one read of its size. The file is
// copied rather than mapped: a mapped file that another program shortens would
// stop the program at the first page past its new end.
class FileView {
 public:
  FileView() = default;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  // False (with error) when the file cannot be opened or read.
  bool Open(const std::string& path, std::string* error = nullptr);
  bool Open(const std::string& path, ReadError& error);
  std::string_view Text() const { return std::string_view(data_.get(), size_); }

 private:
  struct Free {
    void operator()(char* p) const noexcept;
  };
  std::unique_ptr<char[], Free> data_;
  std::size_t size_ = 0;
};

}  // namespace FileIO

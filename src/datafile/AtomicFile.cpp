/*
 * Saves and loads whole files so that neither side ends up with half of one. A save streams its
 * pieces into a temporary file beside the target, forces them to disk and then renames the file
 * over the target; a failure before that leaves the target as it was. Both reading forms, into a
 * string and into a view's own buffer, share one routine that takes regular files only and rejects
 * a file that changes during the read. Results reach the caller's objects only after the whole
 * read succeeded.
 */
#include "datafile/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

namespace fs = std::filesystem;

namespace FileIO {
namespace {

// The name stays in the target's own folder, because a rename can replace a file in one step only
// within one file system. For a target d/a.txt the result is d/.a.txt.tmp, then the clock value, a
// dash and the counter. The counter keeps two saves apart when threads of this process read the
// same clock value.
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

// Gives a fragment in lower case without a full stop, so that it can follow a colon inside a
// longer message.
std::string ErrorReason(int err) {
  switch (err) {
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the disk is read-only";
    case EFBIG: return "the file is larger than the system allows";
    case ENAMETOOLONG: return "the name is too long";
    case ENOENT: return "the folder or file does not exist";
    case ENOTDIR: return "a part of the path is not a folder";
    case EIO: return "the disk reported an input/output error";
    case ENOMEM: return "there is not enough memory";
    default: {
      std::string text = std::strerror(err);
      // The system's text is lowered to match the fragments above, but only when a second capital
      // does not follow: "Broken pipe" becomes "broken pipe", while a text starting with an
      // acronym keeps its capitals.
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] < 'A' || text[1] > 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
}

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error) {
  // The view is passed on as a single piece; the producer runs before this call returns, so
  // contents need not be copied.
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
    // After the first short write later pieces are skipped and the answer stays false. An empty
    // piece writes nothing and reports the state so far.
    if (writeOk && !piece.empty()) writeOk = std::fwrite(piece.data(), 1, piece.size(), f) == piece.size();
    return writeOk;
  };
  const bool produced = produce(write);
  // A producer that ignores a false answer and returns true still fails the save here.
  bool ok = produced && writeOk;
  // The order matters: the flush hands the buffered bytes to the system and the sync forces them
  // to disk, both before the rename can give them the target's name. The close stands left of the
  // && so that it runs even after a failure, and its own error counts too.
  ok = (std::fflush(f) == 0) && ok;
  ok = ok && (::fsync(::fileno(f)) == 0);
  ok = (std::fclose(f) == 0) && ok;
  if (ok) {
    // Keep the permissions of a file we replace.
    const auto st = fs::status(target, ec);
    // A new target has no permissions to copy. An error in copying them does not stop the save,
    // since the rename sets ec afresh.
    if (!ec && fs::exists(st)) fs::permissions(temp, st.permissions(), ec);
    fs::rename(temp, target, ec);
    if (!ec) return true;
    SetError(error, "Could not replace " + path + ": " + ec.message());
  } else {
    SetError(error, produced ? "Could not write " + path + " (the disk may be full)." : "Could not write " + path + ".");
  }
  // The message is already built, so ec can be reused here.
  fs::remove(temp, ec);
  return false;
}

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// Returns false in every case, so that a caller can record the fault and leave in one statement.
bool Fail(ReadError& e, ReadFault fault, int err, std::string text) {
  e.fault = fault;
  e.err = err;
  e.text = std::move(text);
  return false;
}

// A rewrite that keeps the length still shows in the modification time, compared down to the
// nanoseconds.
bool SameFileState(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// Reads the regular file at path into the buffer that alloc(n) gives (n bytes,
// one more than the file's size, to notice a file that grows); got is the size read.
template <class Alloc>
bool ReadRegular(const std::string& path, Alloc alloc, std::size_t& got, ReadError& e) {
  e = ReadError();
  got = 0;
  const std::string name = fs::path(path).filename().string();
  auto changed = [&] {
    return Fail(e, ReadFault::Changed, 0,
                "The file " + name + " changed while it was being read (another program is writing it). "
                "Nothing was loaded; try again when it is complete.");
  };
  auto notRegular = [&](mode_t mode) {
    return Fail(e, ReadFault::NotRegular, 0,
                name + " is " + KindOf(mode) + ", not a regular file, so it cannot be read.");
  };
  if (path.empty()) return Fail(e, ReadFault::Open, ENOENT, "No file name was given.");
  // The kind is checked before the open: opening a pipe waits for a writer.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return Fail(e, ReadFault::Open, errno, "The file could not be opened.");
  if (!S_ISREG(before.st_mode)) return notRegular(before.st_mode);
  // No waiting even if the name was swapped for a pipe since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail(e, ReadFault::Open, errno, "The file could not be opened.");
  // Closes the descriptor on every return below, including the early ones.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Fail(e, ReadFault::Io, errno, "The file could not be read.");
  // Asked again of the open descriptor, because the name may have come to mean another file since
  // the first check.
  if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
  // Keeps the size + 1 below from overflowing.
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) >= PTRDIFF_MAX)
    return Fail(e, ReadFault::Open, ENOMEM, "The file is too large.");
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  char* buf = nullptr;
  try {
    buf = alloc(size + 1);
  } catch (const std::bad_alloc&) {
    return Fail(e, ReadFault::Open, ENOMEM, "The file is too large to be read into memory.");
  }
  // Up to one byte past the size found at the open: a byte there, or fewer bytes
  // than that size, means another program changed the file meanwhile.
  std::size_t total = 0;
  // A read may return less than asked, so it is repeated until the end or a full buffer. With a
  // size of 10 the buffer holds 11: a total of 10 is right, 11 means the file grew and 7 that it
  // shrank. An empty file asks for one byte, gets none and succeeds with a size of 0.
  while (total < size + 1) {
    const ssize_t n = ::read(fd, buf + total, size + 1 - total);
    if (n < 0) {
      // A signal interrupted the call before any byte came; nothing is lost by asking again.
      if (errno == EINTR) continue;
      return Fail(e, ReadFault::Io, errno, "The file could not be read: " + ErrorReason(errno) + ".");
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  struct stat after {};
  if (total != size || ::fstat(fd, &after) != 0 || !SameFileState(st, after)) return changed();
  got = total;
  return true;
}

}  // namespace

// On failure contents keeps its old value, as the bytes are gathered in a local string first.
bool ReadFile(const std::string& path, std::string& contents, ReadError& error) {
  std::string data;
  std::size_t got = 0;
  auto alloc = [&data](std::size_t n) {
    data.resize(n);
    return data.data();
  };
  if (!ReadRegular(path, alloc, got, error)) return false;
  // Drops the extra byte that was there only to notice growth.
  data.resize(got);
  contents = std::move(data);
  return true;
}

bool ReadFile(const std::string& path, std::string& contents, std::string* error) {
  ReadError e;
  if (ReadFile(path, contents, e)) return true;
  SetError(error, e.text);
  return false;
}

// A failed open leaves the view's earlier data in place; a successful one frees it, so text taken
// from the view before must no longer be used.
bool FileView::Open(const std::string& path, ReadError& error) {
  std::unique_ptr<char[]> data;
  std::size_t got = 0;
  // The buffer is filled by the read, so it is not cleared first.
  auto alloc = [&data](std::size_t n) {
    data = std::make_unique_for_overwrite<char[]>(n);
    return data.get();
  };
  if (!ReadRegular(path, alloc, got, error)) return false;
  data_ = std::move(data);
  // The size leaves out the extra byte of the buffer, which is never set, so the data must not be
  // taken as ending in a null character.
  size_ = got;
  return true;
}

bool FileView::Open(const std::string& path, std::string* error) {
  ReadError e;
  if (Open(path, e)) return true;
  SetError(error, e.text);
  return false;
}

}  // namespace FileIO

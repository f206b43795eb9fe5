#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/BigAlloc.h"
#include "base/OutOfMemory.h"

namespace fs = std::filesystem;

namespace FileIO {
namespace {

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what;
}

}  // namespace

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
      if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] < 'A' || text[1] > 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
      return text;
    }
  }
}

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string* error) {
  return WriteFileAtomic(path, [&](const PieceWriter& write) { return write(contents); }, error);
}

namespace {

// Whether unnamed temporaries are tried at all (tests turn them off to reach the named road).
std::atomic<bool> gUnnamedTemporaries{true};

constexpr std::string_view kTempMark = ".qsave-";
constexpr std::string_view kTempEnd = ".tmp";
constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;
constexpr std::uint64_t kSendOn = std::uint64_t{8} << 20;

// An open file descriptor closed on every exit.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::uint32_t Fnv1a(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

std::string Hex(std::uint64_t v, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kDigits[v & 15];
  return out;
}

std::uint64_t RandomWord() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  x ^= (static_cast<std::uint64_t>(::getpid()) << 32) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  return x;
}

std::size_t NameMax(int dirFd) {
  const long n = ::fpathconf(dirFd, _PC_NAME_MAX);
  return n > 0 ? static_cast<std::size_t>(n) : 255;
}

// The start of every temporary name of a save to `name`: "." + the name, cut at a
// character boundary so the whole temporary name stays within the folder's limit,
// + ".qsave-" + a hash of the full name. The rest is 8 random digits and ".tmp".
std::string TempPrefix(const std::string& name, std::size_t nameMax) {
  const std::string tail = std::string(kTempMark) + Hex(Fnv1a(name), 8) + "-";
  const std::size_t fixed = 1 + tail.size() + 8 + kTempEnd.size();
  std::size_t keep = name.size();
  if (fixed + keep > nameMax) {
    keep = nameMax > fixed ? nameMax - fixed : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  }
  return "." + name.substr(0, keep) + tail;
}

// Temporaries of earlier saves to the same file that were cut short (a kill, a
// power cut): removed unless a save still running holds their lock.
void RemoveStaleTemporaries(int dirFd, const std::string& prefix) {
  const int scanFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (scanFd < 0) return;
  DIR* dir = ::fdopendir(scanFd);
  if (!dir) {
    ::close(scanFd);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view n(e->d_name);
    if (n.size() == prefix.size() + 8 + kTempEnd.size() && n.substr(0, prefix.size()) == prefix &&
        n.substr(n.size() - kTempEnd.size()) == kTempEnd)
      stale.emplace_back(n);
  }
  ::closedir(dir);
  for (const std::string& n : stale) {
    Fd f(::openat(dirFd, n.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (f.fd < 0) continue;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::flock(f.fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(dirFd, n.c_str(), 0);
  }
}

// The file a save to path really writes: a symbolic link is followed (also a
// dangling one, whose target is created), so the link stays a link.
bool ResolveTarget(const std::string& path, fs::path& real, int& err) {
  fs::path p(path);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      real = p;
      return true;
    }
    std::error_code ec;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      err = ec.value();
      return false;
    }
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  err = ELOOP;
  return false;
}

// The creation mode a new file gets under the process's umask.
mode_t DefaultFileMode() {
  // Read from the process status rather than by setting the umask, which would race
  // with other threads that create files.
  std::FILE* f = std::fopen("/proc/self/status", "re");
  mode_t mask = 022;
  if (f) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      unsigned m = 0;
      if (std::sscanf(line, "Umask: %o", &m) == 1) {
        mask = static_cast<mode_t>(m);
        break;
      }
    }
    std::fclose(f);
  }
  return 0666 & ~mask;
}

}  // namespace

void UseUnnamedTemporaries(bool use) { gUnnamedTemporaries = use; }

std::string TemporaryNamePrefix(const std::string& path) {
  fs::path p(path);
  int err = 0;
  if (!ResolveTarget(path, p, err)) p = path;
  const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return TempPrefix(p.filename().string(), dirFd.fd >= 0 ? NameMax(dirFd.fd) : 255);
}

bool WriteFileAtomic(const std::string& path, const std::function<bool(const PieceWriter&)>& produce,
                     std::string* error) {
  auto fail = [&](const std::string& what) {
    SetError(error, what);
    return false;
  };
  auto failErr = [&](int err) { return fail("Could not write " + path + ": " + ErrorReason(err) + "."); };
  if (path.empty()) return fail("No file name was given.");

  fs::path target;
  int err = 0;
  if (!ResolveTarget(path, target, err)) return failErr(err);
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") return fail("Could not write " + path + ": the name is a folder.");
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return fail("Could not write " + path + ": the name is a folder.");
  if (replacing && !S_ISREG(old.st_mode))
    return fail("Could not write " + path + ": it is not a regular file (a device or pipe cannot be replaced).");

  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.fd < 0) return failErr(errno);
  const std::string prefix = TempPrefix(name, NameMax(dirFd.fd));
  RemoveStaleTemporaries(dirFd.fd, prefix);

  // The temporary is created private and unnamed where the system allows, so a save
  // cut short leaves nothing behind; it is given a name only once it is complete.
  Fd file;
  std::string tempName;
  // The unnamed file is linked in through /proc, so it is used only where /proc is there.
  if (gUnnamedTemporaries && ::access("/proc/self/fd", X_OK) == 0) file.fd = ::openat(dirFd.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  const bool unnamed = file.fd >= 0;
  for (int tries = 0; !unnamed && file.fd < 0 && tries < 100; ++tries) {
    tempName = prefix + Hex(RandomWord(), 8) + std::string(kTempEnd);
    file.fd = ::openat(dirFd.fd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file.fd < 0 && errno != EEXIST) return failErr(errno);
  }
  if (file.fd < 0) return failErr(EEXIST);
  // The lock tells a later save that this temporary is not stale while it is written.
  ::flock(file.fd, LOCK_EX);
  auto removeTemp = [&] {
    if (!tempName.empty()) ::unlinkat(dirFd.fd, tempName.c_str(), 0);
  };
  // The target's mode (or a new file's default) before any data goes in, so a
  // private file is never readable by others through its temporary.
  const mode_t mode = replacing ? (old.st_mode & 07777) : DefaultFileMode();
  if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
    (void)::fchown(file.fd, old.st_uid, old.st_gid);  // kept where allowed (root, or the owner's group)
  if (::fchmod(file.fd, mode) != 0) {
    const int e = errno;
    removeTemp();
    return failErr(e);
  }

  // Small pieces are gathered into writes of about a megabyte; large ones go straight out.
  // What is written is sent on to the disk every few megabytes while the rest is made, so
  // the fsync at the end waits only for the last of it.
  std::string buffer;
  int writeErr = 0;
  std::uint64_t written = 0, sent = 0;
  auto writeOut = [&](std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size() && writeErr == 0) {
      const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno != EINTR) writeErr = errno;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
    written += done;
#if defined(__linux__)
    if (written - sent >= kSendOn) {
      (void)::sync_file_range(file.fd, static_cast<off_t>(sent), static_cast<off_t>(written - sent),
                              SYNC_FILE_RANGE_WRITE);
      sent = written;
    }
#endif
    return writeErr == 0;
  };
  auto flush = [&]() {
    const bool ok = writeOut(buffer);
    buffer.clear();
    return ok;
  };
  auto write = [&](std::string_view piece) {
    if (writeErr != 0) return false;
    if (buffer.size() + piece.size() > kWriteBuffer && !flush()) return false;
    if (piece.size() >= kWriteBuffer) return writeOut(piece);
    if (buffer.capacity() < kWriteBuffer) buffer.reserve(kWriteBuffer);
    buffer.append(piece);
    return true;
  };
  bool produced = false;
  try {
    produced = produce(write);
  } catch (...) {
    removeTemp();
    throw;
  }
  if (produced) flush();
  if (produced && writeErr == 0 && ::fsync(file.fd) != 0) writeErr = errno;
  if (!produced || writeErr != 0) {
    removeTemp();
    if (writeErr != 0) return failErr(writeErr);
    return fail("Could not write " + path + ".");
  }

  if (unnamed) {
    // Linked in under a temporary name, then renamed over the target in one step.
    const std::string fdPath = "/proc/self/fd/" + std::to_string(file.fd);
    for (int tries = 0; tries < 100; ++tries) {
      tempName = prefix + Hex(RandomWord(), 8) + std::string(kTempEnd);
      if (::linkat(AT_FDCWD, fdPath.c_str(), dirFd.fd, tempName.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
      const int e = errno;
      tempName.clear();
      if (e != EEXIST) return failErr(e);
    }
    if (tempName.empty()) return failErr(EEXIST);
  }
  if (::renameat(dirFd.fd, tempName.c_str(), dirFd.fd, name.c_str()) != 0) {
    const int e = errno;
    removeTemp();
    return fail("Could not replace " + path + ": " + ErrorReason(e) + ".");
  }
  // The rename itself reaches the disk, so a power cut cannot bring back the old file.
  ::fsync(dirFd.fd);
  return true;
}

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

bool Fail(ReadError& e, ReadFault fault, int err, std::string text) {
  e.fault = fault;
  e.err = err;
  e.text = std::move(text);
  return false;
}

// The state a file must keep while it is read: its size, identity, modification time
// and change time. A program may set the modification time back after rewriting a file
// in place (cp -p, rsync --times), but not the change time.
bool SameFileState(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec && a.st_ino == b.st_ino &&
         a.st_dev == b.st_dev;
}

std::string ChangedText(const std::string& path) {
  return "The file " + fs::path(path).filename().string() +
         " changed while it was being read (another program is writing it). "
         "Nothing was loaded; try again when it is complete.";
}

// Opens the regular file at path for reading (fd) with its state at the open (st).
// The kind is checked before the open: opening a pipe waits for a writer.
bool OpenRegular(const std::string& path, int& fd, struct stat& st, ReadError& e) {
  const std::string name = fs::path(path).filename().string();
  auto notRegular = [&](mode_t mode) {
    return Fail(e, ReadFault::NotRegular, 0,
                name + " is " + KindOf(mode) + ", not a regular file, so it cannot be read.");
  };
  if (path.empty()) return Fail(e, ReadFault::Open, ENOENT, "No file name was given.");
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return Fail(e, ReadFault::Open, errno, "The file could not be opened.");
  if (!S_ISREG(before.st_mode)) return notRegular(before.st_mode);
  // No waiting even if the name was swapped for a pipe since.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail(e, ReadFault::Open, errno, "The file could not be opened.");
  bool ok = false;
  if (::fstat(fd, &st) != 0) Fail(e, ReadFault::Io, errno, "The file could not be read.");
  else if (!S_ISREG(st.st_mode)) notRegular(st.st_mode);
  else if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) >= PTRDIFF_MAX)
    Fail(e, ReadFault::Open, ENOMEM, "The file is too large.");
  else ok = true;
  if (!ok) {
    ::close(fd);
    fd = -1;
  }
  return ok;
}

// Reads the regular file at path into the buffer that alloc(n) gives (n bytes,
// one more than the file's size, to notice a file that grows); got is the size read.
// With a limit below the file's size only its first `limit` bytes are read.
template <class Alloc>
bool ReadRegular(const std::string& path, Alloc alloc, std::size_t& got, ReadError& e,
                 std::size_t limit = static_cast<std::size_t>(-1)) {
  e = ReadError();
  got = 0;
  auto changed = [&] { return Fail(e, ReadFault::Changed, 0, ChangedText(path)); };
  int fd = -1;
  struct stat st {};
  if (!OpenRegular(path, fd, st, e)) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  const bool whole = static_cast<std::size_t>(st.st_size) <= limit;
  const std::size_t size = whole ? static_cast<std::size_t>(st.st_size) : limit;
  char* buf = nullptr;
  try {
    buf = alloc(size + 1);
  } catch (...) {
    if (!Memory::RanOut()) throw;
    return Fail(e, ReadFault::Open, ENOMEM, "The file is too large to be read into memory.");
  }
  // Up to one byte past the size found at the open: a byte there, or fewer bytes
  // than that size, means another program changed the file meanwhile.
  std::size_t total = 0;
  while (total < size + 1) {
    const ssize_t n = ::read(fd, buf + total, size + 1 - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(e, ReadFault::Io, errno, "The file could not be read: " + ErrorReason(errno) + ".");
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  struct stat after {};
  if (!whole) {
    if (total < size) return changed();
    got = size;
    return true;
  }
  if (total != size || ::fstat(fd, &after) != 0 || !SameFileState(st, after)) return changed();
  got = total;
  return true;
}

}  // namespace

bool ReadFile(const std::string& path, std::string& contents, ReadError& error) {
  std::string data;
  std::size_t got = 0;
  auto alloc = [&data](std::size_t n) {
    data.resize(n);
    return data.data();
  };
  if (!ReadRegular(path, alloc, got, error)) return false;
  data.resize(got);
  contents = std::move(data);
  return true;
}

bool ReadHead(const std::string& path, std::size_t most, std::string& contents, ReadError& error) {
  std::string data;
  std::size_t got = 0;
  auto alloc = [&data](std::size_t n) {
    data.resize(n);
    return data.data();
  };
  if (!ReadRegular(path, alloc, got, error, most)) return false;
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

void FileView::Free::operator()(char* p) const noexcept { Stats1::BigFree(p); }

bool FileView::Open(const std::string& path, ReadError& error) {
  std::unique_ptr<char[], Free> data;
  std::size_t got = 0;
  // The buffer is filled by the read, so it is not cleared first; a large one is
  // taken in huge pages, so a file of many megabytes costs a few page faults.
  auto alloc = [&data](std::size_t n) {
    data.reset(static_cast<char*>(Stats1::BigAllocate(n)));
    return data.get();
  };
  if (!ReadRegular(path, alloc, got, error)) return false;
  data_ = std::move(data);
  size_ = got;
  return true;
}

bool FileView::Open(const std::string& path, std::string* error) {
  ReadError e;
  if (Open(path, e)) return true;
  SetError(error, e.text);
  return false;
}

FileBlocks::~FileBlocks() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileBlocks::Open(const std::string& path, ReadError& error) {
  error = ReadError();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_ = path;
  struct stat st {};
  if (!OpenRegular(path, fd_, st, error)) return false;
  size_ = static_cast<std::size_t>(st.st_size);
  mtimeSec_ = st.st_mtim.tv_sec;
  mtimeNsec_ = st.st_mtim.tv_nsec;
  ctimeSec_ = st.st_ctim.tv_sec;
  ctimeNsec_ = st.st_ctim.tv_nsec;
  ino_ = st.st_ino;
  dev_ = st.st_dev;
  passRead_ = 0;
  return true;
}

bool FileBlocks::Rewind(ReadError& error) {
  if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
    return Fail(error, ReadFault::Io, fd_ < 0 ? EBADF : errno, "The file could not be read.");
  passRead_ = 0;
  return true;
}

bool FileBlocks::Read(char* to, std::size_t n, std::size_t& got, ReadError& error) {
  got = 0;
  if (fd_ < 0) return Fail(error, ReadFault::Io, EBADF, "The file could not be read.");
  while (true) {
    const ssize_t r = ::read(fd_, to, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      return Fail(error, ReadFault::Io, errno, "The file could not be read: " + ErrorReason(errno) + ".");
    }
    got = static_cast<std::size_t>(r);
    break;
  }
  passRead_ += got;
  // More bytes than the size found at the open, or the end before it, or a file
  // rewritten meanwhile: another program changed it.
  if (passRead_ > size_) return Changed(error);
  if (got == 0 || n == 0) return passRead_ == size_ ? Unchanged(error) : Changed(error);
  return true;
}

bool FileBlocks::ReadAt(std::size_t offset, char* to, std::size_t n, ReadError& error) const {
  if (fd_ < 0) return Fail(error, ReadFault::Io, EBADF, "The file could not be read.");
  if (offset > size_ || n > size_ - offset) return Changed(error);
  while (n > 0) {
    const ssize_t r = ::pread(fd_, to, n, static_cast<off_t>(offset));
    if (r < 0) {
      if (errno == EINTR) continue;
      return Fail(error, ReadFault::Io, errno, "The file could not be read: " + ErrorReason(errno) + ".");
    }
    if (r == 0) return Changed(error);
    to += r;
    offset += static_cast<std::size_t>(r);
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

bool FileBlocks::Unchanged(ReadError& error) const {
  struct stat now {};
  if (fd_ < 0 || ::fstat(fd_, &now) != 0 || now.st_size != static_cast<off_t>(size_) ||
      now.st_mtim.tv_sec != mtimeSec_ || now.st_mtim.tv_nsec != mtimeNsec_ || now.st_ctim.tv_sec != ctimeSec_ ||
      now.st_ctim.tv_nsec != ctimeNsec_ || now.st_ino != ino_ || now.st_dev != dev_)
    return Changed(error);
  return true;
}

bool FileBlocks::Changed(ReadError& error) const { return Fail(error, ReadFault::Changed, 0, ChangedText(path_)); }

BlockBuffer::BlockBuffer(FileBlocks& file, std::size_t block) : file_(file), block_(std::max<std::size_t>(block, 1)) {}

bool BlockBuffer::Fill(ReadError& error) {
  const std::size_t held = len_ - off_;
  // The buffer grows only when what is held fills more than half of it, so every read
  // brings at least half a block (and the first, the few bytes of a byte order mark).
  if (cap_ == 0 || held * 2 > cap_) {
    const std::size_t cap = std::max({cap_ * 2, held + block_, std::size_t{4}});
    std::unique_ptr<char[]> fresh(new char[cap]);
    if (held > 0) std::memcpy(fresh.get(), buf_.get() + off_, held);
    buf_ = std::move(fresh);
    cap_ = cap;
  } else if (held > 0 && off_ > 0) {
    std::memmove(buf_.get(), buf_.get() + off_, held);
  }
  off_ = 0;
  len_ = fresh_ = held;
  while (!end_ && len_ < cap_) {
    std::size_t got = 0;
    if (!file_.Read(buf_.get() + len_, cap_ - len_, got, error)) return false;
    if (got == 0) end_ = true;
    len_ += got;
  }
  return true;
}

}  // namespace FileIO

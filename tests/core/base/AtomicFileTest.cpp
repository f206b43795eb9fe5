#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "base/AtomicFile.h"

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesOnlyOnSuccessAndLeavesNoTemporary) {
  fs::path dir = fs::temp_directory_path() / "quilmet_atomic_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string path = (dir / "a.txt").string();
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, "first"));
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, "second"));
  std::string back;
  ASSERT_TRUE(FileIO::ReadFile(path, back));
  EXPECT_EQ(back, "second");
  // A folder that does not exist: failure reported, nothing written.
  std::string err;
  EXPECT_FALSE(FileIO::WriteFileAtomic((dir / "missing" / "b.txt").string(), "x", &err));
  EXPECT_FALSE(err.empty());
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(FileIO::ReadFile((dir / "none").string(), back, &err));
  fs::remove_all(dir);
}

TEST(FileView, ShowsTheWholeFileAndRefusesWhatIsNoFile) {
  fs::path dir = fs::temp_directory_path() / "quilmet_fileview_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "a.txt").string();
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, std::string("one\x01two\n", 8)));
  FileIO::FileView view;
  ASSERT_TRUE(view.Open(path));
  EXPECT_EQ(view.Text(), std::string_view("one\x01two\n", 8));
  const std::string empty = (dir / "empty.txt").string();
  ASSERT_TRUE(FileIO::WriteFileAtomic(empty, ""));
  FileIO::FileView emptyView;
  ASSERT_TRUE(emptyView.Open(empty));
  EXPECT_TRUE(emptyView.Text().empty());
  FileIO::FileView missing, folder;
  std::string err;
  EXPECT_FALSE(missing.Open((dir / "none").string(), &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(folder.Open(dir.string()));
  fs::remove_all(dir);
}

namespace {

struct ReaderDir {
  fs::path dir;
  explicit ReaderDir(const char* name) : dir(fs::temp_directory_path() / name) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // A destructor that threw would end the whole run; a folder left behind goes with the
  // run's own temporary folder.
  ~ReaderDir() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

}  // namespace

// A pipe would block the reader until some program writes to it, and a device such
// as /dev/zero never ends: both are refused by their kind, before anything is read.
TEST(FileView, RefusesPipesDevicesAndFoldersByName) {
  ReaderDir d("quilmet_fileview_special");
  const std::string fifo = (d.dir / "pipe.dcs").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* kind;
  } cases[] = {{fifo, "is a pipe, not a regular file"},
               {"/dev/zero", "is a device, not a regular file"},
               {d.dir.string(), "is a folder, not a regular file"}};
  for (const auto& c : cases) {
    FileIO::FileView view;
    FileIO::ReadError err;
    EXPECT_FALSE(view.Open(c.path, err)) << c.path;
    EXPECT_EQ(err.fault, FileIO::ReadFault::NotRegular) << c.path;
    EXPECT_NE(err.text.find(c.kind), std::string::npos) << err.text;
    std::string bytes, text;
    EXPECT_FALSE(FileIO::ReadFile(c.path, bytes, &text)) << c.path;
    EXPECT_EQ(text, err.text);
  }
  // A link to a regular file is read as that file.
  const std::string real = (d.dir / "real.txt").string();
  ASSERT_TRUE(FileIO::WriteFileAtomic(real, "abc"));
  fs::create_symlink(real, d.dir / "link.txt");
  std::string bytes;
  ASSERT_TRUE(FileIO::ReadFile((d.dir / "link.txt").string(), bytes));
  EXPECT_EQ(bytes, "abc");
}

// Another program shortens and rewrites the file while it is read over and over: a
// read never stops the program; it gives either a whole version of the file or the
// message that the file changed.
TEST(FileView, AFileShortenedWhileItIsReadGivesAMessageNeverACrash) {
  ReaderDir d("quilmet_fileview_shrink");
  const std::string path = (d.dir / "data.dcs").string();
  const std::string full(8 << 20, 'x');
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, full));
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t round = 0; !stop.load(); ++round) {
      const std::size_t len = (round % 2 == 0) ? 4096 : full.size();
      if (::ftruncate(fd, 0) != 0) break;
      if (::pwrite(fd, full.data(), len, 0) != static_cast<ssize_t>(len)) break;
    }
    ::close(fd);
  });
  int whole = 0, changed = 0;
  for (int i = 0; i < 200; ++i) {
    FileIO::FileView view;
    FileIO::ReadError err;
    if (view.Open(path, err)) {
      ++whole;
      EXPECT_EQ(view.Text().find_first_not_of('x'), std::string_view::npos);
    } else {
      ++changed;
      EXPECT_EQ(err.fault, FileIO::ReadFault::Changed);
      EXPECT_NE(err.text.find("changed while it was being read"), std::string::npos) << err.text;
    }
  }
  stop = true;
  writer.join();
  EXPECT_EQ(whole + changed, 200);
}

namespace {

std::string Slurp(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(FileIO::ReadFile(p.string(), s)) << p;
  return s;
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Runs a save in a child process that is killed in the middle of writing.
void KilledSave(const std::string& path) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FileIO::WriteFileAtomic(path, [](const FileIO::PieceWriter& write) {
      write(std::string(3 << 20, 'n'));
      ::raise(SIGKILL);
      return true;
    });
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// Names the temporaries in the folder while the save writes, with their modes and sizes.
struct TempSeen {
  std::string name;
  mode_t mode = 0;
  std::uintmax_t size = 0;
};
std::vector<TempSeen> TemporariesOf(const fs::path& dir, const std::string& prefix) {
  std::vector<TempSeen> out;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(prefix, 0) != 0) continue;
    struct stat st {};
    ::stat(e.path().c_str(), &st);
    out.push_back({n, st.st_mode & 07777, static_cast<std::uintmax_t>(st.st_size)});
  }
  return out;
}

struct NamedTemporaries {
  NamedTemporaries() { FileIO::UseUnnamedTemporaries(false); }
  ~NamedTemporaries() { FileIO::UseUnnamedTemporaries(true); }
};

}  // namespace

// A save killed while it writes leaves the old file whole. Where the temporary is
// unnamed nothing else is left; a named one left behind goes with the next save to
// the same file, but never one that a save still running holds.
TEST(AtomicFile, KilledSavesLeaveNoTemporaryForLong) {
  ReaderDir d("quilmet_atomic_killed");
  const std::string path = (d.dir / "data.dcs").string();
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, "old"));
  KilledSave(path);
  EXPECT_EQ(Names(d.dir), std::vector<std::string>{"data.dcs"});
  EXPECT_EQ(Slurp(path), "old");

  NamedTemporaries named;
  const std::string prefix = FileIO::TemporaryNamePrefix(path);
  EXPECT_EQ(prefix.rfind(".data.dcs.qsave-", 0), 0u) << prefix;
  KilledSave(path);
  const auto first = TemporariesOf(d.dir, prefix);
  ASSERT_EQ(first.size(), 1u);
  // The next save, killed too, removes the first one's temporary.
  KilledSave(path);
  const auto second = TemporariesOf(d.dir, prefix);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0].name, first[0].name);
  EXPECT_EQ(Slurp(path), "old");
  // Another file's temporary and a temporary still being written are kept.
  const fs::path other = d.dir / (FileIO::TemporaryNamePrefix((d.dir / "other.dcs").string()) + "00000000.tmp");
  ASSERT_TRUE(FileIO::WriteFileAtomic(other.string(), "x"));
  const fs::path busy = d.dir / (prefix + "0badf00d.tmp");
  ASSERT_TRUE(FileIO::WriteFileAtomic(busy.string(), "y"));
  const int busyFd = ::open(busy.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, "new"));
  ::close(busyFd);
  EXPECT_EQ(Slurp(path), "new");
  EXPECT_EQ(Names(d.dir), (std::vector<std::string>{busy.filename().string(), other.filename().string(), "data.dcs"}));
}

// The temporary is private, or has the mode of the file it replaces, before any data
// goes in; the saved file keeps the old file's mode, and a new file gets the usual one.
TEST(AtomicFile, TemporaryIsPrivateBeforeAnyDataGoesIn) {
  ReaderDir d("quilmet_atomic_mode");
  NamedTemporaries named;
  const mode_t oldMask = ::umask(022);
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
    const fs::path path = d.dir / "private.dcs";
    ASSERT_TRUE(FileIO::WriteFileAtomic(path.string(), "old"));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    std::vector<TempSeen> seen;
    ASSERT_TRUE(FileIO::WriteFileAtomic(path.string(), [&](const FileIO::PieceWriter& write) {
      seen = TemporariesOf(d.dir, FileIO::TemporaryNamePrefix(path.string()));
      return write("secret");
    }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mode, mode);
    EXPECT_EQ(seen[0].size, 0u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(Slurp(path), "secret");
  }
  const fs::path fresh = d.dir / "new.txt";
  ASSERT_TRUE(FileIO::WriteFileAtomic(fresh.string(), "x"));
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  ::umask(oldMask);
}

// A save through a symbolic link writes the linked file and keeps the link, also
// for a relative link into another folder and a chain of links.
TEST(AtomicFile, SavingThroughALinkWritesTheLinkedFile) {
  ReaderDir d("quilmet_atomic_link");
  fs::create_directories(d.dir / "real");
  const fs::path real = d.dir / "real" / "data.dcs";
  ASSERT_TRUE(FileIO::WriteFileAtomic(real.string(), "old"));
  fs::create_symlink("real/data.dcs", d.dir / "link.dcs");
  fs::create_symlink(d.dir / "link.dcs", d.dir / "chain.dcs");
  for (const char* via : {"link.dcs", "chain.dcs"}) {
    ASSERT_TRUE(FileIO::WriteFileAtomic((d.dir / via).string(), std::string("new via ") + via));
    EXPECT_TRUE(fs::is_symlink(d.dir / via));
    EXPECT_EQ(Slurp(real), std::string("new via ") + via);
  }
  EXPECT_EQ(Names(d.dir / "real"), std::vector<std::string>{"data.dcs"});
  // A loop of links is refused with the reason.
  fs::create_symlink("loop2", d.dir / "loop1");
  fs::create_symlink("loop1", d.dir / "loop2");
  std::string err;
  EXPECT_FALSE(FileIO::WriteFileAtomic((d.dir / "loop1").string(), "x", &err));
  EXPECT_NE(err.find("Could not write "), std::string::npos) << err;
}

// Names up to the system's limit save on both roads: the temporary name is cut to fit.
TEST(AtomicFile, LongNamesSave) {
  ReaderDir d("quilmet_atomic_long");
  std::string cjk;
  for (int i = 0; i < 83; ++i) cjk += "\xE6\x95\xB0";  // 249 bytes
  for (const std::string& name : {cjk + ".dcs", cjk + "abcdef", std::string(255, 'a')}) {
    ASSERT_LE(name.size(), 255u);
    for (bool unnamed : {true, false}) {
      FileIO::UseUnnamedTemporaries(unnamed);
      const fs::path path = d.dir / name;
      std::string err;
      EXPECT_TRUE(FileIO::WriteFileAtomic(path.string(), name, &err)) << err;
      EXPECT_EQ(Slurp(path), name);
      const std::string prefix = FileIO::TemporaryNamePrefix(path.string());
      EXPECT_LE(prefix.size() + 12, 255u);
    }
  }
  FileIO::UseUnnamedTemporaries(true);
  EXPECT_EQ(Names(d.dir).size(), 3u);
}

// A write that fails names the system's reason, and the old file stays.
TEST(AtomicFile, FailedWritesNameTheReason) {
  EXPECT_EQ(FileIO::ErrorReason(ENOSPC), "the disk is full");
  EXPECT_EQ(FileIO::ErrorReason(EROFS), "the disk is read-only");
  EXPECT_EQ(FileIO::ErrorReason(EACCES), "permission denied");

  ReaderDir d("quilmet_atomic_full");
  const std::string path = (d.dir / "big.dcs").string();
  ASSERT_TRUE(FileIO::WriteFileAtomic(path, "old"));
  // A child process whose files may not grow past 64 KB stands for a full disk.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim {65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::string err;
    FileIO::WriteFileAtomic(path, std::string(1 << 20, 'z'), &err);
    (void)!::write(pipeFds[1], err.data(), err.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string err;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(err, "Could not write " + path + ": the file is larger than the system allows.");
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(Names(d.dir), std::vector<std::string>{"big.dcs"});
  // A pipe or device is never replaced by a file.
  const std::string fifo = (d.dir / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(FileIO::WriteFileAtomic(fifo, "x", &err));
  EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
}

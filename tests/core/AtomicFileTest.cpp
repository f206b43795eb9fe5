#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "datafile/AtomicFile.h"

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
  ~ReaderDir() { fs::remove_all(dir); }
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

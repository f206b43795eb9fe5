// A save is durable only when the folder entry that the rename changed reaches the disk
// too. The test binary supplies its own fsync, which forwards to the C library's and
// notes, for each folder synced, what the target file held at that moment: the sync
// must come after the rename, so the folder's entry names the new contents.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "base/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

struct FolderSync {
  dev_t dev;
  ino_t ino;
  std::string targetContents;  // the watched file's contents when the folder was synced
};

std::mutex gMutex;
bool gWatching = false;
std::string gWatchedFile;
std::vector<FolderSync> gFolderSyncs;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fn = int (*)(int);
  static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "fsync"));
  {
    std::lock_guard<std::mutex> lock(gMutex);
    struct stat st {};
    if (gWatching && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
      gFolderSyncs.push_back({st.st_dev, st.st_ino, Slurp(gWatchedFile)});
  }
  return real ? real(fd) : 0;
}

TEST(FolderSync, TheFolderIsSyncedAfterTheRenameForNewAndReplacedFilesAndLinks) {
  const fs::path dir = fs::temp_directory_path() / ("quilmet_folder_sync_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "real");
  const fs::path link = dir / "link.txt", target = dir / "real" / "data.txt";
  fs::create_symlink(target, link);
  struct stat real {};
  ASSERT_EQ(::stat((dir / "real").c_str(), &real), 0);

  // A new file, then a replaced one, both reached through a link: the folder synced is
  // the real file's, and it already names the new contents.
  for (const std::string contents : {"first", "second"}) {
    {
      std::lock_guard<std::mutex> lock(gMutex);
      gFolderSyncs.clear();
      gWatchedFile = target.string();
      gWatching = true;
    }
    ASSERT_TRUE(FileIO::WriteFileAtomic(link.string(), contents));
    std::lock_guard<std::mutex> lock(gMutex);
    gWatching = false;
    ASSERT_FALSE(gFolderSyncs.empty()) << contents;
    const FolderSync& last = gFolderSyncs.back();
    EXPECT_EQ(last.dev, real.st_dev);
    EXPECT_EQ(last.ino, real.st_ino);
    EXPECT_EQ(last.targetContents, contents);
  }
  EXPECT_TRUE(fs::is_symlink(link));
  fs::remove_all(dir);
}

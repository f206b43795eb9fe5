#include <gtest/gtest.h>

#include <filesystem>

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

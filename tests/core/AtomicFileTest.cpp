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

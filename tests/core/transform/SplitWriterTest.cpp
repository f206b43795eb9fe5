/*
 * Writes chosen columns of a small table to a .dcs file on disk and checks the result both as raw
 * text and, for the main case, by parsing it back with NativeFile. Each test works in its own
 * directory from TempDir and removes it as its last step, so an ASSERT that returns early leaves
 * the directory for the next TempDir call to clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TransformTestSupport.h"
#include "base/AtomicFile.h"
#include "datafile/NativeFile.h"
#include "transform/SplitWriter.h"

namespace {

// Call it only from inside a running test, because current_test_info() is null elsewhere. The
// test's name in the path keeps tests of one run apart.
std::filesystem::path TempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("quilmet_split_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A directory left under the same seed and name would otherwise leak old files into the
  // existence and emptiness checks.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

Stats1::DataTable TenCasesSevenVars() {
  std::vector<std::string> names;
  for (int j = 1; j <= 7; ++j) names.push_back("v" + std::to_string(j));
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 10; ++i) {
    std::vector<std::string> row;
    // The value encodes its origin: case 3 of v5 is 35, so a swapped column or shifted row shows
    // up.
    for (int j = 1; j <= 7; ++j) row.push_back(std::to_string(i * 10 + j));
    rows.push_back(row);
  }
  Stats1::DataTable t = MakeTable(names, rows);
  t.Set(0, 2, "notes that stay home");
  // Copied raw, the line feed would split this cell and add a line to the file.
  t.Set(2, 5, "Label\x01with\ncode one");
  t.Set(4, 2, "1=One");
  return t;
}

}  // namespace

TEST(SplitWriter, ChosenColumnsInOrderReadBack) {
  const auto dir = TempDir();
  const std::string path = (dir / "split.dcs").string();
  const Stats1::DataTable t = TenCasesSevenVars();
  const std::array<std::int64_t, 3> cols{5, 2, 7};
  std::string error;
  ASSERT_TRUE(Transform::WriteSplitFile(path, t, 10, cols, &error)) << error;
  std::string text;
  ASSERT_TRUE(FileIO::ReadFile(path, text));
  // 16 lines before the cases plus 10 cases.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
  EXPECT_EQ(text.rfind("10 3 Quilmet data", 0), 0u);
  // Column 2 is among those chosen, so its row 0 text must be dropped, not merely left out with an
  // unchosen column.
  EXPECT_EQ(text.find("notes that stay home"), std::string::npos);
  NativeFile::ReadResult rr;
  ASSERT_TRUE(NativeFile::Read(text, {}, rr)) << rr.error;
  EXPECT_EQ(rr.cases, 10);
  EXPECT_EQ(rr.vars, 3);
  EXPECT_EQ(rr.table.Text(15, 1), "v5");  // line 16: the names
  EXPECT_EQ(rr.table.Text(15, 2), "v2");
  EXPECT_EQ(rr.table.Text(15, 3), "v7");
  EXPECT_EQ(rr.table.Text(2, 1), "Label with code one");  // cells cleaned
  EXPECT_EQ(rr.table.Text(4, 2), "1=One");
  // Case 1 of v5, 1 * 10 + 5; the last case of v7 below is 10 * 10 + 7.
  EXPECT_EQ(rr.table.Text(16, 1), "15");
  EXPECT_EQ(rr.table.Text(25, 3), "107");
  std::filesystem::remove_all(dir);
}

TEST(SplitWriter, NoCasesGiveSixteenLines) {
  const auto dir = TempDir();
  const std::string path = (dir / "empty.dcs").string();
  const Stats1::DataTable t = MakeTable({"a", "b"}, {});
  const std::array<std::int64_t, 1> cols{2};
  ASSERT_TRUE(Transform::WriteSplitFile(path, t, 0, cols));
  std::string text;
  ASSERT_TRUE(FileIO::ReadFile(path, text));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
  EXPECT_EQ(text.rfind("0 1 Quilmet data", 0), 0u);
  std::filesystem::remove_all(dir);
}

TEST(SplitWriter, AFailureLeavesNoFileAndSaysWhy) {
  const auto dir = TempDir();
  // The parent directory is never created, so the file cannot be opened there.
  const std::string path = (dir / "missing" / "split.dcs").string();
  const std::array<std::int64_t, 1> cols{1};
  std::string error;
  EXPECT_FALSE(Transform::WriteSplitFile(path, TenCasesSevenVars(), 10, cols, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  // Neither the parent directory nor a partial file may be left behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

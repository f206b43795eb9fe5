// Where the program finds its resource files: beside it, above its build folder, or in
// the installed tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Resources.h"

namespace fs = std::filesystem;

TEST(ResourcesFolder, FoundBesideTheBuildAndTheInstalledProgram) {
  const fs::path root = fs::temp_directory_path() / "quilmet-resources-folder";
  fs::remove_all(root);
  struct Case {
    const char* program;
    const char* folder;  // created; empty: nothing is there
    const char* expected;
  } cases[] = {
      {"src/build/quilmet", "src/resources", "src/resources"},
      {"prefix/bin/quilmet", "prefix/share/quilmet/resources", "prefix/share/quilmet/resources"},
      {"bundle/MacOS/quilmet", "bundle/Resources", "bundle/Resources"},
      {"bare/bin/quilmet", "", ""},
  };
  for (const Case& c : cases) {
    fs::create_directories((root / c.program).parent_path());
    if (*c.folder) fs::create_directories(root / c.folder);
    const std::string expected = *c.expected ? (root / c.expected).string() : std::string();
    EXPECT_EQ(Resources::FolderBeside((root / c.program).string()), expected) << c.program;
  }
  fs::remove_all(root);
}

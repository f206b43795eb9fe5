#pragma once
// Every run of a test suite keeps its files in a folder of its own, made when the run starts
// inside the temporary folder it was given (TMPDIR, or /tmp when that is unset). Two runs at
// once, by hand or under ctest, then never meet in a file of the same name, and the programs
// a test starts inherit the folder. A run that passes removes it; a run with a failure keeps
// it and says where, for the files a failure names (a fixture's new text). The name stays
// short: the tests put socket paths in it, which hold little more than 100 bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class PrivateTempFolder {
 public:
  PrivateTempFolder() {
    const char* given = std::getenv("TMPDIR");
    std::string pattern = std::string(given != nullptr && *given != '\0' ? given : "/tmp") + "/q-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror(("cannot make a temporary folder " + pattern).c_str());
      std::abort();
    }
    folder_ = pattern;
    ::setenv("TMPDIR", folder_.c_str(), 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watch(*this));
  }
  ~PrivateTempFolder() {
    if (keep_ || ::getpid() != owner_) return;  // a forked child that exits leaves it to its parent
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

 private:
  class Watch : public ::testing::EmptyTestEventListener {
   public:
    explicit Watch(PrivateTempFolder& folder) : folder_(folder) {}

   private:
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
      if (result.failed()) folder_.keep_ = true;
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
      if (folder_.keep_) std::printf("The files of this run are kept in %s\n", folder_.folder_.c_str());
    }
    PrivateTempFolder& folder_;
  };

  std::string folder_;
  pid_t owner_ = ::getpid();
  bool keep_ = false;
};

// Call before anything reads the temporary folder (the gui suite: before QApplication, which
// makes its runtime folder there); the folder goes when the process ends.
inline void UsePrivateTempFolder() { static PrivateTempFolder folder; }

}  // namespace testsupport

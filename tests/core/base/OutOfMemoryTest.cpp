#include "base/OutOfMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Thrown {
  const char* what;
  std::function<void()> raise;
  bool ranOut;
};

// Every failure a guard may meet, and whether it stands for memory running out: the
// kinds of std::bad_alloc and a size no container can take do, every other failure
// (a logic error, a failed conversion, something that is no std::exception) does not.
const std::vector<Thrown>& Failures() {
  static const std::vector<Thrown> failures = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, true},
      {"bad_array_new_length", [] { throw std::bad_array_new_length(); }, true},
      {"length_error", [] { throw std::length_error("too long"); }, true},
      {"a string past its largest size", [] { std::string().reserve(std::string().max_size() + 1); }, true},
      {"out_of_range", [] { throw std::out_of_range("index"); }, false},
      {"runtime_error", [] { throw std::runtime_error("failed"); }, false},
      {"invalid_argument", [] { throw std::invalid_argument("no number"); }, false},
      {"an int", [] { throw 7; }, false},
  };
  return failures;
}

}  // namespace

TEST(OutOfMemory, OnlyMemoryRunningOutCountsAsMemoryRunningOut) {
  EXPECT_FALSE(Memory::RanOut());  // outside a catch block
  for (const Thrown& t : Failures()) {
    bool ranOut = !t.ranOut;
    try {
      t.raise();
    } catch (...) {
      ranOut = Memory::RanOut();
      // Asking leaves the failure being handled as it was: a second asking answers alike.
      EXPECT_EQ(Memory::RanOut(), ranOut) << t.what;
    }
    EXPECT_EQ(ranOut, t.ranOut) << t.what;
  }
  EXPECT_FALSE(Memory::RanOut());
}

// Memory running out ends the work where it ran out and is answered as false; any other
// failure goes on to the caller, as thrown.
TEST(OutOfMemory, UnlessOutOfMemorySwallowsMemoryRunningOutAlone) {
  for (const Thrown& t : Failures()) {
    bool after = false;
    if (t.ranOut) {
      EXPECT_FALSE(Memory::UnlessOutOfMemory([&] {
        t.raise();
        after = true;
      })) << t.what;
    } else {
      EXPECT_ANY_THROW(Memory::UnlessOutOfMemory(t.raise)) << t.what;
    }
    EXPECT_FALSE(after) << t.what;
  }
  int runs = 0;
  EXPECT_TRUE(Memory::UnlessOutOfMemory([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
}

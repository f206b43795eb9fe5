#pragma once
// Every test starts from the modules' start values, whatever ran before it in the same
// process and in whatever order the tests run: a listener resets all modules before each
// test's fixture is built.
#include <gtest/gtest.h>

#include "mainwindow/controller/ResetAllModules.h"

namespace testsupport {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetAllModules(); }
};

inline void InstallResetBeforeEachTest() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
}

}  // namespace testsupport

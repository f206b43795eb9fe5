// Test entry for the Qt side: one QApplication for all gui tests, each test starting
// from the modules' start values.
#include <gtest/gtest.h>

#include <QApplication>

#include "../common/ResetBeforeEachTest.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::InstallResetBeforeEachTest();
  return RUN_ALL_TESTS();
}

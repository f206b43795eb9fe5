// Test entry for the Qt side: one QApplication for all gui tests, each test starting
// from the modules' start values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "../common/ResetBeforeEachTest.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // The windows read numbers with "." whatever the machine's locale; a test that wants a
  // decimal comma sets that locale itself.
  QLocale::setDefault(QLocale::c());
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::InstallResetBeforeEachTest();
  return RUN_ALL_TESTS();
}

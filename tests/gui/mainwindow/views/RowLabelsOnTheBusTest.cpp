// The row numbers and the sheet as a screen reader reads them while the row maximum
// changes, with Qt's accessibility bridge on over a real AT-SPI bus: a row label and every
// cell of the sheet read, then the maximum lowered and raised again. The rows removed and
// added reach both accessible tables, a label or cell read before keeps its words where its
// row stays, one of a removed row is let go, and the rows come back readable. The window runs
// in a run of these tests of its own, on an Xvfb of its own with Qt's xcb platform, inside a
// D-Bus session with the accessibility bus (dbus-run-session, at-spi-bus-launcher), as a
// desktop with a screen reader has it.
//
// The test skips where Xvfb, dbus-run-session or at-spi-bus-launcher is missing (Debian:
// xvfb, dbus-daemon, at-spi2-core, which scripts/setup.sh installs).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/OptionDialogs.h"
#include "mainwindow/controller/TextImportCommands.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/WindowFrame.h"

namespace {

const char* const kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

// What a screen reader reads of the label of a row: the cell's name.
std::string Label(QAccessibleInterface* table, int row) {
  QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
  return cell ? cell->text(QAccessible::Name).toStdString() : "(no cell)";
}

}  // namespace

TEST(RowLabelsOnTheBus, ARowMaximumLoweredAndRaisedReachesTheLabelsAScreenReaderRead) {
  for (const char* tool : {"Xvfb", "dbus-run-session", "dbus-send"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is missing (Debian: xvfb, dbus-daemon; scripts/setup.sh installs them)";
  if (!QFileInfo(QString::fromLatin1(kBusLauncher)).isExecutable())
    GTEST_SKIP() << kBusLauncher << " is missing (Debian: at-spi2-core; scripts/setup.sh installs it)";

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "row-labels-on-the-bus";
  std::filesystem::create_directories(folder);
  // An Xvfb on a free display, the accessibility bus once the session has it, then the
  // inner test on both; everything the session started ends with it.
  const std::string script =
      "Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>\"$1/display\" 2>/dev/null & X=$!\n"
      "for i in $(seq 100); do [ -s \"$1/display\" ] && break; sleep 0.1; done\n"
      "export DISPLAY=:$(cat \"$1/display\")\n"
      "\"$2\" --launch-immediately >/dev/null 2>&1 & B=$!\n"
      "for i in $(seq 100); do dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
      "org.a11y.Bus.GetAddress >/dev/null 2>&1 && break; sleep 0.1; done\n"
      "\"$3\" --gtest_also_run_disabled_tests --gtest_filter=RowLabelsOnTheBus.DISABLED_Inner; R=$?\n"
      "kill $B $X; wait; exit $R\n";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
  env.insert(QStringLiteral("HOME"), QString::fromStdString(folder.string()));
  env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(folder.string()));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QStringLiteral("dbus-run-session"),
            {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), QString::fromStdString(script),
             QStringLiteral("sh"), QString::fromStdString(folder.string()), QString::fromLatin1(kBusLauncher),
             QCoreApplication::applicationFilePath()});
  ASSERT_TRUE(run.waitForFinished(120000)) << "the run on the bus did not end";
  const std::string out = run.readAll().toStdString();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  EXPECT_EQ(run.exitCode(), 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test."), std::string::npos) << out;
}

// Run by the test above, inside its session; left out of the suite's own runs.
TEST(RowLabelsOnTheBus, DISABLED_Inner) {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  MainWindowView w;
  w.show();
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  // The bridge turns on once it has reached the accessibility bus, as the event loop turns.
  QElapsedTimer waited;
  waited.start();
  while (!QAccessible::isActive() && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(QAccessible::isActive()) << "the accessibility bridge is off";
  QApplication::processEvents();
  auto* page = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
  ASSERT_NE(page, nullptr);

  // 153 cases imported from a comma file, as the user imports them.
  const std::filesystem::path csv = std::filesystem::temp_directory_path() / "cases.csv";
  {
    std::ofstream f(csv);
    f << "a,b\n";
    for (int r = 1; r <= 153; ++r) f << r << "," << r * 2 << "\n";
  }
  TextImport::Options o;
  o.gridRowMax = Tools1::GridRowMax;
  ASSERT_TRUE(DataInstall::ImportText(csv.string(), o, false));
  QApplication::processEvents();
  ASSERT_EQ(Stats1::Count1, 153);

  QAccessibleInterface* labels = QAccessible::queryAccessibleInterface(page->RowLabels());
  ASSERT_NE(labels, nullptr);
  ASSERT_NE(labels->tableInterface(), nullptr);
  ASSERT_EQ(labels->tableInterface()->rowCount(), 153);
  // The labels of a row that stays and of one that goes, read as the user steps onto them.
  EXPECT_EQ(Label(labels, 3), "4");
  EXPECT_EQ(Label(labels, 120), "121");
  const QAccessible::Id stays = QAccessible::uniqueId(labels->tableInterface()->cellAt(3, 0));
  const QAccessible::Id goes = QAccessible::uniqueId(labels->tableInterface()->cellAt(120, 0));
  // A screen reader that takes in the sheet reads every cell of it (9,500 of them here), and
  // holds each: the rows removed below then let go of 6,300.
  QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(page->Grid());
  ASSERT_NE(sheet, nullptr);
  const int cells = sheet->childCount();
  ASSERT_GT(cells, 153 * 60);
  for (int i = 0; i < cells; ++i)
    if (QAccessibleInterface* cell = sheet->child(i)) cell->text(QAccessible::Name);
  const QAccessible::Id sheetStays = QAccessible::uniqueId(sheet->tableInterface()->cellAt(3, 2));
  const QAccessible::Id sheetGoes = QAccessible::uniqueId(sheet->tableInterface()->cellAt(120, 2));
  EXPECT_EQ(QAccessible::accessibleInterface(sheetStays)->text(QAccessible::Name).toStdString(), "8");

  // Data > Change Spreadsheet Row Maximum, the slider to 50, Set, as the window does it.
  Options3::Open();
  Options3::SliderMoved(50);
  Options3::SetLimit();
  QApplication::processEvents();
  EXPECT_EQ(page->RowLabels()->model()->rowCount(), 50);
  EXPECT_EQ(labels->tableInterface()->rowCount(), 50);
  QAccessibleInterface* kept = QAccessible::accessibleInterface(stays);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->text(QAccessible::Name).toStdString(), "4");
  EXPECT_EQ(QAccessible::accessibleInterface(goes), nullptr);
  EXPECT_EQ(Label(labels, 49), "50");
  EXPECT_EQ(sheet->tableInterface()->rowCount(), 50);
  ASSERT_NE(QAccessible::accessibleInterface(sheetStays), nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(sheetStays)->text(QAccessible::Name).toStdString(), "8");
  EXPECT_EQ(QAccessible::accessibleInterface(sheetGoes), nullptr);

  // Reset: the rows come back, readable where the reader goes next.
  Options3::Reset();
  QApplication::processEvents();
  EXPECT_EQ(page->RowLabels()->model()->rowCount(), 153);
  EXPECT_EQ(labels->tableInterface()->rowCount(), 153);
  EXPECT_EQ(Label(labels, 120), "121");
  EXPECT_EQ(Label(labels, 152), "153");
  ASSERT_EQ(QAccessible::accessibleInterface(stays), kept);
  EXPECT_EQ(kept->text(QAccessible::Name).toStdString(), "4");
}

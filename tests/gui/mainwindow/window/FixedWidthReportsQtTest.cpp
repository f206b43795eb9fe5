// Reports keep their columns when the platform names a proportional font as its fixed
// font (a desktop theme that names no fonts of its own may): the Output Log, a
// calculator's report and the data file's attributes are drawn in a font whose glyphs
// have one width.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>

#include "ListInput.h"
#include "core/FileTestSupport.h"
#include "calculators/StatCalc1.h"
#include "dialogs/DataWindowsQt.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "output/OutputLogPageWidget.h"
#include "pages/MenuBar1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/FontsQt.h"
#include "ui/Services.h"

namespace {

class FixedWidthReportsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::Routines = {};
    services.Install();
    // The interface font is proportional on every desktop: the platform names it for its
    // fixed font, as such a theme does.
    proportional = QApplication::font().family();
    ui::SetFixedFontQuery([this] { return QFont(proportional); });
  }
  void TearDown() override {
    ui::SetFixedFontQuery({});
    MainWindow::Routines = {};
    StatCalc1::UninstallAll();
  }
  QString proportional;
  testsupport::RecordingServices services;
};

// Each line of the text, drawn in the font, is as wide as its number of characters times
// one glyph: a column that starts at the same character on every line starts at one x.
void ExpectAligned(const QFont& font, const QString& text, const char* where) {
  const QFontMetricsF m(font);
  const double one = m.horizontalAdvance(QChar('0'));
  int lines = 0;
  for (const QString& line : text.split(QChar('\n'))) {
    if (line.trimmed().isEmpty()) continue;
    ++lines;
    EXPECT_NEAR(m.horizontalAdvance(line), one * line.size(), 0.01 * line.size())
        << where << " in " << font.family().toStdString() << ": \"" << line.toStdString() << "\"";
  }
  EXPECT_GT(lines, 1) << where;
}

TEST_F(FixedWidthReportsQtTest, EveryReportKeepsItsColumnsWhenTheFixedFontIsProportional) {
  {
    QFont p(proportional);
    const QFontMetricsF m(p);
    ASSERT_NE(m.horizontalAdvance(QChar('i')), m.horizontalAdvance(QChar('W'))) << proportional.toStdString();
  }
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();

  // A calculator's report, from its example.
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  QApplication::processEvents();
  listinput::Click(listinput::List(w, MainWindow::SumStatList), 2);
  QApplication::processEvents();
  listinput::Press(w, MainWindow::PushButton1);
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  run->trigger();
  QApplication::processEvents();
  auto* report = w.Widgets().As<QLabel>(MainWindow::SumOut2);
  ASSERT_NE(report, nullptr);
  ExpectAligned(report->font(), report->text(), "the calculator's report");

  // The same report in the Output Log.
  ASSERT_GT(Stats1::LogListCount, 0);
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
  QApplication::processEvents();
  auto* page = w.findChild<OutputLogPageWidget*>();
  ASSERT_NE(page, nullptr);
  auto* log = page->findChild<QPlainTextEdit*>();
  ASSERT_NE(log, nullptr);
  ExpectAligned(log->font(), log->toPlainText(), "the Output Log");

  // The data file's attributes.
  Tools1::DataFileInfo = "File Name:     trees.dcs\nObservations:  116\nVariables:     2";
  ASSERT_TRUE(MenuHandlers::Invoke("FileInfo"));
  QApplication::processEvents();
  QDialog* d = OpenDataWindow(&w, "ProjectNotes");
  ASSERT_NE(d, nullptr);
  const auto* info = d->findChild<QLabel*>(QStringLiteral("StaticText2"));
  ASSERT_NE(info, nullptr);
  ExpectAligned(info->font(), info->text(), "the data file's attributes");
  d->close();
}

}  // namespace

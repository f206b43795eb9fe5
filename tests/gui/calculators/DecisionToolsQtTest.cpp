// The decision tools offscreen: each tool chosen on the SumStats page, its example loaded
// with "Example Data", run with Calculate, and its short result and log entry checked;
// every tool grabbed in light and dark. The price index comes from the copy built into the
// program, as it does for a user.
#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "output/OutputLog.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPalette>

#include "base/Resources.h"
#include "calculators/StatCalc1.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/Services.h"
#include "ui/ServicesQt.h"

using namespace MainWindow;

namespace {

class DecisionToolsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    Resources::ResetProperties();
    ui::InstallEmbeddedTexts();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    Routines = {};
    StatCalc1::UninstallAll();
    Resources::SetEmbeddedReader({});
    Resources::ResetProperties();
    ui::ForceDarkMode(std::nullopt);
  }
  ui::RecordingNotices* notices = nullptr;
  static void Shot(MainWindowView& w, const QString& name) {
    testsupport::GrabLightAndDark(w, QDir::tempPath() + QStringLiteral("/quilmet-decision-%1").arg(name));
  }
  static bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }
};

}  // namespace

TEST_F(DecisionToolsQtTest, EachToolsExampleRunsFromThePage) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  listinput::Click(listinput::List(w, SumStatList), 21);
  QApplication::processEvents();
  ASSERT_EQ(StatCalc1::SumIndex, 21);
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);

  struct Case {
    ui::RadioButton* button;
    const char *name, *title, *shortEnd, *entryEnd;
  } cases[] = {
      {&EpiButton1, "dollars", "Constant Dollars",
       "Value of $80,000.00 from 2018 dollars to 2008 dollars = $68,594.05", "about $93,303 per year in rental fees.\n\n\n"},
      {&EpiButton2, "queuing", "Queuing", "Average waiting time per customer before service (Wq)    25 Minutes",
       "[enter 2 for servers and recalculate]\n\n\n"},
      {&EpiButton3, "elasticity", "Price Elasticity", "Breakeven Price Given Elasticity   1.140",
       "The break-even price is $1.14.\n\n\n"},
      {&EpiButton4, "table", "Decision Table", "The minimum expected value is 129,955\n", "option.\n\n\n"},
  };
  int entries = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(listinput::Press(w, *c.button));
    ASSERT_TRUE(listinput::Press(w, PushButton1));  // Example Data
    if (c.button == &EpiButton1) {
      // The example's years bring their indexes from the built-in table.
      EXPECT_EQ(SumGrid.Cell(6, 3), "215.303");
      EXPECT_EQ(SumGrid.Cell(7, 3), "251.104");
    }
    run->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Status1.Text(), "Ready- Results are available in the Output Log.") << c.title;
    EXPECT_TRUE(EndsWith(SumOut2.Text(), c.shortEnd)) << SumOut2.Text();
    ASSERT_EQ(static_cast<int>(Stats1::LogListCount), ++entries);
    EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), c.title);
    EXPECT_TRUE(EndsWith(Stats1::LogArray[static_cast<std::size_t>(entries - 1)], c.entryEnd)) << c.title;
    Shot(w, QString::fromLatin1(c.name));
  }
  EXPECT_TRUE(notices->shown.empty());
  // The decision table's expected values stand beside its alternatives.
  EXPECT_EQ(SumGrid.Cell(5, 8), "129,955");
  EXPECT_EQ(SumGrid.Cell(6, 8), "134,953");
}

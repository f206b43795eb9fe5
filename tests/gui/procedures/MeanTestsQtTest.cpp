// The t test and the one-way analysis of variance run from the Explore page: the
// procedure picked in the list, the variables dropped in the role lists, the group
// values typed into the options panel, Run; the log entries and the result rows.
#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "procedures/Dispatch.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class MeanTestsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  void TearDown() override {
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::ForceDarkMode(std::nullopt);
  }

  // R: PlantGrowth, weight by group (1 ctrl, 2 trt1, 3 trt2).
  static void InstallPlantGrowth() {
    const std::vector<std::string> w = {"4.17", "5.58", "5.18", "6.11", "4.50", "4.61", "5.17", "4.53", "5.33", "5.14",
                                        "4.81", "4.17", "4.41", "3.59", "5.87", "3.83", "6.03", "4.89", "4.32", "4.69",
                                        "6.31", "5.12", "5.54", "5.50", "5.37", "5.29", "4.92", "6.15", "5.80", "5.26"};
    Stats1::DataTable t(15 + 30, 2);
    t.Set(Stats1::kNameRow, 1, "weight");
    t.Set(Stats1::kNameRow, 2, "group");
    t.Set(4, 2, "1=ctrl");
    t.Set(5, 2, "2=trt1");
    t.Set(6, 2, "3=trt2");
    for (std::int64_t r = 0; r < 30; ++r) {
      t.Set(16 + r, 1, w[static_cast<std::size_t>(r)]);
      t.Set(16 + r, 2, std::to_string(r / 10 + 1));
    }
    Stats1::InstallDataSet(std::move(t), 30, 2);
    VarList.DeleteAllRows();
    VarList.AddRow({"weight", "1", ""});
    VarList.AddRow({"group", "2", ""});
  }

  // Picks the procedure of this code and puts weight and group into the role lists.
  static void Pick(MainWindowView& w, double code) {
    listinput::PickProcedure(w, code);
    ASSERT_EQ(Stats1::StatProc, code);
    listinput::Assign(w, 0, DVList, QStringLiteral("weight"));
    listinput::Assign(w, 1, IVList, QStringLiteral("group"));
    ASSERT_EQ(DVList.ListCount(), 1);
    ASSERT_EQ(IVList.ListCount(), 1);
  }
  // Types the text into the field as the user would.
  static void Type(QLineEdit* e, const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(e, &press);
    }
  }
  static std::string LastReport() {
    return Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1];
  }
  static bool GridHas(const std::string& cell0) {
    for (int i = 0; i < ExploreListbox.ListCount(); ++i)
      if (ExploreListbox.Cell(i, 0) == cell0) return true;
    return false;
  }
};

}  // namespace

TEST_F(MeanTestsQtTest, TTestAndAnovaFromTheExplorePage) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  InstallPlantGrowth();
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);

  // The t test of the two groups typed into the options panel.
  Pick(w, 4);
  auto* box1 = w.Widgets().As<QLineEdit>(OpBox1);
  auto* box2 = w.Widgets().As<QLineEdit>(OpBox2);
  ASSERT_NE(box1, nullptr);
  ASSERT_NE(box2, nullptr);
  Type(box1, QStringLiteral("1"));
  Type(box2, QStringLiteral("3"));
  const double entries = Stats1::LogListCount;
  run->trigger();
  QApplication::processEvents();
  ASSERT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "t Test-weight by group");
  // R: t.test(weight[1:10], weight[21:30], var.equal = TRUE): t -2.1340, df 18, p 0.0469
  EXPECT_NE(LastReport().find("Equal Variance                  -2.1340           18                0.0469\n"),
            std::string::npos)
      << LastReport();
  EXPECT_TRUE(GridHas("weight by group"));
  EXPECT_EQ(box1->text(), QStringLiteral("1"));
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-ttest.png"));

  // The analysis of variance with the group summaries and the Bonferroni comparisons.
  Pick(w, 5);
  w.Widgets().As<QCheckBox>(CheckBox1)->setChecked(true);
  w.Widgets().As<QCheckBox>(CheckBox2)->setChecked(true);
  run->trigger();
  QApplication::processEvents();
  ASSERT_EQ(Stats1::LogListCount, entries + 2);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "ANOVA-weight by group");
  // R: summary(aov(weight ~ group, PlantGrowth)): F 4.8461, p 0.0159
  EXPECT_NE(LastReport().find("Between Groups               3.766340       2           1.883170    4.8461   0.01591\n"),
            std::string::npos)
      << LastReport();
  EXPECT_NE(LastReport().find("                trt1                trt2      -0.8650       0.2874   0.02256\n"),
            std::string::npos);
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 1), "    4.8461");
  EXPECT_FALSE(Stats1::Error1);
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-anova.png"));
  const QPalette light = QApplication::palette();
  const QPalette dark = testsupport::DarkPalette();
  QApplication::setPalette(dark);
  ui::ForceDarkMode(true);
  QApplication::processEvents();
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-anova-dark.png"));
  QApplication::setPalette(light);
}

// Kruskal-Wallis and diagnostic accuracy run from the Explore page: the procedure
// picked in the list, the variables dropped in the role lists, Run; the log entries,
// the result rows and the ROC curve drawn beside them.
#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPalette>

#include "charts/procedure/Chart11.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "procedures/Dispatch.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// The data set, the log, the page controls and the routine table are global, so a run would
// otherwise see what an earlier test left. Notices go to a recorder, which keeps a message from
// needing an answer on screen.
class RankTestsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  // The window is a local of the test body and is gone by now, so routines installed for it are
  // dropped here before the next test.
  void TearDown() override {
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::ForceDarkMode(std::nullopt);
  }

  // R: PlantGrowth, weight by group (1 ctrl, 2 trt1, 3 trt2); trt2 = 1 for group 3.
  static void InstallPlantGrowth() {
    // Ten weights for each group in turn; the group and trt2 columns below are worked out from the
    // position alone, so the order must stay.
    const std::vector<std::string> w = {"4.17", "5.58", "5.18", "6.11", "4.50", "4.61", "5.17", "4.53", "5.33", "5.14",
                                        "4.81", "4.17", "4.41", "3.59", "5.87", "3.83", "6.03", "4.89", "4.32", "4.69",
                                        "6.31", "5.12", "5.54", "5.50", "5.37", "5.29", "4.92", "6.15", "5.80", "5.26"};
    // Cases start at row 16, so 30 of them end at row 45, which is 15 + 30.
    Stats1::DataTable t(15 + 30, 3);
    t.Set(Stats1::kNameRow, 1, "weight");
    t.Set(Stats1::kNameRow, 2, "group");
    t.Set(Stats1::kNameRow, 3, "trt2");
    for (std::int64_t r = 0; r < 30; ++r) {
      t.Set(16 + r, 1, w[static_cast<std::size_t>(r)]);
      // Integer division turns the position into the group: 0 to 9 give 1, 10 to 19 give 2, 20 to
      // 29 give 3.
      t.Set(16 + r, 2, std::to_string(r / 10 + 1));
      t.Set(16 + r, 3, r >= 20 ? "1" : "0");
    }
    Stats1::InstallDataSet(std::move(t), 30, 3);
    // The rows must stand in column order: Pick's iv is a row of this list, 1 for group and 2 for
    // trt2.
    VarList.DeleteAllRows();
    VarList.AddRow({"weight", "1", ""});
    VarList.AddRow({"group", "2", ""});
    VarList.AddRow({"trt2", "3", ""});
  }

  // Picks the procedure of this code and puts weight and the variable of row iv of the
  // variable list into the role lists.
  static void Pick(MainWindowView& w, double code, int iv, const QString& ivName) {
    listinput::PickProcedure(w, code);
    ASSERT_EQ(Stats1::StatProc, code);
    listinput::Assign(w, 0, DVList, QStringLiteral("weight"));
    listinput::Assign(w, iv, IVList, ivName);
    // On the second call the role lists were last filled for another procedure; a count of one
    // shows that nothing of it remains beside the new variable.
    ASSERT_EQ(DVList.ListCount(), 1);
    ASSERT_EQ(IVList.ListCount(), 1);
  }
  static std::string LastReport() {
    // The count is one more than the newest entry's index, so at least one entry must exist.
    return Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1];
  }
  static void Grab(MainWindowView& w, const QString& name) {
    // The pictures are for looking at; no check compares them.
    w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-") + name + QStringLiteral(".png"));
    // The palette is saved before the dark one replaces it, and put back after the second picture,
    // so that the next run is drawn light again.
    const QPalette light = QApplication::palette();
    const QPalette dark = testsupport::DarkPalette();
    QApplication::setPalette(dark);
    ui::ForceDarkMode(true);
    QApplication::processEvents();
    w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-") + name + QStringLiteral("-dark.png"));
    QApplication::setPalette(light);
    ui::ForceDarkMode(std::nullopt);
    QApplication::processEvents();
  }
};

}  // namespace

TEST_F(RankTestsQtTest, KruskalWallisAndDiagnosticFromTheExplorePage) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  InstallPlantGrowth();
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);

  Pick(w, 18, 1, QStringLiteral("group"));
  // Later counts are taken relative to this one, so the test does not depend on how many entries
  // the log starts with.
  const double entries = Stats1::LogListCount;
  run->trigger();
  QApplication::processEvents();
  ASSERT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Kruskal Wallis-weight by group");
  // R: kruskal.test(weight ~ group, PlantGrowth): 7.988, df 2, p 0.0184
  EXPECT_NE(LastReport().find("Kruskall Wallis H            7.9882\n"), std::string::npos) << LastReport();
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 2), "0.0184");
  Grab(w, "kruskal");

  // R: x <- PlantGrowth$weight; y <- PlantGrowth$group == "trt2";
  // mean(outer(x[y], x[!y], ">") + 0.5 * outer(x[y], x[!y], "==")) = 0.795
  Pick(w, 12, 2, QStringLiteral("trt2"));
  run->trigger();
  QApplication::processEvents();
  ASSERT_EQ(Stats1::LogListCount, entries + 2);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Diagnostic-weight");
  // The line break in the searched text pins the last digit: 0.7951 would not match. With 10 cases
  // in trt2 and 20 outside it there are 200 pairs, and 0.795 stands for 159 of them, ties counting
  // half.
  EXPECT_NE(LastReport().find("Area Under ROC Curve: 0.795\n"), std::string::npos) << LastReport();
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 0), "Area Under the Curve");
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.LastIndex(), 1), "0.795");
  // The chart holds its own copy of the area as text, which has to agree with the report and the
  // result row.
  EXPECT_EQ(Chart11::ChartAUC, "0.795");
  EXPECT_FALSE(Stats1::Error1);
  Grab(w, "diagnostic");
}

// Every page and every window the menus open shows its texts whole, at the desktop's font
// and at a font half as large again: a label, button, list row or message that does not
// fit wraps, grows its window or shows the whole text in its tooltip; and no text runs into
// a neighbouring control's or out of the panel it lies in. With QUILMET_SHOTS set to a folder
// the test grabs every window there, in the light and the dark palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DarkPalette.h"
#include "TextFit.h"
#include "base/Resources.h"
#include "calculators/CalcPage.h"
#include "charts/windows/ChartWindowsQt.h"
#include "datafile/DataLoader.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "procedures/Dispatch.h"
#include "procedures/Procedures.h"
#include "model/Tools1.h"
#include "output/Options1.h"
#include "pages/MenuBar1.h"
#include "pages/ExploreControls.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "transform/CombineData.h"
#include "ui/MessageWindow.h"
#include "ui/ProgressNoticeWidget.h"
#include "ui/Services.h"
#include "ui/ServicesQt.h"

namespace {

class TextsFitQtTest : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    font_ = QApplication::font();
    QFont f = font_;
    f.setPointSizeF(f.pointSizeF() * GetParam());
    QApplication::setFont(f);
    // A desktop whose popup lists take a smaller font than the windows.
    QFont popup = font_;
    popup.setPointSizeF(font_.pointSizeF() * 0.8);
    QApplication::setFont(popup, "QComboBoxListView");
    ui::InstallQtServices();
    ui::InstallUrlOpener(std::make_unique<ui::RecordingUrlOpener>());
    ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QApplication::processEvents();
    QApplication::setFont(font_);
    QApplication::setFont(font_, "QComboBoxListView");
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    Resources::ResetProperties();
  }
  QFont font_;
};

std::string Shots() {
  const char* d = std::getenv("QUILMET_SHOTS");
  return d ? d : "";
}

// Grabs the window in the light and the dark palette, letting no timer run meanwhile (the
// one that dismisses a waiting window would end it).
void Grab(QWidget& w, const std::string& stem) {
  const QString path = QString::fromStdString(Shots() + "/fit-" + stem);
  w.grab().save(path + QStringLiteral("-light.png"));
  const QPalette light = QApplication::palette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(testsupport::DarkPalette());
  QApplication::sendPostedEvents();
  w.grab().save(path + QStringLiteral("-dark.png"));
  ui::ForceDarkMode(false);
  QApplication::setPalette(light);
  QApplication::sendPostedEvents();
}

// Texts that hardly stand out, in the light palette and again after the desktop turned dark.
std::vector<std::string> FaintInEither(QWidget& w) {
  std::vector<std::string> found = testsupport::FaintTexts(w);
  const QPalette light = QApplication::palette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(testsupport::DarkPalette());
  QApplication::sendPostedEvents();
  for (const std::string& f : testsupport::FaintTexts(w)) found.push_back("dark: " + f);
  ui::ForceDarkMode(false);
  QApplication::setPalette(light);
  QApplication::sendPostedEvents();
  return found;
}

// Checks every window on show but the main one, grabs it when asked, and closes it.
void CheckOtherWindows(QWidget& main, const std::string& after, std::set<std::string>& seen,
                       std::vector<std::string>& cuts, double scale) {
  QApplication::processEvents();
  // A grab lets events run, and with them the timer that dismisses a waiting window.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows.emplace_back(w);
  for (const QPointer<QWidget>& w : windows) {
    if (!w || w == &main || !w->isVisible() || qobject_cast<QFileDialog*>(w) || w->windowType() == Qt::Popup ||
        w->windowType() == Qt::ToolTip)
      continue;
    for (const std::string& c : testsupport::CutTexts(*w)) cuts.push_back(after + ": " + c);
    for (const std::string& c : testsupport::OverlappingTexts(*w)) cuts.push_back(after + ": " + c);
    for (const std::string& c : FaintInEither(*w)) cuts.push_back(after + ": " + c);
    // By name, not by address: a window opened later may take a closed one's address.
    std::string stem = after + "-" + std::to_string(int(scale * 10));
    if (seen.count(stem)) stem = after + "-" + w->objectName().toStdString() + "-" + std::to_string(int(scale * 10));
    if (!Shots().empty() && seen.insert(stem).second) Grab(*w, stem);
    if (w) w->close();
  }
  QApplication::processEvents();
}

}  // namespace

TEST_P(TextsFitQtTest, EveryPageAndWindowShowsItsTextsWhole) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  ASSERT_GT(Stats1::Vars, 0);
  std::vector<std::string> cuts;
  for (int page = 0; page < 5; ++page) {
    MainWindow::TabPanel1.SetValue(page);
    QApplication::processEvents();
    for (const std::string& c : testsupport::CutTexts(w)) cuts.push_back("page " + std::to_string(page) + ": " + c);
    for (const std::string& c : testsupport::OverlappingTexts(w))
      cuts.push_back("page " + std::to_string(page) + ": " + c);
    if (!Shots().empty())
      Grab(w, "page" + std::to_string(page) + "-" + std::to_string(int(GetParam() * 10)));
  }
  // Each procedure's options on the Explore page, with the options panel open.
  MainWindow::TabPanel1.SetValue(0);
  for (std::size_t row = 0; row < Stats1::ProcedureRows().size(); ++row) {
    MainWindow::StatList.SetListIndex(static_cast<int>(row));  // chosen as a click chooses it
    MainWindow::StatSelect(static_cast<double>(row));
    if (!MainWindow::StatOptions.Visible()) MainWindow::ExploreControl();
    QApplication::processEvents();
    const std::string where = "procedure " + std::to_string(int(Stats1::ProcedureRows()[row].code));
    // In the light palette, and again after the desktop turned dark, which lays the
    // controls out again in another order.
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
      if (dark) {
        ui::ForceDarkMode(true);
        QApplication::setPalette(testsupport::DarkPalette());
        QApplication::processEvents();
      }
      for (const std::string& c : testsupport::CutTexts(w)) cuts.push_back(where + ": " + c);
      for (const std::string& c : testsupport::OverlappingTexts(w)) cuts.push_back(where + ": " + c);
      for (const std::string& c : testsupport::FaintTexts(w)) cuts.push_back(where + (dark ? " dark: " : ": ") + c);
    }
    ui::ForceDarkMode(false);
    QApplication::setPalette(light);
    QApplication::processEvents();
    if (!Shots().empty())
      Grab(w, "procedure" + std::to_string(int(Stats1::ProcedureRows()[row].code)) + "-" +
                  std::to_string(int(GetParam() * 10)));
  }
  MainWindow::StatSelect(0);
  // Each calculator of the SumStats page, with its worked example, and each choice of its
  // option buttons where it has them (the rates, the risks, the decision tools).
  auto checkPage = [&](const std::string& where, const std::string& stem) {
    QApplication::processEvents();
    for (const std::string& c : testsupport::CutTexts(w)) cuts.push_back(where + ": " + c);
    for (const std::string& c : testsupport::OverlappingTexts(w)) cuts.push_back(where + ": " + c);
    if (!Shots().empty()) Grab(w, stem + "-" + std::to_string(int(GetParam() * 10)));
  };
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  for (int calc = 0; calc < MainWindow::SumStatList.ListCount(); ++calc) {
    MainWindow::SumStatList.SetListIndex(calc);
    MainWindow::SumStatList_CellClick(calc);
    if (MainWindow::PushButton1.Visible() && MainWindow::PushButton1.Enabled()) MainWindow::PushButton1_Action();
    const std::string where = "calculator " + std::to_string(calc);
    // The first button is on after the layout; the others are tried in turn, then the first again.
    const std::vector<ui::RadioButton*> options = {&MainWindow::EpiButton2, &MainWindow::EpiButton3,
                                                   &MainWindow::EpiButton4, &MainWindow::EpiButton5};
    const bool hasOptions = MainWindow::Canvas15.Visible() && MainWindow::EpiButton1.Visible();
    for (std::size_t k = 0; k < options.size() && hasOptions; ++k) {
      if (!options[k]->Visible()) continue;
      options[k]->SetValue(true);
      MainWindow::EpiButton_Action();
      if (MainWindow::PushButton1.Visible() && MainWindow::PushButton1.Enabled()) MainWindow::PushButton1_Action();
      checkPage(where + " option " + std::to_string(k + 2), "calculator" + std::to_string(calc) + "-option" + std::to_string(k + 2));
    }
    if (hasOptions && !MainWindow::EpiButton1.Value()) {
      MainWindow::EpiButton1.SetValue(true);
      MainWindow::EpiButton_Action();
      if (MainWindow::PushButton1.Visible() && MainWindow::PushButton1.Enabled()) MainWindow::PushButton1_Action();
    }
    checkPage(where, "calculator" + std::to_string(calc));
  }
  // The chart builder's view, with each kind of chart chosen.
  MainWindow::TabPanel1.SetValue(0);
  if (!Tools1::ChartOn) MenuHandlers::Invoke("ViewCharts");
  ASSERT_TRUE(Tools1::ChartOn);
  for (int kind = 0; kind < 10; ++kind) {
    MainWindow::StatList.SetListIndex(kind);
    MainWindow::StatSelect(kind);
    checkPage("chart kind " + std::to_string(kind + 1), "chartkind" + std::to_string(kind + 1));
  }
  MenuHandlers::Invoke("ViewCharts");
  ASSERT_FALSE(Tools1::ChartOn);
  MainWindow::StatSelect(0);
  // Windows that wait for an answer are checked and dismissed while they wait.
  std::set<std::string> seen;
  std::string command;
  QTimer modal;
  modal.setInterval(20);
  QObject::connect(&modal, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      if (!qobject_cast<QFileDialog*>(m)) {
        for (const std::string& c : testsupport::CutTexts(*m)) cuts.push_back(command + " (waiting): " + c);
        for (const std::string& c : testsupport::OverlappingTexts(*m)) cuts.push_back(command + " (waiting): " + c);
        for (const std::string& c : FaintInEither(*m)) cuts.push_back(command + " (waiting): " + c);
      }
      const std::string stem = command + "-modal-" + std::to_string(int(GetParam() * 10));
      if (!Shots().empty() && seen.insert(stem).second) Grab(*m, stem);
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
      else m->close();
    }
  });
  modal.start();
  // The procedure chart window, from each procedure whose page shows a chart, with the chart
  // of a run on the sample data (test, a measure; gold, a 0/1 standard with value labels).
  MainWindow::TabPanel1.SetValue(0);
  for (std::size_t row = 0; row < Stats1::ProcedureRows().size(); ++row) {
    MainWindow::StatList.SetListIndex(static_cast<int>(row));
    MainWindow::StatSelect(static_cast<double>(row));
    QApplication::processEvents();
    if (!MainWindow::GraphCanvas.Visible()) continue;
    const Stats1::ProcedureRow& proc = Stats1::ProcedureRows()[row];
    command = "window5-procedure" + std::to_string(int(proc.code));
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    MainWindow::DVList.AddRow({Stats1::NameOf(1), "1"});
    if (proc.shape == Stats1::ProcedureShape::Matrix) MainWindow::DVList.AddRow({Stats1::NameOf(2), "2"});
    else if (MainWindow::IVList.Visible()) MainWindow::IVList.AddRow({Stats1::NameOf(2), "2"});
    MainWindow::RunGuarded(MainWindow::Routines.RunProc);
    QApplication::processEvents();
    ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
    QApplication::processEvents();
    // A chart taller than the window scrolls down only: it is drawn beside the scroll bar.
    ASSERT_NE(Window5Qt(), nullptr);
    for (const QScrollArea* a : Window5Qt()->findChildren<QScrollArea*>())
      if (a->horizontalScrollBar()->isVisible()) cuts.push_back(command + ": scrolls sideways");
    std::set<std::string> fresh;  // the window is one, drawn again for each chart
    CheckOtherWindows(w, command, fresh, cuts, GetParam());
  }
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  MainWindow::StatSelect(0);
  // The epidemic curve of the SumStats page, with its worked example.
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  for (int calc = 0; calc < MainWindow::SumStatList.ListCount(); ++calc) {
    MainWindow::SumStatList.SetListIndex(calc);
    MainWindow::SumStatList_CellClick(calc);
    if (MainWindow::PushButton1.Visible() && MainWindow::PushButton1.Enabled()) MainWindow::PushButton1_Action();
    QApplication::processEvents();
    if (!MainWindow::GraphCanvas2.Visible()) continue;
    command = "window5-calculator" + std::to_string(calc);
    ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
    std::set<std::string> fresh;  // the window is one, drawn again for each chart
    CheckOtherWindows(w, command, fresh, cuts, GetParam());
  }
  const std::set<std::string> skip = {"FileQuit", "FileNew", "FileSystemOpen", "FilePrint"};
  for (const std::string& name : MenuHandlerNames()) {
    if (skip.count(name) || !MenuHandlers::Has(name)) continue;
    command = name;
    MainWindow::TabPanel1.SetValue(0);
    MenuHandlers::Invoke(name);
    CheckOtherWindows(w, name, seen, cuts, GetParam());
  }
  // Windows the pages open rather than the menus.
  const std::vector<std::pair<std::string, std::function<void()>>> others = {
      {"Options1", [] { Options1::Show("Print Options"); }},
      {"Options2-3", [] { MainWindow::Routines.ShowOptions2(*MainWindow::Options2PresetFor(3)); }},
      {"Options2-13", [] { MainWindow::Routines.ShowOptions2(*MainWindow::Options2PresetFor(13)); }},
      {"ClearOptions", [] { MainWindow::Routines.ShowClearOptions(); }},
      {"Progress", [&w] { ui::ProgressNoticeWidget::ShowNotice(&w, QStringLiteral("Calculating..")); }},
  };
  for (const auto& [name, open] : others) {
    command = name;
    open();
    CheckOtherWindows(w, name, seen, cuts, GetParam());
  }
  ui::ProgressNoticeWidget::CloseNotice();
  modal.stop();
  // A file whose attributes run longer than the information window's lines.
  Tools1::DataFileInfo = DataLoader::InfoBlock("Regional panel of the general social survey, every wave.dcs",
                                               "18,345,678,912 Bytes", 1234567, 5000, "2026-12-17",
                                               "Quilmet Software", "\n");
  command = "FileInfo-long";
  ASSERT_TRUE(MenuHandlers::Invoke("FileInfo"));
  CheckOtherWindows(w, command, seen, cuts, GetParam());
  // The longest report a merge gives, with the note that weighting ended.
  Transform::MergeReport merged{1234567, 8910, 1112, 13, 14};
  ui::TheNotices().Message("Merge Data Files", Transform::MergeReportText(merged) +
                                                   "\nCases are no longer weighted by weight: combining data files "
                                                   "clears the weight variable with the other variable settings. Set "
                                                   "it again with Set Weight Variable to weight the cases.");
  QApplication::processEvents();
  ASSERT_NE(ui::MessageWindow::Current(), nullptr);
  for (const std::string& c : testsupport::CutTexts(*ui::MessageWindow::Current())) cuts.push_back("merge: " + c);
  for (const std::string& c : testsupport::OverlappingTexts(*ui::MessageWindow::Current()))
    cuts.push_back("merge: " + c);
  CheckOtherWindows(w, "merge", seen, cuts, GetParam());
  std::string all;
  for (const std::string& c : cuts) all += c + "\n";
  EXPECT_TRUE(cuts.empty()) << cuts.size() << " cut texts:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(DesktopAndLargerFont, TextsFitQtTest, ::testing::Values(1.0, 1.5));


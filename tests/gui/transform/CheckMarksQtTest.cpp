// Check boxes and radio buttons show whether they are on as plainly in the dark palette
// as in the light one: the Compute window's operators and options, the Explore page's
// options.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DarkPalette.h"
#include "base/Resources.h"
#include "calculators/CalcPage.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "pages/MenuBar1.h"
#include "pages/SumStatsControls.h"
#include "procedures/Procedures.h"
#include "pages/WindowFrame.h"
#include "transform/Recode1.h"
#include "transform/Recode1View.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ScrollBarStyleQt.h"
#include "ui/Services.h"

namespace {

double Luminance(const QColor& c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
// The contrast ratio of the accessibility guidelines (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast, within the button's indicator, between the button on and off:
// how plainly its mark shows.
double MarkContrast(QAbstractButton* b, double* edge = nullptr) {
  QStyleOptionButton o;
  o.initFrom(b);
  const QRect box = b->style()->subElementRect(
      qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, b);
  const bool was = b->isChecked();
  // A radio button of a group is turned off here without turning another on.
  QButtonGroup* group = b->group();
  if (group) group->setExclusive(false);
  const bool autoExclusive = b->autoExclusive();
  b->setAutoExclusive(false);
  auto grab = [&](bool on) {
    b->setChecked(on);
    QApplication::processEvents();
    return b->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage off = grab(false), on = grab(true);
  if (edge) {
    // How plainly the box itself stands out from the panel it lies on, off.
    const QColor panel = b->palette().color(QPalette::Window);
    *edge = 1;
    for (int y = 0; y < off.height(); ++y)
      for (int x = 0; x < off.width(); ++x) *edge = std::max(*edge, Contrast(off.pixelColor(x, y), panel));
  }
  b->setChecked(was);
  b->setAutoExclusive(autoExclusive);
  if (group) group->setExclusive(true);
  double best = 1;
  for (int y = 0; y < std::min(on.height(), off.height()); ++y)
    for (int x = 0; x < std::min(on.width(), off.width()); ++x)
      best = std::max(best, Contrast(on.pixelColor(x, y), off.pixelColor(x, y)));
  return best;
}

class CheckMarksQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    ui::InstallClearScrollBars();
  }
  void TearDown() override {
    if (auto* r = Recode1View::Instance()) delete r;
    ui::ForceDarkMode(std::nullopt);
    QApplication::setPalette(QPalette());
    MenuHandlers::Clear();
    MainWindow::Routines = {};
  }
};

}  // namespace

// Each button's mark between on and off, and its edge against its panel, in the dark
// palette at least as plain as the guidelines ask and as the light look shows.
static void ExpectMarksShowInBothLooks(const std::vector<QAbstractButton*>& buttons) {
  for (QAbstractButton* b : buttons) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible()) << b->text().toStdString();
    const std::string name = b->text().toStdString();
    double lightEdge = 1, darkEdge = 1;
    const double light = MarkContrast(b, &lightEdge);
    ui::ForceDarkMode(true);
    QApplication::setPalette(testsupport::DarkPalette());
    QApplication::processEvents();
    const double dark = MarkContrast(b, &darkEdge);
    ui::ForceDarkMode(false);
    QApplication::setPalette(QPalette());
    QApplication::processEvents();
    // 3:1, the guidelines' least for a control's marks; the light look has far more.
    EXPECT_GE(dark, 7.0) << name << " light " << light << " dark " << dark;
    EXPECT_GE(light, 7.0) << name;
    // The box's edge: at least as plain as in the light look.
    EXPECT_GE(darkEdge, lightEdge) << name << " light " << lightEdge << " dark " << darkEdge;
  }
}

TEST_F(CheckMarksQtTest, MarksShowInTheDarkPaletteAsInTheLight) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  Recode1View* r = Recode1View::Show(&w, 1);
  QApplication::processEvents();
  ExpectMarksShowInBothLooks({r->Form().As<QAbstractButton>(Recode1::OpPlus),
                              r->Form().As<QAbstractButton>(Recode1::CheckBox2),
                              w.Widgets().As<QAbstractButton>(MainWindow::CheckBox1)});
}

// The option buttons of the Explore page (Pearson's Matrix and Scatterplot), of the
// summary statistics' output options and of the SumStats page's rate calculator, the
// unchosen ones too.
TEST_F(CheckMarksQtTest, OptionButtonsOfExploreAndSumStatsShowTheirMarks) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  const auto rows = Stats1::ProcedureRows();
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (rows[row].code == 6) MainWindow::StatSelect(static_cast<double>(row));
  QApplication::processEvents();
  ExpectMarksShowInBothLooks({w.Widgets().As<QAbstractButton>(MainWindow::RadioOp1),
                              w.Widgets().As<QAbstractButton>(MainWindow::RadioOp2)});
  MainWindow::Routines.ShowOptions2(*MainWindow::Options2PresetFor(13));
  QApplication::processEvents();
  auto* options = w.findChild<QDialog*>(QStringLiteral("Options2"));
  ASSERT_NE(options, nullptr);
  ExpectMarksShowInBothLooks({options->findChild<QAbstractButton*>(QStringLiteral("B1_0")),
                              options->findChild<QAbstractButton*>(QStringLiteral("B1_1"))});
  options->close();

  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  bool found = false;
  for (int calc = 0; calc < MainWindow::SumStatList.ListCount() && !found; ++calc) {
    MainWindow::SumStatList.SetListIndex(calc);
    MainWindow::SumStatList_CellClick(calc);
    found = MainWindow::Canvas15.Visible() && MainWindow::EpiButton5.Visible();
  }
  ASSERT_TRUE(found);
  QApplication::processEvents();
  std::vector<QAbstractButton*> epi;
  for (ui::RadioButton* b : {&MainWindow::EpiButton1, &MainWindow::EpiButton2, &MainWindow::EpiButton5})
    epi.push_back(w.Widgets().As<QAbstractButton>(*b));
  ExpectMarksShowInBothLooks(epi);
}

// The forecast on screen: the Forecast Options window over the forecast settings, and
// the whole road from the sample data set through the run, the preview, a rerun with
// other settings and the chart options window.
#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "base/Resources.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/windows/ChartWindows.h"
#include "charts/windows/ChartWindowsQt.h"
#include "charts/procedure/Chart11.h"
#include "dialogs/ForecastOptionsWindow.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/MenuBar1.h"
#include "procedures/Dispatch.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/Services.h"

using namespace MainWindow;
namespace CM = ChartsModule;

namespace {

class ForecastQt : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Chart11::ResetProperties();
    CM::ResetProperties();
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    ui::ForceDarkMode(false);
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  }
  void TearDown() override {
    Resources::ResetProperties();
    if (QWidget* f = ForecastOptionsWindowQt()) delete f;
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::ForceDarkMode(std::nullopt);
  }
  static QWidget* Window() { return ForecastOptionsWindowQt(); }
  template <class T>
  static T* Child(const char* name) {
    return Window() ? Window()->findChild<T*>(QLatin1String(name)) : nullptr;
  }
  static QLineEdit* Field(const char* name) { return Child<QLineEdit>(name); }
  // A weight field's text with the decimal separator in force written as ".".
  static QString Weight(int k) {
    return Child<QLineEdit>(QString("TextField1_%1").arg(k).toLatin1())->text().replace(QChar(Stats1::DecimalChar()), '.');
  }
  static QLabel* PeriodLabel(int k) { return Child<QLabel>(QString("Label3_%1").arg(k).toLatin1()); }
  static void Click(const char* button) {
    Child<QPushButton>(button)->click();
    QApplication::processEvents();
  }
  // Types into a field as the user would: everything selected, then the keys.
  static void Type(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(f, &press);
    }
  }
  static void Escape() {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Window(), &esc);
    QApplication::processEvents();
  }
  static void Shot(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("QUILMET_SHOTS")) w->grab().save(QString(dir) + "/" + name + ".png");
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& s : notices->shown)
      if (s.kind == "message") out.push_back(s.text);
    return out;
  }
  ui::RecordingNotices* notices = nullptr;
};

}  // namespace

TEST_F(ForecastQt, OptionsWindowChecksStoresAndResets) {
  QWidget main;
  main.resize(800, 600);
  main.show();
  InstallForecastOptionsWindow(&main);
  CM::MainWindowOpened();
  Routines.ShowForecastOptions();
  QApplication::processEvents();
  ASSERT_TRUE(Window());
  EXPECT_EQ(Window()->windowTitle(), "Forecast Options");
  // 600 x 398, or larger in the same proportions where the desktop's font needs more room.
  EXPECT_GE(Window()->width(), 600);
  EXPECT_NEAR(Window()->height(), 398.0 * Window()->width() / 600, 2);
  // The start values: 4 periods of .250, the last two members out of use.
  EXPECT_EQ(Child<QComboBox>("PopupMenu1")->currentText(), "4 Time Periods");
  EXPECT_EQ(Child<QComboBox>("PopupMenu1")->count(), 5);
  EXPECT_EQ(Weight(0), ".250");
  EXPECT_EQ(Weight(4), "--");
  EXPECT_FALSE(Child<QLineEdit>("TextField1_4")->isEnabled());
  EXPECT_EQ(PeriodLabel(3)->text(), "Time - 3");
  EXPECT_FALSE(PeriodLabel(5)->isEnabled());
  EXPECT_EQ(Field("TextField2")->text(), ".10");
  EXPECT_EQ(Field("TextField3")->text(), ".30");
  EXPECT_TRUE(Child<QRadioButton>("RadioButton1_0")->isChecked());
  EXPECT_FALSE(Child<QPushButton>("PushButton3")->isEnabled());
  Shot(Window(), "forecast_options_light");

  // Three periods: equal weights of .333 pass Set, which stores and closes.
  Child<QComboBox>("PopupMenu1")->setCurrentIndex(1);
  EXPECT_EQ(Weight(2), ".333");
  EXPECT_EQ(Weight(3), "--");
  EXPECT_TRUE(Child<QPushButton>("PushButton3")->isEnabled());
  Click("PushButton3");
  EXPECT_FALSE(Window());
  EXPECT_EQ(CM::ForecastArray, (std::vector<double>{1, .333, .333, .333, 0, 0, 0, .1, .3}));

  // Reopened: the stored settings. An exponent of 5: Close refuses it like Set and keeps
  // the window open with what was typed; Escape then closes it storing nothing.
  Routines.ShowForecastOptions();
  EXPECT_EQ(Child<QComboBox>("PopupMenu1")->currentIndex(), 1);
  EXPECT_FALSE(Child<QPushButton>("PushButton3")->isEnabled());
  Type(Field("TextField2"), "5");
  EXPECT_EQ(Field("TextField2")->text(), "5");
  EXPECT_TRUE(Child<QPushButton>("PushButton3")->isEnabled());
  Click("PushButton1");
  ASSERT_TRUE(Window());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Exponents must be between .01 and .99."}));
  EXPECT_EQ(Field("TextField2")->text(), "5");
  Type(Child<QLineEdit>("TextField1_0"), ".5");
  Click("PushButton3");
  EXPECT_EQ(Messages().back(), "Moving average weights must sum to 1.");  // weights before exponents
  Escape();
  EXPECT_FALSE(Window());
  EXPECT_EQ(CM::ForecastArray[7], .1);
  EXPECT_EQ(CM::ForecastArray[1], .333);

  // Recent emphasis over 5 periods sums to 1 and keeps a typed exponent.
  Routines.ShowForecastOptions();
  Type(Field("TextField3"), ".2");
  Child<QComboBox>("PopupMenu1")->setCurrentIndex(3);
  Child<QRadioButton>("RadioButton1_1")->click();
  EXPECT_FALSE(Child<QRadioButton>("RadioButton1_0")->isChecked());
  std::vector<QString> shown;
  for (int k = 0; k < 6; ++k) shown.push_back(Weight(k));
  EXPECT_EQ(shown, (std::vector<QString>{".333", ".267", ".200", ".133", ".067", "--"}));
  EXPECT_TRUE(Child<QLineEdit>("TextField1_4")->isEnabled());
  EXPECT_EQ(Field("TextField3")->text(), ".2");
  Click("PushButton1");  // Close after an edit stores what passes the checks
  EXPECT_FALSE(Window());
  EXPECT_EQ(CM::ForecastArray[0], 3);
  EXPECT_EQ(CM::ForecastArray[5], .067);
  EXPECT_EQ(CM::ForecastArray[8], .2);

  // Reset stores the start values at once; they stay when Escape closes the window.
  Routines.ShowForecastOptions();
  Click("PushButton2");
  EXPECT_TRUE(Window());
  EXPECT_EQ(Weight(4), "--");
  EXPECT_TRUE(Child<QPushButton>("PushButton3")->isEnabled());
  Escape();
  EXPECT_EQ(CM::ForecastArray, (std::vector<double>{2, .25, .25, .25, .25, 0, 0, .1, .3}));

  // The dark look.
  ui::ForceDarkMode(true);
  const QPalette light = QApplication::palette();
  QApplication::setPalette(testsupport::DarkPalette());
  Routines.ShowForecastOptions();
  QApplication::processEvents();
  Shot(Window(), "forecast_options_dark");
  QApplication::setPalette(light);
}

// In a font half as large again every text of the window shows whole: the window and
// its places grow with the font.
TEST_F(ForecastQt, OptionsWindowGrowsWithTheFont) {
  const QFont usual = QApplication::font();
  QFont large = usual;
  large.setPointSizeF(usual.pointSizeF() * 1.5);
  QApplication::setFont(large);
  QWidget main;
  main.show();
  InstallForecastOptionsWindow(&main);
  CM::MainWindowOpened();
  Routines.ShowForecastOptions();
  QApplication::processEvents();
  ASSERT_TRUE(Window());
  Shot(Window(), "forecast_options_large_font");
  EXPECT_GT(Window()->width(), 600);
  int checked = 0;
  for (QWidget* w : Window()->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(Window()) || qobject_cast<QComboBox*>(w->parentWidget())) continue;
    const QRect r = w->geometry();
    EXPECT_TRUE(w->parentWidget()->rect().contains(r)) << w->objectName().toStdString();
    const auto* label = qobject_cast<QLabel*>(w);
    if (label && label->wordWrap()) {
      EXPECT_GE(r.height(), label->heightForWidth(r.width())) << label->text().toStdString();
    } else if ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) {
      EXPECT_GE(r.width(), w->sizeHint().width()) << w->objectName().toStdString();
      EXPECT_GE(r.height(), w->fontMetrics().height()) << w->objectName().toStdString();
    } else {
      continue;
    }
    ++checked;
  }
  EXPECT_GT(checked, 10);
  Window()->close();
  QApplication::setFont(usual);
}

TEST_F(ForecastQt, TheSampleForecastRunsRerunsAndOpensChartOptions) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataForecast"));
  QApplication::processEvents();
  ASSERT_GE(Stats1::Vars, 4);
  MenuHandlers::Invoke("ViewCharts");
  QApplication::processEvents();
  ASSERT_TRUE(Tools1::ChartOn);
  Routines.StatSelect(7);  // the forecast chart
  QApplication::processEvents();
  EXPECT_EQ(CM::ChartProc, 8);
  EXPECT_TRUE(RunRandom.Visible());
  EXPECT_EQ(RunRandom.Caption(), "Options");
  QWidget* canvas = w.Widgets().WidgetOf(GraphCanvas3);
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(CM::PreviewPicture);  // the example before a variable is chosen
  EXPECT_EQ(CM::CMTitle, "Forecast");

  auto* vars = listinput::List(w, VarList);
  listinput::Click(vars, 3);
  listinput::Drop(listinput::List(w, DVList), QString::fromStdString(VarList.Cell(3, 0)));
  listinput::Click(vars, 0);
  listinput::Drop(listinput::List(w, IVList), QString::fromStdString(VarList.Cell(0, 0)));
  ASSERT_EQ(DVList.ListCount(), 1);
  ASSERT_EQ(IVList.ListCount(), 1);
  ASSERT_TRUE(MenuHandlers::Invoke("RunMenuChart"));
  QApplication::processEvents();
  EXPECT_TRUE(Messages().empty());
  ASSERT_GT(LogList.ListCount(), 0);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Forecast-patients");
  EXPECT_EQ(std::get<std::string>(CM::CMArray(0, 2)), "Moving Avg (4)");
  const QImage preview = canvas->grab().toImage();
  int blue = 0;
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x) blue += preview.pixelColor(x, y) == QColor(110, 118, 255);
  EXPECT_GT(blue, 100);
  Shot(&w, "forecast_preview_light");

  // Options: 3 periods with recent emphasis, Set, and the run again.
  RunRandom_Action();
  QApplication::processEvents();
  ASSERT_TRUE(Window());
  Child<QComboBox>("PopupMenu1")->setCurrentIndex(1);
  Child<QRadioButton>("RadioButton1_1")->click();
  EXPECT_EQ(Weight(0), ".500");
  const int entries = LogList.ListCount();
  Click("PushButton3");
  EXPECT_FALSE(Window());
  // Set runs the forecast on show again at once, with its report.
  EXPECT_EQ(std::get<std::string>(CM::CMArray(0, 2)), "Moving Avg (3)");
  EXPECT_EQ(LogList.ListCount(), entries + 1);
  ASSERT_TRUE(MenuHandlers::Invoke("RunMenuChart"));
  QApplication::processEvents();
  EXPECT_EQ(std::get<std::string>(CM::CMArray(0, 2)), "Moving Avg (3)");
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Forecast-patients");

  // Chart Options: the forecast enlarged, with data labels on.
  ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
  QApplication::processEvents();
  QWidget* w51 = Window51Qt();
  ASSERT_NE(w51, nullptr);
  EXPECT_TRUE(w51->isVisible());
  ASSERT_TRUE(CM::WindowPicture);
  EXPECT_EQ(CM::CMLinek, 4);
  Window51::CMToolbar1_Action(MainWindow::ChartTool::LinePoints);
  QApplication::processEvents();
  EXPECT_TRUE(Chart11::DataPoints);
  Shot(w51, "forecast_chart_options_light");

  ui::ForceDarkMode(true);
  const QPalette light = QApplication::palette();
  QApplication::setPalette(testsupport::DarkPalette());
  w.update();
  QApplication::processEvents();
  Shot(&w, "forecast_preview_dark");
  Shot(w51, "forecast_chart_options_dark");
  QApplication::setPalette(light);
  w51->close();
}

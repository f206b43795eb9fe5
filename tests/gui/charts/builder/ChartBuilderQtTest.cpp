// The chart builder in the window: a column chart and a clustered chart run from the
// charts view, and every kind painted through GraphicsQt into an image.
#include <gtest/gtest.h>

#include <QTest>

#include "DarkPalette.h"
#include "ListInput.h"
#include "core/PieLabelsSupport.h"
#include "mainwindow/controller/ResetAllModules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolBar>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "charts/windows/ChartWindows.h"
#include "charts/windows/ChartWindowsQt.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/MenuBar1.h"
#include "procedures/Dispatch.h"
#include "ui/Appearance.h"
#include "ui/FontsQt.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"
#include "ui/ListBoxWidget.h"
#include "ui/PictureExportQt.h"
#include "ui/Services.h"

using namespace MainWindow;
namespace CM = ChartsModule;

namespace {

class ChartBuilderQt : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Chart11::ResetProperties();
    CM::ResetProperties();
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    ui::ForceDarkMode(false);
  }
  void TearDown() override {
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::ForceDarkMode(std::nullopt);
  }
  static void InstallData() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> vars = {
        {"sex", {"m", "f", "f", "m", "f", "f"}}, {"smoker", {"y", "n", "y", "n", "n", "n"}}};
    Stats1::DataTable t(15 + 6, static_cast<std::int64_t>(vars.size()));
    for (std::size_t c = 0; c < vars.size(); ++c) {
      t.Set(Stats1::kNameRow, c + 1, vars[c].first);
      for (std::size_t r = 0; r < vars[c].second.size(); ++r) t.Set(16 + r, c + 1, vars[c].second[r]);
    }
    Stats1::InstallDataSet(std::move(t), 6, 2);
    VarList.DeleteAllRows();
    for (std::size_t c = 0; c < vars.size(); ++c) VarList.AddRow({vars[c].first, Text::NumStr(c + 1.0), ""});
  }
  // The window shown with the two-variable data set, in the charts view.
  static void ShowChartsView(MainWindowView& w) {
    w.resize(1100, 720);
    w.show();
    QApplication::processEvents();
    InstallData();
    MenuHandlers::Invoke("ViewCharts");
    QApplication::processEvents();
  }
  static bool Near(QColor a, ui::Color b) {
    return std::abs(a.red() - b.r) <= 3 && std::abs(a.green() - b.g) <= 3 && std::abs(a.blue() - b.b) <= 3;
  }
  // How many pixels of the image have the colour.
  static int Count(const QImage& img, ui::Color c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += Near(img.pixelColor(x, y), c);
    return n;
  }
  static void Shot(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("QUILMET_SHOTS")) w.grab().save(QString(dir) + "/" + name + ".png");
  }
  // The labels of a pie or donut of n wedges with value labels, shown as view shows it:
  // each label's ink lies inside the chart and apart from every other text's, its box
  // inside and apart too; a label whose own place is clear keeps it, a moved one has its
  // leader line and keeps to its wedge's middle direction unless that meets the edge.
  static void ExpectLabelsApart(const ui::Picture& p, ui::PictureView view, std::size_t n) {
    ui::Picture m(1, 1, view);  // measures as the chart's picture does
    std::vector<std::pair<std::string, QRectF>> inks;
    for (const auto& c : p.Of("text")) {
      const QFontMetricsF f(ui::FontFor(c.font, m.ShownSize(c.fontSize), c.bold));
      inks.push_back({c.text, f.tightBoundingRect(QString::fromStdString(c.text)).translated(c.args[0], c.args[1])});
    }
    ASSERT_EQ(inks.size(), 1 + 2 * n);
    const QRectF chart(0, 0, p.Width(), p.Height());
    for (std::size_t a = 0; a < inks.size(); ++a) {
      EXPECT_TRUE(chart.contains(inks[a].second)) << inks[a].first;
      for (std::size_t b = a + 1; b < inks.size(); ++b)
        EXPECT_FALSE(inks[a].second.intersects(inks[b].second)) << inks[a].first << " and " << inks[b].first;
    }
    const std::vector<pielabels::Label> labels = pielabels::Labels(p, m, true);
    pielabels::ExpectInsideAndApart(p, m, labels);
    pielabels::ExpectClearLabelsStayAndMovedOnesLed(p, m, labels);
    for (std::size_t w = 0; w < pielabels::Blocks(labels).size(); ++w) pielabels::ExpectOnItsRayWhereRoom(p, m, labels, w);
  }
};

}  // namespace

TEST_F(ChartBuilderQt, ColumnAndClusteredChartsRunFromTheChartsView) {
  MainWindowView w;
  ShowChartsView(w);
  ASSERT_TRUE(Tools1::ChartOn);
  QWidget* canvas = w.Widgets().WidgetOf(GraphCanvas3);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->isVisibleTo(&w));
  EXPECT_EQ(StatList.ListCount(), 10);

  // The column chart of one variable.
  auto* vars = listinput::List(w, VarList);
  listinput::Click(vars, 0);
  listinput::Drop(listinput::List(w, DVList), QStringLiteral("sex"));
  ASSERT_EQ(DVList.ListCount(), 1);
  w.ToolItem(21)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(CM::CMArray.Bound1(), 2);
  const QImage column = canvas->grab().toImage();
  EXPECT_GT(Count(column, CM::CMColorBar), 200);
  Shot(w, "chartbuilder_column_light");

  // By smoker: the clustered columns of the crosstab, two series colours.
  listinput::Click(vars, 1);
  listinput::Drop(listinput::List(w, IVList), QStringLiteral("smoker"));
  ASSERT_EQ(IVList.ListCount(), 1);
  EXPECT_TRUE(MenuHandlers::Invoke("RunMenuChart"));
  QApplication::processEvents();
  EXPECT_EQ(CM::CMRows, 2);
  EXPECT_EQ(CM::CMCols, 2);
  const QImage clustered = canvas->grab().toImage();
  EXPECT_GT(Count(clustered, CM::ColorArray[1]), 100);
  EXPECT_GT(Count(clustered, CM::ColorArray[2]), 100);
  Shot(w, "chartbuilder_clustered_light");
  ui::ForceDarkMode(true);
  w.update();
  QApplication::processEvents();
  Shot(w, "chartbuilder_clustered_dark");
}

TEST_F(ChartBuilderQt, EveryKindPaintsIntoAnImage) {
  ui::InstallPictureMeasure();
  Window51::ExploreCanvas.SetBounds({11, 20, 778, 572});
  struct Case {
    const char* name;
    void (*load)();
    void (*draw)();
    int colourIndex;  // palette entry of a bar or line; 0: the bar colour, -1 the dots', -2 the histogram's
  } cases[] = {
      {"column", CM::ColumnExample, CM::VBar2, 0},
      {"bar", CM::BarExample, CM::HBar2, 0},
      {"pie", [] { CM::PieExample(false); }, CM::Pie3, 3},
      {"donut", [] { CM::PieExample(true); }, CM::Donut2, 3},
      {"stacked", CM::StackedExample, CM::SBar2, 1},
      {"clustered", CM::StackedExample, CM::VBar2b, 2},
      {"clusteredbar", CM::StackedExample, CM::HBar2b, 2},
      {"line", CM::LineExample, CM::Line2, 1},
      {"scatter", CM::ScatterExample, CM::XY2, -1},
      {"histogram", CM::HistogramExample, CM::Hist2, -2},
  };
  for (const auto& c : cases) {
    c.load();
    CM::CMCustomBG = true;
    CM::CMColorBG = ui::RGB(0xDC, 0xDC, 0xD2);
    c.draw();
    ASSERT_TRUE(CM::WindowPicture) << c.name;
    const QImage img = ui::PictureImage(*CM::WindowPicture);
    EXPECT_EQ(img.size(), QSize(778, 572)) << c.name;
    const ui::Color bar = c.colourIndex == 0    ? CM::CMColorBar
                          : c.colourIndex == -1 ? CM::CMColorXY
                          : c.colourIndex == -2 ? CM::CMColorHist
                                                : CM::ColorArray[static_cast<std::size_t>(c.colourIndex)];
    // Lines and dots cover fewer pixels than bars.
    EXPECT_GT(Count(img, bar), c.colourIndex < 0 || c.draw == CM::Line2 ? 200 : 500) << c.name;
    if (const char* dir = std::getenv("QUILMET_SHOTS")) img.save(QString(dir) + "/chartbuilder_" + c.name + ".png");
  }
}

TEST_F(ChartBuilderQt, ChartWindowsOpenByChartPreviewAndRunTheirCommands) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  InstallData();
  auto chooser = std::make_unique<ui::RecordingColorChooser>();
  ui::RecordingColorChooser* colours = chooser.get();
  ui::InstallColorChooser(std::move(chooser));
  ui::InstallPictureExportQt();

  // The chart builder's window: Chart Preview in the charts view.
  MenuHandlers::Invoke("ViewCharts");
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
  QApplication::processEvents();
  QWidget* w51 = Window51Qt();
  ASSERT_NE(w51, nullptr);
  EXPECT_TRUE(w51->isVisible());
  ASSERT_TRUE(CM::WindowPicture);
  EXPECT_EQ(CM::CMTitle, "Column Chart");
  // 3D on, a scripted bar colour, a title typed into the field.
  Window51::CMToolbar1_Action(MainWindow::ChartTool::Chart3D);
  EXPECT_TRUE(Chart11::ChartCustomBar3D);
  Tools1::ChartOn = true;
  colours->answers = {ui::RGB(20, 160, 60)};
  Window51::CMToolbar1_Action(MainWindow::ChartTool::DataColor);
  QApplication::processEvents();
  const QImage pic = ui::PictureImage(*CM::WindowPicture);
  EXPECT_GT(Count(pic, ui::RGB(20, 160, 60)), 200);
  Window51::ExploreCanvas_MouseDown(300, 30);
  Window51::TitleText.UserSetText("Smokers by sex");
  Window51::ExploreCanvas_MouseDown(300, 300);
  EXPECT_EQ(CM::CMTitle, "Smokers by sex");
  // A settled resize of the main window draws the example preview again; the typed title stays.
  MainWindow::Event_Resized();
  EXPECT_EQ(CM::CMTitle, "Smokers by sex");
  // Resizing: the picture follows the window.
  const double before = CM::WindowPicture->Width();
  w51->resize(600, 450);
  QApplication::processEvents();
  EXPECT_LT(CM::WindowPicture->Width(), before);
  EXPECT_EQ(CM::WindowPicture->Width(), Window51::ExploreCanvas.Width());
  Shot(*w51, "chartoptions_light");
  // Copy: an image of the canvas's size; Print to PDF holds the title.
  Window51::CMToolbar1_Action(MainWindow::ChartTool::Copy);
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.width(), static_cast<int>(CM::WindowPicture->Width()));
  QTemporaryDir dir;
  const std::string pdf = (dir.path() + "/chart.pdf").toStdString();
  ui::PrintPicturesToPdf(pdf);
  Window51::CMToolbar1_Action(MainWindow::ChartTool::Print);
  ui::PrintPicturesToPdf({});
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  // The page holds the chart with its title, as text.
  EXPECT_TRUE(p.readAllStandardOutput().contains("Smokers by sex"));
  w51->close();
  QApplication::processEvents();

  // The procedure chart window: Chart Preview on the SumStats page (the epidemic curve).
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
  QApplication::processEvents();
  QWidget* w5 = Window5Qt();
  ASSERT_NE(w5, nullptr);
  EXPECT_TRUE(w5->isVisible());
  EXPECT_EQ(w5->size(), QSize(800, 600));
  ASSERT_TRUE(Window5::Picture);
  Shot(*w5, "procedurechart_light");
  const QPalette light = QApplication::palette();
  QApplication::setPalette(testsupport::DarkPalette());
  ui::ForceDarkMode(true);
  QApplication::processEvents();
  Shot(*w5, "procedurechart_dark");
  QApplication::setPalette(light);
  w5->close();
}

// Escape and Ctrl+W close both chart windows, through Qt's own key handling, and Ctrl+W
// there is not the main window's Delete Row.
TEST_F(ChartBuilderQt, EscapeAndCtrlWCloseTheChartWindows) {
  MainWindowView w;
  ShowChartsView(w);
  for (const bool builder : {true, false})
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      SCOPED_TRACE((builder ? "builder " : "procedure ") + keys.toString().toStdString());
      if (!builder) MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
      ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
      QApplication::processEvents();
      QWidget* chart = builder ? Window51Qt() : Window5Qt();
      ASSERT_NE(chart, nullptr);
      ASSERT_TRUE(chart->isVisible());
      chart->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : chart;
      QTest::keyClick(target, static_cast<Qt::Key>(keys[0].key()), keys[0].keyboardModifiers());
      QApplication::processEvents();
      EXPECT_FALSE(chart->isVisible());
      EXPECT_EQ(Stats1::Count1, 6);  // the main window's Ctrl+W (Delete Row) did not run
    }
}

// The chart-builder window's editor panels: pale khaki in a grey frame with a darker inner
// box in the light appearance; the window's own background, unframed, in the dark one,
// followed when the appearance switches while the window is open.
TEST_F(ChartBuilderQt, ChartWindowPanelsFollowTheAppearance) {
  MainWindowView w;
  ShowChartsView(w);
  ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
  CM::ChartProc = 1;  // the axis maximum belongs to the percent axis of a column chart
  CM::CMChartPercent = true;
  Window51::CMToolbar1_Action(MainWindow::ChartTool::ChartScale);
  QApplication::processEvents();
  QWidget* w51 = Window51Qt();
  ASSERT_NE(w51, nullptr);
  auto* slider = w51->findChild<QSlider*>(QStringLiteral("Slider1"));
  auto* inner = w51->findChild<QWidget*>(QStringLiteral("Canvas4"));
  ASSERT_TRUE(slider && inner);
  QWidget* panel = slider->parentWidget();
  ASSERT_TRUE(panel->isVisible());
  struct Look {
    QColor frame, body, box;
  };
  auto look = [&] {
    const QImage img = panel->grab().toImage();
    const QPoint box = inner->geometry().topLeft() + QPoint(3, 3);
    return Look{img.pixelColor(0, 0), img.pixelColor(5, 5), img.pixelColor(box)};
  };
  const Look day = look();
  EXPECT_TRUE(Near(day.frame, ui::RGB(100, 100, 100)));
  EXPECT_TRUE(Near(day.body, ui::RGB(220, 220, 210)));
  EXPECT_TRUE(Near(day.box, ui::RGB(200, 200, 190)));
  Shot(*w51, "chartoptions_panel_light");

  const QPalette light = QApplication::palette();
  QApplication::setPalette(testsupport::DarkPalette());
  ui::ForceDarkMode(true);
  QApplication::processEvents();
  const Look night = look();
  for (const QColor& c : {night.frame, night.body, night.box}) EXPECT_TRUE(Near(c, ui::RGB(45, 45, 45))) << c.name().toStdString();
  Shot(*w51, "chartoptions_panel_dark");

  QApplication::setPalette(light);
  ui::ForceDarkMode(false);
  QApplication::processEvents();
  EXPECT_TRUE(Near(look().body, ui::RGB(220, 220, 210)));
  Window51::CMToolbar1_Action(MainWindow::ChartTool::ChartScale);  // a second press hides the panel
  EXPECT_FALSE(Window51::ChartAxis1.Visible());
  w51->close();
}

// With an interface font half as large again the Chart Options window is wide enough for
// every item of its toolbar: none is folded behind the toolbar's arrow.
TEST_F(ChartBuilderQt, TheChartWindowShowsEveryToolbarItemAtALargerFont) {
  const QFont before = QApplication::font();
  QFont larger = before;
  larger.setPointSizeF(before.pointSizeF() * 1.5);
  QApplication::setFont(larger);
  {
    MainWindowView w;
    w.show();
    QApplication::processEvents();
    InstallData();
    MenuHandlers::Invoke("ViewCharts");
    QApplication::processEvents();
    ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
    QApplication::processEvents();
    QWidget* w51 = Window51Qt();
    ASSERT_NE(w51, nullptr);
    auto* bar = w51->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    int items = 0;
    for (QAction* a : bar->actions()) {
      if (a->text().isEmpty()) continue;
      ++items;
      QWidget* button = bar->widgetForAction(a);
      EXPECT_TRUE(button && button->isVisible()) << a->text().toStdString();
    }
    EXPECT_GT(items, 0);
    w51->close();
  }
  QApplication::setFont(before);
}

// Pies and donuts of thin wedges beside large ones, run from the charts view and shown in
// the Chart Options window, at the desktop's font and at one half as large again, in the
// light and the dark appearance: one large category and 15 of 1 % each, and 30 of 1 % each
// between two large ones, turned so that their labels are pushed down, up and to the side.
// In the preview and in the window every label, measured by its ink in the font it is
// shown in, lies inside the chart and over no other text; a label whose own place is clear
// keeps it, and a moved one stands out along its wedge's middle direction unless that
// meets the edge first, with a leader line to its wedge.
TEST_F(ChartBuilderQt, ThinWedgesLabelsStayApartInTheChartWindow) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> categories;  // in the order the chart draws them
  };
  auto thin = [](int n, int before, int after) {
    std::vector<std::pair<std::string, int>> c;
    if (before > 0) c.push_back({"All others", before});
    for (int i = 1; i <= n; ++i) c.push_back({"Cat " + std::to_string(i), 1});
    if (after > 0) c.push_back({"Rest", after});
    return c;
  };
  const Case cases[] = {{"", thin(15, 85, 0)}, {"down", thin(30, 10, 60)}, {"up", thin(30, 60, 10)},
                        {"side", thin(30, 35, 35)}};
  ui::InstallPictureMeasure();
  const QFont before = QApplication::font();
  for (const Case& c : cases)
    for (const double scale : {1.0, 1.5}) {
      QFont font = before;
      font.setPointSizeF(before.pointSizeF() * scale);
      QApplication::setFont(font);
      for (const int kind : {4, 5}) {
        SCOPED_TRACE(std::string(c.name) + (kind == 4 ? " pie at " : " donut at ") + std::to_string(scale));
        MainWindowView w;
        w.resize(1100, 720);
        w.show();
        QApplication::processEvents();
        Stats1::DataTable t(15 + 100, 1);
        t.Set(Stats1::kNameRow, 1, std::string("kind"));
        int row = 16;
        for (const auto& [label, count] : c.categories)
          for (int k = 0; k < count; ++k) t.Set(row++, 1, label);
        ASSERT_EQ(row, 16 + 100);
        Stats1::InstallDataSet(std::move(t), 100, 1);
        VarList.DeleteAllRows();
        VarList.AddRow({"kind", "1", ""});
        MenuHandlers::Invoke("ViewCharts");
        QApplication::processEvents();
        listinput::Click(listinput::List(w, StatList), kind - 1);
        listinput::Click(listinput::List(w, VarList), 0);
        listinput::Drop(listinput::List(w, DVList), QStringLiteral("kind"));
        Chart11::DataPoints = true;
        CM::CMChartPercent = true;
        ASSERT_TRUE(MenuHandlers::Invoke("RunMenuChart"));
        QApplication::processEvents();
        const std::string name =
            std::string(kind == 4 ? "thinpie" : "thindonut") + c.name + (scale > 1 ? "_large" : "");
        Shot(w, ("chartbuilder_" + name).c_str());
        ASSERT_TRUE(CM::PreviewPicture);
        ExpectLabelsApart(*CM::PreviewPicture, ui::PictureView::Scaled, c.categories.size());
        ASSERT_TRUE(MenuHandlers::Invoke("MenuChartPreview"));
        QApplication::processEvents();
        QWidget* w51 = Window51Qt();
        ASSERT_NE(w51, nullptr);
        ASSERT_TRUE(CM::WindowPicture);
        ASSERT_EQ(CM::CMArray.Bound1(), static_cast<std::int64_t>(c.categories.size()));
        ExpectLabelsApart(*CM::WindowPicture, ui::PictureView::Window, c.categories.size());
        Shot(*w51, ("chartoptions_" + name + "_light").c_str());
        const QPalette light = QApplication::palette();
        QApplication::setPalette(testsupport::DarkPalette());
        ui::ForceDarkMode(true);
        QApplication::processEvents();
        Shot(*w51, ("chartoptions_" + name + "_dark").c_str());
        QApplication::setPalette(light);
        ui::ForceDarkMode(false);
        w51->close();
        QApplication::processEvents();
      }
    }
  QApplication::setFont(before);
}

// The chart windows' handlers on their core models, and the line, scatter and
// histogram charts on recorded pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ExploreTestSupport.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "charts/kit/ChartKit.h"
#include "charts/windows/ChartWindows.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "pages/WindowFrame.h"
#include "procedures/ChartBuilderRuns.h"
#include "ui/PictureExport.h"

namespace {

namespace CM = ChartsModule;
namespace CT = MainWindow::ChartTool;
using Call = ui::RecordingGraphics::Call;

// Stands in for the real export: it counts prints and copies instead of doing them, and printOk =
// false plays a print dialog that was cancelled. Write returns an empty string and is not counted,
// so a test can't tell from here that it was called.
struct Export : ui::PictureExport {
  int copies = 0, prints = 0;
  bool printOk = true;
  std::string Write(const ui::Picture&, const std::string&) override { return {}; }
  bool Print(const ui::Picture&) override {
    ++prints;
    return printOk;
  }
  void Copy(const ui::Picture&) override { ++copies; }
};

class ChartWindowsTest : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    Chart11::ResetProperties();
    CM::ResetProperties();
    CM::InstallRoutines();
    CM::InstallProcedureRuns();
    Chart11::InstallRoutines();
    Window5::CreateControls();
    Window51::CreateControls();
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards.
    // Ownership passes to the ui module; colours only observes the chooser, so a test can queue
    // answers in it. The export below is handed over in the same way.
    auto c = std::make_unique<ui::RecordingColorChooser>();
    colours = c.get();
    ui::InstallColorChooser(std::move(c));
    auto e = std::make_unique<Export>();
    ex = e.get();
    ui::InstallPictureExport(std::move(e));
  }
  void TearDown() override {
    // Slots belongs to the module and not to the fixture, so it goes back to its default value
    // here, before the base fixture takes down what it set up.
    CM::Slots = {};
    ui::InstallPictureExport(nullptr);
    ExplorePageFixture::TearDown();
  }
  // Compares whole texts, not parts of them: looking for "5.0" is not satisfied by a label "15.0".
  static bool Has(const ui::Picture& p, const std::string& text) {
    for (const auto& t : p.Texts())
      if (t == text) return true;
    return false;
  }
  // Calls a draw routine directly on a fresh picture of W by H, without going through a window.
  // The routine still reads the module's current data and options, so these must be set before the
  // call, and it may write shared values such as CMTitleLeft.
  template <class F>
  static std::shared_ptr<ui::Picture> Draw(double W, double H, F draw, CM::Form f) {
    auto p = std::make_shared<ui::Picture>(W, H);
    draw(*p, f);
    return p;
  }
  ui::RecordingColorChooser* colours = nullptr;
  Export* ex = nullptr;
};

// The cases run in order on one toolbar, and each starts from the state the previous one left. The
// chisel case needs 3D switched on by the first case, and "to percent" needs the counts mode set
// just before it. Moving or removing a case can break the ones after it.
TEST_F(ChartWindowsTest, BuilderToolbarRules) {
  CM::ColumnExample();
  CM::ChartProc = 1;
  auto& items = Window51::CMToolbar1;
  struct Case {
    const char* name;
    int index;
    std::function<void()> before;
    std::function<void()> check;
  } cases[] = {
      {"3D on", CT::Chart3D, [] {},
       [&] {
         // 3D is a refinement of the custom bar, so both flags have to be set. The captions name
         // what the next click will do, not the present state: with 3D on, the item offers "Flat
         // Bars".
         EXPECT_TRUE(Chart11::ChartCustomBar3D && Chart11::ChartCustomBar);
         EXPECT_EQ(items[CT::Chart3D].caption, "Flat Bars");
         EXPECT_EQ(items[CT::ChartChisel].caption, "Chisel Point");
       }},
      {"chisel replaces 3D", CT::ChartChisel, [] {},
       [&] {
         EXPECT_TRUE(Chart11::ChartCustomBarChisel);
         EXPECT_FALSE(Chart11::ChartCustomBar3D);
         EXPECT_EQ(items[CT::ChartChisel].caption, "Undo Chisel");
         EXPECT_EQ(items[CT::Chart3D].caption, "3D Bars");
       }},
      {"data points", CT::LinePoints, [] { Chart11::DataPoints = false; },
       [&] {
         EXPECT_TRUE(Chart11::DataPoints);
         EXPECT_EQ(items[CT::LinePoints].helpTag, "Hide graph data points");
       }},
      {"bar colour", CT::DataColor,
       [this] {
         Tools1::ChartOn = true;
         // One answer is queued and this choice uses it up. The next case queues nothing, and a
         // chooser with no answer left counts as cancelled.
         colours->answers = {ui::RGB(1, 2, 3)};
       },
       [] { EXPECT_TRUE(CM::CMCustomBar && CM::CMColorBar == ui::RGB(1, 2, 3)); }},
      {"background cancelled: nothing changes", CT::ChartColor,
       [] {
         // A custom colour is set beforehand so that a cancel which cleared the flag or overwrote
         // the colour would show.
         CM::CMCustomBG = true;
         CM::CMColorBG = ui::RGB(4, 5, 6);
       },
       [] { EXPECT_TRUE(CM::CMCustomBG && CM::CMColorBG == ui::RGB(4, 5, 6)); }},
      {"background chosen", CT::ChartColor,
       [this] {
         CM::CMCustomBG = false;
         colours->answers = {ui::RGB(7, 8, 9)};
         // Cleared first, so that a picture found afterwards proves that the choice drew the chart
         // again.
         CM::WindowPicture = nullptr;
       },
       [] {
         EXPECT_TRUE(CM::CMCustomBG && CM::CMColorBG == ui::RGB(7, 8, 9));
         EXPECT_TRUE(CM::WindowPicture);
       }},
      {"to counts", CT::ChartCount, [] { CM::CMChartPercent = true; },
       [&] {
         EXPECT_FALSE(CM::CMChartPercent);
         // The axis maximum is a percentage, so its item is only enabled in percent mode.
         EXPECT_FALSE(items[CT::ChartScale].enabled);
         EXPECT_EQ(items[CT::ChartCount].caption, "Percent");
       }},
      {"to percent", CT::ChartCount, [] {},
       [&] {
         EXPECT_TRUE(CM::CMChartPercent);
         EXPECT_TRUE(items[CT::ChartScale].enabled);
         EXPECT_EQ(items[CT::ChartCount].caption, "Count");
       }},
      {"scale opens at 100%", CT::ChartScale, [] { CM::CMScale = 0; },
       [] {
         EXPECT_TRUE(Window51::ChartAxis1.Visible());
         // CMScale = 0 means no maximum was chosen yet, and the panel then starts at the full 100
         // instead of at 0. The panel is centred: (800 - 370) / 2 = 215.
         EXPECT_EQ(Window51::Slider1.Value(), 100);
         EXPECT_EQ(Window51::TextField1.Text(), "100%");
         EXPECT_EQ(Window51::ChartAxis1.Left(), (800 - 370) / 2);
       }},
      {"print cancelled changes nothing", CT::Print,
       [this] {
         ex->printOk = false;
         CM::WindowPicture = nullptr;
         // Draws the chart first so that there is a picture to print. The count of 1 shows that
         // the print was reached, and not skipped for want of a picture.
         CM::RunChart2();
       },
       [this] { EXPECT_EQ(ex->prints, 1); }},
  };
  for (const auto& c : cases) {
    c.before();
    Window51::CMToolbar1_Action(c.index);
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST_F(ChartWindowsTest, AxisMaximumTakesOneToHundredOnly) {
  CM::ColumnExample();
  CM::ChartProc = 1;
  Window51::TextField1.UserSetText("12.9");
  Window51::TextField1_KeyUp();
  // The fraction is cut off and not rounded: 12.9 moves the slider to 12, where rounding would
  // give 13.
  EXPECT_EQ(Window51::Slider1.Value(), 12);
  // 0 and 101 lie just outside the range on either side, and "abc" and the empty text hold no
  // number at all. The flag is cleared inside the loop so that each entry is judged by itself.
  for (const char* bad : {"0", "101", "abc", "-5", ""}) {
    Window51::TextField1.UserSetText(bad);
    CM::CMScaleY = false;
    Window51::PushButton1_Action();
    EXPECT_FALSE(CM::CMScaleY) << bad;
  }
  EXPECT_EQ(Messages().back(), "|Please enter a percentage from 1 to 100.");
  Window51::TextField1.UserSetText("40%");
  Window51::ChartAxis1.SetVisible(true);
  Window51::PushButton1_Action();
  EXPECT_TRUE(CM::CMScaleY);
  // The field holds a percentage but the module stores a fraction, and a trailing percent sign is
  // accepted: "40%" becomes 0.4. An accepted value also closes the panel, which is why it was
  // shown first.
  EXPECT_DOUBLE_EQ(CM::CMScale, 0.4);
  EXPECT_FALSE(Window51::ChartAxis1.Visible());
  // The opposite direction to the KeyUp above: moving the slider writes the field, with the
  // percent sign added.
  Window51::Slider1.SetValue(75);
  Window51::Slider1_ValueChanged();
  EXPECT_EQ(Window51::TextField1.Text(), "75%");
  // The cluster base.
  Window51::RadioButton2.SetValue(true);
  Window51::PushButton3_Action();
  EXPECT_TRUE(CM::NestAll);
}

TEST_F(ChartWindowsTest, EachWindowKeepsItsOwnTitleEditing) {
  CM::ColumnExample();
  CM::ChartProc = 1;
  Window51::ExploreCanvas.SetBounds({11, 20, 778, 572});
  CM::RunChart2();
  // Drawing the chart is what sets CMTitleLeft, so RunChart2 must come before the click. The field
  // is then placed from it: left 70 + 10 = 80, width 778 - 70 - 20 = 688.
  EXPECT_EQ(CM::CMTitleLeft, 70);
  Window51::ExploreCanvas_MouseDown(300, 30);
  EXPECT_TRUE(Window51::TitleText.Visible());
  EXPECT_EQ(Window51::TitleText.Left(), 80);
  EXPECT_EQ(Window51::TitleText.Width(), 778 - 70 - 20);
  // Long enough to show that the title is not shortened on its way from the field to CMTitle.
  const std::string long_(300, 'x');
  Window51::TitleText.UserSetText(long_);
  Window51::ExploreCanvas_MouseDown(300, 300);  // closes the field: stored as typed
  EXPECT_EQ(CM::CMTitle, long_);
  EXPECT_FALSE(Window51::TitleText.Visible());

  // The two windows keep separate titles: Window5 uses ChartTitle and TitleType in Chart11,
  // Window51 uses CMTitle and CMTitleType. Closing Window51 may clear its own but must leave these
  // alone.
  Chart11::ChartTitle = "procedure title";
  Chart11::TitleType = 1;
  Window51::Event_Close();
  EXPECT_EQ(Chart11::ChartTitle, "procedure title");
  EXPECT_EQ(Chart11::TitleType, 1);
}

// The builder window's title areas at the first window size (canvas 778 x 572): which
// click opens which field where, and which only commits and redraws.
TEST_F(ChartWindowsTest, BuilderTitleAreasByKind) {
  struct Case {
    const char* name;
    double kind;
    int W, H, x, y;
    double type;  // 0: no field opens (the click commits and redraws)
    // The expected bounds, read only in rows where a field opens. The X-axis field's top is the
    // canvas height less 20, so 572 gives 552 and 172 gives 152. The histogram's X-axis field ends
    // 10 short of the right edge: 598 + 170 = 768 of 778.
    int left = 0, top = 0, width = 0, alignment = 0;
  } cases[] = {
      {"histogram main title", 6, 778, 572, 300, 30, 1, 80, 27, 688, 1},
      {"x = 200 is in no area", 6, 778, 572, 200, 30, 0},
      {"y = 56 is below the main title", 4, 778, 572, 300, 56, 0},
      {"scatter Y-axis title", 9, 778, 572, 100, 69, 2, 20, 60, 175, 0},
      {"line Y-axis title sits higher", 7, 778, 572, 100, 30, 2, 20, 50, 175, 0},
      {"column chart has no Y-axis area", 1, 778, 572, 100, 30, 0},
      {"donut X-axis title", 5, 778, 572, 300, 500, 3, 150, 552, 543, 1},
      {"donut bottom right is outside", 5, 778, 572, 700, 500, 0},
      {"histogram X-axis title", 6, 778, 572, 700, 433, 3, 598, 552, 170, 2},
      {"line bottom band left of 678", 7, 778, 572, 600, 500, 0},
      {"scatter has no X-axis area", 10, 778, 572, 700, 500, 0},
      {"a low window: the donut's bottom area first", 5, 778, 172, 150, 50, 3, 150, 152, 543, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window51::CreateControls();
    // This flag has to be off, because a click while it is on commits a title instead of opening a
    // field. The rows would otherwise affect one another.
    Chart11::ChartTitleEnabled = false;
    CM::ChartProc = c.kind;
    // No chart is drawn before the click, so the left edge that drawing would have set is given by
    // hand.
    CM::CMTitleLeft = 70;
    CM::CMTitle = "main";
    CM::CMTitleX = "x";
    CM::CMTitleY = "y";
    CM::WindowPicture = nullptr;
    Window51::ExploreCanvas.SetBounds({11, 20, c.W, c.H});
    Window51::ExploreCanvas_MouseDown(c.x, c.y);
    EXPECT_EQ(Window51::CMTitleType, c.type);
    EXPECT_EQ(Window51::TitleText.Visible(), c.type != 0);
    EXPECT_EQ(Chart11::ChartTitleEnabled, c.type != 0);
    if (c.type == 0) {
      EXPECT_TRUE(CM::WindowPicture);  // committed: drawn again
      EXPECT_EQ(CM::CMTitle, "main");  // a new window stores nothing
      continue;
    }
    EXPECT_FALSE(CM::WindowPicture);  // opening draws nothing
    const ui::TextField& f = Window51::TitleText;
    EXPECT_EQ(f.Left(), c.left);
    EXPECT_EQ(f.Top(), c.top);
    EXPECT_EQ(f.Width(), c.width);
    EXPECT_EQ(f.Alignment(), c.alignment);
    // The field opens filled with the stored title of its kind: type 1 is the main title, 2 the
    // Y-axis title and 3 the X-axis title.
    EXPECT_EQ(f.Text(), c.type == 1 ? "main" : c.type == 2 ? "y" : "x");
  }
}

// Committing, the axis panel and the flag both chart windows share.
TEST_F(ChartWindowsTest, BuilderTitleCommitRules) {
  CM::ColumnExample();
  CM::ChartProc = 9;
  Window51::ExploreCanvas.SetBounds({11, 20, 778, 572});
  // While the axis-maximum panel is shown a title click does nothing.
  Window51::ChartAxis1.SetVisible(true);
  // With the picture cleared, the checks below show that the click neither opened a field nor took
  // the path that commits and redraws.
  CM::WindowPicture = nullptr;
  Window51::ExploreCanvas_MouseDown(100, 30);
  EXPECT_FALSE(Window51::TitleText.Visible());
  EXPECT_FALSE(CM::WindowPicture);
  Window51::ChartAxis1.SetVisible(false);
  // Open, type, and a click on another title only commits.
  Window51::ExploreCanvas_MouseDown(100, 30);
  Window51::TitleText.UserSetText("Weight");
  Window51::ChartAxis1.SetVisible(true);  // an open field commits even over the panel
  Window51::ExploreCanvas_MouseDown(300, 30);
  EXPECT_EQ(CM::CMTitleY, "Weight");
  EXPECT_FALSE(Window51::TitleText.Visible());
  EXPECT_FALSE(Chart11::ChartTitleEnabled);
  EXPECT_TRUE(CM::WindowPicture);
  EXPECT_EQ(Window51::CMTitleType, 2);  // kept after closing
  Window51::ChartAxis1.SetVisible(false);
  // The procedure chart window's open field makes a click here commit this window's field.
  Chart11::ChartTitleEnabled = true;
  // No field is visible in this window now; only the shared flag sends the click down the commit
  // path. The text lands in CMTitleY because CMTitleType is still 2 from the earlier edit, so
  // resetting the type on closing would change where it goes.
  Window51::TitleText.UserSetText("Height");
  Window51::ExploreCanvas_MouseDown(300, 30);
  EXPECT_EQ(CM::CMTitleY, "Height");
  EXPECT_FALSE(Chart11::ChartTitleEnabled);
  EXPECT_FALSE(Window51::TitleText.Visible());
}

// The preview is drawn again on every settled resize of the main window: an example keeps
// the title typed over it, and another kind's example brings its own.
TEST_F(ChartWindowsTest, ExamplePreviewKeepsATypedTitle) {
  CM::ChartProc = 1;
  CM::RunChart3();
  EXPECT_EQ(CM::CMTitle, "Column Chart");
  Window51::ExploreCanvas.SetBounds({11, 20, 778, 572});
  Window51::ExploreCanvas_MouseDown(300, 30);
  Window51::TitleText.UserSetText("Smokers by sex");
  Window51::ExploreCanvas_MouseDown(300, 300);
  CM::RunChart3();
  EXPECT_EQ(CM::CMTitle, "Smokers by sex");
  CM::ChartProc = 4;
  CM::RunChart3();
  EXPECT_EQ(CM::CMTitle, "Pie Chart");
  // Going back to the column chart brings its own title and not "Smokers by sex": a typed title
  // lasts only until another kind's example replaces it.
  CM::ChartProc = 1;
  CM::RunChart3();
  EXPECT_EQ(CM::CMTitle, "Column Chart");
}

TEST_F(ChartWindowsTest, ProcedureWindowCommands) {
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  Stats1::StatProc = 2;
  Chart11::CArray1.Redim(0, 0);
  MainWindow::ChartWindowSetup s = MainWindow::Window5Setup(2, false, false, false, "Count");
  Window5::Open(s);
  // An assertion that stops the test, since Picture is dereferenced further down.
  ASSERT_TRUE(Window5::Picture);
  EXPECT_TRUE(Window5::Toolbar11[CT::ChartCount].enabled);
  EXPECT_FALSE(Window5::Toolbar11[CT::Chart3D].enabled);
  Window5::Toolbar11_Action(CT::ChartCount);
  EXPECT_TRUE(Chart11::ChartPercent);
  // As in the builder, the caption names the mode that a click would switch to, so it reads
  // "Count" once percent is on.
  EXPECT_EQ(Window5::Toolbar11[CT::ChartCount].caption, "Count");
  colours->answers = {ui::RGB(9, 8, 7)};
  Window5::Toolbar11_Action(CT::DataColor);
  EXPECT_TRUE(Chart11::ChartCustomHist);
  EXPECT_EQ(Chart11::ChartColorHist, ui::RGB(9, 8, 7));
  Window5::Toolbar11_Action(CT::Copy);
  EXPECT_EQ(ex->copies, 1);
  // The background: a choice is kept, and a cancelled chooser keeps it too.
  colours->answers = {ui::RGB(1, 2, 3)};
  Window5::Toolbar11_Action(CT::ChartColor);
  // One answer was queued for two clicks, so the first click takes it and the second is the
  // cancelled one.
  Window5::Toolbar11_Action(CT::ChartColor);
  EXPECT_TRUE(Chart11::ChartCustomBG);
  EXPECT_EQ(Chart11::ChartColorBG, ui::RGB(1, 2, 3));
  // A resize draws the procedure chart again; the chart builder is not run.
  CM::CreateChart = true;
  // A builder chart is made ready to run, so that a resize which wrongly reached the builder would
  // leave a preview 600 wide. The check below accepts no preview at all or one of another width.
  CM::ChartProc = 1;
  Window5::ExploreCanvas.SetBounds({11, 14, 600, 400});
  Window5::Event_Resized();
  EXPECT_EQ(Window5::Picture->Width(), 600);
  EXPECT_FALSE(CM::PreviewPicture && CM::PreviewPicture->Width() == 600);
  // The histogram's title field opens at the bottom, and closing the window clears it.
  Window5::ExploreCanvas_MouseDown(300, 380);
  EXPECT_EQ(Chart11::TitleType, 3);
  Window5::TitleText.UserSetText("Weight (kg)");
  Window5::TitleText_LostFocus();
  EXPECT_EQ(Chart11::ChartTitleX, "Weight (kg)");
  Window5::Event_Close();
  EXPECT_TRUE(Chart11::ChartTitleX.empty());
  EXPECT_FALSE(Chart11::ChartTitleEnabled);
}

TEST_F(ChartWindowsTest, ChartPreviewOpensTheWindowOfThePage) {
  std::vector<std::string> opened;
  // Both routines are replaced by recorders that note which window was asked for, and for Window5
  // also how many toolbar items its setup holds.
  MainWindow::Routines.ShowWindow5 = [&](const MainWindow::ChartWindowSetup& s) {
    opened.push_back("5:" + std::to_string(s.items.size()));
  };
  MainWindow::Routines.ShowWindow51 = [&](const MainWindow::ChartWindowSetup&) { opened.push_back("51"); };
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  EXPECT_TRUE(ChartWindows::MenuChartPreview());
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  Tools1::ChartOn = true;
  EXPECT_TRUE(ChartWindows::MenuChartPreview());
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  EXPECT_TRUE(ChartWindows::MenuChartPreview());
  // Three calls returned true but only two windows were opened: on the Data page the command
  // counts as handled and opens nothing. "5:3" is Window5 with three items.
  EXPECT_EQ(opened, (std::vector<std::string>{"5:3", "51"}));
}

TEST_F(ChartWindowsTest, LineScatterAndHistogramGeometry) {
  // Line: the example's value labels 5.0 to 10.0; the window's plot 90..758 by 70..502.
  CM::LineExample();
  auto line = Draw(778, 572, CM::DrawLine, CM::Form::Preview);
  EXPECT_TRUE(Has(*line, "5.0") && Has(*line, "7.5") && Has(*line, "10.0"));
  EXPECT_TRUE(Has(*line, "Mon") && Has(*line, "Trend Line") && Has(*line, "Day of Week"));
  auto win = Draw(778, 572, CM::DrawLine, CM::Form::Window);
  bool frame = false;
  // A rect call records left, top, width and height, so the plot 90..758 by 70..502 appears as 90,
  // 70, 668, 432. The window draws other rectangles too, hence the search through all of them.
  for (const auto& r : win->Of("rect")) frame |= r.args == std::vector<double>{90, 70, 668, 432};
  EXPECT_TRUE(frame);
  EXPECT_EQ(CM::CMTitleLeft, 90);
  const auto poly = win->Of("polyline");
  ASSERT_EQ(poly.size(), 1u);
  EXPECT_EQ(poly[0].points.front().x, 130);  // inset 40
  // 572 - 90 = 482, which is 20 above the bottom edge of the plot at 502: the smallest value does
  // not sit on the frame itself.
  EXPECT_EQ(poly[0].points[3].y, 572 - 90);  // the minimum on the base line

  // Scatter: the plot at (100, 68), 658 x 440, the least-squares line within it.
  CM::ScatterExample();
  CM::ChartProc = 10;
  CM::CMOLSa = -500;
  CM::CMOLSb = 20;
  auto xy = Draw(778, 572, CM::DrawScatter, CM::Form::Window);
  EXPECT_EQ(CM::CMTitleLeft, 100);
  bool plot = false;
  for (const auto& r : xy->Of("rect")) plot |= r.args == std::vector<double>{100, 68, 658, 440};
  EXPECT_TRUE(plot);
  const auto clip = xy->Of("clip");
  ASSERT_FALSE(clip.empty());
  // The clip is the plot rectangle itself, which keeps a line that leaves the value range from
  // being drawn over the axes and titles.
  EXPECT_EQ(clip[0].args, (std::vector<double>{100, 68, 658, 440}));
  ASSERT_EQ(xy->Of("dots").size(), 1u);
  EXPECT_EQ(xy->Of("dots")[0].points.size(), CM::XYData.x.size());
  // Every point is labelled, however many and however close.
  Chart11::DataPoints = true;
  CM::ScatterData many;
  for (int i = 0; i < 300; ++i) {
    many.y.push_back(i % 17);
    // Each x occurs once, so no two points share a label although the y values repeat every 17
    // points.
    many.x.push_back(i);
  }
  many.maxY = 16;
  many.maxX = 299;
  CM::InstallScatterData(many);
  auto crowded = Draw(778, 572, CM::DrawScatter, CM::Form::Preview);
  // A set drops repeated texts, so it reaches 300 only if every point got a label of its own.
  // Point labels are told from axis labels and titles by their opening bracket at position 0.
  std::set<std::string> labels;
  for (const auto& t : crowded->Of("text"))
    if (t.text.rfind("(", 0) == 0) labels.insert(t.text);
  EXPECT_EQ(labels.size(), 300u);
  EXPECT_TRUE(labels.count("(16)(288)"));  // 288 = 16 * 17 + 16
  // Two lines over 250 times, their points a pixel or two apart: each point keeps its label.
  CM::LineData lines;
  lines.names = {"a", "b"};
  lines.points = 250;
  for (int i = 0; i < 250; ++i) {
    // Values are stored time by time, one for each name in turn: the pair for time i is at 2 * i
    // and 2 * i + 1. The maximum given below is 6 + 0.5 = 6.5.
    lines.values.push_back(i % 7);
    lines.values.push_back(i % 7 + 0.5);
    lines.times.push_back(i);
    lines.labels.emplace_back();
  }
  lines.maxY = 6.5;
  CM::InstallLineData(lines);
  auto crowdedLine = Draw(778, 572, CM::DrawLine, CM::Form::Preview);
  // Counted and not gathered in a set, so labels with the same text still count separately: 2
  // lines by 250 times make 500. Each label also has one filled round rectangle.
  int pointLabels = 0;
  for (const auto& t : crowdedLine->Of("text")) pointLabels += t.text.rfind("(", 0) == 0 ? 1 : 0;
  EXPECT_EQ(pointLabels, 500);
  EXPECT_EQ(crowdedLine->Of("fillroundrect").size(), 500u);
  // The option is shared by the charts, so it is switched off before the next one is drawn.
  Chart11::DataPoints = false;

  // Histogram: bars 74 wide, 1 apart, from 76 to 750.
  CM::HistogramExample();
  CM::CMChartPercent = false;
  auto h = Draw(778, 572, CM::DrawHistogram, CM::Form::Window);
  std::vector<Call> bars;
  // Other parts of the chart may be filled rectangles too, so the bars are picked out by their
  // colour.
  for (const auto& c : h->Of("fillrect"))
    if (c.color == CM::CMColorHist) bars.push_back(c);
  ASSERT_EQ(bars.size(), 9u);
  EXPECT_EQ(bars[0].args[0], 76);
  EXPECT_EQ(bars[0].args[2], 74);
  // The widths add up: 9 bars of 74 and 8 gaps of 1 make 674, which is 750 - 76.
  EXPECT_EQ(bars[8].args[0] + bars[8].args[2], 750);
  // Equal values: the X axis shows the value once, never 0.
  CM::CMArray(0, 0) = 7.0;
  CM::CMArray(8, 0) = 7.0;
  auto eq = Draw(778, 572, CM::DrawHistogram, CM::Form::Preview);
  const auto texts = eq->Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "7.0"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.0"), 0);
}

// Each case starts from the sound example and spoils one thing. The chart must then still draw its
// surroundings, with no infinite or undefined coordinate in the recorded calls that are checked.
TEST_F(ChartWindowsTest, DegenerateLinesDrawFrameAxesAndTitles) {
  struct Case {
    const char* name;
    std::function<void()> set;
  } cases[] = {
      {"no categories", [] { CM::LineTable.points = 0; }},
      {"too few columns", [] { CM::CMLinek = 4; }},
      {"min = max",
       [] {
         CM::LineExample();
         // The value range becomes 7 - 7 = 0, and scaling a value by a zero range would give
         // infinity or NaN.
         CM::CMMinY = CM::CMMaxY = 7;
       }},
      {"too few colours",
       [] {
         CM::LineExample();
         // Leaves a single colour in the array, fewer than the drawing asks for.
         CM::ColorArray.assign(1, ui::RGB(0, 0, 0));
       }},
  };
  for (const auto& c : cases) {
    CM::LineExample();
    c.set();
    for (CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
      auto p = Draw(500, 320, CM::DrawLine, f);
      for (const auto& call : p->calls) {
        for (double a : call.args) EXPECT_TRUE(std::isfinite(a)) << c.name << " " << call.op;
        for (const auto& pt : call.points) EXPECT_TRUE(std::isfinite(pt.y)) << c.name;
      }
      // The title shows that the routine did not simply return early when it found data it could
      // not plot.
      EXPECT_TRUE(Has(*p, "Trend Line")) << c.name;
    }
  }
}

}  // namespace

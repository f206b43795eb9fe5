/*
 * Runs the two enlarged chart windows: Window5 shows the chart of the current statistics
 * procedure, Window51 the chart made by the chart builder. Both take their toolbar from ToolItems,
 * keep their settings in globals and turn a click on the canvas into title editing. In Window5 a
 * change ends in Draw, which asks a routine of the main window for a new picture; in Window51 it
 * ends in Redraw, which runs the builder again. The bar look flags, the data point flag and
 * Chart11::ChartTitleEnabled are shared by both windows, so a change in one is seen by the other.
 * Each window reports to its host through optional callbacks in Links.
 */
#include "charts/windows/ChartWindows.h"

#include <cmath>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "texts/TranslationStatTerms.h"
#include "ui/PictureExport.h"
#include "ui/Services.h"

namespace ChartWindows {

// The order is a contract: the action handlers and BarLookItems index this list with the ChartTool
// constants, and the two blank separators take up positions as well. The extra builder item goes
// at the end so that the shared items keep the same index in both windows.
std::vector<ToolItem> ToolItems(bool builder) {
  std::vector<ToolItem> items = {
      {"Save", "Save", "Save the graph", "SaveButtonImage"},
      {"Copy", "Copy", "Copy the graph", "CopyButtonImage"},
      {"Print", "Print", "Print the graph", "PrintButtonImage"},
      {"ToolItem1", "", "", "", true},
      {"LinePoints", "Data Points", "Show graph data points", "StatsXY232"},
      {"DataColor", "Data", "Change color of lines or bars", "Paint32"},
      {"ChartColor", "Area", "Change color of chart background", "Paint32"},
      {"Chart3D", "3D Bars", "Change to 3D horizontal bars", "Emboss132"},
      {"ChartChisel", "Chisel Point", "Change to chisel point horizontal bars", "EmbossChisel32"},
      {"ToolItem3", "", "", "", true},
      {"ChartCount", "Percent", builder ? "Change axis measure" : "Change y axis",
       builder ? "Percent132" : "ToolRuler232"},
  };
  if (builder) items.push_back({"ChartScale", "Scale", "Change percent scale", "ToolRuler232"});
  return items;
}

namespace {

// Overlays a setup on a toolbar that lives as long as the program. A value the setup leaves unset
// keeps what an earlier opening or click put there.
void Apply(std::vector<ToolItem>& items, const MainWindow::ChartWindowSetup& s) {
  for (const auto& set : s.items) {
    // An index outside this toolbar is skipped. The procedure window has 11 items, so an entry for
    // index 11 would be dropped there but would reach the builder's Scale item.
    if (set.index < 0 || set.index >= static_cast<int>(items.size())) continue;
    ToolItem& it = items[static_cast<std::size_t>(set.index)];
    if (set.enabled) it.enabled = *set.enabled;
    if (set.caption) it.caption = *set.caption;
    if (set.helpTag) it.helpTag = *set.helpTag;
  }
}

void Changed(const Links& l) {
  if (l.changed) l.changed();
}

// The 3D and chisel items as the two bar looks leave them (they exclude each other).
void BarLookItems(std::vector<ToolItem>& items) {
  // Captions name what the next click does, not the present look: with 3D on, the item reads "Flat
  // Bars". Call this after either toggle, since each one can also change the other item's flag.
  ToolItem& d3 = items[MainWindow::ChartTool::Chart3D];
  ToolItem& ch = items[MainWindow::ChartTool::ChartChisel];
  d3.caption = Chart11::ChartCustomBar3D ? "Flat Bars" : "3D Bars";
  d3.helpTag = Chart11::ChartCustomBar3D ? "Display flat bars" : "Add 3D to bars";
  ch.caption = Chart11::ChartCustomBarChisel ? "Undo Chisel" : "Chisel Point";
  ch.helpTag = Chart11::ChartCustomBarChisel ? "Display flat bars" : "Display chisel point bars";
}

// Turning 3D on always clears chisel, and turning it off clears both, which gives flat bars.
// ChartCustomBar is set on the way in but not reset on the way out, because a chosen bar colour
// depends on the same flag.
void Toggle3D() {
  const bool on = !Chart11::ChartCustomBar3D;
  Chart11::ChartCustomBar3D = on;
  Chart11::ChartCustomBarChisel = false;
  if (on) Chart11::ChartCustomBar = true;
}

void ToggleChisel() {
  const bool on = !Chart11::ChartCustomBarChisel;
  Chart11::ChartCustomBarChisel = on;
  Chart11::ChartCustomBar3D = false;
  if (on) Chart11::ChartCustomBar = true;
}

void ToggleDataPoints(ToolItem& item) {
  Chart11::DataPoints = !Chart11::DataPoints;
  item.helpTag = Chart11::DataPoints ? "Hide graph data points" : "Show graph data points";
}

// The field keeps its own height; the place supplies only left, top, width and alignment. Focus is
// asked for last, once the field is visible and holds its text.
void OpenTitle(ui::TextField& field, const TitlePlace& p, const std::string& text, const Links& l) {
  field.SetBounds({p.left, p.top, p.width, field.Height()});
  field.SetAlignment(p.alignment);
  field.SetText(text);
  field.SetVisible(true);
  if (l.focusTitle) l.focusTitle();
}

std::string Count() { return TranslationStatTerms::StatCount(""); }

}  // namespace

// Opens the enlarged view that suits the page in view. The result is true on every path, including
// when no routine is installed or the page has no chart.
bool MenuChartPreview() {
  using namespace MainWindow;
  const int page = TabPanel1.Value();
  if (page == SumStats) {
    if (!Routines.ShowWindow5) return true;
    ChartWindowSetup s;
    // The summary page's chart has its two bar looks switched off here. The toolbar outlives the
    // window, so these items stay disabled until a later setup enables them again.
    s.items.push_back({ChartTool::Chart3D, false, {}, {}});
    s.items.push_back({ChartTool::ChartChisel, false, {}, {}});
    // The item offers the opposite of the present measure: while percentages are shown it carries
    // the count caption.
    s.items.push_back({ChartTool::ChartCount, true, Chart11::ChartPercent ? Count() : std::string("Percent"),
                       Chart11::ChartPercent ? std::string("Change Y Axis to counts")
                                             : std::string("Change Y Axis to percentages")});
    Routines.ShowWindow5(s);
    return true;
  }
  if (page != Explore) return true;
  // A builder chart takes precedence. Otherwise the preview acts like a click on the small chart,
  // and only if that chart is visible.
  if (Tools1::ChartOn) {
    if (Routines.Preview_Action) Routines.Preview_Action();
  } else if (GraphCanvas.Visible() && Routines.GraphCanvas_MouseDown) {
    Routines.GraphCanvas_MouseDown();
  }
  return true;
}

void InstallPreviewCommand() { MenuHandlers::Register("MenuChartPreview", MenuChartPreview); }

}  // namespace ChartWindows

// ======================================================================================
namespace Window5 {

using namespace ChartWindows;
namespace CT = MainWindow::ChartTool;

ui::Canvas ExploreCanvas;
ui::TextField TitleText;
std::vector<ToolItem> Toolbar11;
// The last picture drawn, null until the first successful Draw. Save, Copy and Print use it and do
// nothing while it is null.
ui::PicturePtr Picture;
bool IsOpen = false;
ChartWindows::Links Links;

// The canvas must be designed before the title field, which takes it as its parent.
void CreateControls() {
  ExploreCanvas.Design("ExploreCanvas", nullptr, 0, {11, 14, 778, 572}, ui::AnchorAll);
  ExploreCanvas.SetHelpTag("Click titles to edit");
  TitleText.Design("TitleText", &ExploreCanvas, 0, {155, 26, 535, 29}, ui::AnchorLeft | ui::AnchorTop | ui::AnchorRight,
                   false);
  TitleText.SetAlignment(1);
  Toolbar11 = ToolItems(false);
}

namespace {
// Builds the controls during static initialisation. Objects in one source file are initialised in
// the order they are defined, so this line has to stay below the controls and the toolbar; above
// them, their constructors would run after the setup.
const bool created = (CreateControls(), true);
bool OnExplore() { return MainWindow::TabPanel1.Value() == MainWindow::Explore; }
}  // namespace

// Asks for a picture at the present canvas size. If the routine is absent or returns nothing, the
// previous picture is kept, but the host is still notified.
void Draw() {
  const bool explore = OnExplore();
  ui::PicturePtr p;
  if (MainWindow::Routines.EnlargedChart)
    p = MainWindow::Routines.EnlargedChart(ExploreCanvas.Width(), ExploreCanvas.Height(), explore);
  if (p) Picture = p;
  Changed(Links);
}

// The setup is applied before the window is shown, so the toolbar is right from the start. Draw
// follows the show callback and so reads the canvas size as it is after showing.
void Open(const MainWindow::ChartWindowSetup& s) {
  Apply(Toolbar11, s);
  IsOpen = true;
  if (Links.show) Links.show();
  Draw();
}

// Cases that alter the chart break out of the switch and reach the Draw at the end; Save, Copy,
// Print and a cancelled chooser return early because the picture stays the same.
void Toolbar11_Action(int index) {
  const double code = Stats1::StatProc;
  switch (index) {
    case CT::Save:
      if (Picture) Chart11::SaveChart(*Picture);
      return;
    case CT::Copy:
      if (Picture) ui::ThePictureExport().Copy(*Picture);
      return;
    case CT::Print:
      if (Picture) ui::ThePictureExport().Print(*Picture);
      return;
    case CT::LinePoints:
      ToggleDataPoints(Toolbar11[CT::LinePoints]);
      break;
    case CT::DataColor: {
      const auto c = ui::TheColorChooser().Choose("Choose a color", Chart11::ChartColorBar);
      if (!c) return;
      // Away from the Explore page the procedure code is not consulted, as it may belong to a
      // chart on the other page; the histogram colour is used whatever its value. On Explore the
      // code picks which colour is stored, and a code not listed stores none.
      if (!OnExplore() || code == 2 || code == 7 || code == 10) {
        Chart11::ChartCustomHist = true;
        Chart11::ChartColorHist = *c;
      } else if (code == 1) {
        Chart11::ChartCustomBar = true;
        Chart11::ChartColorBar = *c;
      } else if (code == 6) {
        Chart11::ChartCustomXY = true;
        Chart11::ChartColorXY = *c;
      } else if (code == 12) {
        Chart11::ChartCustomLine = true;
        Chart11::ChartColorLine = *c;
      } else {
        return;
      }
      break;
    }
    case CT::ChartColor: {
      // A cancelled chooser changes nothing: a background chosen earlier stays.
      const auto c = ui::TheColorChooser().Choose("Choose a color", Chart11::ChartColorBG);
      if (!c) return;
      Chart11::ChartCustomBG = true;
      Chart11::ChartColorBG = *c;
      break;
    }
    case CT::Chart3D:
      Toggle3D();
      BarLookItems(Toolbar11);
      break;
    case CT::ChartChisel:
      ToggleChisel();
      BarLookItems(Toolbar11);
      break;
    case CT::ChartCount:
      // The flag flips first, so the caption and help text below describe the way back.
      Chart11::ChartPercent = !Chart11::ChartPercent;
      Toolbar11[CT::ChartCount].caption = Chart11::ChartPercent ? Count() : "Percent";
      Toolbar11[CT::ChartCount].helpTag =
          Chart11::ChartPercent ? "Change Y Axis to counts" : "Change Y Axis to percentages";
      break;
    default:
      return;
  }
  Draw();
}

namespace {
// Stores the text explicitly instead of relying on a focus event. Should hiding the field also
// raise one, the same text is just stored twice.
void CloseTitle() {
  TitleText.SetVisible(false);
  TitleText_LostFocus();
}
void ChooseTextColor() {
  const auto c = ui::TheColorChooser().Choose("Choose a text color", Chart11::ChartColorText);
  if (!c) return;
  Chart11::ChartCustomText = true;
  Chart11::ChartColorText = *c;
  Draw();
}
// The kind chooses the text shown here and, through TitleType, the variable TitleText_LostFocus
// writes to. Both mappings must agree (1 main, 2 Y axis, 3 X axis), or an edit would land in
// another title.
void OpenKind(double kind, const TitlePlace& p) {
  const std::string& text = kind == 1 ? Chart11::ChartTitle : kind == 2 ? Chart11::ChartTitleY : Chart11::ChartTitleX;
  OpenTitle(TitleText, p, text, Links);
  Chart11::TitleType = kind;
  Chart11::ChartTitleEnabled = true;
  Changed(Links);
}
}  // namespace

// Maps a click to a title or the text colour by areas that depend on the page and the procedure
// code. While a title is open, any click only closes and stores it.
void ExploreCanvas_MouseDown(int x, int y) {
  const int W = ExploreCanvas.Width(), H = ExploreCanvas.Height();
  const TitlePlace mainCentre{150, 26, W - 235, 1};
  if (!OnExplore()) {
    // With a canvas 572 high the areas right of x = 120 are the main title above y = 60 and the
    // text colour between 40 and 512; the X-axis title lies below 512, from x = 40 on. A click at
    // (60, 300) is in none of them and closes the title.
    if (Chart11::ChartTitleEnabled || (!(x > 120 && y < 60) && !(x > 120 && y > 40 && y < H - 60) && !(x > 40 && y > H - 60))) {
      CloseTitle();
      Chart11::ChartTitleEnabled = false;
      Draw();
      return;
    }
    // The title and colour areas overlap between y = 40 and 60. The title is tested first, so a
    // click at (300, 50) opens it and one at (300, 300) chooses the colour.
    if (x > 120 && y < 60) OpenKind(1, mainCentre);
    else if (x > 120 && y < H - 60) ChooseTextColor();
    else OpenKind(3, {80, H - 24, W - 235, 0});
    return;
  }
  const double code = Stats1::StatProc;
  if (Chart11::ChartTitleEnabled) {
    CloseTitle();
    // Draw notifies the host while the flag is still set, so Changed is called again once it has
    // been cleared.
    Draw();
    Chart11::ChartTitleEnabled = false;
    Changed(Links);
    return;
  }
  // The strip left of x = 200 is handled apart: at its top, code 1 has its main title and codes 6
  // and 12 their Y-axis title. Other codes have nothing to click here.
  if (x < 200) {
    if (y >= 55 && code == 1) ChooseTextColor();
    if (y <= 55) {
      if (code == 1) OpenKind(1, {30, 34, W - 175, 0});
      else if (code == 6 || code == 12) OpenKind(2, {20, 26, 175, 0});
    }
    return;
  }
  // On a 778 by 572 canvas the X-axis title of codes 2, 7 and 10 opens from any click below y =
  // 432, right of the strip. For codes 6 and 12 the click must also be right of x = 678, where the
  // title is right-aligned.
  if (y <= 55 && code != 1) OpenKind(1, mainCentre);
  else if (y > H - 140 && (code == 2 || code == 7 || code == 10)) OpenKind(3, {150, H - 20, W - 235, 1});
  else if (x > W - 100 && y > H - 140 && (code == 6 || code == 12)) OpenKind(3, {W - 170, H - 20, 175, 2});
  else {
    TitleText.SetVisible(false);
    Changed(Links);
  }
}

// TitleType remains set after the field closes, so a second call stores the same text again. With
// type 0 nothing is stored.
void TitleText_LostFocus() {
  const double k = Chart11::TitleType;
  if (k == 1) Chart11::ChartTitle = TitleText.Text();
  else if (k == 2) Chart11::ChartTitleY = TitleText.Text();
  else if (k == 3) Chart11::ChartTitleX = TitleText.Text();
}

// A new size draws the procedure chart again from its kept data; the chart builder is
// not run.
void Event_Resized() { Draw(); }

// The titles are cleared after the field is hidden, so text stored by a focus loss on hiding is
// wiped too, and type 0 stops a later one from storing. Edited titles therefore last for one
// opening only.
void Event_Close() {
  TitleText.SetVisible(false);
  Chart11::ChartTitleEnabled = false;
  Chart11::TitleType = 0;
  Chart11::ChartTitle.clear();
  Chart11::ChartTitleY.clear();
  Chart11::ChartTitleX.clear();
  IsOpen = false;
  // What was changed in the window (counts or percentages, a colour) reaches the small chart
  // it was opened from, on the Explore page or the epidemic curve of the SumStats page, each
  // drawn again from its settings where it shows: the Explore page's chart keeps its flag
  // while another page is in view.
  if (MainWindow::GraphCanvas.Visible()) MainWindow::GraphCanvas.Refresh();
  if (MainWindow::GraphCanvas2.Visible()) MainWindow::GraphCanvas2.Refresh();
}

}  // namespace Window5

// ======================================================================================
namespace Window51 {

using namespace ChartWindows;
namespace CT = MainWindow::ChartTool;

ui::Canvas ExploreCanvas;
ui::TextField TitleText;
ui::Canvas ChartAxis1, ChartAxis2, Canvas3, Canvas4, Canvas1, Canvas2;
ui::Label ChartAxisLabel, ChartAxisLabel1;
ui::Slider Slider1;
ui::TextField TextField1;
ui::PushButton PushButton1, PushButton2, PushButton3, PushButton4;
ui::RadioButton RadioButton1, RadioButton2;
std::vector<ToolItem> CMToolbar1;
bool IsOpen = false;
// The title being edited: 0 none, 1 main, 2 Y axis, 3 X axis. It is separate from
// Chart11::TitleType, whereas the flag for an open title field is shared with Window5.
double CMTitleType = 0;
ChartWindows::Links Links;
// Centre places the panels by this value, not by the canvas width, so it must hold the new width
// before Event_Resized runs.
int WindowWidth = 800;

void CreateControls() {
  using namespace ui;
  ExploreCanvas.Design("ExploreCanvas", nullptr, 0, {11, 20, 778, 572}, AnchorAll);
  // The builder keeps a pointer to this canvas, which is valid for the whole run because the
  // canvas has static storage.
  ChartsModule::WindowCanvas = &ExploreCanvas;
  TitleText.Design("TitleText", &ExploreCanvas, 0, {155, 32, 443, 24}, AnchorLeft | AnchorTop, false);
  TitleText.SetAlignment(1);
  ChartAxis1.Design("ChartAxis1", &ExploreCanvas, 0, {228, 27, 370, 249}, AnchorTop | AnchorRight, false);
  // Bounds of nested controls are given in the same frame as their panel's: a label at 248 in a
  // panel at 228 is inset by 20.
  ChartAxisLabel.Design("ChartAxisLabel", &ChartAxis1, 0, {248, 47, 330, 58}, AnchorLeft | AnchorTop);
  ChartAxisLabel.SetText(
      "Change the maximum percentage for vertical and horizontal bar charts from the default scale of 100%.");
  PushButton1.Design("PushButton1", &ChartAxis1, 0, {499, 229, 80, 34}, AnchorLeft | AnchorBottom);
  PushButton1.SetCaption("Set");
  PushButton1.SetHelpTag("Click to change percentage");
  PushButton2.Design("PushButton2", &ChartAxis1, 0, {402, 229, 80, 34}, AnchorLeft | AnchorBottom);
  PushButton2.SetCaption("Cancel");
  Canvas4.Design("Canvas4", &ChartAxis1, 0, {248, 104, 328, 106}, AnchorAll);
  Slider1.Design("Slider1", &Canvas4, 0, {268, 167, 288, 23}, AnchorLeft | AnchorTop);
  // The slider reaches down to 0, but PushButton1_Action accepts only 1 to 100, so 0 can be shown
  // and is refused on Set.
  Slider1.SetRange(0, 100, 1, 20);
  Slider1.SetValue(0);
  TextField1.Design("TextField1", &Canvas4, 0, {380, 126, 68, 24}, AnchorLeft | AnchorTop);
  TextField1.SetText("");
  TextField1.SetAlignment(1);
  ChartAxis2.Design("ChartAxis2", &ExploreCanvas, 0, {48, 229, 370, 325}, AnchorTop | AnchorRight, false);
  ChartAxisLabel1.Design("ChartAxisLabel1", &ChartAxis2, 0, {68, 249, 330, 56}, AnchorLeft | AnchorTop);
  ChartAxisLabel1.SetText(
      "Percentages for bivariate bar charts can be adjusted to sum 100% within or across X Axis categories.  The "
      "default is within.");
  PushButton3.Design("PushButton3", &ChartAxis2, 0, {319, 508, 80, 34}, AnchorLeft | AnchorBottom);
  PushButton3.SetCaption("Set");
  PushButton3.SetHelpTag("Click to change percentage");
  PushButton4.Design("PushButton4", &ChartAxis2, 0, {222, 508, 80, 34}, AnchorLeft | AnchorBottom);
  PushButton4.SetCaption("Cancel");
  Canvas3.Design("Canvas3", &ChartAxis2, 0, {68, 320, 328, 170}, AnchorAll);
  RadioButton1.Design("RadioButton1", &Canvas3, 0, {151, 356, 241, 22}, AnchorLeft | AnchorTop);
  RadioButton1.SetCaption("Cluster % within X Axis categories");
  RadioButton1.SetValue(false);
  RadioButton2.Design("RadioButton2", &Canvas3, 0, {151, 432, 241, 22}, AnchorLeft | AnchorTop);
  RadioButton2.SetCaption("Cluster % across X Axis categories");
  RadioButton2.SetValue(false);
  Canvas1.Design("Canvas1", &Canvas3, 0, {84, 341, 50, 50}, AnchorLeft | AnchorTop);
  Canvas2.Design("Canvas2", &Canvas3, 0, {84, 419, 50, 50}, AnchorLeft | AnchorTop);
  CMToolbar1 = ToolItems(true);
  CMTitleType = 0;
  WindowWidth = 800;
}

namespace {
// As in Window5, this must follow the definitions of all the controls it sets up.
const bool created = (CreateControls(), true);

void Redraw() {
  ChartsModule::RunChart2();
  Changed(Links);
}
// Sets only the left edge: in a window 800 wide, a panel of 370 goes to (800 - 370) / 2 = 215. The
// top is left alone.
void Centre(ui::Canvas& panel) { panel.SetLeft(static_cast<int>(std::trunc((WindowWidth - panel.Width()) / 2.0))); }
// The number a field shows ("40%" reads 40); NaN when it shows none.
double FieldNumber(const std::string& t) {
  // Trimmed twice because a space may stand before the sign: "40 % " becomes "40 %", then "40 ",
  // then "40". The empty test protects back and pop_back.
  std::string s = Text::Trim(t);
  if (!s.empty() && s.back() == '%') s.pop_back();
  s = Text::Trim(s);
  return Text::IsNumeric(s) ? Text::Val(s) : std::nan("");
}
std::string PercentText(int v) { return std::to_string(v) + "%"; }
bool KindHasBars() { return ChartsModule::ChartProc == 1 || ChartsModule::ChartProc == 3; }
}  // namespace

// Unlike Window5::Open, this starts no drawing; it only tells the host to refresh.
void Open(const MainWindow::ChartWindowSetup& s) {
  Apply(CMToolbar1, s);
  IsOpen = true;
  if (Links.show) Links.show();
  Changed(Links);
}

// Here most cases, including Save and Copy, end in Redraw. The exceptions are a cancelled print or
// background colour, Scale when it does not apply, and an unknown index.
void CMToolbar1_Action(int index) {
  using namespace ChartsModule;
  switch (index) {
    case CT::Save:
      SaveChart1();
      break;
    case CT::Copy:
      if (WindowPicture) ui::ThePictureExport().Copy(*WindowPicture);
      break;
    case CT::Print:
      if (!WindowPicture || !ui::ThePictureExport().Print(*WindowPicture)) return;  // cancelled: nothing changes
      break;
    case CT::LinePoints:
      ToggleDataPoints(CMToolbar1[CT::LinePoints]);
      break;
    case CT::DataColor: {
      const auto c = ui::TheColorChooser().Choose("Choose a color", Chart11::ChartColorBar);
      // The colour goes to the settings of the present chart kind: bars for 1 to 3, histogram for
      // 6, XY for 9 and 10. For other kinds, or with no chart on, it is dropped.
      if (c && Tools1::ChartOn) {
        const double k = ChartProc;
        if (k >= 1 && k <= 3) {
          CMCustomBar = true;
          CMColorBar = *c;
        } else if (k == 6) {
          CMCustomHist = true;
          CMColorHist = *c;
        } else if (k == 9 || k == 10) {
          CMCustomXY = true;
          CMColorXY = *c;
        }
      }
      break;
    }
    case CT::ChartColor: {
      // A cancelled chooser changes nothing: a background chosen earlier stays.
      const auto c = ui::TheColorChooser().Choose("Choose a color", CMColorBG);
      if (!c) return;
      CMCustomBG = true;
      CMColorBG = *c;
      break;
    }
    case CT::Chart3D:
      Toggle3D();
      BarLookItems(CMToolbar1);
      break;
    case CT::ChartChisel:
      ToggleChisel();
      BarLookItems(CMToolbar1);
      break;
    case CT::ChartCount:
      if (CMChartPercent) {
        CMChartPercent = false;
        // Scale sets the maximum of a percent axis, so it is disabled with counts and enabled
        // again below only for the bar kinds.
        CMToolbar1[CT::ChartScale].enabled = false;
        CMToolbar1[CT::ChartCount].caption = "Percent";
        CMToolbar1[CT::ChartCount].helpTag = "Change Y Axis to percentages";
      } else {
        CMChartPercent = true;
        if (KindHasBars()) CMToolbar1[CT::ChartScale].enabled = true;
        CMToolbar1[CT::ChartCount].caption = Count();
        CMToolbar1[CT::ChartCount].helpTag = "Change Y Axis to counts";
        // Clustering matters only when the chart has a further variable in IVList. The buttons are
        // loaded from NestAll each time, so a choice abandoned with Cancel does not reappear.
        if (KindHasBars() && MainWindow::IVList.ListCount() > 0) {
          ChartAxis2.SetTop(21);
          RadioButton1.SetValue(!NestAll);
          RadioButton2.SetValue(NestAll);
          PushButton3.SetEnabled(true);
          Centre(ChartAxis2);
          ChartAxis2.SetVisible(true);
        }
      }
      break;
    case CT::ChartScale:
      // Only the percent axis of column and bar charts has a maximum to set.
      if (!(KindHasBars() && CMChartPercent)) return;
      if (ChartAxis1.Visible()) {
        ChartAxis1.SetVisible(false);
      } else {
        // A scale of 0 means none has been set and becomes 1, the full 100%. The scale is a
        // fraction: 0.5 puts the slider at 50 and "50%" in the field.
        if (CMScale == 0) CMScale = 1;
        Slider1.SetValue(static_cast<int>(std::trunc(100 * CMScale)));
        TextField1.SetText(PercentText(Slider1.Value()));
        PushButton1.SetEnabled(true);
        Centre(ChartAxis1);
        ChartAxis1.SetVisible(true);
      }
      break;
    default:
      return;
  }
  Redraw();
}

void Slider1_ValueChanged() { TextField1.SetText(PercentText(Slider1.Value())); }

// Moves the slider along with the typing. Text that is no number leaves it where it is; the finite
// test is needed because converting NaN to int is undefined.
void TextField1_KeyUp() {
  const double v = FieldNumber(TextField1.Text());
  if (std::isfinite(v)) Slider1.SetValue(static_cast<int>(std::trunc(v)));
}

void PushButton1_Action() {
  const double v = FieldNumber(TextField1.Text());
  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  // The panel then stays open for another try.
  if (!(v >= 1 && v <= 100)) {
    ui::TheNotices().Message("", "Please enter a percentage from 1 to 100.");
    return;
  }
  // The field is read, not the slider, so fractions survive: "37.5%" is stored as 0.375.
  ChartsModule::CMScale = v / 100;
  ChartsModule::CMScaleY = true;
  ChartAxis1.SetVisible(false);
  Redraw();
}

void PushButton2_Action() {
  ChartAxis1.SetVisible(false);
  Changed(Links);
}

void PushButton3_Action() {
  // Reading one button is enough, as the pair offers two exclusive choices: true spreads the 100%
  // across the X-axis categories, false keeps it within each.
  ChartsModule::NestAll = RadioButton2.Value();
  ChartAxis2.SetVisible(false);
  Redraw();
}

void PushButton4_Action() {
  ChartAxis2.SetVisible(false);
  Changed(Links);
}

namespace {
// Stores the field's text in the title last opened, closes the field and draws the chart
// with it. The kind of title stays, so a later click outside the titles stores the same
// text again.
void Commit() {
  TitleText_LostFocus();
  TitleText.SetVisible(false);
  Chart11::ChartTitleEnabled = false;
  Redraw();
}
// Sets this window's own title type, which decides where TitleText_LostFocus stores the edit.
void OpenKind(double kind, const TitlePlace& p, const std::string& text) {
  OpenTitle(TitleText, p, text, Links);
  CMTitleType = kind;
  Chart11::ChartTitleEnabled = true;
  Changed(Links);
}
}  // namespace

// The title areas by chart kind: the Y-axis title at the top left (kinds 6 to 10), the
// main title along the top right of x = 200, the donut's X-axis title along the bottom
// and the X-axis title at the bottom right of the histogram and line charts. A click
// anywhere while a title field is open (in either chart window) only commits it.
void ExploreCanvas_MouseDown(int x, int y) {
  using namespace ChartsModule;
  if (Chart11::ChartTitleEnabled) return Commit();
  // While the scale panel is open, clicks on the canvas are ignored, so no title field opens along
  // with it.
  if (ChartAxis1.Visible()) return;
  const int W = ExploreCanvas.Width(), H = ExploreCanvas.Height();
  const double k = ChartProc;
  const int left = static_cast<int>(CMTitleLeft);
  if (k > 5 && y < 70 && x < 200) {
    OpenKind(2, {20, k == 7 || k == 8 ? 50 : 60, 175, 0}, CMTitleY);
  } else if (x > 200 && y < 56) {
    // The field ends up 10 from the plot's left edge and 10 from the canvas edge. With W = 778 and
    // left = 100, the width is 658 and the start 100 + (778 - 658 - 100) / 2 = 110, so it ends at
    // 768.
    const int width = W - left - 20;
    OpenKind(1, {left + static_cast<int>(std::trunc((W - width - left) / 2.0)), 27, width, 1}, CMTitle);
  } else if (k == 5 && x > 120 && x < W - 100 && y > H - 140) {
    // With a 778 by 572 canvas, kind 5 takes clicks from x = 121 to 677 below y = 432, while kinds
    // 6 to 8 below take only those right of x = 678.
    OpenKind(3, {150, H - 20, W - 235, 1}, CMTitleX);
  } else if ((k == 6 || k == 7 || k == 8) && x > W - 100 && y > H - 140) {
    OpenKind(3, {W - 180, H - 20, 170, 2}, CMTitleX);
  } else {
    Commit();
  }
}

void TitleText_LostFocus() {
  using namespace ChartsModule;
  if (CMTitleType == 1) CMTitle = TitleText.Text();
  else if (CMTitleType == 2) CMTitleY = TitleText.Text();
  else if (CMTitleType == 3) CMTitleX = TitleText.Text();
}

// Both panels are centred even while hidden, then the builder draws for the new size.
void Event_Resized() {
  Centre(ChartAxis1);
  Centre(ChartAxis2);
  Redraw();
}

// Closing keeps this window's own title state apart from the procedure chart window's.
void Event_Close() {
  // An open edit is saved on closing, and the titles are kept for the next opening, unlike in
  // Window5. A hidden field is not read, since it may hold old text.
  if (TitleText.Visible()) TitleText_LostFocus();
  TitleText.SetVisible(false);
  CMTitleType = 0;
  // This flag is shared, so leaving it set would make the next click in either window merely close
  // a title.
  Chart11::ChartTitleEnabled = false;
  IsOpen = false;
  // Runs last, when the title text is stored and IsOpen is already false.
  ChartsModule::RunChart3();
}

}  // namespace Window51

#pragma once
// The core models of the two chart windows: the procedure chart window (Window5) and
// the chart builder's "Chart Options" window (Window51). Each holds its canvas, its
// title field, its toolbar items by index and (Window51) its two editor panels; the
// handlers change the chart settings and draw the chart again. The Qt windows show the
// models (Links) and call the handlers. Only the openers open a window.
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Graphics.h"

namespace MainWindow {
struct ChartWindowSetup;
}

namespace ChartWindows {

// One item of a chart window's toolbar.
struct ToolItem {
  std::string name, caption, helpTag, icon;
  bool space = false;
  bool enabled = true;
};
// The items of the procedure chart window (11) or of the chart builder's window (12).
std::vector<ToolItem> ToolItems(bool builder);

// What a window does for the core; the Qt window installs these.
struct Links {
  std::function<void()> show;     // make the window visible (creating it)
  std::function<void()> changed;  // models changed: show them again (picture, items, fields)
  std::function<void()> focusTitle;  // give the title field the keyboard focus
};

// The title field's placement when it opens.
struct TitlePlace {
  int left = 0, top = 0, width = 0;
  int alignment = 1;  // 0 left, 1 centre, 2 right
};

// The Chart menu's Chart Preview: the SumStats page's epidemic curve or the Explore
// page's procedure chart in the procedure chart window, or the chart builder's chart in
// its window; registered under the menu item's name.
bool MenuChartPreview();
void InstallPreviewCommand();

}  // namespace ChartWindows

namespace Window5 {

extern ui::Canvas ExploreCanvas;
extern ui::TextField TitleText;
extern std::vector<ChartWindows::ToolItem> Toolbar11;
extern ui::PicturePtr Picture;  // the canvas's picture: what is shown, saved, copied and printed
extern bool IsOpen;
extern ChartWindows::Links Links;

void CreateControls();
// Opened with its tool items set (an opener); draws the chart of the page in view.
void Open(const MainWindow::ChartWindowSetup& s);
// The chart again: the epidemic curve away from the Explore page, else the chart of
// the procedure code, at the canvas's size; a code without a chart keeps the picture.
void Draw();
void Toolbar11_Action(int index);
// A click on the canvas: opens or closes the title field, or picks the text colour.
void ExploreCanvas_MouseDown(int x, int y);
void TitleText_LostFocus();
void Event_Resized();
void Event_Close();

}  // namespace Window5

namespace Window51 {

extern ui::Canvas ExploreCanvas;
extern ui::TextField TitleText;
extern ui::Canvas ChartAxis1, ChartAxis2;  // the axis-maximum and cluster-percent panels
extern ui::Canvas Canvas4, Canvas3;        // their inner boxes (slider and field; radio buttons)
extern ui::Canvas Canvas1, Canvas2;        // the pictures beside the two radio buttons
extern ui::Label ChartAxisLabel, ChartAxisLabel1;
extern ui::Slider Slider1;
extern ui::TextField TextField1;
extern ui::PushButton PushButton1, PushButton2, PushButton3, PushButton4;
extern ui::RadioButton RadioButton1, RadioButton2;
extern std::vector<ChartWindows::ToolItem> CMToolbar1;
extern bool IsOpen;
extern double CMTitleType;  // the title being edited: 0 none, 1 main, 2 Y axis, 3 X axis
extern ChartWindows::Links Links;

// Creates the controls with their design values (also restores them).
void CreateControls();
// The window's width (the panels are centred in it).
extern int WindowWidth;
void Open(const MainWindow::ChartWindowSetup& s);
void CMToolbar1_Action(int index);
void ExploreCanvas_MouseDown(int x, int y);
void TitleText_LostFocus();
// The axis-maximum editor: the field follows the slider and the slider the field.
void Slider1_ValueChanged();
void TextField1_KeyUp();
void PushButton1_Action();  // Set: 1 to 100 only
void PushButton2_Action();  // Cancel
void PushButton3_Action();  // Set the cluster percent base
void PushButton4_Action();  // Cancel
void Event_Resized();
void Event_Close();

}  // namespace Window51

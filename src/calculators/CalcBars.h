#pragma once
// The calculators' small bars on the SumStats page's chart strip and their enlarged
// forms in the chart options window: the confidence bar (calculators 2 and 3) and the
// significance bar (calculators 4 to 14).
#include <functional>
#include <optional>
#include <string>

#include "ui/Graphics.h"

namespace Charts {

// The band of the significance bar for p: the fill length in pixels, the gradient and
// the sign drawn at an end. A p of 0 (no result) or not a number gives no fill and no sign.
enum class Gradient { None, Red, Orange, Green };
struct SignBand {
  double length = 0;
  Gradient gradient = Gradient::None;
  std::string sign;  // "<", ">" or ""
};
SignBand BandOf(double p);

// The confidence bar's extent on its 200-pixel track for a level (80 to 99); the
// placeholder extent without values.
struct BarExtent {
  double x = 40, w = 120;
};
BarExtent ConfExtent(bool hasValues, double level);

// The small bars, drawn into the chart strip.
void ConfBar1(ui::Graphics& g);
void SignBar1(ui::Graphics& g, double p);
// The enlarged bars, drawn into a picture of the chart options window's canvas.
void ConfBarLarge(ui::Graphics& g);
void SignBarLarge(ui::Graphics& g, double p);
// The enlarged bar of the calculator on show (confidence bar for 2 and 3, significance
// bar of ChartP otherwise).
void DrawEnlargedBar(ui::Graphics& g);

// The chart strip's paint: the bar of the calculator on show, nothing for others.
void ChartCanvas_Paint(ui::Graphics& g);
// The strip's help tag for the calculator on show.
std::string ChartCanvasHelpTag();

// The chart options window: shows itself (when not open) and draws the enlarged bar; the
// window installs it. ConfBar2 and SignBar2 redraw the open window's picture.
extern std::function<void()> ShowBarWindow;
extern std::function<void()> RedrawBarWindow;
void ConfBar2();
void SignBar2(double p);
// The enlarged bar of the calculator on show as a picture of the given size.
ui::PicturePtr EnlargedBarPicture(double w, double h);
// The chart options window's Background command. `caption` is the item's caption now;
// `choose` asks the user for a colour (starting at BarColorBG; nothing when cancelled)
// and is asked only when the caption is not "Reset". Returns the item's new caption; the
// caller redraws the bar after every press (also after a cancelled choice).
std::string BackgroundCommand(const std::string& caption,
                              const std::function<std::optional<ui::Color>(ui::Color start)>& choose);
// Saves the picture to a file the user chooses; a failed write says so. False when
// nothing was saved.
bool SaveBarPicture(const ui::Picture& picture);

// A click on the chart strip: the percent switch of calculator 3, then the enlarged bar.
void ChartCanvas_MouseDown();

}  // namespace Charts

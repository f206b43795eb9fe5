#pragma once
// MainWindow: the SumStats page: the calculator list, its entry grid, the report and chart
// canvases, the slider and the example and epidemic controls.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::ListBox SumGrid, SumStatList;
extern ui::TextArea TextArea1;  // a text area over the entry grid; stays hidden and unused
extern ui::Label SumTitle;
extern ui::Label SumOut2;       // a calculator's result text laid over the entry grid
extern ui::Label SliderLabel1;  // the slider's caption, "95% Confidence Level"
extern ui::Label EpiLabel1;     // the option group's title ("Rate Statistics", "Risk Measures", "Decision Tools")
extern ui::Canvas ChartCanvas, ExampleCanvas;
extern ui::Canvas Canvas12;      // the confidence-level group: SliderLabel1 and Slider1
extern ui::Canvas Canvas15;      // the option group of the rate, risk and decision calculators
extern ui::Canvas GraphCanvas2;  // the page's chart canvas: the epidemic curve
extern ui::Slider Slider1;       // the confidence level, 80 to 99 (95 at start)
extern ui::RectangleShape RoundRectangle1;  // the rounded frame of the option group
extern ui::Line EpiLine1;  // the rule under the option group's title
extern ui::Line Line4;     // a rule above the list and grid, shown in the dark appearance only
extern ui::RadioButton EpiButton1;  // first option of the group ("Incidence Rate", "Absolute Risk", ...)
extern ui::RadioButton EpiButton2;  // second option ("Prevalence Rate", "Relative Risk", ...)
extern ui::RadioButton EpiButton3;  // third option ("Mortality Rate", "Odds Ratio", ...)
extern ui::RadioButton EpiButton4;  // fourth option ("Case Fatality Rate", "Treatment Cost", ...)
extern ui::RadioButton EpiButton5;  // fifth option, rate statistics only ("Attack Rate")
extern ui::PushButton PushButton1;  // "Example Data": fills the grid with the calculator's example

}  // namespace MainWindow

#pragma once
// MainWindow: the SumStats page: the calculator list, its entry grid, the report and chart
// canvases, the slider and the example and epidemic controls.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::ListBox SumGrid, SumStatList;
extern ui::TextArea TextArea1;
extern ui::Label SumOut2, SliderLabel1, EpiLabel1, SumTitle;
extern ui::Canvas Canvas12, Canvas15, GraphCanvas2, ChartCanvas, ExampleCanvas;
extern ui::Slider Slider1;
extern ui::RectangleShape RoundRectangle1;
extern ui::Line EpiLine1, Line4;
extern ui::RadioButton EpiButton1, EpiButton2, EpiButton3, EpiButton4, EpiButton5;
extern ui::PushButton PushButton1;

}  // namespace MainWindow

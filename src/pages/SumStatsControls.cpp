/*
 * Defines the SumStats page's controls; they get names, frames and start values in
 * DesignSumStatsPage, reached through CreateControls, and have none before.
 */
#include "pages/SumStatsControls.h"

namespace MainWindow {

using namespace ui;

ListBox SumGrid, SumStatList;
TextArea TextArea1;
Label SumOut2, SliderLabel1, EpiLabel1, SumTitle;
Canvas Canvas12, Canvas15, GraphCanvas2, ChartCanvas, ExampleCanvas;
Slider Slider1;
RectangleShape RoundRectangle1;
Line EpiLine1, Line4;
RadioButton EpiButton1, EpiButton2, EpiButton3, EpiButton4, EpiButton5;
PushButton PushButton1;

}  // namespace MainWindow

/*
 * Defines the shared state that the chart builder's runs fill and its drawing routines read, with
 * the functions that set it to known values. ResetProperties() also clears the line, forecast and
 * scatter tables and the two pictures, which are defined elsewhere, so no data of an earlier chart
 * outlives it.
 */
#include "charts/builder/ChartsModule.h"

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ForecastRows.h"

namespace ChartsModule {

double ChartProc = 0;
bool CreateChart = false;
double DCY1 = 0;
double DCX1 = 0;

Stats1::Array2<Stats1::Variant> CMArray(0, 0);
double CMRows = 0;
double CMCols = 0;
double CMLinek = 0;
double CMMinY = 0, CMMaxY = 0;
double CMOLSa = 0, CMOLSb = 0;
std::vector<double> ForecastArray(9, 0.0);

std::string CMTitle, CMTitle1, CMTitle2, CMTitleX, CMTitleY, CXTitle;

bool CMChartPercent = true;
double CMScale = 0;
bool CMScaleY = false;
bool NestAll = false;
bool CMCustomBG = false;
ui::Color CMColorBG = ui::RGB(255, 255, 255);
bool CMCustomBar = false;
ui::Color CMColorBar = ui::RGB(0, 0, 0);
bool CMCustomHist = false;
ui::Color CMColorHist = ui::RGB(0, 0, 0);
bool CMCustomXY = false;
ui::Color CMColorXY = ui::RGB(0, 0, 0);

std::vector<ui::Color> ColorArray(1, ui::RGB(0, 0, 0));
ui::Color CMColorLine = ui::RGB(0, 0, 0);
double CMPieX = 0, CMPieY = 0;
double CMTitleLeft = 0;

void ResetProperties() {
  ChartProc = 0;
  CreateChart = false;
  DCY1 = DCX1 = 0;
  CMArray.Redim(0, 0);
  LineTable = {};
  ForecastSeries = {};
  XYData = {};
  CMRows = CMCols = CMLinek = 0;
  CMMinY = CMMaxY = CMOLSa = CMOLSb = 0;
  ForecastArray.assign(9, 0.0);
  CMTitle.clear();
  CMTitle1.clear();
  CMTitle2.clear();
  CMTitleX.clear();
  CMTitleY.clear();
  CXTitle.clear();
  CMChartPercent = true;
  CMScale = 0;
  CMScaleY = NestAll = false;
  CMCustomBG = CMCustomBar = CMCustomHist = CMCustomXY = false;
  CMColorBG = ui::RGB(255, 255, 255);
  CMColorBar = CMColorHist = CMColorXY = CMColorLine = ui::RGB(0, 0, 0);
  ColorArray.assign(1, ui::RGB(0, 0, 0));
  CMPieX = CMPieY = 0;
  CMTitleLeft = 0;
  // No chart is drawn at the start: a picture left from an earlier run would pass for one.
  PreviewPicture.reset();
  WindowPicture.reset();
}

// Belongs after ResetProperties(), which would put back the white background and nine zeros. The
// list must keep nine entries, for indexes 0 to 8.
void MainWindowOpened() {
  CMCustomBG = true;
  CMColorBG = ui::RGB(0xDC, 0xDC, 0xD2);
  ForecastArray = {2, 0.25, 0.25, 0.25, 0.25, 0, 0, 0.1, 0.3};
}

// Chart data and titles stay as they are until a run replaces them. CMScale keeps its number too,
// but is out of force once CMScaleY is false.
void KindChosen(double kind) {
  ChartProc = kind;
  CMChartPercent = false;
  CMScaleY = false;
  NestAll = false;
}

}  // namespace ChartsModule

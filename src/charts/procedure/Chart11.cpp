/*
 * Holds the procedure charts' tables, titles and settings as globals, and links the chart routines
 * to the main window. InstallRoutines fills MainWindow::Routines with forwarding lambdas, through
 * which the window reaches painting, enlarging and saving.
 */
#include "charts/procedure/Chart11.h"

#include <algorithm>

#include "model/Text.h"
#include "model/Tools1Format.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace Chart11 {
Stats1::Array2<Stats1::Variant> CArray4;
Stats1::Array2<Stats1::Variant> CArray1;
ShownPoints XYPoints;
Stats1::Array2<Stats1::Variant> CArray3;
Stats1::Array2<Stats1::Variant> CArray5;
std::string ChartAUC;
std::string ChartTitle, ChartTitleX, ChartTitleY;
double TitleType = 0;
bool ChartTitleEnabled = false;
bool ChartPercent = false;
bool DataPoints = false;
bool ChartCustomBG = false;
ui::Color ChartColorBG;
bool ChartCustomText = false;
ui::Color ChartColorText;
bool ChartCustomBar = false;
ui::Color ChartColorBar;
bool ChartCustomBar3D = false, ChartCustomBarChisel = false;
bool ChartCustomHist = false;
ui::Color ChartColorHist;
bool ChartCustomXY = false;
ui::Color ChartColorXY;
bool ChartCustomLine = false;
ui::Color ChartColorLine;
bool ExploreAll = false;

// Text "12" at width 5 is 3 characters short, so it gets 6 blanks in front.
std::string FormatRight(const std::string& text, double width) {
  const double shortBy = width - static_cast<double>(Text::Len(text));
  return shortBy > 0 ? Tools1::Space(2 * shortBy) + text : text;
}

void ResetProperties() {
  CArray4 = {};
  CArray1 = {};
  // Drops the held points and also any gather still pending, without running it.
  XYPoints.reset();
  CArray3 = {};
  CArray5 = {};
  ChartAUC.clear();
  ChartTitle.clear();
  ChartTitleX.clear();
  ChartTitleY.clear();
  TitleType = 0;
  ChartTitleEnabled = false;
  ChartPercent = false;
  DataPoints = false;
  ChartCustomBG = ChartCustomText = ChartCustomBar = ChartCustomBar3D = ChartCustomBarChisel = false;
  ChartCustomHist = ChartCustomXY = ChartCustomLine = false;
  ChartColorBG = ChartColorText = ChartColorBar = ChartColorHist = ChartColorXY = ChartColorLine = ui::Color{};
  ExploreAll = false;
}

// False covers both a cancelled choice, which stays silent, and a failed write, which shows a
// message first.
bool SaveChart(const ui::Picture& picture) {
  auto path = ui::TheFileChooser().SaveFile("Save Chart", "Chart.png", ui::PictureFileFilters());
  // No path and an empty path both count as a cancelled choice.
  if (!path || path->empty()) return false;
  // Write reports success by an empty string; other text is the reason and goes into the message.
  std::string error = ui::ThePictureExport().Write(picture, *path);
  if (error.empty()) return true;
  ui::TheNotices().Message("File Error", "There was an error when saving the chart.\n\n" + error);
  return false;
}

// The lambdas capture nothing, so they stay valid for as long as the table holds them. Calling
// this again just assigns equivalent routines.
void InstallRoutines() {
  auto& r = MainWindow::Routines;
  r.GraphCanvas_Paint = [](ui::Graphics& g) { GraphCanvas_Paint(g); };
  r.GraphCanvas2_Paint = [](ui::Graphics& g) { GraphCanvas2_Paint(g); };
  r.EnlargedChart = [](double w, double h, bool explorePage) { return EnlargedChart(w, h, explorePage); };
  r.SaveChart = [](const ui::Picture& p) { return SaveChart(p); };
}

}  // namespace Chart11

#pragma once
// The options windows' rules, apart from their Qt faces: the procedure output options
// (Options2), the spreadsheet row maximum (Options3) and the output font (Fonts).
// Their settings are Tools1 properties that last for the run.
#include <string>
#include <vector>

namespace Options2 {

// The window opened: remembers Tools1::SuppressOut, which the radio pair writes at once.
void Opened();
// A radio button chosen: true for the limited output.
void ChooseLimited(bool limited);
// "OK" for the procedure code (3 or 13): the flags from the ticked boxes (index 0 is
// box 1; a ticked box shows its item) and, for 13, the heading row of the Explore grid.
void OK(double statProc, const std::vector<bool>& ticked);
// "Cancel": nothing written, and Tools1::SuppressOut back to what it was at opening.
void Cancel();

}  // namespace Options2

namespace Options3 {

inline constexpr int kSliderMin = 50, kSliderMax = 500000;

// The maximum for slider position p: quadratic below 450000, the position from there,
// never below 50 (4743 -> 50, 45000 -> 4500, 300000 -> 200000).
double SliderValue(int p);
// The maximum as the value field holds it: whole numbers without decimals, others to
// two decimals, no grouping.
std::string ValueText(double value);

// The window's controls, kept while it is hidden between openings.
struct State {
  int slider = kSliderMax;
  std::string value = "500000";
  bool setEnabled = false;
  bool noticeVisible = false;
  std::string notice = "Click Set to Confirm";
};
State& TheState();
// First opening: the controls from Tools1::GridRowMax.
void Open();
void SliderMoved(int position);
// "Set": the bounded maximum (50 to 500000) into Tools1::GridRowMax; the grid then shows
// that many cases of the page in view. The data set is not touched.
void SetLimit();
// "Reset": 500000.
void Reset();
void ResetProperties();

}  // namespace Options3

namespace Fonts {

// The nine fixed-pitch candidates, in list order.
const std::vector<std::string>& Candidates();
// The font list: the installed candidates, then the other installed fixed-pitch families
// (sorted, case ignored, no name twice), so the list is never empty where any
// fixed-pitch font is installed.
std::vector<std::string> ListFonts(const std::vector<std::string>& installed,
                                   const std::vector<std::string>& fixedFamilies);

inline const std::string kOutputExplanation =
    "Quilmet uses fixed fonts to display tables properly.  Changing the font style will temporarily affect all "
    "output in the output log.  The font style will reset to the default setting when exiting Quilmet.";
inline const std::string kExploreExplanation =
    "Quilmet uses fixed fonts when printing the Explore table.  Changing the font style will temporarily affect "
    "the Explore display and print output.  The font style will reset to the default setting when exiting "
    "Quilmet.";

// The window's state while it is open.
struct State {
  std::vector<std::string> rows;
  int chosen = -1;    // the row with the red mark
  int selected = -1;  // the list's selection
  std::string sampleFont = "System";
  std::string explanation = kOutputExplanation;
  bool okEnabled = false, cancelEnabled = true, resetEnabled = true;
};
State& TheState();
// Opening on main-window page `page` with the font list's rows.
void Open(int page, std::vector<std::string> rows);
// A click on row r, or a key released with row r selected (-1: nothing happens).
void Choose(int row);
// "Ok" on page `page`: the pending font applied to that page's display.
void Ok(int page);
// "Reset" on page `page`: the page's default font applied at once.
void Reset(int page);

}  // namespace Fonts

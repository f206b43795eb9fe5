/*
 * Answers the events of the Explore page: dropping variables on the Y and X slots or adding them
 * by button, choosing a result row, opening chart windows, and painting in light and dark
 * appearance. The code in Stats1::StatProc steers most of it. A slot action moves the variables
 * selected in VarList into a role, then starts the procedure once the roles that code needs are
 * filled. Work done elsewhere is reached through Routines, whose entries are tested before they
 * are called. The setup functions only build descriptions of a window or panel and leave the
 * showing to those routines.
 */
#include "mainwindow/controller/ExploreHandlers.h"

#include <cmath>

#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/Multivariate.h"
#include "texts/TranslationStatTerms.h"
#include "ui/Appearance.h"
#include "ui/NoticeRoutines.h"

namespace MainWindow {

namespace {

constexpr ui::Color kWhite{255, 255, 255}, kGold{255, 215, 0}, kDarkGrey{50, 50, 50};
const std::string kHelpTitle = "Procedure Help";

// Compares exactly, so a code with a fraction, such as 6.5, matches no list.
bool Is(double code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (code == c) return true;
  return false;
}

// The codes whose Y and X are one column number each, held in ExpDCY and ExpDCX, where 0 means not
// set.
bool PairCode(double code) { return Is(code, {6, 15}); }

void Fill(ui::Graphics& g, ui::Color c) {
  g.SetColor(c);
  g.FillRect(0, 0, g.Width(), g.Height());
}

// A list's every row deselected, the list's selection index included.
void Deselect(ui::ListBox& l) {
  if (l.SelCount() > 0) l.SetListIndex(-1);
}

// Every slot or zone action that starts a procedure goes through here, so the run is guarded in
// one place and nothing happens while no procedure routine is set.
void Run() {
  if (Routines.RunProc) RunGuarded(Routines.RunProc);
}

// Codes other than these four have no chart for a row, and the call does nothing.
void ShowRowChart(int row) {
  const double code = Stats1::StatProc;
  if (Is(code, {2, 10})) {
    if (Routines.ExploreDDisplay) Routines.ExploreDDisplay(row);
  } else if (code == 6) {
    if (Routines.ExploreXYDisplay) Routines.ExploreXYDisplay(row);
  } else if (code == 7) {
    if (Routines.ExploreOLSDisplay) Routines.ExploreOLSDisplay(row);
  }
}

// ---- Slots ----

std::string FirstCell(const ui::ListBox& slot) { return slot.ListCount() > 0 ? slot.Cell(0, 0) : std::string(); }

// Whether the Y and the X role hold a variable. The correlation pair of the slots
// (codes 6 and 15) lives in Tools1::ExpDCY and ExpDCX, not in the role lists.
bool YSet(double code) { return PairCode(code) ? Tools1::ExpDCY > 0 : DVList.ListCount() > 0; }
bool XSet(double code) { return PairCode(code) ? Tools1::ExpDCX > 0 : IVList.ListCount() > 0; }

enum class YResult { Taken, LimitReached };

// Takes the selected variables into the Y role (drop and "+" alike).
YResult TakeY() {
  // Code 11 collects variables over several actions, up to ten; the other codes start with an
  // empty Y role each time. The slot's own list is emptied in both cases.
  const double code = Stats1::StatProc;
  if (code != 11) DVList.DeleteAllRows();
  if (PairCode(code)) Tools1::ExpDCY = 0;
  ExploreDVList.DeleteAllRows();
  // Variables are taken only while DVListIndex is -1. With another value the call ends here, after
  // the emptying above, and still reports Taken.
  if (Stats1::DVListIndex != -1) return YResult::Taken;
  for (int r = 0; r < VarList.ListCount(); ++r) {
    if (code == 11 && DVList.ListCount() >= 10) {
      Tools1::MessageBox(kHelpTitle, "The List Variables procedure is limited to 10 variables.");
      return YResult::LimitReached;
    }
    if (!VarList.Selected(r)) continue;
    const std::string name = VarList.Cell(r, 0);
    Stats1::VarName2 = name;
    // Column 2 of the variable list carries the role mark: "1" for Y here, "2" for X in TakeX.
    VarList.SetCell(r, 2, "1");
    if (PairCode(code)) {
      // There is room for one column number, so with several rows selected the last one stands.
      Tools1::ExpDCY = Text::Val(VarList.Cell(r, 1));
    } else {
      DVList.AddRow({name, VarList.Cell(r, 1)});
    }
    ExploreDVList.AddRow(name);
  }
  return YResult::Taken;
}

// Takes the selected variables into the X role.
void TakeX() {
  const double code = Stats1::StatProc;
  // Codes 7 and 8 build up their explanatory variables over several actions, so neither list is
  // emptied for them.
  const bool model = Is(code, {7, 8});
  if (!model) {
    IVList.DeleteAllRows();
    ExploreIVList.DeleteAllRows();
  }
  if (PairCode(code)) Tools1::ExpDCX = 0;
  if (Stats1::IVListIndex != -1) return;
  for (int r = 0; r < VarList.ListCount(); ++r) {
    if (!VarList.Selected(r)) continue;
    const std::string name = VarList.Cell(r, 0);
    Stats1::VarName2 = name;
    VarList.SetCell(r, 2, "2");
    if (PairCode(code)) {
      ExploreIVList.AddRow(name);
      Tools1::ExpDCX = Text::Val(VarList.Cell(r, 1));
    } else if (model) {
      // The model's explanatory variables are named in the slot's one row, joined by " + ".
      const bool first = IVList.ListCount() == 0;
      IVList.AddRow({name, VarList.Cell(r, 1)});
      // SetCell needs a row to write to. Taking "age" and then "income" makes the row read "age"
      // and then "age + income".
      if (ExploreIVList.ListCount() == 0) ExploreIVList.AddRow(std::string());
      ExploreIVList.SetCell(0, 0, first ? name : ExploreIVList.Cell(0, 0) + " + " + Text::Trim(name));
    } else {
      IVList.AddRow({name, VarList.Cell(r, 1)});
      ExploreIVList.AddRow(name);
    }
  }
}

// Decides whether a change of Y is enough to run. The pair codes need both roles, codes 1, 2 and
// 11 can run without X, and the others wait until X holds a variable.
bool RunAfterY(double code) {
  if (PairCode(code)) return YSet(code) && XSet(code);
  return XSet(code) || Is(code, {1, 2, 11});
}
// A change of X runs nothing until Y is set, whatever the code.
bool RunAfterX(double code) {
  if (PairCode(code)) return YSet(code) && XSet(code);
  return YSet(code);
}

// ---- Options panel ----

void OpenOptions2(double code) {
  if (!Routines.ShowOptions2) return;
  // A code without a preset opens nothing.
  if (auto preset = Options2PresetFor(code)) Routines.ShowOptions2(*preset);
}

}  // namespace

// ---- Decisions ------------------------------------------------------------------------

ProcChart ProcChartOf(double code) {
  if (code == 1) return ProcChart::Bars;
  if (Is(code, {2, 7, 10})) return ProcChart::Histogram;
  if (code == 6) return ProcChart::Scatter;
  if (code == 12) return ProcChart::Roc;
  return ProcChart::None;
}

namespace {

// Sets the caption and tag of a toolbar item and leaves its enabled state unset. Enable is the
// counterpart, so an item that needs both gets two entries in the list.
ToolItemSet Caption(int index, std::string caption, std::string tag) {
  return ToolItemSet{index, std::nullopt, std::move(caption), std::move(tag)};
}
ToolItemSet Enable(int index, bool on) { return ToolItemSet{index, on, std::nullopt, std::nullopt}; }

// Captions of the bar-look items, named by what a press of the item will do.
void BarCaptions(std::vector<ToolItemSet>& items, bool bar3D, bool chisel) {
  // With 3D on, the item reads "Flat Bars", because pressing it would take the 3D away. The chisel
  // item follows the same rule.
  items.push_back(bar3D ? Caption(ChartTool::Chart3D, "Flat Bars", "Display flat bars")
                        : Caption(ChartTool::Chart3D, "3D Bars", "Add 3D to bars"));
  items.push_back(chisel ? Caption(ChartTool::ChartChisel, "Undo Chisel", "Display flat bars")
                         : Caption(ChartTool::ChartChisel, "Chisel Point", "Display chisel point bars"));
}

}  // namespace

ChartWindowSetup Window5Setup(double code, bool percent, bool bar3D, bool chisel, const std::string& countCaption) {
  ChartWindowSetup s;
  s.maximizeWhenScreenSmaller = true;
  const ProcChart chart = ProcChartOf(code);
  // The four items are named for every code, on or off, so the state of an earlier chart does not
  // linger. Code 6, a scatter chart, turns LinePoints on and the other three off.
  s.items.push_back(Enable(ChartTool::LinePoints, chart == ProcChart::Scatter || chart == ProcChart::Roc));
  s.items.push_back(Enable(ChartTool::ChartCount, chart == ProcChart::Histogram));
  s.items.push_back(Enable(ChartTool::Chart3D, chart == ProcChart::Bars));
  s.items.push_back(Enable(ChartTool::ChartChisel, chart == ProcChart::Bars));
  // The caption names the axis a press will switch to: while percentages are shown it offers the
  // count.
  s.items.push_back(percent ? Caption(ChartTool::ChartCount, countCaption, "Change Y Axis to counts")
                            : Caption(ChartTool::ChartCount, "Percent", "Change Y Axis to percentages"));
  BarCaptions(s.items, bar3D, chisel);
  return s;
}

// Builds the toolbar for one kind of chart. Unlike Window5Setup it names only the items a kind
// decides, so an item missing from the list has been given no state here. A kind outside 1 to 10
// gets just the count item, the captions and the scale item switched off.
ChartWindowSetup Window51Setup(double kind, bool percent, bool bar3D, bool chisel, bool byVariable,
                               bool canvasPress) {
  ChartWindowSetup s;
  s.maximizeWhenScreenSmaller = canvasPress;
  auto& it = s.items;
  // Kinds 7 to 10 add a second entry further down that turns this item off. The entries must
  // therefore be applied in list order for the later one to hold.
  it.push_back(Enable(ChartTool::ChartCount, true));
  auto set = [&](int index, bool on) { it.push_back(Enable(index, on)); };
  if (kind == 1 || kind == 3) {
    set(ChartTool::LinePoints, true);
    set(ChartTool::DataColor, !byVariable);
    if (kind == 1) set(ChartTool::ChartChisel, false);
  } else if (kind == 2) {
    set(ChartTool::ChartChisel, false);
  } else if (kind == 4 || kind == 5) {
    set(ChartTool::LinePoints, true);
    for (int i : {ChartTool::DataColor, ChartTool::Chart3D, ChartTool::ChartChisel}) set(i, false);
  } else if (kind == 6) {
    set(ChartTool::LinePoints, true);
    set(ChartTool::DataColor, true);
    set(ChartTool::Chart3D, false);
    set(ChartTool::ChartChisel, false);
  } else if (kind == 7 || kind == 8 || kind == 9 || kind == 10) {
    // Kinds 9 and 10 keep the data colour item; 7 and 8 turn it off. All four lose the 3D, chisel
    // and count items.
    const bool scatter = kind >= 9;
    set(ChartTool::LinePoints, true);
    set(ChartTool::DataColor, scatter);
    for (int i : {ChartTool::Chart3D, ChartTool::ChartChisel, ChartTool::ChartCount}) set(i, false);
  }
  it.push_back(percent ? Caption(ChartTool::ChartCount, "Count", "Change Y Axis to counts")
                       : Caption(ChartTool::ChartCount, "Percent", "Change Y Axis to percentages"));
  BarCaptions(it, bar3D, chisel);
  // The axis-maximum editor serves the percent axis of column and bar charts only, however
  // the window is opened: no other kind shows it.
  set(ChartTool::ChartScale, (kind == 1 || kind == 3) && percent);
  return s;
}

// Describes the options panel for codes 3 and 13 from the current output flags; other codes have
// no such panel and give nullopt.
std::optional<Options2Preset> Options2PresetFor(double code) {
  Options2Preset p;
  p.limited = Tools1::SuppressOut;
  const std::string count = TranslationStatTerms::StatCount("");
  // The flags must stand in the same order as the captions, since the two lists are matched by
  // position.
  std::vector<bool> left;  // the flags: true leaves the item out
  if (code == 3) {
    p.help = "Use the Limit option to reduce the cell contents in the crosstabulation output.";
    p.defaultCaption = "Default Cell Contents";
    p.limitedCaption = "Limit Cell Contents:";
    p.captions = {count, "Row Percent", "Column Percent", "Total Percent"};
    left = {Tools1::OpN, Tools1::OpR, Tools1::OpC, Tools1::OpT};
  } else if (code == 13) {
    p.help = "Use the Limit option to summarize data by listing selected statistics for each category.";
    p.defaultCaption = "Default Output";
    p.limitedCaption = "Limit and List Output by Category:";
    p.captions = {count, "Sum", "Mean", "Median", TranslationStatTerms::StatStd1("")};
    left = {Tools1::OpCount, Tools1::OpSum, Tools1::OpMean, Tools1::OpMedian, Tools1::OpStd};
  } else {
    return std::nullopt;
  }
  // The flags say what is left out while the boxes say what is shown, so each is inverted. For
  // code 3 with only OpR set, the boxes are on, off, on, on, and Row Percent is the one without a
  // tick.
  for (bool l : left) p.ticked.push_back(!l);
  return p;
}

// ---- Results grid -------------------------------------------------------------------------

void Canvas6_Paint(ui::Graphics& g) {
  if (!ui::IsDarkMode()) return;
  g.ClearRect(0, 0, g.Width(), g.Height());
  Fill(g, kDarkGrey);
}

// In light appearance a selected row is gold. In dark appearance the grey laid over it hides that
// gold, and ExploreListbox_TextColor marks the selection with gold text instead.
bool ExploreListbox_CellBackgroundPaint(ui::Graphics& g, int row) {
  Fill(g, kWhite);
  if (ExploreListbox.Selected(row)) Fill(g, kGold);
  if (ui::IsDarkMode()) {
    g.ClearRect(0, 0, g.Width(), g.Height());
    Fill(g, kDarkGrey);
    // Once on, the border stays for the rest of the run.
    if (!ExploreListbox.HasBorder()) ExploreListbox.SetHasBorder(true);
  }
  return true;
}

ui::Color ExploreListbox_TextColor(int row) {
  if (!ui::IsDarkMode()) return kDarkGrey;
  return ExploreListbox.Selected(row) ? kGold : kWhite;
}

bool ExploreListbox_CellClick(int row) {
  // Row 0 and the -1 of no selection have no chart, and the lists below keep their selection.
  if (row < 1) return false;
  ShowRowChart(row);
  for (ui::ListBox* l : {&VarList, &DVList, &CtlVar, &IVList}) Deselect(*l);
  return false;
}

// Moving through the rows by keyboard ends in the same handler as a click, so both show the same
// chart.
void ExploreListbox_KeyUp() {
  const int row = ExploreListbox.ListIndex();
  if (row >= 1) ExploreListbox_CellClick(row);
}

std::vector<std::string> ExploreListbox_ContextItems() { return {"Copy", "Explore Font Style", "-", "Print"}; }

// An item is available only while its routine is set. The separator and unknown names fall through
// to false.
bool ExploreListbox_ContextItemEnabled(const std::string& item) {
  if (item == "Copy") return static_cast<bool>(Routines.ExploreCopySel);
  if (item == "Explore Font Style") return static_cast<bool>(Routines.ShowFonts);
  if (item == "Print") return static_cast<bool>(Routines.ExplorePrintReport);
  return false;
}

bool ExploreListbox_ContextualMenuAction(const std::string& item) {
  // The menu action repeats the test because the calls below use the routines without checking
  // them. An unavailable item ends here and still returns true.
  if (!ExploreListbox_ContextItemEnabled(item)) return true;
  if (item == "Copy") Routines.ExploreCopySel();
  else if (item == "Explore Font Style") Routines.ShowFonts();
  else if (item == "Print") Routines.ExplorePrintReport(Stats1::StatProc);
  return true;
}

// ---- Options-panel toggle and drop zone ------------------------------------------------

void ExploreClick_Paint(ui::Graphics& g) {
  g.ClearRect(0, 0, g.Width(), g.Height());
  g.SetColor(ui::IsDarkMode() ? kGold : ui::Color{70, 70, 70});
  // With ExploreAll set the two lines meet at x 23 and form an arrowhead pointing right; otherwise
  // they meet at x 13 and it points left.
  if (Chart11::ExploreAll) {
    g.DrawLine(23, 20, 13, 10);
    g.DrawLine(23, 20, 13, 30);
  } else {
    g.DrawLine(13, 20, 23, 10);
    g.DrawLine(13, 20, 23, 30);
  }
}

void Canvas9_Paint(ui::Graphics& g) {
  if (!ui::IsDarkMode()) return;
  g.ClearRect(0, 0, g.Width(), g.Height());
  if (!Canvas16.Visible()) Canvas16.SetVisible(true);
}

// Handles drops on the page's larger areas, which work only while ExploreAll is set and no
// procedure is busy. The zone argument marks the one that refuses drops for code 13 and that also
// sets the role mark.
void ExploreZone_DropObject(bool zone) {
  if (!Chart11::ExploreAll || Busy()) return;
  if (zone && Stats1::StatProc == 13) return;
  // A single variable is replaced by the drop, while a list of two or more is kept and added to.
  if (DVList.ListCount() == 1) DVList.DeleteAllRows();
  if (Stats1::DVListIndex == -1) {
    DVList.BeginUpdate();
    for (int r = 0; r < VarList.ListCount(); ++r) {
      if (!VarList.Selected(r)) continue;
      Stats1::VarName2 = VarList.Cell(r, 0);
      if (zone) VarList.SetCell(r, 2, "1");
      DVList.AddRow({VarList.Cell(r, 0), VarList.Cell(r, 1)});
    }
    DVList.EndUpdate();
  }
  HelpMsg.SetVisible(false);
  Run();
}

// ---- Slots ----------------------------------------------------------------------------

void ExploreDVList_DropObject() {
  if (Busy()) return;
  TakeY();
  // TakeY has already updated the roles, so this test sees the new variable. If the other role is
  // still missing, the drop just waits in its slot.
  if (RunAfterY(Stats1::StatProc)) Run();
}

void ExploreIVList_DropObject() {
  if (Busy()) return;
  TakeX();
  if (RunAfterX(Stats1::StatProc)) Run();
}

void ExploreClick1_Action() {
  if (Busy()) return;
  const double code = Stats1::StatProc;
  // Read before TakeY, which empties the slot, so that the old name can be shown again if nothing
  // was selected.
  const std::string saved = FirstCell(ExploreDVList);
  // The limit message has already been shown, so neither a second message nor a run follows.
  if (TakeY() == YResult::LimitReached) return;
  // Code 9 may go on without a Y variable and gets no message.
  if (!YSet(code) && code != 9) {
    Tools1::MessageBox(kHelpTitle, "No variable has been selected for analysis.");
    ExploreDVList.DeleteAllRows();
    ExploreDVList.AddRow(saved);
    return;
  }
  if (RunAfterY(code)) Run();
}

void ExploreClick2_Action() {
  if (Busy()) return;
  const double code = Stats1::StatProc;
  const std::string saved = FirstCell(ExploreIVList);
  TakeX();
  if (!XSet(code)) {
    Tools1::MessageBox(kHelpTitle, "No independent variable has been selected for analysis.");
    // TakeX does not empty the slot for codes 7 and 8, so a row still there is left as it is. For
    // the other codes, or when the slot is empty, the saved name is put back.
    if (!Is(code, {7, 8}) || ExploreIVList.ListCount() == 0) {
      ExploreIVList.DeleteAllRows();
      ExploreIVList.AddRow(saved);
    }
    return;
  }
  if (RunAfterX(code)) Run();
}

void ResetStats_Action() {
  if (Busy()) return;
  // Cleared here because the pair codes keep their variables in these two numbers and not in the
  // role lists.
  Tools1::ExpDCY = Tools1::ExpDCX = 0;
  // Code 11 has a reset routine of its own; the rest share the second one.
  const auto& reset = Stats1::StatProc == 11 ? Routines.ExploreReset : Routines.ExploreReset2;
  if (reset) reset();
}

bool Slot_CellBackgroundPaint(ui::Graphics& g) {
  if (!ui::IsDarkMode()) return false;
  g.ClearRect(0, 0, g.Width(), g.Height());
  Fill(g, ui::Color{100, 100, 100});
  return false;
}

ui::Color Slot_TextColor() { return ui::IsDarkMode() ? kWhite : ui::Color{99, 97, 97}; }

// ---- Chart canvases --------------------------------------------------------------------

bool GraphCanvasOffered() { return static_cast<bool>(Routines.ShowWindow5); }
bool PreviewOffered() { return static_cast<bool>(Routines.ShowWindow51); }

// The chart window gets its setup from the current procedure and the chart settings at the moment
// of the press.
void GraphCanvas_MouseDown() {
  if (!Routines.ShowWindow5) return;
  Routines.ShowWindow5(Window5Setup(Stats1::StatProc, Chart11::ChartPercent, Chart11::ChartCustomBar3D,
                                    Chart11::ChartCustomBarChisel, TranslationStatTerms::StatCount("")));
}

namespace {
// Shared by the canvas and the Preview button, which differ only in whether the window may be
// maximized on a smaller screen. An X variable in the role list counts as charting by variable,
// which turns the data colour item off for kinds 1 and 3.
void OpenWindow51(bool canvasPress) {
  if (!Routines.ShowWindow51) return;
  Routines.ShowWindow51(Window51Setup(ChartsModule::ChartProc, ChartsModule::CMChartPercent,
                                      Chart11::ChartCustomBar3D, Chart11::ChartCustomBarChisel,
                                      IVList.ListCount() > 0, canvasPress));
  // Runs after the window has been asked for, and not at all when no window routine is set.
  if (Routines.RunChart2) Routines.RunChart2();
}
}  // namespace

void GraphCanvas3_MouseDown() { OpenWindow51(true); }
void Preview_Action() { OpenWindow51(false); }

void Canvas8_Paint(ui::Graphics& g) { Fill(g, ui::Color{220, 220, 210}); }

// ---- Options panel ----------------------------------------------------------------------

void StatOptions_Paint(ui::Graphics& g) {
  const double w = g.Width(), h = g.Height();
  // The coloured band, starting 30 above the lower edge, appears only while PairedLabel is
  // visible.
  const bool band = PairedLabel.Visible();
  if (ui::IsDarkMode()) {
    g.ClearRect(0, 0, w, h);
    Fill(g, kDarkGrey);
    if (band) {
      g.SetColor(ui::Color{70, 70, 70});
      g.FillRect(1, h - 30, w - 2, h - 2);
    }
    return;
  }
  // The whole panel is filled with the darker grey first; the lighter fill starts one unit in,
  // which leaves the darker one as a thin frame.
  Fill(g, ui::Color{180, 180, 180});
  g.SetColor(ui::Color{220, 220, 210});
  g.FillRect(1, 1, w - 2, h - 2);
  if (band) {
    g.SetColor(ui::Color{240, 230, 140});
    g.FillRect(1, h - 30, w - 2, h - 2);
  }
}

void CheckBox3_Action() { Multivariate::OriginFromNoConstant(); }

// Sets both buttons and the flag together, so they agree whichever way the handler is called.
// RadioOp2_Action is its mirror.
void RadioOp1_Action() {
  Stats1::ExploreCorrelation = true;
  RadioOp1.SetValue(true);
  RadioOp2.SetValue(false);
}

void RadioOp2_Action() {
  Stats1::ExploreCorrelation = false;
  RadioOp1.SetValue(false);
  RadioOp2.SetValue(true);
}

// Returns true for the Return key without doing anything else, while in OpBox2 the same key also
// starts the random run.
bool OpBox1_KeyDown(bool returnKey) { return returnKey; }

bool OpBox2_KeyDown(bool returnKey) {
  if (!returnKey) return false;
  Stats1::RunRandom_Action();
  return true;
}

void RunRandom_Action() {
  // An active chart comes first: its forecast options open whatever the procedure code is, and
  // nothing else runs even when that routine is not set.
  if (Tools1::ChartOn) {
    if (Routines.ShowForecastOptions) Routines.ShowForecastOptions();
    return;
  }
  const double code = Stats1::StatProc;
  if (code == 3 || code == 13) OpenOptions2(code);
  else if (code == 9 || code == 10) Stats1::RunRandom_Action();
}

// Has to run again after a change of appearance or of ExploreAll, since it reads both just once
// per call.
void ExplorePage_Open() {
  // Either appearance: light takes back the colours and places the page is designed
  // with, so a switch while the program runs leaves nothing of the other one behind.
  const bool dark = ui::IsDarkMode();
  PairedLabel.SetTextColor(dark ? kWhite : ui::Color{46, 46, 46});
  HelpMsg.SetTextColor(dark ? kWhite : ui::Color{76, 76, 76});
  Rectangle2.SetFillColor(dark ? ui::Color{100, 100, 100} : kWhite);
  Rectangle2.SetBorderWidth(dark ? 0 : 1);
  Rectangle3.SetFillColor(dark ? ui::Color{0, 0, 0} : kWhite);
  Rectangle3.SetBorderWidth(dark ? 0 : 1);
  StatOptions.SetLeft(dark ? 163 : 162);
  // The dividers beside the options panel and across the SumStats page, shown in dark only.
  const ui::Color divider{100, 100, 100};
  // The lines take their length from the tab panel's size at the time of this call.
  Line3.SetPoints(163, 38, 163, TabPanel1.Height());
  Line2.SetPoints(325, 38, 325, TabPanel1.Height());
  Line4.SetPoints(0, 92, TabPanel1.Width(), 92);
  for (ui::Line* l : {&Line2, &Line3, &Line4}) l->SetLineColor(divider);
  // The second divider also depends on ExploreAll and stays hidden while that is set, even in dark
  // appearance.
  Line2.SetVisible(dark && !Chart11::ExploreAll);
  Line3.SetVisible(dark);
  Line4.SetVisible(dark);
}

}  // namespace MainWindow

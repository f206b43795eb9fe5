#include "ExploreTestSupport.h"
#include "mainwindow/controller/MainWindowCore.h"

#include "mainwindow/controller/ExploreHandlers.h"
#include "output/ExploreStore.h"
#include "pages/ExploreOptions.h"

using namespace MainWindow;

namespace {

using V = std::vector<std::string>;

class ExploreHandlersTest : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    LoadData({{"A", {"1", "2"}}, {"B", {"3", "4"}}, {"C", {"5", "6"}}, {"D", {"7", "8"}}});
    Routines.RunProc = [this] {
      runs.push_back(Text::NumStr(Stats1::DVListCount) + "/" + Text::NumStr(Stats1::IVListCount));
    };
    Chart11::ExploreAll = true;
  }
  void Code(double code, const std::string& yCaption, const std::string& xCaption) {
    Stats1::StatProc = code;
    ExploreDVList.DeleteAllRows();
    ExploreIVList.DeleteAllRows();
    ExploreDVList.AddRow(yCaption);
    ExploreIVList.AddRow(xCaption);
  }
  static V Slot(const ui::ListBox& l) {
    V out;
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.Cell(i, 0));
    return out;
  }
  static std::string Marks() {
    std::string s;
    for (int r = 0; r < VarList.ListCount(); ++r) s += VarList.Cell(r, 2).empty() ? "." : VarList.Cell(r, 2);
    return s;
  }
  V runs;
};

}  // namespace

TEST_F(ExploreHandlersTest, SlotDropsPerProcedureCode) {
  struct Step {
    char slot;  // 'Y' or 'X'
    std::vector<int> picked;
  };
  struct Case {
    double code;
    std::vector<Step> steps;
    V dv, iv, ySlot, xSlot, runs;
    std::string marks;
  } cases[] = {
      // Frequencies runs without an X variable.
      {1, {{'Y', {1}}}, {"B:2"}, {}, {"B"}, {"x"}, {"1/0"}, ".1.."},
      // Crosstabulation waits for its X variable, then runs.
      {3, {{'Y', {0}}, {'X', {2}}}, {"A:1"}, {"C:3"}, {"A"}, {"C"}, {"1/1"}, "1.2."},
      // Descriptives: several rows each become a row of the list and of the slot.
      {2, {{'Y', {0, 3}}}, {"A:1", "D:4"}, {}, {"A", "D"}, {"x"}, {"2/0"}, "1..1"},
      // Regression: the X slot collects the model in one row; a new Y keeps it.
      {7,
       {{'X', {0}}, {'X', {1}}, {'X', {0}}, {'Y', {2}}, {'Y', {3}}},
       {"D:4"},
       {"A:1", "B:2", "A:1"},
       {"D"},
       {"A + B + A"},
       {"1/3", "1/3"},
       "2211"},
      // Pearson pair: the slots keep the pair, the role lists stay empty and their counts 0.
      {6, {{'X', {1}}, {'Y', {2}}}, {}, {}, {"C"}, {"B"}, {"0/0"}, ".21."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    RoleReset();
    ClearRoleMarks();
    runs.clear();
    Code(c.code, "y", "x");
    for (const auto& s : c.steps) {
      PickVars(s.picked);
      if (s.slot == 'Y') ExploreDVList_DropObject();
      else ExploreIVList_DropObject();
    }
    EXPECT_EQ(Rows(DVList), c.dv);
    EXPECT_EQ(Rows(IVList), c.iv);
    EXPECT_EQ(Slot(ExploreDVList), c.ySlot);
    EXPECT_EQ(Slot(ExploreIVList), c.xSlot);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(Stats1::DVListCount, DVList.ListCount());
    EXPECT_EQ(Stats1::IVListCount, IVList.ListCount());
  }
  // The pair of code 6 is the columns of the two slots.
  EXPECT_EQ(Tools1::ExpDCY, 3);
  EXPECT_EQ(Tools1::ExpDCX, 2);
}

TEST_F(ExploreHandlersTest, ListVariablesStopsAtTenVariables) {
  std::vector<std::pair<std::string, std::vector<std::string>>> vars;
  for (int i = 1; i <= 12; ++i) vars.push_back({"v" + std::to_string(i), {"1"}});
  LoadData(vars);
  Code(11, "Variables", "");
  for (int i = 0; i < 9; ++i) DVList.AddRow({"v" + std::to_string(i + 1), Text::NumStr(i + 1.0)});
  // Two more selected: the tenth is taken, then the limit message; the run covers 10.
  PickVars({9, 10});
  ExploreDVList_DropObject();
  EXPECT_EQ(DVList.ListCount(), 10);
  EXPECT_EQ(Slot(ExploreDVList), V{"v10"});
  EXPECT_EQ(Messages(), V{"Procedure Help|The List Variables procedure is limited to 10 variables."});
  EXPECT_EQ(runs, V{"10/0"});
  // With 10 held a drop shows the message at once, leaves the slot empty and still runs;
  // the "+" button shows it and ends without a run.
  notices->shown.clear();
  ExploreDVList_DropObject();
  EXPECT_EQ(Slot(ExploreDVList), V{});
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(runs.size(), 2u);
  ExploreClick1_Action();
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_EQ(DVList.ListCount(), 10);
}

TEST_F(ExploreHandlersTest, PlusButtonsSayWhenNothingIsTakenAndRestoreTheSlot) {
  // Code 3, nothing selected: the Y role is emptied, the slot shows its caption again.
  Code(3, "Row Variable", "Column Variable");
  DVList.AddRow({"A", "1"});
  VarList.SetListIndex(-1);
  ExploreClick1_Action();
  EXPECT_EQ(Messages(), V{"Procedure Help|No variable has been selected for analysis."});
  EXPECT_EQ(Slot(ExploreDVList), V{"Row Variable"});
  EXPECT_EQ(DVList.ListCount(), 0);
  ExploreClick2_Action();
  EXPECT_EQ(Messages().back(), "Procedure Help|No independent variable has been selected for analysis.");
  EXPECT_EQ(Slot(ExploreIVList), V{"Column Variable"});
  EXPECT_TRUE(runs.empty());
  // Code 7 with no model yet: the message, and the slot keeps its caption row.
  notices->shown.clear();
  Code(7, "Dependent Variable", "Independent Variable(s)");
  ExploreClick2_Action();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Slot(ExploreIVList), V{"Independent Variable(s)"});
  // Code 7 with A and B in the model and a Y variable: no message, the model runs again.
  notices->shown.clear();
  PickVars({0, 1});
  ExploreClick2_Action();
  PickVars({2});
  ExploreClick1_Action();
  VarList.SetListIndex(-1);
  ExploreClick2_Action();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(runs, (V{"1/2", "1/2"}));
  EXPECT_EQ(Slot(ExploreIVList), V{"A + B"});
}

TEST_F(ExploreHandlersTest, ResetPicksTheResetByCode) {
  V calls;
  Routines.ExploreReset = [&] { calls.push_back("listing"); };
  Routines.ExploreReset2 = [&] { calls.push_back("variables"); };
  Tools1::ExpDCY = 3;
  Stats1::StatProc = 11;
  ResetStats_Action();
  Stats1::StatProc = 4;
  ResetStats_Action();
  EXPECT_EQ(calls, (V{"listing", "variables"}));
  EXPECT_EQ(Tools1::ExpDCY, 0);
}

TEST_F(ExploreHandlersTest, DropZoneAndHelpLabel) {
  struct Case {
    bool exploreAll, zone;
    double code;
    V before;
    std::vector<int> picked;
    V after;
    bool runs;
    std::string marks;
  } cases[] = {
      {false, true, 1, {"A:1"}, {1}, {"A:1"}, false, "...."},           // panel shown: nothing
      {true, true, 13, {"A:1"}, {1}, {"A:1"}, false, "...."},           // the zone refuses code 13
      {true, false, 13, {"A:1"}, {1}, {"B:2"}, true, "...."},           // the label takes it, no mark
      {true, true, 1, {"A:1"}, {1}, {"B:2"}, true, ".1.."},             // one variable is replaced
      {true, true, 1, {"A:1", "C:3"}, {1}, {"A:1", "C:3", "B:2"}, true, ".1.."},
      {true, true, 1, {"A:1", "C:3"}, {0}, {"A:1", "C:3", "A:1"}, true, "1..."},
      {true, true, 1, {}, {0, 1, 3}, {"A:1", "B:2", "D:4"}, true, "11.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " zone " << c.zone << " " << c.before.size());
    RoleReset();
    ClearRoleMarks();
    runs.clear();
    Chart11::ExploreAll = c.exploreAll;
    Stats1::StatProc = c.code;
    for (const auto& r : c.before) DVList.AddRow({r.substr(0, 1), r.substr(2)});
    PickVars(c.picked);
    HelpMsg.SetVisible(true);
    ExploreZone_DropObject(c.zone);
    EXPECT_EQ(Rows(DVList), c.after);
    EXPECT_EQ(runs.size(), c.runs ? 1u : 0u);
    EXPECT_EQ(HelpMsg.Visible(), !c.runs);
    EXPECT_EQ(Marks(), c.marks);
  }
}

TEST_F(ExploreHandlersTest, ChartWindowToolItemsByCodeAndFlags) {
  auto describe = [](const ChartWindowSetup& s) {
    std::string out;
    for (const auto& i : s.items) {
      out += std::to_string(i.index);
      if (i.enabled) out += *i.enabled ? "+" : "-";
      if (i.caption) out += "'" + *i.caption + "'/" + *i.helpTag;
      out += " ";
    }
    return out;
  };
  struct Case {
    double code;
    bool percent, bar3D, chisel;
    std::string items;
  } cases[] = {
      {1, false, true, false,
       "4- 10- 7+ 8+ 10'Percent'/Change Y Axis to percentages 7'Flat Bars'/Display flat bars "
       "8'Chisel Point'/Display chisel point bars "},
      {1, false, true, true,
       "4- 10- 7+ 8+ 10'Percent'/Change Y Axis to percentages 7'Flat Bars'/Display flat bars "
       "8'Undo Chisel'/Display flat bars "},
      {10, true, false, false,
       "4- 10+ 7- 8- 10'Count'/Change Y Axis to counts 7'3D Bars'/Add 3D to bars "
       "8'Chisel Point'/Display chisel point bars "},
      {6, true, false, false,
       "4+ 10- 7- 8- 10'Count'/Change Y Axis to counts 7'3D Bars'/Add 3D to bars "
       "8'Chisel Point'/Display chisel point bars "},
      {3, false, false, false,
       "4- 10- 7- 8- 10'Percent'/Change Y Axis to percentages 7'3D Bars'/Add 3D to bars "
       "8'Chisel Point'/Display chisel point bars "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(describe(Window5Setup(c.code, c.percent, c.bar3D, c.chisel, "Count")), c.items) << c.code;
  EXPECT_EQ(ProcChartOf(12), ProcChart::Roc);
  EXPECT_EQ(ProcChartOf(7), ProcChart::Histogram);

  // The chart builder's window, by kind: enabled states, then the ChartScale rule.
  auto states = [&](double kind, bool percent, bool byVar, bool press) {
    std::string out;
    for (const auto& i : Window51Setup(kind, percent, false, false, byVar, press).items)
      if (i.enabled) out += std::to_string(i.index) + (*i.enabled ? "+" : "-") + " ";
    return out;
  };
  struct Kind {
    double kind;
    bool percent, byVar, press;
    std::string states;
  } kinds[] = {
      {1, false, false, true, "10+ 4+ 5+ 8- 11- "},
      {1, true, true, true, "10+ 4+ 5- 8- 11+ "},
      {1, true, true, false, "10+ 4+ 5- 8- 11+ "},
      {2, true, false, true, "10+ 8- 11- "},
      {3, true, false, true, "10+ 4+ 5+ 11+ "},
      {4, false, false, false, "10+ 4+ 5- 7- 8- 11- "},
      {6, true, false, false, "10+ 4+ 5+ 7- 8- 11- "},
      {7, false, false, false, "10+ 4+ 5- 7- 8- 10- 11- "},
      {10, true, false, false, "10+ 4+ 5+ 7- 8- 10- 11- "},  // the scatter never shows the bars' editor
      {11, false, false, false, "10+ 11- "},
  };
  for (const auto& k : kinds) EXPECT_EQ(states(k.kind, k.percent, k.byVar, k.press), k.states) << k.kind;
  EXPECT_TRUE(Window51Setup(1, false, false, false, false, true).maximizeWhenScreenSmaller);
  EXPECT_FALSE(Window51Setup(1, false, false, false, false, false).maximizeWhenScreenSmaller);
  EXPECT_FALSE(ScreenTooSmall(800, 600, 800, 600));
  EXPECT_TRUE(ScreenTooSmall(799, 600, 800, 600));
  EXPECT_TRUE(ScreenTooSmall(800, 599, 800, 600));
}

TEST_F(ExploreHandlersTest, OptionsWindowPresetForCrosstabAndMeansByGroup) {
  auto p3 = Options2PresetFor(3);
  ASSERT_TRUE(p3);
  EXPECT_FALSE(p3->limited);
  EXPECT_EQ(p3->help, "Use the Limit option to reduce the cell contents in the crosstabulation output.");
  EXPECT_EQ(p3->defaultCaption, "Default Cell Contents");
  EXPECT_EQ(p3->captions, (V{"Count", "Row Percent", "Column Percent", "Total Percent"}));
  EXPECT_EQ(p3->ticked, (std::vector<bool>{true, true, true, true}));
  Tools1::OpR = true;
  Tools1::SuppressOut = true;
  p3 = Options2PresetFor(3);
  EXPECT_TRUE(p3->limited);
  EXPECT_EQ(p3->limitedCaption, "Limit Cell Contents:");
  EXPECT_EQ(p3->ticked, (std::vector<bool>{true, false, true, true}));
  Tools1::OpStd = true;
  const auto p13 = Options2PresetFor(13);
  ASSERT_TRUE(p13);
  EXPECT_EQ(p13->limitedCaption, "Limit and List Output by Category:");
  EXPECT_EQ(p13->captions, (V{"Count", "Sum", "Mean", "Median", "Standard Deviation"}));
  EXPECT_EQ(p13->ticked, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_FALSE(Options2PresetFor(5));

  // The action button: the forecast window in the charts view, Options2 for 3 and 13.
  V opened;
  Routines.ShowForecastOptions = [&] { opened.push_back("forecast"); };
  Routines.ShowOptions2 = [&](const Options2Preset& p) { opened.push_back(p.defaultCaption); };
  for (double code : {3.0, 13.0, 5.0}) {
    Stats1::StatProc = code;
    RunRandom_Action();
  }
  Tools1::ChartOn = true;
  RunRandom_Action();
  EXPECT_EQ(opened, (V{"Default Cell Contents", "Default Output", "forecast"}));
}

TEST_F(ExploreHandlersTest, ResultRowClicksKeysAndContextMenu) {
  V shown;
  Routines.ExploreDDisplay = [&](double r) { shown.push_back("D" + Text::NumStr(r)); };
  Routines.ExploreXYDisplay = [&](double r) { shown.push_back("XY" + Text::NumStr(r)); };
  Routines.ExploreOLSDisplay = [&](double r) { shown.push_back("OLS" + Text::NumStr(r)); };
  for (int i = 0; i < 5; ++i) ExploreListbox.AddRow({"row" + std::to_string(i)});
  DVList.AddRow({"A", "1"});
  DVList.SetSelected(0, true);
  PickVars({1});
  struct Case {
    double code;
    int row;
    const char* shown;
  } cases[] = {{2, 0, ""}, {2, 2, "D2"}, {10, 1, "D1"}, {6, 3, "XY3"}, {7, 4, "OLS4"}, {3, 1, ""}};
  for (const auto& c : cases) {
    shown.clear();
    PickVars({1});
    Stats1::StatProc = c.code;
    EXPECT_FALSE(ExploreListbox_CellClick(c.row));
    EXPECT_EQ(shown.empty() ? "" : shown[0], std::string(c.shown)) << c.code;
    // A click on a result row clears the variable lists' selections; the title row changes nothing.
    EXPECT_EQ(VarList.SelCount(), c.row >= 1 ? 0 : 1) << c.code;
  }
  EXPECT_EQ(DVList.SelCount(), 0);
  // A key release redraws the current row's chart; nothing without a selection.
  shown.clear();
  Stats1::StatProc = 6;
  ExploreListbox.SetListIndex(-1);
  ExploreListbox_KeyUp();
  ExploreListbox.SetListIndex(3);
  ExploreListbox_KeyUp();
  EXPECT_EQ(shown, V{"XY3"});

  // The menu: always four entries; each is offered when its routine is there.
  EXPECT_EQ(ExploreListbox_ContextItems(), (V{"Copy", "Explore Font Style", "-", "Print"}));
  EXPECT_FALSE(ExploreListbox_ContextItemEnabled("Explore Font Style"));
  V done;
  Routines.ExploreCopySel = [&] { done.push_back("copy"); };
  Routines.ShowFonts = [&] { done.push_back("fonts"); };
  Routines.ExplorePrintReport = [&](double code) { done.push_back("print " + Text::NumStr(code)); };
  for (const char* item : {"Copy", "Explore Font Style", "Print", "Other"}) EXPECT_TRUE(ExploreListbox_ContextualMenuAction(item));
  EXPECT_EQ(done, (V{"copy", "fonts", "print 6"}));
}

TEST_F(ExploreHandlersTest, RowWithoutStoredChartLeavesTheChart) {
  Explore::ResetProperties();
  auto& a = Chart11::CArray1;
  a.Redim(8, 3);
  a(0, 0) = std::string("kept");
  Chart11::ChartTitleX = "kept title";
  Explore::ExploreDDisplay(3);
  Explore::ExploreOLSDisplay(3);
  Explore::ExploreXYDisplay(3);
  EXPECT_EQ(Chart11::ChartTitleX, "kept title");
  EXPECT_EQ(std::get<std::string>(a(0, 0)), "kept");
}

TEST_F(ExploreHandlersTest, PanelControlsAndPainting) {
  // The radio pair follows the flag whichever button is clicked, however often.
  for (bool first : {true, false, false, true, true}) {
    if (first) RadioOp1_Action();
    else RadioOp2_Action();
    EXPECT_EQ(RadioOp1.Value(), Stats1::ExploreCorrelation);
    EXPECT_NE(RadioOp2.Value(), Stats1::ExploreCorrelation);
  }
  // No Constant counts for least-squares regression only.
  CheckBox3.SetValue(true);
  Stats1::StatProc = 5;
  CheckBox3_Action();
  EXPECT_EQ(Multivariate::Origin1, 1);
  Stats1::StatProc = 7;
  CheckBox3_Action();
  EXPECT_EQ(Multivariate::Origin1, 2);
  // Return is swallowed in both boxes; only the second starts a sampling procedure.
  EXPECT_TRUE(OpBox1_KeyDown(true));
  EXPECT_FALSE(OpBox1_KeyDown(false));
  Stats1::StatProc = 4;
  EXPECT_TRUE(OpBox2_KeyDown(true));
  EXPECT_FALSE(OpBox2_KeyDown(false));

  // Chevron: points right in the explore-all mode, left otherwise.
  ui::RecordingGraphics chevron(24, 51);
  Chart11::ExploreAll = true;
  ExploreClick_Paint(chevron);
  ASSERT_EQ(chevron.calls.size(), 3u);
  EXPECT_EQ(chevron.calls[1].args, (std::vector<double>{23, 20, 13, 10}));
  EXPECT_EQ(chevron.calls[1].color, (ui::Color{70, 70, 70}));
  // Options panel: frame, face and the khaki band while the paired label shows.
  ui::RecordingGraphics panel(162, 178);
  PairedLabel.SetVisible(true);
  StatOptions_Paint(panel);
  ASSERT_EQ(panel.calls.size(), 3u);
  EXPECT_EQ(panel.calls[2].color, (ui::Color{240, 230, 140}));
  EXPECT_EQ(panel.calls[2].args, (std::vector<double>{1, 148, 160, 176}));

  // Dark: selected rows gold text, others white; the grid's border goes on and stays.
  ExploreListbox.AddRow({"a"});
  ExploreListbox.AddRow({"b"});
  ExploreListbox.SetSelected(1, true);
  ExploreListbox.SetHasBorder(false);
  EXPECT_EQ(ExploreListbox_TextColor(1), (ui::Color{50, 50, 50}));
  ui::ForceDarkMode(true);
  ui::RecordingGraphics cell(100, 20);
  EXPECT_TRUE(ExploreListbox_CellBackgroundPaint(cell, 1));
  EXPECT_EQ(cell.calls.back().color, (ui::Color{50, 50, 50}));
  EXPECT_EQ(ExploreListbox_TextColor(1), (ui::Color{255, 215, 0}));
  EXPECT_EQ(ExploreListbox_TextColor(0), (ui::Color{255, 255, 255}));
  ui::ForceDarkMode(false);
  EXPECT_TRUE(ExploreListbox.HasBorder());
}

#include "calculators/StatCalc1.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Resources.h"
#include "calculators/CountEntry.h"
#include "charts/kit/Charts.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "stats/Distributions.h"
#include "texts/StatusTexts.h"
#include "ui/Services.h"

namespace StatCalc1 {

double SumIndex = 0;
double GridMax = 0;
std::vector<std::vector<std::string>> SumArray(1, std::vector<std::string>(1));
bool SumStatError = false;
std::string RunStatus;
bool DEnable = false;
bool SumDatachanged = false;
int SumProc = 0;
HistoryStore SumStatArray;
TTable TCVArray{};
std::string TOut;

namespace {

const std::string kEmpty;

std::array<Routine, CalculatorCount> calculators;
std::array<Routine, ToolCount> tools;

int Whole(double v) { return static_cast<int>(Text::TruncIndex(v)); }

// A count or record number read from its text: the whole part, 0 when not a number.
int TextNumber(const std::string& s) {
  double v = 0;
  if (!Text::ParseNumber(Text::Trim(s), v)) return 0;
  if (!std::isfinite(v) || std::fabs(v) > 1e9) return 0;
  return Whole(v);
}

ui::RadioButton* EpiButton(int i) {
  ui::RadioButton* b[] = {&MainWindow::EpiButton1, &MainWindow::EpiButton2, &MainWindow::EpiButton3,
                          &MainWindow::EpiButton4, &MainWindow::EpiButton5};
  return (i >= 0 && i < 5) ? b[i] : nullptr;
}

}  // namespace

void ResetProperties() {
  SumIndex = 0;
  GridMax = 0;
  SumArray.assign(1, std::vector<std::string>(1));
  SumStatError = false;
  RunStatus.clear();
  DEnable = false;
  SumDatachanged = false;
  SumProc = 0;
  for (auto& slot : SumStatArray)
    for (auto& field : slot)
      for (auto& rec : field) rec.clear();
  for (auto& row : TCVArray) row.fill(0);
  TOut.clear();
}

void RedimSumArray(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  SumArray.assign(static_cast<std::size_t>(rows) + 1, std::vector<std::string>(static_cast<std::size_t>(cols) + 1));
}

const std::string& SumArrayText(int row, int col) {
  if (row < 0 || col < 0 || row >= static_cast<int>(SumArray.size())) return kEmpty;
  const auto& r = SumArray[static_cast<std::size_t>(row)];
  return col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)] : kEmpty;
}

// ---- Dispatch ---------------------------------------------------------------------

void Install(int index, Routine routine) {
  if (index >= 0 && index < CalculatorCount) calculators[static_cast<std::size_t>(index)] = std::move(routine);
}
void InstallTool(int toolIndex, Routine routine) {
  if (toolIndex >= 0 && toolIndex < ToolCount) tools[static_cast<std::size_t>(toolIndex)] = std::move(routine);
}
bool Installed(int index) {
  if (index == 21) return std::any_of(tools.begin(), tools.end(), [](const Routine& r) { return bool(r); });
  return index >= 0 && index < CalculatorCount && bool(calculators[static_cast<std::size_t>(index)]);
}
void UninstallAll() {
  for (auto& r : calculators) r = nullptr;
  for (auto& r : tools) r = nullptr;
}

std::string StatusAborted() { return "Procedure aborted due to lack of complete data."; }

std::string StatusFor(int index) {
  if (index == 16) return TranslationMainWindow::MainLabelStatus22("");
  if (index == 20) return TranslationMainWindow::MainLabelStatus20("");
  return TranslationMainWindow::MainLabelStatus17("");
}

void SumCalc(double /*number*/) {
  const double read = SumIndex;
  const int index = (read >= 0 && read < CalculatorCount) ? Whole(read) : -1;
  // A routine that throws leaves the run flag as it was before the run.
  struct Guard {
    bool before = Stats1::ProcEnd;
    bool done = false;
    ~Guard() {
      if (!done) Stats1::ProcEnd = before;
    }
  } guard;
  Stats1::ProcEnd = true;
  SumStatError = false;
  RunStatus.clear();
  if (index == 21) {
    MgtSciTools::ToolOut.clear();
    const int tool = MgtSciTools::ToolIndex;
    if (tool >= 0 && tool < ToolCount && tools[static_cast<std::size_t>(tool)]) tools[static_cast<std::size_t>(tool)]();
  } else if (index >= 0 && calculators[static_cast<std::size_t>(index)]) {
    calculators[static_cast<std::size_t>(index)]();
  }
  SumStatSave();
  Stats1::ProcEnd = false;
  guard.done = true;
  MainWindow::Status1.SetText(SumStatError ? StatusAborted() : !RunStatus.empty() ? RunStatus : StatusFor(index));
}

// ---- Grid helpers -----------------------------------------------------------------

std::string Cell(int row, int col) { return Text::Trim(MainWindow::SumGrid.Cell(row, col)); }

bool CellNumber(int row, int col, double& out) {
  const std::optional<double> v = calc::UsableNumber(MainWindow::SumGrid.Cell(row, col), Stats1::DecimalChar());
  if (!v) return false;
  out = *v;
  return true;
}

double CellValue(int row, int col) {
  double v = 0;
  return CellNumber(row, col, v) ? v : 0;
}

void SetCell(int row, int col, const std::string& text) {
  auto& g = MainWindow::SumGrid;
  if (row < 0 || row >= g.ListCount() || col < 0 || col >= g.ColumnCount()) return;
  g.SetCell(row, col, text);
}

bool RowIncluded(int row) {
  auto& g = MainWindow::SumGrid;
  return !g.CellIsCheckBox(row, 0) || g.CellCheck(row, 0);
}

void ReadSumArray(int r0, int r1, int c0, int c1) {
  if (r0 < 0 || c0 < 0 || r1 < r0 || c1 < c0) return;
  if (static_cast<int>(SumArray.size()) <= r1) SumArray.resize(static_cast<std::size_t>(r1) + 1);
  for (auto& r : SumArray)
    if (static_cast<int>(r.size()) <= c1) r.resize(static_cast<std::size_t>(c1) + 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      SumArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = Cell(r, c);
}

void Refuse(const std::string& message, const std::string& title) {
  if (!message.empty()) ui::TheNotices().Message(title, message);
  SumStatError = true;
  Stats1::Error1 = true;
}

void ShowResult(const std::string& text) { MainWindow::SumOut2.SetText(text); }

void FileReport(const std::string& title, std::string text) {
  Stats1::Out1 = std::move(text);
  Tools1::LogOutput2(title);
}

void SetChartP(double p) {
  // A p that could not be computed leaves the bar empty (0 is "no result"): at 1 it would
  // read as "not significant".
  Charts::ChartP = std::isfinite(p) ? std::clamp(p, 0.0001, 1.0) : 0;
  MainWindow::ChartCanvas.Refresh();
}

void SetConfidenceBar(const std::string& estimate, const std::string& level, const std::string& lower,
                      const std::string& upper) {
  Charts::ChartArray1 = {estimate, level, lower, upper};
  MainWindow::ChartCanvas.Refresh();
}

int ConfidenceLevel() { return MainWindow::Slider1.Value(); }

int ChosenOption(int count) {
  for (int i = 0; i < std::min(count, 5); ++i)
    if (EpiButton(i)->Value()) return i;
  return -1;
}

std::string Localize(const std::string& text) {
  if (Stats1::DecimalChar() == '.') return text;
  std::string s = text;
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// ---- History ----------------------------------------------------------------------

int HistorySlot(double index, int current) {
  const int i = Whole(index);
  int base = -1, count = 0;
  if (i == 17) base = 22, count = 5;
  else if (i == 19) base = 27, count = 4;
  else if (i == 21) base = 31, count = 4;
  else return (i >= 0 && i <= 20) ? i : current;
  const int on = ChosenOption(count);
  return on < 0 ? current : base + on;
}

int SlotCount(int slot) {
  if (slot < 0 || slot > 34) return 0;
  return TextNumber(SumStatArray[static_cast<std::size_t>(slot)][3][0]);
}

int CounterNumber() { return TextNumber(MainWindow::CalcCounter.Text()); }

std::string GridText() {
  const auto& g = MainWindow::SumGrid;
  const int cols = g.ColumnCount();
  std::string out;
  for (int r = 0; r < g.ListCount(); ++r) {
    for (int c = 1; c < cols; ++c) {
      out += g.Cell(r, c);
      out += '\t';
    }
    // Rows that carry an inclusion box keep its mark after their cells.
    if (g.CellIsCheckBox(r, 0)) out += g.CellCheck(r, 0) ? "+\t" : "-\t";
    out += '\n';
  }
  return out;
}

void PutGridText(const std::string& text) {
  auto& g = MainWindow::SumGrid;
  const int cols = g.ColumnCount();
  const auto lines = Text::Split(text, "\n");
  g.BeginUpdate();
  for (int r = 1; r < g.ListCount(); ++r) {
    std::vector<std::string> fields;
    if (r < static_cast<int>(lines.size())) fields = Text::Split(lines[static_cast<std::size_t>(r)], "\t");
    for (int c = 1; c < cols; ++c)
      g.SetCell(r, c, c - 1 < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(c - 1)] : std::string());
    if (g.CellIsCheckBox(r, 0) && cols - 1 < static_cast<int>(fields.size())) {
      const std::string& mark = fields[static_cast<std::size_t>(cols - 1)];
      if (mark == "+" || mark == "-") g.SetCellCheck(r, 0, mark == "+");
    }
  }
  g.EndUpdate();
}

void SumStatSave() {
  if (SumStatError) return;
  SumProc = HistorySlot(SumIndex, SumProc);
  auto& slot = SumStatArray[static_cast<std::size_t>(SumProc)];
  const int n = TextNumber(slot[3][0]);
  int k = 1;
  if (n >= 1 && n <= 9) {
    k = n + 1;
  } else if (n == 10) {
    ui::TheNotices().Message("SumStats",
                             "The historical record for this SumStat procedure has reached the maximum of 10. "
                             "Click New to reset. This does not affect other procedures.");
    k = 10;
  }
  MainWindow::CalcCounter.SetText(std::to_string(k));
  slot[3][0] = std::to_string(k);
  slot[0][static_cast<std::size_t>(k)] = GridText();
  slot[1][static_cast<std::size_t>(k)] = MainWindow::SumOut2.Text();
  std::string chart;
  if (SumProc == 2 || SumProc == 3) {
    for (int i = 0; i < 4; ++i) {
      if (i < static_cast<int>(Charts::ChartArray1.size())) chart += Charts::ChartArray1[static_cast<std::size_t>(i)];
      chart += '\t';
    }
  } else {
    chart = Text::NumStr(Charts::ChartP);
  }
  slot[2][static_cast<std::size_t>(k)] = chart;
}

void SumStatRecover() {
  SumProc = HistorySlot(SumIndex, SumProc);
  const int count = SlotCount(SumProc);
  if (count < 1) return;
  const int k = CounterNumber();
  if (k < 1 || k > count || k > 10) return;
  const auto& slot = SumStatArray[static_cast<std::size_t>(SumProc)];
  PutGridText(slot[0][static_cast<std::size_t>(k)]);
  MainWindow::SumOut2.SetText(slot[1][static_cast<std::size_t>(k)]);
  const std::string& chart = slot[2][static_cast<std::size_t>(k)];
  if (SumProc == 2 || SumProc == 3) {
    Charts::ChartArray1 = Text::Split(chart, "\t");
    MainWindow::ChartCanvas.Refresh();
  } else if (SumProc == 16) {
    if (calculators[16]) calculators[16]();
    MainWindow::GraphCanvas2.Refresh();
  } else {
    double p = 0;
    Charts::ChartP = (Text::ParseNumber(chart, p) && std::isfinite(p)) ? p : 0;
    MainWindow::ChartCanvas.Refresh();
  }
}

void SumStatCounterReset() {
  SumProc = HistorySlot(SumIndex, SumProc);
  const std::string& count = SumStatArray[static_cast<std::size_t>(SumProc)][3][0];
  MainWindow::CalcCounter.SetText(count.empty() ? "0" : count);
}

void ClearSlotCount() {
  if (SumProc >= 0 && SumProc <= 34) SumStatArray[static_cast<std::size_t>(SumProc)][3][0].clear();
}

void ButtonR_Action() {
  const int count = SlotCount(SumProc);
  const int n = CounterNumber();
  if (n < count) MainWindow::CalcCounter.SetText(std::to_string(n + 1));
  SumStatRecover();
}

void ButtonL_Action() {
  const int count = SlotCount(SumProc);
  const int n = CounterNumber();
  if (n >= 2 && n <= count) MainWindow::CalcCounter.SetText(std::to_string(n - 1));
  SumStatRecover();
}

// ---- Entry rules ------------------------------------------------------------------

bool SelectCell(double colD, double rowD) {
  if (!std::isfinite(colD) || !std::isfinite(rowD)) return true;
  const double col = colD, row = rowD;
  if (col == 0) return true;
  if (!DEnable && row == 0) return true;
  if (row < 0 || col < 0) return true;
  auto in = [&](double r0, double r1, double c0, double c1) { return row >= r0 && row <= r1 && col >= c0 && col <= c1; };
  const double any = 1e18;
  switch (Whole(SumIndex)) {
    case 0: return !in(1, any, 1, 3);
    case 1: return !in(2, 4, 1, 1);
    case 2: return !in(2, 4, 1, 1);
    case 3: return !in(2, 3, 1, 1);
    case 4: return !in(1, any, 1, 3);
    case 5: return !in(2, 8, 1, 7);
    case 6: return !in(2, 4, 1, 1);
    case 7: return !in(2, 4, 1, 2);
    case 8: return !in(2, 5, 1, 1);
    case 9: return !in(2, 5, 1, 2);
    case 10: return !in(2, 5, 1, 6);
    case 11: return !in(2, 2, 1, 1);
    case 12: return !in(2, 3, 1, 1);
    case 13: return !in(2, 4, 1, 1);
    case 14: return !in(2, 3, 1, 1);
    case 15: return !in(4, 5, 1, 2);
    case 16: return !in(1, any, 1, 2);
    case 17: return !in(1, any, 1, 2);
    case 18: return !in(1, any, 1, 4);
    case 19:
      if (MainWindow::EpiButton2.Value() || MainWindow::EpiButton3.Value()) return !in(5, 6, 2, 3);
      if (MainWindow::EpiButton4.Value()) return !in(5, 7, 2, 2);
      return !in(5, 6, 1, 2);
    case 20: return !(in(0, any, 1, 2) || in(2, 3, 0, any));
    default: return false;
  }
}

void CellBorder2(double row, double firstCol, double lastCol) {
  auto& g = MainWindow::SumGrid;
  const int r = Whole(row), c0 = Whole(firstCol), c1 = Whole(lastCol);
  for (int c = c0; c <= c1 && c < g.ColumnCount() + 64; ++c) g.SetCellBorderBottom(r, c, ui::Border::ThinSolid);
}

void CellBorder1(double row, double lastCol) { CellBorder2(row, 0, lastCol); }

// ---- Critical values --------------------------------------------------------------

double ZCV(double alpha) {
  if (std::isnan(alpha)) return 0;
  alpha = std::clamp(alpha, 1e-300, 1.0);
  const double z = Distributions::zCritical(alpha);
  return std::isfinite(z) ? z : 0;
}

bool ParseTTable(const std::string& text, char decimalSep, TTable& table) {
  const auto pieces = Text::Split(text, "X");
  for (int r = 1; r <= 200; ++r) {
    if (r >= static_cast<int>(pieces.size())) return false;
    const auto fields = Text::Split(pieces[static_cast<std::size_t>(r)], "\t");
    for (int j = 1; j <= 20; ++j) {
      if (j >= static_cast<int>(fields.size())) return false;
      double v = 0;
      std::string f = Text::Trim(fields[static_cast<std::size_t>(j)]);
      if (decimalSep == ',') std::replace(f.begin(), f.end(), '.', ',');
      if (!Text::ParseNumber(f, v, decimalSep) || !std::isfinite(v) || !(v > 0) || v > 1e6) return false;
      table[static_cast<std::size_t>(r)][static_cast<std::size_t>(j)] = v;
    }
  }
  return true;
}

std::string MakeTTableText() {
  std::string out;
  char buf[400];
  for (int df = 1; df <= 200; ++df) {
    out += "X" + std::to_string(df);
    for (int j = 1; j <= 20; ++j) {
      // "." whatever the C library's locale.
      const auto written =
          std::to_chars(buf, buf + sizeof buf, Distributions::tCritical((21 - j) / 100.0, df), std::chars_format::fixed, 6);
      out += '\t';
      out.append(buf, written.ptr);
    }
    out += "\n";
  }
  return out;
}

namespace {
bool tableLoaded = false;
bool tableWarned = false;
}

bool TCVConfig() {
  TTable t{};
  tableLoaded = ParseTTable(Resources::TcvTable(), Stats1::DecimalChar(), t);
  tableWarned = false;
  if (tableLoaded) TCVArray = t;
  else
    for (auto& row : TCVArray) row.fill(0);
  return tableLoaded;
}

double TCVStatCalc(double alpha, double df) {
  if (!std::isfinite(alpha) || !std::isfinite(df) || !(df >= 1) || !(alpha > 0) || !(alpha < 1)) {
    const double t = Distributions::tCritical(std::clamp(std::isnan(alpha) ? 0.05 : alpha, 1e-300, 0.999999),
                                        std::isnan(df) || df < 1 ? 1 : df);
    return std::isfinite(t) ? t : 0;
  }
  const double jd = std::round(21 - 100 * alpha);
  const bool onGrid = std::fabs(jd - (21 - 100 * alpha)) < 1e-6 && jd >= 1 && jd <= 20;
  if (df <= 200 && onGrid) {
    const double v = TCVArray[static_cast<std::size_t>(Whole(df))][static_cast<std::size_t>(jd)];
    if (v > 0) return v;
    // The first value the table should have given: say once that it is missing.
    if (!tableWarned) {
      tableWarned = true;
      ui::TheNotices().Message("SumStats",
                               "The table of t critical values (TcvTable.txt) is missing or damaged. "
                               "Critical values of t will be computed instead.");
    }
  }
  // Beyond the table, or a level or row it lacks: the quantile itself.
  const double t = Distributions::tCritical(alpha, df <= 200 ? std::floor(df) : df);
  return std::isfinite(t) ? t : 0;
}

}  // namespace StatCalc1

namespace MgtSciTools {
int ToolIndex = 0;
std::string ToolOut;
bool CPIBaseEdit = false, CPICompEdit = false;
std::string ToolsExampleOut;
void ResetProperties() {
  ToolIndex = 0;
  ToolOut.clear();
  CPIBaseEdit = CPICompEdit = false;
  ToolsExampleOut.clear();
}
}  // namespace MgtSciTools

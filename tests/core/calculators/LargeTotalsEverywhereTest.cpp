// Every procedure code, the chart builder's kinds (the forecast among them), the banner
// table and every calculator on data whose totals reach a million and more, under the
// decimal point and under the decimal comma: no text the user reads (report, log entry,
// result grid and its headings, status line, figures beside a chart, drawn chart texts,
// messages) writes a whole number in exponent form.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "base/Resources.h"
#include "calculators/CalcBars.h"
#include "calculators/CalcLayouts.h"
#include "calculators/CountCalcRoutines.h"
#include "calculators/MgtSciTools.h"
#include "calculators/SummaryCalcRoutines.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreFields.h"
#include "pages/SumStatsControls.h"
#include "procedures/ApplyOptions.h"
#include "tables/BannerTable.h"
#include "ui/Graphics.h"

namespace {

// The numbers of a text written in exponent form whose value is a whole number below
// 1e15 ("1e+06", "2,5E+05"); a fraction such as a tiny p ("3.2e-12") may keep its
// exponent.
std::vector<std::string> WholeExponents(const std::string& text) {
  // Works outward from an "e": a digit must stand before it and, past an optional sign, another
  // behind it; the start is then found by walking left. In "(2e+05, 1e+05)" the walk stops at the
  // bracket and at the blank, so the two numbers come out apart.
  std::vector<std::string> found;
  // False past the end of the text, so the scans below may run up to a number that closes it.
  auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  for (std::size_t e = 1; e < text.size(); ++e) {
    if ((text[e] != 'e' && text[e] != 'E') || !digit(e - 1)) continue;
    std::size_t end = e + 1;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    if (!digit(end)) continue;
    while (digit(end)) ++end;
    // Points and commas are walked over like digits, so "2.5E+06" and "1,5E+05" are collected
    // whole.
    std::size_t begin = e;
    while (begin > 0 && (digit(begin - 1) || text[begin - 1] == '.' || text[begin - 1] == ',')) --begin;
    std::string number = text.substr(begin, end - begin);
    // from_chars takes a point as the decimal sign whatever the locale, so a comma is turned into
    // one in this copy; the text handed back stays as shown.
    for (char& c : number)
      if (c == ',') c = '.';
    double v = 0;
    const auto r = std::from_chars(number.data() + (number[0] == '.' ? 1 : 0), number.data() + number.size(), v);
    // On a value out of range v stays 0, which would pass as a whole number, hence the test of the
    // error code. 1.25e+00 differs from its truncation and is left out; 1e15 fails the last bound.
    if (r.ec == std::errc() && std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
      found.push_back(text.substr(begin, end - begin));
  }
  return found;
}

// Runs procedures, charts and calculators one after another and gathers the texts each leaves
// behind into one string, which is then scanned for whole numbers in exponent form. The state is
// global, so each run first sets its own data, weight and options and empties the stores that are
// read afterwards.
class LargeTotalsEverywhere : public AllProceduresFixture {
 protected:
  void SetUp() override {
    AllProceduresFixture::SetUp();
    ChartsModule::MainWindowOpened();
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  }
  // Undoes this class's own settings before the base class takes down the rest.
  void TearDown() override {
    Resources::ResetProperties();
    Stats1::DCW = 0;
    AllProceduresFixture::TearDown();
  }

  // Sixteen cases: measures in millions, group codes of 100,000 and more, a 0/1 outcome,
  // a text variable, weights that sum to 2,800,000 and a 0/1 screening result.
  void Load() {
    // The order of the variables matters: the runs below name them by column, from 1 for income to
    // 8 for screen. Column 6 serves as the weight and column 3 as the control.
    LoadData({{"income", {"1200000", "3500000", "2100000", "5800000", "6400000", "1000000", "11200000", "4300000",
                          "5200000", "7000000", "16500000", "2500000", "3000000", "9100000", "1500000", "8000000"}},
              {"price", {"1500000", "2250000", "1750000", "3500000", "2000000", "4125000", "2500000", "3000000",
                         "1250000", "2750000", "5500000", "4500000", "2000000", "3100000", "1400000", "6000000"}},
              {"region", {"100000", "200000", "300000", "100000", "200000", "300000", "100000", "200000", "300000",
                          "100000", "200000", "300000", "100000", "200000", "300000", "100000"}},
              {"bin", {"0", "1", "0", "0", "1", "0", "1", "1", "0", "1", "1", "0", "1", "0", "1", "0"}},
              {"town", {"Lyon", "Nice", "Lyon", "Metz", "Nice", "Lyon", "Metz", "Nice", "Lyon", "Nice", "Metz", "Lyon",
                        "Nice", "Metz", "Lyon", "Nice"}},
              {"w", {"100000", "200000", "150000", "250000", "100000", "200000", "150000", "250000", "100000",
                     "200000", "150000", "250000", "100000", "200000", "150000", "250000"}},
              {"later", {"1300000", "3700000", "2000000", "6100000", "6900000", "1200000", "11000000", "4800000",
                         "5900000", "7300000", "17000000", "2600000", "3400000", "9000000", "1900000", "8800000"}},
              {"screen", {"0", "1", "1", "0", "1", "0", "1", "0", "0", "1", "1", "0", "1", "1", "1", "0"}}});
    Stats1::Count1 = 16;
  }

  // A million cases of the same variables, built straight into a table.
  static void LoadMillion() {
    constexpr std::int64_t n = 1000000;
    const char* names[] = {"income", "price", "region", "bin", "town", "w", "later", "screen"};
    // The cases fill rows 16 to 1,000,015, so the table needs 15 rows beyond the number of cases.
    Stats1::DataTable t(15 + n, 8);
    for (std::int64_t c = 0; c < 8; ++c) t.Set(Stats1::kNameRow, c + 1, names[c]);
    const char* towns[] = {"Lyon", "Nice", "Metz"};
    for (std::int64_t i = 0; i < n; ++i) {
      const std::int64_t r = 16 + i;
      // The remainder is taken before the last multiplication, so incomes run from 1,000,000 to
      // 1,999,000 in steps of 1,000. For i = 1, 7919 leaves 919 and the income is 1,919,000.
      t.Set(r, 1, std::to_string(1000000 + (i * 7919) % 1000 * 1000));
      // Prices run from 2,000,000 to 2,499,500 in steps of 500: i = 1 leaves 729, which gives
      // 2,364,500.
      t.Set(r, 2, std::to_string(2000000 + (i * 104729) % 1000 * 500));
      t.Set(r, 3, std::to_string(100000 * (1 + i % 3)));
      // Three cases in seven are 1. Seven and three share no factor, so both outcomes occur in all
      // three regions.
      t.Set(r, 4, i % 7 < 3 ? "1" : "0");
      t.Set(r, 5, towns[i % 3]);
      t.Set(r, 6, "1");
      // The income plus 0 to 4,000, so the paired differences vary instead of being constant: i =
      // 6 has income 1,514,000 and a later value of 1,515,000.
      t.Set(r, 7, std::to_string(1000000 + (i * 7919) % 1000 * 1000 + (i % 5) * 1000));
      t.Set(r, 8, i % 11 < 5 ? "1" : "0");
    }
    Stats1::InstallDataSet(std::move(t), n, 8);
  }

  // Takes the messages and empties the list, so that a run is judged by its own messages and not
  // by those of the run before.
  std::string Drained() {
    std::string m;
    for (const auto& s : notices->shown) m += s.title + ": " + s.text + "\n";
    notices->shown.clear();
    return m;
  }

  // The report and every log entry filed since the log was emptied.
  static std::string Filed() {
    std::string t = Stats1::Out1.str() + "\n--- log\n";
    for (std::size_t i = 0; i < static_cast<std::size_t>(Stats1::LogListCount); ++i) t += Stats1::LogArray[i].str() + "\n";
    return t;
  }

  // A null picture gives an empty text, so a run without a chart needs no special case.
  static std::string Drawn(const ui::Picture* p) {
    std::string t;
    if (p)
      for (const std::string& s : p->Texts()) t += s + "\n";
    return t;
  }

  // What a procedure run leaves for the user to read.
  std::string ExploreOutputs() {
    // The order matters at the end: the messages are drained after both charts are drawn, so a
    // message raised while drawing is caught as well.
    std::string out = Filed() + "--- grid\n";
    const ui::ListBox& grid = MainWindow::ExploreListbox;
    for (int c = 0; c < grid.ColumnCount(); ++c) out += grid.Heading(c) + "|";
    for (const auto& row : Grid())
      for (const auto& cell : row) out += cell + "|";
    out += "\n--- status\n" + MainWindow::Status1.Text() + "|" + MainWindow::Status2.Text() + "|" +
           MainWindow::Status3.Text() + "\n--- figures\n" + MainWindow::ExploreOut2.Text() + "|" +
           MainWindow::ExploreOut3.Text() + "\n--- chart\n";
    // The recorder stands in for the canvas and keeps the texts drawn on it, which can then be
    // read back.
    ui::RecordingGraphics g(601, 225);
    Chart11::GraphCanvas_Paint(g);
    for (const std::string& s : g.Texts()) out += s + "\n";
    // The enlarged chart is a temporary that lives until the end of this statement, long enough
    // for its raw pointer to be read.
    out += Drawn(Chart11::EnlargedChart(800, 600, true).get());
    return out + "--- messages\n" + Drained();
  }

  // The failure is not fatal, so the remaining runs still go ahead. The first number found is
  // named, followed by the whole text to locate it in.
  void ExpectNoWholeExponent(const std::string& what, const std::string& shown) {
    const std::vector<std::string> found = WholeExponents(shown);
    if (!found.empty()) ADD_FAILURE() << what << ": " << found.front() << "\n" << shown;
  }

  // Each code on the sixteen cases (unweighted, weighted, and for "All" values of the
  // group codes as control), or on a million cases (the listing and the samples left out).
  void RunProcedures(char sep, bool million) {
    Stats1::SetDecimalSep(std::string(1, sep));
    struct Proc {
      double code;
      std::vector<int> dv, iv;
    };
    // Procedure code, dependent columns, independent columns, in the numbering of the data set:
    // {8, {4}, {1, 2}} sets bin against income and price. Code 9 takes no variables.
    const Proc procs[] = {
        {1, {3, 5}, {}}, {2, {1, 2, 7}, {}}, {3, {4}, {3}},  {4, {1}, {4}},      {5, {1}, {3}},  {6, {1, 7}, {}},
        {7, {1}, {2, 7}}, {8, {4}, {1, 2}}, {9, {}, {}},   {10, {1}, {}},      {11, {1, 2, 3}, {}}, {12, {8}, {4}},
        {13, {1}, {3}},  {14, {1}, {2}},    {15, {1, 7}, {}}, {16, {1}, {4}}, {17, {1}, {4}}, {18, {1}, {3}},
        {19, {1}, {7}},  {20, {1}, {7}},
    };
    if (million) LoadMillion();  // once: the runs leave the cases as they are
    const char* passes[] = {"unweighted", "weighted", "control All", "a million cases"};
    // The million cases run as pass 3 alone; the sixteen cases go through passes 0 to 2.
    for (int pass = million ? 3 : 0; pass < (million ? 4 : 3); ++pass)
      for (const Proc& p : procs) {
        if (million && (p.code == 9 || p.code == 10 || p.code == 11)) continue;
        // The small data set is loaded afresh for each run, so no procedure sees what an earlier
        // one left in it.
        if (!million) Load();
        Stats1::RandomSeed = 7;
        // Assigned on every run, so the weight of pass 1 does not reach pass 2.
        Stats1::DCW = pass == 1 ? 6 : 0;
        MainWindow::ChooseOptions(p.code);
        MainWindow::ExploreFormat(p.code);
        if (p.code == 9 || p.code == 10) {
          MainWindow::OpBox1.SetText("5");
          MainWindow::OpBox2.SetText("20");
        }
        if (pass == 2) {
          Stats1::DCZ = 3;
          Stats1::DCZOp = Cases::ControlOp::All;
        }
        // From here to the answers below, the traces of the previous run are cleared; otherwise
        // its numbers would be reported under this code.
        ChartsModule::CreateChart = false;
        Stats1::ResetOutputProperties();
        MainWindow::ExploreListbox.DeleteAllRows();
        Explore::ResetStores();
        // Four answers of No are queued for questions the run may ask; assign also discards any
        // left over.
        notices->answers.assign(4, ui::Answer::No);
        Run(p.code, p.dv, p.iv);
        ExpectNoWholeExponent("code " + Text::NumStr(p.code) + ", " + passes[pass] + ", sep " + sep,
                              ExploreOutputs());
        // The control is switched off again because the next run sets it in pass 2 alone.
        Stats1::DCZ = 0;
        Stats1::DCZOp = Cases::ControlOp::Empty;
      }
  }

  void RunCharts(char sep) {
    Stats1::SetDecimalSep(std::string(1, sep));
    for (int weighted = 0; weighted <= 1; ++weighted)
      for (double kind = 1; kind <= 10; ++kind) {
        Load();
        Stats1::DCW = weighted ? 6 : 0;
        MainWindow::DVList.DeleteAllRows();
        MainWindow::IVList.DeleteAllRows();
        // Kinds 1 to 5 chart the group codes of region, the higher kinds the amounts of income.
        const bool counts = kind <= 5;
        // A list row holds the variable's name and its column number as text. The second list
        // stays empty for kinds 1, 3, 4, 5 and 6.
        MainWindow::DVList.AddRow({counts ? "region" : "income", counts ? "3" : "1", ""});
        if (kind == 2) MainWindow::IVList.AddRow({"bin", "4", ""});
        if (kind == 7 || kind == 8) MainWindow::IVList.AddRow({"region", "3", ""});
        if (kind >= 9) MainWindow::IVList.AddRow({"price", "2", ""});
        Chart11::DataPoints = true;
        Stats1::ResetOutputProperties();
        // The kind must be chosen before the chart is run, since RunChart takes no argument.
        ChartsModule::ChartProc = kind;
        ChartsModule::RunChart();
        ExpectNoWholeExponent("chart kind " + Text::NumStr(kind) + (weighted ? " weighted" : "") + " sep " + sep,
                              Drawn(ChartsModule::PreviewPicture.get()) + "--- report\n" + Filed() +
                                  "\n--- status\n" + MainWindow::Status1.Text() + "\n--- messages\n" + Drained());
      }
    Stats1::DCW = 0;
  }

  // Cells of a calculator's page: (row, column, text), typed over its example.
  struct Cell {
    int row, col;
    const char* text;
  };
  struct Calc {
    int index;
    int option;  // the option button chosen (-1: none)
    std::vector<Cell> cells;
  };

  // Reads the places where a calculator writes: short result, report and log, grid cells, status
  // line, the two canvases and the messages. The messages again come last, after the painting.
  std::string CalculatorOutputs() {
    std::string out = MainWindow::SumOut2.Text() + "\n--- report\n" + Filed() + "--- grid\n";
    const ui::ListBox& grid = MainWindow::SumGrid;
    for (int r = 0; r < grid.ListCount(); ++r)
      for (int c = 0; c < grid.ColumnCount(); ++c) out += grid.Cell(r, c) + "|";
    out += "\n--- status\n" + MainWindow::Status1.Text() + "\n--- bars\n";
    ui::RecordingGraphics bar(380, 84), curve(601, 300);
    Charts::ChartCanvas_Paint(bar);
    for (const std::string& s : bar.Texts()) out += s + "\n";
    Chart11::GraphCanvas2_Paint(curve);
    for (const std::string& s : curve.Texts()) out += s + "\n";
    return out + "--- messages\n" + Drained();
  }

  void RunCalculators(char sep) {
    Stats1::SetDecimalSep(std::string(1, sep));
    StatCalc1::GridMax = 202;  // as the window opens: the list layouts' rows
    StatCalc1::InstallSummaryCalculators();
    StatCalc1::InstallCountCalculators();
    MgtSciTools::InstallDecisionTools();
    // Large inputs for calculators 0 to 21. Those with several options (17, 19 and 21) have a row
    // for each option tried, and an empty cell list runs the example as it stands.
    const Calc calcs[] = {
        {0, -1, {{1, 3, "390000"}, {2, 3, "840000"}, {3, 3, "2010000"}, {4, 3, "3000000"}, {1, 2, "18000000"}}},
        {1, -1, {{2, 1, "1400000"}, {3, 1, "1200000"}, {4, 1, "200000"}}},
        {2, -1, {{2, 1, "1400000"}, {3, 1, "200000"}, {4, 1, "1200000"}}},
        {3, -1, {{3, 1, "1000000"}}},
        {4, -1, {{1, 2, "5000000"}, {1, 3, "4700000"}, {2, 2, "3800000"}, {2, 3, "4700000"}, {3, 2, "3800000"},
                 {3, 3, "4700000"}, {4, 2, "4200000"}, {4, 3, "4700000"}, {5, 2, "6700000"}, {5, 3, "4700000"}}},
        {5, -1, {{3, 2, "600000"}, {3, 3, "2000000"}, {3, 4, "800000"}, {4, 2, "1500000"}, {4, 3, "3000000"},
                 {4, 4, "600000"}, {5, 2, "600000"}, {5, 3, "600000"}, {5, 4, "1000000"}}},
        {6, -1, {{4, 1, "1100000"}}},
        {7, -1, {{4, 1, "800000"}, {4, 2, "1800000"}}},
        {8, -1, {{2, 1, "38000000"}, {3, 1, "35000000"}, {4, 1, "6000000"}, {5, 1, "3000000"}}},
        {9, -1, {{3, 1, "43500000"}, {3, 2, "41230000"}, {4, 1, "3400000"}, {4, 2, "5200000"}, {5, 1, "5500000"},
                 {5, 2, "3500000"}}},
        {10, -1, {{3, 1, "35000000"}, {3, 2, "45000000"}, {3, 3, "55000000"}, {5, 1, "3000000"}, {5, 2, "3000000"},
                  {5, 3, "3000000"}}},
        {11, -1, {}},
        {12, -1, {{3, 1, "3000000"}}},
        {13, -1, {{4, 1, "1200000"}}},
        {14, -1, {{2, 1, "1000000"}, {3, 1, "1000000"}}},
        {15, -1, {{4, 1, "2000000"}, {4, 2, "500000"}, {5, 1, "300000"}, {5, 2, "2500000"}}},
        {16, -1, {{5, 2, "200000"}, {6, 2, "400000"}, {7, 2, "600000"}, {8, 2, "800000"}, {9, 2, "1000000"}}},
        {17, 0, {{5, 2, "2000000"}, {6, 2, "100000000"}}},
        {17, 1, {{5, 2, "1700000"}, {6, 2, "100000000"}}},
        {17, 2, {{5, 2, "500000"}, {6, 2, "100000000"}}},
        {17, 3, {{5, 2, "500000"}, {6, 2, "5000000"}}},
        {17, 4, {{5, 2, "3000000"}, {6, 2, "10000000"}}},
        {18, -1, {}},
        {19, 0, {{5, 2, "100000"}, {6, 2, "1000000"}}},
        {19, 1, {{5, 2, "500000"}, {5, 3, "3252000"}, {6, 2, "730000"}, {6, 3, "3220000"}}},
        {19, 2, {{5, 2, "283000"}, {5, 3, "725000"}, {6, 2, "64000"}, {6, 3, "1010000"}}},
        {19, 3, {{5, 2, "1420000"}, {6, 2, "580000"}, {7, 2, "1000000"}}},
        {20, -1, {{1, 2, "300000"}, {2, 2, "400000"}, {3, 2, "300000"}}},
        {21, 0, {{5, 2, "80000000"}}},
        {21, 1, {{5, 2, "1000000"}, {6, 2, "1200000"}, {7, 2, "1"}}},
        {21, 2, {}},
        {21, 3, {{5, 2, "110340000"}, {5, 3, "130530000"}, {5, 4, "168609000"}, {6, 2, "125600000"},
                 {6, 3, "121404000"}, {6, 4, "167208000"}}},
    };
    ui::RadioButton* options[] = {&MainWindow::EpiButton1, &MainWindow::EpiButton2, &MainWindow::EpiButton3,
                                  &MainWindow::EpiButton4, &MainWindow::EpiButton5};
    for (const Calc& c : calcs) {
      StatCalc1::SumIndex = c.index;
      // For calculator 21 the option is also the number of the tool, which has to be set before
      // the page is selected.
      if (c.index == 21) MgtSciTools::ToolIndex = c.option;
      MainWindow::StatSelect2();
      // With option -1 no index matches, so all five buttons are cleared.
      for (int k = 0; k < 5; ++k) options[k]->SetValue(k == c.option);
      // The example comes first and the large values are typed over it; in the opposite order it
      // could overwrite them. Cells not listed keep the example's values.
      StatCalc1::Example(c.index);
      for (const Cell& cell : c.cells) StatCalc1::SetCell(cell.row, cell.col, cell.text);
      MainWindow::SumOut2.SetText("");
      Stats1::ResetOutputProperties();
      notices->answers.assign(4, ui::Answer::No);
      StatCalc1::SumCalc(c.index);
      ExpectNoWholeExponent("calculator " + std::to_string(c.index) + " option " + std::to_string(c.option) +
                                " sep " + sep,
                            CalculatorOutputs());
    }
    // Takes out the calculators installed above, so they do not outlast this pass.
    StatCalc1::UninstallAll();
  }
};

}  // namespace

// Tests the scanner itself, since one that finds nothing would let all the tests below pass. In
// the third text 1e15 is whole but not below the limit; in the last, "e+5" follows a blank and not
// a digit.
TEST(WholeExponentScan, FindsWholeNumbersInExponentFormOnly) {
  const struct {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {"n = 1e+06, DF= (2e+05, 1e+05)", {"1e+06", "2e+05", "1e+05"}},
      {"Total 2.5E+06 and 1,5E+05", {"2.5E+06", "1,5E+05"}},
      {"p = 3.2e-12, 1.25e+00 and 1e15", {}},
      {"Levene 1234567 Rate Per 100,000 hexane e+5", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeExponents(c.text), c.found) << c.text;
}

// Under each separator this makes 60 procedure runs (20 codes in 3 passes), 20 charts (10 kinds,
// plain and weighted) and 32 calculator runs.
TEST_F(LargeTotalsEverywhere, NoOutputWritesAWholeNumberInExponentForm) {
  // The procedures first: the chart builder and the calculators leave state of their own.
  for (char sep : {'.', ','}) RunProcedures(sep, false);
  for (char sep : {'.', ','}) RunCharts(sep);
  for (char sep : {'.', ','}) RunCalculators(sep);
}

TEST_F(LargeTotalsEverywhere, NoProcedureWritesAWholeNumberInExponentFormForAMillionCases) {
  // Leaves the million cases installed, and the banner table below is built from them.
  RunProcedures('.', true);
  // The Tables page's banner table of the same cases, under either separator.
  for (char sep : {'.', ','}) {
    tables::BannerInput in;
    in.data = &Stats1::Array1;
    // The first case stands one row below the names, so the last of n cases is at the name row
    // plus n.
    in.lastRow = Stats1::kNameRow + 1 + 1000000 - 1;
    in.rowVariables = {3, 5};
    in.columnVariables = {4, 3};
    in.options.decimalSep = sep;
    // Grouping takes the character the decimal sign does not use, so the two differ under either
    // separator.
    in.options.groupSep = sep == '.' ? ',' : '.';
    const tables::BannerTable b = tables::BuildBanner(in);
    std::string shown;
    for (const auto& row : b.rows)
      for (const std::string& cell : row) shown += cell + "|";
    // An empty table would also be free of exponents, so the text must first be shown to hold a
    // large code in plain digits.
    ASSERT_NE(shown.find("300000"), std::string::npos) << shown;  // a group code as a category
    ExpectNoWholeExponent(std::string("banner table, sep ") + sep, shown);
  }
}

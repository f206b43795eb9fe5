// The same data under the decimal point and under the decimal comma: every procedure
// code (and runs per control value), the chart builder's kinds with their values shown,
// recode by rule and the calculators' examples give the same outputs (reports, result
// grid, log entry, chart texts, new cells, messages) once the comma run's separators
// are swapped back.
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "calculators/CalcLayouts.h"
#include "calculators/CountCalcRoutines.h"
#include "calculators/SummaryCalcRoutines.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/ApplyOptions.h"
#include "transform/Recode1.h"

namespace {

using Outputs = std::map<std::string, std::string>;

// Commas that are the program's own wording under either separator: the epidemiology
// calculators' fixed labels, and the two degrees of freedom of the variance test's F,
// written "(34,54)". Both runs' texts get them as ";" so that the swap leaves them alone.
std::string WordingCommasKept(std::string t) {
  for (const char* label : {"Rate Per 100,000", "Rate Per 1,000"}) {
    const std::string from = label;
    std::string to = from;
    std::replace(to.begin(), to.end(), ',', ';');
    t = Text::ReplaceAll(t, from, to);
  }
  static const std::regex dfPair(R"((F = \S+ )\((\d+),(\d+)\))");
  return std::regex_replace(t, dfPair, "$1($2;$3)");
}

// A point or comma before a digit is a decimal or grouping separator; any other (a comma
// before a blank, a full stop) is punctuation and stays.
std::string Swapped(std::string t) {
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if ((t[i] == '.' || t[i] == ',') && std::isdigit(static_cast<unsigned char>(t[i + 1])))
      t[i] = t[i] == '.' ? ',' : '.';
  return t;
}

class SeparatorAgreement : public AllProceduresFixture {
 protected:
  void SetUp() override {
    AllProceduresFixture::SetUp();
    Recode1::ResetProperties();
  }
  void TearDown() override {
    Recode1::ResetProperties();
    AllProceduresFixture::TearDown();
  }

  // Twelve cases: fractional measures, a 0/1 outcome, a fractional dose with value labels
  // and a text variable, each number written with the separator in force.
  void Load(char sep) {
    auto in = [sep](std::vector<std::string> v) { return InSeparator(std::move(v), sep); };
    LoadData({{"y", in({"4.2", "11.5", "7.3", "5.8", "6.4", "10", "11.2", "11.2", "5.2", "7", "16.5", "16.5"})},
              {"x", in({"1.5", "2.25", "1.75", "3.5", "2", "4.125", "2.5", "3", "1.25", "2.75", "5.5", "4.5"})},
              {"dose", in({"0.5", "0.5", "0.5", "0.5", "1", "1", "1", "1", "2.5", "2.5", "2.5", "2.5"})},
              {"bin", {"0", "1", "0", "0", "1", "0", "1", "1", "0", "1", "1", "0"}},
              {"town", {"Lyon", "Nice", "Lyon", "Metz", "Nice", "Lyon", "Metz", "Nice", "Lyon", "Nice", "Metz", "Lyon"}},
              {"z", in({"1234.5", "2.5", "0.125", "3", "4.75", "5", "6.5", "7", "8.25", "9", "10.5", "1e-3"})}});
    Stats1::SetValueLabelText(3, 1, in({"0.5=half dose"})[0]);
    Stats1::SetValueLabelText(3, 2, in({"2.5=high"})[0]);
  }

  // The report, the Explore grid and the newest log entry of a run.
  static std::string RunOutput() {
    std::string out = Stats1::Out1.str() + "\n--- grid\n";
    for (const auto& row : Grid()) {
      for (const auto& cell : row) out += cell + "|";
      out += "\n";
    }
    return out + "--- log\n" + LastEntry();
  }

  // Each part runs under one separator and then the other, the procedures first: the
  // chart builder, recode and the calculators leave state of their own behind.
  void RunProcedures(char sep, Outputs& out) {
    Stats1::SetDecimalSep(std::string(1, sep));
    struct Proc {
      double code;
      std::vector<int> dv, iv;
      double control = 0;  // a control variable run for "All" of its values
    };
    const Proc procs[] = {
        {1, {3, 5}, {}},  {2, {1, 2, 6}, {}}, {3, {4}, {3}},    {4, {1}, {4}},     {5, {1}, {3}},
        {6, {1, 2, 6}, {}}, {7, {1}, {2, 6}}, {8, {4}, {1, 2}}, {9, {1}, {}},      {10, {1}, {}},
        {11, {1, 2, 3}, {}}, {12, {4}, {4}},  {13, {1}, {3}},   {14, {1}, {2}},    {15, {1, 2, 6}, {}},
        {16, {1}, {4}},   {17, {1}, {4}},     {18, {1}, {3}},   {19, {1}, {2}},    {20, {1}, {2}},
        {2, {1, 2}, {}, 3}, {4, {1}, {4}, 3}, {7, {1}, {2}, 3}, {1, {5}, {}, 3},
    };
    for (const Proc& p : procs) {
      Load(sep);
      Stats1::RandomSeed = 7;
      MainWindow::ChooseOptions(p.code);  // the base state, then the code's options
      MainWindow::ExploreFormat(p.code);
      if (p.code == 9 || p.code == 10) {
        MainWindow::OpBox1.SetText("5");
        MainWindow::OpBox2.SetText("20");
      }
      if (p.control > 0) {
        Stats1::DCZ = p.control;
        Stats1::DCZOp = Cases::ControlOp::All;
      }
      Stats1::Out1 = std::string();
      MainWindow::ExploreListbox.DeleteAllRows();
      Explore::ResetStores();
      Run(p.code, p.dv, p.iv);
      const std::string name = "code " + Text::NumStr(p.code) + (p.control > 0 ? " by control" : "");
      out[name] = RunOutput() + "\n--- messages\n" + MessageTexts();
      Stats1::DCZ = 0;
      Stats1::DCZOp = Cases::ControlOp::Empty;
    }
  }

  void RunCharts(char sep, Outputs& out) {
    Stats1::SetDecimalSep(std::string(1, sep));
    for (double kind = 1; kind <= 10; ++kind) {
      Load(sep);
      MainWindow::DVList.DeleteAllRows();
      MainWindow::IVList.DeleteAllRows();
      const bool two = kind == 2 || kind >= 7;
      MainWindow::DVList.AddRow({kind <= 5 ? "dose" : "y", kind <= 5 ? "3" : "1", ""});
      if (two) MainWindow::IVList.AddRow({kind == 2 ? "bin" : "x", kind == 2 ? "4" : "2", ""});
      if (kind == 7 || kind == 8) {
        MainWindow::IVList.DeleteAllRows();
        MainWindow::IVList.AddRow({"dose", "3", ""});
      }
      // Every chart shows its values (a pie run turns them on with percents).
      Chart11::DataPoints = true;
      ChartsModule::CMChartPercent = false;
      ChartsModule::ChartProc = kind;
      ChartsModule::RunChart();
      std::string texts;
      if (ChartsModule::PreviewPicture)
        for (const auto& t : ChartsModule::PreviewPicture->Texts()) texts += t + "\n";
      out["chart kind " + Text::NumStr(kind)] = texts + "--- messages\n" + MessageTexts();
    }
  }

  // Recode by rule with a fractional value and a fractional new value.
  void RunRecode(char sep, Outputs& out) {
    Stats1::SetDecimalSep(std::string(1, sep));
    Load(sep);
    Recode1::FillVariableList();
    Recode1::RecodeList1.SetSelected(1, true);
    Recode1::ListClick(1);
    Recode1::RNewVar.SetText("xcut");
    Recode1::RValue.SetText(std::string("2") + sep + "5");
    Recode1::RNewVal.SetText(std::string("0") + sep + "25");
    Recode1::OperatorButton(0, "<");
    Recode1::RunButton();
    std::string recoded;
    for (int r = 16; r < 28; ++r) recoded += Stats1::Array1.Text(r, 7) + "|";
    out["recode"] = recoded + "\n--- messages\n" + MessageTexts();
  }

  // The calculators, each on its own example.
  void RunCalculators(char sep, Outputs& out) {
    Stats1::SetDecimalSep(std::string(1, sep));
    StatCalc1::InstallSummaryCalculators();
    StatCalc1::InstallCountCalculators();
    for (double index = 0; index <= 21; ++index) {
      StatCalc1::SumIndex = index;
      MainWindow::StatSelect2();
      StatCalc1::Example(index);
      MainWindow::SumOut2.SetText("");
      StatCalc1::SumCalc(index);
      out["calculator " + Text::NumStr(index)] = MainWindow::SumOut2.Text() + "\n--- messages\n" + MessageTexts();
    }
    StatCalc1::UninstallAll();
  }

  std::string MessageTexts() {
    std::string m;
    for (const auto& s : notices->shown) m += s.text + "\n";
    notices->shown.clear();
    return m;
  }
};

}  // namespace

TEST_F(SeparatorAgreement, EveryOutputAgreesOnceTheSeparatorsAreSwapped) {
  Outputs point, comma;
  RunProcedures('.', point);
  RunProcedures(',', comma);
  RunCharts('.', point);
  RunCharts(',', comma);
  RunRecode('.', point);
  RunRecode(',', comma);
  RunCalculators('.', point);
  RunCalculators(',', comma);
  ASSERT_EQ(point.size(), comma.size());
  for (const auto& [name, text] : point) {
    EXPECT_FALSE(text.empty()) << name;
    // The first line that differs, with its neighbours' context left to the name.
    const std::vector<std::string> a = Text::Split(WordingCommasKept(text), "\n"),
                                   b = Text::Split(Swapped(WordingCommasKept(comma.at(name))), "\n");
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i < a.size() || i < b.size())
      ADD_FAILURE() << name << ", line " << i + 1 << ":\n  point: " << (i < a.size() ? a[i] : "(none)")
                    << "\n  comma: " << (i < b.size() ? b[i] : "(none)");
  }
}

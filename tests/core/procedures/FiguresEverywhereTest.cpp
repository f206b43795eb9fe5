// Every procedure of the procedure table on the same cases with their measures scaled by
// powers of ten from 1e-9 to 1e300: each figure of the report, the log entries, the
// results grid and the chart's labels stands apart from its neighbours, is whole (the
// figure of the unscaled run times a power of the scale, at the rounding both show), reads
// as nonzero where that figure is nonzero, and is written in exponent form from a
// magnitude of 1e15 on.
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "charts/procedure/Chart11.h"
#include "output/OutputLog.h"
#include "pages/ExploreFields.h"
#include "procedures/ApplyOptions.h"
#include "procedures/Procedures.h"
#include "ui/Graphics.h"

namespace {

// A word of a report read as one figure: its value and the half unit of its last digit.
struct Figure {
  double value = 0, halfUnit = 0;
  bool exponent = false;
};

// The figure a word writes, or false for a word that is not a figure ("Mean", "NA",
// "(2-tailed)"); brackets, currency and percent signs and thousands grouping are dropped.
bool ReadFigure(std::string w, Figure& f) {
  while (!w.empty() && std::string_view("($<=|").find(w.front()) != std::string_view::npos) w.erase(0, 1);
  while (!w.empty() && std::string_view(")%,:|*").find(w.back()) != std::string_view::npos) w.pop_back();
  std::string body;
  for (char c : w)
    if (c != ',') body += c;
  const bool negative = !body.empty() && body[0] == '-';
  if (negative) body.erase(0, 1);
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.')) return false;
  if (body[0] == '.') body = "0" + body;
  double v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return false;
  const std::size_t e = body.find_first_of("eE");
  const std::string mantissa = body.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int places = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exp = 0;
  if (e != std::string::npos) std::from_chars(body.data() + e + 1 + (body[e + 1] == '+'), body.data() + body.size(), exp);
  f = {negative ? -v : v, 0.5 * std::pow(10.0, exp - places), e != std::string::npos};
  return true;
}

// The words of a text; `lineEnds` marks those that end their line.
std::vector<std::string> Words(const std::string& text, std::vector<bool>* lineEnds = nullptr) {
  std::vector<std::string> out;
  std::string w;
  for (char c : text + "\n")
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!w.empty()) {
        out.push_back(w);
        if (lineEnds) lineEnds->push_back(false);
      }
      if (c == '\n' && lineEnds && !lineEnds->empty()) lineEnds->back() = true;
      w.clear();
    } else {
      w += c;
    }
  return out;
}

// Why a word reads as two things run together, or empty: two decimal points, a mantissa
// of more than one digit before its exponent ("179.71901350772779e+17"), or a word of
// letters that runs into digits ("Constant5313100769.5").
std::string Glued(const std::string& w) {
  Figure f;
  if (ReadFigure(w, f) && f.exponent) {
    std::string m = w.substr(0, w.find_first_of("eE"));
    while (!m.empty() && !std::isdigit(static_cast<unsigned char>(m.front()))) m.erase(0, 1);
    if (m.find('.') != std::string::npos && m.find('.') > 1) return "a mantissa of several digits";
  }
  if (std::count(w.begin(), w.end(), '.') > 1 && w.find("..") == std::string::npos) return "two decimal points";
  for (std::size_t i = 3; i < w.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(w[i])) && std::isalpha(static_cast<unsigned char>(w[i - 1])) &&
        std::isalpha(static_cast<unsigned char>(w[i - 2])) && std::isalpha(static_cast<unsigned char>(w[i - 3])))
      return "letters run into digits";
  return {};
}

// Whether figure k of the scaled run is figure one of the unscaled run times scale^p for a
// p from -2 to 2, within one and a half units of the last digit shown: a histogram's class
// begins one unit after the one before, at the unscaled run's rounding.
bool Scales(const Figure& one, const Figure& k, double scale) {
  for (int p = -2; p <= 2; ++p) {
    const double factor = std::pow(scale, p), expected = one.value * factor;
    if (!std::isfinite(expected) || factor == 0) continue;
    const double slack = 3 * one.halfUnit * factor + k.halfUnit + 1e-9 * std::fabs(expected);
    if (std::fabs(k.value - expected) <= slack) return true;
  }
  return false;
}

// What a run shows: its report and log entries, its results grid, its chart's texts, the
// cases of the data set it made in place of the one loaded when that is all it makes (a
// sample of the cases), and why it refused to run, if it did (empty when it ran).
struct Shown {
  std::string report, chart, data;
  std::vector<std::vector<std::string>> grid;
  std::string refusal;
};

// The words of the scaled run against those of the unscaled one, figure by figure. An odds
// ratio, exp(b) of a coefficient b that scales, ends its line and may read 0 or 1 there.
void Compare(const std::string& where, const std::string& one, const std::string& k, double scale,
             bool oddsRatios) {
  std::vector<bool> lineEnds;
  const std::vector<std::string> a = Words(one), b = Words(k, &lineEnds);
  if (a.size() != b.size()) {
    ADD_FAILURE() << where << ": " << a.size() << " words at scale 1, " << b.size() << "\n" << one << "\n---\n" << k;
    return;
  }
  for (std::size_t i = 0; i < b.size(); ++i) {
    Figure f1, fk;
    if (!ReadFigure(a[i], f1) || !ReadFigure(b[i], fk) || f1.value == 0) continue;
    const std::string context = " (word " + std::to_string(i) + ": ..." +
                                (i >= 3 ? b[i - 3] + " " + b[i - 2] + " " + b[i - 1] : "") + " " + b[i] + ")";
    if (oddsRatios && lineEnds[i] && (std::fabs(fk.value) <= fk.halfUnit || std::fabs(fk.value - 1) <= fk.halfUnit)) continue;
    if (fk.value == 0)
      ADD_FAILURE() << where << ": \"" << b[i] << "\" reads 0 where \"" << a[i] << "\" does not" << context;
    else if (!Scales(f1, fk, scale))
      ADD_FAILURE() << where << ": \"" << b[i] << "\" is not \"" << a[i] << "\" scaled" << context;
  }
}

// The words of a text that break a rule on their own: glued, or plain digits of 1e15 and more.
void CheckWords(const std::string& where, const std::string& text) {
  for (const std::string& w : Words(text)) {
    const std::string why = Glued(w);
    Figure f;
    if (!why.empty()) ADD_FAILURE() << where << ": \"" << w << "\": " << why;
    else if (ReadFigure(w, f) && !f.exponent && std::fabs(f.value) >= 1e15)
      ADD_FAILURE() << where << ": \"" << w << "\" in plain digits";
  }
}

class FiguresEverywhere : public AllProceduresFixture {
 protected:
  static constexpr double kCases = 16;
  // Sixteen cases: three measures scaled by `scale` (written as their plain number text,
  // so in exponent form from 1e15 on, or always when `exponentTexts`), group codes 1 to 3,
  // a 0/1 outcome, a text variable, weights and a 0/1 screening result.
  void Load(double scale, bool exponentTexts) {
    const double y[] = {2.7345, 5.3982, 3.1416, 4.4721, 6.0827, 1.4142, 7.3891, 2.2361,
                        5.0912, 3.6056, 8.1231, 2.6458, 4.1231, 6.7823, 1.7321, 5.5678};
    const double x[] = {1.5012, 2.2534, 1.7519, 3.5047, 2.0068, 4.1259, 2.5021, 3.0074,
                        1.2563, 2.7517, 5.5029, 4.5046, 2.0013, 3.1058, 1.4031, 6.0042};
    const double later[] = {2.9172, 5.6613, 3.0549, 4.9134, 6.4428, 1.6217, 7.5103, 2.8336,
                            5.4479, 3.9915, 8.6021, 2.8364, 4.4732, 6.6608, 2.0142, 5.9137};
    auto column = [&](const double* v) {
      std::vector<std::string> cells;
      for (int i = 0; i < 16; ++i) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, v[i] * scale, std::chars_format::scientific);
        cells.push_back(exponentTexts ? std::string(buf, r.ptr) : Text::NumStr(v[i] * scale));
      }
      return cells;
    };
    LoadData({{"income", column(y)},
              {"price", column(x)},
              {"region", {"1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3", "1"}},
              {"bin", {"0", "1", "0", "0", "1", "0", "1", "1", "0", "1", "1", "0", "1", "0", "1", "0"}},
              {"town", {"Lyon", "Nice", "Lyon", "Metz", "Nice", "Lyon", "Metz", "Nice", "Lyon", "Nice", "Metz", "Lyon",
                        "Nice", "Metz", "Lyon", "Nice"}},
              {"w", {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2"}},
              {"later", column(later)},
              {"screen", {"0", "1", "1", "0", "1", "0", "1", "0", "0", "1", "1", "0", "1", "1", "1", "0"}}});
  }

  Shown RunCode(double code, const std::vector<int>& dv, const std::vector<int>& iv, double scale, bool exponentTexts) {
    Load(scale, exponentTexts);
    Stats1::RandomSeed = 7;
    MainWindow::ChooseOptions(code);
    MainWindow::ExploreFormat(code);
    if (code == 9 || code == 10) {
      MainWindow::OpBox1.SetText("5");
      MainWindow::OpBox2.SetText("20");
    }
    ChartsModule::CreateChart = false;
    Stats1::ResetOutputProperties();  // the report and the log hold this run's texts only
    MainWindow::LogList.DeleteAllRows();
    notices->shown.clear();
    MainWindow::ExploreListbox.DeleteAllRows();
    Explore::ResetStores();
    notices->answers.assign(4, ui::Answer::No);
    Run(code, dv, iv);
    Shown s;
    s.report = Stats1::Out1.str();
    for (std::size_t i = 0; i < static_cast<std::size_t>(Stats1::LogListCount); ++i)
      s.report += "\n" + Stats1::LogArray[i].str();
    if (Text::Trim(s.report).empty() && Stats1::Count1 != kCases)
      for (std::int64_t r = Stats1::kFirstCaseRow; r <= 15 + Text::TruncIndex(Stats1::Count1); ++r) {
        for (std::int64_t c = 1; c <= Text::TruncIndex(Stats1::Vars); ++c) s.data += Stats1::Array1.Text(r, c) + " ";
        s.data += "\n";
      }
    // A refusal shows a message, files an error entry or leaves nothing to see: a run that
    // shows none of its figures would pass every comparison below.
    for (const std::string& m : Messages()) s.refusal += "message " + m + "; ";
    for (const std::string& t : Titles())
      if (t.ends_with(" - Error")) s.refusal += "error entry \"" + t + "\"; ";
    if (Text::Trim(s.report).empty() && s.data.empty()) s.refusal += "nothing shown; ";
    s.grid = Grid();
    // Wide enough that the axis labels of the largest scale fit beside one another (a
    // narrower chart leaves out the labels that would run together).
    ui::RecordingGraphics g(2400, 225);
    Chart11::GraphCanvas_Paint(g);
    for (const std::string& t : g.Texts()) s.chart += t + "\n";
    return s;
  }
};

TEST(FigureWords, TellGluedFiguresFromSingleOnes) {
  const struct {
    const char* word;
    bool glued;
  } cases[] = {
      {"Constant5313100769.579177", true}, {"179.71901350772779e+17", true}, {"0.28433000000014.67", true},
      {"5313100769.579177", false},       {"9.71901350772779e+17", false},  {"-1.5e-09", false},
      {"t-test(mu=0)", false},            {"1,234,567.25", false},          {"Q1", false},
      {"----------", false},              {"...", false},                   {"(2-tailed)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!Glued(c.word).empty(), c.glued) << c.word;
}

TEST_F(FiguresEverywhere, EveryProcedureShowsEachFigureWholeApartAndNonzero) {
  struct Roles {
    std::vector<int> dv, iv;
  };
  // The variables each procedure runs on (1 income, 2 price, 3 region, 4 bin, 5 town,
  // 7 later, 8 screen).
  const std::map<double, Roles> roles = {
      {1, {{3, 5}, {}}},    {2, {{1, 2, 7}, {}}}, {3, {{4}, {3}}},   {4, {{1}, {4}}},       {5, {{1}, {3}}},
      {6, {{1, 7}, {}}},    {7, {{1}, {2, 7}}},   {8, {{4}, {1, 2}}}, {9, {{}, {}}},        {10, {{1}, {}}},
      {11, {{1, 2, 3}, {}}}, {12, {{8}, {4}}},    {13, {{1}, {3}}},  {14, {{1}, {2}}},      {15, {{1, 7}, {}}},
      {16, {{1}, {4}}},     {17, {{1}, {4}}},     {18, {{1}, {3}}},  {19, {{1}, {7}}},      {20, {{1}, {7}}},
  };
  const struct {
    double scale;
    bool exponentTexts;
  } scales[] = {{1e-9, false}, {1e9, false}, {1e13, false}, {1e13, true}, {1e17, false}, {1e300, false}};
  for (const Stats1::ProcedureRow& row : Stats1::ProcedureRows()) {
    const auto r = roles.find(row.code);
    if (r == roles.end()) {
      ADD_FAILURE() << "code " << row.code << " has no variables to run on here";
      continue;
    }
    const std::string code = "code " + Text::NumStr(row.code) + " (" + Stats1::ProcedureName(row.code) + ")";
    const Shown one = RunCode(row.code, r->second.dv, r->second.iv, 1, false);
    if (!one.refusal.empty()) {
      ADD_FAILURE() << code << " refused to run: " << one.refusal;
      continue;
    }
    CheckWords(code + " report", one.report);
    for (const auto& s : scales) {
      const Shown k = RunCode(row.code, r->second.dv, r->second.iv, s.scale, s.exponentTexts);
      const std::string where = code + " at " + Text::NumStr(s.scale) + (s.exponentTexts ? " typed in exponent form" : "");
      if (!k.refusal.empty()) {
        ADD_FAILURE() << where << " refused to run: " << k.refusal;
        continue;
      }
      CheckWords(where + " report", k.report);
      CheckWords(where + " chart", k.chart);
      Compare(where + " chart", one.chart, k.chart, s.scale, row.code == 8);
      Compare(where + " report", one.report, k.report, s.scale, row.code == 8);
      CheckWords(where + " data set", k.data);
      Compare(where + " data set", one.data, k.data, s.scale, false);
      if (one.grid.size() != k.grid.size()) {
        ADD_FAILURE() << where << ": " << one.grid.size() << " grid rows at scale 1, " << k.grid.size();
        continue;
      }
      for (std::size_t g = 0; g < k.grid.size(); ++g) {
        std::string a, b;
        for (const std::string& c : one.grid[g]) a += c + " | ";
        for (const std::string& c : k.grid[g]) b += c + " | ";
        CheckWords(where + " grid", b);
        Compare(where + " grid row " + std::to_string(g), a, b, s.scale, row.code == 8);
      }
    }
  }
}

}  // namespace

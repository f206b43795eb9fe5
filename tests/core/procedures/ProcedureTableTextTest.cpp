// The whole procedure table written out as text: every row's list text, code, shape,
// routine, status name, histogram store and result facts, and every setting its choice
// makes. The text is kept in tests/fixtures/procedures/table.txt, so that any change of
// what a procedure offers shows as a change of that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FixtureText.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "ui/Control.h"

namespace {

using MainWindow::OptionRow;
using MainWindow::OptionSet;
using Stats1::ProcedureRow;

template <std::size_t N, class E>
std::string Name(const char* const (&names)[N], E e) {
  const auto i = static_cast<std::size_t>(e);
  return i < N ? names[i] : "kind " + std::to_string(i);
}

std::string Shape(Stats1::ProcedureShape s) {
  static const char* const names[] = {"OneVariable", "Pair", "Matrix", "ByGroup", "WholeList", "NoVariables"};
  return Name(names, s);
}

std::string Quoted(const char* s) { return s ? "\"" + std::string(s) + "\"" : "-"; }

std::string Facts(const Explore::ResultFacts& f, const std::string& store) {
  static const char* const keep[] = {"Nothing", "NewRows", "Means", "Listing", "Diagnostic", "ChartRows"};
  static const char* const flag[] = {"None", "Rule", "RunStart"};
  static const char* const rules[] = {"FlagRule", "Xtab", "HeadRule", "Picture0"};
  static const char* const error[] = {"Line", "TwoCells", "BlankThenLine", "LineThenBlanks"};
  static const char* const chart[] = {"None", "Counts", "Classes", "Scatter", "Roc"};
  static const char* const title[] = {"None", "One", "Pair", "PairWide", "Times", "Joined"};
  std::ostringstream o;
  o << "store " << store << ", keep " << Name(keep, f.keep) << ", last text " << f.lastText << ", flag "
    << Name(flag, f.flag) << ", rules " << Name(rules, f.rules) << ", counted " << f.counted << ", error "
    << Name(error, f.error) << ", chart " << Name(chart, f.chart) << ", log " << Quoted(f.logName) << " "
    << Name(title, f.title) << ", matrix title " << Quoted(f.matrixTitle);
  return o.str();
}

// The chart store's save that keeps the histogram a row's calls draw, if they draw one.
std::string Histogram(std::function<void()> MainWindow::RoutineTable::*save) {
  using W = MainWindow::RoutineTable;
  if (!save) return "";
  const char* name = save == &W::ExploreDSave ? "ExploreDSave" : save == &W::ExploreOLSSave ? "ExploreOLSSave" : "another";
  return std::string(", histogram kept by ") + name;
}

// The figures a row's calls take from a pass computed ahead, if any.
std::string Ahead(Stats1::ComputedAhead a) {
  using A = Stats1::ComputedAhead;
  return a == A::None ? "" : a == A::Described ? ", figures ahead described" : ", figures ahead counted";
}

std::string Text(const MainWindow::OptionText& t) {
  return t.fn ? "\"" + t.Get() + "\"" : "\"" + t.Get() + "\" (fixed)";
}

// One thing a setting makes: what it sets, which of its properties, and to what.
struct Effect {
  std::string target, property, value;
};

// What a procedure's settings make, as (target, property, value). The titles go into the
// role lists' headings as the settings before them left them.
std::vector<Effect> Effects(const std::vector<OptionRow>& rows) {
  std::vector<Effect> out;
  std::string dvTitle = "(as before)", ivTitle = "(as before)";
  for (const OptionRow& r : rows) {
    const std::string c = r.control ? r.control->Name() : "-";
    const std::string n = std::to_string(r.n), flag = r.flag ? "yes" : "no";
    switch (r.what) {
      case OptionSet::Caption: out.push_back({c, "caption", Text(r.text)}); break;
      case OptionSet::Text: out.push_back({c, "text", Text(r.text)}); break;
      case OptionSet::Top: out.push_back({c, "top", "options + " + n}); break;
      case OptionSet::Left: out.push_back({c, "left", "options + " + n}); break;
      case OptionSet::Width: out.push_back({c, "width", n}); break;
      case OptionSet::Visible: out.push_back({c, "visible", flag}); break;
      case OptionSet::ShownUnlessAll: out.push_back({c, "visible", "yes unless explore-all"}); break;
      case OptionSet::Enabled: out.push_back({c, "enabled", flag}); break;
      case OptionSet::Value: out.push_back({c, "value", flag}); break;
      case OptionSet::Decimals: out.push_back({c, "items", r.flag ? "Auto, 0 to 10" : "0 to 10"}); break;
      case OptionSet::ListIndex: out.push_back({c, "items", "chosen " + n}); break;
      case OptionSet::RemoveRows: out.push_back({c, "rows", "none"}); break;
      case OptionSet::DVTitle: dvTitle = Text(r.text); out.push_back({"roles", "dependent title", dvTitle}); break;
      case OptionSet::IVTitle: ivTitle = Text(r.text); out.push_back({"roles", "independent title", ivTitle}); break;
      case OptionSet::Headings:
        out.push_back({"DVList", "heading", dvTitle});
        out.push_back({"IVList", "heading", ivTitle});
        break;
      case OptionSet::Help: out.push_back({"HelpMsg", "text", "help rule"}); break;
      case OptionSet::HelpSampling: out.push_back({"HelpMsg", "text", "sampling help"}); break;
      case OptionSet::NoControl: out.push_back({"roles", "control variable", "none"}); break;
      case OptionSet::NoSecond: out.push_back({"roles", "second variable", "none"}); break;
      case OptionSet::Correlation: out.push_back({"roles", "correlation matrix", flag}); break;
      case OptionSet::RunItem: out.push_back({"toolbar", "Run enabled", flag}); break;
      case OptionSet::BelowVarList: out.push_back({c, "height", "VarList's - " + n}); break;
      case OptionSet::ControlFilterOn:
        for (const char* f : {"CtlVar", "CtlVal", "CtlOp1"}) out.push_back({f, "enabled", "yes"});
        break;
      case OptionSet::ChecksCleared:
        for (const ui::CheckBox* b : MainWindow::OptionChecks()) {
          out.push_back({b->Name(), "value", "no"});
          out.push_back({b->Name(), "visible", "no"});
        }
        break;
    }
  }
  return out;
}

std::string TableText() {
  std::ostringstream o;
  const auto rows = Stats1::ProcedureRows();
  std::map<const Explore::Store*, int> stores;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ProcedureRow& r = rows[i];
    std::string routine = "its own";
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j].routine == r.routine) {
        routine = "that of row " + std::to_string(j);
        break;
      }
    std::string store = "of its own";
    if (r.result.store) {
      const int k = static_cast<int>(stores.emplace(r.result.store, static_cast<int>(stores.size()) + 1).first->second);
      store = std::to_string(k);
    }
    o << "row " << i << ": \"" << r.text("") << "\", code " << r.code << ", " << Shape(r.shape) << ", routine "
      << routine << ", per control value " << (r.perControlValue ? "yes" : "no") << ", status "
      << Quoted(r.statusName) << Histogram(r.histogram) << Ahead(r.ahead) << "\n";
    o << "  result: " << Facts(r.result, store) << "\n";
    // The order of settings of different controls and properties changes nothing that
    // choosing makes; the order of those of one property does.
    std::vector<Effect> effects = Effects(r.options);
    std::stable_sort(effects.begin(), effects.end(), [](const Effect& a, const Effect& b) {
      return std::tie(a.target, a.property) < std::tie(b.target, b.property);
    });
    for (const Effect& e : effects) o << "  " << e.target << " " << e.property << ": " << e.value << "\n";
  }
  return o.str();
}

}  // namespace

TEST(ProcedureTableText, EveryRowAndSettingIsAsKept) { ExpectSameAsFixture(TableText(), "procedures/table.txt"); }

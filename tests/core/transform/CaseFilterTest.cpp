#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TransformTestSupport.h"
#include "model/CaseTests.h"
#include "transform/CaseFilter.h"

using Transform::FilterJoin;
using Transform::FilterRequest;

namespace {

// Age with 99 as its missing code; the empty age and the 99 never meet a condition.
Stats1::DataTable AgeSex() {
  Stats1::DataTable t = MakeTable({"Age", "Sex"}, {{"45", "1"}, {"25", "1"}, {"100", "2"}, {"", "1"},
                                                   {"99", "1"}, {"31.0", " 1 "}, {"30", "1"}});
  t.Set(1, 1, "99||||||");
  return t;
}

FilterRequest AgeOver30(FilterJoin join = FilterJoin::Neither) {
  FilterRequest r;
  r.first = {1, ">", "30"};
  r.second = {2, "=", "1"};
  r.join = join;
  return r;
}

}  // namespace

TEST(CaseFilter, TwoConditionsGiveTheVariableItsCasesDescriptionAndLabel) {
  Stats1::DataTable t = AgeSex();
  const auto res = Transform::ApplyFilter(t, 2, 7, AgeOver30(FilterJoin::And));
  EXPECT_EQ(res.column, 3);
  EXPECT_EQ(res.description, "Data Filter:  Select if Age > 30 and Sex = 1");
  EXPECT_EQ(res.label, "Age>30 & Sex=1");
  EXPECT_EQ(t.Text(15, 3), "Filter-3");
  EXPECT_EQ(t.Text(2, 3), "Age>30 & Sex=1");
  EXPECT_EQ(t.Text(4, 3), "0=Not Selected");
  EXPECT_EQ(t.Text(5, 3), "1=Selected");
  // "100" > "30" as numbers; empty and 99 are missing; " 1 " equals 1.
  EXPECT_EQ(ColumnCells(t, 3, 7), (std::vector<std::string>{"1", "0", "0", "0", "0", "1", "0"}));
  EXPECT_EQ(t.Num(16, 3), 1.0);
  EXPECT_EQ(res.kept, 2);
  EXPECT_EQ(res.excluded, 5);
}

TEST(CaseFilter, JoinsAndOperators) {
  struct Case {
    FilterRequest request;
    std::vector<std::string> expected;
    std::string description;
  };
  FilterRequest orJoin = AgeOver30(FilterJoin::Or);
  FilterRequest neither = AgeOver30(FilterJoin::Neither);  // the second condition is not used
  FilterRequest notEqual;
  notEqual.first = {1, "<>", "45"};
  FilterRequest less;
  less.first = {1, "<", "31"};
  FilterRequest notMale;  // a text compares as a text: the numbers differ from it, " 1 " too
  notMale.first = {2, "<>", "male"};
  const std::vector<Case> cases = {
      {orJoin, {"1", "1", "1", "1", "1", "1", "1"}, "Data Filter:  Select if Age > 30 or Sex = 1"},
      {neither, {"1", "0", "1", "0", "0", "1", "0"}, "Data Filter:  Select if Age > 30"},
      {notEqual, {"0", "1", "1", "0", "0", "1", "1"}, "Data Filter:  Select if Age <> 45"},
      {less, {"0", "1", "0", "0", "0", "0", "1"}, "Data Filter:  Select if Age < 31"},
      {notMale, {"1", "1", "1", "1", "1", "1", "1"}, "Data Filter:  Select if Sex <> male"},
  };
  for (const auto& c : cases) {
    Stats1::DataTable t = AgeSex();
    const auto res = Transform::ApplyFilter(t, 2, 7, c.request);
    EXPECT_EQ(ColumnCells(t, 3, 7), c.expected) << c.description;
    EXPECT_EQ(res.description, c.description);
  }
}

TEST(CaseFilter, ChecksInOrder) {
  const std::string kNumber = "Please enter a number as the comparison value: > and < compare numbers.";
  struct Case {
    FilterRequest request;
    std::string message;
  };
  auto with = [](auto change) {
    FilterRequest r = AgeOver30(FilterJoin::And);
    change(r);
    return r;
  };
  const std::vector<Case> cases = {
      {with([](FilterRequest& r) { r.first.column = 0; }), "Please select a variable from the list."},
      {with([](FilterRequest& r) { r.first.column = 3; }), "Please select a variable from the list."},
      {with([](FilterRequest& r) { r.first.op = "None"; }), "Please select an operator button."},
      {with([](FilterRequest& r) { r.first.op = ">="; }), "Please select an operator button."},
      {with([](FilterRequest& r) { r.first.value.clear(); }), "Please enter a comparison value."},
      {with([](FilterRequest& r) { r.second.value.clear(); r.second.op = "None"; }), "Please enter a comparison value."},
      {with([](FilterRequest& r) { r.second.op = "None"; }), "Please select an operator button."},
      {with([](FilterRequest& r) { r.second.column = 9; }), "Please select a variable from the list."},
      // Neither: a left-over second condition is not checked.
      {with([](FilterRequest& r) { r.join = FilterJoin::Neither; r.second.value.clear(); }), ""},
      {with([](FilterRequest& r) { r.first.op = "="; r.first.value = " "; }), ""},
      // ">" and "<" compare numbers: a value that is no number is refused, in either condition.
      {with([](FilterRequest& r) { r.first.value = " "; }), kNumber},
      {with([](FilterRequest& r) { r.first.value = "1e999"; }), kNumber},
      {with([](FilterRequest& r) { r.first.value = "1,5"; }), kNumber},
      {with([](FilterRequest& r) { r.second.op = "<"; r.second.value = "NaN"; }), kNumber},
      {with([](FilterRequest& r) { r.second.op = "<>"; r.second.value = "North"; }), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Transform::CheckFilter(c.request, 2, '.'), c.message) << c.message;
}

// "=" and "<>" with a text compare texts; ">" and "<" order numbers, so a cell that is no
// number is selected by neither (it once counted as 0).
TEST(CaseFilter, TextsCompareAsTextsAndAreNeverOrdered) {
  const Stats1::DataTable base = MakeTable(
      {"region", "x"}, {{"North", "0.5"}, {"South", "abc"}, {"north", "2"}, {"5", "-3"}, {"", "x"}, {"West", "1e999"}});
  struct Case {
    FilterRequest request;
    std::vector<std::string> expected;
  };
  auto one = [](std::int64_t column, const char* op, const char* value) {
    FilterRequest r;
    r.first = {column, op, value};
    return r;
  };
  const Case cases[] = {
      {one(1, "<>", "North"), {"0", "1", "0", "1", "0", "1"}},
      {one(1, "=", "NORTH"), {"1", "0", "1", "0", "0", "0"}},
      {one(2, "<", "1"), {"1", "0", "0", "1", "0", "0"}},
      {one(2, ">", "-5"), {"1", "0", "1", "1", "0", "0"}},
  };
  for (const Case& c : cases) {
    Stats1::DataTable t = base;
    ASSERT_EQ(Transform::CheckFilter(c.request, 2, '.'), "");
    Transform::ApplyFilter(t, 2, 6, c.request);
    EXPECT_EQ(ColumnCells(t, 3, 6), c.expected) << c.request.first.op << " " << c.request.first.value;
  }
}

TEST(CaseFilter, NamedByItsColumnAndTheTableGrowsPastItsLastColumn) {
  for (std::int64_t vars : {12, 59, 60}) {
    std::vector<std::string> names(static_cast<std::size_t>(vars), "v");
    names[0] = "Age";
    Stats1::DataTable t = MakeTable(names, {{"40"}, {"20"}}, 60);
    FilterRequest r;
    r.first = {1, ">", "30"};
    const auto res = Transform::ApplyFilter(t, vars, 2, r);
    EXPECT_EQ(t.Text(15, vars + 1), "Filter-" + std::to_string(vars + 1));
    EXPECT_GE(t.ColBound(), vars + 1);
    EXPECT_EQ(ColumnCells(t, vars + 1, 2), (std::vector<std::string>{"1", "0"})) << vars;
    EXPECT_EQ(res.column, vars + 1);
  }
}

TEST(CaseFilter, DataSetWithoutCasesStillGetsDescriptionAndLabel) {
  Stats1::DataTable t = MakeTable({"Age", "Sex"}, {});
  const auto res = Transform::ApplyFilter(t, 2, 0, AgeOver30(FilterJoin::And));
  EXPECT_EQ(res.description, "Data Filter:  Select if Age > 30 and Sex = 1");
  EXPECT_EQ(t.Text(2, 3), "Age>30 & Sex=1");
  EXPECT_EQ(t.Text(15, 3), "Filter-3");
  EXPECT_EQ(res.kept + res.excluded, 0);
}

// Long columns are filtered a block of cases at a time where every condition cell is a
// number, and case by case elsewhere. Each case must come out as the control test decides
// it from its own cells: numbers, numbers with spaces, negative zero, missing codes and
// bounds, a text missing code, texts and empty cells scattered among ordinary numbers, so
// blocks of either kind and a tail after the last whole block meet, under a point and a
// comma, for each join and operator and an equality with a text (decided by texts).
TEST(CaseFilter, LongColumnsGiveEachCaseTheControlTestsAnswer) {
  const std::size_t n = 64 * 10 + 13;
  std::mt19937_64 rng(5);
  std::vector<std::string> ages(n), sexes(n);
  // Numbers at the edges of the conditions and rules come often; cells that are no number
  // (which send their block case by case) seldom, so most blocks hold edges and no text.
  const char* edges[] = {"99", "-0", "45.5", "150.5", "150", "-3", "-1", "30", "31", "0", " 31 "};
  const char* texts[] = {"", "NA", "abc"};
  const char* codes[] = {"1.0", "2", "0", "99"};
  for (std::size_t i = 0; i < n; ++i) {
    const bool early = i < 128;  // the first blocks all plain numbers
    ages[i] = !early && rng() % 150 == 0 ? texts[rng() % 3]
              : !early && rng() % 6 == 0 ? edges[rng() % 11]
                                         : std::to_string(rng() % 90) + (rng() % 2 ? ".5" : "");
    sexes[i] = !early && rng() % 40 == 0 ? texts[rng() % 3]
               : !early && rng() % 8 == 0 ? codes[rng() % 4]
                                          : std::to_string(1 + rng() % 2);
  }
  struct Request {
    FilterRequest r;
    const char* what;
  };
  auto request = [](const char* op1, const char* v1, FilterJoin join, const char* op2, const char* v2) {
    FilterRequest r;
    r.first = {1, op1, v1};
    r.second = {2, op2, v2};
    r.join = join;
    return r;
  };
  const Request requests[] = {
      {request(">", "30", FilterJoin::And, "=", "1"), "> and ="},
      {request("<", "31", FilterJoin::Or, "<>", "2"), "< or <>"},
      {request("=", "45.5", FilterJoin::Neither, "=", "1"), "= alone"},
      {request("<>", "0", FilterJoin::And, ">", "1x"), "<> and > a value with a text after its number"},
      {request("=", "abc", FilterJoin::Or, "<", "2"), "= a text"},
      {request("<>", "abc", FilterJoin::And, "<>", "1"), "<> a text and <> a number"},
  };
  for (const char sep : {'.', ','}) {
    for (const std::string rule : {"", "99|NA|||-1|150|"}) {
      Stats1::DataTable base(15 + static_cast<std::int64_t>(n), 60, sep);
      base.Set(15, 1, "Age");
      base.Set(15, 2, "Sex");
      base.Set(1, 1, rule);
      for (std::size_t i = 0; i < n; ++i) {
        std::string age = ages[i], sex = sexes[i];
        std::replace(age.begin(), age.end(), '.', sep);
        std::replace(sex.begin(), sex.end(), '.', sep);
        base.Set(16 + static_cast<std::int64_t>(i), 1, age);
        base.Set(16 + static_cast<std::int64_t>(i), 2, sex);
      }
      for (const Request& q : requests) {
        FilterRequest r = q.r;
        std::replace(r.first.value.begin(), r.first.value.end(), '.', sep);
        Stats1::DataTable t = base;
        const auto res = Transform::ApplyFilter(t, 2, static_cast<std::int64_t>(n), r);
        auto holds = [&](const Transform::FilterCondition& c, std::int64_t row) {
          const auto cond = Cases::PrepareControl(Cases::ParseControlOp(c.op), c.value, sep);
          return Cases::PassesControl(cond, base.Rule(c.column), base.Cell(row, c.column), base.Num(row, c.column), sep);
        };
        std::int64_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
          const std::int64_t row = 16 + static_cast<std::int64_t>(i);
          bool k = holds(r.first, row);
          if (r.UsesSecond()) k = r.join == FilterJoin::And ? k && holds(r.second, row) : k || holds(r.second, row);
          kept += k;
          ASSERT_EQ(t.Text(row, 3), k ? "1" : "0") << q.what << ", case " << i << " '" << base.Cell(row, 1) << "' '"
                                                   << base.Cell(row, 2) << "', rule " << rule << " " << sep;
        }
        EXPECT_EQ(res.kept, kept) << q.what;
        EXPECT_EQ(res.excluded, static_cast<std::int64_t>(n) - kept) << q.what;
      }
    }
  }
}

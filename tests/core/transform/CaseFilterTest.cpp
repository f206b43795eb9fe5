#include <gtest/gtest.h>

#include "TransformTestSupport.h"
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
  const std::vector<Case> cases = {
      {orJoin, {"1", "1", "1", "1", "1", "1", "1"}, "Data Filter:  Select if Age > 30 or Sex = 1"},
      {neither, {"1", "0", "1", "0", "0", "1", "0"}, "Data Filter:  Select if Age > 30"},
      {notEqual, {"0", "1", "1", "0", "0", "1", "1"}, "Data Filter:  Select if Age <> 45"},
      {less, {"0", "1", "0", "0", "0", "0", "1"}, "Data Filter:  Select if Age < 31"},
  };
  for (const auto& c : cases) {
    Stats1::DataTable t = AgeSex();
    const auto res = Transform::ApplyFilter(t, 2, 7, c.request);
    EXPECT_EQ(ColumnCells(t, 3, 7), c.expected) << c.description;
    EXPECT_EQ(res.description, c.description);
  }
}

TEST(CaseFilter, ChecksInOrder) {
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
      {with([](FilterRequest& r) { r.first.value = " "; }), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Transform::CheckFilter(c.request, 2), c.message) << c.message;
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

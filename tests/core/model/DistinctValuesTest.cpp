#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "model/MissingRule.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/ValueOrder.h"

using V = std::vector<std::string>;

TEST(ValueOrder, NumbersFirstThenTextsIgnoringCase) {
  V values{"b", "10", "A", "9", "-1.5", "", "a", "2.0", "2", "1e1"};
  std::stable_sort(values.begin(), values.end(),
                   [](const std::string& a, const std::string& b) { return ValueOrder::Less(a, b); });
  EXPECT_EQ(values, (V{"-1.5", "2", "2.0", "9", "10", "1e1", "", "A", "a", "b"}));
  EXPECT_TRUE(ValueOrder::Equivalent(ValueOrder::MakeKey(" 2 "), ValueOrder::MakeKey("2.00")));
  EXPECT_TRUE(ValueOrder::Equivalent(ValueOrder::MakeKey("Male"), ValueOrder::MakeKey("mALE")));
  EXPECT_FALSE(ValueOrder::Less("1,5", "1,5", ','));
  EXPECT_TRUE(ValueOrder::Less("1,5", "2", ','));
}

class DistinctTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    Stats1::NewDataSet();
  }
  void Fill(double col, const V& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) Stats1::SetCell(16.0 + static_cast<double>(i), col, cells[i]);
  }
};

TEST_F(DistinctTest, SortedDistinctValues) {
  struct Case {
    V cells;
    V expected;
  };
  const Case cases[] = {
      {{"3", "1", "2", "1", "3"}, {"1", "2", "3"}},
      {{"2", "2.0", " 2 "}, {"2"}},
      {{"Male", "male", "female"}, {"female", "Male"}},
      {{"x", "x ", " X"}, {"x"}},
      // Whether the variable is numeric is decided from all its values, not the first case.
      {{"", "10", "9", "100"}, {"9", "10", "100"}},
      {{"5", "abc", "0"}, {"0", "5", "abc"}},
      {{"1.50", "0.1", "1.5"}, {"0.1", "1.5"}},
      {{"7"}, {"7"}},
  };
  for (const Case& c : cases) {
    Stats1::NewDataSet();
    Fill(1, c.cells);
    EXPECT_EQ(Stats1::CountE(1), static_cast<double>(c.expected.size()) - 1);
    EXPECT_EQ(Stats1::FreqE, c.expected) << "first cell " << c.cells[0];
  }
  // Under a decimal comma the values read back as the same numbers: the runs per value
  // (control "All", means by group) read them with the separator in force.
  Stats1::SetDecimalSep(",");
  Stats1::NewDataSet();
  Fill(1, {"1,50", "0,1", "1,5", "2"});
  Stats1::CountE(1);
  EXPECT_EQ(Stats1::FreqE, (V{"0,1", "1,5", "2"}));
  Stats1::SetDecimalSep(".");
}

// A data set whose rows are all cases, as a loaded file's are: codes within a window about
// the first case's are listed in one pass, the others by their range or one by one.
TEST_F(DistinctTest, CodesOfEveryCaseAboutTheFirst) {
  struct Case {
    V cells;
    V expected;
    const char* rule = "";
  };
  const Case cases[] = {
      {{"3", "1", "2", "1", "3"}, {"1", "2", "3"}},
      {{"-0", "0", "1"}, {"0", "1"}},
      {{"-5", "26", "-37"}, {"-37", "-5", "26"}},  // the window's first and last code
      {{"-5", "27", "-37"}, {"-37", "-5", "27"}},  // one past its last
      {{"-5", "-38", "26"}, {"-38", "-5", "26"}},  // one before its first
      {{"5", "200"}, {"5", "200"}},
      {{"2", "2.5"}, {"2", "2.5"}},
      {{"1", "", "2"}, {"1", "2"}},
      {{"1", "x", "2"}, {"1", "2", "x"}},
      {{"1", "9", "2"}, {"1", "2"}, "9|||||"},
  };
  for (const Case& c : cases) {
    Stats1::DataTable t(15 + static_cast<std::int64_t>(c.cells.size()), 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i) t.Set(16 + static_cast<std::int64_t>(i), 1, c.cells[i]);
    Stats1::InstallDataSet(std::move(t), static_cast<double>(c.cells.size()), 1);
    if (*c.rule) Stats1::SetMissingRuleText(1, c.rule);
    Stats1::CountE(1);
    EXPECT_EQ(Stats1::FreqE, c.expected) << "first cell " << c.cells[0] << ", second " << c.cells[1];
  }
}

TEST_F(DistinctTest, MissingValuesNeverAppearAndEmptyListGivesMinusOne) {
  Fill(2, {"1", "9", "NA", "", "2", "na", "abc"});
  Stats1::SetMissingRuleText(2, "9|NA|abc|||");
  // The filter and the control condition play no part.
  Stats1::FilterData = true;
  Stats1::DCF = 3;
  EXPECT_EQ(Stats1::CountZ(2), 1);
  EXPECT_EQ(Stats1::FreqZ, (V{"1", "2"}));  // numeric once the text codes are missing
  EXPECT_EQ(Stats1::MissingArrayZ[2], "NA");  // the control set keeps the column's rule
  EXPECT_EQ(Stats1::CountE(5), -1);
  EXPECT_TRUE(Stats1::FreqE.empty());
}

// The values of a text variable as a sort of every kept case by the value order gives
// them: equivalent values side by side, each run shown by its first case after the sort.
V SortedValues(const V& cells, const std::string& rule, char sep) {
  Stats1::DataTable t(15 + static_cast<std::int64_t>(cells.size()), 1);
  t.SetDecimalSeparator(sep);
  t.Set(1, 1, rule);
  std::vector<std::pair<ValueOrder::Key, std::string>> kept;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    t.Set(16 + static_cast<std::int64_t>(i), 1, cells[i]);
    if (Cases::IsMissingCell(t.Rule(1), cells[i], t.Num(16 + static_cast<std::int64_t>(i), 1), sep)) continue;
    kept.emplace_back(ValueOrder::MakeKey(cells[i], sep), std::string(Text::TrimView(cells[i])));
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return ValueOrder::Less(a.first, b.first); });
  V out;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (i == 0 || !ValueOrder::Equivalent(kept[i - 1].first, kept[i].first)) out.push_back(kept[i].second);
  return out;
}

// A text variable's values in every script: each equivalent set once, shown by its first
// text in data order (a number by the least of its texts, as the sort gives it), in the
// value order, as the sort of every case gives them.
TEST_F(DistinctTest, TextValuesAsTheSortOfEveryCaseGivesThem) {
  struct Case {
    V cells;
    V expected;
    const char* rule = "";
    char sep = '.';
  };
  const Case cases[] = {
      {{"B", "b", "A", "a", "b"}, {"A", "B"}},
      {{"Zürich"}, {"Zürich"}},
      // é (C3 A9) folds after z in the order of code points.
      {{"émile", "Émile", "ÉMILE", "zoë", "ZOË", "Zoë "}, {"zoë", "émile"}},
      // е (D0 B5) before м (D0 BC) before ё (D1 91), which is no е.
      {{"Москва", "МОСКВА", "москва", "Ёж", "ёж", "ЕЖ"}, {"ЕЖ", "Москва", "Ёж"}},
      // Final sigma folds to σ.
      {{"ΟΔΟΣ", "οδος", "Σίσυφος", "σίσυφος"}, {"ΟΔΟΣ", "Σίσυφος"}},
      // Folds that change a letter's length: ẞ (3 bytes) to ß (2), the Kelvin sign to k.
      {{"STRAẞE", "straße", "\u212Aelvin", "kelvin", "KELVIN"}, {"\u212Aelvin", "STRAẞE"}},
      // Numbers among texts: one value a number, shown by its least text, "-0" before "0".
      {{"2.0", "x", "2", " 02", "1e0", "1", "X", "0", "-0"}, {"-0", "1", "02", "x"}},
      {{"1e-300", "1E-300", "1e15", "1000000000000000", "0.1", ".1", "0.10", "1e-9", "a"},
       {"1e-300", "1e-9", ".1", "1000000000000000", "a"}},
      {{"NA", "na", "9", "abc", "9.0", " ", "Abc", ""}, {"abc"}, "9|NA||||"},
      {{"1,5", "1.5", "x", "1,50"}, {"1,5", "1.5", "x"}, "", ','},
      {{"", " ", "NA"}, {}, "NA|||||"},
  };
  for (const Case& c : cases) {
    Stats1::DataTable t(15 + static_cast<std::int64_t>(c.cells.size()), 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i) t.Set(16 + static_cast<std::int64_t>(i), 1, c.cells[i]);
    Stats1::SetDecimalSep(std::string(1, c.sep));
    Stats1::InstallDataSet(std::move(t), static_cast<double>(c.cells.size()), 1);
    Stats1::SetMissingRuleText(1, c.rule);
    Stats1::CountE(1);
    EXPECT_EQ(Stats1::FreqE, c.expected) << "first cell " << c.cells[0];
    EXPECT_EQ(Stats1::FreqE, SortedValues(c.cells, c.rule, c.sep)) << "first cell " << c.cells[0];
  }
  Stats1::SetDecimalSep(".");
}

// 20,000 words of Latin, Greek and Cyrillic letters in random case forms, with numbers,
// blanks and missing codes among them: the values the sort of every case gives.
TEST_F(DistinctTest, TwentyThousandTextValuesAsTheSortGivesThem) {
  const V letters{"a", "B", "z", "é", "Ø", "ß", "ẞ", "σ", "Σ", "ς", "Ж", "ё", "Ё", "\u212A", "k"};
  std::mt19937 rng(11);
  V words;
  for (int w = 0; w < 20000; ++w) {
    std::string s;
    for (std::size_t n = 5 + rng() % 5; n > 0; --n) s += letters[rng() % letters.size()];
    words.push_back(s);
  }
  const V others{"2", "2.0", " 02 ", "1e15", "1000000000000000", "0.1", ".1", "-0", "0", "", "  ", "NA", "1e-300"};
  V cells;
  for (int i = 0; i < 100000; ++i) {
    const std::string& w = words[rng() % words.size()];
    const unsigned form = rng() % 10;
    cells.push_back(form == 0  ? others[rng() % others.size()]
                    : form < 4 ? Text::Upper(w)
                    : form < 7 ? Text::Lower(w)
                               : w);
  }
  Stats1::DataTable t(15 + static_cast<std::int64_t>(cells.size()), 1);
  for (std::size_t i = 0; i < cells.size(); ++i) t.Set(16 + static_cast<std::int64_t>(i), 1, cells[i]);
  Stats1::InstallDataSet(std::move(t), static_cast<double>(cells.size()), 1);
  Stats1::SetMissingRuleText(1, "NA|||||");
  Stats1::CountE(1);
  EXPECT_GT(Stats1::FreqE.size(), 18000u);
  EXPECT_EQ(Stats1::FreqE, SortedValues(cells, "NA|||||", '.'));
}

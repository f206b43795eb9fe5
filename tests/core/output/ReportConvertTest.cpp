/*
 * Feeds fixed-width report text to ReportConvert::ToTabDelimited and compares the tabbed result
 * character by character. The table cases go through Convert with the default labels, one test
 * passes translated labels, and the last runs MainWindow::FormatOutput1 on the text area. Several
 * rules act on the same text, so one case can show more than one of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "mainwindow/controller/MainWindowCore.h"
#include "output/ReportConvert.h"

namespace {

std::string Convert(const std::string& text) { return ReportConvert::ToTabDelimited(text, {}); }
std::string B(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct ConvertCase {
  std::string name, in, out;
};

// One blank is plain text, 2 to 37 blanks make one tab and 38 make two. Labels bend this: 12
// blanks before Total shrink to one blank, while 32 become three tabs. Hyphens between letters go,
// except in protected spellings such as Point-Biserial.
TEST(ReportConvertTest, FixedWidthReportsBecomeTabbedText) {
  const ConvertCase cases[] = {
      {"empty", "", ""},
      {"one blank stays", "a b", "a b"},
      {"38 blanks give two tabs", "a" + B(38) + "b", "a\t\tb"},
      {"even rule line leaves an empty line", "----\nx", "\nx"},
      {"odd rule line goes with its line end", "-----\nx", "x"},
      {"page break marker", "<Page Break>\nx", "\nx"},
      {"sign after a gap", "Mean   -1.5", "Mean\t-1.5"},
      {"hyphen between letters", "Chi-square", "Chisquare"},
      {"protected t-", "Point-Biserial", "Point-Biserial"},
      {"T- comes back as t-", "T-Test", "t-Test"},
      {"+/- before blanks loses its dash", "Error +/-  Lower", "Error +/ Lower"},
      {"+/- in parentheses", "95% CI (+/-)  1.96", "95% CI (+/-)\t1.96"},
      {"padded Total", B(12) + "Total" + B(3) + "5", " Total\t5"},
      {"padded Total, any case", B(12) + "TOTAL" + B(3) + "5", " Total\t5"},
      {"wide Total", B(32) + "Total" + B(3) + "5", "\t\t\tTotal\t5"},
      {"Sum and Count join", "Sum   Count", "SumCount"},
      {"Value Count splits again", "Value   Count", "Value\tCount"},
      {"p below", "a   p <  0.05", "a p<\t0.05"},
      {"By between tabs", "Age   By   Sex", "Age By Sex"},
      {"bars", "x | 1 | 2", "x\t1\t2"},
      {"LR- kept", "LR-  3.5", "LR-\t3.5"},
      // The minus of a number stays wherever it stands, also in an exponent.
      {"sign after a bar", "x|-2.5|3.1E-05", "x\t-2.5\t3.1E-05"},
      {"sign at a line start", "-3.2  x\n-.5", "-3.2\tx\n-.5"},
  };
  for (int n = 2; n <= 37; ++n) EXPECT_EQ(Convert("a" + B(n) + "b"), "a\tb") << n << " blanks";
  for (const auto& c : cases) EXPECT_EQ(Convert(c.in), c.out) << c.name;
}

// The heading, in whatever letter case is tried here, switches off the joining that turns the same
// "Sum   Count" into "SumCount" in the table above.
TEST(ReportConvertTest, ExploreMeansKeepsTheTabBeforeCount) {
  EXPECT_EQ(Convert("Explore Means\nSum   Count"), "Explore Means\nSum\tCount");
  EXPECT_EQ(Convert("explore MEANS\nValue   Count"), "explore MEANS\nValue\tCount");
}

TEST(ReportConvertTest, TranslatedLabelsAreSearched) {
  ReportConvert::Labels l;
  // With the default labels "Par" would be ordinary text and keep a tab on either side.
  l.by = "Par";
  l.count = "Nombre";
  EXPECT_EQ(ReportConvert::ToTabDelimited("Age   Par   Sexe\nSum   Nombre", l), "Age Par Sexe\nSumNombre");
}

TEST(ReportConvertTest, OutputTextIsConvertedInPlaceAndSelected) {
  MainWindow::ResetProperties();
  MainWindow::Output.SetText("Mean   -1.5\n-----\nÅge   2");
  MainWindow::FormatOutput1();
  EXPECT_EQ(MainWindow::Output.Text(), "Mean\t-1.5\nÅge\t2");
  EXPECT_EQ(MainWindow::Output.SelStart(), 0);
  // The first line with its line end counts 10, and "Åge", the tab and "2" add 5. Å takes two
  // bytes in UTF-8, so counting bytes would give 16.
  EXPECT_EQ(MainWindow::Output.SelLength(), 15);  // characters, not bytes
}

}  // namespace

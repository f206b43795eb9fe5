#pragma once
// Conversion of a fixed-width report (columns padded with blanks, bars, rule lines of
// "-") into tab-delimited text that a spreadsheet reads as cells.
#include <string>
#include <string_view>

namespace ReportConvert {

// The interface texts that the conversion looks for, in the user's language.
struct Labels {
  std::string by = "By";
  std::string variable = "Variable";
  std::string obs = "Obs";
  std::string count = "Count";
  std::string pLess = "p <";
};
Labels CurrentLabels();

// Runs the fixed sequence of replace-all passes (letter case ignored for ASCII letters):
// column gaps and bars become tabs, rule lines and hyphens go, a fixed list of phrases
// is kept, and the minus sign of a number or an exponent stays.
std::string ToTabDelimited(std::string_view text, const Labels& labels);

}  // namespace ReportConvert

namespace MainWindow {

// Converts the text of the Output Log page's text area in place and selects all of it.
void FormatOutput1();

}  // namespace MainWindow

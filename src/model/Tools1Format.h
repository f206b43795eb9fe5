#pragma once
// Report text formatting: the building blocks of every fixed-width report.
//
// Widths, counts and decimals are doubles, as the callers keep them; a fraction counts by
// its whole part and a negative width counts as 0. Lengths and cuts count characters.
// Numbers written under a mask use the separators in force (Stats1::DecimalSep and the
// other one for grouping); plain number text always uses ".".
#include <string>
#include <string_view>

namespace Tools1 {

// Grouping separator that goes with the decimal separator in force: "." under a decimal
// comma, "," otherwise.
char GroupChar();
// A whole number for a message meant for people: grouped by thousands with the grouping
// character in force ("200,000"; "200.000" under a decimal comma), in full digits up to
// 9e18 (a limit such as 1,000,000,000,000,000 reads as one).
std::string Grouped(double value);
// value rounded to `digits` significant digits (all of them from 17), as its plain number
// text with the decimal separator in force: "1.735e-09", "0,00002", "3.401e+300".
std::string SignificantText(double value, int digits);
// value under mask, with the separators in force.
std::string FormatMasked(double value, std::string_view mask);
// The same for a result's figure, which never reads as 0: a nonzero value that the mask's
// decimals show as zeros is written with four significant digits instead ("1.735e-09").
std::string FigureMasked(double value, std::string_view mask);
// The same for a figure stored in a table that later runs read: such a value is written
// with all its digits ("4.4091234567e-09"), so that they compute on it, not on 4 digits.
std::string StoredFigureMasked(double value, std::string_view mask);
// The same text written at the end of out.
void AppendMasked(std::string& out, double value, std::string_view mask);
// The mask for a results grid's cell that shows fewer decimals than the figure's report:
// mask itself, or with one decimal more where the value lies on a half of the mask's last
// place (a U of 324.5, a median of 10000.5, a percent of 12.5), which the report shows as it
// is and the grid would otherwise round. A percent mask judges the value times 100.
std::string MaskKeepingHalf(double value, std::string_view mask);

// As many blanks as the whole part of count; empty below 1.
std::string Space(double count);
// The same blanks written at the end of out.
void AppendSpace(std::string& out, double count);
// text repeated as often as the whole part of count; empty below 1.
std::string StringChr(double count, std::string_view text);

// Label left-aligned in a column of width characters. A label longer than the column is cut
// to the width and followed by one blank, so it stays apart from the next column. A figure
// (a number's text, or "NA") is never cut: one that fills the column or is wider is
// written whole and followed by one blank.
std::string FormatLabel(std::string_view text, double width);
// The same, right-aligned (a cut label still ends in one blank). A figure that fills the
// column or is wider is written whole after one blank (two when wider), unless it begins
// with a blank of its own.
std::string FormatLabelB4(std::string_view text, double width);
// FormatLabel and FormatLabelB4 written at the end of out, for lines built column by column.
void AppendLabel(std::string& out, std::string_view text, double width);
void AppendLabelB4(std::string& out, std::string_view text, double width);
// A category label: a numeric text becomes its plain number text (1.00 and 01 give 1), then
// FormatLabel; a width of 0 or less returns that text without cut or fill.
std::string FormatLabel1(std::string_view text, double width);

// value with a fixed count of decimals (0 to 9, one more when Stats1::DecimalAdjust is 1),
// right-aligned in width. Longer than 15 characters: plain number text. A number that
// fills the column exactly is set after one blank, one wider than the column after two,
// so that it never touches the column before it. A nonzero value that those decimals show
// as zeros is written with four significant digits instead ("1.735e-09"), as in
// FormatNumResultWide and FormatNumCurrency, so that no figure reads as 0 unless it is 0.
std::string FormatNumResult(double value, double width, double decimals);
// The same in a column that holds width characters and no more (a matrix's cell): a
// nonzero value that the decimals show as zeros keeps as many of its four significant
// digits as leave the blank before it ("-2.1e-17" in 9).
std::string FormatNumResultIn(double value, double width, double decimals);
// A probability in the same layout, its decimals kept however small it is: a p below the
// last decimal reads "0.0000" (after "p <", see PLessShown).
std::string FormatP(double p, double width, double decimals);
// The same as FormatNumResult for values with many integer digits: 0 to 8 decimals (two
// more when logistic, three otherwise, when Stats1::DecimalAdjust is 1); plain number text
// from 20 characters on.
// Tools1::FormatNumResult1 (procedures/Multivariate.h) passes the last regression's kind.
std::string FormatNumResultWide(double value, double width, double decimals, bool logistic);
// A money amount: dollar sign, grouping, 0, 1 or 2 decimals; plain number text from 16
// characters on.
std::string FormatNumCurrency(double value, double width, double decimals);

// A p-value's text as it stands after "p <": a text that reads as zero at its decimals
// ("0.0000", "   0,000") is raised to the smallest value those decimals show ("0.0001"),
// since "p < 0.0000" can never hold. Any other text ("0.0312", "NA") is kept.
std::string PLessShown(std::string text);

// value with at most decimals places, trailing zeros dropped (3 gives "3", 0 gives "0").
std::string FDecimal(double value, double decimals);
// A mask chosen by the size of a mean.
std::string DecimalSet(double value);
// A mask for a decimals count the user chose ("0" to "10"); grouped for values above 999.
std::string DecimalSet2(std::string_view decimals, double value);

// The notes footer under the results of the distribution calculators.
std::string Out2();
// value itself: no rounding, no truncation.
double CInt(double value);

}  // namespace Tools1

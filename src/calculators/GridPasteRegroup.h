#pragma once
// Clipboard text without tabs (a column copied from a spreadsheet, a list typed one
// value per line) regrouped into rows of the calculator's data columns, for the
// SumStats page's paste command.
#include <string>
#include <string_view>

namespace calc {

// The values are the lines of the text (line ends CR LF, CR or LF; one line end at the
// very start dropped), each with "%", "$" and double quotes removed and trimmed; inner
// blanks stay. They are grouped n to a row while a whole row remains (start + n at most
// the count of values); each row's values are joined by tabs and the row ends with a
// line end. n outside 1 to 4 (or not whole) and text with fewer than n values give the
// empty text. The first row is the caller's heading row.
std::string RegroupPaste(std::string_view text, double n);

}  // namespace calc

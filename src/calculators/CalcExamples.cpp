// The worked examples of the calculators: fixed cell texts written into a freshly laid
// out page, with "." as the decimal point (converted to the separator in force).
#include <string>
#include <vector>

#include "calculators/CalcLayouts.h"
#include "calculators/StatCalc1.h"
#include "model/Stats1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

namespace {

// One cell of an example. `text` points at a string literal, so nothing is owned or freed.
struct CellText {
  int row, col;
  const char* text;
};
using Example = std::vector<CellText>;

// Rows of (first column, texts...) written from column `col0` on.
Example Rows(int firstRow, int col0, std::initializer_list<std::vector<const char*>> rows) {
  // The inner lists may differ in length, and an empty text still takes its column: Rows(2, 1,
  // {{"A", "B"}, {".23", ".07"}}) puts .07 in row 3, column 2. Empty texts are written like
  // others, which is how a heading of the layout gets blanked.
  Example e;
  int r = firstRow;
  for (const auto& row : rows) {
    int c = col0;
    for (const char* t : row) e.push_back({r, c++, t});
    ++r;
  }
  return e;
}

// Returns the cells for calculators 0 to 20, and an empty list for other numbers. The caller has
// checked that `index` is a whole number. The rows and columns must match the entry block and
// headings of the same calculator's layout, since nothing here looks at the grid.
Example Fixed(double index) {
  const int i = static_cast<int>(index);
  switch (i) {
    case 0:
      return Rows(1, 1,
                  {{"18-24", "18000", "390"},
                   {"25-31", "28000", "840"},
                   {"32-38", "32000", "2010"},
                   {"39-45", "43000", "3000"},
                   {"46-52", "54000", "4000"},
                   {"53-59", "55000", "3500"},
                   {"60-65", "60000", "2145"},
                   {"66+", "29000", "1000"}});
    case 1: return {{2, 1, "140"}, {3, 1, "120"}, {4, 1, "20"}};
    case 2: return {{2, 1, "140"}, {3, 1, "20"}, {4, 1, "120"}};
    case 3: return {{2, 1, ".50"}, {3, 1, "1000"}};
    case 4:
      return Rows(1, 1,
                  {{"Mon Errors", "50", "47"},
                   {"Tue Errors", "38", "47"},
                   {"Wed Errors", "38", "47"},
                   {"Thu Errors", "42", "47"},
                   {"Fri Errors", "67", "47"}});
    // The layout has already written "Group 1" to "Group 6" along row 2 and down column 1. The
    // example has three groups each way, so the empty texts clear columns 5 to 7 of row 2, and the
    // loop clears the labels of rows 6 to 8.
    case 5: {
      Example e = Rows(2, 1,
                       {{"Children", "Canada", "USA", "France", "", "", ""},
                        {"1 child", "6", "20", "8"},
                        {"2 child", "15", "30", "6"},
                        {"3+", "6", "6", "10"}});
      for (int r = 6; r <= 8; ++r) e.push_back({r, 1, ""});
      return e;
    }
    case 6: return {{2, 1, ".10"}, {3, 1, ".15"}, {4, 1, "110"}};
    case 7: return Rows(2, 1, {{"School A", "School B"}, {".23", ".07"}, {"80", "180"}});
    case 8: return {{2, 1, "38000"}, {3, 1, "35000"}, {4, 1, "6000"}, {5, 1, "30"}};
    case 9: return Rows(2, 1, {{"Male", "Female"}, {"43500", "41230"}, {"3400", "5200"}, {"55", "35"}});
    case 10:
      return Rows(2, 1,
                  {{"12yrs", "College", "Grad Sch", "", "", ""},
                   {"35000", "45000", "55000"},
                   {"18000", "16000", "20000"},
                   {"30", "30", "30"}});
    case 11: return {{2, 1, "1.96"}};
    case 12: return {{2, 1, "2.042"}, {3, 1, "30"}};
    case 13: return {{2, 1, "2.68"}, {3, 1, "3"}, {4, 1, "120"}};
    case 14: return {{2, 1, "3.92"}, {3, 1, "3"}};
    case 15: return Rows(4, 1, {{"20", "5"}, {"3", "25"}});
    // The two arrays run in parallel, one text per day, and an empty case count stands for a day
    // without an entry. The two names go to the framed fields in column 5, outside the entry
    // columns.
    case 16: {
      static const char* const cases[] = {"1", "", "", "", "2", "4", "6", "8", "10",
                                          "7", "9", "7", "5", "3", "2", "1", "", ""};
      static const char* const days[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                         "10", "11", "12", "13", "14", "15", "16", "17", "18"};
      Example e;
      for (int d = 0; d < 18; ++d) {
        e.push_back({d + 1, 1, days[d]});
        e.push_back({d + 1, 2, cases[d]});
      }
      e.push_back({2, 5, "Day of Symptom Onset"});
      e.push_back({3, 5, "Timeline of Disease Transmission"});
      return e;
    }
    case 17: {
      static const char* const values[][2] = {
          {"2000", "100000"}, {"170", "100000"}, {"5", "100000"}, {"5", "500"}, {"300", "1000"}};
      // The layout for calculator 17 does not turn an option on by itself, so -1 is possible here
      // and must be caught before it is used as an index.
      const int k = StatCalc1::ChosenOption(5);
      if (k < 0) return {};
      return {{5, 2, values[k][0]}, {6, 2, values[k][1]}};
    }
    case 18:
      return Rows(1, 1,
                  {{"<1", "1600", "1856", "358077"},      {"1-4", "6400", "245", "1365532"},
                   {"5-9", "7000", "147", "1547075"},     {"10-14", "7000", "195", "1636034"},
                   {"15-19", "7000", "778", "1804424"},   {"20-24", "7000", "1121", "1924978"},
                   {"25-29", "7000", "1371", "1878849"},  {"30-34", "7000", "1603", "1724669"},
                   {"35-39", "7000", "2586", "1908443"},  {"40-44", "7000", "3887", "2073527"},
                   {"45-49", "7000", "5116", "1941822"},  {"50-54", "7000", "6859", "1693684"},
                   {"55-59", "6000", "10406", "1560711"}, {"60-64", "5000", "16201", "1617467"},
                   {"65-69", "4000", "19746", "1209237"}, {"70-74", "3000", "27002", "1018781"},
                   {"75-79", "2000", "35310", "785993"},  {"80-84", "1000", "41758", "531633"},
                   {"85+", "1000", "61875", "399177"}});
    case 19:
      switch (StatCalc1::ChosenOption(4)) {
        case 0: return {{5, 2, "10"}, {6, 2, "1000"}};
        case 1: return {{5, 2, "50"}, {5, 3, "3252"}, {6, 2, "73"}, {6, 3, "3220"}};
        case 2: return {{5, 2, "283"}, {5, 3, "725"}, {6, 2, "64"}, {6, 3, "1010"}};
        case 3: return {{5, 2, "142"}, {6, 2, "58"}, {7, 2, "100"}};
        default: return {};
      }
    case 20: {
      Example e = Rows(1, 1, {{"<12 yrs", "7"}, {"HS Grad", "21"}, {"College", "22"}});
      e.push_back({2, 5, "Educ"});
      e.push_back({3, 5, "Education Level"});
      return e;
    }
    default:
      return {};
  }
}

}  // namespace

namespace StatCalc1 {

// The page is laid out for SumIndex while the cells come from `index`, so both have to name the
// same calculator.
void Example(double index) {
  auto& grid = MainWindow::SumGrid;
  grid.DeleteAllRows();
  // Runs before any cell is written because it empties the grid. It also turns on the first option
  // of calculators 19 and 21 when none is on, which the ChosenOption calls below rely on.
  MainWindow::StatSelect2();
  // The range is tested before the cast, so the cast cannot overflow. NaN fails the range test and
  // 3.5 fails the comparison; both leave a laid out page without example data.
  const bool known = index >= 0 && index <= 21 && index == static_cast<double>(static_cast<int>(index));
  grid.BeginUpdate();
  if (known && index == 21) {
    const int tool = ChosenOption(4);
    if (tool >= 0 && ToolExamples[static_cast<std::size_t>(tool)]) ToolExamples[static_cast<std::size_t>(tool)]();
  } else if (known) {
    for (const auto& c : Fixed(index)) SetCell(c.row, c.col, c.text);
  }
  // Decimal numbers of the examples stand in rows 1 to 5 of columns 1 and 2.
  if (Stats1::DecimalChar() != '.') {
    // Replaces the first "." of each cell in the block, so ".50" becomes ",50" when the separator
    // is a comma. This also covers cells written by a ToolExamples function, which ran before this
    // point.
    const std::string sep = Stats1::DecimalSep;
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 2; ++c) {
        std::string t = grid.Cell(r, c);
        const auto p = t.find('.');
        if (p != std::string::npos) {
          t.replace(p, 1, sep);
          grid.SetCell(r, c, t);
        }
      }
  }
  grid.EndUpdate();
  SumDatachanged = true;
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
}

}  // namespace StatCalc1

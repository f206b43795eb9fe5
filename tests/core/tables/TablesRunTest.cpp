// The Tables page's run of the banner table from the page's lists and control filters.
#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "model/Stats1.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "tables/Tables.h"

namespace {

using namespace MainWindow;

class TablesRunTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Tables::InstallTablesRoutines();
    Tables::ConfigTables();
  }
  // Every cell of the sheet, row by row.
  static std::vector<std::vector<std::string>> Sheet() {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < TableSpreadsheet.ListCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < Tables::TablesColStart; ++c) row.push_back(TableSpreadsheet.Cell(r, c));
      out.push_back(row);
    }
    return out;
  }
};

}  // namespace

// A control that compares numbers with a value that is no number is refused in the Explore
// page's words, and the sheet of the run before stays as it was; any other control builds
// the table, a number on either filter under either decimal separator.
TEST_F(TablesRunTest, AControlComparingNumbersWithNoNumberIsRefused) {
  struct Case {
    int filter;  // 1 or 2
    const char* op;
    const char* value;
    const char* refusal;  // empty: the table is built
    double total;         // the table's count when it is built
  };
  const Case cases[] = {
      {1, ">", "abc", "> compares numbers.", 0},   {1, ">", "1e999", "> compares numbers.", 0},
      {2, "<", "abc", "< compares numbers.", 0},   {2, "<>", "abc", "<> compares numbers.", 0},
      {1, ">", " 45 ", "", 4},                     {2, "<", "45,5", "", 2},
      {1, "=", "abc", "", 0},  // no case is "abc": the status line names the variable without a block
  };
  for (const char* sep : {".", ","}) {
    for (const Case& c : cases) {
      const std::string sepText = sep;
      std::string value = c.value;
      // "45,5" is a number under a decimal comma; under a point it is written 45.5.
      if (sepText == "." && value == "45,5") value = "45.5";
      LoadData({{"sex", {"m", "f", "m", "f", "m", "f"}},
                {"grp", {"1", "1", "2", "2", "1", "2"}},
                {"age", {"30", "50", "60", "40", "70", "55"}}});
      Stats1::SetDecimalSep(sep);
      TableListRow.DeleteAllRows();
      TableListCol.DeleteAllRows();
      TableListRow.AddRow({"sex", "1"});
      TableListCol.AddRow({"grp", "2"});
      Tables::TablesZ1 = Tables::TablesZ2 = 0;
      Routines.ProcTablesRun();  // the table of every case, before any control
      const std::vector<std::vector<std::string>> before = Sheet();
      const std::string status = Status1.Text();
      ASSERT_GT(before.size(), 5u);
      (c.filter == 1 ? Tables::TablesZ1 : Tables::TablesZ2) = 3;
      (c.filter == 1 ? TableCtlVar1 : TableCtlVar2).SetText(c.op);
      (c.filter == 1 ? TableCtlVal1 : TableCtlVal2).SetText(value);
      notices->shown.clear();
      Routines.ProcTablesRun();
      const std::string what = sepText + " age " + c.op + " " + value;
      if (*c.refusal) {
        EXPECT_EQ(Messages(), std::vector<std::string>{"Procedure Help|Please enter a number as the control value: " +
                                                       std::string(c.refusal)})
            << what;
        EXPECT_EQ(Sheet(), before) << what;
        EXPECT_EQ(Status1.Text(), status) << what;
      } else {
        EXPECT_TRUE(Messages().empty()) << what;
        EXPECT_NE(Sheet(), before) << what;
        EXPECT_EQ(Tables::TablesTotalCount, c.total) << what;
        EXPECT_EQ(Status1.Text(), c.total > 0 ? "Build a summary table." : "Fewer than two cases, no table for: sex")
            << what;
      }
      (c.filter == 1 ? TableCtlVar1 : TableCtlVar2).SetText("None");
      (c.filter == 1 ? TableCtlVal1 : TableCtlVal2).SetText("");
    }
  }
  Stats1::SetDecimalSep(".");
}

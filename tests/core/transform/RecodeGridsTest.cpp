// The Recode window's range and code grids: which cell a click, a heading click or a
// key opens, and how their cells are painted.
#include <gtest/gtest.h>

#include "transform/Recode1.h"
#include "transform/RecodeGrids.h"
#include "ui/Graphics.h"

namespace {

using Recode1::GridCell;
using Recode1::GridKey;

class RecodeGridsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recode1::ResetProperties();
    for (int r = 0; r < 3; ++r) Recode1::Codebox1.AddRow({"", "", std::to_string(r + 1)});
    for (int r = 0; r < 2; ++r) Recode1::Codebox2.AddRow({"cat" + std::to_string(r), "4", "", ""});
  }
  void TearDown() override { Recode1::ResetProperties(); }
  static GridCell At(int r, int c) { return std::pair(r, c); }
};

TEST_F(RecodeGridsTest, KeysMoveTheEditWithinEachGrid) {
  struct Case {
    int grid, row, col;
    GridKey key;
    GridCell to;
  };
  const GridCell none;
  const Case cases[] = {
      // Range grid: three editable columns, three rows.
      {1, 1, 0, GridKey::Left, none},
      {1, 1, 2, GridKey::Left, At(1, 1)},
      {1, 1, 1, GridKey::Right, At(1, 2)},
      {1, 1, 2, GridKey::Right, none},  // no cell to the right of "= New Value"
      {1, 1, 0, GridKey::Down, At(2, 0)},
      {1, 2, 0, GridKey::Down, none},   // last row: the key stays with the cell
      {1, 0, 1, GridKey::Up, none},
      {1, 2, 1, GridKey::Up, At(1, 1)},
      {1, 1, 1, GridKey::Other, none},
      // Code grid: only Value and Value Label; the right arrow walks on to the next row.
      {2, 0, 2, GridKey::Left, none},
      {2, 0, 3, GridKey::Left, At(0, 2)},
      {2, 0, 2, GridKey::Right, At(0, 3)},
      {2, 0, 3, GridKey::Right, At(1, 2)},
      {2, 1, 3, GridKey::Right, none},  // last label: nowhere to go
      {2, 0, 3, GridKey::Down, At(1, 3)},
      {2, 1, 2, GridKey::Down, none},
      {2, 1, 2, GridKey::Up, At(0, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grid " << c.grid << " row " << c.row << " col " << c.col << " key "
                                    << static_cast<int>(c.key));
    const GridCell got = c.grid == 1 ? Recode1::RangeGridKey(c.row, c.col, c.key) : Recode1::CodeGridKey(c.row, c.col, c.key);
    EXPECT_EQ(got, c.to);
  }
}

TEST_F(RecodeGridsTest, ClicksAndHeadingsOpenOnlyEditableCells) {
  EXPECT_EQ(Recode1::RangeGridClick(2, 0), At(2, 0));
  EXPECT_EQ(Recode1::RangeGridHeading(2), At(0, 2));
  EXPECT_EQ(Recode1::RangeGridClick(-1, 1), GridCell());
  EXPECT_EQ(Recode1::CodeGridClick(1, 0), GridCell());  // category and count are not typed in
  EXPECT_EQ(Recode1::CodeGridClick(1, 3), At(1, 3));
  EXPECT_EQ(Recode1::CodeGridHeading(2), At(0, 2));
  Recode1::Codebox2.DeleteAllRows();
  EXPECT_EQ(Recode1::CodeGridHeading(3), GridCell());  // an empty grid opens nothing
}

TEST_F(RecodeGridsTest, CellsAreRuledAndTheCodeGridShadesItsFixedColumns) {
  struct Case {
    int grid, col;
    bool dark;
    std::vector<ui::Color> colors;
  };
  const ui::Color rule = ui::RGB(180, 180, 180), white = ui::RGB(255, 255, 255), shade = ui::RGB(220, 220, 210);
  const Case cases[] = {{1, 0, false, {rule, white}},
                        {2, 1, false, {rule, shade}},
                        {2, 2, false, {rule, white}},
                        {2, 0, true, {ui::RGB(100, 100, 100)}}};
  for (const Case& c : cases) {
    ui::RecordingGraphics g(40, 20);
    Recode1::PaintGridCell(g, c.grid, c.col, c.dark);
    std::vector<ui::Color> got;
    for (const auto& call : g.calls)
      if (call.op == "fillrect") got.push_back(call.color);
    EXPECT_EQ(got, c.colors) << c.grid << "/" << c.col;
  }
  EXPECT_FALSE(Recode1::GridTextColor(true, false).has_value());
  EXPECT_EQ(Recode1::GridTextColor(true, true), ui::RGB(255, 215, 0));
}

}  // namespace

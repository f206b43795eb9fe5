#include <gtest/gtest.h>

#include <random>

#include "ui/Control.h"
#include "ui/Graphics.h"
#include "ui/ListBox.h"

using namespace ui;

TEST(ListBoxWidths, ResolvesPixelsPercentagesAndShares) {
  struct Case {
    const char* widths;
    int columns;
    int total;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"40%,100,*", 3, 500, {200, 100, 200}},
      {"", 3, 300, {100, 100, 100}},        // no widths: equal shares
      {"", 3, 100, {33, 33, 34}},           // the last share takes the rest
      {"178", 2, 162, {178, 0}},            // wider than the list: nothing left for the rest
      {"70,224,20", 2, 297, {70, 224}},     // entries beyond the columns are ignored
      {"0, 90, 90", 3, 400, {0, 90, 90}},   // blanks around entries
      {"2*,*", 2, 300, {200, 100}},         // weighted shares
      {"100,50%", 2, 150, {100, 75}},       // percentages of the whole width
      {"300,100,100,100,100,0,0,0,0,0,0", 11, 600, {300, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListBox::ResolveWidths(c.widths, c.columns, c.total), c.want) << c.widths << " at " << c.total;
}

TEST(ListBox, RowsKeepHiddenCellsTagsRulesAndPictures) {
  ListBox lb;
  lb.SetColumnCount(1);
  int rowsHeard = 0, cellsHeard = 0;
  lb.Subscribe([&](Change c, int, int) {
    if (c == Change::Rows) ++rowsHeard;
    if (c == Change::Cell) ++cellsHeard;
  });
  lb.AddRow({"Age", "3", ""});
  lb.AddRow("Sex");
  EXPECT_EQ(lb.ListCount(), 2);
  EXPECT_EQ(lb.Cell(0, 1), "3");  // a data cell beyond the one column travels with the row
  EXPECT_EQ(lb.Cell(1, 5), "");
  lb.SetCell(1, 2, "1");
  EXPECT_EQ(lb.Cell(1, 2), "1");
  lb.SetRowPicture(1, "Data16");
  lb.SetRowTag(0, 7.0);
  lb.SetCellTag(1, 1, std::string("x"));
  lb.SetCellBorderBottom(0, 0, Border::ThinSolid);
  lb.SetColumnAlignment(1, Align::Right);
  lb.SetCellBold(1, 0, true);
  EXPECT_EQ(std::get<double>(lb.RowTag(0)), 7.0);
  EXPECT_EQ(std::get<std::string>(lb.CellTag(1, 1)), "x");
  EXPECT_EQ(lb.CellBorderBottom(0, 0), Border::ThinSolid);
  EXPECT_EQ(lb.CellBorderTop(0, 0), Border::Default);
  EXPECT_EQ(lb.CellAlignment(0, 1), Align::Right);  // the column's alignment when the cell has none
  EXPECT_TRUE(lb.CellBold(1, 0));
  EXPECT_EQ(lb.RowPicture(1), "Data16");
  lb.InsertRow(0, {"Weight", "9"});
  EXPECT_EQ(lb.List(0), "Weight");
  EXPECT_EQ(lb.RowPicture(2), "Data16");  // row data moves with the row
  lb.RemoveRow(1);
  EXPECT_EQ(lb.List(1), "Sex");
  EXPECT_EQ(lb.Cell(1, 2), "1");
  // Reads and writes out of range are harmless.
  lb.SetCell(10, 0, "no");
  EXPECT_EQ(lb.Cell(-1, 0), "");
  EXPECT_GE(rowsHeard, 4);
  EXPECT_GE(cellsHeard, 1);

  // Many rows in a batch: one notice at the end.
  rowsHeard = 0;
  lb.BeginUpdate();
  for (int i = 0; i < 1000; ++i) lb.AddRow(std::to_string(i));
  EXPECT_EQ(rowsHeard, 0);
  lb.EndUpdate();
  EXPECT_EQ(rowsHeard, 1);
  lb.DeleteAllRows();
  EXPECT_EQ(lb.ListCount(), 0);
}

// Rows share one cell array: whatever the order of adding, inserting, moving, removing
// and growing rows (cells moved to the end, the array compacted), every row keeps its
// own cells and picture, checked against plain vectors after each step.
TEST(ListBox, RowsKeepTheirCellsThroughEveryEdit) {
  ListBox lb;
  lb.SetColumnCount(3);
  std::vector<std::vector<std::string>> want;
  std::vector<std::string> pictures;
  std::mt19937 rng(7);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto text = [&](int k) { return "c" + std::to_string(k) + (k % 5 == 0 ? std::string(20, 'x') : ""); };
  int made = 0;
  for (int step = 0; step < 30000; ++step) {
    const int n = lb.ListCount();
    const int op = n < 50 ? 0 : pick(10);
    if (op <= 3) {
      std::vector<std::string> cells;
      for (int c = pick(4); c > 0; --c) cells.push_back(text(made++));
      const int at = op == 0 ? n : pick(n + 1);
      if (op == 0) lb.AddRow(cells);
      else lb.InsertRow(at, cells);
      want.insert(want.begin() + at, cells);
      pictures.insert(pictures.begin() + at, "");
    } else if (op <= 6) {
      const int r = pick(n);
      lb.RemoveRow(r);
      want.erase(want.begin() + r);
      pictures.erase(pictures.begin() + r);
    } else if (op == 7) {
      const int from = pick(n), to = pick(n);
      lb.MoveRow(from, to);
      auto cells = want[from];
      want.erase(want.begin() + from);
      want.insert(want.begin() + to, cells);
      auto pic = pictures[from];
      pictures.erase(pictures.begin() + from);
      pictures.insert(pictures.begin() + to, pic);
    } else if (op == 8) {
      const int r = pick(n), c = pick(6);
      lb.SetCell(r, c, text(made++));
      if (want[r].size() <= static_cast<std::size_t>(c)) want[r].resize(c + 1);
      want[r][c] = text(made - 1);
    } else {
      const int r = pick(n);
      const std::string pic = "Pic" + std::to_string(pick(3));
      lb.SetRowPicture(r, pic);
      pictures[r] = pic;
    }
    if (step % 997 != 0 && step != 29999) continue;
    ASSERT_EQ(lb.ListCount(), static_cast<int>(want.size())) << step;
    for (int r = 0; r < lb.ListCount(); ++r) {
      for (int c = 0; c < 7; ++c)
        ASSERT_EQ(lb.Cell(r, c), c < static_cast<int>(want[r].size()) ? want[r][c] : "") << step << ": " << r << "," << c;
      ASSERT_EQ(lb.RowPicture(r), pictures[r]) << step << ": " << r;
    }
  }
  lb.DeleteAllRows();
  lb.AddRow({"again"});
  EXPECT_EQ(lb.Cell(0, 0), "again");
  EXPECT_EQ(lb.Cell(0, 1), "");
  EXPECT_EQ(lb.RowPicture(0), "");
}

// Cells rewritten over and over, longer and shorter, in rows that stay: their texts'
// room is compacted as the rewrites leave old texts behind, and every cell keeps its own.
TEST(ListBox, CellsKeepTheirTextsThroughManyRewrites) {
  ListBox lb;
  lb.SetColumnCount(3);
  std::vector<std::vector<std::string>> want(2000, std::vector<std::string>(3));
  for (auto& row : want) lb.AddRow({row[0], row[1], row[2]});
  std::mt19937 rng(3);
  for (int step = 0; step < 60000; ++step) {
    const int r = static_cast<int>(rng() % want.size()), c = static_cast<int>(rng() % 3);
    want[r][c] = std::string(rng() % 60, static_cast<char>('a' + step % 26)) + std::to_string(step);
    lb.SetCell(r, c, want[r][c]);
    if (step % 7919 != 0 && step != 59999) continue;
    for (int k = 0; k < lb.ListCount(); ++k)
      for (int j = 0; j < 3; ++j) ASSERT_EQ(lb.CellView(k, j), want[k][j]) << step << ": " << k << "," << j;
  }
}

// What makes a window measure a list's first rows again: a text changed in one of them
// before the last row, a row inserted, moved or removed among them, the rows cleared or
// taken over. A rule, a picture, the last row's texts and anything past the first rows
// leave the count, so a run that rules its own new rows costs no measuring of the first.
TEST(ListBox, OnlyTextChangesAmongTheFirstRowsCountAsRemeasures) {
  const int first = ListBox::kMeasuredRows;
  struct Case {
    const char* change;
    void (*make)(ListBox& lb, int first);
    bool counts;
  } cases[] = {
      {"a text of an early row", [](ListBox& lb, int) { lb.SetCell(3, 1, "wider"); }, true},
      {"a text of the last early row before the last", [](ListBox& lb, int f) { lb.SetCell(f - 1, 0, "x"); }, true},
      {"a text of a row past the first", [](ListBox& lb, int f) { lb.SetCell(f, 0, "x"); }, false},
      {"a text of the last row", [](ListBox& lb, int) { lb.SetCell(lb.LastIndex(), 1, "x"); }, false},
      {"a rule on an early row", [](ListBox& lb, int) { lb.SetCellBorderTop(3, 0, ui::Border::ThinSolid); }, false},
      {"a picture on an early row", [](ListBox& lb, int) { lb.SetRowPicture(3, "Output109"); }, false},
      {"a row added", [](ListBox& lb, int) { lb.AddRow(std::string("more")); }, false},
      {"a row inserted early", [](ListBox& lb, int) { lb.InsertRow(2, {"in"}); }, true},
      {"a row inserted past the first", [](ListBox& lb, int f) { lb.InsertRow(f + 2, {"in"}); }, false},
      {"an early row removed", [](ListBox& lb, int) { lb.RemoveRow(0); }, true},
      {"a row past the first removed", [](ListBox& lb, int f) { lb.RemoveRow(f + 1); }, false},
      {"a late row moved early", [](ListBox& lb, int f) { lb.MoveRow(f + 3, 1); }, true},
      {"the rows cleared", [](ListBox& lb, int) { lb.DeleteAllRows(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ListBox lb;
    lb.SetColumnCount(2);
    for (int r = 0; r < first + 10; ++r) lb.AddRow({"row " + std::to_string(r), "1.5"});
    const std::uint64_t before = lb.MeasuredRewrites();
    c.make(lb, first);
    EXPECT_EQ(lb.MeasuredRewrites() != before, c.counts);
  }
}

// A keeper of the rows (a store of a results grid) reads them from the list's own buffer:
// whatever the list does next (rewrites, removals, a row made of its own cells, clearing,
// compacting), the kept rows read as they were, and the list as it is. Texts of every
// length, including those whose length takes two or three bytes, read back whole.
TEST(ListBox, RowsKeptFromTheBufferReadAsTheyWere) {
  ListBox lb;
  const std::vector<std::string> texts = {"", "a", std::string(127, 'b'), std::string(128, 'c'),
                                          std::string(16383, 'd'), std::string(16384, 'e'), "\xC3\xA9t\xC3\xA9"};
  std::vector<std::vector<std::string>> want;
  for (std::size_t r = 0; r < 300; ++r) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < r % 4; ++c) cells.push_back(texts[(r + c) % texts.size()] + std::to_string(r));
    lb.AddRow(cells);
    want.push_back(cells);
  }
  // The last row filled cell by cell, some left out, past the 127 cells whose count takes
  // one byte; then once more while the buffer is shared.
  for (int pass = 0; pass < 2; ++pass) {
    const auto keeper = pass == 1 ? lb.SharedCells() : nullptr;
    lb.AddRow(std::string("head"));
    const int last = lb.LastIndex();
    for (int c = 1; c < 140; ++c)
      if (c % 3 != 0) lb.SetCell(last, c, "cell" + std::to_string(c));
    for (int c = 0; c < 142; ++c)
      ASSERT_EQ(lb.Cell(last, c), c == 0 ? "head" : c % 3 != 0 && c < 140 ? "cell" + std::to_string(c) : "") << c;
    lb.RemoveRow(last);
  }
  const auto kept = lb.SharedCells();
  std::vector<std::uint64_t> at;
  for (int r = 0; r < lb.ListCount(); ++r) at.push_back(lb.CellsAt(r));
  auto keptReadsAsItWas = [&](const char* step) {
    for (std::size_t r = 0; r < at.size(); ++r)
      for (int c = 0; c < 5; ++c)
        ASSERT_EQ(ListBox::CellIn(*kept, at[r], c), c < static_cast<int>(want[r].size()) ? want[r][c] : "")
            << step << ": " << r << "," << c;
  };
  // Cells read out of order, past a row's end and back, read as they are.
  for (std::size_t r = 0; r < want.size(); ++r)
    for (int c : {6, 0, 3, 1, 2, 1})
      ASSERT_EQ(lb.CellView(static_cast<int>(r), c), c < static_cast<int>(want[r].size()) ? want[r][c] : "")
          << r << "," << c;
  const auto before = want;
  // A row made of the list's own cells, rewrites longer and shorter, removals, and enough
  // rewrites that the list compacts its buffer.
  lb.AddRow({lb.CellView(5, 0), lb.CellView(7, 2), lb.CellView(6, 1)});
  EXPECT_EQ(lb.Cell(300, 0), want[5][0]);
  EXPECT_EQ(lb.Cell(300, 1), want[7][2]);
  EXPECT_EQ(lb.Cell(300, 2), want[6][1]);
  lb.SetCell(3, 0, "x");
  lb.SetCell(3, 6, std::string(200, 'y'));
  EXPECT_EQ(lb.Cell(3, 0), "x");
  EXPECT_EQ(lb.Cell(3, 5), "");
  EXPECT_EQ(lb.Cell(3, 6), std::string(200, 'y'));
  lb.RemoveRow(299);
  for (int k = 0; k < 4000; ++k) lb.SetCell(k % 200, 1, std::string(40 + k % 7, 'z'));
  EXPECT_EQ(lb.Cell(10, 1), std::string(40 + 3810 % 7, 'z'));
  EXPECT_EQ(lb.Cell(15, 2), want[15][2]);
  want = before;
  keptReadsAsItWas("edited");
  lb.DeleteAllRows();
  lb.AddRow({"again"});
  EXPECT_EQ(lb.Cell(0, 0), "again");
  keptReadsAsItWas("cleared");
}

// A row's tags and styles go with it when it moves and go away with it when removed: a
// row made later never shows them.
TEST(ListBox, RowStylesFollowTheirRowsAndLeaveWithThem) {
  ListBox lb;
  for (int r = 0; r < 4; ++r) lb.AddRow({"r" + std::to_string(r)});
  lb.SetCellBorderBottom(1, 0, Border::ThinSolid);
  lb.SetRowTag(1, std::string("one"));
  lb.SetCellBold(2, 0, true);
  lb.SetSelected(2, true);
  lb.MoveRow(1, 3);
  EXPECT_EQ(lb.Cell(3, 0), "r1");
  EXPECT_EQ(lb.CellBorderBottom(3, 0), Border::ThinSolid);
  EXPECT_EQ(std::get<std::string>(lb.RowTag(3)), "one");
  EXPECT_TRUE(lb.CellBold(1, 0));
  EXPECT_TRUE(lb.Selected(1));
  lb.RemoveRow(3);
  lb.AddRow({"new"});
  lb.SetRowTag(3, 2.0);
  EXPECT_EQ(lb.CellBorderBottom(3, 0), Border::Default);
  EXPECT_EQ(std::get<double>(lb.RowTag(3)), 2.0);
  EXPECT_FALSE(lb.CellBold(3, 0));
  EXPECT_EQ(lb.ListIndex(), 1);
}

TEST(ListBox, SingleAndMultipleSelection) {
  ListBox lb;
  for (int i = 0; i < 5; ++i) lb.AddRow(std::to_string(i));
  EXPECT_EQ(lb.ListIndex(), -1);
  lb.SetSelected(1, true);
  lb.SetSelected(3, true);  // single: the second choice replaces the first
  EXPECT_EQ(lb.SelCount(), 1);
  EXPECT_EQ(lb.ListIndex(), 3);
  lb.SetSelectionType(Selection::Multiple);
  lb.SetSelected(1, true);
  EXPECT_EQ(lb.SelCount(), 2);
  EXPECT_EQ(lb.ListIndex(), 1);  // the first selected row
  lb.RemoveRow(1);
  EXPECT_EQ(lb.SelCount(), 1);
  EXPECT_EQ(lb.ListIndex(), 2);
  lb.SetListIndex(0);
  EXPECT_EQ(lb.SelCount(), 1);
  EXPECT_TRUE(lb.Selected(0));
  lb.SetListIndex(-1);
  EXPECT_EQ(lb.SelCount(), 0);
  lb.UserSetSelection({0, 2, 3});
  EXPECT_EQ(lb.SelCount(), 3);
  // The selection stays with its rows when rows come, go and move before them.
  auto selected = [&] {
    std::vector<int> rows;
    for (int i = 0; i < lb.ListCount(); ++i)
      if (lb.Selected(i)) rows.push_back(i);
    return rows;
  };
  lb.InsertRow(1, {"new"});  // rows 0, 3, 4
  EXPECT_EQ(selected(), (std::vector<int>{0, 3, 4}));
  lb.MoveRow(0, 2);  // the selected first row moves below two others
  EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(lb.Cell(2, 0), "0");
  lb.MoveRow(4, 0);
  EXPECT_EQ(selected(), (std::vector<int>{0, 3, 4}));
  lb.RemoveRow(3);
  EXPECT_EQ(selected(), (std::vector<int>{0, 3}));
  EXPECT_EQ(lb.ListIndex(), 0);
  EXPECT_EQ(lb.SelCount(), 2);
  lb.SetSelected(0, false);
  EXPECT_EQ(lb.ListIndex(), 3);
  lb.SetListIndex(99);  // out of range selects nothing
  EXPECT_EQ(lb.ListIndex(), -1);
  EXPECT_EQ(lb.SelCount(), 0);
}

// Setting the current row and reading it back cost the same however long the list is:
// 20,000,000 of each on a list of 2,000,000 rows, where a walk over every row for each
// would take some 4e13 steps.
TEST(ListBox, TheCurrentRowCostsTheSameHoweverLongTheList) {
  constexpr int kRows = 2'000'000;
  ListBox lb;
  lb.BeginUpdate();
  for (int i = 0; i < kRows; ++i) lb.AddRow("");
  lb.EndUpdate();
  long long wrong = 0;
  for (long long k = 0; k < 20'000'000; ++k) {
    const int row = static_cast<int>(k * 7919 % kRows);
    lb.SetListIndex(row);
    wrong += lb.ListIndex() != row;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(lb.SelCount(), 1);
}

TEST(Controls, PopupMenuTextFieldSliderAndTextArea) {
  PopupMenu p;
  p.SetText("None");  // text without rows
  EXPECT_EQ(p.Text(), "None");
  EXPECT_EQ(p.ListIndex(), -1);
  p.SetRows({"None", "=", ">"});
  p.SetListIndex(2);
  EXPECT_EQ(p.Text(), ">");
  p.SetText("=");
  EXPECT_EQ(p.ListIndex(), 1);
  p.SetText("Missing");  // typed text that is no row
  EXPECT_EQ(p.ListIndex(), -1);
  EXPECT_EQ(p.Text(), "Missing");

  Slider s;
  s.SetRange(80, 99);
  s.SetValue(120);
  EXPECT_EQ(s.Value(), 99);
  s.SetValue(10);
  EXPECT_EQ(s.Value(), 80);

  TextArea t;
  t.SetText("héllo world");
  t.SetSelection(1, 4);
  EXPECT_EQ(t.SelText(), "éllo");
  t.ReplaceSelection("ey");
  EXPECT_EQ(t.Text(), "hey world");
  EXPECT_EQ(t.SelStart(), 3);
  t.SetSelection(50, 3);  // clamped to the text
  EXPECT_EQ(t.SelStart(), 9);
  EXPECT_EQ(t.SelLength(), 0);
  t.SetLimitText(5);  // a limit counts characters
  t.SetText("ééééééé");
  EXPECT_EQ(t.Text(), "ééééé");
}

// A text area with a line limit shows every line up to the limit whole (characters, not
// bytes, counted) and each longer one cut there with "…" after it, line ends kept as they
// are; its text stays whole.
TEST(Controls, ATextAreaShowsLinesUpToItsLimitAndCutsTheLongerOnes) {
  const std::string e = "\xC3\xA9";  // one character in two bytes
  const std::string cut = "\xE2\x80\xA6";
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    int limit;
    std::string text, shown;
    bool cut;
  };
  const Case cases[] = {
      {0, times("a", 50), times("a", 50), false},
      {5, "abcde\nfghij", "abcde\nfghij", false},
      {5, "abcdef\nxy", "abcde" + cut + "\nxy", true},
      {5, "xy\r\nabcdefgh\r\nabcdefgh", "xy\r\nabcde" + cut + "\r\nabcde" + cut, true},
      {5, "abc\rabcdef\r", "abc\rabcde" + cut + "\r", true},
      {3, times(e, 3) + "\n" + times(e, 4), times(e, 3) + "\n" + times(e, 3) + cut, true},
      {1, "\n\nab\n", "\n\na" + cut + "\n", true},
      {5, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextArea t;
    t.SetShownLineLimit(c.limit);
    t.SetText(c.text);
    const std::optional<std::string> shown = t.CutText();
    EXPECT_EQ(shown.has_value(), c.cut);
    EXPECT_EQ(shown.value_or(t.Text()), c.shown);
    EXPECT_EQ(t.Text(), c.text);
  }
}

TEST(Form, AnchorsFollowTheWindowAndContainersCarryTheirChildren) {
  Form f;
  f.SetDesignSize(945, 600);
  Control stretch, rightOnly, bottomOnly, fixed, box, inner;
  stretch.Design("stretch", nullptr, 1, {200, 96, 724, 272}, AnchorAll);
  rightOnly.Design("right", nullptr, 1, {830, 40, 95, 34}, AnchorTop | AnchorRight);
  bottomOnly.Design("bottom", nullptr, 1, {162, 483, 162, 84}, AnchorLeft | AnchorBottom);
  fixed.Design("fixed", nullptr, 1, {1, 38, 162, 179}, AnchorLeft | AnchorTop);
  box.Design("box", nullptr, 5, {10, 413, 306, 150}, AnchorLeft | AnchorBottom);
  inner.Design("inner", &box, 0, {20, 442, 199, 20}, AnchorLeft | AnchorTop);
  for (Control* c : {&stretch, &rightOnly, &bottomOnly, &fixed, &box, &inner}) f.Add(*c);
  EXPECT_EQ(inner.Page(), 5);  // takes its container's page

  f.Resize(1045, 700);
  EXPECT_EQ(stretch.Bounds(), (Rect{200, 96, 824, 372}));
  EXPECT_EQ(rightOnly.Bounds(), (Rect{930, 40, 95, 34}));
  EXPECT_EQ(bottomOnly.Bounds(), (Rect{162, 583, 162, 84}));
  EXPECT_EQ(fixed.Bounds(), (Rect{1, 38, 162, 179}));
  EXPECT_EQ(box.Bounds(), (Rect{10, 513, 306, 150}));
  EXPECT_EQ(inner.Bounds(), (Rect{20, 542, 199, 20}));  // moved down with its group box
  f.Resize(945, 600);
  EXPECT_EQ(inner.Bounds(), (Rect{20, 442, 199, 20}));

  // Code that moves a container moves what it holds; hiding it hides them on screen
  // while their own flags stay.
  box.SetTop(300);
  EXPECT_EQ(inner.Top(), 329);
  inner.SetVisible(false);
  box.SetVisible(false);
  box.SetVisible(true);
  EXPECT_FALSE(inner.VisibleInTree());
  inner.SetVisible(true);
  EXPECT_TRUE(inner.VisibleInTree());
  EXPECT_EQ(f.Find("inner"), &inner);
}

TEST(Controls, RadioButtonsOfOneContainerExcludeEachOther) {
  Control box, other;
  RadioButton a, b, c;
  box.Design("box", nullptr, 1, {0, 0, 100, 100}, AnchorLeft | AnchorTop);
  other.Design("other", nullptr, 1, {0, 0, 100, 100}, AnchorLeft | AnchorTop);
  a.Design("a", &box, 0, {}, AnchorLeft);
  b.Design("b", &box, 0, {}, AnchorLeft);
  c.Design("c", &other, 0, {}, AnchorLeft);
  a.SetValue(true);
  c.SetValue(true);
  b.SetValue(true);
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(c.Value());  // another container, another group
}

TEST(Controls, LineEndsMoveWithTheirBounds) {
  Line l;
  l.Design("Line1", nullptr, 1, {}, AnchorNone);
  l.SetPoints(235, 313, 295, 313);
  EXPECT_EQ(l.Bounds(), (Rect{235, 313, 61, 1}));
  l.SetY1(200);
  EXPECT_EQ(l.Y1(), 200);
  EXPECT_EQ(l.Y2(), 313);
  l.SetLeft(300);
  EXPECT_EQ(l.X1(), 300);
  EXPECT_EQ(l.X2(), 360);
}

TEST(RecordingGraphics, KeepsCallsWithTheStateInForce) {
  RecordingGraphics g(110, 26);
  g.SetColor(RGB(70, 120, 255));
  g.FillRoundRect(42, 1, 26, 23, 10, 10);
  g.SetFont("System", 10, true);
  g.DrawText("ab", 3, 12);
  g.SetPenSize(2);
  g.DrawPolygon({{0, 0}, {5, 5}, {0, 5}});
  ASSERT_EQ(g.calls.size(), 3u);
  EXPECT_EQ(g.calls[0].op, "fillroundrect");
  EXPECT_EQ(g.calls[0].args, (std::vector<double>{42, 1, 26, 23, 10, 10}));
  EXPECT_EQ(g.calls[0].color, RGB(70, 120, 255));
  EXPECT_EQ(g.calls[1].text, "ab");
  EXPECT_TRUE(g.calls[1].bold);
  EXPECT_DOUBLE_EQ(g.TextWidth("ab"), 12.0);  // 2 characters at 0.6 of size 10
  EXPECT_DOUBLE_EQ(g.TextWidth("é"), 6.0);    // characters, not bytes
  EXPECT_EQ(g.Of("polygon").at(0).points.size(), 3u);
  EXPECT_EQ(g.Of("polygon").at(0).pen, 2);
}

// Rows laid out in parts apart from the list and added in order read as the same rows added
// one by one: short and long cells (a length of one byte and of two), rows of no cell and of
// many, before and after rows added singly, and a cell then set on a row a part brought.
TEST(ListBox, RowsAddedInPartsReadAsRowsAddedOneByOne) {
  const std::vector<std::string> texts = {"", "a", std::string(127, 'b'), std::string(128, 'c'), "\xC3\xA9t\xC3\xA9",
                                          std::string(300, 'd')};
  std::vector<std::vector<std::string>> rows;
  for (std::size_t r = 0; r < 40; ++r) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < r % 5; ++c) cells.push_back(texts[(r + 2 * c) % texts.size()] + std::to_string(r));
    rows.push_back(cells);
  }
  const auto put = [](ListBox::RowsPart& part, const std::vector<std::string>& cells) {
    std::vector<std::string_view> v(cells.begin(), cells.end());
    switch (v.size()) {
      case 0: return part.Put({});
      case 1: return part.Put({v[0]});
      case 2: return part.Put({v[0], v[1]});
      case 3: return part.Put({v[0], v[1], v[2]});
      default: return part.Put({v[0], v[1], v[2], v[3]});
    }
  };
  ListBox singly, inParts;
  singly.AddRow(std::string("first"));
  inParts.AddRow(std::string("first"));
  ListBox::RowsPart part;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    singly.AddRow(rows[r]);
    put(part, rows[r]);
    if (r % 13 == 12 || r + 1 == rows.size()) {
      EXPECT_EQ(part.Rows(), r % 13 + 1);
      inParts.AddRows(part);
      part.Clear();
    }
  }
  inParts.AddRows(part);  // an empty part adds nothing
  for (ListBox* lb : {&singly, &inParts}) {
    lb->AddRow(std::string("last"));
    lb->SetCell(5, 1, "set");
  }
  ASSERT_EQ(inParts.ListCount(), singly.ListCount());
  for (int r = 0; r < singly.ListCount(); ++r)
    for (int c = 0; c < 5; ++c) ASSERT_EQ(inParts.CellView(r, c), singly.CellView(r, c)) << r << "," << c;
}

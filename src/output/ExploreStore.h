#pragma once
// Explore: the result store behind the Explore page's results grid.
//
// Per procedure code the store keeps, for the run of the program, a copy of the
// results grid MainWindow::ExploreListbox with what its rule lines need, so that a
// procedure's results come back when the user chooses it again. Descriptives (codes
// 2 and 10), correlation (6) and regression (7) keep each result row together with
// its chart data instead (the chart-row stores), so that a click on a stored row
// redraws that row's chart. Nothing of it is written to a file.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextPool.h"
#include "charts/procedure/Chart11.h"
#include "model/Arrays.h"
#include "ui/ListBox.h"

namespace Explore {

using Cell = Stats1::Variant;

// A store array: cells indexed (row, column) from 0 to its upper bounds. It is created
// with bounds (0, 0), one empty cell; an emptied store has bounds (-1, -1). Reads outside
// the bounds give the empty cell; writes outside them grow the array. A store also knows
// whether it holds a result, which its bounds alone cannot tell (a one-row result has
// bound 0, like a store that was never written).
//
// A store may keep a copy of a results grid of millions of rows, so it is held compactly:
// a kind byte and an 8-byte slot per cell, the texts one after another in one buffer.
// Its buffers are kept when it is emptied or resized, so the next save reuses them.
// A store of a grid's rows may instead keep the grid's own buffer of texts (which the grid
// never rewrites while it is shared) and where each row lies in it, and its flag column
// as the rows flagged: 8 bytes a row. Any other write first makes that a copy of its own.
class Store {
 public:
  Store() { Resize(0, 0); }

  std::int64_t Bound1() const { return rows_ - 1; }
  std::int64_t Bound2() const { return cols_ - 1; }
  bool HoldsResult() const { return holds_; }
  void SetHoldsResult(bool h) { holds_ = h; }

  // New upper bounds, keeping the cells that lie inside them.
  void Resize(std::int64_t bound1, std::int64_t bound2);
  // Room for this many more bytes of cell text, so a long copy is written without regrowing.
  void ReserveText(std::size_t bytes);
  // The state after a reset: no cells (bounds (-1, -1)) and no result.
  void Empty();
  // The state at start: one empty cell (bounds (0, 0)) and no result.
  void Clear();

  Cell At(std::int64_t i, std::int64_t j) const;
  // The cell as text: a text as it is, a number in plain number form, nothing as "".
  std::string Text(std::int64_t i, std::int64_t j) const;
  // The cell as a number: a number as it is, a text by its leading number, nothing as 0.
  double Num(std::int64_t i, std::int64_t j) const;
  // Writes a cell, growing the bounds to hold it; a negative index throws std::out_of_range.
  void Set(std::int64_t i, std::int64_t j, const Cell& v);
  // Writes a text cell, as Set with that text.
  void SetText(std::int64_t i, std::int64_t j, std::string_view text);

  // Makes the store's rows those of the grid from row `first` on (the grid's last row its
  // last), columns 0 to textColumns - 1 their texts, without copying them; the rows before
  // `first` stay as they were, the bounds become (the grid's last row, columns - 1).
  // Columns from textColumns on may hold only 1 or nothing, in the column textColumns.
  // False, with nothing changed, when the store holds something the shared form cannot
  // (rows before `first` kept in a copy of their own or in another buffer, other cells):
  // the rows are then to be copied.
  bool ShareGridRows(const ui::ListBox& grid, std::int64_t first, int textColumns, std::int64_t columns);
  // Makes the grid's rows the store's rows from `head` on (store row head + r is grid row
  // r), every column a text, without copying them; the rows before `head` stay the
  // store's own cells. False, with nothing changed, unless the store holds cells of its
  // own in exactly `head` rows: the rows are then to be copied.
  bool ShareGridBelow(const ui::ListBox& grid, std::int64_t head);
  // Gives an empty grid the rows shared from a grid from `head` on (ShareGridBelow), all
  // in one buffer, without copying them. False, with nothing changed, otherwise: the rows
  // are then to be copied.
  bool SharedRowsInto(ui::ListBox& grid, std::int64_t head) const;

  // The results grid's rows the store holds as the last copy of them made them: the grid's
  // count of rewrites then (ui::ListBox::Rewrites) and its number of rows. Any other change
  // to the store's cells forgets it (no copy: rows 0).
  struct CopiedRows {
    std::uint64_t rewrites = 0;
    std::int64_t rows = 0;
  };
  const CopiedRows& Copied() const { return copied_; }
  void SetCopied(const CopiedRows& c) { copied_ = c; }

  // The scatter points of the correlation rows (index: grid row), shared with the chart
  // that made them, or for a row of the matrix, which keeps none, how to gather them
  // again; emptied and cleared with the cells.
  std::vector<std::shared_ptr<const Chart11::ScatterPoints>> points;
  std::vector<Chart11::ScatterGather> gathers;

 private:
  enum Kind : std::uint8_t { kNone, kNumber, kText };
  bool Inside(std::int64_t i, std::int64_t j) const { return i >= 0 && j >= 0 && i < rows_ && j < cols_; }
  std::size_t Index(std::int64_t i, std::int64_t j) const { return static_cast<std::size_t>(i * cols_ + j); }
  std::string_view TextAt(std::size_t k) const;
  // Forgets the text of cell k (its bytes stay in the pool until it is compacted).
  void DropText(std::size_t k);
  void CompactTexts();

  // Rows kept in grids' buffers: row i's text cells lie at at[i] in the buffer of the last
  // part that starts at or before it (a save after the grid was emptied and filled again
  // keeps the rows before its first in the buffer they were in); the flag column holds 1
  // on the rows of `flagged` (ascending) and nothing elsewhere.
  struct GridRows {
    struct Part {
      std::int64_t first;
      std::shared_ptr<const std::string> cells;
    };
    std::vector<Part> parts;
    std::vector<std::uint64_t> at;
    int textColumns = 0;
    std::int64_t head = 0;  // the rows before it are the store's own cells
    std::vector<std::int64_t> flagged;
    std::string_view Cell(std::int64_t i, std::int64_t j) const;
    bool Flagged(std::int64_t i) const;
    void SetFlag(std::int64_t i, bool on);
  };
  // Writes the shared rows out as cells of the store's own, so any cell may be written.
  void OwnCells();

  std::optional<GridRows> grid_;  // empty unless the rows are a grid's
  std::int64_t rows_ = 0, cols_ = 0;
  std::vector<std::uint8_t> kinds_;  // per cell, row by row
  std::vector<std::uint64_t> slots_;  // the number's bits, or its text's handle in texts_
  Text::Pool texts_;
  bool holds_ = false;
  CopiedRows copied_;
};

// ---- Stores of the result grids, named by the procedures' rows (output/ResultFacts.h) ----
extern Store ExploreFreq;          // 1 frequencies
extern Store ExploreXtab;          // 3 crosstabulation
extern Store ExploreT;             // 4 independent-samples t test
extern Store ExploreANOVA;         // 5 one-way analysis of variance
extern Store ExploreLog;           // 8 logistic regression
extern Store ExploreListList;      // 11 list cases
extern Store ExploreDiag;          // 12 diagnostic accuracy
extern Store ExploreMean1;         // 13 means by group
extern Store ExploreReal;          // 14 appraisal ratio study
extern Store ExploreSpearman;      // 15 Spearman correlation
extern Store ExploreBiserial;      // 16 point-biserial correlation
extern Store ExploreMannWhitney;   // 17 Mann-Whitney
extern Store ExploreKruskalWall;   // 18 Kruskal-Wallis
extern Store ExplorePairedT;       // 19 paired t test
extern Store ExploreWilcoxon;      // 20 Wilcoxon signed-rank
// ---- Chart-row stores ----------------------------------------------------------
extern Store ExploreD;     // 2 descriptives and 10 repeated samples (shared)
extern Store ExploreOLS2;  // 7 least-squares regression
extern Store ExploreXY;    // 6 Pearson correlation

// Per procedure code (the index; 0 to 25 at start, a higher code's entry added when it
// is first set): the last grid row stored by the grid stores, twice the last result row
// for the chart-row stores; 0 at start and after a reset.
extern std::vector<double> ExploreListCount;
// A reset of the current procedure's result is pending until the next grid layout.
extern bool ExploreResetYes;
// A reset of the variable selection is pending until the next procedure selection.
extern bool ExploreResetVars;

// Every store, count and flag back to the start state.
void ResetProperties();
// The store of a procedure code, as its row registered it (two codes may share one),
// nullptr for a code that keeps nothing or that no row holds.
Store* StoreOf(double code);

// ---- Grid stores ----
// Copies the results grid into the store of that code as its row says (Keep): the rows
// that the last run appended, or the whole grid of means, the listing or the diagnostic
// grid. Other codes change nothing.
void ExploreListSave(double code);
// Rebuilds the results grid from the store of that code, with its rule lines and row
// pictures; the listing also puts back the listed variables, the diagnostic grid the ROC
// points.
void ExploreListLoad(double code);

// ---- Chart-row stores ----
// Each Save keeps the grid's last row (and a caption row above it) with the chart data
// of Chart11::CArray1 and the sample statistics text; Load rebuilds the stored rows
// below the heading row; Display redraws the chart of a stored grid row (rows from 1).
void ExploreDSave();
void ExploreDLoad();
void ExploreDDisplay(double row);
void ExploreOLSSave();
void ExploreOLSLoad();
void ExploreOLSDisplay(double row);
// ExploreXYSave keeps the row's points (Chart11::XYPoints), or with a gather, only that.
void ExploreXYSave(Chart11::ScatterGather gather = nullptr);
void ExploreXYLoad();
void ExploreXYDisplay(double row);

// ---- Resets ----
// Discards the current procedure's stored result and lays its grid out anew.
void ExploreReset();
// Clears the variable selection only; results stay.
void ExploreReset2();
// Another data set was installed: every store is emptied, so no result of the old data
// comes back, and the results grid is emptied until the next layout.
void ResetStores();

// ---- A command that runs out of memory ----
// The results grid and the current procedure's store as they are now: the function
// returned puts them back so, for a run that ran out of memory (the rows it appended to
// the grid go; a store it had begun to write holds what it held before, or, where a run
// rewrites the whole store, nothing; the grid shows the store again).
std::function<void()> MarkResults();

// ---- Copy ----
// The selected rows of the results grid (every row when none is selected) to the
// clipboard as tab-delimited text.
void ExploreCopySel();

}  // namespace Explore

// Puts the Explore store, layout, reset, conversion and copy routines into
// MainWindow::Routines and registers the Edit menu commands they serve.
void InstallResultStoreRoutines();

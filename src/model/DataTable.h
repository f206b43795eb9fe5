#pragma once
// The data set's table: cells indexed (row, column) from 0, as the program
// addresses them. Rows 0 to 15 are header rows (file text, missing-value rule,
// label, value labels, name); rows 16 and on are the cases. Column 0 holds no
// variable.
//
// Storage is column by column. Header rows are plain strings. A column of numbers
// keeps its numbers alone (8 bytes a case) and the texts of only those cells whose
// text is not the number's own plain text (Text::NumStr under the decimal separator
// in force: "1.50", "NA", " 3" are kept, "1.5" is not), as a list of exceptions in
// case order; every cell still reads back exactly as written. Any other column
// keeps an 8-byte reference per case that holds a text of up to 7 bytes itself and
// points into the column's character arena for a longer one, so no cell costs a
// heap allocation of its own, and beside them a cache of each cell's number (NaN
// when the cell is not numeric under the decimal separator in force), kept in step
// with every write. A column that holds no number at all (all text or empty) keeps
// no cache: it is made, NaN-filled, when a number first comes in. A column turns
// from one form to the other when its exceptions pass an eighth of its cases or
// fall well below it. Reading a cell as text or number is O(1) (a binary search
// among the exceptions) and a pass over a column touches contiguous memory. A column
// of numbers written from computed results (WriteNumbers) takes their bare form as its
// numbers' own text (".5" where the plain text is "0.5"; NumberTexts), so a result
// needs no text of its own.
//
// The text of a number cell that is its number's own is made when it is read: a
// view of it stays good until the table next changes, as a view of any cell.
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "base/BigAlloc.h"
#include "model/MissingRule.h"
#include "model/NumberTexts.h"

namespace Stats1 {

constexpr int kHeaderRows = 16;      // rows 0..15
constexpr int kFirstCaseRow = 16;
constexpr int kMissingRow = 1;
constexpr int kLabelRow = 2;
constexpr int kNameRow = 15;

class DataTable {
 public:
  DataTable() = default;
  // A table with the given upper bounds (rows 0..rowBound, columns 0..colBound), all empty.
  DataTable(std::int64_t rowBound, std::int64_t colBound, char decimalSep = '.');

  std::int64_t RowBound() const { return rowBound_; }
  std::int64_t ColBound() const { return static_cast<std::int64_t>(cols_.size()) - 1; }
  char DecimalSeparator() const { return sep_; }

  // A mark that changes with every change of the table's cells, bounds or header rows,
  // unique across tables: work kept from one pass over the data (a procedure's case
  // arrays, the points a result gathers again) is good while the mark is the same.
  std::uint64_t Stamp() const { return stamp_.value; }

  // Changes the bounds, keeping the cells that still fit (new cells are empty).
  void Redim(std::int64_t rowBound, std::int64_t colBound);

  // Text of a cell; empty outside the table.
  std::string_view Cell(std::int64_t row, std::int64_t col) const {
    if (row < kFirstCaseRow || row > rowBound_ || col < 0 || col >= static_cast<std::int64_t>(cols_.size()))
      return HeaderCell(row, col);
    const Column& c = cols_[static_cast<std::size_t>(col)];
    const std::size_t i = static_cast<std::size_t>(row - kFirstCaseRow);
    if (c.packed) return View(col).Cell(i);
    if (i >= c.refs.size()) return {};
    return Decode(c.refs[i], c.arena.data());
  }
  // The same, a number's own text made in `buffer` rather than kept: for a pass that
  // writes every cell out once (a save, an export).
  std::string_view Cell(std::int64_t row, std::int64_t col, NumberTexts::Buffer& buffer) const {
    if (row < kFirstCaseRow || row > rowBound_ || col < 0 || col >= static_cast<std::int64_t>(cols_.size()))
      return HeaderCell(row, col);
    return View(col).Cell(static_cast<std::size_t>(row - kFirstCaseRow), buffer);
  }
  std::string Text(std::int64_t row, std::int64_t col) const { return std::string(Cell(row, col)); }
  // Number of a cell under the numeric test; NaN when the cell does not read as a number.
  double Num(std::int64_t row, std::int64_t col) const {
    if (row < kFirstCaseRow || row > rowBound_ || col < 0 || col >= static_cast<std::int64_t>(cols_.size()))
      return HeaderNum(row, col);
    const Column& c = cols_[static_cast<std::size_t>(col)];
    const std::size_t i = static_cast<std::size_t>(row - kFirstCaseRow);
    return i < c.nums.size() ? c.nums[i] : std::numeric_limits<double>::quiet_NaN();
  }

  // The column's missing-value rule (header row 1), parsed when that row is written
  // or the decimal separator changes; the empty rule outside the table.
  const Cases::MissingRule& Rule(std::int64_t col) const {
    if (col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return NoRule();
    return cols_[static_cast<std::size_t>(col)].rule;
  }
  bool IsNum(std::int64_t row, std::int64_t col) const { return Num(row, col) == Num(row, col); }

  // Writes a cell; rows and columns outside the bounds are ignored (callers grow the table first).
  void Set(std::int64_t row, std::int64_t col, std::string_view text);

  // Inserts n empty case rows before row `at` (>= 16); rows move down and the bound grows.
  void InsertRows(std::int64_t at, std::int64_t n);
  // Deletes n rows from `at` (>= 16); rows move up and the bound shrinks.
  void DeleteRows(std::int64_t at, std::int64_t n);
  // Inserts an empty column before `at` (1..ColBound()+1); the column bound grows.
  void InsertColumn(std::int64_t at);
  // Deletes column `at` (1..ColBound()); later columns move left; the bound shrinks.
  void DeleteColumn(std::int64_t at);
  // Moves a column's content out and in, for whole-column operations.
  void SwapColumns(std::int64_t a, std::int64_t b);
  // Empties column `col` (1..ColBound()) but for row 0, which holds file-level text by
  // position: its header rows and cases go, and the memory they took. Allocates nothing.
  void EmptyColumn(std::int64_t col);

  // Copies case cells of another table's column into column col: case atCase + i gets
  // case fromCases[i] of `from` (an index below 0 or past its cases gives an empty
  // cell). The same as Set cell by cell, but short cells and their numbers are taken
  // as they are held. `from` must be another table.
  void GatherCases(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol,
                   std::span<const std::int64_t> fromCases);
  // The same with the cases as 4-byte indexes, kNoCase for an empty cell.
  static constexpr std::uint32_t kNoCase = 0xFFFFFFFFu;
  void GatherCases(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol,
                   std::span<const std::uint32_t> fromCases);
  // The same into columns without case cells, for several columns at once and taking
  // the cells of a table not needed afterwards: column b gets case i = case fromCases[i]
  // of from's column fromCols[b] (0, or b past the list: the column is left as it is).
  // A column of numbers given is left without case cells and its block takes the next
  // column's numbers, so the columns together touch fresh memory for one column only.
  // Should memory run out, Redim to the old bounds restores this table.
  // keyCol, when given, is a column of this table whose number at each case given a case
  // of `from` equals that of from's column keyFrom there (a merge's record IDs: the number
  // that found the record): the column keyFrom goes to is then written from keyCol's
  // numbers, last, and keyFrom's block serves the first column meanwhile, so the columns
  // touch no fresh memory for their numbers.
  void GatherCasesFrom(DataTable&& from, std::span<const std::int64_t> fromCols,
                       std::span<const std::uint32_t> fromCases, std::int64_t keyCol = 0, std::int64_t keyFrom = 0);
  // The same for n cases in a row from case fromCase.
  void CopyCases(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol,
                 std::size_t fromCase, std::size_t n);

  // Appends n cases: column b's new cells are the first n cases of from's column
  // fromCols[b] (0, or b past the list: empty cells). Each column grows once and each
  // new cell is written once. Should memory run out, every column is either as it was
  // or wholly grown, and Redim to the old bounds restores the table.
  void AppendCasesFrom(const DataTable& from, std::span<const std::int64_t> fromCols, std::size_t n);
  // The same, taking the cells of a table not needed afterwards: a column it gives is
  // moved over (its blocks' pages put behind this column's, no fresh memory touched)
  // and left without case cells; one given to two columns is copied for the earlier.
  void AppendCasesFrom(DataTable&& from, std::span<const std::int64_t> fromCols, std::size_t n);

  // Writes case cells of column col from case 0 on, one text per case; an empty text
  // leaves its cell as it is. The same as Set cell by cell, in one pass.
  void WriteCases(std::int64_t col, std::span<const std::string> texts);
  void WriteCases(std::int64_t col, std::span<const std::string_view> texts);
  // The same with each text's number given, one per text (NaN for a text that is not a
  // number): the number the numeric test reads from the text under the decimal separator
  // in force, so texts made from numbers are written without being read again.
  void WriteCases(std::int64_t col, std::span<const std::string> texts, std::span<const double> nums);
  void WriteCases(std::int64_t col, std::span<const std::string_view> texts, std::span<const double> nums);

  // A case's text given apart from its number (WriteNumbers).
  struct CaseText {
    std::size_t at;
    std::string text;
  };
  // Writes case cells of column col from case 0 on from their numbers: case i gets
  // nums[i] with its own text, in the plain form or, with `bare`, the bare one (see
  // NumberTexts), except the cases listed in `texts` (in case order), which get their
  // text with nums[i] as its number (NaN for a text that is no number); a case with
  // NaN and no text is left as it is. The same as WriteCases with every text written
  // out, without making the texts that are their numbers' own. A column without cells
  // takes the numbers' block as it is.
  void WriteNumbers(std::int64_t col, BigArray<double>&& nums, std::span<const CaseText> texts, bool bare);
  void WriteNumbers(std::int64_t col, std::span<const double> nums, std::span<const CaseText> texts, bool bare);

  // Re-reads every cached number under another decimal separator.
  void SetDecimalSeparator(char sep);

  // Appends a case cell to column col at the next case row while a loader fills a
  // table built with enough rows; faster than Set when filling in row order.
  // (Same effect as Set; kept for clarity at call sites.)
  void Fill(std::int64_t row, std::int64_t col, std::string_view text) { Set(row, col, text); }

  // Makes room for `bytes` bytes of case text in column col, so a loader that knows
  // the sizes fills the column without regrowing it.
  void ReserveCaseText(std::int64_t col, std::size_t bytes);
  // Makes room for every case cell of column col (with numbers, for their cached numbers
  // too) before a loader appends them, and adds the room reserved and not yet used to
  // `room`, so its pages can be faulted in ahead (MemoryReuse::Prefault) while nothing
  // reads or writes the column. Room for numbers that never come is given back by
  // FinishAppend.
  void ReserveCases(std::int64_t col, bool numbers, std::vector<std::span<std::byte>>& room);

  // Loader fill: appends the next case cell of column col, the cases in order from
  // row 16, without first clearing the column. Every column used this way must be
  // completed with FinishAppend() before the table is read or written otherwise.
  void AppendCase(std::int64_t col, std::string_view text);
  void FinishAppend();
  // Arena bytes a case cell of this length takes (short texts live in their reference;
  // a very long one has its length in front of it).
  static constexpr std::size_t ArenaBytesFor(std::size_t length) {
    return length <= kInlineMax ? 0 : length >= kLongCell ? length + sizeof(std::uint64_t) : length;
  }

  // Reserves the numbers of every case of column col, which a loader then fills with
  // AppendCase as a column of numbers (its cells that are not their number's own text
  // kept apart), and adds the room to `room` as ReserveCases does. Should too many
  // cells turn out not to be numbers, the column takes references as it goes on.
  void ReserveNumbers(std::int64_t col, std::vector<std::span<std::byte>>& room);

  // A loader's fill of every case at once on several threads. Columns 1..cols are
  // reserved first (ReserveNumbers or ReserveCases) and hold no case yet. The cases come
  // in parts, each a run of whole cases that one thread writes, every cell once; the
  // parts may be written at the same time, and Finish joins them once all are done. The
  // table then holds the same cells as AppendCase in case order and FinishAppend.
  class CaseFill {
   public:
    // firsts: each part's first case, in case order (the first is 0). textBytes: part
    // after part, the arena bytes (ArenaBytesFor) of each of its cells' texts in
    // columns 0..cols; a column of texts takes their sum once and each part writes its
    // own share of it. Without them (empty), each part keeps its long texts apart as it
    // goes, and Finish puts them behind one another in the column's arena.
    CaseFill(DataTable& table, std::int64_t cols, std::span<const std::size_t> firsts,
             std::span<const std::size_t> textBytes);
    CaseFill(const CaseFill&) = delete;
    CaseFill& operator=(const CaseFill&) = delete;
    ~CaseFill();
    // Writes case i (a case of the part, counted from case 0 of the table) of column
    // col; false when the part's texts outgrow the room counted for them (the text
    // changed since it was counted), the cell then left empty.
    bool Write(std::size_t part, std::size_t i, std::int64_t col, std::string_view text);
    // Where case i of column col is to be written as a number whose own plain text is
    // the cell's text (NumberTexts::OwnRun read it), numbers[i] takes it: numbers is
    // the column's numbers, null where the column keeps references (for Write to take
    // the text).
    // The same, the column's numbers given: Numbers(col), null where it keeps references.
    double* Numbers(std::int64_t col) const {
      return static_cast<std::size_t>(col) < numbers_.size() ? numbers_[static_cast<std::size_t>(col)] : nullptr;
    }
    void Finish();

   private:
    struct PartColumn;
    DataTable& table_;
    std::int64_t cols_;
    std::size_t parts_;
    std::vector<PartColumn> state_;  // part by part, columns 0..cols
    std::vector<char*> arenas_;      // each column of texts' arena
    std::vector<double*> numbers_;   // each column of numbers' numbers (else null)
    std::vector<std::size_t> firsts_;
    bool sized_ = true;              // the parts' texts counted ahead
    std::unique_ptr<std::once_flag[]> numsMade_;
  };

  // Bytes the table holds (arena, references, caches, headers), for memory checks.
  std::size_t MemoryBytes() const;
  // Bytes a table with these bounds will hold once filled: filledCols columns with a
  // cell in every case row, caseText bytes of case text in their arenas (as
  // ArenaBytesFor counts them) and headerText bytes of header text. Known before the
  // table is sized, so a loader can refuse what the machine cannot hold.
  static double EstimateBytes(std::int64_t rowBound, std::int64_t colBound, std::int64_t filledCols,
                              double caseText, double headerText);

 private:
  // A cell of a column of numbers whose text is not its number's own: its case and
  // its text's reference.
  struct Exception {
    std::uint64_t at;
    std::uint64_t ref;
  };
  static const Exception* FindException(const Exception* ex, std::size_t n, std::size_t i) {
    std::size_t lo = 0, hi = n;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (ex[mid].at < i) lo = mid + 1;
      else hi = mid;
    }
    return lo < n && ex[lo].at == i ? ex + lo : nullptr;
  }

 public:
  // Read access to the case cells of one column for a pass over the cases: case i
  // (from 0) is row 16 + i. Valid until the table changes.
  class ColumnView {
   public:
    ColumnView() = default;
    std::string_view Cell(std::size_t i) const {
      if (!table_) {
        if (i >= n_) return {};
        return Decode(refs_[i], arena_);
      }
      bool own;
      const std::string_view kept = Kept(i, own);
      return own ? table_->texts_.Of(nums_[i], table_->sep_, table_->stamp_.value, bare_) : kept;
    }
    // The text of case i, a number's own text made in `buffer` (see DataTable::Cell).
    std::string_view Cell(std::size_t i, NumberTexts::Buffer& buffer) const {
      if (!table_) return Cell(i);
      bool own;
      const std::string_view kept = Kept(i, own);
      return own ? NumberTexts::Write(nums_[i], table_->sep_, buffer, bare_) : kept;
    }
    // Case i's text where it is kept apart (an empty cell's too); `own` where its text is
    // its number's own instead (Num(i) written by NumberTexts::WriteAt with Separator()
    // and Bare()), for a writer that puts such texts where they go.
    std::string_view KeptText(std::size_t i, bool& own) const {
      if (!table_) {
        own = false;
        return Cell(i);
      }
      return Kept(i, own);
    }
    char Separator() const { return table_ ? table_->sep_ : '.'; }
    bool Bare() const { return bare_; }
    double Num(std::size_t i) const { return i < numCount_ ? nums_[i] : std::numeric_limits<double>::quiet_NaN(); }
    // The numbers of the first NumberCount() cases in a row, as Num reads them (Num is
    // NaN past them), for a pass that works on many numbers at once.
    const double* Numbers() const { return nums_; }
    std::size_t NumberCount() const { return numCount_; }
    // The numbers of the cases from `from` up to `to` that lie in a row from the first case
    // (NumberCount()): the part of them within Numbers(), empty where none lies there (a
    // column without numbers has no block to point into).
    std::span<const double> NumbersIn(std::size_t from, std::size_t to) const {
      const std::size_t end = to < numCount_ ? to : numCount_;
      return from < end ? std::span<const double>(nums_ + from, end - from) : std::span<const double>();
    }
    // Whether every cell is empty or a number with its own text: a column of numbers
    // that keeps no text apart.
    bool NumbersAlone() const { return table_ && exCount_ == 0; }
    // Calls f(i), in case order, for each case i below `to` whose cell holds a text that
    // reads as no number (Num(i) is NaN, the cell not empty): a pass over Numbers() may
    // take every other NaN for an empty cell. A column of numbers finds them among the
    // texts it keeps apart, without a look at its other cells.
    template <class F>
    void ForEachText(std::size_t to, F f) const {
      if (table_) {
        for (std::size_t k = 0; k < exCount_ && ex_[k].at < to; ++k)
          if (const std::size_t i = ex_[k].at; Num(i) != Num(i)) f(i);
        return;
      }
      for (std::size_t i = 0; i < to && i < n_; ++i)
        if (refs_[i] != 0 && Num(i) != Num(i)) f(i);
    }

   private:
    friend class DataTable;
    // A column of numbers: the kept text of case i, or own = true when its text is its number's.
    std::string_view Kept(std::size_t i, bool& own) const {
      own = false;
      if (i >= numCount_) return {};
      if (exCount_ > 0) {
        const Exception* e = FindException(ex_, exCount_, i);
        if (e) return Decode(e->ref, arena_);
      }
      own = nums_[i] == nums_[i];
      return {};
    }
    const std::uint64_t* refs_ = nullptr;
    const double* nums_ = nullptr;
    const char* arena_ = nullptr;
    const Exception* ex_ = nullptr;
    const DataTable* table_ = nullptr;  // set for a column of numbers
    std::size_t n_ = 0;
    std::size_t numCount_ = 0;  // 0 for a column without a number
    std::size_t exCount_ = 0;
    bool bare_ = false;  // its numbers' own texts in the bare form
  };
  // The view of a column; an empty view (every cell empty) outside the table.
  ColumnView View(std::int64_t col) const {
    ColumnView v;
    if (col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return v;
    const Column& c = cols_[static_cast<std::size_t>(col)];
    v.refs_ = c.refs.data();
    v.nums_ = c.nums.data();
    v.arena_ = c.arena.data();
    v.ex_ = c.ex.data();
    v.table_ = c.packed ? this : nullptr;
    v.n_ = c.refs.size();
    v.numCount_ = c.nums.size();
    v.exCount_ = c.ex.size();
    v.bare_ = c.bare;
    return v;
  }

 private:
  struct Column {
    std::string header[kHeaderRows];
    std::string arena;
    // Per case row, or none at all while the column holds no case cell (the columns
    // beyond the last variable then cost nothing per row) or holds numbers (packed).
    BigArray<std::uint64_t> refs;  // offset << 24 | length, per case row
    // The cached number per case row, as many as refs; or none while no cell of
    // the column reads as a number (every cell NaN), which saves half the column.
    // In a column of numbers, the number of every case row.
    BigArray<double> nums;
    // A column of numbers: the cells whose text is not their number's own, by case.
    std::vector<Exception> ex;
    bool packed = false;
    // A column of numbers whose numbers' own texts are in the bare form.
    bool bare = false;
    std::size_t garbage = 0;          // arena bytes no longer referenced
    Cases::MissingRule rule;          // parsed header row 1
  };

 public:
  // One column's header rows and cells kept apart as they are, for a command that writes
  // over them and must put them back should it fail later.
  class KeptColumn {
   private:
    friend class DataTable;
    std::int64_t col_ = -1;
    Column cells_;
  };
  // A copy of column col (nothing kept for a column outside the table).
  KeptColumn KeepColumn(std::int64_t col) const;
  // Puts a kept column back where it was taken from, as it was (its cells are moved, so
  // this takes no memory).
  void PutBack(KeptColumn&& kept) noexcept;

 private:
  // A case cell's reference: 0 for an empty cell; a text of up to 7 bytes held in
  // the reference itself (its bytes first in memory, the length in bits 56 to 62
  // and the top bit set), so short cells use no arena; or offset << 24 | length
  // of a longer text in the arena. A text of kLongCell bytes or more has kLongCell
  // as its length and its real length in the 8 bytes in front of it, so a cell
  // holds any length and is never cut.
  static constexpr std::uint64_t kLenBits = 24;
  static constexpr std::uint64_t kLenMask = (std::uint64_t{1} << kLenBits) - 1;
  static constexpr std::size_t kLongCell = kLenMask;
  static constexpr std::uint64_t kInline = std::uint64_t{1} << 63;
  static constexpr std::size_t kInlineMax = 7;
  static_assert(std::endian::native == std::endian::little, "short cells are laid out for little-endian machines");
  // The reference of a text of 1 to kInlineMax bytes, held in the reference itself (its
  // bytes read without a call: two words of four that may overlap, or three bytes).
  static std::uint64_t InlineRef(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::uint64_t v;
    if (n >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, s, sizeof first);
      std::memcpy(&last, s + n - 4, sizeof last);
      v = first | (static_cast<std::uint64_t>(last) << (8 * (n - 4)));
    } else {
      v = s[0] | (std::uint64_t{s[n / 2]} << (8 * (n / 2))) | (std::uint64_t{s[n - 1]} << (8 * (n - 1)));
    }
    return v | kInline | (static_cast<std::uint64_t>(n) << 56);
  }
  static std::string_view Decode(const std::uint64_t& ref, const char* arena) {
    const std::uint64_t v = ref;
    if (v & kInline) return std::string_view(reinterpret_cast<const char*>(&ref), static_cast<std::size_t>((v >> 56) & 0x7F));
    const std::size_t len = static_cast<std::size_t>(v & kLenMask);
    if (len == 0) return std::string_view();
    const char* at = arena + (v >> kLenBits);
    if (len != kLongCell) return std::string_view(at, len);
    std::uint64_t longLen;
    std::memcpy(&longLen, at, sizeof longLen);
    return std::string_view(at + sizeof longLen, static_cast<std::size_t>(longLen));
  }
  // Arena bytes a reference holds (0 for empty and short cells).
  static std::size_t ArenaBytes(std::uint64_t ref, const char* arena) {
    return (ref & kInline) ? 0 : ArenaBytesFor(Decode(ref, arena).size());
  }
  // Appends a text of more than kInlineMax bytes to the arena; its reference.
  static std::uint64_t PutInArena(std::string& arena, std::string_view text);

  static const Cases::MissingRule& NoRule();
  std::string_view HeaderCell(std::int64_t row, std::int64_t col) const;
  double HeaderNum(std::int64_t row, std::int64_t col) const;
  void ResizeCases(Column& c, std::size_t cases);
  template <class Texts>
  void WriteAll(std::int64_t col, const Texts& texts, std::span<const double> nums = {});
  template <class SourceOf>
  void Gather(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol, std::size_t n,
              SourceOf sourceOf, bool unset);
  // Case atCase + i of c, a column of numbers whose cases there hold nothing yet, gets
  // case sourceOf(i) of f, a column of numbers under the same separator and form: the
  // numbers in one pass, then the texts f keeps apart.
  template <class SourceOf>
  void GatherNumbers(Column& c, const Column& f, std::size_t atCase, std::size_t n, SourceOf sourceOf);
  // The second half of GatherNumbers: the texts f keeps apart among its first `have` cases.
  template <class SourceOf>
  void GatherKeptTexts(Column& c, const Column& f, std::size_t have, std::size_t atCase, std::size_t n,
                       SourceOf sourceOf);
  void Compact(Column& c);
  // Columns of numbers (DataTablePacked.cpp).
  // The text's number, and whether the text is that number's own in the plain or the
  // bare form (then it needs no room).
  bool OwnText(std::string_view text, double& num, bool bare) const {
    // (A text that starts with a letter is no number: most texts of a column of texts.)
    if (!text.empty() && static_cast<unsigned char>((text[0] | 0x20) - 'a') < 26) {
      num = std::numeric_limits<double>::quiet_NaN();
      return false;
    }
    return OwnNumberText(text, num, bare);
  }
  // OwnText of a text that does not start with a letter.
  bool OwnNumberText(std::string_view text, double& num, bool bare) const;
  // Whether text (whose number is num) is num's own text in that form.
  bool IsOwnText(std::string_view text, double num, bool bare) const;
  // Turns a column of references with a cache into a column of numbers, where few
  // enough of its cells are exceptions; and back, keeping every cell.
  void Pack(Column& c);
  void Unpack(Column& c);
  // Whether a column of numbers holds too many exceptions to stay one.
  static bool TooManyExceptions(std::size_t exceptions, std::size_t cases) {
    return exceptions > 64 && exceptions > cases / 8;
  }
  // Writes case i of a column of numbers; false (nothing done) where the column should
  // take references first.
  bool SetPacked(Column& c, std::size_t i, std::string_view text);
  // The reference of a text kept apart: in itself when short, else in the arena.
  static std::uint64_t ExceptionRef(std::string& arena, std::string_view text);
  template <class Texts>
  void WritePacked(Column& c, const Texts& texts, std::span<const double> given, std::size_t n);
  void InsertPacked(Column& c, std::size_t i, std::size_t n);
  void ErasePacked(Column& c, std::size_t i, std::size_t n);
  void ResizePacked(Column& c, std::size_t cases);
  // The exceptions' long texts copied into a fresh arena, the unused ones dropped.
  void CompactPacked(Column& c);
  // A column without a cache gets one (NaN-filled) when a number comes in; called
  // before the cell's text is written, so a failed allocation leaves the cell as it was.
  static void CacheFor(Column& c, double num) {
    if (c.nums.empty() && num == num) c.nums.assign(c.refs.size(), std::numeric_limits<double>::quiet_NaN());
  }
  // Then the number itself, where the column keeps a cache.
  static void StoreNum(Column& c, std::size_t i, double num) {
    if (!c.nums.empty()) c.nums[i] = num;
  }
  void AppendFrom(DataTable* taking, const DataTable& from, std::span<const std::int64_t> fromCols, std::size_t n);
  // Appends f's first n case cells to c (which holds old cases, or none), taking f's
  // blocks; false (nothing done) when f holds fewer.
  bool TakeCases(Column& c, std::size_t old, Column& f, std::size_t n, bool sameSep);
  std::size_t CaseCount() const { return rowBound_ >= kFirstCaseRow ? static_cast<std::size_t>(rowBound_ - kFirstCaseRow + 1) : 0; }

  // A copy keeps the mark of what it copies; a table moved from gets a new one, as its
  // cells are gone.
  struct ChangeStamp {
    static std::uint64_t Next();
    std::uint64_t value = Next();
    ChangeStamp() = default;
    ChangeStamp(const ChangeStamp&) = default;
    ChangeStamp& operator=(const ChangeStamp&) = default;
    ChangeStamp(ChangeStamp&& o) noexcept : value(o.value) { o.value = Next(); }
    ChangeStamp& operator=(ChangeStamp&& o) noexcept {
      value = o.value;
      o.value = Next();
      return *this;
    }
  };
  void Touch() { stamp_.value = ChangeStamp::Next(); }

  std::vector<Column> cols_ = std::vector<Column>(1);
  ChangeStamp stamp_;
  NumberTexts texts_;  // the numbers' own texts read since the last change
  std::int64_t rowBound_ = 0;
  char sep_ = '.';
};

}  // namespace Stats1

#pragma once
// Shows a ui::ListBox in a QTableView through a table model that reads the rows on
// demand (no item per cell), so very long lists scroll at once. Changes of the model
// are gathered and applied once when control returns to the event loop (or at
// Flush()), so a core loop that adds many rows costs one reset of the view.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QPoint>
#include <QFont>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/ListBox.h"

namespace ui {

class Graphics;
class ListBoxWidget;
class ListBoxCellDelegate;

class ListBoxTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  ListBoxTableModel(ListBox& model, ListBoxWidget* view);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& idx, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& idx) const override;
  bool setData(const QModelIndex& idx, const QVariant& v, int role) override;
  // Takes the model's current row and column counts (a full reset of the view).
  void Reset();
  void CellsChanged();

 private:
  ListBox& m_;
  ListBoxWidget* view_;
  int rows_ = 0, cols_ = 0;
};

class ListBoxWidget : public QTableView {
  Q_OBJECT
 public:
  explicit ListBoxWidget(ListBox& model, QWidget* parent = nullptr);
  ~ListBoxWidget() override;
  ListBox& Model() { return m_; }
  // Applies every gathered change of the model now.
  void Flush();
  // The list of a window laid out at a scale (ui::DesignScale()) takes its font, row height
  // and column widths times it; its paint and click handlers still see design units.
  void SetScale(double scale);
  double Scale() const { return scale_; }
  // The list's accessible name, and its heading's, is the first heading that shows a text
  // (or the title of the group it lies in), unless the window names the list otherwise; the
  // fields laid on the list (a control filter's) read out under it. Applied again once the
  // fields laid on it are made.
  void ApplyName();

  // Handlers; a handler that returns true has handled the event and the default
  // behaviour is skipped. Rows and columns count from 0; x and y are inside the cell.
  std::function<bool(int row, int col, int x, int y)> onCellClick;
  std::function<bool(int col)> onHeaderPressed;
  std::function<void()> onDoubleClick;
  std::function<void()> onSelectionChange;
  std::function<void(int row, int col)> onCellTextChange;
  std::function<bool(Graphics& g, int row, int col)> onCellBackgroundPaint;
  std::function<bool(Graphics& g, int row, int col, int x, int y)> onCellTextPaint;
  // The colour the list draws a row's text in; false keeps the list's own colour.
  std::function<bool(int row, Color& color)> onCellTextColor;
  std::function<bool(int key, const QString& text)> onKeyDown;
  // A key released over the list (the key is not passed on).
  std::function<void()> onKeyUp;
  // The context menu: its items by text ("-" a separator) with whether each can be
  // chosen, and the chosen item. Without contextItems the list shows no menu.
  struct ContextItem {
    std::string text;
    bool enabled = true;
  };
  std::function<std::vector<ContextItem>()> contextItems;
  std::function<void(const std::string& item)> onContextAction;
  // With a background handler that paints the selection itself (true), the list draws
  // no selection highlight of its own over the cells that handler painted.
  bool backgroundShowsSelection = false;  // Drag and drop. With onDragRow set, dragging a row carries the text it returns; with
  // onDropObject set, the list accepts dropped text (never files or pictures); onDragExit hears of a drag that
  // leaves the list without dropping, and whether it is a drag of the list's own row.
  std::function<QString(int row)> onDragRow;
  std::function<void(const QString& text)> onDropObject;
  std::function<void(bool ownRowDragged)> onDragExit;
  // Lets the list start row drags and take drops by the handlers above.
  void EnableDragAndDrop();
  // A row of the list dragged and dropped within it moves there (the handlers above
  // are not asked).
  bool rowsReorderable = false;
  // A key pressed while a cell is edited: the cell the edit moves to (the edited one is
  // stored first), or nothing to leave the key to the cell. In a grid of input cells the
  // arrows move the current cell by it too while no cell is open.
  std::function<std::optional<std::pair<int, int>>(int row, int col, int key)> onCellKeyMove;
  // A grid of input cells, worked by keys alone as the data grid is: the cells that take
  // typing (a cell it names is made editable when it opens), and with them the check-box
  // cells, are the grid's stops. Tab and Shift+Tab go from stop to stop in reading order,
  // with a cell open or not (an open one stays open on the next), and past the last (first)
  // on to the next control; Ctrl+Tab leaves at once. Typing, Return or F2 opens the current
  // cell, a typed character becoming its text. Tab into the grid makes its first stop
  // current, Shift+Tab its last; the current cell is marked while no cell is open. While
  // no cell is open the arrows move the current cell by onCellKeyMove, or without it to
  // the nearest stop that way; in an open cell they are the editor's, unless
  // onCellKeyMove moves the edit.
  std::function<bool(int row, int col)> takesInput;
  // The current row moved by the list's own handling of the user's input, other than the
  // click on a row that onCellClick hears of first: a key (the arrows, the page keys, Home
  // and End with or without Ctrl, a typed letter that finds a row) or the pointer dragged
  // over the rows with its button held. The row now current; a list that chooses by its
  // rows chooses this one, so that what it marks and what it chose never part.
  std::function<void(int row)> onRowReached;
  // The heading is a button (it adds or removes a variable): it takes the focus by Tab,
  // before the rows, and Space or Return there acts as a click on its first column.
  void HeadingIsButton();
  // Moves the keyboard focus to the next (or previous) control of the window.
  void MoveFocusOn(bool forward);
  // The horizontal scroll bar, where it shows as needed, reaches only as far as the texts:
  // a results grid whose last columns are empty, or whose last column is laid out far
  // wider than its texts, shows no bar while every text is in view.
  void ScrollOnlyToTheTexts();
  // The room a cell's text needs beside its width: the cell's margins and a little air.
  int CellPad() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void childEvent(QChildEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void updateGeometries() override;
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void OnModelChange(Change c, int a, int b);
  void Schedule();
  void ApplyColumns();
  // Each of the first `cols` columns' room for its heading and the texts of its first rows,
  // as far as the columns have been measured (0 for a column never in view yet): the rows
  // added since are measured for every column measured before.
  std::vector<int> RoomForTexts(int cols);
  // Measures the columns from `first` to before `last` that were never measured, into
  // `need` as RoomForTexts gives it; true when there was one.
  bool MeasureColumns(int first, int last, std::vector<int>& need);
  // The columns that stand in view, from the first to the one past the last, when the
  // columns take the widths w and the viewport is `room` wide at the scroll bar's value.
  std::pair<int, int> ColumnsInView(const std::vector<int>& w, int room) const;
  // Lays the columns out again where one comes into view that was never measured.
  void MeasureColumnsComingIntoView();
  // The widths as laid out in the list's widths text for a viewport `total` wide, in
  // pixels at the list's scale.
  const std::vector<int>& LaidOutWidths(int total);
  void ApplyStyle();
  void ApplySelection();
  void ApplyScroll();
  void KeepColumnsWithTheBar();
  void SelectionFromView();
  void MeasureTextsExtent(const std::vector<int>& widths);
  // A grid of input cells (takesInput set): its stops and the keys that move between them.
  friend class ListBoxCellDelegate;
  bool IsStop(int row, int col) const;
  // The stop after (before) the cell in reading order; from row -1 the first, from the row
  // past the last the last one. Invalid when there is none.
  QModelIndex NextStop(int row, int col, bool forward) const;
  QModelIndex FirstStop(bool forward) const;  // the first stop, or the last one
  // The nearest stop from the cell the way the arrow key points, in its row or column;
  // invalid when there is none.
  QModelIndex StopToward(const QModelIndex& from, int key) const;
  // The grid's own move by a key (onCellKeyMove), run as a handler.
  std::optional<std::pair<int, int>> KeyMove(int row, int col, int key);
  void MakeCurrent(const QModelIndex& idx);
  bool OpenForTyping(const QModelIndex& idx, QKeyEvent* e);
  // Tab on the grid or in its open cell: to the next stop (opened when `open` and it takes
  // typing), or past the last one out of the grid.
  void TabToStop(bool forward, bool open);
  // A key on the grid while no cell is open, and one in the open cell's editor: true when
  // the grid used it.
  bool GridKey(QKeyEvent* e);
  bool EditorKey(QKeyEvent* e);

  ListBox& m_;
  ListBoxTableModel* table_;
  double scale_ = 1;
  int sub_ = 0;
  bool scheduled_ = false;
  bool needReset_ = false, needCells_ = false, needColumns_ = false, needStyle_ = false, needSelection_ = false,
       needScroll_ = false;
  int editRow_ = -1, editCol_ = -1;
  bool syncing_ = false;
  bool draggingOwnRow_ = false;
  // With ScrollOnlyToTheTexts: the last shown column that holds a text (-1: none) and how
  // far its texts reach from its left edge.
  bool scrollToTexts_ = false;
  int textsColumn_ = -1, textsReach_ = 0;
  // Each column's longest text (its bytes and its row, -1: the column holds none) over the
  // rows before the last one when they were measured, kept while those rows stay as they
  // were (ListBox::Rewrites): a list that grows by a run's rows is measured by its new rows.
  struct TextsScan {
    std::uint64_t rewrites = 0;
    int rows = 0;
    std::vector<std::size_t> longest;
    std::vector<int> longestRow;
  } scan_;
  // The room RoomForTexts measured for the rows before the last one among the first rows,
  // kept while their texts (ListBox::MeasuredRewrites), the headings, the fonts and the
  // padding stay as they were: a list that grows by a run's rows measures only its new rows
  // (and its last) at a turn. A column is measured once it comes into view, so a list of
  // many thousand columns measures the few it shows, not all of them at once.
  struct MeasuredRoom {
    static constexpr int kNotMeasured = -1;
    std::uint64_t rewrites = 0;
    int rows = 0;
    int pad = -1;
    QFont cellFont, headFont;
    std::vector<int> need;      // each column's room, kNotMeasured until it is measured
    std::vector<int> measured;  // the columns measured, in the order they were
  } room_;
  // The widths last resolved from the list's widths text, for the width they were
  // resolved at: a layout of many columns reads that text once, not at every trial width.
  struct ResolvedWidths {
    std::string widths;
    int columns = -1, total = -1;
    double scale = 0;
    std::vector<int> px;
  } resolved_;
  bool layingOut_ = false;  // within ApplyColumns
  QPoint scrolledTo_;  // where the viewport stood at its last focused paint
};

}  // namespace ui

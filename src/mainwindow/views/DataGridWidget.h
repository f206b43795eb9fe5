#pragma once
// The Data page's spreadsheet: the row-label column, the grid of one page of 60
// variables, and below them the ID control and the column pager. Both lists are
// table models that read the data set as they paint (no item per cell), so half a
// million cases scroll at once; every edit goes through the rules of DataGrid.h.
#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <string>

#include "base/OutOfMemory.h"
#include "pages/DataGrid.h"

class QKeyEvent;
class QPushButton;

// The grid's and the format panel's key moves from a Qt key code.
inline DataPage::Key KeyOf(int key) {
  switch (key) {
    case Qt::Key_Left: return DataPage::Key::Left;
    case Qt::Key_Right: return DataPage::Key::Right;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter: return DataPage::Key::Down;
    case Qt::Key_Up: return DataPage::Key::Up;
    default: return DataPage::Key::Other;
  }
}

// A table over the grid's rows: follows the data set's row count and reads every
// shown cell again on Sync().
class GridRowsModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  void Sync();
  // The rows afresh, as a count: a data set put in place of another (or put back) is
  // never inserted into the views row by row, which would ask Qt for memory per row.
  void Reset();

 protected:
  // A cell's value for a view, made by make. Where memory runs out for it (the view asks
  // as it paints) the cell shows nothing, and every shown cell is read again once the
  // event loop has turned: nothing is thrown into Qt.
  template <class Make>
  QVariant Shown(Make make) const {
    try {
      return make();
    } catch (...) {
      if (!Memory::RanOut()) throw;
    }
    ReadAgainLater();
    return {};
  }

 private:
  void ReadAgainLater() const;
  int rows_ = 0;
  mutable bool readAgain_ = false;
};

class DataGridModel : public GridRowsModel {
  Q_OBJECT
 public:
  using GridRowsModel::GridRowsModel;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& idx, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& idx) const override;
  bool setData(const QModelIndex& idx, const QVariant& v, int role) override;
};

class RowLabelModel : public GridRowsModel {
  Q_OBJECT
 public:
  using GridRowsModel::GridRowsModel;
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
  QVariant data(const QModelIndex& idx, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
};

// The grid itself: cell clicks, keys that open the current cell (ui::OpenCellByKey), key
// moves between cells while editing, drops.
class DataGridView : public QTableView {
  Q_OBJECT
 public:
  explicit DataGridView(QWidget* parent = nullptr);
  // Stores the text of an open editor now (before the page or the data set changes).
  void CommitOpenEditor();
  // Makes cell (row, col) current as the core placed it, opened afresh: an open editor is
  // closed first and what it held is dropped.
  void MoveTo(int row, int col);
  // After the rows of a new data set were read afresh: no cell current and no editor (the
  // model's reset dropped them), the first row and column shown.
  void StandAtStart();
  // An editor is open on the current cell.
  bool Editing() const { return state() == QAbstractItemView::EditingState; }
  // Takes the keyboard focus: into the open editor where a cell is open (focusing the grid
  // itself would close it), else the grid.
  void TakeFocus();
  // The data under an open editor changed: an editor not typed into shows the cell's text.
  void RefreshOpenEditor();
  std::function<void(const QMimeData*)> onDrop;
  std::function<void(int row)> onCellFocus;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool LeaveByCtrlTab(const QKeyEvent* e);
  void EndDroppedEdit();
  bool quiet_ = false;  // the current cell moves by code: no click handling
};

class DataGridWidget : public QWidget {
  Q_OBJECT
 public:
  explicit DataGridWidget(QWidget* parent = nullptr);
  ~DataGridWidget() override;

  DataGridView* Grid() { return grid_; }
  QTableView* RowLabels() { return labels_; }
  DataGridModel* GridModel() { return model_; }
  QPushButton* BackButton() { return back_; }
  QPushButton* ForwardButton() { return forward_; }
  QPushButton* IdMinusButton() { return idMinus_; }
  QPushButton* IdPlusButton() { return idPlus_; }
  // Deselects every row of the grid (a click in the format panel does).
  void ClearGridSelection();

  // Loaders of other parts of the program: a dropped data file (kind: native, comma or
  // tab delimited) and dropped text for the paste window. onSaveData saves the current
  // data set when the user asks to before a drop replaces it; false when it failed.
  std::function<void(const std::string& path, DataPage::DropKind kind)> onLoadFile;
  std::function<void(const std::string& text)> onPasteText;
  std::function<bool()> onSaveData;

 private:
  void OnEvent(const DataPage::Event& e);
  void HandleDrop(const QMimeData* mime);
  void SyncButtons();
  // Both lists take their rows afresh, as a count. The data set put back after a refused
  // command (`putBack`) keeps the current cell, opened afresh, and the scroll; a new data
  // set keeps nothing of where the old one stood (StandAtStart).
  void ResetRows(bool putBack);
  void LabelSelectionChanged();
  // The row labels take the grid's heading height, row height and viewport height (a
  // foot under the labels stands for the grid's horizontal scroll bar), so that both
  // lists have the same scroll range and every label stays on its row.
  void SyncLabelGeometry();
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The column paging buttons stand where the core places them (centred under the grid,
  // with the format panel shown or hidden), on the row of the ID buttons.
  void PlacePagingButtons();

  DataGridModel* model_;
  RowLabelModel* labelModel_;
  DataGridView* grid_;
  QTableView* labels_;
  QWidget* labelFoot_;
  QPushButton *back_, *forward_, *idMinus_, *idPlus_;
  QHBoxLayout* buttonRow_;
  int sub_ = 0;
  int backSub_ = 0, forwardSub_ = 0, idSub_ = 0, scrollSub_ = 0;
};

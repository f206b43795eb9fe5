#pragma once
// A cell's editor keeps what is typed into it until the editor closes: until then the
// cell's model still holds the old text. A command that reads the cells stores the typed
// text first, as leaving the cell would, so that it uses the figure the window shows.
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace ui {

// The text of the cell being edited in the view goes into the view's model and the editor
// closes; false when no cell was being edited.
bool StoreTypedCell(QAbstractItemView& view);
// The same for every list, grid and tree of every window of the program.
void StoreTypedCells();

// The delegate of a grid whose cells are typed into. An editor stores only a text the user
// changed: one that leaves its cell as it was given (a cell passed through by keys, an editor
// left open while the grid's data changed under it) stores nothing, so walking a grid never
// counts as an edit nor writes an old text over a new one.
class InputCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  // Whether the user has changed the editor's text since it was given its cell's.
  static bool Changed(const QWidget& editor);
};

}  // namespace ui

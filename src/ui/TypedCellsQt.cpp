#include "ui/TypedCellsQt.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>

#include "ui/ConnectQt.h"

namespace ui {

namespace {

// Whether a cell is being edited is told only to the view's subclasses (state()); the
// member is reached through this one. An editor then lies over the current cell: the view
// makes the cell current as it opens it.
struct EditState : QAbstractItemView {
  static bool Editing(const QAbstractItemView& v) { return (v.*&EditState::state)() == EditingState; }
};

QWidget* OpenEditor(const QAbstractItemView& view) {
  if (!EditState::Editing(view)) return nullptr;
  const QModelIndex at = view.currentIndex();
  return at.isValid() ? view.indexWidget(at) : nullptr;
}

// Where an editor keeps the text it was given.
constexpr const char* kGiven = "quilmetGivenText";

QVariant EditorValue(const QWidget& editor) {
  const QMetaProperty user = editor.metaObject()->userProperty();
  return user.isValid() ? user.read(&editor) : QVariant();
}

}  // namespace

void InputCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  QStyledItemDelegate::setEditorData(editor, index);
  Quietly([&] { editor->setProperty(kGiven, EditorValue(*editor)); });
}

void InputCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // The user's value goes into the model as a handler does (the model's setData runs the
  // program's own under the guard).
  bool changed = true;
  Quietly([&] { changed = Changed(*editor); });
  if (changed) QStyledItemDelegate::setModelData(editor, model, index);
}

bool InputCellDelegate::Changed(const QWidget& editor) {
  const QVariant given = editor.property(kGiven);
  return !given.isValid() || EditorValue(editor) != given;
}

bool StoreTypedCell(QAbstractItemView& view) {
  QWidget* editor = OpenEditor(view);
  QAbstractItemDelegate* delegate = editor ? view.itemDelegateForIndex(view.currentIndex()) : nullptr;
  if (!delegate) return false;
  // The delegate's own signals, as its key and focus handling sends them: the view writes
  // the editor's text through the delegate into its model, then closes the editor.
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

void StoreTypedCells() {
  // A stored cell may make its window change its lists (a new row, a new column), so the
  // views are gathered first and each is asked only while it still exists.
  QList<QPointer<QAbstractItemView>> views;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    QList<QAbstractItemView*> inWindow = top->findChildren<QAbstractItemView*>();
    if (auto* v = qobject_cast<QAbstractItemView*>(top)) inWindow.prepend(v);
    for (QAbstractItemView* v : inWindow)
      if (OpenEditor(*v)) views.append(v);
  }
  for (const QPointer<QAbstractItemView>& v : views)
    if (v) StoreTypedCell(*v);
}

}  // namespace ui

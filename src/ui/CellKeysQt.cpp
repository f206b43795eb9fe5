/*
 * Sorts a grid's key presses into those that open a cell and those that leave the grid, and opens
 * the editor, handing it a typed character.
 */
#include "ui/CellKeysQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

namespace ui {

namespace {

// Shift is left out, so Shift+A still types "A" while Ctrl+C opens nothing.
constexpr Qt::KeyboardModifiers kCommandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool Typed(const QKeyEvent& e) {
  if (e.modifiers() & kCommandKeys) return false;
  const QString t = e.text();
  return !t.isEmpty() && t[0].isPrint();
}

bool KeepsText(const QKeyEvent& e) {
  // The keypad's Enter carries KeypadModifier, so that modifier must pass.
  if (e.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) return false;
  return e.key() == Qt::Key_F2 || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

}  // namespace

bool KeyOpensCell(const QKeyEvent& e) { return KeepsText(e) || Typed(e); }

bool OpenCellByKey(QAbstractItemView& view, const QModelIndex& cell, QKeyEvent* e) {
  if (!cell.isValid() || !e || !KeyOpensCell(*e)) return false;
  view.edit(cell);
  // edit() returns nothing, so the widget now found at the cell tells whether an editor opened.
  QWidget* editor = view.indexWidget(cell);
  if (!editor) return false;
  // The editor opens with its text selected: the typed character takes its place.
  if (!KeepsText(*e)) QApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, e);
  e->accept();
  return true;
}

std::optional<bool> LeavesGrid(const QKeyEvent& e) {
  const int k = e.key();
  if ((k != Qt::Key_Tab && k != Qt::Key_Backtab) || !(e.modifiers() & Qt::ControlModifier)) return std::nullopt;
  // Shift+Tab usually arrives as Key_Backtab, so either that key or Shift gives false.
  return k == Qt::Key_Tab && !(e.modifiers() & Qt::ShiftModifier);
}

}  // namespace ui

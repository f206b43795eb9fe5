#pragma once
// What a user's mouse does to the window's lists and buttons in the gui tests: a click on
// a row, a drop of dragged text, a click on a button.
#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "common/ProcedureRows.h"
#include "mainwindow/window/MainWindowView.h"
#include "pages/ExploreControls.h"
#include "ui/FormWidget.h"
#include "ui/ListBox.h"
#include "ui/ListBoxWidget.h"

namespace listinput {

inline ui::ListBoxWidget* List(MainWindowView& w, ui::ListBox& m) {
  auto* lw = w.Widgets().As<ui::ListBoxWidget>(m);
  lw->Flush();
  return lw;
}

inline void Click(ui::ListBoxWidget* lw, int row) {
  const QPoint p = lw->visualRect(lw->model()->index(row, 0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, p, lw->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, p, lw->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(lw->viewport(), &press);
  QApplication::sendEvent(lw->viewport(), &release);
}

// A press on row `from` dragged over the rows to row `to` with the button held, then let go.
inline void Drag(ui::ListBoxWidget* lw, int from, int to) {
  const QPoint a = lw->visualRect(lw->model()->index(from, 0)).center();
  const QPoint b = lw->visualRect(lw->model()->index(to, 0)).center();
  QMouseEvent press(QEvent::MouseButtonPress, a, lw->viewport()->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, b, lw->viewport()->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, b, lw->viewport()->mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(lw->viewport(), &press);
  QApplication::sendEvent(lw->viewport(), &move);
  QApplication::sendEvent(lw->viewport(), &release);
}

inline void Drop(ui::ListBoxWidget* lw, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint p(10, 10);
  QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(lw->viewport(), &enter);
  QDropEvent drop(QPointF(p), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(lw->viewport(), &drop);
}

// Picks the procedure of this code by a click on its row of the procedure list.
inline void PickProcedure(MainWindowView& w, double code) {
  Click(List(w, MainWindow::StatList), procrows::RowOf(code));
}

// Drags the variable of this row of the variable list, by its name, onto a role list.
inline void Assign(MainWindowView& w, int var, ui::ListBox& role, const QString& name) {
  Click(List(w, MainWindow::VarList), var);
  Drop(List(w, role), name);
}

// Clicks the button of a control and lets the window act on it; false when the control
// has no button on the window.
inline bool Press(MainWindowView& w, ui::Control& c) {
  auto* b = w.Widgets().As<QAbstractButton>(c);
  if (!b) return false;
  b->click();
  QApplication::processEvents();
  return true;
}

}  // namespace listinput

/*
 * Connects the Tables page's lists, operator boxes, value fields, spreadsheet and header text to
 * the handlers of the tables code, and prints the finished sheet. The widgets hold no table logic:
 * each callback passes on its row, column, key or dragged text, plus the role or control number
 * fixed when it was wired, and hands the handler's answer back where the widget takes one. Drag
 * payloads cross as strings, QString on the widget side and std::string on the handler side.
 * Printing runs from Routines.PrintTables through a check for content to the print dialogs, and
 * only then lays out the pages for the chosen printer.
 */
#include "mainwindow/views/TablesPageQt.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPrinter>

#include "output/PrintQt.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "tables/Tables.h"
#include "tables/TablesPage.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

namespace {

using namespace MainWindow;

// Calls a handler on a mouse press; the press goes no further when it returns true.
class PressFilter : public QObject {
 public:
  // The parent owns the filter, so it lives as long as the widget it is given and needs no delete.
  PressFilter(QObject* parent, std::function<bool()> onPress) : QObject(parent), onPress_(std::move(onPress)) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // For any other event type the && stops before the handler is called, and the false result
    // lets the event through to the widget.
    return e->type() == QEvent::MouseButtonPress && ui::Took(onPress_);
  }

 private:
  std::function<bool()> onPress_;
};

// Shared by the row and column lists; the role is captured by value, so the callbacks stay valid
// after this returns. A null widget is accepted because the lookup at the call may find none.
void WireRoleList(ui::ListBoxWidget* w, TableRole role) {
  if (!w) return;
  w->EnableDragAndDrop();
  w->onCellClick = [role](int row, int, int, int) { return TableRoleList_CellClick(role, row); };
  w->onHeaderPressed = [role](int) { return TableRoleList_HeaderPressed(role); };
  // A row reached without a click runs the same handler as a click, with its answer dropped.
  w->onRowReached = [role](int row) { TableRoleList_CellClick(role, row); };
  w->HeadingIsButton();
  w->onDropObject = [role](const QString& text) { TableRoleList_DropObject(role, text.toStdString()); };
  w->onDragExit = [role](bool own) { TableRoleList_DragExit(role, own); };
  w->onDragRow = [role](int row) { return QString::fromStdString(TableRoleList_DragRow(role, row)); };
  w->onCellBackgroundPaint = [role](ui::Graphics& g, int row, int) { return TableRoleList_CellBackgroundPaint(role, g, row); };
}

// A value of 1 picks CtlVar1, TableCtlVar1 and TableCtlVal1; any other value picks the second set,
// while the handlers receive the number itself. Callers should therefore pass only 1 or 2.
void WireControlList(ui::FormWidget& f, int which) {
  ui::ListBox& list = which == 1 ? CtlVar1 : CtlVar2;
  if (auto* w = f.As<ui::ListBoxWidget>(list)) {
    w->EnableDragAndDrop();
    w->onCellClick = [which](int row, int, int, int) { return TableControl_CellClick(which, row); };
    w->onDoubleClick = [which] { TableControl_DoubleClick(which); };
    w->onHeaderPressed = [which](int) { return TableControl_HeaderPressed(which); };
    w->onRowReached = [which](int row) { TableControl_CellClick(which, row); };
    w->HeadingIsButton();
    w->onDropObject = [which](const QString& text) { TableControl_DropObject(which, text.toStdString()); };
    w->onDragExit = [which](bool own) { TableControl_DragExit(which, own); };
    w->onDragRow = [which](int row) { return QString::fromStdString(TableControl_DragRow(which, row)); };
    w->onCellBackgroundPaint = [which](ui::Graphics& g, int row, int) {
      return TableControl_CellBackgroundPaint(which, g, row);
    };
  }
  // The operator box has already written its text into the model when these run.
  if (auto* cb = f.As<QComboBox>(which == 1 ? TableCtlVar1 : TableCtlVar2)) {
    // Picking an entry in an editable box can emit both signals, so TableCtlVar_Change has to
    // tolerate running twice for one choice.
    ui::Connect(cb, &QComboBox::currentIndexChanged, cb, [which] { TableCtlVar_Change(which); });
    ui::Connect(cb, &QComboBox::editTextChanged, cb, [which] { TableCtlVar_Change(which); });
  }
  if (auto* e = f.As<ui::TextFieldWidget>(which == 1 ? TableCtlVal1 : TableCtlVal2))
    e->onKeyDown = [](int key, const QString&) { return TableCtlVal_KeyDown(key == Qt::Key_Return); };
}

}  // namespace

namespace Tables {

bool PrintSheet(QPrinter& printer) {
  // The pages depend on the printer's orientation, so they are built here for each print and not
  // kept from an earlier one.
  const PrintLayout layout = SheetPrintPages(PrintQt::LongDate().toStdString(), PrintQt::IsLandscape(printer));
  return PrintQt::DrawPages(printer, layout.pages, layout.fontSize, 7 + layout.bodyRows);
}

void PrintTablesWithDialogs(QWidget* parent) {
  // A trial layout with no date, in portrait, serves only to see whether there are pages at all;
  // an empty sheet ends in a notice before any dialog opens.
  if (SheetPrintPages("", false).pages.empty()) {
    ui::TheNotices().Message("", "There is nothing to print.");
    return;
  }
  PrintQt::PrintWithDialogs(parent, [](QPrinter& p) { PrintSheet(p); });
}

}  // namespace Tables

void InstallTablesPageQt(QWidget& window) {
  Tables::InstallTablesRoutines();
  // The window is captured by reference, so it must outlive every call of this routine.
  Routines.PrintTables = [&window] { Tables::PrintTablesWithDialogs(&window); };
}

void WireTablesPageQt(ui::FormWidget& f) {
  if (auto* w = f.As<ui::ListBoxWidget>(TableListVar)) {
    w->EnableDragAndDrop();
    // This list is only a source of drags. The refusal comes after EnableDragAndDrop to have the
    // last word, and covers the viewport too, since a scroll area's drops arrive there.
    w->setAcceptDrops(false);
    w->viewport()->setAcceptDrops(false);
    w->onCellClick = [](int row, int, int, int) {
      TableListVar_CellClick(row);
      return false;
    };
    w->onRowReached = [](int row) { TableListVar_CellClick(row); };
    w->onDragRow = [](int row) { return QString::fromStdString(TableListVar_DragRow(row)); };
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return TableListVar_CellBackgroundPaint(g, row); };
  }
  WireRoleList(f.As<ui::ListBoxWidget>(TableListRow), TableRole::Row);
  WireRoleList(f.As<ui::ListBoxWidget>(TableListCol), TableRole::Column);
  WireControlList(f, 1);
  WireControlList(f, 2);
  if (auto* w = f.As<ui::ListBoxWidget>(TableSpreadsheet)) {
    w->setAccessibleName(QStringLiteral("Table"));  // as the toolbar's Copy Table names it
    w->onCellClick = [w](int row, int col, int, int) {
      const bool choosesRow = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
      if (!TableSpreadsheet_CellClick(row, col, choosesRow)) return false;
      // The cell opens for typing; the rows' selection stays as it was.
      const QModelIndex cell = w->model()->index(row, col);
      // Going through the selection model with NoUpdate matters: the view's own setCurrentIndex
      // would also change the selection.
      w->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
      w->edit(cell);
      return true;
    };
    // Its cells by keys alone, as a spreadsheet's: Tab from cell to cell, typing, Return or
    // F2 opens one.
    w->takesInput = TableSpreadsheet_TakesInput;
  }
  // The pointer l is captured by value; a reference to the loop variable would dangle once the
  // loop ends.
  for (ui::ListBox* l : {&TableListVar, &TableListRow, &TableListCol, &CtlVar1, &CtlVar2, &TableSpreadsheet})
    if (auto* w = f.As<ui::ListBoxWidget>(*l))
      w->onCellTextColor = [l](int row, ui::Color& c) { return TablesList_CellTextColor(*l, row, c); };
  if (auto* c = f.As<ui::CanvasWidget>(Canvas19)) {
    c->onPaint = [](ui::Graphics& g) { Canvas19_Paint(g); };
    c->onMouseDown = [](int, int) { return Canvas19_MouseDown(); };
  }
  if (auto* e = f.As<QPlainTextEdit>(TableHeaderText)) {
    e->setAccessibleName(QStringLiteral("Table Header"));  // the heading the table is printed under
    // The filter sits on the viewport, where a text edit receives its mouse presses. Returning
    // true keeps the press from the editor, which would otherwise place the cursor and undo
    // selectAll.
    e->viewport()->installEventFilter(new PressFilter(e, [e] {
      TableHeaderText_MouseDown();
      e->setFocus();
      e->selectAll();
      return true;
    }));
  }
}

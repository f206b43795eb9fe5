/*
 * Connects the Explore page's Qt widgets to the handlers in MainWindow and Stats1. A click, key,
 * drag or paint event calls a small lambda that converts the Qt types and passes on the row or
 * key; where the widget wants an answer, it gets the handler's result or a fixed false. Each
 * widget is looked up from its model control and skipped if the lookup gives null. The routines
 * are installed before the widgets are wired.
 */
#include "mainwindow/ExplorePageQt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "mainwindow/MainWindowCore.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/MenuBar1.h"
#include "mainwindow/ProcedureSelect.h"
#include "mainwindow/RoleLists.h"
#include "model/Tools1.h"
#include "output/PrintQt.h"
#include "stats/DescriptiveProcedures.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"

namespace {

using namespace MainWindow;

// Keys the procedure list leaves to the window: focus moves and the menu keys.
bool PassesThrough(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Alt ||
         key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Meta;
}

void WireRoleList(ui::ListBoxWidget* w, Role role) {
  if (!w) return;
  // Each lambda holds its own copy of role, so one function serves both the dependent and the
  // independent list.
  w->EnableDragAndDrop();
  w->onCellClick = [role](int row, int, int, int) { return RoleList_CellClick(role, row); };
  w->onDoubleClick = [role] { RoleList_DoubleClick(role); };
  w->onHeaderPressed = [role](int) { return RoleList_HeaderPressed(role); };
  w->onDropObject = [role](const QString&) { RoleList_DropObject(role); };
  w->onDragExit = [role](bool own) { RoleList_DragExit(role, own); };
  w->onDragRow = [role](int row) { return QString::fromStdString(RoleList_DragRow(role, row)); };
  w->onCellBackgroundPaint = [role](ui::Graphics& g, int row, int) { return RoleList_CellBackgroundPaint(role, g, row); };
}

}  // namespace

void WireExplorePageQt(MainWindowView& window) {
  InstallExploreRoutines();
  // Comes after InstallExploreRoutines, so this entry is the one that stays. The lambda refers to
  // window, which must outlive every call made through it.
  Routines.ExplorePrintReport = [&window](double code) { PrintQt::PrintExploreWithDialogs(&window, code); };
  if (!MenuHandlers::Has("RunMenuProc"))
    MenuHandlers::Register("RunMenuProc", [] {
      // Returns false off the Explore page or with charts on. If a run is already under way the
      // result is still true, although RunGuarded then starts nothing.
      if (TabPanel1.Value() != Explore || Tools1::ChartOn) return false;
      RunGuarded(Routines.RunProc);
      return true;
    });

  ui::FormWidget& f = window.Widgets();
  if (auto* w = f.As<ui::ListBoxWidget>(StatList)) {
    w->onCellClick = [](int row, int, int, int) {
      StatList_CellClick(row);
      return false;
    };
    w->onKeyDown = [](int key, const QString&) {
      if (PassesThrough(key)) return false;
      return StatList_KeyDown(key == Qt::Key_Down ? ListKey::Down : key == Qt::Key_Up ? ListKey::Up : ListKey::Other);
    };
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return StatList_CellBackgroundPaint(g, row); };
  }
  if (auto* w = f.As<ui::ListBoxWidget>(VarList)) {
    w->EnableDragAndDrop();
    // VarList is a drag source only. Qt scroll areas take drops through their viewport, so drops
    // are switched off there as well as on the widget.
    w->setAcceptDrops(false);
    w->viewport()->setAcceptDrops(false);
    w->onCellClick = [](int row, int, int, int) {
      VarList_CellClick(row);
      return false;
    };
    w->onDragRow = [](int row) { return QString::fromStdString(VarList_DragRow(row)); };
    w->onHeaderPressed = [](int) {
      VarList_HeaderPressed();
      return false;
    };
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return VarList_CellBackgroundPaint(g, row); };
  }
  WireRoleList(f.As<ui::ListBoxWidget>(DVList), Role::Dependent);
  WireRoleList(f.As<ui::ListBoxWidget>(IVList), Role::Independent);
  if (auto* w = f.As<ui::ListBoxWidget>(CtlVar)) {
    w->EnableDragAndDrop();
    w->onCellClick = [](int row, int, int, int) {
      CtlVar_CellClick(row);
      return false;
    };
    w->onDoubleClick = [] { CtlVar_DoubleClick(); };
    w->onHeaderPressed = [](int) { return CtlVar_HeaderPressed(); };
    w->onDropObject = [](const QString&) { CtlVar_DropObject(); };
    w->onDragExit = [](bool own) { CtlVar_DragExit(own); };
    w->onDragRow = [](int row) { return QString::fromStdString(CtlVar_DragRow(row)); };
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return CtlVar_CellBackgroundPaint(g, row); };
  }
  // The pointer l is captured by value and refers to a global control, so it stays valid after the
  // loop has ended.
  for (ui::ListBox* l : {&VarList, &DVList, &IVList, &CtlVar, &StatList})
    if (auto* w = f.As<ui::ListBoxWidget>(*l))
      w->onCellTextColor = [l](int row, ui::Color& c) { return ExploreList_CellTextColor(*l, row, c); };
  ExploreLists_Open();
  if (auto* c = f.As<ui::CanvasWidget>(Canvas13)) c->onPaint = [](ui::Graphics& g) { Canvas13_Paint(g); };
  // The operator box has already written its text into the model when these run.
  if (auto* cb = f.As<QComboBox>(CtlOp1)) {
    // A pick from the list and typed text arrive as different signals. In an editable box one pick
    // can raise both, so CtlOp1_Change can run twice for it.
    QObject::connect(cb, &QComboBox::currentIndexChanged, cb, [] { CtlOp1_Change(); });
    QObject::connect(cb, &QComboBox::editTextChanged, cb, [] { CtlOp1_Change(); });
  }
  if (auto* e = f.As<ui::TextFieldWidget>(CtlVal))
    e->onKeyDown = [](int key, const QString&) { return CtlVal_KeyDown(key == Qt::Key_Return); };
  if (auto* b = f.As<QPushButton>(RunRandom)) QObject::connect(b, &QPushButton::clicked, b, [] { Stats1::RunRandom_Action(); });
  // Only the main Return key starts the sample; Qt reports the keypad's key as Key_Enter. For
  // other keys RunRandom_Action is not called and the result is false.
  if (auto* e = f.As<ui::TextFieldWidget>(OpBox2))
    e->onKeyDown = [](int key, const QString&) { return key == Qt::Key_Return && Stats1::RunRandom_Action(); };
}

/*
 * Joins the Explore page's widgets to the handlers that do the work. WireExplorePageQt installs
 * the page's routines, wires the procedure, variable, role and control-filter widgets, and then
 * calls WireExploreHandlers for the results, drop targets, charts and options. Widgets are looked
 * up in the form by their control model, and a lookup that gives null is skipped. The callbacks
 * keep no page state of their own: they turn Qt's keys and strings into the handlers' types and
 * pass on rows, roles or models.
 */
#include "mainwindow/views/ExplorePageQt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>

#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/controller/RoleLists.h"
#include "model/Tools1.h"
#include "output/PrintQt.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "procedures/DescriptiveProcedures.h"
#include "ui/ConnectQt.h"
#include "ui/EventHookQt.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"

namespace {

using namespace MainWindow;

// Keys the procedure list leaves to the window: focus moves and the menu keys.
bool PassesThrough(int key) {
  // StatList's key callback returns false for these before its handler is asked, so Tab can still
  // move the focus. Home and End are not among them and do reach StatList_KeyDown.
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Alt ||
         key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Meta;
}

// Both role lists share this wiring and the RoleList functions; the role captured by value in each
// callback is what tells them apart. A null widget is left alone.
void WireRoleList(ui::ListBoxWidget* w, Role role) {
  if (!w) return;
  w->EnableDragAndDrop();
  w->onCellClick = [role](int row, int, int, int) { return RoleList_CellClick(role, row); };
  w->onDoubleClick = [role] { RoleList_DoubleClick(role); };
  w->onHeaderPressed = [role](int) { return RoleList_HeaderPressed(role); };
  w->onRowReached = [role](int row) { RoleList_KeyRow(role, row); };
  w->HeadingIsButton();
  w->onDropObject = [role](const QString&) { RoleList_DropObject(role); };
  w->onDragExit = [role](bool own) { RoleList_DragExit(role, own); };
  w->onDragRow = [role](int row) { return QString::fromStdString(RoleList_DragRow(role, row)); };
  w->onCellBackgroundPaint = [role](ui::Graphics& g, int row, int) { return RoleList_CellBackgroundPaint(role, g, row); };
}

// Takes drops of dragged text (never files or pictures) on a control that is not a list.
class TextDropFilter : public QObject {
 public:
  // The parent owns the filter, so it is deleted together with the widget it watches.
  TextDropFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    const auto type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // Qt derives the drag-enter and drag-move events from QDropEvent, so one cast serves all three
    // types let through above.
    auto* d = static_cast<QDropEvent*>(e);
    const QMimeData* m = d->mimeData();
    // Dragged files and pictures can carry a text form as well, so having text is not enough: a
    // drag with both text and URLs is refused.
    if (!m || !m->hasText() || m->hasUrls() || m->hasImage()) {
      d->ignore();
      // True keeps the refused event from the widget, whose own drop handling might otherwise
      // accept it.
      return true;
    }
    d->acceptProposedAction();
    // Entering and moving are accepted too, because Qt delivers no drop where the drag was
    // refused; the handler itself runs for the drop alone. It gets no text, so it must know by
    // other means what was dragged.
    if (type == QEvent::Drop) ui::Handle(f_);
    return true;
  }

 private:
  std::function<void()> f_;
};

// The button is also the connection's context object, and the action is a plain function, so
// nothing here depends on the form staying alive.
void OnClick(ui::FormWidget& f, ui::Control& c, void (*action)()) {
  if (auto* b = f.As<QAbstractButton>(c)) ui::Connect(b, &QAbstractButton::clicked, b, [action] { action(); });
}

void OnPaint(ui::FormWidget& f, ui::Control& c, void (*paint)(ui::Graphics&)) {
  if (auto* w = f.As<ui::CanvasWidget>(c)) w->onPaint = [paint](ui::Graphics& g) { paint(g); };
}

// The handlers of the results grid, the drop zone, the slots, the chart canvases and
// the options panel.
void WireExploreHandlers(ui::FormWidget& f) {
  // The page's colours at opening, and again whenever the desktop switches between light
  // and dark.
  ExplorePage_Open();
  // The filter hears only later palette changes, which is why ExplorePage_Open was also called
  // directly above. The panel owns the hook.
  if (QWidget* panel = f.WidgetOf(StatOptions))
    panel->installEventFilter(new ui::EventHook(panel, {QEvent::PaletteChange, QEvent::ApplicationPaletteChange}, ExplorePage_Open));
  if (auto* w = f.As<ui::ListBoxWidget>(ExploreListbox)) {
    w->backgroundShowsSelection = true;
    // The layouts give the grid more columns, and wider last ones, than most results fill.
    w->ScrollOnlyToTheTexts();
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return ExploreListbox_CellBackgroundPaint(g, row); };
    w->onCellTextColor = [](int row, ui::Color& c) {
      c = ExploreListbox_TextColor(row);
      return true;
    };
    w->onCellClick = [](int row, int, int, int) { return ExploreListbox_CellClick(row); };
    w->onKeyUp = [] { ExploreListbox_KeyUp(); };
    // The texts and their enabled state are asked for on each call, so the menu follows the state
    // of the results at that moment.
    w->contextItems = [] {
      std::vector<ui::ListBoxWidget::ContextItem> items;
      for (const std::string& t : ExploreListbox_ContextItems()) items.push_back({t, ExploreListbox_ContextItemEnabled(t)});
      return items;
    };
    w->onContextAction = [](const std::string& item) { ExploreListbox_ContextualMenuAction(item); };
  }
  OnPaint(f, Canvas6, Canvas6_Paint);
  OnPaint(f, ExploreClick, ExploreClick_Paint);
  OnPaint(f, Canvas9, Canvas9_Paint);
  OnPaint(f, Canvas8, Canvas8_Paint);
  OnPaint(f, StatOptions, StatOptions_Paint);
  if (auto* w = f.As<ui::CanvasWidget>(GraphCanvas3))
    w->onPaint = [](ui::Graphics& g) {
      // The routine is looked up at each paint, so one set or replaced after the wiring takes
      // effect, and the canvas draws nothing while none is set.
      if (Routines.GraphCanvas3_Paint) Routines.GraphCanvas3_Paint(g);
    };
  // The flag tells ExploreZone_DropObject where the drop landed: true for Canvas9, false for
  // HelpMsg.
  for (auto [control, zone] : {std::pair<ui::Control*, bool>{&Canvas9, true}, {&HelpMsg, false}}) {
    if (QWidget* w = f.WidgetOf(*control)) {
      // Qt sends drag events only to widgets that accept drops; without this the filter would see
      // none.
      w->setAcceptDrops(true);
      // The init-capture copies the structured binding into a variable of the lambda's own, so the
      // value outlives the loop.
      w->installEventFilter(new TextDropFilter(w, [zone = zone] { ExploreZone_DropObject(zone); }));
    }
  }
  for (auto [slot, drop] : {std::pair<ui::ListBox*, void (*)()>{&ExploreDVList, ExploreDVList_DropObject},
                            {&ExploreIVList, ExploreIVList_DropObject}}) {
    auto* w = f.As<ui::ListBoxWidget>(*slot);
    if (!w) continue;
    w->EnableDragAndDrop();
    // Stands after EnableDragAndDrop so that it has the last word: the slots take drops, but no
    // drag starts from them.
    w->setDragEnabled(false);
    w->onDropObject = [drop = drop](const QString&) { drop(); };
    // Row and column are ignored, as the background of a slot does not depend on the cell.
    w->onCellBackgroundPaint = [](ui::Graphics& g, int, int) { return Slot_CellBackgroundPaint(g); };
    w->onCellTextColor = [](int, ui::Color& c) {
      c = Slot_TextColor();
      return true;
    };
  }
  OnClick(f, ExploreClick1, ExploreClick1_Action);
  OnClick(f, ExploreClick2, ExploreClick2_Action);
  OnClick(f, ResetStats, ResetStats_Action);
  OnClick(f, Preview, Preview_Action);
  OnClick(f, CheckBox3, CheckBox3_Action);
  OnClick(f, RadioOp1, RadioOp1_Action);
  OnClick(f, RadioOp2, RadioOp2_Action);
  OnClick(f, RunRandom, MainWindow::RunRandom_Action);
  // Both canvases react to the press itself; its position is dropped.
  for (auto [c, press] : {std::pair<ui::Control*, void (*)()>{&GraphCanvas, GraphCanvas_MouseDown},
                          {&GraphCanvas3, GraphCanvas3_MouseDown}})
    if (auto* w = f.As<ui::CanvasWidget>(*c))
      w->onMouseDown = [press = press](int, int) {
        press();
        return false;
      };
  // Return (not the keypad's Enter) is swallowed by both boxes.
  if (auto* e = f.As<ui::TextFieldWidget>(OpBox1))
    e->onKeyDown = [](int key, const QString&) { return OpBox1_KeyDown(key == Qt::Key_Return); };
  if (auto* e = f.As<ui::TextFieldWidget>(OpBox2))
    e->onKeyDown = [](int key, const QString&) { return OpBox2_KeyDown(key == Qt::Key_Return); };
}

}  // namespace

void WireExplorePageQt(QWidget& window, ui::FormWidget& f) {
  InstallExploreRoutines();
  // Assigned after InstallExploreRoutines, so that call cannot replace it. The window is captured
  // by reference and must therefore outlive any use of this routine.
  Routines.ExplorePrintReport = [&window](double code) { PrintQt::PrintExploreWithDialogs(&window, code); };
  // Wiring a page a second time keeps the handler already registered under this name.
  if (!MenuHandlers::Has("RunMenuProc"))
    MenuHandlers::Register("RunMenuProc", [] {
      // Runs just when the Explore tab is chosen and ChartOn is false; otherwise it returns false
      // and has done nothing.
      if (TabPanel1.Value() != Explore || Tools1::ChartOn) return false;
      RunGuarded(Routines.RunProc);
      return true;
    });

  if (auto* w = f.As<ui::ListBoxWidget>(StatList)) {
    w->onCellClick = [](int row, int, int, int) {
      StatList_CellClick(row);
      return false;
    };
    w->onKeyDown = [](int key, const QString&) {
      if (PassesThrough(key)) return false;
      // Four keys have a meaning of their own here. Any other that was not passed through, a
      // letter for example, arrives as ListKey::Other.
      return StatList_KeyDown(key == Qt::Key_Down   ? ListKey::Down
                              : key == Qt::Key_Up   ? ListKey::Up
                              : key == Qt::Key_Home ? ListKey::Home
                              : key == Qt::Key_End  ? ListKey::End
                                                    : ListKey::Other);
    };
    w->onRowReached = StatList_RowReached;
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return StatList_CellBackgroundPaint(g, row); };
  }
  if (auto* w = f.As<ui::ListBoxWidget>(VarList)) {
    w->EnableDragAndDrop();
    // Variables are dragged out of this list but never dropped on it. A scroll area receives drag
    // events at its viewport, so drops are switched off there as well as on the list.
    w->setAcceptDrops(false);
    w->viewport()->setAcceptDrops(false);
    // The callback's answer is false whatever the handler does, unlike the role lists, where
    // RoleList_CellClick's own result is passed on.
    w->onCellClick = [](int row, int, int, int) {
      VarList_CellClick(row);
      return false;
    };
    w->onRowReached = [](int row) { VarList_KeyRow(row); };
    w->onDragRow = [](int row) { return QString::fromStdString(VarList_DragRow(row)); };
    w->onHeaderPressed = [](int) {
      VarList_HeaderPressed();
      return false;
    };
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return VarList_CellBackgroundPaint(g, row); };
  }
  WireRoleList(f.As<ui::ListBoxWidget>(DVList), Role::Dependent);
  WireRoleList(f.As<ui::ListBoxWidget>(IVList), Role::Independent);
  // Wired much like the role lists, but with handlers of its own, since CtlVar has no Role.
  if (auto* w = f.As<ui::ListBoxWidget>(CtlVar)) {
    w->EnableDragAndDrop();
    w->onCellClick = [](int row, int, int, int) {
      CtlVar_CellClick(row);
      return false;
    };
    w->onDoubleClick = [] { CtlVar_DoubleClick(); };
    w->onHeaderPressed = [](int) { return CtlVar_HeaderPressed(); };
    w->onRowReached = [](int row) { CtlVar_KeyRow(row); };
    w->HeadingIsButton();
    w->onDropObject = [](const QString&) { CtlVar_DropObject(); };
    w->onDragExit = [](bool own) { CtlVar_DragExit(own); };
    w->onDragRow = [](int row) { return QString::fromStdString(CtlVar_DragRow(row)); };
    w->onCellBackgroundPaint = [](ui::Graphics& g, int row, int) { return CtlVar_CellBackgroundPaint(g, row); };
  }
  // The five lists share one colour function, which gets the model to tell them apart. The
  // captured pointer is to the control model, not to the loop variable.
  for (ui::ListBox* l : {&VarList, &DVList, &IVList, &CtlVar, &StatList})
    if (auto* w = f.As<ui::ListBoxWidget>(*l))
      w->onCellTextColor = [l](int row, ui::Color& c) { return ExploreList_CellTextColor(*l, row, c); };
  // Called once the lists' callbacks are in place, so that they already serve whatever this
  // changes in the lists.
  ExploreLists_Open();
  if (auto* c = f.As<ui::CanvasWidget>(Canvas13)) c->onPaint = [](ui::Graphics& g) { Canvas13_Paint(g); };
  // The operator box has already written its text into the model when these run.
  if (auto* cb = f.As<QComboBox>(CtlOp1)) {
    // In an editable box, picking an entry can change both the index and the text, so
    // CtlOp1_Change must bear being run twice for one choice.
    ui::Connect(cb, &QComboBox::currentIndexChanged, cb, [] { CtlOp1_Change(); });
    ui::Connect(cb, &QComboBox::editTextChanged, cb, [] { CtlOp1_Change(); });
  }
  // Here too the handler is told only whether the key was Return; the keypad's Enter arrives as
  // false.
  if (auto* e = f.As<ui::TextFieldWidget>(CtlVal))
    e->onKeyDown = [](int key, const QString&) { return CtlVal_KeyDown(key == Qt::Key_Return); };
  WireExploreHandlers(f);
}

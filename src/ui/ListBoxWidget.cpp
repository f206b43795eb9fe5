#include "ui/ListBoxWidget.h"

#include <cmath>

#include <QApplication>
#include <QChildEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "ui/AccessibleNameQt.h"
#include "ui/CellKeysQt.h"
#include "ui/ConnectQt.h"
#include "ui/FocusFrameQt.h"
#include "ui/FontsQt.h"
#include "ui/GraphicsQt.h"
#include "ui/StringsQt.h"
#include "ui/TypedCellsQt.h"

namespace ui {

namespace {

Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

void DrawRule(QPainter* p, Border b, int x1, int x2, int y, int dir) {
  if (b == Border::Default || b == Border::None) return;
  QPen pen(QColor(0, 0, 0));
  pen.setWidth(1);
  if (b == Border::ThinDotted) pen.setStyle(Qt::DotLine);
  if (b == Border::ThickSolid) pen.setWidth(2);
  p->setPen(pen);
  p->drawLine(x1, y, x2, y);
  if (b == Border::DoubleThinSolid) p->drawLine(x1, y + 2 * dir, x2, y + 2 * dir);
}

void DrawVRule(QPainter* p, Border b, int x, int y1, int y2) {
  if (b == Border::Default || b == Border::None) return;
  QPen pen(QColor(0, 0, 0));
  pen.setWidth(b == Border::ThickSolid ? 2 : 1);
  if (b == Border::ThinDotted) pen.setStyle(Qt::DotLine);
  p->setPen(pen);
  p->drawLine(x, y1, x, y2);
}

}  // namespace

// Paints a cell: the handlers first, then the default look, then the cell's rules.
class ListBoxCellDelegate : public InputCellDelegate {
 public:
  ListBoxCellDelegate(ListBoxWidget* w) : InputCellDelegate(w), w_(w) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* editor = qobject_cast<QWidget*>(o);
    if (editor && e->type() == QEvent::KeyPress && Took([&] { return w_->EditorKey(static_cast<QKeyEvent*>(e)); }))
      return true;
    return InputCellDelegate::eventFilter(o, e);
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    QWidget* editor = InputCellDelegate::createEditor(parent, opt, idx);
    // A text typed past the cell's edge widens the column as it grows, so the whole text
    // stays in view while it is typed and after (the view would otherwise put the editor
    // back to the cell's width at its next layout, and the text would scroll out of it).
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      const int col = idx.column();
      Quietly([&] { WidenAsTyped(line, col); });
    }
    return editor;
  }
  void WidenAsTyped(QLineEdit* line, int col) const {
    ui::Connect(line, &QLineEdit::textChanged, line, [w = w_, line, col](const QString& t) {
      const int need = line->fontMetrics().horizontalAdvance(t) +
                       std::max(w->CellPad(), line->minimumWidth() + w->CellPad() - 6);
      if (need > w->columnWidth(col)) w->setColumnWidth(col, need);
    });
  }
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    const int r = idx.row(), c = idx.column();
    const QRect rc = opt.rect;
    bool bgDone = false, textDone = false;
    if (w_->onCellBackgroundPaint) {
      p->save();
      p->translate(rc.topLeft());
      p->setClipRect(QRect(0, 0, rc.width(), rc.height()));
      const double k = w_->Scale();
      p->scale(k, k);
      if (!Painted([&] {
            GraphicsQt g(*p, rc.width() / k, rc.height() / k);
            bgDone = w_->onCellBackgroundPaint(g, r, c);
          }))
        PaintAgainLater(w_->viewport());
      p->restore();
    }
    QStyleOptionViewItem o = opt;
    initStyleOption(&o, idx);
    if (Color tc; w_->onCellTextColor && w_->onCellTextColor(r, tc)) {
      const QColor q = ToQColor(tc);
      o.palette.setColor(QPalette::Text, q);
      o.palette.setColor(QPalette::HighlightedText, q);
    }
    if (bgDone) o.backgroundBrush = Qt::NoBrush;
    if (w_->onCellTextPaint) {
      p->save();
      p->translate(rc.topLeft());
      p->setClipRect(QRect(0, 0, rc.width(), rc.height()));
      const double k = w_->Scale();
      p->scale(k, k);
      if (!Painted([&] {
            GraphicsQt g(*p, rc.width() / k, rc.height() / k);
            g.SetFont(w_->Model().TextFont(), w_->Model().TextSize());
            int baseline = static_cast<int>((rc.height() / k + g.TextAscent() - 2) / 2);
            textDone = w_->onCellTextPaint(g, r, c, 4, baseline);
          }))
        PaintAgainLater(w_->viewport());
      p->restore();
    }
    if (textDone) o.text.clear();
    QStyle* st = o.widget ? o.widget->style() : QApplication::style();
    if (bgDone) {
      // Keep the handler's background; let the style draw only selection and text.
      o.features &= ~QStyleOptionViewItem::Alternate;
      if (w_->backgroundShowsSelection) o.state &= ~QStyle::State_Selected;
    }
    st->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    p->save();
    const ListBox& m = w_->Model();
    DrawRule(p, m.CellBorderTop(r, c), rc.left(), rc.right(), rc.top(), 1);
    DrawRule(p, m.CellBorderBottom(r, c), rc.left(), rc.right(), rc.bottom(), -1);
    DrawVRule(p, m.CellBorderLeft(r, c), rc.left(), rc.top(), rc.bottom());
    DrawVRule(p, m.CellBorderRight(r, c), rc.right(), rc.top(), rc.bottom());
    p->restore();
  }


 private:
  ListBoxWidget* w_;
};

namespace {

// The list's heading. As a button (HeadingIsButton) it takes the focus, shows the focus
// mark, and Space or Return there is a click on its first column. The focus stays on the
// heading after the keys' click, wherever the click's handler sends it for a mouse: a
// keyboard user goes on from where they were.
class HeadingView : public QHeaderView {
 public:
  explicit HeadingView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) { setFocusPolicy(Qt::NoFocus); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const int k = e->key();
    if (focusPolicy() != Qt::NoFocus && e->modifiers() == Qt::NoModifier &&
        (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) && count() > 0) {
      const QPointer<HeadingView> self(this);
      emit sectionClicked(0);
      if (self && self->isVisible() && self->window()->isActiveWindow() && !self->hasFocus())
        self->setFocus(Qt::OtherFocusReason);
      return;
    }
    QHeaderView::keyPressEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QHeaderView::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(viewport());
    PaintFocusFrame(p, viewport()->rect(), palette(), QPalette::Button);
  }
  void focusInEvent(QFocusEvent* e) override {
    QHeaderView::focusInEvent(e);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QHeaderView::focusOutEvent(e);
    viewport()->update();
  }
};

}  // namespace

ListBoxTableModel::ListBoxTableModel(ListBox& model, ListBoxWidget* view)
    : QAbstractTableModel(view), m_(model), view_(view) {
  rows_ = m_.ListCount();
  cols_ = m_.ColumnCount();
}
int ListBoxTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int ListBoxTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }
QVariant ListBoxTableModel::data(const QModelIndex& idx, int role) const {
  const int r = idx.row(), c = idx.column();
  if (r >= m_.ListCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      // A text that cannot be made as the list paints shows nothing until the next paint.
      // It is edited as it is, and shown with its control characters marked.
      QVariant text;
      const bool shown = role == Qt::DisplayRole;
      if (!Painted([&] { text = shown ? ShownText(m_.Cell(r, c)) : Q(m_.Cell(r, c)); }) && view_)
        PaintAgainLater(view_->viewport());
      return text;
    }
    case Qt::DecorationRole:
      if (c == 0 && !m_.RowPicture(r).empty()) {
        QPixmap pm = PictureFor(m_.RowPicture(r));
        if (!pm.isNull()) return pm;
      }
      return {};
    case Qt::TextAlignmentRole: return QVariant::fromValue(ToQt(m_.CellAlignment(r, c)));
    case Qt::CheckStateRole:
      if (m_.CellIsCheckBox(r, c)) return m_.CellCheck(r, c) ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::FontRole:
      if (m_.CellBold(r, c)) {
        QFont f = view_->font();
        f.setBold(true);
        return f;
      }
      return {};
    default: return {};
  }
}
QVariant ListBoxTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole) {
    // A heading that cannot be made as the header paints shows nothing until the next paint.
    QVariant text;
    if (!Painted([&] { text = ShownText(m_.Heading(section)); }) && view_)
      PaintAgainLater(view_->horizontalHeader()->viewport());
    return text;
  }
  if (o == Qt::Horizontal && role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}
Qt::ItemFlags ListBoxTableModel::flags(const QModelIndex& idx) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  Quietly([&] {
    if (m_.CellEditable(idx.row(), idx.column())) f |= Qt::ItemIsEditable;
    if (m_.CellIsCheckBox(idx.row(), idx.column())) f |= Qt::ItemIsUserCheckable;
  });
  // Rows of a list that carries its rows away can be dragged; without the flag the view
  // takes a drag for a sweep of the selection and scrolls sideways with the mouse.
  if (view_ && view_->dragEnabled() && view_->onDragRow) f |= Qt::ItemIsDragEnabled;
  return f;
}
bool ListBoxTableModel::setData(const QModelIndex& idx, const QVariant& v, int role) {
  // The user's edit or tick, as a handler: a value that finds no room, or whose handler
  // finds none, is refused in words, the cell as it was.
  bool set = false, whole = false;
  std::string was;
  Handle([&] {
    if (role == Qt::CheckStateRole && idx.row() < m_.ListCount() && m_.CellIsCheckBox(idx.row(), idx.column())) {
      m_.UserSetCellCheck(idx.row(), idx.column(), v.toInt() == Qt::Checked);
      set = whole = true;
      emit dataChanged(idx, idx);
      return;
    }
    if (role != Qt::EditRole || idx.row() >= m_.ListCount()) return;
    const std::string text = v.toString().toStdString();
    was = m_.Cell(idx.row(), idx.column());
    m_.UserSetCell(idx.row(), idx.column(), text);
    set = true;
    emit dataChanged(idx, idx);
    if (view_->onCellTextChange) view_->onCellTextChange(idx.row(), idx.column());
    whole = true;
  });
  if (set && !whole) {
    Quietly([&] { m_.UserSetCell(idx.row(), idx.column(), was); });
    emit dataChanged(idx, idx);
    return false;
  }
  return set;
}
void ListBoxTableModel::Reset() {
  beginResetModel();
  rows_ = m_.ListCount();
  cols_ = m_.ColumnCount();
  endResetModel();
}
void ListBoxTableModel::CellsChanged() {
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

ListBoxWidget::ListBoxWidget(ListBox& model, QWidget* parent) : QTableView(parent), m_(model) {
  table_ = new ListBoxTableModel(m_, this);
  setHorizontalHeader(new HeadingView(this));
  setModel(table_);
  setItemDelegate(new ListBoxCellDelegate(this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setMinimumSectionSize(0);
  setWordWrap(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  // Tab and Shift+Tab move the focus on to the next control; they never move the
  // highlighted row, which would change a selection the program acts on.
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ui::Connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    if (onHeaderPressed) onHeaderPressed(col);
  });
  ui::Connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionFromView(); });
  sub_ = m_.Subscribe([this](Change c, int a, int b) { OnModelChange(c, a, b); });
  needColumns_ = needStyle_ = needSelection_ = true;
  Flush();
}

ListBoxWidget::~ListBoxWidget() { m_.Unsubscribe(sub_); }

void ListBoxWidget::childEvent(QChildEvent* e) {
  QTableView::childEvent(e);
  // Controls placed on the list (a page's labels and canvases) stack under its scroll
  // bars, so a bar stays reachable where such a control covers the list's edge.
  if (e->type() != QEvent::ChildAdded || !e->child()->isWidgetType()) return;
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    QWidget* holder = bar ? bar->parentWidget() : nullptr;
    if (holder && holder != e->child() && holder->parentWidget() == this) holder->raise();
  }
}

void ListBoxWidget::OnModelChange(Change c, int a, int b) {
  switch (c) {
    case Change::Rows: needReset_ = true; needSelection_ = true; break;
    case Change::Cell: needCells_ = true; break;
    case Change::Columns: needReset_ = true; needColumns_ = true; room_.need.clear(); break;
    case Change::Selection: needSelection_ = true; break;
    case Change::Scroll: needScroll_ = true; break;
    case Change::Style: needStyle_ = true; break;
    case Change::Focus: editRow_ = a; editCol_ = b; break;
    default: return;  // state and geometry belong to the control binding
  }
  Schedule();
}

void ListBoxWidget::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  Later(0, this, [this] { Flush(); });
}

namespace {

// What the view asks of Qt for each row it lays out afresh (its header's sections, taken
// again beside the old ones as the view resets), and the room a reset leaves besides.
constexpr double kBytesPerRowShown = 32;
constexpr double kSpareAfterReset = 8.0 * (1 << 20);

// Whether a reset of the view to this many rows finds the room Qt asks for (Qt ends the
// process where one of its allocations fails).
bool RoomToShow(int rows) {
  const double need = rows * kBytesPerRowShown + kSpareAfterReset;
  if (MemoryReuse::AddressSpaceLeft() >= need) return true;
  MemoryReuse::GiveBackFreedMemory();
  return MemoryReuse::AddressSpaceLeft() >= need;
}

}  // namespace

void ListBoxWidget::Flush() {
  scheduled_ = false;
  // Rows the window has no room to lay out now wait, the rows shown before still shown,
  // until memory is given back.
  if (needReset_ && m_.ListCount() > table_->rowCount() && !RoomToShow(m_.ListCount())) {
    scheduled_ = true;
    try {
      Later(250, this, [this] { Flush(); });
    } catch (...) {
      if (!Memory::RanOut()) throw;
      scheduled_ = false;  // the next change of the model asks again
    }
    return;
  }
  syncing_ = true;
  if (needStyle_) ApplyStyle();
  if (needReset_) {
    table_->Reset();
    needColumns_ = true;
    needSelection_ = true;
  } else if (needCells_) {
    table_->CellsChanged();
    needColumns_ = true;  // a longer text widens its column
  }
  if (needColumns_) ApplyColumns();
  if (needSelection_) ApplySelection();
  if (needScroll_) ApplyScroll();
  else if (needColumns_) KeepColumnsWithTheBar();
  needReset_ = needCells_ = needColumns_ = needStyle_ = needSelection_ = needScroll_ = false;
  syncing_ = false;
  if (editRow_ >= 0 && editRow_ < table_->rowCount() && editCol_ < table_->columnCount()) {
    QModelIndex idx = table_->index(editRow_, editCol_);
    setCurrentIndex(idx);
    edit(idx);
  }
  editRow_ = editCol_ = -1;
}

void ListBoxWidget::SetScale(double scale) {
  if (scale <= 0 || scale == scale_) return;
  scale_ = scale;
  ApplyStyle();
  ApplyColumns();
}

void ListBoxWidget::ApplyName() {
  QString heading;
  for (int c = 0; m_.HasHeading() && c < m_.ColumnCount() && heading.isEmpty(); ++c) heading = Q(m_.Heading(c)).trimmed();
  // A list with no heading in a titled group is read out under the group's title.
  if (const auto* group = qobject_cast<const QGroupBox*>(parentWidget()); heading.isEmpty() && group)
    heading = group->title().trimmed();
  heading = PlainName(heading);
  if (heading.isEmpty()) return;
  // The fields laid on the list (a control filter's operator and value) read under its
  // heading, and the list then holds the filter's variable.
  bool filter = false;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (viewport()->isAncestorOf(w) || qobject_cast<QComboBox*>(w->parentWidget())) continue;
    const bool op = qobject_cast<QComboBox*>(w) != nullptr, value = qobject_cast<QLineEdit*>(w) != nullptr;
    if (!op && !value) continue;
    GiveName(*w, heading + (op ? QStringLiteral(" Operator") : QStringLiteral(" Value")));
    filter = true;
  }
  GiveName(*this, filter ? heading + QStringLiteral(" Variable") : heading);
  // The heading, where it is a button of its own.
  GiveName(*horizontalHeader(), heading + QStringLiteral(" heading"));
}

void ListBoxWidget::updateGeometries() {
  QTableView::updateGeometries();
  if (!scrollToTexts_ || horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded) return;
  const QHeaderView* h = horizontalHeader();
  const int reach =
      textsColumn_ < 0 || textsColumn_ >= h->count()
          ? 0
          : h->sectionPosition(textsColumn_) + std::min(h->sectionSize(textsColumn_), textsReach_);
  const int room = std::max(0, reach - viewport()->width());
  if (room < horizontalScrollBar()->maximum()) horizontalScrollBar()->setRange(0, room);
}

void ListBoxWidget::ApplyStyle() {
  QFont f = FontFor(m_.TextFont(), m_.TextSize() * scale_);
  setFont(f);
  // A row is never lower than a line of its font: a larger desktop font makes the rows
  // taller rather than cutting their texts.
  int h = m_.DefaultRowHeight() > 0 ? std::max(static_cast<int>(std::lround(m_.DefaultRowHeight() * scale_)),
                                               fontMetrics().height())
                                    : fontMetrics().height() + 6;
  // The minimum first: the header clamps the default to a minimum it takes from the font,
  // and a font with taller lines would otherwise make every row taller than designed.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(h);
  const bool dotted = m_.GridLinesHorizontal() == 2 || m_.GridLinesVertical() == 2;
  const bool solid = m_.GridLinesHorizontal() == 3 || m_.GridLinesVertical() == 3;
  setShowGrid(dotted || solid);
  setGridStyle(solid ? Qt::SolidLine : Qt::DotLine);
  auto policy = [](int v) {
    return v == 0 ? Qt::ScrollBarAlwaysOff : v == 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  };
  setHorizontalScrollBarPolicy(policy(m_.ScrollBarHorizontal()));
  setVerticalScrollBarPolicy(policy(m_.ScrollBarVertical()));
  setFrameShape(m_.HasBorder() ? QFrame::StyledPanel : QFrame::NoFrame);
  setSelectionMode(m_.SelectionType() == Selection::Multiple ? QAbstractItemView::ExtendedSelection
                                                              : QAbstractItemView::SingleSelection);
}

void ListBoxWidget::ApplySelection() {
  QItemSelection sel;
  const int n = std::min(m_.ListCount(), table_->rowCount());
  const int lastCol = std::max(0, table_->columnCount() - 1);
  if (m_.SelCount() > 0) {
    int start = -1;
    for (int i = 0; i <= n; ++i) {
      const bool s = i < n && m_.Selected(i);
      if (s && start < 0) start = i;
      if (!s && start >= 0) {
        sel.select(table_->index(start, 0), table_->index(i - 1, lastCol));
        start = -1;
      }
    }
  }
  selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  int li = m_.ListIndex();
  if (li >= 0 && li < n) {
    selectionModel()->setCurrentIndex(table_->index(li, 0), QItemSelectionModel::NoUpdate);
    scrollTo(table_->index(li, 0));
  }
}

void ListBoxWidget::ApplyScroll() {
  verticalScrollBar()->setValue(m_.ScrollPosition());
  horizontalScrollBar()->setValue(m_.ScrollPositionX());
  KeepColumnsWithTheBar();
}

void ListBoxWidget::KeepColumnsWithTheBar() {
  // The columns sit where the scroll bar says, also after the columns or rows were
  // replaced while the bar kept its value: otherwise the bar's thumb and the columns
  // shown disagree and dragging the thumb seems to run backwards.
  const int x = horizontalScrollBar()->value();
  if (horizontalHeader()->offset() != x) {
    horizontalHeader()->setOffset(x);
    viewport()->update();
  }
}

void ListBoxWidget::SelectionFromView() {
  if (syncing_) return;
  std::vector<int> rows;
  for (const QItemSelectionRange& r : selectionModel()->selection())
    for (int i = r.top(); i <= r.bottom(); ++i) rows.push_back(i);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  m_.UserSetSelection(rows);
  if (onSelectionChange) Handle(onSelectionChange);
}

void ListBoxWidget::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  Quietly([this] { ApplyColumns(); });
}

void ListBoxWidget::mousePressEvent(QMouseEvent* e) {
  QModelIndex idx = indexAt(e->position().toPoint());
  if (idx.isValid() && onCellClick) {
    QRect rc = visualRect(idx);
    QPoint p = e->position().toPoint() - rc.topLeft();
    if (Took([&] {
          return onCellClick(idx.row(), idx.column(), static_cast<int>(p.x() / scale_), static_cast<int>(p.y() / scale_));
        }))
      return;
  }
  QTableView::mousePressEvent(e);
}

void ListBoxWidget::mouseMoveEvent(QMouseEvent* e) {
  // A press dragged over the rows (where it starts no drag of a row) moves the selection
  // with it, as the keys do.
  const int before = currentIndex().row();
  QTableView::mouseMoveEvent(e);
  const int now = currentIndex().row();
  if (now >= 0 && now != before && (e->buttons() & Qt::LeftButton) && onRowReached) Handle([&] { onRowReached(now); });
}

QModelIndex ListBoxWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers mods) {
  // A table's Home and End go to the row's first and last column. In a list of rows whose
  // columns are all in view that moves nothing the user sees: there they go to the first and
  // the last row, as in any list (and as Ctrl+Home and Ctrl+End do).
  if ((action == MoveHome || action == MoveEnd) && !takesInput && selectionBehavior() == SelectRows &&
      horizontalScrollBar()->maximum() == 0)
    mods |= Qt::ControlModifier;
  return QTableView::moveCursor(action, mods);
}

void ListBoxWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  if (onDoubleClick) Handle(onDoubleClick);
}

bool ListBoxWidget::IsStop(int row, int col) const {
  if (row < 0 || col < 0 || row >= table_->rowCount() || col >= table_->columnCount() || isColumnHidden(col)) return false;
  return m_.CellIsCheckBox(row, col) || (takesInput && takesInput(row, col));
}

QModelIndex ListBoxWidget::NextStop(int row, int col, bool forward) const {
  const int rows = table_->rowCount(), cols = table_->columnCount();
  if (cols <= 0) return {};
  const int step = forward ? 1 : -1;
  for (int at = row * cols + col + step; at >= 0 && at < rows * cols; at += step)
    if (IsStop(at / cols, at % cols)) return table_->index(at / cols, at % cols);
  return {};
}

void ListBoxWidget::MakeCurrent(const QModelIndex& idx) {
  // The selection stays as it is: moving by keys between cells chooses no row.
  selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
  scrollTo(idx);
  viewport()->update();
}

bool ListBoxWidget::OpenForTyping(const QModelIndex& idx, QKeyEvent* e) {
  if (!idx.isValid() || m_.CellIsCheckBox(idx.row(), idx.column())) return false;
  if (takesInput(idx.row(), idx.column())) m_.SetCellEditable(idx.row(), idx.column(), true);
  MakeCurrent(idx);
  if (e) return OpenCellByKey(*this, idx, e);
  return edit(idx, QAbstractItemView::AllEditTriggers, nullptr);
}

QModelIndex ListBoxWidget::FirstStop(bool forward) const {
  return forward ? NextStop(-1, table_->columnCount() - 1, true) : NextStop(table_->rowCount(), 0, false);
}

void ListBoxWidget::TabToStop(bool forward, bool open) {
  const QModelIndex cur = currentIndex();
  const QModelIndex next = cur.isValid() ? NextStop(cur.row(), cur.column(), forward) : FirstStop(forward);
  if (!next.isValid()) return MoveFocusOn(forward);
  if (!open || !OpenForTyping(next, nullptr)) MakeCurrent(next);
}

namespace {
bool IsTab(const QKeyEvent& e) {
  return (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab) && !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
bool Forward(const QKeyEvent& e) { return e.key() == Qt::Key_Tab && !(e.modifiers() & Qt::ShiftModifier); }
bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
}  // namespace

bool ListBoxWidget::GridKey(QKeyEvent* e) {
  if (!takesInput || state() == QAbstractItemView::EditingState) return false;
  if (const std::optional<bool> forward = LeavesGrid(*e)) {
    MoveFocusOn(*forward);
    return true;
  }
  if (IsTab(*e)) {
    TabToStop(Forward(*e), false);
    return true;
  }
  const QModelIndex cur = currentIndex();
  if (!cur.isValid()) return false;
  if (KeyOpensCell(*e)) {
    if (takesInput(cur.row(), cur.column())) OpenForTyping(cur, e);
    // Space switches a check box; other typing on a cell that takes none goes nowhere (it
    // would search the rows and choose one).
    return !(m_.CellIsCheckBox(cur.row(), cur.column()) && e->key() == Qt::Key_Space);
  }
  // Home and End go to the first and the last input cell, the page keys a page on to the
  // nearest input cell, never to a cell that takes no typing.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier);
  if (mods == Qt::NoModifier) {
    QModelIndex to;
    if (e->key() == Qt::Key_Home) to = FirstStop(true);
    if (e->key() == Qt::Key_End) to = FirstStop(false);
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
      const bool down = e->key() == Qt::Key_PageDown;
      const QModelIndex page = moveCursor(down ? MovePageDown : MovePageUp, Qt::NoModifier);
      const QModelIndex near = page.isValid() ? page : cur;
      to = IsStop(near.row(), near.column()) ? near : NextStop(near.row(), near.column(), down);
      if (!to.isValid()) to = FirstStop(!down);
    }
    if (e->key() == Qt::Key_Home || e->key() == Qt::Key_End || e->key() == Qt::Key_PageDown ||
        e->key() == Qt::Key_PageUp) {
      if (to.isValid()) MakeCurrent(to);
      return true;
    }
  }
  if (!IsArrow(e->key()) || e->modifiers() & ~Qt::KeypadModifier) return false;
  // The arrows keep to the stops, by the grid's own rule of moves where it has one.
  if (onCellKeyMove) {
    if (const auto to = KeyMove(cur.row(), cur.column(), e->key()); to && IsStop(to->first, to->second))
      MakeCurrent(table_->index(to->first, to->second));
  } else if (const QModelIndex to = StopToward(cur, e->key()); to.isValid()) {
    MakeCurrent(to);
  }
  return true;
}

std::optional<std::pair<int, int>> ListBoxWidget::KeyMove(int row, int col, int key) {
  std::optional<std::pair<int, int>> to;
  Handle([&] { to = onCellKeyMove(row, col, key); });
  return to;
}

QModelIndex ListBoxWidget::StopToward(const QModelIndex& from, int key) const {
  const int dr = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
  const int dc = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
  if (dr == 0 && dc == 0) return {};
  for (int r = from.row() + dr, c = from.column() + dc;
       r >= 0 && c >= 0 && r < table_->rowCount() && c < table_->columnCount(); r += dr, c += dc)
    if (IsStop(r, c)) return table_->index(r, c);
  return {};
}

bool ListBoxWidget::EditorKey(QKeyEvent* e) {
  const QModelIndex cur = currentIndex();
  if (takesInput && (IsTab(*e) || LeavesGrid(*e))) {
    StoreTypedCell(*this);  // what was typed stays in the cell that is left
    if (const std::optional<bool> forward = LeavesGrid(*e)) MoveFocusOn(*forward);
    else TabToStop(Forward(*e), true);
    return true;
  }
  if (!onCellKeyMove) return false;
  const auto to = KeyMove(cur.row(), cur.column(), e->key());
  if (!to) return false;
  StoreTypedCell(*this);
  const QModelIndex next = model()->index(to->first, to->second);
  if (!next.isValid()) return true;
  if (takesInput) {
    OpenForTyping(next, nullptr);
  } else {
    setCurrentIndex(next);
    edit(next);
  }
  return true;
}

bool ListBoxWidget::event(QEvent* e) {
  // Tab in a grid of input cells goes to the next cell before the window takes it to the
  // next control.
  if (e->type() == QEvent::KeyPress && IsTab(*static_cast<QKeyEvent*>(e)) &&
      Took([&] { return GridKey(static_cast<QKeyEvent*>(e)); }))
    return true;
  return QTableView::event(e);
}

void ListBoxWidget::keyPressEvent(QKeyEvent* e) {
  if (GridKey(e)) return;
  if (onKeyDown && Took([&] { return onKeyDown(e->key(), e->text()); })) return;
  const int before = currentIndex().row();
  const bool wasSelected = before >= 0 && selectionModel()->isRowSelected(before, {});
  QTableView::keyPressEvent(e);
  const int now = currentIndex().row();
  // A row reached, or the current row taken by Space.
  const bool taken = now >= 0 && (now != before || (!wasSelected && selectionModel()->isRowSelected(now, {})));
  if (taken && onRowReached) Handle([&] { onRowReached(now); });
}

void ListBoxWidget::HeadingIsButton() {
  horizontalHeader()->setFocusPolicy(Qt::TabFocus);
}

void ListBoxWidget::MoveFocusOn(bool forward) { focusNextPrevChild(forward); }

void ListBoxWidget::paintEvent(QPaintEvent* e) {
  QTableView::paintEvent(e);
  // The style marks only the current row's cell, and only where the list has a current
  // row and paints its rows the style's way: a list with the focus shows it at its edge.
  if (!hasFocus()) return;
  QPainter p(viewport());
  PaintFocusFrame(p, viewport()->rect(), palette(), QPalette::Base);
  Painted([&] {
    // After a scroll only the uncovered strip is painted, the moved pixels keep the old
    // frame's edge: the whole viewport is drawn once more.
    const QPoint at(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (at != scrolledTo_) {
      scrolledTo_ = at;
      if (!QRegion(viewport()->rect()).subtracted(e->region()).isEmpty())
        LaterQuietly(0, viewport(), [v = viewport()] { v->update(); });
    }
    // A grid of input cells marks the cell that typing would open.
    const QModelIndex cur = currentIndex();
    if (takesInput && state() != QAbstractItemView::EditingState && cur.isValid() && IsStop(cur.row(), cur.column()))
      PaintCellMark(p, visualRect(cur), palette());
  });
}

void ListBoxWidget::focusInEvent(QFocusEvent* e) {
  QTableView::focusInEvent(e);
  // Tab into a grid of input cells comes to its first one, Shift+Tab to its last, unless the
  // last lies out of view (a long list of values): then to the first, so that the grid does
  // not scroll its heading and the cells before away.
  const bool tab = e->reason() == Qt::TabFocusReason, backTab = e->reason() == Qt::BacktabFocusReason;
  if (takesInput && (tab || backTab)) {
    Quietly([&] {
      QModelIndex first = FirstStop(tab);
      if (backTab && first.isValid() && !viewport()->rect().contains(visualRect(first))) first = FirstStop(true);
      if (first.isValid()) MakeCurrent(first);
    });
  }
  viewport()->update();
}

void ListBoxWidget::focusOutEvent(QFocusEvent* e) {
  QTableView::focusOutEvent(e);
  viewport()->update();
}

void ListBoxWidget::keyReleaseEvent(QKeyEvent* e) {
  QTableView::keyReleaseEvent(e);
  if (onKeyUp && !e->isAutoRepeat()) Handle(onKeyUp);
}

void ListBoxWidget::contextMenuEvent(QContextMenuEvent* e) {
  if (!contextItems) return QTableView::contextMenuEvent(e);
  // The entries are the program's texts: a menu that finds no room for them is not shown.
  QMenu menu(this);
  if (!Quietly([&] {
        for (const ContextItem& item : contextItems()) {
          if (item.text == "-") {
            menu.addSeparator();
            continue;
          }
          QAction* a = menu.addAction(QString::fromStdString(item.text));
          a->setEnabled(item.enabled);
          a->setData(QString::fromStdString(item.text));
        }
      }))
    return;
  if (QAction* chosen = menu.exec(e->globalPos()); chosen && onContextAction)
    Handle([&] { onContextAction(chosen->data().toString().toStdString()); });
}

void ListBoxWidget::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // The list's record of the place it shows takes no memory; the columns coming into view
  // are measured beside Qt's own handling.
  if (!syncing_) m_.UserSetScroll(verticalScrollBar()->value(), horizontalScrollBar()->value());
  if (dx != 0) Quietly([this] { MeasureColumnsComingIntoView(); });
}

void ListBoxWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // A list without a horizontal scroll bar never scrolls sideways (a click or an editor in
  // a wide column would shift it with no way back and cut its first column's texts).
  if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return QTableView::scrollTo(index, hint);
  QTableView::scrollTo(index.sibling(index.row(), 0), hint);
  horizontalScrollBar()->setValue(0);
}

void ListBoxWidget::EnableDragAndDrop() {
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDropIndicatorShown(false);
}

void ListBoxWidget::startDrag(Qt::DropActions) {
  const QModelIndex idx = currentIndex();
  if (!idx.isValid() || !onDragRow) return;
  QString text;
  bool made = false;
  Handle([&] {
    text = onDragRow(idx.row());
    made = true;
  });
  if (!made) return;
  auto* data = new QMimeData;
  data->setText(text);
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  draggingOwnRow_ = true;
  drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
  draggingOwnRow_ = false;
}

namespace {
// Lists take dragged text only: a file or a picture is refused.
bool TextOnly(const QMimeData* m) { return m && m->hasText() && !m->hasUrls() && !m->hasImage(); }
}  // namespace

void ListBoxWidget::dragEnterEvent(QDragEnterEvent* e) {
  if ((onDropObject || onDragExit || (rowsReorderable && draggingOwnRow_)) && TextOnly(e->mimeData()))
    e->acceptProposedAction();
  else e->ignore();
}

void ListBoxWidget::dragMoveEvent(QDragMoveEvent* e) {
  if ((onDropObject || (rowsReorderable && draggingOwnRow_)) && TextOnly(e->mimeData())) e->acceptProposedAction();
  else e->ignore();
}

void ListBoxWidget::dragLeaveEvent(QDragLeaveEvent* e) {
  e->accept();
  if (onDragExit) Handle([&] { onDragExit(draggingOwnRow_); });
}

void ListBoxWidget::dropEvent(QDropEvent* e) {
  if (rowsReorderable && draggingOwnRow_ && TextOnly(e->mimeData())) {
    const int from = currentIndex().row();
    const QModelIndex at = indexAt(e->position().toPoint());
    const int to = at.isValid() ? at.row() : m_.ListCount() - 1;
    e->acceptProposedAction();
    if (from >= 0 && to != from) {
      m_.MoveRow(from, to);
      m_.SetListIndex(to);
    }
    return;
  }
  if (!onDropObject || !TextOnly(e->mimeData())) return e->ignore();
  e->acceptProposedAction();
  const QString dropped = e->mimeData()->hasText() ? e->mimeData()->text() : QString();
  Handle([&] { onDropObject(dropped); });
}

}  // namespace ui

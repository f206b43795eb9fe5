#include "mainwindow/views/DataGridWidget.h"

#include <algorithm>

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

#include "base/OutOfMemory.h"
#include "model/Tools1.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/CellKeysQt.h"
#include "ui/ConnectQt.h"
#include "ui/FocusFrameQt.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"
#include "ui/ServicesQt.h"
#include "ui/StringsQt.h"
#include "ui/TypedCellsQt.h"

namespace {


using ui::Q;

QColor ToQ(ui::Color c) { return QColor(c.r, c.g, c.b, c.a); }

// The painter's state, saved for a piece of a paint and given back however it ends.
struct Saved {
  explicit Saved(QPainter* p) : p(p) { p->save(); }
  ~Saved() { p->restore(); }
  QPainter* p;
};

// Grid cells and row labels are painted by the rules of DataGrid.h.
// The current cell's mark lies inside the cell's own rules (its top and left edge in the
// light appearance, the view's grid in the dark), and an open editor inside the mark, so the
// cell being typed in keeps its grid lines and shows where it is.
QRect CellMarkRect(const QRect& cell) { return cell.adjusted(1, 1, 0, 0); }
QRect EditorRect(const QRect& cell) { return cell.adjusted(3, 3, -2, -2); }

class GridDelegate : public ui::InputCellDelegate {
 public:
  explicit GridDelegate(QTableView* view) : ui::InputCellDelegate(view), view_(view) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    QWidget* editor = ui::InputCellDelegate::createEditor(parent, opt, idx);
    // A screen reader names the open cell by its variable and row, as the sheet shows them.
    ui::Quietly([&] {
      if (editor)
        editor->setAccessibleName(idx.model()->headerData(idx.column(), Qt::Horizontal).toString() +
                                  QStringLiteral(", row ") + QString::number(idx.row() + 1));
    });
    return editor;
  }
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opt, const QModelIndex&) const override {
    editor->setGeometry(EditorRect(opt.rect));
  }
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    const bool dark = ui::IsDarkMode();
    const QRect rc = opt.rect;
    const bool rowSelected = view_->selectionModel() && view_->selectionModel()->isRowSelected(idx.row(), {});
    ui::Painted([&] {
      const Saved saved(p);
      p->translate(rc.topLeft());
      ui::GraphicsQt g(*p, rc.width(), rc.height());
      // Rows picked through their labels (no data cell current) show gold.
      DataPage::PaintGridCell(g, idx.column(), rowSelected && DataPage::NoCurrentCell(), dark);
    });
    p->setPen(ToQ(DataPage::GridTextColor(rowSelected, dark)));
    p->setFont(opt.font);
    const QRect text = rc.adjusted(4, 0, -4, 0);
    ui::Painted([&] {
      p->drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                  opt.fontMetrics.elidedText(idx.data().toString(), Qt::ElideRight, text.width()));
    });
  }

 private:
  QTableView* view_;
};

class LabelDelegate : public QStyledItemDelegate {
 public:
  explicit LabelDelegate(QTableView* view) : QStyledItemDelegate(view), view_(view) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    const bool dark = ui::IsDarkMode();
    const QRect rc = opt.rect;
    const bool selected = view_->selectionModel() && view_->selectionModel()->isSelected(idx);
    ui::Painted([&] {
      const Saved saved(p);
      p->translate(rc.topLeft());
      ui::GraphicsQt g(*p, rc.width(), rc.height());
      DataPage::PaintRowLabel(g, selected, dark);
    });
    QFont f = opt.font;
    const QVariant bold = idx.data(Qt::FontRole);
    if (bold.isValid()) f = bold.value<QFont>();
    p->setFont(f);
    const auto color = DataPage::RowLabelTextColor(selected, dark);
    p->setPen(color ? ToQ(*color) : opt.palette.color(QPalette::Text));
    ui::Painted([&] { p->drawText(rc.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, idx.data().toString()); });
  }

 private:
  QTableView* view_;
};

}  // namespace

// ---- Grid model ------------------------------------------------------------------------

int DataGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : DataPage::kGridColumns;
}

QVariant DataGridModel::data(const QModelIndex& idx, int role) const {
  if (!idx.isValid()) return {};
  if (role == Qt::DisplayRole)
    return Shown([&] { return QVariant(ui::ShownText(DataPage::CellText(idx.row(), idx.column()))); });
  if (role == Qt::EditRole) return Shown([&] { return QVariant(Q(DataPage::CellText(idx.row(), idx.column()))); });
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return Shown([&] { return QVariant(ui::ShownText(DataPage::Heading(section))); });
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& idx) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (idx.column() >= 1) f |= Qt::ItemIsEditable;
  return f;
}

bool DataGridModel::setData(const QModelIndex& idx, const QVariant& v, int role) {
  if (role != Qt::EditRole || !idx.isValid()) return false;
  bool stored = false;
  ui::Handle([&] {
    const std::string text = v.toString().toStdString();
    // The text the cell held when its edit began; a different text is a change.
    Tools1::DPriorVal = std::string(DataPage::CellText(idx.row(), idx.column()));
    if (text != Tools1::DPriorVal) DataPage::CellChanged();
    DataPage::CommitCell(idx.row(), idx.column(), text);
    stored = true;
  });
  return stored;
}

void GridRowsModel::Sync() {
  const int rows = DataPage::GridRows();
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  const int lastColumn = columnCount() - 1;
  emit headerDataChanged(Qt::Horizontal, 0, lastColumn);
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, lastColumn));
}

void GridRowsModel::ReadAgainLater() const {
  if (readAgain_) return;
  readAgain_ = true;
  auto* self = const_cast<GridRowsModel*>(this);
  try {
    ui::LaterQuietly(250, self, [self] {
      self->readAgain_ = false;
      const int lastColumn = self->columnCount() - 1;
      if (self->rows_ > 0) emit self->dataChanged(self->index(0, 0), self->index(self->rows_ - 1, lastColumn));
      emit self->headerDataChanged(Qt::Horizontal, 0, lastColumn);
    });
  } catch (...) {
    if (!Memory::RanOut()) throw;
    readAgain_ = false;  // the next paint asks again
  }
}

void GridRowsModel::Reset() {
  beginResetModel();
  rows_ = DataPage::GridRows();
  endResetModel();
}

// ---- Row-label model -------------------------------------------------------------------


QVariant RowLabelModel::data(const QModelIndex& idx, int role) const {
  if (!idx.isValid()) return {};
  if (role == Qt::DisplayRole) {
    if (DataPage::RowExcluded(idx.row())) return QStringLiteral("X");
    return Shown([&] { return QVariant(ui::ShownText(DataPage::RowLabel(idx.row()))); });
  }
  if (role == Qt::FontRole && DataPage::RowExcluded(idx.row())) {
    QFont f;
    f.setBold(true);
    return f;
  }
  return {};
}

QVariant RowLabelModel::headerData(int, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole)
    return Shown([] { return QVariant(QString::fromStdString(DataPage::RowLabelHeading())); });
  return {};
}


// ---- Grid view ---------------------------------------------------------------------------

DataGridView::DataGridView(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new GridDelegate(this));
  ui::MarkFocus(this);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The design's 90-pixel columns grow with the interface font, as their headings do.
  horizontalHeader()->setDefaultSectionSize(ui::Scaled(90, ui::DesignScale()));
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSortIndicatorShown(false);
  setSortingEnabled(false);
  setWordWrap(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setContextMenuPolicy(Qt::PreventContextMenu);  // the grid has no menu of its own
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  ui::Connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    CommitOpenEditor();
    if (DataPage::HeaderPressed(col) && model() && model()->rowCount() > 0) {
      quiet_ = true;
      setCurrentIndex(model()->index(0, col));
      quiet_ = false;
    }
  });
}

void DataGridView::CommitOpenEditor() { ui::StoreTypedCell(*this); }

void DataGridView::MoveTo(int row, int col) {
  if (!model() || row < 0 || row >= model()->rowCount() || col < 1 || col >= model()->columnCount()) return;
  if (state() == QAbstractItemView::EditingState)
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::NoHint);
  EndDroppedEdit();
  const QModelIndex to = model()->index(row, col);
  quiet_ = true;
  setCurrentIndex(to);
  quiet_ = false;
  if (state() != QAbstractItemView::EditingState) QAbstractItemView::edit(to);
  scrollTo(to);
}

void DataGridView::StandAtStart() {
  EndDroppedEdit();
  // Set as no cell, not left unset: a view without a current cell set makes its first one
  // current (and, here, opens it) as soon as it takes the keyboard.
  quiet_ = true;
  setCurrentIndex(QModelIndex());
  quiet_ = false;
  scrollToTop();
  horizontalScrollBar()->setValue(0);
}

void DataGridView::EndDroppedEdit() {
  // A model reset drops every editor but leaves the view in its editing state, in which
  // no cell would open again.
  if (state() == QAbstractItemView::EditingState && !indexWidget(currentIndex())) setState(QAbstractItemView::NoState);
}

void DataGridView::TakeFocus() {
  QWidget* editor = state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
  if (editor) editor->setFocus(Qt::OtherFocusReason);
  else setFocus(Qt::OtherFocusReason);
}

void DataGridView::RefreshOpenEditor() {
  if (state() != QAbstractItemView::EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (editor && !ui::InputCellDelegate::Changed(*editor)) itemDelegate()->setEditorData(editor, currentIndex());
}

void DataGridView::mousePressEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  if (!idx.isValid()) {
    QTableView::mousePressEvent(e);
    return;
  }
  CommitOpenEditor();  // the cell being left is stored before the new one is current
  ui::Handle([&] { DataPage::CellClick(idx.row(), idx.column()); });
  quiet_ = true;
  QTableView::mousePressEvent(e);
  quiet_ = false;
  if (idx.column() >= 1 && state() != QAbstractItemView::EditingState) QAbstractItemView::edit(idx);
}

void DataGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  if (!quiet_) ui::Handle([&] { DataPage::CellClick(current.row(), current.column()); });
  if (onCellFocus) ui::Handle([&] { onCellFocus(current.row()); });
}

bool DataGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool opened = QTableView::edit(index, trigger, event);
  // Installed after the delegate's own filter, so this one sees the keys first.
  if (opened)
    if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
  return opened;
}

bool DataGridView::LeaveByCtrlTab(const QKeyEvent* e) {
  const std::optional<bool> forward = ui::LeavesGrid(*e);
  if (!forward) return false;
  // In a spreadsheet Tab goes from cell to cell; Ctrl+Tab takes the focus out of it, with
  // the open cell kept, to the control before or after the grid.
  CommitOpenEditor();
  QWidget::focusNextPrevChild(*forward);
  return true;
}

void DataGridView::keyPressEvent(QKeyEvent* e) {
  // Leaving the grid stores the open cell, and opening one reads it: the program's own work.
  if (ui::Took([&] {
        return LeaveByCtrlTab(e) ||
               (state() != QAbstractItemView::EditingState && ui::OpenCellByKey(*this, currentIndex(), e));
      }))
    return;
  QTableView::keyPressEvent(e);
}

bool DataGridView::eventFilter(QObject* o, QEvent* e) {
  // Leaving the grid stores the open cell: the program's own work.
  if (e->type() == QEvent::KeyPress && o->isWidgetType() &&
      ui::Took([&] { return LeaveByCtrlTab(static_cast<QKeyEvent*>(e)); }))
    return true;
  if (e->type() == QEvent::KeyPress && o->isWidgetType() && model()) {
    const auto* ke = static_cast<QKeyEvent*>(e);
    const DataPage::Key key = KeyOf(ke->key());
    const QModelIndex cur = currentIndex();
    if (key != DataPage::Key::Other && cur.isValid()) {
      const int rows = model()->rowCount();
      if (DataPage::KeyTarget(cur.row(), cur.column(), rows, key)) {
        auto* editor = static_cast<QWidget*>(o);
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        std::optional<std::pair<int, int>> target;
        ui::Handle([&] { target = DataPage::KeyMove(cur.row(), cur.column(), rows, key); });
        if (!target) return true;
        quiet_ = true;
        setCurrentIndex(model()->index(target->first, target->second));
        quiet_ = false;
        return true;
      }
      if (key == DataPage::Key::Right && cur.column() == DataPage::kGridColumns - 1)
        ui::Handle([&] { DataPage::KeyMove(cur.row(), cur.column(), rows, key); });
    }
  }
  return QTableView::eventFilter(o, e);
}

void DataGridView::paintEvent(QPaintEvent* e) {
  setShowGrid(ui::IsDarkMode());
  QTableView::paintEvent(e);
  // The cells paint their own backgrounds, over which the style's mark of the current cell
  // would not show: the grid marks it itself, open or not.
  const QModelIndex cur = currentIndex();
  ui::Painted([&] {
    if (!cur.isValid() || DataPage::NoCurrentCell()) return;
    QPainter p(viewport());
    ui::PaintCellMark(p, CellMarkRect(visualRect(cur)), palette());
  });
}

void DataGridView::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() || e->mimeData()->hasText()) e->acceptProposedAction();
}
void DataGridView::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls() || e->mimeData()->hasText()) e->acceptProposedAction();
}
void DataGridView::dropEvent(QDropEvent* e) {
  e->acceptProposedAction();
  if (onDrop) ui::Handle([&] { onDrop(e->mimeData()); });
}

// ---- The whole spreadsheet -----------------------------------------------------------------

void DataGridWidget::SyncLabelGeometry() {
  const QScrollBar* bar = grid_->horizontalScrollBar();
  const int foot = bar->isVisibleTo(grid_) ? bar->height() : 0;
  if (labelFoot_->height() != foot) labelFoot_->setFixedHeight(foot);
  // Wide enough for its heading ("Obs") and the longest case number in this machine's fonts.
  const QFontMetrics head = labels_->horizontalHeader()->fontMetrics(), cells = labels_->fontMetrics();
  const QString longest = QString::number(std::max<qint64>(labelModel_->rowCount(), 100000));
  const int width = std::max({60, head.horizontalAdvance(QString::fromStdString(DataPage::RowLabelHeading())) + 16,
                              cells.horizontalAdvance(longest) + 12});
  if (labels_->width() != width) {
    labels_->setFixedWidth(width);
    labelFoot_->setFixedWidth(width);
  }
  const int heading = grid_->horizontalHeader()->height();
  if (heading > 0 && labels_->horizontalHeader()->height() != heading) labels_->horizontalHeader()->setFixedHeight(heading);
  labels_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
}

bool DataGridWidget::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize: ui::Quietly([this] { SyncLabelGeometry(); }); break;
    default: break;
  }
  return QWidget::eventFilter(o, e);
}

DataGridWidget::DataGridWidget(QWidget* parent) : QWidget(parent) {
  // Each of the two lists keeps an entry of 8 bytes a row, laid out afresh when a data set
  // comes (a model reset): the first large one would wait for those pages to be faulted in
  // (about 10 ms for half a million rows). The room for a million rows is made ready while
  // the user picks the first file to open, not before: a session that opens nothing takes
  // none of it.
  ui::FileChooserQt::MakeRoomWhileChoosing(2 * 8 * std::size_t{1'000'000});
  model_ = new DataGridModel(this);
  labelModel_ = new RowLabelModel(this);
  grid_ = new DataGridView(this);
  grid_->setModel(model_);
  grid_->setColumnHidden(0, true);
  labels_ = new QTableView(this);
  labels_->setModel(labelModel_);
  // Read out as the menus name the grid, the case numbers by their heading.
  grid_->setAccessibleName(QStringLiteral("Spreadsheet"));
  labels_->setAccessibleName(labelModel_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
  labels_->setItemDelegate(new LabelDelegate(labels_));
  labels_->verticalHeader()->hide();
  labels_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  labels_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  labels_->setFixedWidth(60);
  labels_->setShowGrid(false);
  labels_->setSelectionBehavior(QAbstractItemView::SelectRows);
  labels_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  labels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  labels_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  labels_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  labels_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The row labels are one stop of the Tab order; their rows are chosen by the arrows.
  labels_->setTabKeyNavigation(false);
  ui::MarkFocus(labels_);
  // One row height for both lists, whatever each one's font would ask for.
  const int rowHeight = std::max(grid_->fontMetrics().height(), labels_->fontMetrics().height()) + 6;
  for (QTableView* v : {static_cast<QTableView*>(grid_), labels_}) {
    v->verticalHeader()->setMinimumSectionSize(1);
    v->verticalHeader()->setDefaultSectionSize(rowHeight);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  }
  labelFoot_ = new QWidget(this);
  labelFoot_->setFixedSize(60, 0);

  back_ = new QPushButton(QStringLiteral("<"), this);
  back_->setToolTip(QStringLiteral("Display prior 60 data columns"));
  forward_ = new QPushButton(QStringLiteral(">"), this);
  forward_->setToolTip(QStringLiteral("Display next 60 data columns"));
  idMinus_ = new QPushButton(QStringLiteral("-"), this);
  idPlus_ = new QPushButton(QStringLiteral("+"), this);
  for (QPushButton* b : {idMinus_, idPlus_}) b->setFixedWidth(ui::Scaled(22, ui::DesignScale()));
  // The two share one tooltip, which says what each does.
  idMinus_->setAccessibleName(QStringLiteral("Clear ID Column"));
  idPlus_->setAccessibleName(QStringLiteral("Set ID Column"));

  auto* labelColumn = new QVBoxLayout;
  labelColumn->setSpacing(0);
  labelColumn->addWidget(labels_, 1);
  labelColumn->addWidget(labelFoot_);
  auto* lists = new QHBoxLayout;
  lists->setSpacing(0);
  lists->addLayout(labelColumn);
  lists->addWidget(grid_, 1);
  // The paging buttons are placed on this row by PlacePagingButtons; the row keeps their height.
  buttonRow_ = new QHBoxLayout;
  buttonRow_->addWidget(idMinus_);
  buttonRow_->addWidget(idPlus_);
  buttonRow_->addStretch(1);
  buttonRow_->addStrut(back_->sizeHint().height());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(lists, 1);
  outer->addLayout(buttonRow_);

  // The two lists scroll together, over the same range.
  grid_->horizontalScrollBar()->installEventFilter(this);
  grid_->horizontalHeader()->installEventFilter(this);
  SyncLabelGeometry();
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, labels_->verticalScrollBar(), &QScrollBar::setValue);
  connect(labels_->verticalScrollBar(), &QScrollBar::valueChanged, grid_->verticalScrollBar(), &QScrollBar::setValue);

  ui::Connect(back_, &QPushButton::clicked, this, [this] {
    grid_->CommitOpenEditor();  // a value typed on this page stays on this page
    DataPage::PageBack();
    grid_->horizontalScrollBar()->setValue(0);
  });
  ui::Connect(forward_, &QPushButton::clicked, this, [this] {
    grid_->CommitOpenEditor();
    DataPage::PageForward();
    grid_->horizontalScrollBar()->setValue(0);
  });
  ui::Connect(idMinus_, &QPushButton::clicked, this, [] { DataPage::IDControlAction(0); });
  ui::Connect(idPlus_, &QPushButton::clicked, this, [] { DataPage::IDControlAction(1); });

  ui::Connect(labels_, &QTableView::pressed, this, [this](const QModelIndex& idx) {
    grid_->CommitOpenEditor();
    DataPage::RowLabelClick(idx.row());
    grid_->selectionModel()->select(QItemSelection(model_->index(idx.row(), 0),
                                                   model_->index(idx.row(), DataPage::kGridColumns - 1)),
                                    QItemSelectionModel::ClearAndSelect);
    grid_->viewport()->update();
  });
  ui::Connect(labels_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { LabelSelectionChanged(); });
  ui::Connect(labels_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    QMenu menu(this);
    QAction* del = menu.addAction(QStringLiteral("Delete Rows"));
    QAction* add = menu.addAction(QStringLiteral("Add Rows"));
    QAction* chosen = menu.exec(labels_->viewport()->mapToGlobal(pos));
    if (chosen == del) Tools1::DelRow();
    if (chosen == add) Tools1::AddRow();
  });
  // The current cell's case is the selected row label (and so the row Delete Row takes).
  grid_->onCellFocus = [this](int row) {
    labels_->selectionModel()->select(labelModel_->index(row, 0), QItemSelectionModel::ClearAndSelect);
  };
  grid_->onDrop = [this](const QMimeData* mime) { HandleDrop(mime); };

  sub_ = DataPage::Subscribe([this](const DataPage::Event& e) { OnEvent(e); });
  auto follow = [this](ui::Change c, int, int) {
    if (c == ui::Change::State) SyncButtons();
    else if (c == ui::Change::Geometry) PlacePagingButtons();
  };
  backSub_ = DataPage::ColumnBack.Subscribe(follow);
  forwardSub_ = DataPage::ColumnForward.Subscribe(follow);
  idSub_ = DataPage::IDControl.Subscribe(follow);
  // A new or replaced data set is shown from its first row and column: the grid follows
  // the scroll position the core sets.
  scrollSub_ = MainWindow::DataGrid.Subscribe([this](ui::Change c, int, int) {
    if (c != ui::Change::Scroll) return;
    const int row = MainWindow::DataGrid.ScrollPosition();
    if (row <= 0) grid_->scrollToTop();
    else grid_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
    grid_->horizontalScrollBar()->setValue(MainWindow::DataGrid.ScrollPositionX());
  });
  model_->Sync();
  labelModel_->Sync();
  SyncButtons();
  PlacePagingButtons();
}

void DataGridWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);  // the layout has set the rows already
  PlacePagingButtons();
}

void DataGridWidget::PlacePagingButtons() {
  const double k = ui::DesignScale();
  const int origin = ui::Scaled(MainWindow::Canvas14.Left(), k);  // the left edge of this page's area
  const QRect row = buttonRow_->geometry();
  for (const auto& [button, model] : {std::pair{back_, &DataPage::ColumnBack}, std::pair{forward_, &DataPage::ColumnForward}}) {
    const QRect r = ui::Scaled(QRect(model->Left(), model->Top(), model->Width(), model->Height()), k);
    button->setGeometry(r.left() - origin, row.top(), r.width(), row.height());
  }
}

DataGridWidget::~DataGridWidget() {
  DataPage::Unsubscribe(sub_);
  DataPage::ColumnBack.Unsubscribe(backSub_);
  DataPage::ColumnForward.Unsubscribe(forwardSub_);
  DataPage::IDControl.Unsubscribe(idSub_);
  MainWindow::DataGrid.Unsubscribe(scrollSub_);
}

void DataGridWidget::ClearGridSelection() {
  grid_->selectionModel()->clearSelection();
}

void DataGridWidget::OnEvent(const DataPage::Event& e) {
  switch (e.what) {
    case DataPage::What::GridPutBack:
      // The data set put back is the one shown before: its current cell and scroll stay.
      ResetRows(true);
      break;
    case DataPage::What::GridReplaced:
      ResetRows(false);
      break;
    case DataPage::What::GridReset:
    case DataPage::What::CellsChanged:
    case DataPage::What::VariablesAdded:
    case DataPage::What::VariablesChanged:
      model_->Sync();
      labelModel_->Sync();
      grid_->RefreshOpenEditor();
      break;
    case DataPage::What::CurrentCell: grid_->MoveTo(static_cast<int>(e.a), static_cast<int>(e.b)); break;
    case DataPage::What::RowLabelsChanged:
      labelModel_->Sync();
      SyncLabelGeometry();
      break;
    case DataPage::What::FocusGrid: grid_->TakeFocus(); break;
    default: break;
  }
  SyncButtons();
}

void DataGridWidget::ResetRows(bool putBack) {
  const QModelIndex at = grid_->currentIndex();
  const int x = grid_->horizontalScrollBar()->value(), y = grid_->verticalScrollBar()->value();
  model_->Reset();
  labelModel_->Reset();
  if (!putBack) {
    // No cell is current until the load presses a heading.
    grid_->StandAtStart();
    return;
  }
  if (at.isValid()) grid_->MoveTo(at.row(), at.column());
  grid_->horizontalScrollBar()->setValue(x);
  grid_->verticalScrollBar()->setValue(y);
}

void DataGridWidget::SyncButtons() {
  back_->setEnabled(DataPage::ColumnBack.Enabled());
  forward_->setEnabled(DataPage::ColumnForward.Enabled());
  const bool id = DataPage::HasVariables();  // as the toolbar state keeps the ID control
  idMinus_->setEnabled(id);
  idPlus_->setEnabled(id);
  const QString tip = QString::fromStdString(DataPage::IDControl.HelpTag());
  idMinus_->setToolTip(tip);
  idPlus_->setToolTip(tip);
}

void DataGridWidget::LabelSelectionChanged() {
  std::vector<int> rows;
  for (const QItemSelectionRange& r : labels_->selectionModel()->selection())
    for (int i = r.top(); i <= r.bottom(); ++i) rows.push_back(i);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  DataPage::SelectedRows = std::move(rows);
  Tools1::RowSelected = !DataPage::SelectedRows.empty();
}

void DataGridWidget::HandleDrop(const QMimeData* mime) {
  if (mime->hasUrls() && !mime->urls().isEmpty()) {
    const QUrl url = mime->urls().first();
    if (!url.isLocalFile()) return;
    const std::string path = url.toLocalFile().toStdString();
    const DataPage::DropKind kind = DataPage::DropKindOf(path);
    if (kind == DataPage::DropKind::Ignored) return;
    // A value still being typed is stored before the drop acts, as before a menu command.
    MainWindow::TakeTypedCells();
    if (!DataPage::ConfirmReplaceData(onSaveData)) return;
    Tools1::FileItem1 = path;
    if (onLoadFile) onLoadFile(path, kind);
    return;
  }
  if (mime->hasText()) {
    MainWindow::TakeTypedCells();
    Tools1::DropData = true;
    if (onPasteText) onPasteText(mime->text().toStdString());
  }
}

/*
 * Presents the log's rows to a Qt view as a one-column model and paints them in colours of its
 * own. The model stores just the row count the view was last told, and reads titles and picture
 * names from MainWindow::LogList on demand, so rows added or removed there reach the view only
 * through take(). A title edited in the view goes out through the rename callback, and the row is
 * then read again from the list.
 */
#include "output/OutputLogEntriesQt.h"

#include <QApplication>
#include <QPainter>

#include <cmath>
#include <utility>

#include "output/OutputLog.h"
#include "pages/OutputLogControls.h"
#include "ui/ConnectQt.h"
#include "ui/StringsQt.h"

using ui::Q;

namespace {
const QColor kGold(255, 215, 0);
const QColor kDarkRow(50, 50, 50);
}  // namespace

OutputLogEntries::OutputLogEntries(QObject* parent, std::function<void(int, const QString&)> rename)
    : QAbstractListModel(parent), rename_(std::move(rename)) {}

// Only the pointer is kept, so the function must outlive its use here. Icons made by the former
// lookup are dropped, which is why this is called again after the function behind the same pointer
// is replaced.
void OutputLogEntries::setPictures(const std::function<QPixmap(const std::string&)>* pictures) {
  pictures_ = pictures;
  icons_.clear();
}

QVariant OutputLogEntries::data(const QModelIndex& index, int role) const {
  const auto& log = MainWindow::LogList;
  const int r = index.row();
  // rows_ is what the view knows and ListCount() what the log holds now; after a deletion the view
  // may still ask for a row that is gone, until the next take().
  if (!index.isValid() || r >= rows_ || r >= log.ListCount()) return {};
  // A name or picture that cannot be made as the list paints shows nothing until the next
  // change of the list.
  QVariant shown;
  ui::Painted([&] {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
      // A name too long for the list is cut with an ellipsis; the tooltip shows it whole.
      case Qt::ToolTipRole: shown = Q(log.Cell(r, 0)); break;
      case Qt::DecorationRole: shown = iconOf(log.RowPicture(r)); break;
      default: break;
    }
  });
  return shown;
}

QVariant OutputLogEntries::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  QVariant shown;
  ui::Painted([&] { shown = Q(MainWindow::LogList.Heading(0)); });
  return shown;
}

Qt::ItemFlags OutputLogEntries::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool OutputLogEntries::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() >= rows_) return false;
  // The user's new name for the entry, as a handler: a name that finds no room is refused
  // in words, the entry as it was.
  bool renamed = false;
  ui::Handle([&] {
    rename_(index.row(), value.toString());
    renamed = true;
  });
  if (renamed) emit dataChanged(index, index);
  return renamed;
}

// rows_ changes between the begin and end calls, as Qt requires. A reset makes the view forget its
// selection and current row, so the caller has to set them again.
void OutputLogEntries::take(int rows, bool tail) {
  if (!tail) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
    return;
  }
  // Going from 3 rows to 5, row 2 is announced as changed and rows 3 to 4 as inserted; with the
  // number unchanged only the first happens.
  if (rows_ > 0) emit dataChanged(index(rows_ - 1), index(rows_ - 1));
  if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  }
}

double OutputLogEntries::RoomForRows(double rows) {
  constexpr double kRowRecordBytes = 40;
  // Written as a negation so that NaN gives 0 too.
  if (!(rows > 0)) return 0;
  // For 1000 rows: 40000 bytes, whose log2 is about 15.3, rounded up to 16, so 65536 bytes.
  return std::exp2(std::ceil(std::log2(rows * kRowRecordBytes)));
}

QIcon OutputLogEntries::iconOf(const std::string& picture) const {
  if (picture.empty() || !pictures_ || !*pictures_) return {};
  auto it = icons_.find(picture);
  if (it == icons_.end()) {
    const QPixmap pm = (*pictures_)(picture);
    // A picture that is not found is stored as an empty icon, so the lookup is not repeated at
    // each drawing of the row.
    it = icons_.emplace(picture, pm.isNull() ? QIcon() : QIcon(pm)).first;
  }
  return it->second;
}

LogRowDelegate::LogRowDelegate(QObject* parent, std::function<bool()> dark)
    : QStyledItemDelegate(parent), dark_(std::move(dark)) {}

QWidget* LogRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  ui::Quietly([&] {
    if (const auto& setStatus = OutputLog::TheLinks().setStatus) setStatus(index.data().toString().toStdString());
  });
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void LogRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  // Read before the state flag is removed below, as both colours depend on it.
  const bool selected = opt.state & QStyle::State_Selected;
  const bool dark = dark_ && dark_();
  // In the light appearance text is black, on gold when selected and on white otherwise; in the
  // dark one the row stays dark and the text turns from white to gold.
  const QColor back = dark ? kDarkRow : (selected ? kGold : QColor(Qt::white));
  const QColor fore = dark ? (selected ? kGold : QColor(Qt::white)) : QColor(Qt::black);
  painter->fillRect(opt.rect, back);
  // Without these flags the style draws no highlight, focus frame or hover effect over the colour
  // just filled in; the empty background brush serves the same end.
  opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
  opt.backgroundBrush = Qt::NoBrush;
  opt.palette.setColor(QPalette::Text, fore);
  opt.palette.setColor(QPalette::WindowText, fore);
  const QWidget* w = opt.widget;
  // An option may come without a widget; the application's style then draws the row.
  QStyle* style = w ? w->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

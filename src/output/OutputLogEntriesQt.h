#pragma once
// The Output Log page's list: the log's entries as the list shows them, and how a row is
// drawn. The list keeps no row of its own: a row's title, tooltip and picture are read from
// the log's list model (MainWindow::LogList) as the view draws that row, and one icon per
// picture name serves every row that shows it.
#include <QAbstractListModel>
#include <QIcon>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <string>

class OutputLogEntries : public QAbstractListModel {
 public:
  OutputLogEntries(QObject* parent, std::function<void(int, const QString&)> rename);

  void setPictures(const std::function<QPixmap(const std::string&)>* pictures);
  // The rows' pictures are made again at their next drawing (the appearance changed).
  void forgetIcons() { icons_.clear(); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Takes the log's rows: all of them anew, or (tail) the last row shown again and the
  // rows filed since.
  void take(int rows, bool tail);
  void headingChanged() { emit headerDataChanged(Qt::Horizontal, 0, 0); }

  // What the list's view holds for this many rows once it lays them out: Qt keeps a
  // record of each row (40 bytes) in one block, which it grows to a power of two. Qt ends
  // the process where that block cannot be had, so a command that files entries keeps
  // this room back (MainWindow::RegisterShownRoom).
  static double RoomForRows(double rows);

 private:
  QIcon iconOf(const std::string& picture) const;

  int rows_ = 0;
  const std::function<QPixmap(const std::string&)>* pictures_ = nullptr;
  mutable std::map<std::string, QIcon, std::less<>> icons_;
  std::function<void(int, const QString&)> rename_;
};

// Rows are marked as selected by their colours alone: gold behind a selected row, or gold
// text in the dark appearance; the view's own highlight is never drawn.
class LogRowDelegate : public QStyledItemDelegate {
 public:
  LogRowDelegate(QObject* parent, std::function<bool()> dark);

  // Starting to edit a title, by a double click or by F2, shows the title alone on the
  // status line.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  std::function<bool()> dark_;
};

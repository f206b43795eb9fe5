#pragma once
// The variable-format panel beside the grid: the 26 rows of DataPage::DataFormat
// (name, label, twelve value labels, six missing codes, decimals) and the Paste, Copy
// and Set buttons. Entry cells open for typing on a click, or by keys as the data grid's
// cells do (ui::ListBoxWidget::takesInput); the arrow keys, Return and Enter move between
// entry cells while one is edited.
#include <QWidget>
#include <functional>

class QPushButton;
namespace ui {
class ListBoxWidget;
}

class FormatPanelWidget : public QWidget {
  Q_OBJECT
 public:
  explicit FormatPanelWidget(QWidget* parent = nullptr);
  ~FormatPanelWidget() override;
  ui::ListBoxWidget* List() { return list_; }
  QPushButton* PasteButton() { return paste_; }
  QPushButton* CopyButton() { return copy_; }
  QPushButton* SetButton() { return set_; }
  // A click in the panel deselects the rows of the data grid: the window connects this.
  std::function<void()> onDeselectGrid;

 private:
  void SyncState();
  ui::ListBoxWidget* list_;
  QPushButton *paste_, *copy_, *set_;
  int subs_[5] = {};
};

#pragma once
// The Recode Variables window: shows the Recode1 control models and sends the
// user's clicks, keys and drops to Recode1's handlers.
#include <QDialog>
#include <memory>

class QTabBar;
class QFrame;

namespace ui {
class FormWidget;
class TextField;
}

class Recode1View : public QDialog {
  Q_OBJECT
 public:
  explicit Recode1View(QWidget* parent = nullptr);
  ~Recode1View() override;
  // The one window, made on first use; shows it on a tab (0 Recode .. 5 Strings; -1 the
  // tab it shows).
  static Recode1View* Show(QWidget* parent, int tab);
  static Recode1View* Instance();
  ui::FormWidget& Form() { return *form_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  // Tab and Shift+Tab go through the controls in reading order.
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* e) override;
  // The window follows the desktop when it turns dark or light while it is open.
  void changeEvent(QEvent* e) override;

 private:
  void Wire();
  void Follow();
  void Recolour(ui::TextField& f);
  QWidget* content_ = nullptr;
  QWidget* pages_[6] = {};
  QFrame* pane_ = nullptr;
  QTabBar* tabs_ = nullptr;
  std::unique_ptr<ui::FormWidget> form_;
  int tabSub_ = 0;
};

// Hooks the window to the toolbar's Recode item and the Recode menu's items.
void InstallRecodeWindow(QWidget* mainWindow);

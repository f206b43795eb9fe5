#pragma once
// The Filter Observations window: shows the Filter1 control models, modal to the main
// window, and sends the user's clicks and choices to Filter1's handlers.
#include <QDialog>
#include <memory>

namespace ui {
class FormWidget;
}

class Filter1View : public QDialog {
  Q_OBJECT
 public:
  explicit Filter1View(QWidget* parent = nullptr);
  ~Filter1View() override;
  // What the Filter Data command does: the window's controls prepared (Filter1::Open),
  // a fresh window made over them and shown without waiting.
  static Filter1View* Show(QWidget* parent);
  static Filter1View* Instance();
  ui::FormWidget& Form() { return *form_; }

 protected:
  // Tab goes through the controls as a reader does, the lists among them.
  bool focusNextPrevChild(bool next) override;

 private:
  void Wire();
  QWidget* content_ = nullptr;
  std::unique_ptr<ui::FormWidget> form_;
};

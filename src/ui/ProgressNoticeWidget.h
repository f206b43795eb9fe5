#pragma once
// The "Please wait" notice shown while long work runs: a small fixed window,
// modal to the window it covers, with one line of white text over a backdrop
// picture. At most one exists; closing it destroys it, so the next showing is
// built afresh. The user cannot close it: only CloseNotice() ends it.
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <string>

class QLabel;

namespace ui {

class ProgressNoticeWidget : public QDialog {
  Q_OBJECT
 public:
  // Shows the notice over parent with this text (building it when none is up),
  // brings it to the front and repaints it before returning.
  static void ShowNotice(QWidget* parent, const QString& text);
  // Closes and destroys the notice; nothing happens when none is up. Where Qt runs out of
  // memory part way, the failure goes on and the notice is destroyed once the loop turns.
  static void CloseNotice();
  // The notice that is up, or null.
  static ProgressNoticeWidget* Current();

  // Pictures by name ("Load1" is the backdrop); the program's pictures unless set.
  static void SetPictureLookup(std::function<QPixmap(const std::string&)> lookup);

  QLabel* label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}  // Escape does not end the notice

 private:
  explicit ProgressNoticeWidget(QWidget* parent);
  QLabel* label_ = nullptr;
  QPixmap backdrop_;
};

}  // namespace ui

#pragma once
// The program's titled message: a bold title line and the message text beside
// the program's picture, with an OK button. It is shown modal to the window it
// covers and returns at once, so the caller goes on while the message stays up.
// At most one exists: a second message replaces the texts of the one shown;
// OK (or Return) closes and destroys it, so the next one opens at its design size.
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace ui {

class MessageWindow : public QDialog {
  Q_OBJECT
 public:
  // Shows title and message over parent and returns without waiting.
  static void ShowMessage(QWidget* parent, const QString& title, const QString& message);
  // The message window that is up, or null.
  static MessageWindow* Current();

  // Pictures by name ("QuilmetBlue3" stands left of the texts); the program's pictures unless set.
  static void SetPictureLookup(std::function<QPixmap(const std::string&)> lookup);

  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }
  QPushButton* okButton() const { return ok_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // OK, Return, Escape and the title bar's close button all end here.
  void done(int result) override;

 private:
  explicit MessageWindow(QWidget* parent);
  QLabel* title_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* ok_ = nullptr;
  QLabel* picture_ = nullptr;
};

}  // namespace ui

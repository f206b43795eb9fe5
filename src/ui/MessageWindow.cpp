#include "ui/MessageWindow.h"

#include <algorithm>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "texts/PicturesQt.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace ui {

namespace {
QPointer<MessageWindow>& Slot() {
  static QPointer<MessageWindow> window;
  return window;
}
std::function<QPixmap(const std::string&)>& PictureLookup() {
  static std::function<QPixmap(const std::string&)> lookup;
  return lookup;
}
constexpr int kWidth = 436;
constexpr int kHeight = 146;
}  // namespace

MessageWindow::MessageWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  ui::ChildWindowOnReserve(*this, QStringLiteral("Message"), parent ? Qt::WindowModal : Qt::ApplicationModal,
                  QStringLiteral("Message"));

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  title_ = new QLabel(QStringLiteral("Untitled"), this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  title_->setWordWrap(false);
  title_->setTextInteractionFlags(Qt::NoTextInteraction);

  message_ = new QLabel(QStringLiteral("Untitled"), this);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  message_->setTextInteractionFlags(Qt::NoTextInteraction);

  picture_ = new QLabel(this);
  picture_->setGeometry(12, 10, 83, 85);
  picture_->setFocusPolicy(Qt::NoFocus);
  picture_->setAttribute(Qt::WA_TranslucentBackground);
  const QPixmap pm = PictureLookup() ? PictureLookup()("QuilmetBlue3") : ::Pictures::QuilmetBlue3();
  if (!pm.isNull()) picture_->setPixmap(pm.scaled(83, 85, Qt::KeepAspectRatio, Qt::SmoothTransformation));

  ui::SetWindowSize(*this, QSize(kWidth, kHeight), false, QSize(64, 64));
  if (parent) move(parent->geometry().center() - rect().center());
}

namespace {
// The texts and the button below them at width w: the design places while the texts
// fit them, pushed down and taller where a larger font or a longer message needs more.
struct Places {
  QRect title, message, ok;
  int height = 0;  // the window height they need
};
Places Layout(const QLabel& title, const QLabel& message, const QPushButton& ok, int w) {
  Places p;
  const int titleHeight = std::max(21, title.sizeHint().height());
  p.title = QRect(110, 17, std::max(0, w - (kWidth - 306)), titleHeight);
  const int messageWidth = std::max(0, w - (kWidth - 308));
  const int messageTop = std::max(50, p.title.bottom() + 1 + 12);
  p.message = QRect(110, messageTop, messageWidth, std::max(57, message.heightForWidth(messageWidth)));
  const QSize button = RoomForText(ok, QRect(0, 0, std::max(80, ok.sizeHint().width()), 20)).size();
  p.ok = QRect(w - (kWidth - 336) + 80 - button.width(), std::max(111, p.message.bottom() + 1 + 4), button.width(),
               button.height());
  p.height = std::max(kHeight, p.ok.bottom() + 1 + kHeight - 131);
  return p;
}
}  // namespace

void MessageWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The button keeps its distance to the right edge; the texts stretch with the window.
  const Places p = Layout(*title_, *message_, *ok_, width());
  ok_->setGeometry(p.ok);
  title_->setGeometry(p.title);
  message_->setGeometry(p.message);
}

void MessageWindow::done(int result) {
  // The window is gone for every later message, even before it is deleted.
  Quietly([this] {
    if (Slot() == this) Slot() = nullptr;
  });
  QDialog::done(result);
  deleteLater();
}

MessageWindow* MessageWindow::Current() { return Slot().data(); }

void MessageWindow::SetPictureLookup(std::function<QPixmap(const std::string&)> lookup) {
  PictureLookup() = std::move(lookup);
}

void MessageWindow::ShowMessage(QWidget* parent, const QString& title, const QString& message) {
  auto& window = Slot();
  if (!window) window = new MessageWindow(parent);
  window->title_->setText(title);
  window->message_->setText(message);
  // As tall as the texts need: every line of a long message, in any font size.
  const int height = Layout(*window->title_, *window->message_, *window->ok_, window->width()).height;
  if (height > window->height()) ui::SetWindowSize(*window, QSize(window->width(), height), false, QSize(64, 64));
  ui::PresentOnReserve(*window);
}

}  // namespace ui

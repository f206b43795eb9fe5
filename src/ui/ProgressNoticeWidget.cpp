#include "ui/ProgressNoticeWidget.h"

#include <algorithm>

#include <QCloseEvent>
#include <QImage>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "texts/PicturesQt.h"
#include "ui/FormWidget.h"
#include "ui/PaintRoomQt.h"
#include "ui/ScreenFitQt.h"
#include "ui/WindowKeysQt.h"

namespace ui {

namespace {
QPointer<ProgressNoticeWidget>& Slot() {
  static QPointer<ProgressNoticeWidget> notice;
  return notice;
}
std::function<QPixmap(const std::string&)>& PictureLookup() {
  static std::function<QPixmap(const std::string&)> lookup;
  return lookup;
}
bool closingByProgram = false;
}  // namespace

ProgressNoticeWidget::ProgressNoticeWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  backdrop_ = PictureLookup() ? PictureLookup()("Load1") : ::Pictures::Load1();
  // The window's colour is the backdrop's on average, the ground the white text is read on.
  if (!backdrop_.isNull()) {
    QPalette ground = palette();
    ground.setColor(QPalette::Window,
                    backdrop_.toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0));
    setPalette(ground);
  }
  setWindowTitle(QStringLiteral("Please wait"));
  setFixedSize(214, 84);
  ReturnFocusOnClose(*this);
  setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  setSizeGripEnabled(false);

  label_ = new QLabel(QStringLiteral("Loading . . ."), this);
  label_->setGeometry(91, 24, 117, 37);
  QFont font = QGuiApplication::font();
  font.setPointSize(14);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  label_->setFont(font);
  QPalette pal = label_->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  label_->setPalette(pal);
  label_->setAttribute(Qt::WA_TranslucentBackground);
  label_->setTextInteractionFlags(Qt::NoTextInteraction);
  label_->setWordWrap(false);

  // Centred on the screen that holds the parent window.
  QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
}

void ProgressNoticeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!backdrop_.isNull()) {
    p.drawPixmap(rect(), backdrop_);
  } else {
    p.fillRect(rect(), QColor(40, 60, 110));
  }
}

void ProgressNoticeWidget::closeEvent(QCloseEvent* event) {
  // Only the program ends the notice.
  if (closingByProgram) {
    event->accept();
  } else {
    event->ignore();
  }
}

ProgressNoticeWidget* ProgressNoticeWidget::Current() { return Slot().data(); }

void ProgressNoticeWidget::SetPictureLookup(std::function<QPixmap(const std::string&)> lookup) {
  PictureLookup() = std::move(lookup);
}

void ProgressNoticeWidget::ShowNotice(QWidget* parent, const QString& text) {
  auto& notice = Slot();
  if (!notice) notice = new ProgressNoticeWidget(parent);
  notice->label_->setText(text);
  // A longer text, or a wider font, widens the notice rather than cut the text.
  const QRect design(91, 24, 117, 37);
  const QRect r = RoomForText(*notice->label_, design);
  notice->label_->setGeometry(r);
  notice->setFixedSize(std::max(214, r.right() + 1 + 6), std::max(84, r.bottom() + 1 + 23));
  // Shown only with the room for its backing store: where that is not there the command
  // goes on without it (the notice only says that the command is at work).
  if (!RoomToShowAt(*notice)) return;
  PresentOnReserve(*notice);
  notice->repaint();
}

void ProgressNoticeWidget::CloseNotice() {
  auto& notice = Slot();
  if (!notice) return;
  ProgressNoticeWidget* w = notice.data();
  notice = nullptr;
  closingByProgram = true;
  try {
    w->close();
  } catch (...) {
    // Out of memory part way: the notice goes once the event loop turns again.
    closingByProgram = false;
    w->deleteLater();
    w->hide();
    throw;
  }
  closingByProgram = false;
  delete w;
}

}  // namespace ui

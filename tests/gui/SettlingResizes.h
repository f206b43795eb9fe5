#pragma once
// Counts the resizes a list's viewport goes through while the events after one resize of
// the window are handled. A layout whose scroll bars keep turning each other on and off
// would never settle: past the limit the bars are fixed off, which ends the loop, so such
// a list fails its test instead of hanging it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QObject>

class SettlingResizes : public QObject {
 public:
  explicit SettlingResizes(QAbstractScrollArea* list, int limit = 200) : list_(list), limit_(limit) {
    list_->viewport()->installEventFilter(this);
  }
  ~SettlingResizes() override { list_->viewport()->removeEventFilter(this); }
  // Resizes the window and lets its events settle: the viewport's resizes they took.
  int Resize(QWidget* window, int width, int height) {
    count_ = 0;
    window->resize(width, height);
    QApplication::processEvents();
    return count_;
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize && ++count_ == limit_) {
      list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return QObject::eventFilter(o, e);
  }

 private:
  QAbstractScrollArea* list_;
  int limit_;
  int count_ = 0;
};

#pragma once
// Runs a function when the watched object gets an event of one of the given types, and
// lets the event through: for routines that must follow the desktop (a switch between
// light and dark) rather than a control's own signal.
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/ConnectQt.h"

namespace ui {

class EventHook : public QObject {
 public:
  EventHook(QObject* parent, std::initializer_list<QEvent::Type> types, std::function<void()> f)
      : QObject(parent), types_(types), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (std::find(types_.begin(), types_.end(), e->type()) != types_.end()) Handle(f_);
    return false;
  }

 private:
  std::vector<QEvent::Type> types_;
  std::function<void()> f_;
};

}  // namespace ui

#pragma once
// Connects a widget's signal to a handler of the program so that the handler runs where
// every handler the control kit dispatches runs (ui::RunHandler): under the window's
// command guard. The handler takes the signal's first arguments, as with QObject::connect.
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

#include "base/OutOfMemory.h"
#include "ui/Handlers.h"

namespace ui {

// Runs a handler from Qt's event handling under a guard of its own (ui::EnterHandler).
// Memory running out in it never goes on into Qt (the guard has said so in words).
inline void Handle(const std::function<void()>& handler) {
  Memory::UnlessOutOfMemory([&] { EnterHandler(handler); });
}
// The same for a handler that answers whether it took the event: one that ran out of
// memory took it (Qt does nothing more with it).
template <class F>
bool Took(F&& handler) {
  bool took = true;
  Handle([&] { took = handler(); });
  return took;
}

// Runs what an event filter does beside Qt's own handling of the event (a window fitted to
// its screen as it shows, the keyboard asked for): it may run while a refusal's message
// shows, with no memory left, and memory running out in it leaves the rest of it undone
// and never goes on into Qt. False then.
template <class F>
bool Quietly(F&& work) noexcept {
  return Memory::UnlessOutOfMemory(std::forward<F>(work));
}

// Runs a paint's drawing. Memory running out in it ends the drawing there (what was
// drawn stays drawn) and never goes on into Qt: false then, and the caller has it drawn
// again later.
template <class F>
bool Painted(F&& draw) noexcept {
  return Quietly(std::forward<F>(draw));
}

// Has the widget painted again once the event loop has turned (after a paint that ran out
// of memory); where not even that fits, the next paint the window asks for draws it.
inline void PaintAgainLater(QWidget* w) noexcept {
  Quietly([w] { QTimer::singleShot(250, w, [w] { w->update(); }); });
}

namespace detail {

template <class Handler, class R, class C, class... Args>
auto Guarded(Handler handler, R (C::*)(Args...) const) {
  return [handler = std::move(handler)](Args... args) { Handle([&] { handler(args...); }); };
}
template <class Handler, class R, class C, class... Args>
auto Guarded(Handler handler, R (C::*)(Args...)) {
  return [handler = std::move(handler)](Args... args) mutable { Handle([&] { handler(args...); }); };
}

}  // namespace detail

// The handler (a lambda or other function object) wrapped so that it runs under the guard.
template <class Handler>
auto Guarded(Handler handler) {
  return detail::Guarded(std::move(handler), &Handler::operator());
}

template <class Sender, class Signal, class Handler>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, const QObject* context, Handler handler) {
  return QObject::connect(sender, signal, context, Guarded(std::move(handler)));
}
// The same for a receiver's own member function.
template <class Sender, class Signal, class Receiver, class R, class... Args>
QMetaObject::Connection Connect(const Sender* sender, Signal signal, Receiver* receiver, R (Receiver::*slot)(Args...)) {
  return QObject::connect(sender, signal, receiver,
                          [receiver, slot](Args... args) { Handle([&] { (receiver->*slot)(args...); }); });
}

}  // namespace ui

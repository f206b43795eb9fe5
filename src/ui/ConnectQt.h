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

// Runs the handler once, `ms` milliseconds after the event loop has turned, under the guard
// as a signal's handler runs, while `context` lives. Every timer and queued call of the
// program's is posted through here or through the quiet ones below, never by Qt's own
// calls, so no work of the program's runs later outside a wrapper (the check
// EventOverridesWrapOrAreListed fails on a raw one).
template <class Handler>
void Later(int ms, const QObject* context, Handler handler) {
  QTimer::singleShot(ms, context, Guarded(std::move(handler)));
}
// The same for what only asks Qt for something (a repaint, a window fitted again) or sets
// a flag: run under ui::Quietly, without the guard, so memory running out leaves it
// undone and says nothing.
template <class Work>
void LaterQuietly(int ms, const QObject* context, Work work) {
  QTimer::singleShot(ms, context, [work = std::move(work)]() mutable { Quietly(work); });
}
// A queued call of such work: it runs once the events posted before it are done.
template <class Work>
void PostQuietly(QObject* context, Work work) {
  QMetaObject::invokeMethod(
      context, [work = std::move(work)]() mutable { Quietly(work); }, Qt::QueuedConnection);
}

// Has the widget painted again once the event loop has turned (after a paint that ran out
// of memory); where not even that fits, the next paint the window asks for draws it.
inline void PaintAgainLater(QWidget* w) noexcept {
  Quietly([w] { LaterQuietly(250, w, [w] { w->update(); }); });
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

// A signal connected to what only marks or asks Qt for something, run under ui::Quietly
// (no guard): for a signal as frequent as the event loop's going idle, where a guard's
// start would cost every turn.
template <class Sender, class Signal, class Work>
QMetaObject::Connection ConnectQuietly(const Sender* sender, Signal signal, const QObject* context, Work work) {
  return QObject::connect(sender, signal, context, [work = std::move(work)]() mutable { Quietly(work); });
}

}  // namespace ui

#pragma once
// The one place where every handler the control kit dispatches runs: a button's action,
// a menu entry, a list's or a field's change, a page chosen, in every window. The window
// installs its command guard here (running out of memory in a handler is then a refusal
// in words with nothing changed); without one a handler simply runs.
#include <functional>

namespace ui {

// apart: the handler runs under a guard of its own even inside a guarded handler.
using HandlerGuard = std::function<void(const std::function<void()>& handler, bool apart)>;
// Installs the guard every handler runs under from now on (empty: none).
void SetHandlerGuard(HandlerGuard guard);
// Runs a handler under the installed guard. A handler that a handler runs (a page chosen
// by a command) runs under the guard of the first.
void RunHandler(const std::function<void()>& handler);
// Runs a handler that the event loop dispatched: under a guard of its own, also where a
// guarded handler waits for the loop to return (a question on show, a run's turn of the
// loop), since a failure may not pass through the loop to that handler's guard.
void EnterHandler(const std::function<void()>& handler);

// Stores a value still being typed into a cell and has the running command begin there, as
// a command's dispatcher does before it runs (the window installs it; nothing without one).
// A refusal in a cell's editor (a paste it has no room for) calls it before it is said: the
// refusal's message takes the focus, whose leaving the editor would store the value after
// the command's data set was put back; stored first, it is the user's before the command.
void SetTypedCellsTaker(std::function<void()> take);
void TakeTypedCells();

}  // namespace ui

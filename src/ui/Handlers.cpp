/*
 * Passes handlers to one replaceable, process-wide guard, or calls them directly while none is
 * installed.
 */
#include "ui/Handlers.h"

#include <utility>

namespace ui {

namespace {

HandlerGuard installed;  // the window's command guard, once it is up
std::function<void()> typedCellsTaker;

void Run(const std::function<void()>& handler, bool apart) {
  // An empty handler stops here, so the guard is never handed one.
  if (!handler) return;
  if (installed) installed(handler, apart);
  else handler();
}

}  // namespace

void SetHandlerGuard(HandlerGuard guard) { installed = std::move(guard); }
void RunHandler(const std::function<void()>& handler) { Run(handler, false); }
void EnterHandler(const std::function<void()>& handler) { Run(handler, true); }
void SetTypedCellsTaker(std::function<void()> take) { typedCellsTaker = std::move(take); }
void TakeTypedCells() {
  // Without this test, an empty std::function would throw std::bad_function_call.
  if (typedCellsTaker) typedCellsTaker();
}

}  // namespace ui

#include "ui/Handlers.h"

#include <utility>

namespace ui {

namespace {
HandlerGuard& Guard() {
  static HandlerGuard guard;
  return guard;
}
}  // namespace

void SetHandlerGuard(HandlerGuard guard) { Guard() = std::move(guard); }

void RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  if (const HandlerGuard& guard = Guard()) guard(handler, false);
  else handler();
}

void EnterHandler(const std::function<void()>& handler) {
  if (!handler) return;
  if (const HandlerGuard& guard = Guard()) guard(handler, true);
  else handler();
}

}  // namespace ui

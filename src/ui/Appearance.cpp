/*
 * Answers whether the appearance is dark from two function-local statics: a forced answer wins,
 * then the installed query, and false without either.
 */
#include "ui/Appearance.h"

namespace ui {
namespace {
std::function<bool()>& Query() {
  static std::function<bool()> q;
  return q;
}
std::optional<bool>& Forced() {
  static std::optional<bool> f;
  return f;
}
}  // namespace

bool IsDarkMode() {
  if (Forced()) return *Forced();
  return Query() ? Query()() : false;
}
void SetDarkModeQuery(std::function<bool()> q) { Query() = std::move(q); }
void ForceDarkMode(std::optional<bool> dark) { Forced() = dark; }

}  // namespace ui

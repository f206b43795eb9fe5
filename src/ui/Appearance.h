#pragma once
// Whether the desktop shows a dark appearance. The window installs the query that
// judges it from the palette; tests force either answer.
#include <functional>
#include <optional>

namespace ui {

bool IsDarkMode();
// The query used when no answer is forced (the Qt side installs its palette test).
void SetDarkModeQuery(std::function<bool()> q);
// Forces the answer (nullopt: ask the query again).
void ForceDarkMode(std::optional<bool> dark);

}  // namespace ui

#pragma once
// The start of the window under an address-space limit too tight for it (ulimit -v,
// prlimit --as): rather than end without a word, part way through building or painting
// the window, the program says why it cannot start.
#include <functional>

// Called at start, before the application and the window are made. With room for the
// window, returns -1 and does nothing. Otherwise it writes why on stderr and, where a
// message still has room to show, shows it in the program's message window until it is
// closed (shown, if set, runs once it is up); then returns the exit status, 1.
int RefuseStartWithoutRoom(char** argv, const std::function<void()>& shown = {});

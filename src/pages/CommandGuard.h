#pragma once
// Running out of memory in a command (a procedure, the chart builder, a calculator, a
// transformation, the Tables page, a copy, a paste, a merge, a save) ends the command, not
// the program: the command's entry runs it through GuardMemory, which catches the failure,
// puts back what the command changed and tells the user in words.
#include <functional>
#include <string>
#include <string_view>

namespace MainWindow {

inline constexpr std::string_view kOutOfMemory = "You ran out of memory.";

// Something a command may change, marked as the command starts: the mark returns what
// puts it back as it was (it runs only after the command ran out of memory, and must
// take little memory of its own).
using CommandMark = std::function<std::function<void()>()>;
// Registers the mark of one such thing under a name (the output log, the results grid
// and its store); a mark registered again under that name replaces the one before.
void RegisterCommandMark(const std::string& name, CommandMark mark);

// The command running now begins here, after what its dispatcher did first (a value still
// being typed into a cell stored): the guard marks the data set and every registered thing
// again, so a failure later in the command puts back what the command changed, never the
// value the user typed before it. Outside a guarded command it does nothing.
void CommandBegins();

// What a command may add that the window lays out afterwards, as the room Qt then takes
// for what it has not laid out yet (the output log's rows in its page's list); registered
// again under a name, it replaces the one before. Qt ends the process where such room
// cannot be had, so a command keeps it back: one that grows this room beyond what the
// address space has left is refused as one that ran out of memory, with everything it
// changed put back, and one that ran to its end holds the room
// (MemoryReuse::HoldRoomToLayOut) until the window lays out what it is for.
using ShownRoom = std::function<double()>;
void RegisterShownRoom(const std::string& name, ShownRoom room);

// A command about to write over the cells of a variable it found keeps them first (a
// copy of that column): should memory run out later in the command, the guard puts them
// back. Outside a guarded command it keeps nothing.
void KeepVariable(double col);

// Runs a command. When memory runs out in it (std::bad_alloc, or a size no container
// can take), the command's own memory has been freed by then, the variables it kept
// get back their cells, the data set gets back its bounds, its variable count and its
// unsaved flag (a column the command appended is removed), every registered mark puts
// back what it marked, memory kept for reuse is given back, and a message under this
// title says "You ran out of memory." and that nothing was changed. True when the
// command ran to its end.
//
// There is one guard: a command that a guarded command (a handler of the control kit, a
// menu entry, a run) starts runs under the guard of the first, so a failure in it passes
// on to that guard, which puts back what both changed and says so once. undo, when given,
// puts back what only this caller knows of (a text on show, a list of its own),
// whichever guard catches the failure. Qt ends the process when one of its own
// allocations fails, and an undo may reach the window (a list's index, the progress
// notice): before any undo runs, the guard that meets the failure first has put back what
// the marks marked and the variables kept, given back the memory kept for reuse and let go
// of the room kept back for the message. An undo that runs out of memory itself ends there.
bool GuardMemory(const std::string& title, const std::function<void()>& command,
                 const std::function<void()>& undo = {});
// Installs GuardMemory as the guard of every handler the control kit dispatches.
void InstallHandlerGuard();

}  // namespace MainWindow

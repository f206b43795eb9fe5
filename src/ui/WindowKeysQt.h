#pragma once
// The keyboard's way through the program's own windows.
//
// Escape and Ctrl+W close a window of the program's own, as desktop programs close their
// windows, so that a keyboard user closes each one without the title bar's close button
// (every window but the main one and the questions, which take an answer). They are taken
// before the shortcuts of the main window, which stay active in a tool window above it:
// there Ctrl+W deletes a row of the data set. An open cell or list popup takes Escape first
// and closes itself.
#include <QString>
#include <qnamespace.h>

class QWidget;

namespace ui {

void CloseByKeys(QWidget& window);

// The window takes the keyboard as it shows, whether or not a window manager activates it,
// and a modal one keeps it while it is in front (ChildWindow's rule, for a dialog of Qt's).
void TakeKeyboardAsShown(QWidget& window);

// A window of the program's own that opens over the main window: its name (the object name
// the program finds it by), its modality and, where it has one as it is made, its title. It
// keeps the rule of every such window: it takes the keyboard as it shows (the keys that
// opened it type into it next, whether or not a window manager activates it), Escape and
// Ctrl+W close it, and as it closes the window under it is active again with its focus where
// it was (ReturnFocusOnClose).
// Under an address-space limit it is made only with the room its widgets take as they are
// made (RoomToMakeWindow): called first in the window's constructor, the command that makes
// it is refused in words otherwise.
void ChildWindow(QWidget& window, const QString& name, Qt::WindowModality modality, const QString& title = {});
// The same for a message, made with no count: it is made and shown where memory has just
// run out, on the reserve the guard let go of for it.
void ChildWindowOnReserve(QWidget& window, const QString& name, Qt::WindowModality modality,
                          const QString& title = {});
// Throws std::bad_alloc where, under an address-space limit, the room a window of the
// program's takes as it is made is not left, the room kept back to paint let go for it.
void RoomToMakeWindow();

// Shows the window in front with the keyboard; one open already (behind the main window, or
// opened again on another of its tabs) comes to the front and takes the keyboard again.
// Under an address-space limit a window that has no backing store of its size yet shows
// only with the room for one (ui::RoomToShow): the command is refused in words otherwise.
void Present(QWidget& window);

// The same for a message, which shows with no count: it shows on the reserve the guard let
// go of for it (a refusal's message shows where memory has just run out), which stays let
// go until the window first paints (ui::ReserveTillPainted).
void PresentOnReserve(QWidget& window);

// Marks a tool window that closes after its action (a filter set, an import run, a file
// split): a message the action raises stands over the window under it, which outlives it,
// rather than go with it as it closes.
void ClosesAfterItsAction(QWidget& window);
bool IsClosedAfterItsAction(const QWidget& window);

}  // namespace ui

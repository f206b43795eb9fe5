#pragma once
// Every window's room on its screen and its return of the keyboard, in one place.
//
// A window's minimum stays within its screen's available geometry, its content scrolls
// where the room is less than the content needs, and it first shows with its whole frame,
// title bar first, on the screen. The window manager's frame is known only once it has
// framed the shown window: until then a stand-in of its size (a title bar and thin borders)
// takes its room, and once the real frame is known the window fits again with it.
//
// When a question, a progress notice or a child window closes, the window it stood over is
// active again with its focus where it was, unless a command has placed it since (a focus
// given back later never undoes a newer one); on a desktop whose window manager hands the
// activation to nobody, the program asks for it itself.
#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

class QScrollArea;
class QWidget;

namespace ui {

// The frame around the window: the window manager's once the window has one, until then
// the stand-in.
QMargins WindowFrame(const QWidget& window);

// The room the window's screen gives it within its frame: the screen's available geometry
// less the frame (a pixel less on each side at a fractional scale, whose frame and screen
// are rounded to whole pixels).
QRect ScreenRoom(const QWidget& window);

// Whether the window is larger than its screen's room, as a size asked of it from outside
// the program makes it (a window manager's restore, a tiling or session tool, another
// program resizing it): such a size is capped to the room. A maximized or full-screen
// window is the window manager's own fit to the screen, whatever frame it draws then.
bool BeyondScreenRoom(const QWidget& window);

// Moves the window, if it must, so that its whole frame lies within its screen's available
// geometry, the frame's top left first where the frame is larger than the screen.
void KeepFrameOnScreen(QWidget& window);

// The size the window's content takes (`fixed`: the window is no larger, as a designed
// dialog; otherwise its first size, with `least` the smallest the content can be). The
// window takes it within the screen's room each time it is shown: centred over the window
// it belongs to on its first showing, its frame whole on the screen; its content scrolls
// where the room is less. Called again, it takes the new size at once. A size asked of it
// beyond the screen's room is capped to that room.
void SetWindowSize(QWidget& window, QSize size, bool fixed = true, QSize least = {});

// The same for a window whose toolkit chooses its size (a file dialog): each time it is
// shown it takes the size it has then within the screen's room, the least its layout needs
// as the content's least.
void FitToScreen(QWidget& window);

// When the window hides (a question, a progress notice or a child window), the window that
// was active as it opened is active again, with its focus on the control that had it unless
// the command the window led to has placed the focus since.
void ReturnFocusOnClose(QWidget& window);
// A control of the content that the keys reach comes into view in its scroll area, all of
// it where it fits.
void BringFocusIntoView(QScrollArea& area, QWidget& content);

// The frame the window manager gives a window, for the tests that stand in for one: the
// platform's frame while this is empty.
void SetFrameSource(std::function<QMargins(const QWidget&)> source);

}  // namespace ui

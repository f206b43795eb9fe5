#pragma once
// Scroll bars whose thumb stands out from their track. With the plain style on a light
// palette the thumb is almost white and the track's uncovered end a grey block, so a grid
// shown from its left edge seems to have its thumb at the right, and dragging that block
// left scrolls right. The thumb is drawn darker than the track (lighter in the dark
// appearance), whatever the palette.
//
// The same style gives check boxes and radio buttons a mark and an edge that stand out on
// a dark panel as they do on a light one: the plain style draws their edge a shade darker
// than the panel, which on a dark panel is no edge at all. And a default push button, which
// the plain style frames as it frames the focused one, shows the focus frame inside its own
// while it has the keyboard's focus.
namespace ui {

// Installs the style on the application once (later calls do nothing).
void InstallClearScrollBars();

}  // namespace ui

#pragma once
// Scroll bars whose thumb stands out from their track. With the plain style on a light
// palette the thumb is almost white and the track's uncovered end a grey block, so a grid
// shown from its left edge seems to have its thumb at the right, and dragging that block
// left scrolls right. The thumb is drawn darker than the track (lighter in the dark
// appearance), whatever the palette.
namespace ui {

// Installs the style on the application once (later calls do nothing).
void InstallClearScrollBars();

}  // namespace ui

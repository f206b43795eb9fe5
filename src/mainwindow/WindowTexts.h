#pragma once
// Applies the localised interface texts to the menu bar, the main toolbar and the main
// window's controls, once, when the window opens.
namespace MainWindow {

// Menu texts, toolbar captions, then the main window's control texts and calculator list.
void ApplyInterfaceTexts();

}  // namespace MainWindow

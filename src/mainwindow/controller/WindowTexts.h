#pragma once
// Applies the localised interface texts to the menu bar, the main toolbar and the main
// window's controls, once, when the window opens.
class MenuBar;
class Toolbar2;

namespace TranslationMainWindow {
// Sets each row's menu or entry text. A menu or entry missing from the bar raises
// MissingObjectError at its row; the rows before it stay applied.
void ApplyMenuTexts(MenuBar& bar);
// Applies the menu texts to the application's menu bar MenuBar1().
void MenuTranslation();
// Sets the 14 captions (nothing else). An index the toolbar does not hold raises
// std::out_of_range at its row; the rows before it stay applied.
void ApplyToolbarTexts(Toolbar2& toolbar);
// Applies the captions to the main window's toolbar Toolbar21().
void ToolbarTranslation();
}  // namespace TranslationMainWindow

namespace MainWindow {

// Menu texts, toolbar captions, then the main window's control texts and calculator list.
void ApplyInterfaceTexts();

}  // namespace MainWindow

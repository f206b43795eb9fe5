#pragma once
// The names an assistive tool reads out for controls, set by the program rather than made
// up by Qt: a control is named by the text a reader sees on or beside it, plainly.
#include <QString>

class QAbstractButton;
class QTabBar;
class QWidget;

namespace ui {

// A visible text as a name: no mnemonic marks, no padding, one blank between words.
QString PlainName(const QString& text);

// Names the widget, unless a name was set otherwise: one this code gave is given again.
void GiveName(QWidget& w, const QString& name);

// A button or check box takes its caption as its name, or its help text (tip, else its
// tooltip) where the caption is a sign ("+", "<", "^") that reads as no word; a "..." button
// with no help text beside a labelled field reads as choosing it ("Choose output file"). A
// name set otherwise stays.
void NameByCaption(QAbstractButton& b, const QString& tip = {});

// From now on every window, as it shows, names its buttons and check boxes by their captions
// (or tooltips), and a button whose tooltip changes is named again; a field (a combo box, a text
// field, a spin box) with no name takes its label's text, without its closing colon: the
// label given for it, or the one before it in its row (Qt's file dialog relates its combo
// boxes to no label).
void NameButtonsWhenShown();

// A row of tabs takes the name given, each tab its caption without padding.
void NameTabs(QTabBar& tabs, const QString& name);

// From now on a screen reader reads a combo box, a row of tabs and a menu entry by the name
// the program gave it, as it reads every other control: Qt's own accessibility reads a combo
// box's current text (on Linux, whatever name is set), a row of tabs' current tab and a menu
// entry's caption with its key after a tab. Their value (the current text, the current tab)
// and their key are read apart.
void ReadNamesAsSet();

}  // namespace ui

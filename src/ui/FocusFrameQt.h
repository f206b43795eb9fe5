#pragma once
// The mark of the control that has the keyboard focus, for controls whose style draws
// none of their own that can be seen (lists with no current row, lists that paint their
// rows themselves, a heading that acts as a button): a frame two pixels wide inside the
// control's edge, in the palette's highlight colour, or its text colour where the
// highlight would hardly stand out from the background.
#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;
class QWidget;

namespace ui {

// The colour of the mark on a background of the palette's `background` role.
QColor FocusFrameColor(const QPalette& palette, QPalette::ColorRole background);
void PaintFocusFrame(QPainter& p, const QRect& inside, const QPalette& palette, QPalette::ColorRole background);
// The mark of a grid's current cell where the cells paint backgrounds of their own (entry
// fields, a gold row): the same frame in the palette's text colour, which stands out from
// every background a cell's text can be read on.
void PaintCellMark(QPainter& p, const QRect& cell, const QPalette& palette);

// Draws the frame over what `w` paints while it has the focus: round the inside of a
// list's or text area's viewport, round the current tab of a tab bar, round any other
// control's whole area. For controls the program does not paint itself.
void MarkFocus(QWidget* w);

}  // namespace ui

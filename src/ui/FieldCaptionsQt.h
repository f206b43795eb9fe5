#pragma once

// How a screen reader's name for a form's field is found: the label the eye reads as its
// caption.

#include "ui/Control.h"

namespace ui {

// A field that takes typing or a choice: a reader names it by its caption.
bool IsField(const Control& c);

// The caption a reader takes for a field: the nearest label of its container above it in
// its column or on its left in its row, within a line's reach, else one on its right (a
// popup's caption after it). A word between two fields of a row ("Then", "=") joins them
// and captions neither; a label in the row of another field is that field's caption, not
// a heading of the one below. With shownOnly, only the labels and fields on show count (a
// strip whose shared captions move and hide as its choices change).
const Label* CaptionOf(const Form& form, const Control& field, bool shownOnly);

}  // namespace ui

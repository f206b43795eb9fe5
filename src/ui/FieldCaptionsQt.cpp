/*
 * Finds a field's caption from positions alone: one pass over the form's controls measures the gap
 * from each eligible label to the field and keeps the smallest. Overlap tests tell row from
 * column, and a count of the other fields beside a label rules out words that belong elsewhere.
 * Nothing is kept between calls, so an answer holds only until a control moves, hides or changes
 * text.
 */
#include "ui/FieldCaptionsQt.h"

#include <QString>
#include <tuple>

namespace ui {

bool IsField(const Control& c) {
  return dynamic_cast<const TextField*>(&c) || dynamic_cast<const TextArea*>(&c) || dynamic_cast<const PopupMenu*>(&c);
}

namespace {

// Spans that merely touch do not overlap: tops 0 and 20, both 20 high, are separate rows.
bool SameRow(const Control& a, const Control& b) {
  return a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}
bool SameColumn(const Control& a, const Control& b) {
  return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width();
}

}  // namespace

const Label* CaptionOf(const Form& form, const Control& field, bool shownOnly) {
  constexpr int kReach = 40;
  auto fieldsBeside = [&](const Control& l, const Control* except) {
    int left = 0, right = 0, any = 0;
    for (const Control* c : form.Controls()) {
      if (c == except || !IsField(*c) || c->Container() != l.Container() || c->Page() != l.Page() || !SameRow(*c, l) ||
          (shownOnly && !c->Visible()))
        continue;
      // Counts at whatever distance in the row; left and right also need a gap under kReach.
      ++any;
      if (c->Left() + c->Width() <= l.Left() + 2 && l.Left() - (c->Left() + c->Width()) < kReach) ++left;
      if (c->Left() >= l.Left() + l.Width() - 2 && c->Left() - (l.Left() + l.Width()) < kReach) ++right;
    }
    return std::tuple{left, right, any};
  };
  const Label* near = nullptr;
  const Label* after = nullptr;
  // Labels on the left and above compete for nearGap: 4 above beats 10 on the left, and a tie
  // keeps the earlier control.
  int nearGap = kReach, afterGap = kReach;
  for (const Control* c : form.Controls()) {
    const auto* l = dynamic_cast<const Label*>(c);
    if (!l || l->Container() != field.Container() || l->Page() != field.Page() || (shownOnly && !l->Visible()) ||
        QString::fromStdString(l->Text()).trimmed().isEmpty())
      continue;
    const auto [left, right, others] = fieldsBeside(*l, &field);
    if (SameRow(*l, field)) {
      const bool before = l->Left() + l->Width() <= field.Left() + 2;
      if (before ? left > 0 : right > 0) continue;  // a word joining this field to another
      const int gap = before ? field.Left() - (l->Left() + l->Width()) : l->Left() - (field.Left() + field.Width());
      // Drops a label starting inside the field: field at 100, 80 wide, label at 170 gives -10.
      if (gap < -2) continue;
      if (before && gap < nearGap) near = l, nearGap = gap;
      if (!before && gap < afterGap) after = l, afterGap = gap;
    } else if (SameColumn(*l, field) && l->Top() + l->Height() <= field.Top() + 2 && others == 0) {
      const int gap = field.Top() - (l->Top() + l->Height());
      if (gap < nearGap) near = l, nearGap = gap;
    }
  }
  return near ? near : after;
}

}  // namespace ui

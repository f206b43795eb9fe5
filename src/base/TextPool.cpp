/*
 * Stores texts end to end in one buffer, and sends those the handle's fields cannot describe to a
 * separate list of strings.
 */
#include "base/TextPool.h"

#include <algorithm>
#include <cstring>

namespace Text {

Pool::Handle Pool::Add(std::string_view text) {
  if (text.empty()) return kEmpty;
  if (text.size() < kLong && bytes_.size() <= kMaxOffset) {
    const Handle h = Make(bytes_.size(), text.size());
    bytes_.append(text);
    return h;
  }
  long_.emplace_back(text);
  return Make(long_.size() - 1, kLong);
}

std::string_view Pool::At(Handle h) const {
  if (IsLong(h)) return long_[Offset(h)];
  return std::string_view(bytes_.data() + Offset(h), Length(h));
}

void Pool::Replace(Handle& h, std::string_view text) {
  // Cutting a 10-byte text to 4 keeps its offset and counts 6 bytes as dead.
  if (!IsLong(h) && text.size() <= Length(h) && h != kEmpty) {
    std::memmove(bytes_.data() + Offset(h), text.data(), text.size());  // the text may lie in the buffer
    dead_ += Length(h) - text.size();
    h = text.empty() ? kEmpty : Make(Offset(h), text.size());
    return;
  }
  Drop(h);
  h = Add(text);
}

void Pool::Drop(Handle h) {
  // Only the string's memory goes; its slot stays, since the handles of later long texts are
  // indexes into this list.
  if (IsLong(h)) std::string().swap(long_[Offset(h)]);
  else dead_ += Length(h);
}

void Pool::Clear() {
  bytes_.clear();
  long_.clear();
  dead_ = 0;
}

void Pool::ShrinkToFit() {
  bytes_.shrink_to_fit();
  long_.shrink_to_fit();
}

}  // namespace Text

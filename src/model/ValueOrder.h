#pragma once
// The one order of values used wherever values are sorted or grouped: numbers
// before texts, numbers by their value, texts by their letters with case ignored.
// It is a strict weak order; two values are equivalent (the same category) when
// neither comes first: 2 and 2.0 are equivalent, and so are Male and male.
#include <string>
#include <string_view>

namespace ValueOrder {

struct Key {
  bool isNum = false;
  double num = 0;      // the value, when isNum
  std::string folded;  // the trimmed text in lower case, when not isNum
};

// The sort key of a value text (trimmed first).
Key MakeKey(std::string_view text, char decimalSep = '.');

inline bool Less(const Key& a, const Key& b) {
  if (a.isNum != b.isNum) return a.isNum;
  if (a.isNum) return a.num < b.num;
  return a.folded < b.folded;
}
inline bool Equivalent(const Key& a, const Key& b) { return !Less(a, b) && !Less(b, a); }

bool Less(std::string_view a, std::string_view b, char decimalSep = '.');

}  // namespace ValueOrder

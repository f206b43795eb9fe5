#pragma once
// The one order of values used wherever values are sorted or grouped: numbers
// before texts, numbers by their value, texts by their letters with case ignored.
// It is a strict weak order; two values are the same value (one category) when they
// are equal numbers or equal texts with case ignored: 2 and 2.0, Male and male.
#include <string>
#include <string_view>

namespace ValueOrder {

struct Key {
  bool isNum = false;
  double num = 0;      // the value, when isNum
  std::string folded;  // the trimmed text, case folded (Text::Fold; the order reads it for texts only)
};

// The sort key of a value text (trimmed first).
Key MakeKey(std::string_view text, char decimalSep = '.');
// The sort key of a value whose number is known already (NaN: the value is a text);
// the text is taken as it is.
Key MakeKey(std::string_view text, double num);

// Numbers by value, texts by their folded letters; numbers of the same value by their
// text ("2" before "2.0"), so the order is total and every sort gives the same result.
inline bool Less(const Key& a, const Key& b) {
  if (a.isNum != b.isNum) return a.isNum;
  if (a.isNum && a.num != b.num) return a.num < b.num;
  return a.folded < b.folded;
}
// The same value: numbers equal by value (2 and 2.0), texts equal ignoring case.
inline bool Equivalent(const Key& a, const Key& b) {
  if (a.isNum != b.isNum) return false;
  return a.isNum ? a.num == b.num : a.folded == b.folded;
}

bool Less(std::string_view a, std::string_view b, char decimalSep = '.');

}  // namespace ValueOrder

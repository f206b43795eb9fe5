#include "model/ValueOrder.h"

#include "model/Text.h"

namespace ValueOrder {

Key MakeKey(std::string_view text, char decimalSep) {
  Key k;
  std::string_view t = Text::TrimView(text);
  if (Text::ParseNumber(t, k.num, decimalSep)) {
    k.isNum = true;
  } else {
    k.num = 0;
    k.folded = Text::Lower(t);
  }
  return k;
}

bool Less(std::string_view a, std::string_view b, char decimalSep) {
  return Less(MakeKey(a, decimalSep), MakeKey(b, decimalSep));
}

}  // namespace ValueOrder

/*
 * Supplies the one empty string that holders without a text all return.
 */
#include "base/SharedText.h"

#include <ostream>

namespace Text {

const std::string& Shared::Empty() {
  static const std::string empty;
  return empty;
}

std::ostream& operator<<(std::ostream& os, const Shared& s) { return os << s.str(); }

}  // namespace Text

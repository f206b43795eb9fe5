/*
 * Parses header cells of one data column into label slots and finds the label for a value among
 * them. LabelData fills the file-wide `loaded` and copies it into Stats1::LabelArray; LabelRead
 * answers from `loaded` alone, so LabelData has to run first and again after the header rows
 * change.
 */
#include "model/ValueLabels.h"

#include "model/Stats1.h"
#include "model/Text.h"

namespace Labels {

Entry ParseEntry(std::string_view text, char decimalSep) {
  Entry e;
  if (Text::Len(text) < 3) return e;
  e.present = true;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    e.value.assign(text);
  } else {
    e.value.assign(text.substr(0, eq));
    // "1=Male=x" gives the value "1" and rest "Male=x", of which "Male" is kept. With no second
    // "=", find returns npos and substr takes all of rest.
    std::string_view rest = text.substr(eq + 1);
    e.label.assign(rest.substr(0, rest.find('=')));
  }
  e.isNum = Text::ParseNumber(e.value, e.num, decimalSep);
  return e;
}

ValueLabels ReadLabels(const Stats1::DataTable& table, std::int64_t col) {
  ValueLabels l;
  for (int k = 1; k <= kSlots; ++k)
    l.slots[static_cast<std::size_t>(k - 1)] = ParseEntry(table.Cell(SlotRow(k), col), table.DecimalSeparator());
  return l;
}

std::string LabelFor(const ValueLabels& labels, std::string_view value, char decimalSep) {
  // Left unset on purpose: it is read only in the branch where ParseNumber succeeded.
  double num;
  if (Text::ParseNumber(value, num, decimalSep)) {
    for (const Entry& e : labels.slots)
      if (e.present && e.isNum && e.num == num) return e.label;
  } else {
    for (const Entry& e : labels.slots)
      if (e.present && Text::EqualCI(e.value, value)) return e.label;
  }
  return std::string(value);
}

}  // namespace Labels

namespace Tools1 {
namespace {
Labels::ValueLabels loaded;
}

void LabelData(double column) {
  const std::int64_t col = Text::TruncIndex(column);
  loaded = Labels::ReadLabels(Stats1::Array1, col);
  Stats1::LabelArray.Redim(12, 2);
  for (int k = 1; k <= Labels::kSlots; ++k) {
    const Labels::Entry& e = loaded.slots[static_cast<std::size_t>(k - 1)];
    Stats1::LabelArray(k, 1) = e.value;
    Stats1::LabelArray(k, 2) = e.label;
  }
}

std::string LabelRead(std::string_view value) {
  return Labels::LabelFor(loaded, value, Stats1::Array1.DecimalSeparator());
}

}  // namespace Tools1

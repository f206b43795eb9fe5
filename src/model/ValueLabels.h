#pragma once
// Value labels: up to twelve per variable, each a text shown in reports in place
// of one value. Slots 1 to 11 live in header rows 4 to 14, slot 12 in row 3, each
// as value, "=", label. The value is the text before the first "=", the label the
// text up to a second "=" (the rest is dropped); nothing is trimmed. An entry of
// fewer than three characters is no entry.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Stats1 {
class DataTable;
}

namespace Labels {

constexpr int kSlots = 12;
// Header row of label slot 1..12.
constexpr std::int64_t SlotRow(int slot) { return slot == 12 ? 3 : slot + 3; }

struct Entry {
  bool present = false;
  std::string value, label;
  bool isNum = false;  // the value reads as a number
  double num = 0;
};
struct ValueLabels {
  std::array<Entry, kSlots> slots;  // slot k at index k - 1
};

Entry ParseEntry(std::string_view text, char decimalSep = '.');
// The labels of one column of the data set.
ValueLabels ReadLabels(const Stats1::DataTable& table, std::int64_t col);

// The label of a value, or the value itself when no slot matches. The first
// matching slot wins, in slot order 1 to 12. A value that reads as a number
// matches an entry whose value reads as the same number (1, 1.0 and 01 all find
// "1=Male", and "1.0=Male" is found too); any other value matches an entry whose
// value is the same text, letter case ignored.
std::string LabelFor(const ValueLabels& labels, std::string_view value, char decimalSep = '.');

}  // namespace Labels

namespace Tools1 {

// Loads the value labels of a column into Stats1::LabelArray (rows 0 to 12,
// columns 0 to 2: row k holds slot k's value and label) and keeps them for LabelRead.
void LabelData(double column);
// The label of a value in the labels last loaded, or the value itself.
std::string LabelRead(std::string_view value);

}  // namespace Tools1

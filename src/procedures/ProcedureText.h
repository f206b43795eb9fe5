#pragma once
// Pieces of text that several procedure reports share.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace ProcedureText {

// A variable's name right-aligned in a report's column of `width` characters, as the rows
// and headings of a table of figures name them: a name longer than the column gives its
// first width - 1 characters and a blank, so the row keeps the table's columns and frame.
std::string NameColumn(std::string_view name, int width);

// "<control name> <operator> <label of the control value>" for the control variable in
// force (its value labels are loaded); the name trimmed or as stored. Empty without one.
std::string ControlCondition(bool trimName);

// "Controlling for " + ControlCondition(trimName) + two line ends; empty without a control
// variable.
std::string ControlLine(bool trimName = false);

// How a procedure writes the values it saves as a new variable: the decimals box's
// number of decimals, or every digit when the box does not read as a number ("Auto").
struct SavedValueFormat {
  explicit SavedValueFormat(const std::string& box);
  std::string operator()(double v) const;
  bool plain = false;
  std::string mask;
};

// Lists a variable of the data set on the Explore and Tables pages.
void ListVariable(const std::string& name, double column);

// Adds a variable after the last one, has fill write its cells (given its column, the
// rows up to DEnd in place) and lists it on the Explore and Tables pages; the data set's
// own operation marks the data as changed.
void AppendColumn(const std::string& name, const std::function<void(std::int64_t column)>& fill);

// AppendColumn with the finite values written into their case rows; rows and values in
// parallel.
void SaveValueColumn(const std::string& name, std::span<const std::int64_t> rows, std::span<const double> values,
                     const SavedValueFormat& fmt);

}  // namespace ProcedureText

/*
 * Formats names, control conditions and saved values for reports, and adds computed columns to the
 * data set. SaveValueColumn goes through AppendColumn, which makes the variable, lets a callback
 * fill it and then lists it. The control texts read the control variable from Stats1 and its value
 * from the page's CtlVal field at the time of the call.
 */
#include "procedures/ProcedureText.h"

#include <algorithm>
#include <cmath>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/TablesControls.h"

namespace ProcedureText {

std::string NameColumn(std::string_view name, int width) {
  const bool longer = static_cast<double>(Text::Len(name)) > width;
  return Tools1::FormatLabelB4(name, longer ? width - 1 : width);
}

std::string ControlCondition(bool trimName) {
  if (Stats1::DCZ <= 0) return {};
  // Loads the value labels that LabelRead looks up below, so it has to run first.
  Tools1::LabelData(Stats1::DCZ);
  std::string name = Stats1::NameOf(Stats1::DCZ);
  if (trimName) name = Text::Trim(name);
  return name + " " + Cases::ControlOpText(Stats1::DCZOp) + " " +
         Tools1::LabelRead(Text::Trim(MainWindow::CtlVal.Text()));
}

std::string ControlLine(bool trimName) {
  if (Stats1::DCZ <= 0) return {};
  const std::string eol(OutputLog::EOL);
  return "Controlling for " + ControlCondition(trimName) + eol + eol;
}

SavedValueFormat::SavedValueFormat(const std::string& box) {
  double d = 0;
  plain = !Text::ParseNumber(Text::Trim(box), d, Stats1::DecimalChar());
  // A box of "2" gives the mask "-0.00" and "0" gives "-0"; after a failed parse d plays no part,
  // since plain skips the mask.
  mask = d >= 1 ? "-0." + Tools1::StringChr(d, "0") : std::string("-0");
}

std::string SavedValueFormat::operator()(double v) const {
  if (!plain) return Tools1::FormatMasked(v, mask);
  std::string t = Text::NumStr(v);
  if (Stats1::DecimalChar() == ',') std::replace(t.begin(), t.end(), '.', ',');
  return t;
}

void ListVariable(const std::string& name, double column) {
  for (ui::ListBox* list : {&MainWindow::VarList, &MainWindow::TableListVar}) {
    list->AddRow(std::vector<std::string>{name, Text::NumStr(column)});
    list->SetRowPicture(list->LastIndex(), "Data16");
  }
}

void AppendColumn(const std::string& name, const std::function<void(std::int64_t column)>& fill) {
  const double col = Stats1::AppendVariable(name);
  const auto dend = Text::TruncIndex(Stats1::DEnd);
  // The rows must reach DEnd before fill writes by row index; ColBound is read after
  // AppendVariable, so the resize counts the new column.
  if (Stats1::Array1.RowBound() < dend) Stats1::Array1.Redim(dend, Stats1::Array1.ColBound());
  fill(Text::TruncIndex(col));
  ListVariable(name, col);
}

void SaveValueColumn(const std::string& name, std::span<const std::int64_t> rows, std::span<const double> values,
                     const SavedValueFormat& fmt) {
  AppendColumn(name, [&](std::int64_t c) {
    // The shorter span ends the loop, and a NaN or infinite value writes nothing to its case's
    // cell.
    for (std::size_t i = 0; i < rows.size() && i < values.size(); ++i)
      if (std::isfinite(values[i])) Stats1::Array1.Set(rows[i], c, fmt(values[i]));
  });
}

}  // namespace ProcedureText

/*
 * Expands category counts into a one-variable data set, one case per unit counted. A first pass
 * checks the rows and collects runs of category and count; only when the total is acceptable is
 * the table allocated and filled from those runs. Every refusal returns before the result is
 * marked ok.
 */
#include "calculators/CountsToCases.h"

#include <string>

#include "base/OutOfMemory.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "texts/StatusTexts.h"

namespace calc {
namespace {

constexpr std::int64_t kGridColumns = 60;  // the data grid's page of variables

}  // namespace

CasesFromCounts CountsIntoCases(const std::vector<CategoryCount>& rows, const std::string& name,
                                const std::string& label, char decimalSep, double gridRowMax) {
  CasesFromCounts r;
  if (name.empty()) {
    r.outcome = Refusal("A variable name is needed to run the procedure.");
    return r;
  }
  // The runs point at the category texts in rows instead of copying them, so rows must stay
  // unchanged until the table is filled.
  std::vector<std::pair<const std::string*, std::size_t>> runs;
  double total = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Entry e = ReadEntry(rows[k].count, decimalSep, true);
    // Empty and zero counts are passed over before the category is looked at, so a zero without a
    // category is no error.
    if (e.state == Entry::Empty || (e.state == Entry::Ok && e.value == 0)) continue;
    const std::string where = rows[k].category.empty() ? "row " + std::to_string(k + 1)
                                                        : "\"" + Text::Trim(rows[k].category) + "\"";
    if (e.state != Entry::Ok) {
      r.outcome = Refusal("The count of " + where + " " + EntryProblem(e, true) + ".");
      return r;
    }
    if (rows[k].category.empty()) {
      r.outcome = Refusal("The count in row " + std::to_string(k + 1) + " has no category: type the category beside it.");
      return r;
    }
    total += e.value;
    // Stopping here keeps the oversized count out of the runs. With 300,000 and 300,000 the total
    // is 600,000, and the test below refuses it; later rows are not read.
    if (total > kMaxCasesFromCounts) break;
    runs.push_back({&rows[k].category, static_cast<std::size_t>(e.value)});
  }
  if (total < 1) {
    r.outcome = Refusal("The counts must add up to at least 1 case.");
    return r;
  }
  if (total > kMaxCasesFromCounts) {
    r.outcome = Refusal("The counts add up to more than " + Tools1::FormatMasked(kMaxCasesFromCounts, "#,###,###") +
                       " cases, the most this calculator makes.");
    return r;
  }

  DataLoader::Result& d = r.data;
  const auto cases = static_cast<std::int64_t>(total);
  try {
    // The table has 15 rows more than there are cases, and dend below follows the same sum: 3
    // cases give 18.
    d.table = Stats1::DataTable(15 + cases, kGridColumns, decimalSep);
    std::size_t bytes = 0;
    // The text space for all the repeated categories is added up and reserved before the first
    // case is appended.
    for (const auto& [category, n] : runs) bytes += n * Stats1::DataTable::ArenaBytesFor(category->size());
    d.table.ReserveCaseText(1, bytes);
    for (const auto& [category, n] : runs)
      for (std::size_t h = 0; h < n; ++h) d.table.AppendCase(1, *category);
    d.table.FinishAppend();
  } catch (...) {
    // Only running out of memory becomes a refusal; any other exception goes on to the caller.
    // Resetting the data drops the partly built table.
    if (!Memory::RanOut()) throw;
    r.data = {};
    r.outcome = Refusal("There is not enough memory for " + Tools1::FormatMasked(total, "#,###,###") + " cases.");
    return r;
  }
  d.table.Set(Stats1::kNameRow, 1, name);
  d.table.Set(Stats1::kLabelRow, 1, label);
  // Column 1 has the typed name; the remaining columns get V2 to V60.
  for (std::int64_t c = 2; c <= kGridColumns; ++c) d.table.Set(Stats1::kNameRow, c, "V" + std::to_string(c));
  d.count = total;
  d.vars = 1;
  d.dend = 15 + total;
  d.gridRowMax = gridRowMax;
  d.colStart = 0;
  d.colEnd = 1;
  d.statusText = TranslationMainWindow::MainLabelStatus11("");
  d.clearsDataChanged = false;
  d.marksDataChanged = true;
  d.ok = true;
  return r;
}

}  // namespace calc

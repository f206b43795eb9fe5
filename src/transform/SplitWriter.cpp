/*
 * Copies the chosen columns into a table of their own and hands that table to the native writer
 * inside an atomic file write. The source table is only read.
 */
#include "transform/SplitWriter.h"

#include "base/AtomicFile.h"
#include "datafile/NativeFile.h"

namespace Transform {

Stats1::DataTable ChosenColumns(const Stats1::DataTable& table, std::int64_t cases,
                                std::span<const std::int64_t> columns) {
  const auto n = static_cast<std::int64_t>(columns.size());
  // With header rows 1 to 15, 100 cases make 115 rows; no cases leave the header rows alone.
  Stats1::DataTable out(Stats1::kFirstCaseRow - 1 + cases, n, table.DecimalSeparator());
  for (std::int64_t j = 1; j <= n; ++j) {
    // Columns are renumbered by position: for columns {5, 2}, source column 5 becomes column 1 and
    // 2 becomes column 2.
    const std::int64_t src = columns[static_cast<std::size_t>(j - 1)];
    for (std::int64_t row = 1; row < Stats1::kFirstCaseRow; ++row) out.Set(row, j, table.Cell(row, src));
    const auto view = table.View(src);
    // The view counts cases from 0, whereas Cell and Set count table rows.
    for (std::int64_t i = 0; i < cases; ++i) out.AppendCase(j, view.Cell(static_cast<std::size_t>(i)));
  }
  out.FinishAppend();
  return out;
}

bool WriteSplitFile(const std::string& path, const Stats1::DataTable& table, std::int64_t cases,
                    std::span<const std::int64_t> columns, std::string* error) {
  const Stats1::DataTable chosen = ChosenColumns(table, cases, columns);
  const auto vars = static_cast<std::int64_t>(columns.size());
  return FileIO::WriteFileAtomic(
      path, [&](const FileIO::PieceWriter& write) { return NativeFile::WriteTo(chosen, cases, vars, write); }, error);
}

}  // namespace Transform

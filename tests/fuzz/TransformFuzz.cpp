// The rules typed into the Recode window, applied to a column: only whole range rows
// count, a case gets the value of the last range that holds it and nothing else, the
// string categories account for every case that is not missing, and a cut of a text is
// never longer than the text.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "model/DataTable.h"
#include "model/Text.h"
#include "transform/Transforms.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const unsigned choice = fuzz::TakeChoice(text, 8);
  const char sep = choice & 1 ? ',' : '.';
  std::vector<std::string> lines = Lines(text);
  // The first line is the column's missing-value rule when asked; then rows of the range
  // grid; the rest are the column's cases.
  std::string rule;
  if (choice & 2 && !lines.empty()) {
    rule = lines.front();
    lines.erase(lines.begin());
  }
  const std::size_t gridRows = std::min<std::size_t>(1 + choice / 4 * 2, lines.size() / 3);
  std::vector<std::vector<std::string>> grid;
  for (std::size_t r = 0; r < gridRows; ++r) grid.push_back({lines[3 * r], lines[3 * r + 1], lines[3 * r + 2]});
  const std::vector<std::string> cases(lines.begin() + static_cast<std::ptrdiff_t>(3 * gridRows), lines.end());

  const std::vector<Transform::RangeRow> ranges = Transform::ParseRanges(grid, sep);
  FUZZ_CHECK(ranges.size() <= grid.size());
  for (const Transform::RangeRow& r : ranges) FUZZ_CHECK(!r.value.empty() && !std::isnan(r.start) && !std::isnan(r.end));

  const auto n = static_cast<std::int64_t>(cases.size());
  Stats1::DataTable table(15 + n, 1, sep);
  if (!rule.empty()) table.Set(Stats1::kMissingRow, 1, rule);
  for (std::int64_t i = 0; i < n; ++i) table.Set(16 + i, 1, cases[static_cast<std::size_t>(i)]);
  const Transform::SourceColumn src = Transform::ColumnOf(table, 1);

  const Transform::Cells recoded = Transform::RecodeByRanges(src, ranges);
  FUZZ_CHECK(recoded.text.size() == cases.size());
  std::int64_t written = 0;
  for (std::size_t i = 0; i < recoded.text.size(); ++i) {
    if (recoded.text[i].empty()) continue;
    ++written;
    FUZZ_CHECK(!src.Missing(i));
    const double x = src.cells.Num(i);
    const Transform::RangeRow* last = nullptr;
    for (const Transform::RangeRow& r : ranges)
      if (r.start <= x && x <= r.end) last = &r;
    FUZZ_CHECK(last != nullptr && last->value == recoded.text[i]);
  }
  FUZZ_CHECK(written == recoded.written);

  std::int64_t present = 0, counted = 0;
  for (std::size_t i = 0; i < src.cases; ++i) present += !src.Missing(i);
  for (const Transform::Category& c : Transform::StringCategories(src)) {
    FUZZ_CHECK(c.count > 0 && c.text == Text::Trim(c.text));
    counted += c.count;
  }
  FUZZ_CHECK(counted == present);

  for (const std::string& line : lines) {
    const std::int64_t k = static_cast<std::int64_t>(choice) * 3;
    // Counted as the cuts count: a stray byte is a character of its own.
    FUZZ_CHECK(Text::Len(Transform::TrimCut(line, Transform::TrimMode::Left, k, 1, 0)) <= Text::Len(line));
    FUZZ_CHECK(Text::Len(Transform::TrimCut(line, Transform::TrimMode::Range, 0, 1 + k, k)) <= Text::Len(line));
  }
  return 0;
}

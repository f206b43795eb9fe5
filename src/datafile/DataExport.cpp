/*
 * Writes a table as separated text and runs the export command around that. Export proposes a name
 * from the window title, asks for a path and hands it to WriteDelimited, which streams one record
 * at a time through an atomic writer. Kind picks the separator, the extension and the failure
 * text, so the three stay in step. The table is taken const and is not altered.
 */
#include "datafile/DataExport.h"

#include <algorithm>
#include <array>

#include "base/AtomicFile.h"
#include "base/OutOfMemory.h"
#include "datafile/FileTypes1.h"
#include "datafile/TextImport.h"
#include "model/Text.h"
#include "ui/Services.h"

namespace DataExport {

namespace {

struct KindTexts {
  const char* extension;
  const char* untitledName;
  const char* errorText;
};

KindTexts TextsOf(Kind kind) {
  // The two messages differ in one word; each command keeps its own.
  if (kind == Kind::Tab) return {".txt", "Export.txt", "There was an error while creating the data file."};
  return {".csv", "Export.csv", "There was an error when creating the data file."};
}

}  // namespace

char Separator(Kind kind) { return kind == Kind::Tab ? '\t' : ','; }

std::string DefaultExportName(const std::string& windowTitle, Kind kind) {
  const KindTexts t = TextsOf(kind);
  const std::string title = Text::Trim(windowTitle);
  if (title.empty() || Text::EqualCI(title, "Quilmet")) return t.untitledName;
  static constexpr std::array<const char*, 6> kKnown = {".dcs", ".txt", ".csv", ".tab", ".tsv", ".dat"};
  // The known endings are all four characters with their dot, so one four-character slice can be
  // compared with each: "survey.DCS" becomes "survey.csv" for Comma, while "survey.xlsx" matches
  // none and becomes "survey.xlsx.csv".
  const std::string ending = Text::Right(title, 4);
  for (const char* known : kKnown)
    if (Text::EqualCI(ending, known)) return Text::Left(title, static_cast<std::int64_t>(Text::Len(title)) - 4) + t.extension;
  return title + t.extension;
}

bool WriteDelimited(const Stats1::DataTable& table, double count, double vars, Kind kind, const std::string& path,
                    std::string* error) {
  // Counts arrive as doubles; a negative one is clamped to zero.
  const std::int64_t cases = std::max<std::int64_t>(0, Text::TruncIndex(count));
  const std::int64_t nvars = std::max<std::int64_t>(0, Text::TruncIndex(vars));
  const char sep = Separator(kind);
  return FileIO::WriteFileAtomic(
      path,
      [&](const FileIO::PieceWriter& write) {
        // One record at a time: the file is never assembled in memory as a whole.
        std::string line;
        Stats1::NumberTexts::Buffer number;
        // Row 0 of this loop is the names row, so a count of 3 writes four records and a count of
        // 0 still writes the names.
        for (std::int64_t r = 0; r <= cases; ++r) {
          line.clear();
          for (std::int64_t c = 1; c <= nvars; ++c) {
            if (c > 1) line += sep;
            TextImport::AppendField(line, table.Cell(Stats1::kNameRow + r, c, number), sep, nvars == 1);
          }
          line += kLineEnd;
          if (!write(line)) return false;
        }
        return true;
      },
      error);
}

bool Export(const Stats1::DataTable& table, double count, double vars, const std::string& windowTitle, Kind kind) {
  if (!FileTypes1::csv()) FileTypes1::Initialize();
  const FileTypes1::FileType* type = kind == Kind::Tab ? FileTypes1::TextTabSeparatedValues() : FileTypes1::csv();
  const auto chosen =
      ui::TheFileChooser().SaveFile("", DefaultExportName(windowTitle, kind), {FileTypes1::Filter(*type)});
  if (!chosen || chosen->empty()) return false;
  std::string error;
  bool ok = false;
  try {
    ok = WriteDelimited(table, count, vars, kind, *chosen, &error);
  } catch (...) {
    // Running out of memory joins the ordinary failure path below, with ok still false; other
    // exceptions go on to the caller.
    if (!Memory::RanOut()) throw;
    error = "You ran out of memory.";
  }
  if (!ok) {
    ui::TheNotices().Message("Export Error",
                             std::string(TextsOf(kind).errorText) + (error.empty() ? "" : "\n\n" + error));
    return false;
  }
  return true;
}

}  // namespace DataExport

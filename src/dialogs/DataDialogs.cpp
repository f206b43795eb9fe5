/*
 * Works out what the data windows show and write, with MainWindow::Status3 the one control set
 * directly. Texts for the dictionary window are put together from Stats1 and Tools1, and notes are
 * kept twice, as shown and as a stored cell. For a conversion, OtherMark picks the mark to look
 * for, ConvertedCell judges one cell and ConvertDecimals writes the accepted results back.
 */
#include "dialogs/DataDialogs.h"

#include "datafile/NativeFile.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/CommandGuard.h"
#include "pages/WindowFrame.h"
#include "procedures/DataDictionary.h"
#include "texts/StatusTexts.h"

namespace DataDialogs {

DictionaryTexts ExploreDataDictionary1() {
  DictionaryTexts t;
  if (!(Stats1::Vars > 0)) return t;
  const std::string eol(OutputLog::EOL);
  const auto vars = Text::TruncIndex(Stats1::Vars);
  // A count of 0 still reads "0" (one number formatter for every count the program shows).
  const std::string count = Tools1::FormatMasked(Stats1::Count1, "###,###");
  t.dictionary = eol + Stats1::DictionarySections(eol);
  t.fileInfo = Tools1::FileName1 + eol + eol + "Observations:  " + count + eol + "Variables:  " +
               std::to_string(vars) + eol;
  t.notes = Tools1::DataFileNotes;
  MainWindow::Status3.SetText(std::to_string(vars) + " " + TranslationMainWindow::MainLabelStatus31(""));
  return t;
}

void SetNotes(const std::string& notes) {
  const std::string cell = NativeFile::NotesToCell(notes);
  // Compared in the stored form, so notes that differ just in their kind of line end count as the
  // same: CR LF and LF both give one "@#$%".
  const bool changed = Stats1::Array1.Cell(0, 2) != cell;
  Tools1::DataFileNotes = notes;
  if (!changed) return;
  const bool keep = Tools1::DataChanged;
  Stats1::SetCell(0, 2, cell);
  Tools1::DataChanged = keep || changed;
}

char OtherMark(const std::string& decimalSep) {
  if (decimalSep == ".") return ',';
  if (decimalSep == ",") return '.';
  return 0;
}

std::string ConvertedCell(std::string_view cell, char other, char sep) {
  if (other == 0) return {};
  const std::size_t at = cell.find(other);
  if (at == std::string_view::npos || cell.find(other, at + 1) != std::string_view::npos ||
      cell.find(sep) != std::string_view::npos)
    return {};
  std::string out(cell);
  out[at] = sep;
  // Words drop out here: under "," the cell "a.b" becomes "a,b", which is no number. A converted
  // cell holds at least its mark, so an empty result can stand for no change.
  if (!Text::IsNumeric(out, sep)) return {};
  return out;
}

std::int64_t ConvertDecimals(const std::string& decimalSep) {
  const char other = OtherMark(decimalSep);
  if (other == 0) return 0;
  const char sep = decimalSep[0];
  std::int64_t changed = 0;
  const auto vars = Text::TruncIndex(Stats1::Vars), last = Text::TruncIndex(Stats1::DEnd);
  for (std::int64_t v = 1; v <= vars; ++v) {
    bool kept = false;
    for (std::int64_t r = Stats1::kFirstCaseRow; r <= last; ++r) {
      const std::string_view cell = Stats1::Array1.Cell(r, v);
      if (cell.find(other) == std::string_view::npos) continue;
      const std::string out = ConvertedCell(cell, other, sep);
      if (out.empty()) continue;
      // Should memory run out further on, the guard puts the variable back as it was.
      if (!kept) MainWindow::KeepVariable(static_cast<double>(v));
      // One KeepVariable call serves a whole variable, made before its first write; a variable
      // with nothing to convert is not kept at all.
      kept = true;
      Stats1::Array1.Set(r, v, out);
      ++changed;
    }
  }
  if (changed > 0) Tools1::DataChanged = true;
  return changed;
}

}  // namespace DataDialogs

#include "datafile/DataSaver.h"

#include <filesystem>

#include "base/AtomicFile.h"
#include "base/OutOfMemory.h"
#include "datafile/FileTypes1.h"
#include "datafile/NativeFile.h"
#include "model/Text.h"
#include "texts/StatusTexts.h"
#include "ui/Services.h"

namespace DataSaver {
namespace fs = std::filesystem;

std::string DefaultSaveName(const std::string& windowTitle) {
  std::string title = Text::Trim(windowTitle);
  if (title.empty() || title == "Quilmet") return "Filename";
  fs::path p(title);
  std::string stem = p.stem().string();
  if (stem.empty()) stem = p.filename().string();
  return stem + ".dcs";
}

bool SaveToPath(Stats1::DataTable& table, double count, double vars, const std::string& path, std::string* error) {
  const std::int64_t cases = Text::TruncIndex(count), nvars = Text::TruncIndex(vars);
  // The file writes its own header line; the data set's header cell takes it only once the
  // file is written, so a save that fails (a full disk, memory running out) leaves the data
  // set as it was. Where the cell cannot take it for want of memory, the saved file still
  // holds it and the next save stamps it again.
  if (!FileIO::WriteFileAtomic(
          path, [&](const FileIO::PieceWriter& write) { return NativeFile::WriteTo(table, cases, nvars, write); },
          error))
    return false;
  try {
    table.Set(0, 1, NativeFile::HeaderText(cases, nvars));
  } catch (...) {
    if (!Memory::RanOut()) throw;
  }
  return true;
}

Result Save(Stats1::DataTable& table, double count, double vars, const std::string& windowTitle, bool useNotices) {
  Result res;
  if (!FileTypes1::dcs()) FileTypes1::Initialize();
  auto chosen = ui::TheFileChooser().SaveFile("", DefaultSaveName(windowTitle),
                                              {FileTypes1::Filter(*FileTypes1::dcs())});
  if (!chosen || chosen->empty()) {
    res.cancelled = true;
    return res;
  }
  ui::Notices* notices = useNotices ? &ui::TheNotices() : nullptr;
  const bool progress = notices && count * vars > 20000;
  if (progress) notices->Progress(true, TranslationMainWindow::MainLabelStatus192(""));
  std::string error;
  bool ok = false;
  try {
    ok = SaveToPath(table, count, vars, *chosen, &error);
  } catch (...) {
    if (!Memory::RanOut()) throw;
    error = "You ran out of memory.";
  }
  if (progress) notices->Progress(false, ok ? TranslationMainWindow::MainLabelStatus11("") : std::string());
  if (!ok) {
    res.messageTitle = "Export Error";
    res.messageText = std::string(kCreateErrorText) + (error.empty() ? "" : "\n\n" + error);
    if (notices) notices->Message(res.messageTitle, res.messageText);
    return res;
  }
  res.ok = true;
  res.path = *chosen;
  res.fileName = fs::path(*chosen).filename().string();
  return res;
}

}  // namespace DataSaver

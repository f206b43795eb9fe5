/*
 * Brings delimited text files into the program as new data sets, from the menu or from a drop on
 * the data grid. The menu commands first ask about unsaved data, then let the user choose a file,
 * pick a delimiter and call ImportText, which reads the file and installs the result. Because the
 * question has been asked by then, they pass false for `ask`. The paste window's command and
 * routines are registered here too.
 */
#include "mainwindow/controller/TextImportCommands.h"

#include "datafile/FileTypes1.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/MenuCommands.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/MenuBar1.h"
#include "ui/Services.h"

namespace DataInstall {

// The options are taken by value, so the caller's copy is unaffected; its decimal separator and
// row limit are always replaced by the program's current ones.
bool ImportText(const std::string& path, TextImport::Options o, bool ask) {
  if (ask && !ConfirmReplace()) return false;
  o.decimalSep = Stats1::DecimalChar();
  o.gridRowMax = Tools1::GridRowMax;
  DataLoader::Result loaded = TextImport::FromFile(path, o);
  // Returning before Install keeps the current data set when the file could not be read.
  if (!loaded.ok) return false;
  Install(loaded, FirstCell::None);
  return true;
}

namespace {
TextImport::Options Delimited(const char* delimiter) {
  TextImport::Options o;
  o.delimiter = delimiter;
  return o;
}
}  // namespace

bool ImportDropped(const std::string& path) {
  switch (TextImport::KindOf(path)) {
    case TextImport::Kind::Comma: return ImportText(path, Delimited(","), false);
    case TextImport::Kind::Tab: return ImportText(path, Delimited("\t"), false);
    default: return false;
  }
}

}  // namespace DataInstall

namespace MainWindow {
namespace {

std::optional<std::string> Choose(bool comma) {
  // A null csv() means the file types are not set up yet. This has to come first, as the filters
  // below dereference the pointers.
  if (!FileTypes1::csv()) FileTypes1::Initialize();
  std::vector<ui::FileFilter> filters{FileTypes1::Filter(*FileTypes1::csv())};
  if (!comma) filters.push_back(FileTypes1::Filter(*FileTypes1::TextTabSeparatedValues()));
  const auto path = ui::TheFileChooser().OpenFile("Select text data file", filters);
  // A cancelled dialog and an empty path both come back as nullopt, so callers need a single test.
  if (!path || path->empty()) return std::nullopt;
  return path;
}

// Each import asks about unsaved data as the command starts, before its file dialog, as
// File > Open and the other commands that replace the data set do.

// The tab import reads any file as tab-delimited, whatever its name.
bool ImportTab() {
  // The command returns true even when the user declines or the read fails; its result does not
  // tell whether data was imported.
  if (!DataInstall::ConfirmReplace()) return true;
  if (const auto path = Choose(false)) DataInstall::ImportText(*path, DataInstall::Delimited("\t"), false);
  return true;
}

// The comma import chooses the reader by the name's last three characters.
bool ImportComma() {
  if (!DataInstall::ConfirmReplace()) return true;
  const auto path = Choose(true);
  if (!path) return true;
  const std::string end = Text::Fold(Text::Right(*path, 3));
  if (end == "csv") {
    DataInstall::ImportText(*path, DataInstall::Delimited(","), false);
  } else if (end == "txt" || end == "tab" || end == "dat") {
    DataInstall::ImportText(*path, DataInstall::Delimited("\t"), false);
  } else if (end == "dcs") {
    // A "dcs" file is not delimited text, so it bypasses ImportText and goes through
    // DataInstall::Open on the Import road.
    DataLoader::Options o;
    o.road = DataLoader::Road::Import;
    o.path = *path;
    DataInstall::Open(o, false);
  } else {
    ui::TheNotices().Message("Data Import Error",
                             "Quilmet does not recognize the selected file.  Please select a delimited text file with "
                             "a 'csv', 'txt', 'tab', 'dat', or 'dcs' extension.");
  }
  return true;
}

bool ImportOther() {
  Tools1::ShowData();
  return true;
}

bool PasteData() {
  PasteOnData();
  return true;
}

}  // namespace

void RegisterTextImportCommands() {
  // These routines are filled in at registration, so code that calls them through Routines depends
  // on this function having run.
  Routines.GridPasteRTF = [] { return Tools1::GridPasteRTF(); };
  Routines.ShowPastePreview = [](const std::string& text) { DataView1::Open(text, false); };
  for (const auto& [name, command] : {std::pair{"FileImport1", &ImportTab}, std::pair{"FileImport2", &ImportComma},
                                      std::pair{"FileImport3", &ImportOther}, std::pair{"EditPasteData", &PasteData}})
    RegisterCommand(name, command);
}

}  // namespace MainWindow

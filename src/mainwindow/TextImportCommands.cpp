/*
 * Brings delimited text into the program as a new data set, from two File menu items or from a
 * file dropped on the grid. A menu command asks for a path, and the file's ending or the menu item
 * picks the delimiter; ImportText then reads the file and hands a good result to Install. A native
 * data file picked under the comma item goes to Open instead.
 */
#include "mainwindow/TextImportCommands.h"

#include "datafile/FileTypes1.h"
#include "datafile/TextImport.h"
#include "mainwindow/DataInstall.h"
#include "mainwindow/MenuBar1.h"
#include "mainwindow/MenuCommands.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Services.h"

namespace DataInstall {

// The question comes before the read, so a refusal costs no work, and a failed read returns before
// Install, leaving the current data set in place.
bool ImportText(const std::string& path, const std::string& delimiter, bool clean, bool ask) {
  if (ask && !ConfirmReplace()) return false;
  TextImport::Options o;
  o.delimiter = delimiter;
  o.clean = clean;
  o.decimalSep = Stats1::DecimalChar();
  DataLoader::Result loaded = TextImport::FromFile(path, o);
  if (!loaded.ok) return false;
  Install(loaded);
  return true;
}

// Passes false for ask because the grid has already put the question; a native data file falls to
// the default and is refused here.
bool ImportDropped(const std::string& path) {
  switch (TextImport::KindOf(path)) {
    case TextImport::Kind::Comma: return ImportText(path, ",", true, false);
    case TextImport::Kind::Tab: return ImportText(path, "\t", true, false);
    default: return false;
  }
}

}  // namespace DataInstall

namespace MainWindow {
namespace {

std::optional<std::string> Choose(const char* title) {
  // The filters below dereference csv(), so the file types must exist first.
  if (!FileTypes1::csv()) FileTypes1::Initialize();
  return ui::TheFileChooser().OpenFile(
      title, {FileTypes1::Filter(*FileTypes1::csv()), FileTypes1::Filter(*FileTypes1::TextTabSeparatedValues())});
}

bool ImportTab() {
  const auto path = Choose("Select a tab-delimited text file");
  if (path && !path->empty()) DataInstall::ImportText(*path, "\t", true);
  // True means the command was handled, not that data came in: a cancelled chooser or failed read
  // also ends here.
  return true;
}

bool ImportComma() {
  const auto path = Choose("Select a comma-delimited text file");
  if (!path || path->empty()) return true;
  // The ending outranks the menu item, so a tab file picked here is still split at tabs.
  switch (TextImport::KindOf(*path)) {
    case TextImport::Kind::Comma: DataInstall::ImportText(*path, ",", true); break;
    case TextImport::Kind::Tab: DataInstall::ImportText(*path, "\t", true); break;
    case TextImport::Kind::Native: {
      DataLoader::Options o;
      o.road = DataLoader::Road::Import;
      o.path = *path;
      DataInstall::Open(o);
      break;
    }
    default:
      ui::TheNotices().Message("Import Error",
                               "Please choose a text file ending in .csv, .txt, .tab or .dat, or a Quilmet data file.");
  }
  return true;
}

}  // namespace

void RegisterTextImportCommands() {
  for (const auto& [name, command] : {std::pair{"FileImport1", &ImportTab}, std::pair{"FileImport2", &ImportComma}})
    MenuHandlers::Register(name, [command] {
      // The result is held so that afterCommand, when set, runs before returning, even after a
      // cancelled import.
      const bool handled = command();
      if (CommandLinks.afterCommand) CommandLinks.afterCommand();
      return handled;
    });
}

}  // namespace MainWindow

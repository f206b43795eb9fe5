#include "mainwindow/controller/DataInstall.h"

#include <map>
#include <new>
#include <utility>

#include "base/MemoryReuse.h"
#include "datafile/DataSaver.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/CommandGuard.h"
#include "pages/DataControls.h"
#include "pages/ExploreControls.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "tables/TablesPage.h"
#include "texts/OptionTexts.h"
#include "texts/StatusTexts.h"
#include "ui/Services.h"

namespace DataInstall {

using namespace MainWindow;

namespace {

void SetTitle(const std::string& title) {
  Title = title;
  if (Hooks.setTitle) Hooks.setTitle(title);
}

// Appends the rows of variables first..last (name, column number, plain picture).
void AddVariableRows(ui::ListBox& list, std::int64_t first, std::int64_t last) {
  for (std::int64_t c = first; c <= last; ++c) {
    list.AddRow({Stats1::NameOf(static_cast<double>(c)), std::to_string(c)});
    list.SetRowPicture(list.ListCount() - 1, "Data16");
  }
}

void ClearVariableLists() {
  for (ui::ListBox* l : {&VarList, &TableListVar, &TableListRow, &TableListCol, &IVList, &DVList, &CtlVar, &CtlVar1,
                         &CtlVar2, &ExploreDVList, &ExploreIVList})
    l->DeleteAllRows();
  CtlOp1.SetText(TranslationMainWindow::MainLabelOptionsNone(""));
  CtlVal.SetText("");
  // The Tables page's control filters named columns of the data set that went.
  TablesForgetControls();
}

// Lists every variable again; a row whose variable keeps its name keeps its role
// mark (column 2) and picture.
void RelistVariables(ui::ListBox& list) {
  std::map<std::string, std::pair<std::string, std::string>> marks;
  for (int r = 0; r < list.ListCount(); ++r)
    marks.emplace(list.Cell(r, 0), std::pair(list.Cell(r, 2), list.RowPicture(r)));
  list.BeginUpdate();
  list.DeleteAllRows();
  AddVariableRows(list, 1, Text::TruncIndex(Stats1::Vars));
  for (int r = 0; r < list.ListCount(); ++r) {
    auto it = marks.find(list.Cell(r, 0));
    if (it == marks.end() || it->second.first.empty()) continue;
    list.SetCell(r, 2, it->second.first);
    list.SetRowPicture(r, it->second.second);
  }
  list.EndUpdate();
}

}  // namespace

void FollowVariableLists(const DataPage::Event& e) {
  switch (e.what) {
    case DataPage::What::ListsCleared:
      ClearVariableLists();
      break;
    case DataPage::What::VariablesAdded:
      for (ui::ListBox* l : {&VarList, &TableListVar})
        AddVariableRows(*l, Text::TruncIndex(e.a), Text::TruncIndex(e.b));
      break;
    case DataPage::What::VariablesChanged:
      for (ui::ListBox* l : {&VarList, &TableListVar}) RelistVariables(*l);
      break;
    default:
      break;
  }
}

void Install(DataLoader::Result& loaded, FirstCell first) {
  // The grid's own handlers leave the data set alone while it is replaced.
  Tools1::NewFile = true;
  ClearVariableLists();
  Stats1::InstallDataSet(std::move(loaded.table), loaded.count, loaded.vars);
  // A file without cases comes with empty rows to type into.
  if (loaded.dend > Stats1::DEnd) {
    Stats1::Array1.Redim(Text::TruncIndex(loaded.dend), Stats1::Array1.ColBound());
    Stats1::DEnd = loaded.dend;
  }
  Tools1::GridRowMax = loaded.gridRowMax;
  Tools1::FileName1 = loaded.fileName;
  Tools1::DataFileNotes = loaded.notes;
  Tools1::DataFileInfo = loaded.info;
  SetTitle(loaded.fileName);

  DataPage::DataSetReplaced();
  // The first variable's format stands in the panel, its first case open for the next key.
  DataPage::LoadPressesHeader(first == FirstCell::Opened ? 1 : 0);

  Tools1::NewFile = false;
  if (loaded.clearsDataChanged) {
    Tools1::DataChanged = false;
    Tools1::CancelDYes = false;
  }
  if (loaded.marksDataChanged) {
    Tools1::DataChanged = true;
    Tools1::CancelDYes = false;
  }
  if (!loaded.decimalNote.empty()) ui::TheNotices().Message("", loaded.decimalNote);
  if (Routines.ExploreResetStores) Routines.ExploreResetStores();
  if (Routines.StatSelect) Routines.StatSelect(Tools1::StatProcRow);
  // The status line speaks of the load (its note, or the text it closed with), not of
  // the procedure that ran before it.
  Status1.SetText(!loaded.statusNote.empty() ? loaded.statusNote
                  : !loaded.statusText.empty() ? loaded.statusText
                                               : TranslationMainWindow::MainLabelStatus11(""));
  if (Routines.ToolbarUpdate) Routines.ToolbarUpdate();
  DataPage::SheetTakesKeyboard();
}

bool ConfirmReplace() { return DataPage::ConfirmReplaceData(SaveData); }

bool Open(DataLoader::Options options, bool ask) {
  if (ask && !ConfirmReplace()) return false;
  options.decimalSep = Stats1::DecimalChar();
  // Every native load starts from the maximum in force, so the data manager's choice and a
  // large file's 116 hold for the loads after them.
  options.gridRowMax = Tools1::GridRowMax;
  // A data set the window then has no room to show is refused in words, the one before
  // kept: past its read the window still lays out and paints it.
  DataLoader::Result loaded;
  GuardMemory("Out of Memory", [&loaded, &options] {
    loaded = DataLoader::Load(options);
    if (!loaded.ok || MemoryReuse::AddressSpaceLeft() >= kRoomToShow) return;
    MemoryReuse::GiveBackFreedMemory();
    if (MemoryReuse::AddressSpaceLeft() >= kRoomToShow) return;
    loaded = {};
    throw std::bad_alloc();
  });
  if (!loaded.ok) return false;
  Install(loaded);
  return true;
}

namespace {
DataLoader::Options OnRoad(DataLoader::Road road, const std::string& path = {}) {
  DataLoader::Options o;
  o.road = road;
  o.path = path;
  return o;
}
}  // namespace

bool OpenDialog() { return Open(OnRoad(DataLoader::Road::Dialog)); }

bool OpenDocument(const std::string& path) { return Open(OnRoad(DataLoader::Road::Desktop, path)); }

bool OpenDropped(const std::string& path) { return Open(OnRoad(DataLoader::Road::Drop, path), false); }

bool OpenSample(const std::string& text, const std::string& name) {
  DataLoader::Options o = OnRoad(DataLoader::Road::Sample);
  o.sampleText = text;
  o.sampleName = name;
  return Open(o);
}

bool SaveData() {
  const DataSaver::Result saved = DataSaver::Save(Stats1::Array1, Stats1::Count1, Stats1::Vars, Title);
  if (!saved.ok) return false;
  Tools1::FileName1 = saved.fileName;
  SetTitle(saved.fileName);
  Tools1::DataChanged = false;
  return true;
}

}  // namespace DataInstall

#pragma once
// The Import Delimited Text Data window as core models: the chosen file's first lines,
// a choice of delimiter (tab, comma, blank or a typed one), the box "First row
// contains variable names", and a preview of the file's first records split as the
// import will split them. "Import" reads the whole file with that choice.
#include <functional>
#include <string>

#include "datafile/TextImport.h"
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace DataImport {

extern ui::Label Label1;
extern ui::RadioButton ImportOp[4];  // Tab, Comma, Space, Other
extern ui::TextField DataImportT2;   // the typed delimiter
extern ui::ListBox DataImportGrid1;
extern ui::CheckBox CheckBox1;       // "First row contains variable names"
extern ui::PushButton PushButton1, PushButton3;  // Import, Cancel
extern ui::Form Controls;
inline constexpr int kWidth = 592, kHeight = 250;

// The delimiter of the last preview: what Import uses.
extern std::string Delimit11;
// The user let the unsaved data go as the command began (answered No to saving them), so
// Import does not ask again.
extern bool DiscardAgreed;

struct WindowHooks {
  std::function<void()> show, close;
};
WindowHooks& Hooks();
bool IsOpen();

// The controls in their design state (the form filled once).
void ResetProperties();

// How a delimiter is read, by the preview and the import alike: the words "tab" and
// "csv" (any case) stand for tab and comma; tab and comma files are cleaned (trimmed,
// "$" and "%" around numbers), other delimiters are taken as written.
TextImport::Options OptionsFor(const std::string& delimiter);

// The radio button of this index was clicked.
void ImportOpAction(int index);
// The typed delimiter changed.
void DataImportT2TextChange();
// The names box was clicked.
void NamesChange();
// Rebuilds the preview from the file with the chosen delimiter.
void DataVerify();
void Import();
void Cancel();
// The window was closed by its close box (nothing else changes).
void Closed();

}  // namespace DataImport

namespace Tools1 {
// Asks for a text file, shows its first lines in the import window, presets the
// names box by a guess (names when no field of the first line reads as a number) and
// shows the window. Nothing changes when the dialog is cancelled or the file cannot be
// read (a message says why).
void ShowData();
}  // namespace Tools1

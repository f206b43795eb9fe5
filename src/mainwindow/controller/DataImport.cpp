/*
 * Lets the user pick a text file, choose how its lines are split, and load it as the data set.
 * Tools1::ShowData reads the head of the file, puts its raw lines in the grid and opens the
 * window. A radio button or a typed delimiter then goes through DataVerify, which reads the head
 * again, stores the choice in Delimit11 and rebuilds the preview. Import passes that same
 * Delimit11 and the names box to the installer. The chosen path stays in Tools1::FileImport
 * between these steps.
 */
#include "mainwindow/controller/DataImport.h"

#include <algorithm>

#include "base/AtomicFile.h"
#include "datafile/DataLoader.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/TextImportCommands.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "ui/Services.h"

namespace DataImport {

ui::Label Label1;
ui::RadioButton ImportOp[4];
ui::TextField DataImportT2;
ui::ListBox DataImportGrid1;
ui::CheckBox CheckBox1;
ui::PushButton PushButton1, PushButton3;
ui::Form Controls;
std::string Delimit11;
bool DiscardAgreed = false;

namespace {

bool open = false;
constexpr int kPreviewColumns = 21;
constexpr std::size_t kPreviewBytes = 64 * 1024;
constexpr std::size_t kShownCharacters = 200;
const char* const kRawHeading = "Data File Contents";

// Places the controls and fills the form. ResetProperties calls it only while the form holds no
// control, so later resets change captions and values but not the layout.
void Design() {
  Controls.Clear();
  Controls.SetDesignSize(kWidth, kHeight);
  auto d = [](ui::Control& c, const char* name, ui::Rect r) {
    c.Design(name, nullptr, 0, r, ui::AnchorLeft | ui::AnchorTop);
    Controls.Add(c);
  };
  d(Label1, "Label1", {20, 19, 552, 64});
  const char* names[] = {"ImportOp0", "ImportOp1", "ImportOp2", "ImportOp3"};
  for (int i = 0; i < 4; ++i) d(ImportOp[i], names[i], {20, 91 + 28 * i, i == 3 ? 70 : 150, 22});
  // Wide enough to read a delimiter of a few characters ("tab", "||").
  d(DataImportT2, "DataImportT2", {98, 175, 60, 22});
  d(DataImportGrid1, "DataImportGrid1", {188, 91, 384, 106});
  d(CheckBox1, "CheckBox1", {20, 212, 250, 22});
  d(PushButton1, "PushButton1", {380, 212, 90, 26});
  d(PushButton3, "PushButton3", {482, 212, 90, 26});
}

// The file's first bytes as UTF-8, cut after a whole line when the file goes on.
bool ReadPreview(const std::string& path, std::string& text, FileIO::ReadError& error) {
  std::string head;
  if (!FileIO::ReadHead(path, kPreviewBytes, head, error)) return false;
  // A head of fewer than 65,536 bytes is the whole file and stays as it is. A full one may stop in
  // the middle of a line or of a multi-byte character, so it is cut back to its last line break
  // before the conversion. A head without a line break is kept uncut.
  if (head.size() >= kPreviewBytes) {
    const std::size_t end = head.find_last_of("\r\n");
    if (end != std::string::npos && end > 0) head.resize(end + 1);
  }
  text = TextImport::ToUtf8(head);
  return true;
}

// Makes one cell fit for the grid: at most 200 characters, with line breaks inside it turned to
// blanks so that it stays on one row. Only the display is shortened; the import reads the file
// itself.
std::string Shown(std::string cell) {
  if (Text::Len(cell) > kShownCharacters)
    cell = Text::Left(cell, static_cast<std::int64_t>(kShownCharacters));
  std::replace(cell.begin(), cell.end(), '\r', ' ');
  std::replace(cell.begin(), cell.end(), '\n', ' ');
  return cell;
}

// One column headed "Data File Contents" holding the given lines.
void ShowRaw(const std::vector<std::string>& lines) {
  DataImportGrid1.DeleteAllRows();
  DataImportGrid1.SetColumnCount(1);
  DataImportGrid1.SetHeading(0, kRawHeading);
  DataImportGrid1.SetColumnWidths("");
  for (const std::string& line : lines) DataImportGrid1.AddRow(Shown(line));
}

// The delimiter most likely meant by a first line: tab, comma, semicolon or blank.
std::string LikelyDelimiter(std::string_view line) {
  // The order decides, not the position in the line: "a;b,c" gives a comma, because the comma is
  // tried before the semicolon.
  for (const char* d : {"\t", ",", ";"})
    if (line.find(d) != std::string_view::npos) return d;
  return " ";
}

}  // namespace

WindowHooks& Hooks() {
  static WindowHooks hooks;
  return hooks;
}

bool IsOpen() { return open; }

// Also wipes the choices of the last use (Delimit11, DiscardAgreed, the open flag), so a caller
// sets its own values after this call, not before it.
void ResetProperties() {
  if (Controls.Controls().empty()) Design();
  Label1.SetText(
      "The undelimited file is shown below.  Select a delimit option to verify the data is displayed properly in a "
      "spreadsheet.  The spreadsheet will only show a subset of the data.  Click Import to load the entire data file "
      "or click Cancel to abort.");
  const char* captions[] = {"Tab Delimited", "Comma Delimited", "Space Delimited", "Other"};
  for (int i = 0; i < 4; ++i) {
    ImportOp[i].SetCaption(captions[i]);
    ImportOp[i].SetValue(false);
  }
  DataImportT2.SetText("");
  DataImportT2.SetEnabled(false);
  DataImportGrid1.SetHasHeading(true);
  ShowRaw({});
  CheckBox1.SetCaption("First row contains variable names");
  CheckBox1.SetValue(true);
  PushButton1.SetCaption("Import");
  PushButton1.SetEnabled(false);
  PushButton3.SetCaption("Cancel");
  Delimit11.clear();
  DiscardAgreed = false;
  open = false;
}

TextImport::Options OptionsFor(const std::string& delimiter) {
  TextImport::Options o;
  const std::string word = Text::Fold(delimiter);
  o.delimiter = word == "tab" ? "\t" : word == "csv" ? "," : delimiter;
  // Tests the resolved delimiter, so "CSV" typed under Other is cleaned just as the Comma button's
  // "," is.
  o.clean = o.delimiter == "\t" || o.delimiter == ",";
  o.decimalSep = Stats1::DecimalChar();
  return o;
}

void ImportOpAction(int index) {
  if (index < 0 || index > 3) return;
  // The other buttons are released first because DataVerify reads the delimiter from the buttons
  // and must find one choice standing.
  for (int i = 0; i < 4; ++i)
    if (i != index && ImportOp[i].Value()) ImportOp[i].SetValue(false);
  if (!ImportOp[index].Value()) ImportOp[index].SetValue(true);
  if (index == 3) {
    // The typed delimiter takes over once it is typed.
    DataImportT2.SetEnabled(true);
    DataImportT2.SetFocus();
    return;
  }
  DataVerify();
  DataImportT2.SetEnabled(false);
}

void DataImportT2TextChange() {
  DataVerify();
  PushButton1.SetEnabled(!DataImportT2.Text().empty());
}

void NamesChange() {
  // A preview on screen follows the box; the file's raw lines do not change.
  if (DataImportGrid1.Heading(0) != kRawHeading || DataImportGrid1.ColumnCount() != 1 || !Delimit11.empty())
    DataVerify();
}

// Takes the delimiter from the buttons, reads the head of the file again and rebuilds the grid.
// Import can be pressed only after a readable file and a delimiter that is not empty.
void DataVerify() {
  const char* fixed[] = {"\t", ",", " "};
  for (int i = 0; i < 3; ++i)
    if (ImportOp[i].Value()) Delimit11 = fixed[i];
  // The typed text is kept as typed; a word such as "tab" becomes a tab character only in
  // OptionsFor.
  if (ImportOp[3].Value()) Delimit11 = DataImportT2.Text();

  std::string text;
  FileIO::ReadError error;
  // The test for a chosen file comes first, since the read dereferences it. The same test below
  // picks the message: no file chosen, or a file that went away after the window opened.
  if (!Tools1::FileImport || !ReadPreview(*Tools1::FileImport, text, error)) {
    ShowRaw({Tools1::FileImport ? "The file can no longer be read. " + error.text : "No file is chosen."});
    PushButton1.SetEnabled(false);
    return;
  }
  TextImport::Options o = OptionsFor(Delimit11);
  const bool names = CheckBox1.Value();
  // Five records are enough for a names row and the four data rows the grid shows.
  const auto records = TextImport::Records(text, o, 5);
  const std::size_t fields = records.empty() ? 1 : records.front().size();
  // The first record sets the width: 30 fields show as 21 columns, and a text without records
  // still gets one column.
  const int columns = static_cast<int>(std::min<std::size_t>(fields, kPreviewColumns));
  DataImportGrid1.DeleteAllRows();
  DataImportGrid1.SetColumnCount(columns);
  for (int k = 0; k < columns; ++k) {
    const auto c = static_cast<std::size_t>(k);
    // Without names, or where the first record is empty, headings count from one: V1, V2, V3.
    DataImportGrid1.SetHeading(k, names && !records.empty() && c < records[0].size() ? Shown(records[0][c])
                                                                                     : "V" + std::to_string(k + 1));
  }
  std::string widths;
  for (int k = 0; k < columns; ++k) widths += "90,";
  DataImportGrid1.SetColumnWidths(widths);
  // Starts after the names record when there is one and stops at four rows. A record shorter than
  // the first is filled with empty cells, and a longer one loses its extra fields here.
  for (std::size_t r = names ? 1 : 0; r < records.size() && DataImportGrid1.ListCount() < 4; ++r) {
    std::vector<std::string> cells;
    for (int k = 0; k < columns; ++k) {
      const auto c = static_cast<std::size_t>(k);
      cells.push_back(c < records[r].size() ? Shown(records[r][c]) : std::string());
    }
    DataImportGrid1.AddRow(std::move(cells));
  }
  PushButton1.SetEnabled(!Delimit11.empty());
}

void Import() {
  if (!Tools1::FileImport) return;
  // The question came before the file dialog; asked again only about changes made since,
  // while the window was open. Cancelling it leaves the window as it is.
  if (!DiscardAgreed && !DataInstall::ConfirmReplace()) return;
  // Built by the same function as the preview's options, so both read the delimiter alike; only
  // the names choice is added.
  TextImport::Options o = OptionsFor(Delimit11);
  o.firstRowNames = CheckBox1.Value();
  DataInstall::ImportText(*Tools1::FileImport, o, false);
  Cancel();
}

void Cancel() {
  open = false;
  if (Hooks().close) Hooks().close();
}

void Closed() { open = false; }

}  // namespace DataImport

namespace Tools1 {

void ShowData() {
  // The question about unsaved data comes first, before the file dialog, as for every
  // command that replaces the data set.
  if (!DataInstall::ConfirmReplace()) return;
  // ConfirmReplace has returned true here. If the data still counts as changed, the user chose not
  // to save it, and Import need not ask again. After a save the flag is down, so changes made
  // later bring the question back.
  const bool discardAgreed = Tools1::DataChanged;
  const auto chosen = ui::TheFileChooser().OpenFile("Select text data file",
                                                    {{"Text files", {"txt", "csv", "tab", "dat", "tsv", "text"}}});
  FileImport = chosen && !chosen->empty() ? chosen : FileRef();
  if (!FileImport) return;
  std::string text;
  FileIO::ReadError error;
  if (!DataImport::ReadPreview(*FileImport, text, error)) {
    // Only a failure to open has a code the loader can explain; other read faults get -1 and show
    // their own text.
    const int code = error.fault == FileIO::ReadFault::Open ? DataLoader::ErrorCodeOf(error.err) : -1;
    const std::string reason = code > 0 ? DataLoader::OpenErrorReason(code) : error.text;
    ui::TheNotices().Message("File Error", "There was an error when opening the file. " + reason);
    return;
  }
  // The first five lines as they are in the file.
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Yields exactly five lines: a shorter file is padded with empty ones.
  while (lines.size() < 5) {
    if (start >= text.size()) {
      lines.emplace_back();
      continue;
    }
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Steps over CR LF as one break. In "a\r\nb" the break is found at 1 and the next line starts
    // at 3; after a lone CR or LF it starts one further on.
    start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
  }
  Data11.clear();
  for (const std::string& line : lines) Data11 += line + "\n";
  // A view into one of the strings in lines, so lines must stay unchanged until the guess below is
  // made. If all five lines are blank it stays empty, and the guess then uses a blank as
  // delimiter.
  std::string_view first;
  for (const std::string& line : lines)
    if (!Text::TrimView(line).empty()) {
      first = line;
      break;
    }
  ImportCLabel = TextImport::GuessNames(text, DataImport::OptionsFor(DataImport::LikelyDelimiter(first)));

  // The reset must come before the lines below, because it clears the agreement, ticks the names
  // box, empties the grid and marks the window closed.
  DataImport::ResetProperties();
  DataImport::DiscardAgreed = discardAgreed;
  DataImport::CheckBox1.SetValue(ImportCLabel);
  DataImport::ShowRaw(lines);
  DataImport::open = true;
  if (DataImport::Hooks().show) DataImport::Hooks().show();
}

}  // namespace Tools1

/*
 * Shows a text about to be pasted, lets the user edit or regroup it, and turns it into the new
 * data set. DataView1::Open fills the window and Continue passes its text to Tools1::GridPaste2.
 * That runs PasteText, which reads the text, closes the window through Cancel and installs the
 * result. GridPaste3 takes the same path without a window. The names choice travels in
 * Tools1::ImportCLabel, which Continue must set before it calls GridPaste2.
 */
#include "mainwindow/controller/DataView1.h"

#include "datafile/TextImport.h"
#include "mainwindow/controller/DataInstall.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/WindowFrame.h"
#include "texts/StatusTexts.h"
#include "ui/Services.h"

namespace DataView1 {

ui::Label ViewLabel, Label1, ViewExample;
ui::PushButton PushButton1, PushButton2, ExampleButton, PushButton3, PushButton4;
ui::TextArea ViewText;
ui::TextField TextField1;
ui::CheckBox CheckBox1;
ui::Canvas Canvas1;
ui::Form Controls;

namespace {

int height = kHeight;
bool open = false;
constexpr double kMostVariables = 10000;
// The preview shows a line whole up to this many characters (a row of some thousand
// values); a longer one is shown cut, and the window lays out only that part.
constexpr int kShownLineLimit = 10000;

const char* const kIntro =
    "Verify the contents of the System Clipboard before pasting into Quilmet. The first row should contain short "
    "variable (column) names.  Data should start on the second row.  If the data appears in one column, use 'Adjust' "
    "to manually set the number of variables.  If this does not solve the problem, use the original software to "
    "export as a tab or comma delimited text file.";

// The example's columns line up in a fixed-width font.
const char* const kExample =
    "\n"
    "CaseID   Income   Educ   Sex      Edufmt\n"
    "R01        25000       12        0          1\n"
    "R02        27000       14        1          2\n"
    "R03        32000       16        1          3\n"
    "R04        44000       18        1          4\n"
    "R05        26000       13        0          2\n";

// The row for the number of variables sits at 316 and 317, below the normal content height of 311,
// so it comes into view only when Adjust raises the height to 357.
void Design() {
  Controls.Clear();
  Controls.SetDesignSize(kWidth, kHeight);
  auto d = [](ui::Control& c, const char* name, ui::Rect r, ui::Control* in = nullptr) {
    c.Design(name, in, 0, r, ui::AnchorLeft | ui::AnchorTop);
    Controls.Add(c);
  };
  d(ViewLabel, "ViewLabel", {20, 14, 554, 89});
  d(PushButton1, "PushButton1", {475, 264, 100, 34});
  d(ViewText, "ViewText", {20, 132, 554, 119});
  d(PushButton2, "PushButton2", {362, 264, 100, 34});
  d(ExampleButton, "ExampleButton", {225, 264, 125, 34});
  d(PushButton3, "PushButton3", {292, 317, 98, 20});
  d(PushButton4, "PushButton4", {99, 264, 114, 34});
  d(Label1, "Label1", {20, 317, 181, 20});
  d(TextField1, "TextField1", {229, 316, 42, 22});
  d(CheckBox1, "CheckBox1", {183, 101, 244, 20});
  d(ViewExample, "ViewExample", {78, 105, 496, 145});
  d(Canvas1, "Canvas1", {445, 126, 100, 99}, &ViewExample);
}

}  // namespace

int Height() { return height; }
bool IsOpen() { return open; }

WindowHooks& Hooks() {
  static WindowHooks hooks;
  return hooks;
}

// Brings back the state of a fresh window, including the height Adjust raised and the example
// ShowExample may have left showing. It also clears the open flag, so Open sets that afterwards.
void ResetProperties() {
  if (Controls.Controls().empty()) Design();
  ViewLabel.SetText(kIntro);
  PushButton1.SetCaption("Cancel");
  PushButton2.SetCaption("Continue");
  ExampleButton.SetCaption("Show Example");
  PushButton3.SetCaption("Set");
  PushButton4.SetCaption("Adjust");
  Label1.SetText("Enter number of variables");
  TextField1.SetText("");
  CheckBox1.SetCaption("First row contains variable names");
  CheckBox1.SetValue(true);
  ViewText.SetText("");
  ViewText.SetShownLineLimit(kShownLineLimit);
  ViewText.SetTextFont("Courier", 0);
  ViewText.SetVisible(true);
  ViewExample.SetText(kExample);
  ViewExample.SetTextFont("Courier", 0);
  // ShowExample moves the example to the top of the text area, 132, so the designed place has to
  // be put back here.
  ViewExample.SetTop(105);
  ViewExample.SetVisible(false);
  Canvas1.SetBackdrop("CheckGreen100");
  height = kHeight;
  open = false;
}

void Open(const std::string& text, bool fromDrop) {
  ResetProperties();
  // Kept so that a failed opening can put the flag back as it was; the reset in the handler does
  // not touch it.
  const bool dropData = Tools1::DropData;
  try {
    ViewText.SetText(text);
    // The preview opens at its first row, the variable names the window asks to verify.
    ViewText.SetSelection(0, 0);
    if (fromDrop) Tools1::DropData = true;
    // Set before the hook runs, so IsOpen already answers true while the window is being shown.
    open = true;
    if (Hooks().show) Hooks().show();
  } catch (...) {
    // A text the window has no room for (the command's guard says so) leaves no preview.
    ResetProperties();
    Tools1::DropData = dropData;
    throw;
  }
}

void ShowExample() {
  // The example's visibility is the only record of which view is up; the button's caption names
  // the other one.
  if (!ViewExample.Visible()) {
    ViewExample.SetTop(ViewText.Top());
    ViewExample.SetVisible(true);
    ViewText.SetVisible(false);
    ExampleButton.SetCaption("Show Clipboard");
  } else {
    ViewExample.SetVisible(false);
    ViewText.SetVisible(true);
    ExampleButton.SetCaption("Show Example");
  }
}

void Adjust() {
  // The height changes before the hook runs, so that a hook calling Height() gets 357.
  height = kAdjustedHeight;
  if (Hooks().resized) Hooks().resized();
  TextField1.SetFocus();
}

void Set() {
  double n = 0;
  const bool read = Text::ParseNumber(Text::TrimView(TextField1.Text()), n, Stats1::DecimalChar());
  // The range is tested before the cast, so a number too large for the integer type never reaches
  // it. The cast then finds fractions: 2.5 becomes 2, differs from 2.5 and is refused.
  if (!read || n < 1 || n > kMostVariables || n != static_cast<double>(static_cast<long long>(n))) {
    ui::TheNotices().Message("Clipboard Contents",
                             "Please enter the number of variables: a whole number from 1 to 10,000.");
    return;
  }
  // The regrouped text stays in the window; the user's clipboard is left alone.
  ViewText.SetText(TextImport::Regroup(ViewText.Text(), static_cast<std::size_t>(n)));
  ViewText.SetSelection(0, 0);
  Tools1::DropData = false;
}

void Continue() {
  Tools1::ImportCLabel = CheckBox1.Value();
  Tools1::GridPaste2();
}

// Serves the Cancel button and is also the step GridPaste2 has run just before an install.
void Cancel() {
  open = false;
  if (Hooks().close) Hooks().close();
}

void Closed() { open = false; }

}  // namespace DataView1

namespace Tools1 {

namespace {

// Reads tab-delimited text into a new data set and installs it after the question
// about unsaved data; false when nothing was installed.
bool PasteText(const std::string& text, bool names, const std::function<void()>& beforeInstall) {
  if (Text::TrimView(text).empty()) {
    ui::TheNotices().Message("Import Error", "There is no data to paste.");
    return false;
  }
  // Asked before the text is read, so a user who cancels sees neither the status text nor a
  // reading error.
  if (!DataInstall::ConfirmReplace()) return false;
  const std::string before = MainWindow::Status1.Text();
  MainWindow::Status1.SetText(TranslationMainWindow::MainLabelStatus13(""));
  // The read below runs in this same call, so the status text has to be painted now to be seen
  // during it.
  ui::TheNotices().Repaint();
  TextImport::Options o;
  o.delimiter = "\t";
  o.firstRowNames = names;
  o.decimalSep = Stats1::DecimalChar();
  o.gridRowMax = Tools1::GridRowMax;
  DataLoader::Result loaded = TextImport::FromText(text, o);
  if (!loaded.ok) {
    // A failed read leaves the data set alone, so the status line goes back to what it said
    // before.
    MainWindow::Status1.SetText(before);
    return false;
  }
  // Runs only once the text has been read, so the preview stays open with its text after a
  // failure. It also runs before the install, so the window is gone when the new data appears.
  if (beforeInstall) beforeInstall();
  MainWindow::Status1.SetText(loaded.statusText);
  DataInstall::Install(loaded);
  return true;
}

}  // namespace

void GridPaste2() { PasteText(DataView1::ViewText.Text(), ImportCLabel, DataView1::Cancel); }

// There is no window to close here, and the first line is taken as names whatever ImportCLabel
// holds.
bool GridPaste3(const std::string& text) { return PasteText(text, true, nullptr); }

std::string GridPasteRTF() {
  ui::Clipboard& clip = ui::TheClipboard();
  return TextImport::RichTable(clip.Html(), clip.Rtf(), clip.Text());
}

}  // namespace Tools1

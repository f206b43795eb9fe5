// The Data menu's append and merge: another native data file read by the one loader
// on its own road, then combined with the current data set in place.
#include <utility>

#include "base/OutOfMemory.h"
#include "charts/builder/ChartsModule.h"
#include "datafile/DataLoader.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/WindowFrame.h"
#include "transform/CombineData.h"
#include "transform/SplitData.h"
#include "ui/NoticeRoutines.h"

namespace Tools1 {

namespace {

constexpr const char* kTitle = "Merge Data Files";

std::int64_t Idx(double v) { return Text::TruncIndex(v); }

// The other file, read whole before anything of the data set changes; a failed or
// cancelled read has shown its message (or none) and changes nothing.
bool ReadOther(DataLoader::Result& other) {
  DataLoader::Options o;
  o.road = DataLoader::Road::Combine;
  o.decimalSep = Stats1::DecimalChar();
  other = DataLoader::Load(o);
  return other.ok;
}

// The settings that name variables are cleared; the filter variable stays an
// ordinary variable.
void ClearSettings() {
  Stats1::DCY = Stats1::DCX = Stats1::DCZ = Stats1::DCW = 0;
  Stats1::DCZOp = Cases::ControlOp::Empty;
  ChartsModule::DCY1 = ChartsModule::DCX1 = 0;
  Stats1::FilterData = false;
  Tools1::RowSelected = false;
}

void Finish() {
  if (MainWindow::Routines.StatSelect) MainWindow::Routines.StatSelect(Tools1::StatProcRow);
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
}

// Runs the change on the data set; when memory runs out part way the data set is
// brought back to its old bounds, which restores it exactly, and the user is told.
template <class Change>
bool Combine(Change change) {
  const std::int64_t rows = Stats1::Array1.RowBound(), cols = Stats1::Array1.ColBound();
  Tools1::NewFile = true;
  try {
    change();
    return true;
  } catch (...) {
    if (!Memory::RanOut()) throw;
    Stats1::Array1.Redim(rows, cols);
    Tools1::NewFile = false;
    Tools1::MessageBox(kTitle, "You ran out of memory: the two data files could not be combined. Nothing was changed.");
    return false;
  }
}

// The data set grew in place: the grid and the lists follow; the file name, the title
// and the notes stay the current file's, so a later Save never writes over the other file.
// Weighting ends with the other settings; the report says so, or later weighted
// procedures would run unweighted without a word.
void Rebuilt(std::string report) {
  if (Stats1::DCW > 0)
    report += "\nCases are no longer weighted by " + Text::Trim(Stats1::NameOf(Stats1::DCW)) +
              ": combining data files clears the weight variable with the other variable settings. Set it again "
              "with Set Weight Variable to weight the cases.";
  ClearSettings();
  Stats1::DEnd = 15 + Stats1::Count1;
  DataPage::DataSetExtended();
  Tools1::DataChanged = true;
  Tools1::CancelDYes = false;
  Tools1::NewFile = false;
  Tools1::MessageBox(kTitle, report);
}

}  // namespace

void OpenSys2() {
  DataLoader::Result other;
  if (ReadOther(other)) {
    const std::int64_t vars = Idx(Stats1::Vars), cases = Idx(Stats1::Count1);
    Transform::AppendReport report;
    if (Combine([&] {
          // The other table is not needed afterwards: its cells are moved over.
          report = Transform::AppendInto(Stats1::Array1, vars, cases, std::move(other.table), Idx(other.vars),
                                         Idx(other.count));
        })) {
      Stats1::Count1 = static_cast<double>(cases + report.casesAdded);
      Rebuilt(Transform::AppendReportText(report));
    }
  }
  Finish();
}

void OpenSys4() {
  DataLoader::Result other;
  if (ReadOther(other)) {
    const std::int64_t vars = Idx(Stats1::Vars), cases = Idx(Stats1::Count1);
    Transform::MergeResult res;
    if (Combine([&] {
          // The other table is not needed afterwards: its columns of numbers serve the new ones.
          res = Transform::MergeInto(Stats1::Array1, vars, cases, Idx(Stats1::DCM), std::move(other.table),
                                     Idx(other.vars), Idx(other.count));
        })) {
      if (res.ok) {
        Stats1::Vars = static_cast<double>(res.vars);
        // Room for a grid page past the last variable, as every data set has.
        if (Stats1::Array1.ColBound() < res.vars + 1)
          Stats1::Array1.Redim(Stats1::Array1.RowBound(), std::max<std::int64_t>(60, res.vars + 1));
        Rebuilt(Transform::MergeReportText(res.report));
      } else {
        Tools1::NewFile = false;
        Tools1::MessageBox(kTitle, res.error);
      }
    }
  }
  Stats1::DCM = 0;
  Finish();
}

}  // namespace Tools1

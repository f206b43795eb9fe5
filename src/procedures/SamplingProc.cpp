// The random case sample (procedure 9) and the sampling-distribution simulation
// (procedure 10): both replace the data set, so both ask to save unsaved changes
// first and leave the new data set without a file name.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/DataControls.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/ProcedureText.h"
#include "stats/Sampling.h"
#include "texts/StatusTexts.h"
#include "texts/TranslationStatTerms.h"
#include "ui/NoticeRoutines.h"
#include "ui/Services.h"

namespace Stats1 {

std::uint64_t RandomSeed = 0;

namespace {

const std::string kHelp = "Procedure Help";

std::mt19937_64 Generator() {
  if (RandomSeed != 0) return std::mt19937_64(RandomSeed);
  std::random_device rd;
  return std::mt19937_64((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

// Unsaved changes: the data set is saved first (Yes; cancelling the save cancels the
// run), dropped (No) or kept (Cancel), as before any other load replaces it.
bool MayReplaceData() {
  return DataPage::ConfirmReplaceData([] {
    if (!MainWindow::Routines.SaveSys) return false;
    MainWindow::Routines.SaveSys();
    return !Tools1::DataChanged;
  });
}

// The variable lists show the variables of the data set, one row each.
void FillVariableLists() {
  MainWindow::VarList.DeleteAllRows();
  MainWindow::TableListVar.DeleteAllRows();
  for (std::int64_t c = 1; c <= Text::TruncIndex(Vars); ++c)
    ProcedureText::ListVariable(NameOf(static_cast<double>(c)), static_cast<double>(c));
}

// The new data set is in place: the window follows it. It has no file of its own and
// is not saved, so a later Save asks for a new file (it cannot overwrite the full data
// file) and a later replace or quit asks to save it.
void ShowNewDataSet(const std::string& title) {
  Tools1::FileName1.clear();
  Tools1::DataChanged = true;
  Tools1::CancelDYes = false;
  MainWindow::Title = title;
  if (MainWindow::Hooks.setTitle) MainWindow::Hooks.setTitle(title);
  DataPage::DataSetReplaced();
  FillVariableLists();
  MainWindow::Status2.SetText(Tools1::FormatMasked(Count1, "#,###,###,###") + " " +
                              TranslationMainWindow::MainLabelStatus21(""));
  MainWindow::Status3.SetText(Text::NumStr(Vars) + " " + TranslationMainWindow::MainLabelStatus31(""));
  DataPage::SheetTakesKeyboard();
}

}  // namespace

void ProcRandSample() {
  const double n = Text::Val(MainWindow::OpBox1.Text(), DecimalChar());
  const stats::SizeCheck check = stats::CheckSize(n, 1, Count1 - 1);
  if (check != stats::SizeCheck::Ok) {
    Error1 = true;
    Tools1::MessageBox(kHelp, check == stats::SizeCheck::NotWhole
                                  ? "The sample size must be a whole number of cases."
                                  : "You must set a sample size greater than 0 and less than the total number of "
                                    "observations.");
    return;
  }
  if (!MayReplaceData()) return;
  Error1 = false;
  std::mt19937_64 rng = Generator();
  const auto size = static_cast<std::size_t>(n);
  const std::vector<std::size_t> rows = stats::SimpleRandomSample(static_cast<std::size_t>(Count1), size, rng);

  const auto vars = Text::TruncIndex(Vars);
  DataTable table(15 + static_cast<std::int64_t>(size), std::max<std::int64_t>(60, vars + 1), DecimalChar());
  for (std::int64_t c = 1; c <= vars; ++c) {
    for (std::int64_t r = 0; r < kFirstCaseRow; ++r) table.Set(r, c, Array1.Cell(r, c));
    const DataTable::ColumnView src = Array1.View(c);
    for (std::size_t i = 0; i < size; ++i) table.Set(kFirstCaseRow + static_cast<std::int64_t>(i), c, src.Cell(rows[i]));
  }
  // The variables stay the same, so the roles, the weight and the control setting keep
  // naming the right columns; only the filter ends with the cases it was made for.
  const double dcy = DCY, dcx = DCX, dcz = DCZ, dcw = DCW, dvc = DVListCount, ivc = IVListCount;
  const Cases::ControlOp op = DCZOp;
  InstallDataSet(std::move(table), n, Vars);
  DCY = dcy, DCX = dcx, DCZ = dcz, DCW = dcw, DVListCount = dvc, IVListCount = ivc, DCZOp = op;
  ShowNewDataSet("Quilmet");  // the title of a data set without a file
  MainWindow::OpBox1.SetText(Text::NumStr(n));
  MainWindow::HelpMsg.SetText(TranslationMainWindow::MainLabelHelpMsg2(""));
  MainWindow::Canvas9.SetVisible(true);
}

void ProcRandIter() {
  Error1 = false;
  if (MainWindow::DVList.ListCount() < 1) {
    Tools1::MessageBox(kHelp, "No variable has been selected for analysis.");
    return;
  }
  const double n = Text::Val(MainWindow::OpBox1.Text(), DecimalChar());
  const double k = Text::Val(MainWindow::OpBox2.Text(), DecimalChar());
  const double column = Text::Val(MainWindow::DVList.Cell(0, 1));
  auto refuse = [](const std::string& message) {
    Error1 = true;
    Tools1::MessageBox(kHelp, message);
  };
  if (column < 1 || column > Vars) return refuse("Please select a variable from the listbox.");
  if (stats::CheckSize(n, 3, Count1 - 1) != stats::SizeCheck::Ok)
    return refuse("Please enter a sample size that is greater then 2 and less than the current size of the data file.");
  if (stats::CheckSize(k, 1, 10000000) != stats::SizeCheck::Ok) return refuse("Please enter the number of iterations.");

  // The usable values: not missing and numeric. Filter, control and weight play no part.
  MissingData(column);
  CaseSettings everyCase;
  everyCase.lastRow = DEnd;
  const OneColumnPass pass(column, true, 0, UnusableWeight::LeftOut, everyCase);
  std::vector<double> values;
  pass.ForEachKept([&](std::size_t i) { values.push_back(pass.Number(i)); });
  if (n > static_cast<double>(values.size()))
    return refuse("The sample size is larger than the number of usable values of the variable.");

  if (Tools1::DataChanged) {
    if (!MayReplaceData()) return;
  } else if (ui::TheNotices().Ask("", "The simulation will replace the current spreadsheet contents. Continue?",
                                  false) != ui::Answer::Yes) {
    return;
  }
  const std::string name = NameOf(column);
  SimText = name;
  SampleSize = n;
  Tools1::Load1(true, TranslationMainWindow::MainLabelStatus191(""));
  std::mt19937_64 rng = Generator();
  const std::vector<stats::SampleMean> means =
      stats::SampleMeans(values, static_cast<std::size_t>(n), static_cast<std::size_t>(k), rng);

  const auto iterations = static_cast<std::int64_t>(means.size());
  DataTable table(15 + iterations, 60, DecimalChar());
  const std::string names[] = {"IterNum", TranslationStatTerms::StatMean(""), "StdDev",
                               TranslationStatTerms::StatCount("")};
  const std::string labels[] = {"Random sample iteration number", "Mean of all sample means",
                                "Standard deviation of all sample means", "Random cases used for each mean"};
  for (int j = 0; j < 4; ++j) {
    table.Set(kNameRow, j + 1, names[j]);
    table.Set(kLabelRow, j + 1, labels[j]);
  }
  for (std::int64_t j = 5; j <= 60; ++j) table.Set(kNameRow, j, "V" + std::to_string(j));
  for (std::int64_t i = 0; i < iterations; ++i) {
    const stats::SampleMean& m = means[static_cast<std::size_t>(i)];
    const std::int64_t r = kFirstCaseRow + i;
    table.Set(r, 1, Tools1::FormatMasked(static_cast<double>(i + 1), "0"));
    table.Set(r, 2, Tools1::StoredFigureMasked(m.mean, "0.00000"));
    if (std::isfinite(m.sd)) table.Set(r, 3, Tools1::StoredFigureMasked(m.sd, "0.00000"));
    table.Set(r, 4, Tools1::FormatMasked(static_cast<double>(m.count), "0"));
  }
  // The old columns are gone: no role, weight, control or filter may name them.
  InstallDataSet(std::move(table), static_cast<double>(iterations), 4);
  MainWindow::RoleReset();
  MainWindow::ClearRoleMarks();
  ShowNewDataSet(name + "-Sampling Distribution");
  MainWindow::ColumnForward.SetEnabled(false);
  MainWindow::ColumnBack.SetEnabled(false);
  MainWindow::Canvas9.SetVisible(false);

  DCY = 2;
  MainWindow::CheckBox2.SetValue(true);
  Tools1::SuppressTotal = false;
  Ek = 0;
  ProcDescriptive();

  const std::string eol(OutputLog::EOL);
  Tools1::DataFileInfo = "File Name:  " + eol + eol + "File Size:  " + eol + eol + "Created:    " + eol + eol +
                         "Created by: ";
  Tools1::DataFileNotes = "This file represents a repeated random sample of the variable " + name + ".";
  Tools1::Load1(false, TranslationMainWindow::MainLabelStatus11(""));
}

bool RunRandom_Action() {
  if (Tools1::ChartOn || (StatProc != 9 && StatProc != 10)) return false;
  MainWindow::RunGuarded(StatProc == 9 ? ProcRandSample : ProcRandIter);
  Error1 = false;
  return true;
}

void InstallDescriptiveProcedures() {
  Procedures.ProcFreq = ProcFreq;
  Procedures.ProcDescriptive = ProcDescriptive;
  Procedures.ProcRandSample = ProcRandSample;
  Procedures.ProcRandIter = ProcRandIter;
  Procedures.ProcList = ProcList;
}

}  // namespace Stats1

// The data dictionary report: per variable its name, label, value labels and
// missing-value definition, from the header rows of the data set.
#include <ctime>
#include <string>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/WindowFrame.h"
#include "procedures/DataDictionary.h"
#include "procedures/DescriptiveProcedures.h"
#include "texts/OptionTexts.h"

namespace Stats1 {

namespace {

// The longest English weekday and month with a two-digit day and a four-digit year make 29
// characters, well inside the 64-byte buffer.
std::string LongDate() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%A, %B %d, %Y", &tm);
  return buf;
}

}  // namespace

std::string DictionarySections(const std::string& eol) {
  const std::string none = TranslationMainWindow::MainLabelOptionsNone("");
  std::string body;
  const auto vars = Text::TruncIndex(Vars);
  // Columns count from 1; with Vars at 0 the loop is skipped and the result is an empty string.
  for (std::int64_t c = 1; c <= vars; ++c) {
    const double col = static_cast<double>(c);
    body += "Variable Name: \t" + NameOf(col) + eol;
    const std::string label = LabelOf(col);
    body += "Variable Label: \t" + (label.empty() ? none : label) + eol;
    // Must run before LabelArray is read below, which holds the labels of one variable at a time.
    Tools1::LabelData(col);
    std::string labels;
    // A row with an empty first cell is skipped rather than ending the list, so gaps between
    // labels do no harm.
    for (int k = 1; k <= 12; ++k)
      if (!LabelArray(k, 1).empty()) labels += " " + LabelArray(k, 1) + " = " + LabelArray(k, 2) + eol;
    body += labels.empty() ? "Value Labels: \t" + none + eol : "Value Labels:" + eol + labels;
    // Refreshes MissingArray for this column. Slots 1 to 4 are listed as they stand, 5 and 6 as
    // bounds: "9" in slot 1 and "0" in slot 5 give "9  < 0  ".
    MissingData(col);
    std::string missing;
    for (int k = 1; k <= 4; ++k)
      if (!Text::Trim(MissingArray[k]).empty()) missing += MissingArray[k] + "  ";
    if (!Text::Trim(MissingArray[5]).empty()) missing += "< " + MissingArray[5] + "  ";
    if (!Text::Trim(MissingArray[6]).empty()) missing += "> " + MissingArray[6] + "  ";
    body += "Missing Values: \t" + (missing.empty() ? none : missing) + eol;
    body += eol + eol;
  }
  return body;
}

void ProcDataDictionary() {
  const std::string eol(OutputLog::EOL);
  const std::string date = LongDate();
  const std::string body = DictionarySections(eol);
  // LogOutput is passed no report text, so Out1 has to be complete before that call.
  Out1 = "FILE DATA DICTIONARY\t(As of " + date + ")" + eol + Tools1::StringChr(80, "_") + eol + eol +
         Tools1::DataFileInfo + eol + eol + eol + body;
  Tools1::LogOutput("Data Dictionary", "NA");
  MainWindow::TabPanel1.SetValue(MainWindow::OutputLog);
}

}  // namespace Stats1

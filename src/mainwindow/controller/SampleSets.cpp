/*
 * Keeps a fixed table of sample data sets and turns each entry into a menu command that loads the
 * set and then describes it. The table is built once, on the first call of All(), and Find and
 * RegisterCommands read that same table. A command ends in Open, which fetches the text through
 * the entry's getter, hands it to the loader by way of Tools1::ExampleData, and writes the
 * information block and the notes only after the load succeeded. That order matters, because the
 * block shows the counts found in Stats1 once the new set is in place.
 */
#include "mainwindow/controller/SampleSets.h"

#include "base/Resources.h"
#include "datafile/DataLoader.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/MenuCommands.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Services.h"

namespace SampleSets {

namespace {

// The platform's line end.
const std::string kEol = "\n";

// Joins the lines with kEol between them; endsWithLineEnd decides whether one more follows the
// last. {"A", "", "B"} gives "A\n\nB" with false and "A\n\nB\n" with true, so an empty string in
// the list shows as a blank line.
std::string Lines(std::initializer_list<std::string> lines, bool endsWithLineEnd) {
  std::string s;
  // A flag, not a test for s being empty, marks the first line: with {"", "B"} the text is still
  // empty at the second line, yet the separator is due and the result is "\nB".
  bool first = true;
  for (const std::string& l : lines) {
    if (!first) s += kEol;
    s += l;
    first = false;
  }
  return endsWithLineEnd ? s + kEol : s;
}

const std::string kSurveyWeb = "Visit https://gss.norc.org for codebooks and data downloads.";
// Starts with a space because it is appended directly to kSurveyWeb to continue the same
// paragraph.
const std::string kSurveyFunding = " The annual survey is funded by the National Science Foundation.";

// Title, an empty line, then the sentences with an empty line between them.
std::string Survey(const std::string& title, const std::string& subset, const std::string& source) {
  return Lines({title, "", subset, "", source}, false);
}

std::string CollegeNotes() {
  return Lines(
      {"NAME:  U.S. News College data   (fixed column format version)",
       "TYPE:  Census (mostly)",
       "SIZE:  1303 colleges, 35 variables",
       "",
       "DESCRIPTIVE ABSTRACT:",
       "The data come from a 1995 magazine report on American colleges and universities. For each school they "
       "give tuition, room and board costs, admission test scores, the numbers of applications received and "
       "accepted, the student/faculty ratio, the graduation rate and more. The set was the common data set of the "
       "1995 data analysis exposition of a statistical association.",
       "",
       "SOURCE:",
       "The publisher holds the rights to these data. They are reproduced with its permission for the data "
       "analysis exposition only and may not be used for any other purpose. Thanks go to the publisher's research "
       "staff for making them available.",
       "",
       "STORY BEHIND THE DATA:",
       "This set and a companion set formed the basis of the exposition, part of a statistics meeting at which "
       "everyone works on one common data set to show new ways of analysing and displaying data.",
       "",
       "PEDAGOGICAL NOTES:",
       "Students can prepare posters of their own analyses and ask how a particular school compares with the "
       "others, for example whether its tuition is in line with its other characteristics.",
       "",
       "SUBMITTED BY:",
       "Sample Data Desk",
       "Documentation Group",
       "Quilmet Software, 1 Harbour Row, Port Quill",
       "samples@quilmet.com"},
      true);
}

// The entries are filled by position, in the order of SampleSet's fields. Several neighbouring
// fields are plain C strings, so two swapped values would still compile. The size and the date are
// fixed text, not measured, and must be changed by hand when a data file is replaced. The getters
// are only stored here, not called, so building the table reads no data file.
std::vector<SampleSet> MakeSets() {
  return {
      {"DataMenuWorkbook", Resources::Workbook, "Workbook.dcs", "1,877 Bytes", "2007-03-15",
       Lines({"Workbook Data", "",
              "Data used for the Student Workbook lessons.  Based on a random sample of 50 cases out of 1,400 in the "
              "GSS 1993 survey."},
             true)},
      {"DataMenuMgr", Resources::CityMgr, "CityMgr.dcs", "16,611 Bytes", "2002-07-04",
       Lines({"City Manager Survey 1997", "",
              "Based on a random survey of city managers in cities 100,000 population  or less in size.", "",
              "The city manager data set is a random subset of a larger file that was used in published research."},
             false)},
      {"DataMenuCarotid", Resources::CarotidStenosis, "Carotid-Stenosis.dcs", "809 Bytes", "2004-11-24",
       Lines({"Carotid Stenosis", "",
              "Measures of carotid stenosis from power doopler imaging (Test measure) and a gold standard for "
              "stenosis (Gold)."},
             false)},
      {"DataMenuTax", Resources::TaxAssessments, "TaxAssessments.dcs", "1,138 Bytes", "2007-03-03",
       Lines({"Tax Assessment Data", "", "Ficticious data for analyzing market values and appraisal ratios."}, true)},
      {"DataMenuGSS18", Resources::GSS2018, "GSS2018.dcs", "589 KB", "2019-06-21",
       Survey("2018 General Social Survey", "This is a subset of the original survey which had 1024 variables.",
              kSurveyWeb)},
      {"DataMenuGSS14", Resources::GSS2014, "GSS2014.dcs", "575 KB", "2015-03-11",
       Survey("2014 General Social Survey", "This is a subset of the original survey which had over 800 variables.",
              kSurveyWeb + kSurveyFunding)},
      {"DataMenuCollege", Resources::College, "College.dcs", "140,039 Bytes", "2006-01-13", CollegeNotes()},
      {"DataMenuGSS0818", Resources::GSS0818, "GSS0818.dcs", "1.4 MB", "2019-06-21",
       Survey("Merged data from the 2008, 2010, 2012, 2014, 2016, and 2018 General Social Surveys.",
              "This is a subset of the original surveys.", kSurveyWeb + kSurveyFunding)},
      {"DataMenuGSS12", Resources::GSS2012, "GSS2012.dcs", "497 KB", "2013-05-23",
       Survey("2012 General Social Survey", "This is a subset of the original survey which had over 700 variables.",
              kSurveyWeb + kSurveyFunding)},
      {"DataMenuGSS16", Resources::GSS2016, "GSS2016.dcs", "1.4 MB", "2017-07-13",
       Survey("2016 General Social Survey", "This is a subset of the original survey which had 949 variables.",
              kSurveyWeb + kSurveyFunding)},
      {"DataLineChart", Resources::LineChart, "LineChart.dcs", "1,715 Bytes", "2018-06-11",
       "Example data for creating line charts." + kEol + kEol},
      {"DataForecast", Resources::PatientForecast, "PatientForecast.dcs", "738 Bytes", "2018-09-27",
       Lines({"Example data for creating forcasting charts.", "",
              "Source: Introduction to Management Science, sixth edition, page 398."},
             false)},
      {"DataMenuAFQT", Resources::AFQT, "AFQT.dcs", "20,875 Bytes", "2002-07-04",
       Lines({"AFQT", "",
              "Data from the National Longitudinal Survey of Youth (NLSY).  AFQT is an individual's score on the Armed "
              "Forces Qualifications Test."},
             false)},
  };
}

}  // namespace

const std::vector<SampleSet>& All() {
  // Built on the first call and constant from then on, so pointers to its elements stay valid
  // while the program runs; Find and RegisterCommands depend on that. Building it uses the string
  // constants above, so All() must not be called from another file's static initializer, which
  // could run before they exist.
  static const std::vector<SampleSet> sets = MakeSets();
  return sets;
}

const SampleSet* Find(const std::string& item) {
  // Compares the whole name, case included, and stops at the first match, so a second entry with
  // the same item name would never be found.
  for (const SampleSet& s : All())
    if (item == s.item) return &s;
  return nullptr;
}

std::string InfoText(const SampleSet& set, double count, double vars) {
  // Only the two counts come from the loaded data; the name, size and date are the entry's fixed
  // texts.
  return DataLoader::InfoBlock(set.fileName, set.sizeText, count, vars, set.created, "Quilmet Software", kEol);
}

bool Open(const SampleSet& set) {
  std::string text = set.text();
  // An empty text stands for a missing resource. Leaving here keeps the current data set and its
  // description untouched, since nothing has been stored yet.
  if (text.empty()) {
    ui::TheNotices().Message("File Error", std::string("The sample data set \"") + set.fileName +
                                               "\" could not be found among the program's files.");
    return false;
  }
  // The move leaves `text` without a dependable value, so the lines below work on ExampleData
  // alone.
  Tools1::ExampleData = std::move(text);
  const bool loaded = DataInstall::OpenSample(Tools1::ExampleData, set.fileName);
  // Cleared before the result is looked at, so the sample's text is dropped after a failed or
  // cancelled load as well as after a good one.
  Tools1::ExampleData.clear();
  if (!loaded) return false;

  // The set is described only once it is the current one.
  Tools1::DataFileInfo = InfoText(set, Stats1::Count1, Stats1::Vars);
  // The notes are kept twice: as they stand here, and converted by NotesToCell in the cell set
  // below. Both must come from set.notes, or a saved file would carry other notes than those
  // shown.
  Tools1::DataFileNotes = set.notes;
  // The notes cell is what a save writes: it says what the user was shown. Describing
  // the set is not an edit of it.
  Stats1::Array1.Set(0, 2, NativeFile::NotesToCell(set.notes));
  // The loader gave the set its file name and the window its title.
  return true;
}

void RegisterCommands() {
  for (const SampleSet& s : All()) {
    // The command copies this pointer, not the entry. It outlives the loop because it points into
    // the static table. Open's result becomes the command's own, so a missing resource or a
    // cancelled load gives false.
    const SampleSet* set = &s;
    // The line chart item's index, which the menu passes, changes nothing.
    MainWindow::RegisterCommand(s.item, [set] { return Open(*set); });
  }
}

}  // namespace SampleSets

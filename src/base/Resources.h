#pragma once
// The program's text resources: sample data sets, help topics, the glossary, the
// t table and the licence text. Each is a file of the "Resources" folder, read
// whole at its getter's first call and held for the rest of the run (also when
// the first read found nothing).
//
// The folder is found from the program's own file: "Resources" beside it, then
// "Resources" in its parent folder (the layout of an application bundle), then a
// "resources" folder there (a build tree beside the sources), then
// "share/quilmet/resources" there (an installed program). A file is taken from
// the folder itself or from its "samples" or "data" folder. Tests set the folder.
//
// Files the program cannot do without (the price index table) are also built into it;
// the window installs a reader of those copies, which is asked first.
#include <functional>
#include <string>

namespace Resources {

// Sets the folder for every later first read (tests, or a start-up option); empty
// restores the search beside the program.
void SetFolder(const std::string& folder);
// The folder in use, or empty when none was found.
std::string Folder();

// The resources folder for a program at the given path: beside it, in the source tree above its
// build folder, or in the installed tree (<prefix>/share/quilmet/resources); empty when none is there.
std::string FolderBeside(const std::string& program);

// Sample data sets (native data files).
std::string CityMgr();
std::string TaxAssessments();
std::string College();
std::string CarotidStenosis();
std::string AFQT();
std::string Workbook();
std::string GSS2012();
std::string GSS2014();
std::string GSS2016();
std::string GSS2018();
std::string GSS0818();
std::string LineChart();
std::string PatientForecast();
// Help topics, glossary, t critical values, licence agreement.
std::string Help10110();
std::string Statnotes();
std::string TcvTable();
std::string reginfo();
// Annual averages of the consumer price index (data/cpi_u_annual.txt).
std::string CpiUAnnual();

// Reader of the copies built into the program: true, with the text, when it holds the file
// (a name as the folder has it, e.g. "data/cpi_u_annual.txt"). Empty: none. It stays
// installed through ResetProperties.
using EmbeddedReader = std::function<bool(const std::string& file, std::string& text)>;
void SetEmbeddedReader(EmbeddedReader reader);

// Forgets every held text and the folder (tests).
void ResetProperties();

}  // namespace Resources

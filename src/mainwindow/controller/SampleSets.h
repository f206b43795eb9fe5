#pragma once
// The sample data sets of the Data Examples menu. Each item loads a native data file of
// the program's resources through the one load road (which asks before unsaved data is
// replaced) and then describes the loaded set as a data file of its own name: the file
// information block, the notes (both in Tools1 and in the set's notes cell, so that a
// later save writes what the user was shown) and the window title.
#include <string>
#include <vector>

namespace SampleSets {

struct SampleSet {
  const char* item;      // menu item name ("DataMenuCarotid")
  std::string (*text)();  // resource getter: the whole file text, empty when the file is missing
  const char* fileName;  // file name and window title ("Carotid-Stenosis.dcs")
  const char* sizeText;  // fixed text of the "File Size:" line
  const char* created;   // fixed date of the "Created:" line
  std::string notes;     // the notes shown for the set, line ends as the platform's
};

// The thirteen sample sets, in the menu's order.
const std::vector<SampleSet>& All();
// The set of that menu item, or nullptr.
const SampleSet* Find(const std::string& item);

// The information block of a sample set just loaded with these counts.
std::string InfoText(const SampleSet& set, double count, double vars);

// Loads the set (after asking about unsaved data) and describes it. A missing resource
// is named in a message and nothing changes; so does a cancelled or failed load. True
// when the set became the current data set.
bool Open(const SampleSet& set);

// Registers a command for every sample item.
void RegisterCommands();

}  // namespace SampleSets

#pragma once
// The data dictionary: one section per variable (name, label, value labels and
// missing values), shared by the Data Dictionary window and the report it files.
#include <string>

namespace Stats1 {

// The sections of variables 1 to Vars, each ended by two empty lines; lines end in eol.
std::string DictionarySections(const std::string& eol);

}  // namespace Stats1

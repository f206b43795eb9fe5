#pragma once
// Whole-file reads and safe saves.
//
// A save writes a temporary file in the target's folder and renames it over the
// target only when every byte was written and flushed, so a failed save leaves
// the old file as it was.
#include <string>

namespace AtomicFile {

// Writes bytes to path through a temporary file in the same folder. False on any
// failure (folder missing or read-only, disk full); the target is then untouched
// and error says what went wrong.
bool WriteAll(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Reads the whole file into bytes. False when it cannot be opened or read.
bool ReadAll(const std::string& path, std::string& bytes);

}  // namespace AtomicFile

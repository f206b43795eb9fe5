#pragma once
// FileTypes1: the ten file types of the program. Open and save dialogs take one of
// them as their filter and drop targets accept files by them. They are created once
// at start-up by Initialize and are read-only afterwards.
//
// On Linux the classic type and creator codes mean nothing; they are kept as data
// and handed to the program's own registry (Registry()), and what a type really
// does is its list of extensions: a dialog filter offers them and a drop target
// accepts a file whose name ends in one of them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Services.h"

namespace FileTypes1 {

struct FileType {
  std::string Name;        // the type's name (its MIME name), also its text form and what the registry takes
  std::string Description; // the type as a reader names it, in the dialogs' filters ("Comma-delimited text")
  std::string Extensions;  // several separated by ";", with or without the leading point
  std::string MacType;
  std::string MacCreator;
  std::string MimeType;
  bool Imported = false;
  std::string ConformsTo;
  std::string UTI;
  bool registered = false;

  // The extensions without their points, in lower case ("dcs"; "txt", "tsv", ...).
  std::vector<std::string> ExtensionList() const;
  // The file name ends in one of the extensions (case-insensitive), after a point.
  bool Matches(std::string_view fileName) const;
};

// What the registry was handed for a type, in this order.
struct Registration {
  std::string Name, MacCreator, MacType, Extensions, UTI;
};

// The program's own identifier for its data file.
inline constexpr const char* kNativeUTI = "net.quilmet.data";

// Module properties: one object per type (none until start-up) and the list of all ten.
extern std::unique_ptr<FileType> pPng, pdcs, pImageJpeg, ptxt, pImageGif, pcsv, pApplicationVndMsExcel,
    pImageXBmp, pText, pTextTabSeparatedValues;
extern std::vector<FileType*> pAllFileTypes;

// Creates, lists and registers the ten types (once, at start-up).
void Initialize();

// Getters: the type held in its property, or nullptr before start-up.
FileType* Png();
FileType* dcs();
FileType* ImageJpeg();
FileType* txt();
FileType* ImageGif();
FileType* csv();
FileType* ApplicationVndMsExcel();
FileType* ImageXBmp();
FileType* Text();
FileType* TextTabSeparatedValues();

// Text form of a type: registers it the first time, and always gives its Name.
std::string TextForm(FileType& type);
// Every registration made so far, in order.
const std::vector<Registration>& Registry();

// The filter a dialog shows for a type (its name and extensions).
ui::FileFilter Filter(const FileType& type);
// The data grid accepts these dropped files, in this order: native data file, text, comma-separated.
std::vector<FileType*> DataGridDropTypes();
// The first of the types that the file name matches, or nullptr.
FileType* Accepts(const std::vector<FileType*>& types, std::string_view fileName);

void ResetProperties();

}  // namespace FileTypes1

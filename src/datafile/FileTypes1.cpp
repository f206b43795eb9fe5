/*
 * Builds the file types from one constant table and answers which of them a file name belongs to.
 * Initialize turns the rows into heap objects owned by the global slots, lists them in
 * pAllFileTypes and passes them through TextForm, which copies their fields into the registry. The
 * getters, the drop list and Accepts then read those objects, so they give null pointers or no
 * match until Initialize has run. ResetProperties empties the slots, the list and the registry
 * together.
 */
#include "datafile/FileTypes1.h"

#include "model/Text.h"

namespace FileTypes1 {

std::unique_ptr<FileType> pPng, pdcs, pImageJpeg, ptxt, pImageGif, pcsv, pApplicationVndMsExcel, pImageXBmp,
    pText, pTextTabSeparatedValues;
// Borrowed pointers in table order; the slots above own the objects.
std::vector<FileType*> pAllFileTypes;

namespace {
std::vector<Registration>& TheRegistry() {
  static std::vector<Registration> r;
  return r;
}

struct Row {
  std::unique_ptr<FileType>* slot;
  const char *name, *description, *extensions, *macType, *macCreator;
  bool imported;
  const char *conformsTo, *uti;
  bool setUTI;
};

// The ten types in their order of creation.
const Row kRows[] = {
    {&pPng, "image/png", "PNG image", ".png", "PNGf", "ogle", true, "public.image", "public.png", true},
    {&pdcs, "application/dcs", "Quilmet data file", "dcs", "", "????", false, "public.data, public.text", kNativeUTI,
     true},
    {&pImageJpeg, "image/jpeg", "JPEG image", ".jpg", "JPEG", "prvw", true, "public.image", "public.jpeg", true},
    {&ptxt, "text/txt", "Text file", ".txt", "", "????", true, "public.data,public.text", "public.text", true},
    {&pImageGif, "image/gif", "GIF image", ".gif", "GIFf", "prvw", true, "public.data, public.content",
     "public.image", true},
    {&pcsv, "text/csv", "Comma-delimited text", ".csv", "TEXT", "????", true, "public.text", "public.csv", true},
    {&pApplicationVndMsExcel, "application/vnd.ms-excel", "Excel workbook", ".xl", "XLS ", "XCEL", true, "", "",
     false},
    {&pImageXBmp, "image/x-bmp", "BMP image", ".bmp", "BMPf", "ogle", true, "public.data, public.content",
     "public.image", true},
    {&pText, "text/plain", "Plain text",
     ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT", "????", true,
     "public.data, public.content", "public.text", true},
    {&pTextTabSeparatedValues, "text/tab-separated-values", "Tab-delimited text", "txt;tsv;dat;tab", "TEXT", "XCEL",
     true, "public.data, public.text", "public.text", true},
};
}  // namespace

std::vector<std::string> FileType::ExtensionList() const {
  std::vector<std::string> out;
  // The qualifier before :: is looked up among namespaces and types only, so this namespace's
  // function Text() does not hide it.
  for (const auto& piece : Text::Split(Extensions, ";")) {
    // Trimming comes first so that a point after a blank is still found at the front: " .TXT"
    // gives "txt". Empty pieces are dropped.
    std::string e = Text::Fold(Text::Trim(piece));
    if (!e.empty() && e[0] == '.') e.erase(0, 1);
    if (!e.empty()) out.push_back(e);
  }
  return out;
}

bool FileType::Matches(std::string_view fileName) const {
  for (const auto& e : ExtensionList()) {
    // Something must stand before the point: for "csv", the name ".csv" (4 <= 3 + 1) is passed
    // over, while "a.csv" goes on to the comparison.
    if (fileName.size() <= e.size() + 1) continue;
    std::string_view tail = fileName.substr(fileName.size() - e.size());
    if (fileName[fileName.size() - e.size() - 1] == '.' && Text::EqualCI(tail, e)) return true;
  }
  return false;
}

// Running this again needs ResetProperties first, or the list would keep pointers to the replaced
// objects.
void Initialize() {
  for (const Row& row : kRows) {
    *row.slot = std::make_unique<FileType>();
    FileType& t = **row.slot;
    t.Name = row.name;
    t.Description = row.description;
    t.Extensions = row.extensions;
    t.MacType = row.macType;
    t.MacCreator = row.macCreator;
    t.MimeType.clear();
    t.Imported = row.imported;
    t.ConformsTo = row.conformsTo;
    if (row.setUTI) t.UTI = row.uti;
    // Registration follows once the fields are filled, because TextForm copies them as they stand.
    pAllFileTypes.push_back(&t);
    TextForm(t);
  }
}

FileType* Png() { return pPng.get(); }
FileType* dcs() { return pdcs.get(); }
FileType* ImageJpeg() { return pImageJpeg.get(); }
FileType* txt() { return ptxt.get(); }
FileType* ImageGif() { return pImageGif.get(); }
FileType* csv() { return pcsv.get(); }
FileType* ApplicationVndMsExcel() { return pApplicationVndMsExcel.get(); }
FileType* ImageXBmp() { return pImageXBmp.get(); }
FileType* Text() { return pText.get(); }
FileType* TextTabSeparatedValues() { return pTextTabSeparatedValues.get(); }

std::string TextForm(FileType& type) {
  if (!type.registered) {
    // Filled by position: the creator goes before the type here, the reverse of Row.
    TheRegistry().push_back({type.Name, type.MacCreator, type.MacType, type.Extensions, type.UTI});
    type.registered = true;
  }
  return type.Name;
}

const std::vector<Registration>& Registry() { return TheRegistry(); }

ui::FileFilter Filter(const FileType& type) { return ui::FileFilter{type.Description, type.ExtensionList()}; }

// Before Initialize the entries are null, which Accepts skips.
std::vector<FileType*> DataGridDropTypes() { return {dcs(), txt(), csv()}; }

// Order decides where several types share an extension: "a.txt" fits both ptxt and pText, and the
// earlier one in the list wins.
FileType* Accepts(const std::vector<FileType*>& types, std::string_view fileName) {
  for (FileType* t : types)
    if (t && t->Matches(fileName)) return t;
  return nullptr;
}

// Pointers taken from the getters dangle after this. The registered flags go with their objects,
// so new ones register afresh.
void ResetProperties() {
  for (const Row& row : kRows) row.slot->reset();
  pAllFileTypes.clear();
  TheRegistry().clear();
}

}  // namespace FileTypes1

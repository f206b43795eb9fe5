/*
 * Checks the file-type table through its static state: one test covers creation and registration
 * at start-up, the other the dialog filters and the endings a drop accepts. Each test resets that
 * state and then initializes it, because the type pointers are null until then. Types are compared
 * by pointer, so a lookup must return the registered object itself.
 */
#include <gtest/gtest.h>

#include "datafile/FileTypes1.h"

TEST(FileTypes1, InitializeCreatesAndRegistersTheTenTypesOnce) {
  FileTypes1::ResetProperties();
  EXPECT_EQ(FileTypes1::dcs(), nullptr);  // nothing before start-up
  FileTypes1::Initialize();
  // Stops the test here on a wrong count, since front() and back() on an empty list are undefined.
  ASSERT_EQ(FileTypes1::pAllFileTypes.size(), 10u);
  EXPECT_EQ(FileTypes1::pAllFileTypes.front(), FileTypes1::Png());
  EXPECT_EQ(FileTypes1::pAllFileTypes.back(), FileTypes1::TextTabSeparatedValues());
  ASSERT_EQ(FileTypes1::Registry().size(), 10u);
  EXPECT_EQ(FileTypes1::TextForm(*FileTypes1::dcs()), "application/dcs");
  // Asked a second time on purpose: the text must stay the same and the registry must still hold
  // ten entries, not eleven.
  EXPECT_EQ(FileTypes1::TextForm(*FileTypes1::dcs()), "application/dcs");
  EXPECT_EQ(FileTypes1::Registry().size(), 10u);

  const auto& excel = FileTypes1::Registry()[6];
  EXPECT_EQ(excel.Name, "application/vnd.ms-excel");
  EXPECT_EQ(excel.MacType, "XLS ");
  EXPECT_EQ(excel.UTI, "");
  EXPECT_EQ(FileTypes1::ApplicationVndMsExcel()->ConformsTo, "");
  EXPECT_EQ(FileTypes1::txt()->ConformsTo, "public.data,public.text");
  // The space after the comma counts: this list is compared as exact text, and txt's has none.
  EXPECT_EQ(FileTypes1::dcs()->ConformsTo, "public.data, public.text");
  EXPECT_FALSE(FileTypes1::dcs()->Imported);
  EXPECT_EQ(FileTypes1::dcs()->UTI, FileTypes1::kNativeUTI);
  EXPECT_EQ(FileTypes1::Registry()[1].MacCreator, "????");
}

TEST(FileTypes1, FiltersAndDropEndings) {
  FileTypes1::ResetProperties();
  FileTypes1::Initialize();
  auto native = FileTypes1::Filter(*FileTypes1::dcs());
  EXPECT_EQ(native.extensions, std::vector<std::string>{"dcs"});
  // The dialogs name a type in words; the registry keeps its MIME name.
  const std::pair<FileTypes1::FileType*, const char*> words[] = {
      {FileTypes1::dcs(), "Quilmet data file"},
      {FileTypes1::csv(), "Comma-delimited text"},
      {FileTypes1::TextTabSeparatedValues(), "Tab-delimited text"},
      {FileTypes1::Png(), "PNG image"}};
  for (auto [type, name] : words) {
    EXPECT_EQ(FileTypes1::Filter(*type).description, name);
    EXPECT_NE(type->Name.find('/'), std::string::npos) << type->Name;
  }
  EXPECT_EQ(FileTypes1::Registry()[5].Name, "text/csv");
  // Order matters in this comparison, and the outer parentheses keep the macro from splitting the
  // braced list at its commas.
  EXPECT_EQ(FileTypes1::Filter(*FileTypes1::TextTabSeparatedValues()).extensions,
            (std::vector<std::string>{"txt", "tsv", "dat", "tab"}));
  EXPECT_EQ(FileTypes1::Filter(*FileTypes1::Text()).extensions.size(), 17u);

  const auto grid = FileTypes1::DataGridDropTypes();
  ASSERT_EQ(grid.size(), 3u);
  // Letter case is ignored, but only a final ending after a dot counts: "SURVEY.DCS" matches,
  // while "survey.dcs.bak", "surveydcs" and a bare "dcs" give null.
  const std::pair<const char*, FileTypes1::FileType*> drops[] = {
      {"/home/a/survey.dcs", FileTypes1::dcs()}, {"SURVEY.DCS", FileTypes1::dcs()},
      {"notes.txt", FileTypes1::txt()},          {"export.csv", FileTypes1::csv()},
      {"picture.png", nullptr},                  {"dcs", nullptr},
      {"survey.dcs.bak", nullptr},               {"surveydcs", nullptr},
  };
  for (auto [name, type] : drops) EXPECT_EQ(FileTypes1::Accepts(grid, name), type) << name;
}

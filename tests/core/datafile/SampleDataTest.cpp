/*
 * Checks bundled sample data sets against a table of expected sizes and of first and last variable
 * names. One test points the resource folder at the source tree, then fetches each set's text
 * through its getter and passes it to DataLoader::Load as a sample. The checks rely on the table's
 * layout: row 1 holds missing-value rules, row 2 labels, row 15 names, and the cases start at row
 * 16.
 */
#include <gtest/gtest.h>

#include "FileTestSupport.h"

#include <string>

#include "base/Resources.h"
#include "datafile/DataLoader.h"
#include "model/MissingRule.h"

namespace {

struct SampleCase {
  // Kept as a function, not as text, so that nothing is fetched until the test has set the folder.
  std::string (*getter)();
  const char* shownName;
  // The counts are doubles, so they are cast to std::int64_t where they index the table.
  double cases;
  double vars;
  const char* firstVar;
  const char* lastVar;
};

const SampleCase kSamples[] = {
    {Resources::TaxAssessments, "TaxAssessments.dcs", 40, 5, "parcel", "ratio"},
    {Resources::LineChart, "LineChart.dcs", 24, 3, "month", "temp"},
    {Resources::CityMgr, "CityMgr.dcs", 160, 16, "id", "leave"},
    {Resources::College, "College.dcs", 1303, 35, "fice", "gradrate"},
    {Resources::CarotidStenosis, "Carotid-Stenosis.dcs", 90, 2, "test", "gold"},
    {Resources::AFQT, "AFQT.dcs", 1200, 16, "id", "wage"},
    {Resources::Workbook, "Workbook.dcs", 50, 8, "sex", "tvhours"},
    {Resources::GSS2012, "GSS2012.dcs", 1974, 30, "id", "fefam"},
    {Resources::GSS2014, "GSS2014.dcs", 2538, 30, "id", "fefam"},
    {Resources::GSS2016, "GSS2016.dcs", 2367, 30, "id", "fefam"},
    {Resources::GSS2018, "GSS2018.dcs", 2348, 30, "id", "fefam"},
    {Resources::GSS0818, "GSS0818.dcs", 3240, 22, "id", "helppoor"},
    {Resources::PatientForecast, "PatientForecast.dcs", 60, 4, "period", "patients"},
};

// Every sample set of the resources folder loads through the sample road with its
// cases and variables, each variable named and labelled, each rule well formed, and
// notes that call the values synthetic.
TEST(SampleData, EverySampleSetLoadsWithItsCasesAndVariables) {
  testsupport::RecordingServices services;
  services.Install();
  Resources::ResetProperties();
  Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  for (const SampleCase& s : kSamples) {
    SCOPED_TRACE(s.shownName);
    DataLoader::Options o;
    o.road = DataLoader::Road::Sample;
    o.sampleText = s.getter();
    o.sampleName = s.shownName;
    o.useNotices = false;
    ASSERT_FALSE(o.sampleText.empty());
    const DataLoader::Result r = DataLoader::Load(o);
    ASSERT_TRUE(r.ok) << r.messageText;
    EXPECT_EQ(r.fileName, s.shownName);
    EXPECT_EQ(r.count, s.cases);
    EXPECT_EQ(r.vars, s.vars);
    // Row 15 holds the names, so the last case is in row 15 + cases: 65 for the 50 cases of
    // Workbook.dcs.
    EXPECT_EQ(r.dend, 15 + s.cases);
    // The first letter is left out so that "Synthetic" and "synthetic" both match.
    EXPECT_NE(r.notes.find("ynthetic"), std::string::npos) << r.notes;
    EXPECT_EQ(r.table.Cell(15, 1), s.firstVar);
    EXPECT_EQ(r.table.Cell(15, static_cast<std::int64_t>(s.vars)), s.lastVar);
    for (std::int64_t c = 1; c <= static_cast<std::int64_t>(s.vars); ++c) {
      EXPECT_FALSE(r.table.Cell(15, c).empty()) << c;
      EXPECT_FALSE(r.table.Cell(2, c).empty()) << c;
      const std::string rule(r.table.Cell(1, c));
      // A variable may have no rule, but a rule that is present must not parse to an empty one.
      if (!rule.empty()) {
        EXPECT_FALSE(Cases::ParseMissingRule(rule).Empty()) << rule;
      }
    }
    // The last case is read (its first variable is never empty in these sets).
    EXPECT_TRUE(r.table.Cell(15 + static_cast<std::int64_t>(s.cases), 1).size() > 0);
  }
  Resources::ResetProperties();
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
}

}  // namespace

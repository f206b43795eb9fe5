/*
 * Checks the Resources getters against real files, first in a scratch folder filled here, then in
 * the resources folder reached from the fixtures. A getter's first answer outlasts the test that
 * asked, so both tests reset before setting their folder and again at the end. Files change
 * between two calls of one getter, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "base/Resources.h"

namespace fs = std::filesystem;

TEST(Resources, EachFileIsReadOnceAndHeldForTheRun) {
  Resources::ResetProperties();
  fs::path dir = fs::temp_directory_path() / "quilmet_resources_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  Resources::SetFolder(dir.string());
  // The control byte, the CR LF pair and the tab would expose a read that translates line ends or
  // trims.
  const std::string text = "3 1 Quilmet data\x01\r\nrow\ttab@#$%<>\n";
  ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "Tax Assessments.dcs").string(), text));
  ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "CarotidStenosis.dcs").string(), "no blank"));
  ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "reginfo.txt").string(), ""));

  EXPECT_EQ(Resources::TaxAssessments(), text);  // exactly as stored
  fs::remove(dir / "Tax Assessments.dcs");
  EXPECT_EQ(Resources::TaxAssessments(), text);  // held, not read again

  EXPECT_EQ(Resources::CarotidStenosis(), "");  // sought with its blank
  EXPECT_EQ(Resources::Workbook(), "");         // missing at the first call...
  ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "Workbook.dcs").string(), "late"));
  EXPECT_EQ(Resources::Workbook(), "");         // ...stays empty for the run
  EXPECT_EQ(Resources::reginfo(), "");
  ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "reginfo.txt").string(), "now"));
  EXPECT_EQ(Resources::reginfo(), "");
  // A getter not yet called reads its file at its first call.
  ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "TcvTable.txt").string(), "1\t2X"));
  // Holding goes file by file: earlier getters have already answered, yet this late file is still
  // seen.
  EXPECT_EQ(Resources::TcvTable(), "1\t2X");

  Resources::ResetProperties();
  fs::remove_all(dir);
}

TEST(Resources, ProgramSamplesAreFoundInTheSamplesFolder) {
  Resources::ResetProperties();
  Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  // With a start position of 0, rfind can match only at the very beginning, so this tests the
  // prefix without searching the whole text.
  EXPECT_EQ(Resources::LineChart().rfind("24 3 Quilmet data\x01", 0), 0u);
  EXPECT_EQ(Resources::TaxAssessments().rfind("40 5 Quilmet data\x01", 0), 0u);
  Resources::ResetProperties();
}

/*
 * Runs the correlation procedures through the procedure fixture and prints what they leave behind:
 * the title and text of the last entry, and the rows of the Explore grid. The fixture installs the
 * procedures on top of the base set-up before the test loads data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "stats/CorrelationProcedures.h"

namespace {

class CorrelationProcTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Stats1::InstallCorrelationProcedures();
  }
};

TEST_F(CorrelationProcTest, Scratch) {
  // y has ties (20 twice, 40 three times), while x is a permutation of 1 to 8 without any.
  LoadData({{"y", {"10", "20", "20", "30", "40", "40", "40", "50"}}, {"x", {"3", "1", "2", "5", "4", "6", "8", "7"}}, {"z", {"1","2","3","4","5","6","7","9"}}});
  Run(6, {1, 2});
  std::printf("[%s]\n%s\n", LastTitle().c_str(), LastEntry().c_str());
  for (int r = 0; r < MainWindow::ExploreListbox.ListCount(); ++r) { for (auto& c : GridRow(r)) std::printf("<%s>", c.c_str()); std::printf("\n"); }
  std::printf("out3 [%s]\n", MainWindow::ExploreOut3.Text().c_str());
  // A static switch that outlives the run, so it is put back before the next procedure.
  Stats1::ExploreCorrelation = true;
  Run(6, {1, 2, 3});
  std::printf("[%s]\n%s\n", LastTitle().c_str(), LastEntry().c_str());
  Stats1::ExploreCorrelation = false;
  Run(15, {1, 2});
  std::printf("[%s]\n%s\n", LastTitle().c_str(), LastEntry().c_str());
  for (int r = 0; r < MainWindow::ExploreListbox.ListCount(); ++r) { for (auto& c : GridRow(r)) std::printf("<%s>", c.c_str()); std::printf("\n"); }
  // Group 1 holds 2, 4, 6 (mean 4) and group 2 holds 5, 7, 9, 12 (mean 8.25).
  LoadData({{"y", {"2", "4", "6", "5", "7", "9", "12"}}, {"g", {"1", "1", "1", "2", "2", "2", "2"}}});
  MainWindow::CheckBox1.SetValue(true);
  MainWindow::CheckBox2.SetValue(true);
  Run(16, {1}, {2});
  std::printf("[%s]\n%s\n", LastTitle().c_str(), LastEntry().c_str());
  for (int r = 0; r < MainWindow::ExploreListbox.ListCount(); ++r) { for (auto& c : GridRow(r)) std::printf("<%s>", c.c_str()); std::printf("\n"); }
}

}  // namespace

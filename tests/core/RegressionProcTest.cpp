// The regression procedures from the Explore page: reports, Explore rows, saved columns,
// classification table, residual histogram and the checks.
#include <cmath>

#include "ProcTestSupport.h"
#include "RegressionData.h"
#include "stats/Multivariate.h"

using namespace MainWindow;

namespace {

class RegressionFixture : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Multivariate::ResetProperties();
    Multivariate::InstallProcedures();
  }
  template <std::size_t N>
  static std::vector<std::string> Texts(const std::array<double, N>& v) {
    std::vector<std::string> out;
    for (double x : v) out.push_back(Text::NumStr(x));
    return out;
  }
  void LoadMtcars() {
    LoadData({{"mpg", Texts(testdata::kMpg)}, {"wt", Texts(testdata::kWt)}, {"hp", Texts(testdata::kHp)},
              {"am", Texts(testdata::kAm)}});
  }
};

}  // namespace

TEST_F(RegressionFixture, Explore) {
  LoadMtcars();
  Run(7, {1}, {2, 3});
  std::printf("%s", Stats1::Out1.c_str());
  Run(8, {4}, {2, 3});
  std::printf("%s", Stats1::Out1.c_str());
}

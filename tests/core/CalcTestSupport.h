#pragma once
// Shared pieces of the calculator tests: a fixture that starts and ends with the formatting
// settings at their start values, a relative comparison, the report rule, lines joined
// into a text and a line picker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/StatCalc1.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "procedures/Multivariate.h"

namespace calctest {

const std::string kRule(81, '_');

inline ::testing::AssertionResult Near(double got, double want, double rel = 1e-9) {
  if (std::fabs(got - want) <= rel * std::fabs(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not " << want;
}

// The lines, each followed by a line end.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Line k (from 1) of a text.
inline std::string LineOf(const std::string& text, int k) {
  std::size_t start = 0;
  for (int i = 1; i < k; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Multivariate::ResetProperties();
  }
  void TearDown() override { Stats1::ResetProperties(); }
};

// The calculator page's state as a new window has it: no routines installed, the grid's
// 202 rows, the point as decimal separator.
inline void ResetCalculatorPage() {
  ResetAllModules();
  Tools1::ResetProperties();
  Stats1::ResetOutputProperties();
  MainWindow::Routines = {};
  MainWindow::ResetProperties();
  StatCalc1::UninstallAll();
  StatCalc1::GridMax = 202;
  Stats1::SetDecimalSep(".");
}

}  // namespace calctest

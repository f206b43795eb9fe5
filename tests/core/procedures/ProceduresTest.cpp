// The procedure table is complete: every procedure has what choosing, running, showing,
// keeping and printing it need, and nothing else names a code that the table lacks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "output/ExploreLayout.h"
#include "output/ExplorePrint.h"
#include "output/ExploreStore.h"
#include "output/ResultFacts.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/Procedures.h"
#include "texts/InterfaceTexts.h"

namespace {

using Stats1::ProcedureRow;
using Stats1::ProcedureRows;
using Stats1::ProcedureShape;

}  // namespace

TEST(ProcedureTable, EveryRowHasItsRoutineLayoutStorePrintAndOptions) {
  std::set<double> codes;
  std::set<std::string> texts;
  for (const ProcedureRow& r : ProcedureRows()) {
    SCOPED_TRACE(r.code);
    EXPECT_TRUE(codes.insert(r.code).second) << "code twice";
    EXPECT_GE(r.code, 1);
    EXPECT_EQ(r.code, static_cast<int>(r.code));
    ASSERT_NE(r.text, nullptr);
    EXPECT_TRUE(texts.insert(r.text("")).second) << "list text twice";
    EXPECT_EQ(Stats1::ProcedureOf(r.code), &r);
    EXPECT_EQ(Stats1::Procedures.For(r.code), &(Stats1::Procedures.*(r.routine)));
    EXPECT_EQ(Stats1::ProcedureName(r.code), r.text(""));
    EXPECT_EQ(Stats1::IsPairProcedure(r.code), r.shape == ProcedureShape::Pair);
    // A run per control value has a dependent variable to run for.
    if (r.shape == ProcedureShape::Matrix || r.shape == ProcedureShape::WholeList ||
        r.shape == ProcedureShape::NoVariables) {
      EXPECT_FALSE(r.perControlValue);
    }

    const ExploreLayout::CodeLayout* layout = ExploreLayout::Layout(r.code);
    ASSERT_NE(layout, nullptr) << "no grid layout";
    // A code whose grid is never laid out keeps and prints nothing; every other code
    // keeps its result for the page and prints its grid.
    const bool grid = layout->when != ExploreLayout::LayoutWhen::Never;
    EXPECT_EQ(Explore::StoreOf(r.code) != nullptr, grid) << "store";
    EXPECT_EQ(layout->loader != ExploreLayout::Loader::None, grid) << "reload";
    EXPECT_EQ(Explore::PrintLayoutOf(r.code) != Explore::PrintLayout::None, grid) << "print layout";
    EXPECT_FALSE(r.options.empty()) << "no option rows";
    // Its result facts are registered with the output side, and a grid's runs have a
    // title in the output log.
    const Explore::ResultFacts* result = Explore::ResultOf(r.code);
    ASSERT_NE(result, nullptr) << "result facts";
    EXPECT_EQ(result->title != Explore::LogTitle::None, grid) << "log title";
  }
  for (double none : {0.0, *codes.rbegin() + 1, 2.5}) {
    EXPECT_EQ(Stats1::ProcedureOf(none), nullptr) << none;
    EXPECT_EQ(Stats1::Procedures.For(none), nullptr) << none;
  }
}

TEST(ProcedureTable, NothingElseHoldsACodeTheTableLacks) {
  std::set<double> codes;
  for (const ProcedureRow& r : ProcedureRows()) codes.insert(r.code);
  for (const ExploreLayout::CodeLayout& l : ExploreLayout::Layouts()) EXPECT_TRUE(codes.count(l.code)) << l.code;
  for (const auto& [code, facts] : Explore::Results()) EXPECT_TRUE(codes.count(code)) << code;
}

TEST(ProcedureTable, TheListOffersTheProceduresInTheirOrder) {
  // The one test of the list's places: every other test finds a procedure's row by its
  // code (tests/common/ProcedureRows.h), so a row added beside its sibling fails only this
  // table, which then takes the new row in its place.
  const std::string order[] = {"Frequencies", "List Variables", "Descriptives", "Explore Means", "Crosstabulation",
                               "T-test of Means", "Paired T-test", "Wilcoxon Rank", "Mann-Whitney U",
                               "One-Way ANOVA", "Kruskal-Wallis", "Correlation", "Spearman rho", "Point-Biserial",
                               "Regression-OLS", "Regression-Log", "Diagnostic Tests", "Sample-Random",
                               "Sample-Repeated", "Appraisal Ratios"};
  std::vector<std::string> texts;
  for (const ProcedureRow& r : ProcedureRows()) texts.push_back(r.text(""));
  EXPECT_EQ(texts, std::vector<std::string>(std::begin(order), std::end(order)));
}

TEST(ProcedureTable, ListTextsAreTheProcedureListKeys) {
  // Each row's text is a key of the procedure-list family, and each key of that family
  // is some row's text.
  std::multiset<std::string> rowTexts, keyTexts;
  for (const ProcedureRow& r : ProcedureRows()) rowTexts.insert(r.text(""));
  for (const auto& t : TranslationMainWindow::Catalogue())
    if (std::string(t.name).rfind("StatList", 0) == 0) keyTexts.insert(std::string(t.english));
  EXPECT_EQ(rowTexts, keyTexts);
}

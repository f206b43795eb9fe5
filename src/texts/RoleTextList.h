// The titles of the Explore page's role lists, and the names of the variables that the
// result grids and charts give them.
// Each line, name and English default, becomes TranslationMainWindow::<Name>(language)
// (declared by texts/RoleTexts.h), looked up under the key "TranslationMainWindow.<Name>".
// Blanks inside the defaults are part of the texts. Included several times with
// QUILMET_TEXT defined differently: no include guard.

QUILMET_TEXT(ListDVAnalyze, "Analyze")
QUILMET_TEXT(ListDVContinuous, "Continuous")
QUILMET_TEXT(ListDVRow, "Row")
QUILMET_TEXT(ListDVSample, "Sample A")
QUILMET_TEXT(ListDVOrdinal, "Ordinal")
QUILMET_TEXT(ListDVDependent, "Dependent")
QUILMET_TEXT(ListDVTestVar, "Test Variable")
QUILMET_TEXT(ListDVSample2, "Sample Variable")
QUILMET_TEXT(ListDVAppraisal, "Appraisal Value")
QUILMET_TEXT(ListIVCategorical, "Categorical")
QUILMET_TEXT(ListIVColumn, "Column")
QUILMET_TEXT(ListIVSampleB, "Sample B")
QUILMET_TEXT(ListIVIndependent, "Independent")
QUILMET_TEXT(ListIVGold, "Gold Standard")
QUILMET_TEXT(ListIVMarket, "Market Value")
QUILMET_TEXT(ListDVRowVar, "Row Variable")
QUILMET_TEXT(ListDVColVar, "Column Variable")
QUILMET_TEXT(ListDVMeanVar, "Mean Variable")
QUILMET_TEXT(ListDVCatVar, "Categorical Variable")

#pragma once
// The rank tests of the Explore page: the Mann-Whitney U test (code 17: one typed pair
// of groups or every pair), the Kruskal-Wallis H test (code 18) and the Wilcoxon
// matched-pairs signed-rank test (code 20). Each files its report in the output log,
// appends its Explore grid rows and stores them under its code.

namespace Stats1 {

// Procedure 17: checks the two variables, then tests the two groups typed into
// MainWindow::OpBox1 and OpBox2, or every pair of groups when either field is empty
// (the fields show each pair while it runs and are emptied afterwards).
void ExploreMWhitney();
// One test of the two typed groups.
void ProcMannWhitney();
// Procedure 18.
void ProcKruskalWallis();
// Procedure 20.
void ProcWilcoxonSignedR();

// Installs the three procedures in Stats1::Procedures.
void InstallNonparametricProcedures();

}  // namespace Stats1

#pragma once
// Multivariate: the regression module. Least-squares regression (procedure 7) and binary
// logistic regression (procedure 8) over the dependent variable Stats1::DCY and the
// explanatory variables of MainWindow::IVList, with their reports, Explore rows, saved
// columns, classification table and residual histogram.
//
// Vectors and matrices are used from index 1 (element 0 is never read): model column 1 is
// the constant, columns 2 to k + 1 the explanatory variables in list order. The fits
// themselves are the plain functions of stats/Regression.h.
#include <string>
#include <vector>

#include "model/Arrays.h"

namespace Multivariate {

// True from the start of a logistic regression until the next least-squares regression
// starts; the report number formatting then adds fewer extra decimals.
extern bool LogisticOption;
// 2: least-squares regression fits through the origin (no constant term); 1: with a constant.
extern double Origin1;
// Origin1 as the options strip's "No Constant" box says: through the origin when the
// procedure is least squares and the box is ticked, else with a constant.
void OriginFromNoConstant();

// The case matrix of the last run: cases and columns (OLSCol = k + 2, OLSNcol = k).
extern double OLSrow, OLSNrow, OLSCol, OLSNcol;
// Data-set columns of the explanatory variables, from index 1.
extern std::vector<double> IVListArray;
// Total sum of squares of the dependent variable (about 0 through the origin).
extern double TSS2;
// The summary table: its heading, and element i the line after the name of model column i.
extern std::string SumOut;
extern std::vector<std::string> SumOutArray;
// Logistic runs: the power of ten each explanatory column's mean calls for (1 for column 1).
extern std::vector<double> AdjBase;

// The current fit: cases, model columns, names (1 = "Constant").
extern double nrow, ncol;
extern std::vector<std::string> varname;
// Coefficients, standard errors, beta weights, and the coefficients handed to the saved
// columns, the histogram and the classification table.
extern std::vector<double> coef, se2, coefBeta, ResidCoef, U;
// Inverse of the cross-product (or information) matrix over the model columns.
extern Stats1::Array2<double> UTU;
extern double SSE, MSE, RSS;
extern bool BetaRun;
// Adjusted R square, R square, p of F and F of the last least-squares fit ("0.000", one a line).
extern std::string ExploreOls;

// Logistic fit: group counts, -2 log likelihoods, pass counter, classification cut point.
extern double Pi0, Pi1, Log0, Log1, LogIter, CutPoint;
// Cases a logistic run left out for a dependent value other than 0 and 1.
extern double OtherY;

// Working state of the eigen-decomposition.
extern Stats1::Array2<double> eigvec, eigCDbl;
extern double p, q, cos2, sin2;

void ResetProperties();

// ---- Procedures -----------------------------------------------------------------
void ArrayData();  // the case matrix of DCY and the explanatory variables
void OLS();        // procedure 7
void Logistic();   // procedure 8
void converge();   // least-squares standard errors (BetaRun clear) or report, then saved columns and histogram (BetaRun set)
void OLSBeta();    // beta weights, then the report
void converge2();  // logistic report
void CreateResid();       // predicted and residual columns of a least-squares fit
void ExploreResid();      // residual histogram kept with the result row, and the value column beside it
std::string CreatePI();   // logistic probability column; returns the classification table

// ---- Linear algebra on index ranges Origin1..n ----------------------------------------
// Conjugate-gradient solve of matrix x = residual (symmetric positive definite) into
// solution; residual ends as b - A x, direction as the last search direction.
void conjug(const Stats1::Array2<double>& matrix, std::vector<double>& residual, std::vector<double>& direction,
            std::vector<double>& solution, double rho, double n);
// out(i) = sum over j = 1..cols of matrix(i, j) vector(j), i = 1..rows.
void MATMUL(const Stats1::Array2<double>& matrix, const std::vector<double>& vector, std::vector<double>& out,
            double rows, double cols, double count);
// Jacobi eigen-decomposition of a symmetric matrix; its inverse into UTU (eigenvalues of
// exactly 0 skipped).
void eigen1(double n, const Stats1::Array2<double>& matrix);
void maxoffdiag(double n, double, double);
void schur(double p, double q, double, double);
double Sgn(double x);

// Installs OLS and Logistic in Stats1::Procedures.
void InstallProcedures();

}  // namespace Multivariate

namespace Tools1 {
// Tools1::FormatNumResultWide with the kind of the last regression run
// (Multivariate::LogisticOption).
std::string FormatNumResult1(double value, double width, double decimals);
}  // namespace Tools1


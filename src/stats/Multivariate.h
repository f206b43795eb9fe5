#pragma once
// Multivariate: regression models.
namespace Multivariate {

// True from the start of a logistic regression until the next least-squares regression
// starts; the report number formatting then adds fewer extra decimals.
extern bool LogisticOption;
// 2: least-squares regression fits through the origin (no constant term); 1: with a constant.
extern double Origin1;

void ResetProperties();

}  // namespace Multivariate

#pragma once
// Multivariate: regression models.
namespace Multivariate {

// True from the start of a logistic regression until the next least-squares regression
// starts; the report number formatting then adds fewer extra decimals.
extern bool LogisticOption;

void ResetProperties();

}  // namespace Multivariate

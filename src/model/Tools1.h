#pragma once
// Tools1: interface state shared by the windows and the core.
namespace Tools1 {

// The data set has changes that were not saved.
extern bool DataChanged;
// The output log has changes that were not saved.
extern bool OutputChanged;

void ResetProperties();

}  // namespace Tools1

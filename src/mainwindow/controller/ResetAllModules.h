#pragma once
// One call that puts every module's properties back to the start values of a new run
// of the program: the data set, the output log, the stores, the charts' data, the
// calculators, the dialogs, the main window's controls, its menu bar and its toolbar. Tests start from it, so no
// test depends on what ran before it in the same process. Installed routine tables,
// hooks and services stay: the code that installs them removes them.

void ResetAllModules();

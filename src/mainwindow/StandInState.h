#pragma once
// Properties of other modules (Stats1, Tools1, Chart11, ChartsModule, StatCalc1,
// Tables) that the main window reads and writes. They are declared here, in their
// modules' namespaces and with their start values, until each module defines them in
// its own files; then the definition here is removed and nothing else changes.
#include <string>

namespace Stats1 {
extern double StatProc;        // current procedure code (1 Frequencies)
extern bool FilterData;        // a case filter is on
extern std::string FilterMsg;  // its description
extern double Vars;            // number of variables
extern double Count1;          // number of cases
extern double GridCol;         // current data-grid column
extern double DVListCount, IVListCount, ZListIndex;
extern double DCY, DCX, DCZ;
extern std::string DCZOp;
extern double LogListCount, LogListIndex;
}  // namespace Stats1

namespace Tools1 {
extern bool ChartOn;      // the Explore page shows the chart builder
extern bool RowSelected;  // case rows selected in the row-label column
extern double ColStart;   // variables before the data grid's current page
extern bool NewFile;
extern std::string DataFileNotes, DataFileInfo, FileName1;
extern double ExpCount;
extern bool PrintOp, PrintAll;
extern double Win8ListHt;
extern std::string DVListTitle, IVListTitle, CtrlTitle;
extern std::string FontTypeDefault, FontType1, FontType0, FontType3;
extern double GridRowMax;
extern bool CancelDYes, CancelOYes;
}  // namespace Tools1

namespace Chart11 {
extern bool ExploreAll;  // explore-all mode: the options panel is put away
}
namespace ChartsModule {
extern bool CreateChart;
extern double ChartProc;
}  // namespace ChartsModule
namespace StatCalc1 {
extern double SumIndex;
}
namespace Tables {
extern double TablesTotalCount;
}

namespace StandInState {
// Restores the start values of everything above.
void ResetProperties();
}

#include "mainwindow/StandInState.h"

namespace Stats1 {
double StatProc = 1;
bool FilterData = false;
std::string FilterMsg;
double Vars = 0;
double Count1 = 0;
double GridCol = 0;
double DVListCount = 0, IVListCount = 0, ZListIndex = -1;
double DCY = 0, DCX = 0, DCZ = 0;
std::string DCZOp;
double LogListCount = 0, LogListIndex = 0;
}  // namespace Stats1

namespace Tools1 {
bool ChartOn = false;
bool RowSelected = false;
double ColStart = 0;
bool NewFile = false;
std::string DataFileNotes, DataFileInfo, FileName1;
double ExpCount = 0;
bool PrintOp = false, PrintAll = false;
double Win8ListHt = 19;
std::string DVListTitle = "Analyze", IVListTitle = " ", CtrlTitle = "Control";
std::string FontTypeDefault = "Courier", FontType1 = "Courier", FontType0 = "Courier", FontType3 = "System";
double GridRowMax = 500016;
bool CancelDYes = false, CancelOYes = false;
}  // namespace Tools1

namespace Chart11 {
bool ExploreAll = false;
}
namespace ChartsModule {
bool CreateChart = false;
double ChartProc = 1;
}  // namespace ChartsModule
namespace StatCalc1 {
double SumIndex = 0;
}
namespace Tables {
double TablesTotalCount = 0;
}

void StandInState::ResetProperties() {
  using namespace Stats1;
  StatProc = 1;
  FilterData = false;
  FilterMsg.clear();
  Vars = Count1 = GridCol = 0;
  DVListCount = IVListCount = 0;
  ZListIndex = -1;
  DCY = DCX = DCZ = 0;
  DCZOp.clear();
  LogListCount = LogListIndex = 0;
  Tools1::ChartOn = false;
  Tools1::RowSelected = false;
  Tools1::ColStart = 0;
  Tools1::NewFile = false;
  Tools1::DataFileNotes.clear();
  Tools1::DataFileInfo.clear();
  Tools1::FileName1.clear();
  Tools1::ExpCount = 0;
  Tools1::PrintOp = Tools1::PrintAll = false;
  Tools1::Win8ListHt = 19;
  Tools1::DVListTitle = "Analyze";
  Tools1::IVListTitle = " ";
  Tools1::CtrlTitle = "Control";
  Tools1::FontTypeDefault = Tools1::FontType1 = Tools1::FontType0 = "Courier";
  Tools1::FontType3 = "System";
  Tools1::GridRowMax = 500016;
  Tools1::CancelDYes = Tools1::CancelOYes = false;
  Chart11::ExploreAll = false;
  ChartsModule::CreateChart = false;
  ChartsModule::ChartProc = 1;
  StatCalc1::SumIndex = 0;
  Tables::TablesTotalCount = 0;
}

#include "output/Copies.h"
#include "output/ExploreLayout.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "output/ReportConvert.h"
#include "pages/CommandGuard.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"

void InstallResultStoreRoutines() {
  auto& r = MainWindow::Routines;
  r.ExploreFormat = MainWindow::ExploreFormat;
  r.ExploreListSave = Explore::ExploreListSave;
  r.ExploreListLoad = Explore::ExploreListLoad;
  r.ExploreReset = Explore::ExploreReset;
  r.ExploreReset2 = Explore::ExploreReset2;
  r.ExploreResetStores = Explore::ResetStores;
  r.ExploreDSave = Explore::ExploreDSave;
  r.ExploreOLSSave = Explore::ExploreOLSSave;
  r.ExploreXYSave = [] { Explore::ExploreXYSave(); };
  r.ExploreDDisplay = Explore::ExploreDDisplay;
  r.ExploreOLSDisplay = Explore::ExploreOLSDisplay;
  r.ExploreXYDisplay = Explore::ExploreXYDisplay;
  r.ExploreCopySel = Explore::ExploreCopySel;
  r.CopyGrid = MainWindow::CopyGrid;
  r.CopyLog = MainWindow::CopyLog;
  r.FormatOutput1 = MainWindow::FormatOutput1;
  // A command that runs out of memory leaves the log and the results as they were.
  MainWindow::RegisterCommandMark("output log", OutputLog::Mark);
  MainWindow::RegisterCommandMark("results", Explore::MarkResults);
  // The Data menu's copy of the data set and the Edit menu's conversion of the report shown.
  MenuHandlers::Register("EditCopyData", [] {
    MainWindow::CopyGrid();
    return true;
  });
  MenuHandlers::Register("EditConvert", [] {
    MainWindow::FormatOutput1();
    return true;
  });
}

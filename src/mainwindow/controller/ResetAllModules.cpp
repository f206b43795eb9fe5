#include "mainwindow/controller/ResetAllModules.h"

#include "base/Resources.h"
#include "calculators/StatCalc1.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/XtabChartData.h"
#include "charts/kit/Charts.h"
#include "charts/procedure/Chart11.h"
#include "datafile/FileTypes1.h"
#include "dialogs/OptionDialogs.h"
#include "dialogs/UpdateCheck.h"
#include "mainwindow/controller/DataImport.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "output/Options1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "procedures/AppraisalProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/Procedures.h"
#include "stats/Distributions.h"
#include "tables/Tables.h"
#include "transform/Filter1.h"
#include "transform/Recode1.h"
#include "transform/SplitData.h"
#include "ui/WebLinks.h"

// Lower modules first: a module's start values may read those below it (the update
// check's address reads the web links; the window's controls read the data set).
void ResetAllModules() {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  WebLinks::ResetProperties();
  Distributions::ResetProperties();
  Multivariate::ResetProperties();
  Appraisals::ResetProperties();
  FileTypes1::ResetProperties();
  Resources::ResetProperties();
  Stats1::ResetOutputProperties();
  Options1::ResetProperties();
  // The result facts are the procedure table's, not state: they are in place before
  // the stores they name are emptied, whether or not the core was wired.
  Stats1::RegisterProcedureResults();
  Explore::ResetProperties();
  Chart11::ResetProperties();
  ChartsModule::ResetProperties();
  ChartsModule::ResetGroupedBarData();
  Charts::ResetProperties();
  StatCalc1::ResetProperties();
  MgtSciTools::ResetProperties();
  SplitData::ResetProperties();
  Filter1::ResetProperties();
  Recode1::ResetProperties();
  Tables::ResetProperties();
  Update::ResetProperties();
  Options3::ResetProperties();
  MainWindow::ResetProperties();
  DataPage::ResetProperties();
  DataView1::ResetProperties();
  DataImport::ResetProperties();
  MenuBar1().ResetToStart();
  Toolbar21().ResetToStart();
}

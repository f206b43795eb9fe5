// The main window through a run that files many results: the results list is laid out
// once a turn of the event loop, not once a row.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "mainwindow/window/MainWindowView.h"
#include "pages/ExploreControls.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"

namespace {

TEST(LongRunWindow, TheResultsListIsLaidOutOncePerTurnOfTheEventLoop) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ui::ListBox& list = MainWindow::ExploreListbox;
  const int before = w.Widgets().Layouts(list);
  const int rows = list.ListCount();
  constexpr int kRows = 3000;
  for (int i = 0; i < kRows; ++i) {
    list.AddRow({"row " + std::to_string(i), "1.5"});
    list.SetRowPicture(list.LastIndex(), "");
  }
  EXPECT_EQ(w.Widgets().Layouts(list), before) << "laid out while the event loop did not turn";
  QApplication::processEvents();
  EXPECT_EQ(w.Widgets().Layouts(list), before + 1);
  EXPECT_EQ(w.Widgets().As<ui::ListBoxWidget>(list)->model()->rowCount(), rows + kRows);
}

}  // namespace

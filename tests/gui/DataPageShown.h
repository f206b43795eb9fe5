#pragma once
// The main window shown over the carotid sample on its Data page, with the keyboard, as a
// user starts typing into it.
#include <QApplication>
#include <QTest>

#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"

namespace testsupport {

// Its spreadsheet, or null where the sample did not load or the window never became active.
inline DataGridView* ShowDataPage(MainWindowView& w) {
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  if (!MenuHandlers::Invoke("DataMenuCarotid")) return nullptr;
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  QApplication::processEvents();
  w.activateWindow();
  if (!QTest::qWaitForWindowActive(&w)) return nullptr;
  auto* page = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
  return page ? page->Grid() : nullptr;
}

}  // namespace testsupport

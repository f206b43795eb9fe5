/*
 * Asks for a refusal text before any Qt object exists, and creates an application only to show
 * that text.
 */
#include "mainwindow/window/StartRoomQt.h"

#include <QApplication>

#include <cstdio>
#include <string>

#include "base/MemoryReuse.h"
#include "mainwindow/controller/Lifecycle.h"
#include "ui/ConnectQt.h"
#include "ui/NoticeRoutines.h"
#include "ui/ServicesQt.h"

int RefuseStartWithoutRoom(char** argv, const std::function<void()>& shown) {
  const std::string refusal = Lifecycle::NoRoomToStart();
  if (refusal.empty()) return -1;
  std::fprintf(stderr, "quilmet: %s\n", refusal.c_str());
  std::fflush(stderr);
  // The reason is already on stderr, so returning here loses only the message window.
  if (MemoryReuse::AddressSpaceLeft() < Lifecycle::kStartMessageRoom) return 1;
  // QApplication keeps a reference to this count, so it must outlive app.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  ui::InstallQtServices();
  Tools1::MessageBox(Lifecycle::kStartTitle, refusal);
  if (shown) ui::Later(0, &app, shown);
  app.exec();
  return 1;
}

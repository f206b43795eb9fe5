#include <gtest/gtest.h>

#include "mainwindow/MainWindowView.h"

TEST(MainWindowView, OpensTitledAtDesignSize) {
  MainWindowView w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Quilmet"));
  EXPECT_EQ(w.size(), QSize(945, 600));
}

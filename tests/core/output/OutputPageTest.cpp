/*
 * Drives the report page's handlers against a log filled through LogOutput2 and checks which entry
 * they change. Clicking a row makes its entry current in Stats1::LogListIndex, and TextEdited then
 * stores typed text in that entry. The handlers work on global log and window state, so the
 * fixture resets it before a test.
 */
#include <gtest/gtest.h>

#include "mainwindow/controller/MainWindowCore.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "output/OutputPage.h"

namespace {

class OutputPageTest : public ::testing::Test {
 protected:
  std::string status = "unchanged";
  void SetUp() override {
    Tools1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    OutputLog::ResetLinks();
    OutputPage::ResetHooks();
    OutputLog::TheLinks().setStatus = [this](const std::string& s) { status = s; };
  }
  void TearDown() override { OutputLog::ResetLinks(); }
  // LogOutput2 leaves the text area and the status line alone, so a test has to click a row to
  // show an entry.
  void File(const std::string& title, const std::string& text) {
    Stats1::Out1 = text;
    Tools1::LogOutput2(title);
  }
};

TEST_F(OutputPageTest, TypingIntoAnEmptyLogStoresNothing) {
  EXPECT_FALSE(OutputPage::TextEdited("typed"));
  EXPECT_EQ(MainWindow::Output.Text(), "typed");
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_EQ(Stats1::LogArray.size(), 2u);
  EXPECT_FALSE(OutputPage::ShowsEmptyNotice());
  OutputPage::TextEdited("");
  EXPECT_TRUE(OutputPage::ShowsEmptyNotice());
}

TEST_F(OutputPageTest, RetitlingIsAChangeOnlyWhenTheTitleDiffers) {
  File("Freq-Age", "a");
  File("Desc-Age", "b");
  Tools1::OutputChanged = false;
  Tools1::CancelOYes = true;
  EXPECT_EQ(OutputPage::RenameRow(0, "Freq-Age"), "Freq-Age");
  EXPECT_FALSE(Tools1::OutputChanged);
  // A title is one line.
  EXPECT_EQ(OutputPage::RenameRow(0, "Ages\r\nof all"), "Ages of all");
  EXPECT_EQ(MainWindow::LogList.Cell(0, 0), "Ages of all");
  EXPECT_TRUE(Tools1::OutputChanged);
  EXPECT_FALSE(Tools1::CancelOYes);
  // Row 7 does not exist: the title comes back as given and no row is added.
  EXPECT_EQ(OutputPage::RenameRow(7, "nowhere"), "nowhere");
  EXPECT_EQ(MainWindow::LogList.ListCount(), 2);
}

TEST_F(OutputPageTest, KeyReleaseWithoutSelectionLeavesTheShownEntry) {
  File("Freq-Age", "a");
  File("Desc-Age", "b");
  OutputPage::ClickRow(0);
  EXPECT_EQ(status, "Freq-Age   ");
  // Deselecting leaves LogListIndex at 0, and that index, not the list's selection, decides where
  // the later edit goes.
  MainWindow::LogList.SetListIndex(-1);
  status = "unchanged";
  OutputPage::ListKeyUp();
  EXPECT_EQ(Stats1::LogListIndex, 0);
  EXPECT_EQ(MainWindow::Output.Text(), "a");
  EXPECT_EQ(status, "unchanged");
  OutputPage::ClickRow(5);  // below the last row
  EXPECT_EQ(Stats1::LogListIndex, 0);
  // Edits go to the entry shown.
  EXPECT_TRUE(OutputPage::TextEdited("a2"));
  EXPECT_EQ(Stats1::LogArray[0], "a2");
  EXPECT_EQ(Stats1::LogArray[1], "b");
}

}  // namespace

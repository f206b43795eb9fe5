/*
 * Drives Load1 and MessageBox against recording notices and a captured status line, then against
 * notices that throw. The installed notices, the status callback and Load1Active outlive the test,
 * so it resets the properties first and swaps in fresh notices last.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/Tools1.h"
#include "ui/NoticeRoutines.h"
#include "ui/Services.h"

namespace {

class ThrowingNotices : public ui::RecordingNotices {
 public:
  void Progress(bool, const std::string&) override { throw std::runtime_error("no window"); }
};

TEST(NoticeRoutines, ProgressNoticeFollowsShowAndCloseWithTheStatusLine) {
  Tools1::ResetProperties();
  auto n = std::make_unique<ui::RecordingNotices>();
  // Taken before the move empties n, and read only until other notices are installed.
  auto* notices = n.get();
  ui::InstallNotices(std::move(n));
  std::vector<std::string> status;
  Tools1::SetStatusLine([&](const std::string& s) { status.push_back(s); });

  Tools1::Load1(true, "Loading . . .", 25000);
  Tools1::Load1(true, "Saving . . .", -1);
  EXPECT_TRUE(Tools1::Load1Active);
  Tools1::Load1(false, "Ready", 0);
  EXPECT_FALSE(Tools1::Load1Active);
  Tools1::Load1(false, "", 0);  // closing with nothing up empties the status line
  EXPECT_EQ(status, (std::vector<std::string>{"Loading . . .", "Saving . . .", "Ready", ""}));
  // Four Load1 calls, four entries: the close with nothing up is recorded too, and index 2 is the
  // first close.
  ASSERT_EQ(notices->shown.size(), 4u);
  EXPECT_EQ(notices->shown[1].kind, "progress");
  EXPECT_EQ(notices->shown[1].text, "Saving . . .");
  EXPECT_EQ(notices->shown[2].kind, "progress-close");

  Tools1::MessageBox("Procedure Help", "No variable has been selected for analysis.");
  EXPECT_EQ(notices->shown.back().kind, "message");
  EXPECT_EQ(notices->shown.back().title, "Procedure Help");

  // A notice that cannot be shown leaves the flag as it was.
  ui::InstallNotices(std::make_unique<ThrowingNotices>());
  EXPECT_THROW(Tools1::Load1(true, "Running . . ."), std::runtime_error);
  EXPECT_FALSE(Tools1::Load1Active);
  // The callback holds a reference to the local status vector, so it must go before the test
  // returns.
  Tools1::SetStatusLine(nullptr);
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
}

}  // namespace

/*
 * Drives the message window and the progress notice as live widgets and checks their text,
 * geometry and lifetime. Each class is reached through static calls: one shows a text and returns
 * at once, and Current() gives the window that is up, or null. That current window is state shared
 * across the whole process, so each test closes what it opened before it ends. The two differ in
 * how they end: a key or the OK button ends a message, while a notice stays until CloseNotice().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ui/MessageWindow.h"
#include "ui/ProgressNoticeWidget.h"

namespace {

// sendEvent delivers straight to w, focused or not, and returns after the handlers have run, so
// the caller can check the result on its next line. The widget must still exist after the press,
// because the release goes to the same pointer.
void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Lets deleted windows go.
void Settle() {
  // processEvents() alone does not deliver deferred deletions, so they are sent by name first.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

TEST(MessageWindow, OneWindowShowsTheLatestMessageAndOkEndsIt) {
  QWidget main;
  main.resize(800, 600);
  main.show();
  ui::MessageWindow::ShowMessage(&main, "Import Error", "There was an error when opening file.");
  // A QPointer turns null when its object is destroyed, which lets the test tell a window that is
  // no longer current from one that is really gone.
  QPointer<ui::MessageWindow> first = ui::MessageWindow::Current();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());  // returned while the message is still up
  EXPECT_EQ(first->windowTitle(), QStringLiteral("Message"));
  EXPECT_EQ(first->size(), QSize(436, 146));
  EXPECT_TRUE(first->titleLabel()->font().bold());

  ui::MessageWindow::ShowMessage(&main, "", "No variable has been selected for analysis.");
  EXPECT_EQ(ui::MessageWindow::Current(), first.data());
  EXPECT_EQ(first->titleLabel()->text(), QString());
  EXPECT_EQ(first->messageLabel()->text(), QStringLiteral("No variable has been selected for analysis."));

  // The texts stretch with the window and the button keeps to the right edge.
  first->resize(600, 200);
  // 500 + 80 = 580, which leaves 20 pixels to the right edge of the 600 wide window.
  EXPECT_EQ(first->okButton()->geometry(), QRect(500, 111, 80, 20));
  EXPECT_EQ(first->messageLabel()->width(), 472);

  // Return presses OK: the window goes, and the next message opens at design size.
  Key(first, Qt::Key_Return);
  // Current() is already null here, before the pending deletion is run.
  EXPECT_EQ(ui::MessageWindow::Current(), nullptr);
  Settle();
  EXPECT_FALSE(first);
  ui::MessageWindow::ShowMessage(&main, "File Error", "x");
  ASSERT_NE(ui::MessageWindow::Current(), nullptr);
  EXPECT_EQ(ui::MessageWindow::Current()->size(), QSize(436, 146));
  EXPECT_EQ(ui::MessageWindow::Current()->titleLabel()->text(), QStringLiteral("File Error"));
  ui::MessageWindow::Current()->okButton()->click();
  EXPECT_EQ(ui::MessageWindow::Current(), nullptr);
  Settle();
}

// A long message in a larger font shows every line, with the button below them.
TEST(MessageWindow, GrowsToShowALongMessageInALargerFont) {
  // The application font is global, so it is kept here and put back at the end for later tests.
  const QFont font = QApplication::font();
  QFont large = font;
  large.setPointSizeF(font.pointSizeF() * 1.5);
  QApplication::setFont(large);
  QWidget main;
  main.resize(800, 600);
  main.show();
  const QString text = QStringLiteral(
      "Nothing was pasted: the first line is taken as the headings, and no data line was found after it. "
      "Paste a heading line followed by the data lines, or type the values into the grid.");
  ui::MessageWindow::ShowMessage(&main, "SumStats", text);
  ui::MessageWindow* m = ui::MessageWindow::Current();
  ASSERT_NE(m, nullptr);
  const QLabel* label = m->messageLabel();
  // heightForWidth gives the height the wrapped text needs at the label's present width; a lower
  // label would cut off lines.
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  EXPECT_GE(m->titleLabel()->height(), m->titleLabel()->sizeHint().height());
  // QRect::bottom() is y + height - 1, the last row inside, so the label may start on the title's
  // last row, while the button must start below the label's.
  EXPECT_GE(label->y(), m->titleLabel()->geometry().bottom());
  EXPECT_GT(m->okButton()->y(), label->geometry().bottom());
  EXPECT_GE(m->okButton()->height(), m->okButton()->fontMetrics().height());
  EXPECT_LE(m->okButton()->geometry().bottom(), m->height());
  EXPECT_GT(m->height(), 146);
  m->okButton()->click();
  Settle();
  QApplication::setFont(font);
}

TEST(ProgressNotice, ShowsOneNoticeThatOnlyTheProgramCloses) {
  QWidget main;
  main.show();
  ui::ProgressNoticeWidget::ShowNotice(&main, QStringLiteral("Loading . . ."));
  ui::ProgressNoticeWidget* notice = ui::ProgressNoticeWidget::Current();
  ASSERT_NE(notice, nullptr);
  ui::ProgressNoticeWidget::ShowNotice(&main, QStringLiteral("Saving . . ."));
  EXPECT_EQ(ui::ProgressNoticeWidget::Current(), notice);
  EXPECT_EQ(notice->label()->text(), QStringLiteral("Saving . . ."));
  EXPECT_EQ(notice->windowTitle(), QStringLiteral("Please wait"));
  EXPECT_EQ(notice->size(), QSize(214, 84));
  EXPECT_EQ(notice->label()->geometry(), QRect(91, 24, 117, 37));
  EXPECT_TRUE(notice->isVisible());

  // Neither Escape nor a close request ends it.
  Key(notice, Qt::Key_Escape);
  // close() only sends a close event, which a widget can refuse.
  notice->close();
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(ui::ProgressNoticeWidget::Current(), notice);

  ui::ProgressNoticeWidget::CloseNotice();
  EXPECT_EQ(ui::ProgressNoticeWidget::Current(), nullptr);
  ui::ProgressNoticeWidget::CloseNotice();  // none up: nothing happens

  // An empty text is allowed; a notice after a close is built afresh.
  ui::ProgressNoticeWidget::ShowNotice(&main, QString());
  ASSERT_NE(ui::ProgressNoticeWidget::Current(), nullptr);
  EXPECT_EQ(ui::ProgressNoticeWidget::Current()->label()->text(), QString());
  ui::ProgressNoticeWidget::CloseNotice();
}

}  // namespace

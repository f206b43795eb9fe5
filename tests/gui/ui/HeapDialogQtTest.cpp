// A dialog run once over a window tells whether it was accepted: accepted, rejected, and
// closed with the window it stands over, which waits for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "ui/HeapDialogQt.h"

TEST(HeapDialogQtTest, TellsWhetherTheDialogWasAccepted) {
  const struct {
    const char* what;
    std::function<void(QDialog&, QWidget&)> answer;
    bool accepted;
    bool windowLeft;  // the window is still there after the dialog
  } cases[] = {
      {"accepted", [](QDialog& d, QWidget&) { d.accept(); }, true, true},
      {"rejected", [](QDialog& d, QWidget&) { d.reject(); }, false, true},
      {"the window closed under it", [](QDialog& d, QWidget& w) {
         w.deleteLater();
         QTimer::singleShot(0, &d, [&d] { d.accept(); });
       }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QPointer<QWidget> window = new QWidget;
    window->show();
    auto* dialog = new QDialog(window);
    QPointer<QDialog> shown(dialog);
    QTimer::singleShot(0, dialog, [&c, dialog, &window] { c.answer(*dialog, *window); });
    EXPECT_EQ(ui::AcceptedOnce(dialog), c.accepted);
    EXPECT_TRUE(shown.isNull());  // deleted once it has closed
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(!window.isNull(), c.windowLeft);
    delete window;
  }
}

// The help window, the About window and the Updates window offscreen: topics, glossary,
// search, copy and print of a topic, the layouts, the licence, and the update check
// against a small HTTP server of the test on 127.0.0.1 (light and dark screenshots under /tmp).
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTimer>
#include <QTextBrowser>
#include <QToolButton>

#include <map>
#include <string>

#include "base/Resources.h"
#include "PageServer.h"
#include "core/FileTestSupport.h"
#include "dialogs/HelpWindowsQt.h"
#include "dialogs/UpdateCheck.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/PrintQt.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"

namespace {

// Drives the help, About and Updates windows through the menu commands and routines that a
// MainWindowView installs, then finds widgets by object name and checks texts, geometry and what
// the recording services caught. SetUp clears the handlers and routines, so a test must build its
// MainWindowView before it invokes a command. The fixture also replaces the host lookup, and the
// update pages come from a server of the test. Since this state belongs to the process, TearDown
// undoes the overrides. PressReturn sends the key straight to a widget, whether or not it has the
// focus.
void PressReturn(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class HelpWindowsQt : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    MainWindow::Routines = {};
    MenuHandlers::Clear();
    // The tests read the clipboard and the notices back through this member, so the recording
    // services have to be in place before a window uses them.
    services.Install();
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    Update::ResetProperties();
    // The answer comes inside the call, with no event loop needed. A test that wants to be offline
    // installs a lookup that answers false.
    HelpWeb::SetHostLookup([](const std::string&, std::function<void(bool)> done) { done(true); });
  }
  void TearDown() override {
    // The lookup of the web help test refers to locals of its test body, which are gone by now;
    // dropping it keeps a later caller from reaching them.
    HelpWeb::SetHostLookup({});
    PrintQt::PrintToPdfInstead({});
    ui::ForceDarkMode(std::nullopt);
    Resources::ResetProperties();
    MenuHandlers::Clear();
    MainWindow::Routines = {};
  }
  // Searches all descendants and matches both the object name and the type T; a mismatch in either
  // gives null.
  template <class T>
  static T* Child(QWidget* w, const char* name) {
    return w->findChild<T*>(QLatin1String(name));
  }
  // Maps through every parent up to the top-level window, so nesting does not matter: a child at
  // (3, 10) in a panel at (250, 180) gives (253, 190).
  static QRect InWindow(QWidget* child) { return QRect(child->mapTo(child->window(), QPoint(0, 0)), child->size()); }
  // Renders the widget itself rather than the screen. The pictures are for the eye: no expectation
  // compares them, and a second run overwrites them.
  static void Shot(QWidget* w, const QString& name) { w->grab().save(QDir::tempPath() + QStringLiteral("/quilmet-%1.png").arg(name)); }
  testsupport::RecordingServices services;
};

TEST_F(HelpWindowsQt, TopicsGlossarySearchCopyAndPrint) {
  MainWindowView w;
  w.show();
  MainWindow::Routines.ShowHelp();
  QWidget* help = w.findChild<QWidget*>(QStringLiteral("Help2"));
  ASSERT_NE(help, nullptr);
  // The pixel positions expected below hold for this size only, and the events must run so that
  // the layout has settled before it is measured.
  help->resize(880, 540);
  QApplication::processEvents();
  // The start screen of a new window, centred.
  EXPECT_EQ(InWindow(Child<QWidget>(help, "HelpStartImage")).topLeft(), QPoint(199, 135));
  EXPECT_FALSE(Child<QLineEdit>(help, "HelpSearch")->isEnabled());
  Shot(help, QStringLiteral("help-start-light"));

  ASSERT_TRUE(MenuHandlers::Invoke("HelpHelp"));
  QApplication::processEvents();
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Quilmet Help"));
  auto* list = Child<QListWidget>(help, "HelpList1");
  auto* text = Child<QTextBrowser>(help, "HelpText1");
  auto* subject = Child<QLabel>(help, "HelpText2");
  // A lower bound, so that adding a topic breaks nothing while an empty or badly shortened list
  // still fails.
  ASSERT_GT(list->count(), 60);
  EXPECT_EQ(list->currentRow(), 0);
  // The text ends at 253 + 610 = 863 and 190 + 340 = 530, which leaves margins of 17 and 10 in the
  // 880 by 540 window.
  EXPECT_EQ(InWindow(text), QRect(253, 190, 610, 340));
  EXPECT_FALSE(subject->text().isEmpty());

  // A search: the matching topics first, in bold.
  auto* search = Child<QLineEdit>(help, "HelpSearch");
  // Setting the text is only half of a search; the Return that follows starts it. HelpReset is
  // then true for as long as the results are shown.
  search->setText(QStringLiteral("kurtosis"));
  PressReturn(search);
  EXPECT_TRUE(Tools1::HelpReset);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Descriptives"));
  EXPECT_TRUE(list->item(0)->font().bold());
  // Bold marks a match, so a plain second row means that just one topic matches. Help text that
  // brings this word into another topic changes the result here.
  EXPECT_FALSE(list->item(1)->font().bold());
  EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("kurtosis")));
  Shot(help, QStringLiteral("help-search-light"));
  // The search button clears it.
  Child<QToolButton>(help, "Canvas1_6")->click();
  EXPECT_FALSE(Tools1::HelpReset);
  EXPECT_FALSE(list->item(0)->font().bold());

  // Copy and print the topic shown.
  list->setCurrentRow(list->count() - 1);
  // The last topic is selected first, so a copy or print that stuck to the first topic would not
  // match.
  Child<QToolButton>(help, "Canvas1_4")->click();
  EXPECT_EQ(services.clipboard->Text(), subject->text().toStdString() + "\n\n" + text->toPlainText().toStdString());
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("topic.pdf"));
  // Has to be set before the print button is clicked. The file must be complete when click()
  // returns, because pdftotext reads it right after.
  PrintQt::PrintToPdfInstead(pdf);
  Child<QToolButton>(help, "Canvas1_5")->click();
  QProcess p;
  // Needs pdftotext on the PATH; the "-" sends the text to standard output, where it is read back.
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished(20000);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(subject->text()));

  // The glossary, and a link in a topic opens on a click on it.
  ASSERT_TRUE(MenuHandlers::Invoke("GlossaryMenuOpen"));
  // The glossary and the topics share one window, so the list and text pointers taken earlier stay
  // in use after the switch.
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Statistics Glossary"));
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("Adjusted R Squared"));
  ASSERT_TRUE(MenuHandlers::Invoke("HelpHelp"));
  for (int r = 0; r < list->count(); ++r)
    if (list->item(r)->text() == QStringLiteral("Getting Started")) list->setCurrentRow(r);
  // The cast proves that links go to a recorder; with any other opener the test stops here before
  // it emits one.
  auto* urls = dynamic_cast<ui::RecordingUrlOpener*>(&ui::TheUrlOpener());
  ASSERT_NE(urls, nullptr);
  urls->opened.clear();  // whatever an earlier test opened
  // Emitting the signal stands in for the click. Of the two addresses only the https one may reach
  // the opener, hence the single entry below.
  emit text->anchorClicked(QUrl(QStringLiteral("https://www.quilmet.com")));
  emit text->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
  ASSERT_EQ(urls->opened.size(), 1u);
  EXPECT_EQ(urls->opened[0], "https://www.quilmet.com");

  for (bool dark : {false, true}) {
    // Closing first makes the next command open the window under the forced appearance. The old
    // pointer is not used after that: the window is looked up again by name, and help moves on to
    // it for the next round.
    help->close();
    QApplication::processEvents();
    ui::ForceDarkMode(dark);
    ASSERT_TRUE(MenuHandlers::Invoke("HelpHelp"));
    QWidget* again = w.findChild<QWidget*>(QStringLiteral("Help2"));
    ASSERT_NE(again, nullptr);
    again->resize(880, 540);
    QApplication::processEvents();
    Shot(again, QStringLiteral("help-topics-%1").arg(dark ? "dark" : "light"));
    help = again;
  }
}

// Escape and Ctrl+W close the help window, through Qt's own key handling.
TEST_F(HelpWindowsQt, EscapeAndCtrlWCloseTheWindow) {
  MainWindowView w;
  w.show();
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    SCOPED_TRACE(keys.toString().toStdString());
    MainWindow::Routines.ShowHelp();
    // A QPointer turns null if closing deletes the window, so the last check can accept a deleted
    // window as well as a hidden one.
    QPointer<QWidget> help = w.findChild<QWidget*>(QStringLiteral("Help2"));
    ASSERT_NE(help, nullptr);
    help->activateWindow();
    // A window over the main one reads as active while the main one is: wait for its own.
    ASSERT_TRUE(QTest::qWaitFor([&help] { return QApplication::activeWindow() == help; }));
    // The key goes where a user's key would go, to the focused child if there is one, so closing
    // must also work while a control inside holds the focus. The single combination is split into
    // key and modifiers, for example W and Ctrl.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : help.data();
    QTest::keyClick(target, static_cast<Qt::Key>(keys[0].key()), keys[0].keyboardModifiers());
    QApplication::processEvents();
    EXPECT_TRUE(!help || !help->isVisible());
  }
}

TEST_F(HelpWindowsQt, AMissingHelpFileSaysSo) {
  QTemporaryDir empty;
  // Replaces the folder set in SetUp, and does so before the window exists, so no topic can have
  // been read from the real resources.
  Resources::ResetProperties();
  Resources::SetFolder(empty.path().toStdString());
  MainWindowView w;
  ASSERT_TRUE(MenuHandlers::Invoke("HelpHelp"));
  QWidget* help = w.findChild<QWidget*>(QStringLiteral("Help2"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(Child<QListWidget>(help, "HelpList1")->count(), 0);
  EXPECT_EQ(Child<QLabel>(help, "HelpText2")->text(), QStringLiteral("No help topics are available."));
  // A search on an empty list stays calm.
  Child<QLineEdit>(help, "HelpSearch")->setText(QStringLiteral("mean"));
  PressReturn(Child<QLineEdit>(help, "HelpSearch"));
  EXPECT_EQ(Child<QListWidget>(help, "HelpList1")->count(), 0);
}

TEST_F(HelpWindowsQt, AboutShowsTheVersionAndTheLicence) {
  MainWindowView w;
  w.show();
  for (bool dark : {false, true}) {
    ui::ForceDarkMode(dark);
    ASSERT_TRUE(MenuHandlers::Invoke("AppleAboutQuilmet"));
    QWidget* about = w.findChild<QWidget*>(QStringLiteral("AboutWindow"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(Child<QLabel>(about, "StatAppVersion")->text().toStdString(),
              Update::AboutVersionText(Update::Running(), sizeof(void*) == 8));
    // The same button shows and hides the licence: the height goes from 329 to 539 and back, 210
    // pixels for the text.
    Child<QPushButton>(about, "PushButton1")->click();
    EXPECT_EQ(about->height(), 539);
    auto* licence = Child<QPlainTextEdit>(about, "TextArea1");
    EXPECT_TRUE(licence->isVisible());
    EXPECT_TRUE(licence->toPlainText().contains(QStringLiteral("LICENSE AGREEMENT")));
    Shot(about, QStringLiteral("about-%1").arg(dark ? "dark" : "light"));
    Child<QPushButton>(about, "PushButton1")->click();
    EXPECT_EQ(about->height(), 329);
    about->close();
    QApplication::processEvents();
  }
}

using testsupport::Http;
using testsupport::PageServer;

TEST_F(HelpWindowsQt, UpdateCheckEndsInItsStateWhileTheWindowAnswers) {
  PageServer server;
  const Update::Version running = Update::Running();
  const QByteArray same = QByteArray::fromStdString(Update::VersionString(running));
  // The versions derive from the running one, so a new release needs no change here: a running 3.2
  // gets 4.0 as newer. The junk page is 1 MiB without a title. The silent path has no entry, and
  // its check ends through the time limit.
  server.pages = {
      {"/newer", Http(200, "<html><title>" + QByteArray::number(running.major + 1) + ".0</title></html>")},
      {"/same", Http(200, "<title>" + same + "</title>")},
      {"/older", Http(200, "<title>0.0.1</title>")},
      {"/notitle", Http(200, "<html><body>nothing</body></html>")},
      {"/abc", Http(200, "<title>abc</title>")},
      {"/missing", Http(404, "<title>404 Not Found</title>")},
      {"/junk", Http(200, QByteArray(1 << 20, 'j'))},
  };
  struct Case {
    const char* path;
    // A fragment that the final status must contain, not the whole text.
    const char* status;
    // False only for the up-to-date results; after a failure the button stays usable for another
    // try, and after a newer version it leads to the download page.
    bool buttonEnabled;
  };
  const Case cases[] = {
      {"/newer", "An update is available.", true},  {"/same", "Quilmet is up-to-date.", false},
      {"/older", "Quilmet is up-to-date.", false},  {"/notitle", "names no version", true},
      {"/abc", "names no version", true},           {"/missing", "status 404", true},
      {"/junk", "names no version", true},          {"/silent", "time allowed", true},
  };
  MainWindowView w;
  w.show();
  for (const Case& c : cases) {
    // Only the silent page waits for the time limit; the others answer well before a
    // limit that a loaded machine cannot reach.
    Update::TheSettings().timeoutMs = std::string(c.path) == "/silent" ? 300 : 20000;
    // The test server speaks plain HTTP, which the check accepts only because the address is this
    // machine.
    Update::TheSettings().pageUrl = server.Url(c.path);
    ASSERT_TRUE(MenuHandlers::Invoke("HelpUpdate"));
    auto* d = w.findChild<QDialog*>(QStringLiteral("Update"));
    ASSERT_NE(d, nullptr);
    auto* check = Child<QPushButton>(d, "CheckUpdate");
    auto* status = Child<QLabel>(d, "UpdateStatus");
    check->click();
    // The check runs in the background: the button waits, the window keeps answering.
    EXPECT_FALSE(check->isEnabled());
    // No events run between the click and this check, so the first status is still showing.
    // Processing events earlier would make it a race with the answer.
    EXPECT_EQ(status->text(), QStringLiteral("Checking for updates...")) << c.path;
    QElapsedTimer clock;
    clock.start();
    // The 30 seconds exceed both time limits, 300 and 20000 ms, so the check's own limit should
    // end the wait before this one does.
    while (status->text() == QStringLiteral("Checking for updates...") && clock.elapsed() < 30000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(status->text().contains(QLatin1String(c.status))) << c.path << " " << status->text().toStdString();
    EXPECT_EQ(check->isEnabled(), c.buttonEnabled) << c.path;
    if (std::string(c.path) == "/newer") {
      EXPECT_EQ(check->text(), QStringLiteral("Visit Download Page"));
      Shot(d, QStringLiteral("updates-newer-light"));
    }
    d->close();
    QApplication::processEvents();
  }
  // An address that is not HTTPS (and not this machine) is refused before any request.
  Update::TheSettings().pageUrl = "http://example.com/version.html";
  ASSERT_TRUE(MenuHandlers::Invoke("HelpUpdate"));
  auto* d = w.findChild<QDialog*>(QStringLiteral("Update"));
  Child<QPushButton>(d, "CheckUpdate")->click();
  QApplication::processEvents();
  EXPECT_TRUE(Child<QLabel>(d, "UpdateStatus")->text().contains(QStringLiteral("https")));
  // No connection: said so, the button stays.
  HelpWeb::SetHostLookup([](const std::string&, std::function<void(bool)> done) { done(false); });
  // The page address is still the refused one, yet the connection message appears, so the lookup
  // comes before the address test. It answers at once, and no events are needed before reading the
  // status.
  Child<QPushButton>(d, "CheckUpdate")->click();
  EXPECT_EQ(Child<QLabel>(d, "UpdateStatus")->text(), QStringLiteral("No Internet connection."));
  EXPECT_TRUE(Child<QPushButton>(d, "CheckUpdate")->isEnabled());
  ui::ForceDarkMode(true);
  d->update();
  Shot(d, QStringLiteral("updates-offline-dark"));
  d->close();
}

}  // namespace

namespace {

TEST_F(HelpWindowsQt, WebHelpTestsTheConnectionThenHandsOverTheHttpsAddress) {
  MainWindowView w;
  auto* urls = dynamic_cast<ui::RecordingUrlOpener*>(&ui::TheUrlOpener());
  ASSERT_NE(urls, nullptr);
  urls->opened.clear();
  std::vector<std::string> asked;
  bool online = true;
  // Captures by reference, so setting online to false further down changes the answer without
  // installing another lookup.
  HelpWeb::SetHostLookup([&](const std::string& host, std::function<void(bool)> done) {
    asked.push_back(host);
    done(online);
  });
  for (const char* command : {"HelpOverview", "HelpHowTo", "HelpStatGuide"}) ASSERT_TRUE(MenuHandlers::Invoke(command));
  ASSERT_EQ(urls->opened.size(), 3u);
  const char* pages[] = {"/WebHelp/QuickStart.html", "/HowToGuide/HowToIndex.html", "/StatGuide/StatGuideIndex.html"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& u = urls->opened[i];
    // A search backwards from position 0 can match only at the very start, so 0 means that the
    // address begins with https.
    EXPECT_EQ(u.rfind("https://", 0), 0u) << u;
    // Compares only the end of the address, here the last 24 characters for the first page, and
    // leaves the host open.
    EXPECT_EQ(u.substr(u.size() - std::string(pages[i]).size()), pages[i]) << u;
  }
  // One lookup for each command: an earlier positive answer is not reused, which is why going
  // offline takes effect on the next command.
  EXPECT_EQ(asked.size(), 3u);
  online = false;
  ASSERT_TRUE(MenuHandlers::Invoke("HelpStatGuide"));
  // The count stays at three because an offline command opens nothing and shows a notice instead.
  EXPECT_EQ(urls->opened.size(), 3u);
  ASSERT_FALSE(services.notices->shown.empty());
  EXPECT_EQ(services.notices->shown.back().text,
            "No Internet connection found.  Please make sure you have an Internet connection.");
}

}  // namespace

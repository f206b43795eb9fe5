// The program on a Linux desktop: documents handed from a second start to the running
// program, a crashed program's socket, and the data file type known to the desktop.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../core/FileTestSupport.h"
#include "mainwindow/Lifecycle.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/MenuBar1.h"
#include "mainwindow/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "ui/SingleInstanceQt.h"

namespace fs = std::filesystem;

namespace {

class DesktopIntegration : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::Routines = {};
    MenuHandlers::Clear();
    testsupport::RecordingServices services;
    services.Install();
    notices = services.notices;
    dir = fs::temp_directory_path() /
          ("quilmet-desktop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    socketName = QString::fromStdString((dir / "instance").string());
  }
  void TearDown() override {
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    fs::remove_all(dir);
  }

  // Runs the event loop until done() or the time is up.
  static bool SpinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  // HandOver blocks, so the "second start" runs on a thread while this one serves.
  bool HandOverFromThread(const QStringList& documents) {
    std::atomic<int> result{-1};
    std::thread second([&] {
      ui::SingleInstance other(socketName);
      result = other.HandOver(documents, 2000) ? 1 : 0;
    });
    SpinUntil([&] { return result >= 0; }, 5000);
    second.join();
    return result == 1;
  }

  ui::RecordingNotices* notices = nullptr;
  fs::path dir;
  QString socketName;
};

}  // namespace

TEST_F(DesktopIntegration, ASecondStartHandsItsFileToTheRunningProgramAndEnds) {
  const fs::path data = dir / "my survey.dcs";
  fs::copy_file(fs::path(QUILMET_FIXTURES) / "datafile" / "good.dcs", data);

  MainWindowView window;
  window.show();
  ui::SingleInstance running(socketName);
  ASSERT_TRUE(running.Listen([](const QString& d) { Lifecycle::OpenDocument(d.toStdString()); }));

  // The real program, started again from another folder with a relative path.
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUILMET_INSTANCE_SOCKET"), socketName);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  second.setProcessEnvironment(env);
  second.setWorkingDirectory(QString::fromStdString(dir.string()));
  second.start(QStringLiteral(QUILMET_PROGRAM), {QStringLiteral("my survey.dcs")});
  ASSERT_TRUE(second.waitForStarted(5000));
  ASSERT_TRUE(SpinUntil([&] { return second.state() == QProcess::NotRunning; }, 20000)) << "the second start went on";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);

  ASSERT_TRUE(SpinUntil([] { return Stats1::Count1 == 3; }, 5000));
  EXPECT_EQ(Tools1::FileItem1, data.string());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("my survey.dcs"));
}

TEST_F(DesktopIntegration, DocumentsArriveInOrderAndMissingOnesGetTheirMessage) {
  const fs::path data = dir / "a.dcs";
  fs::copy_file(fs::path(QUILMET_FIXTURES) / "datafile" / "good.dcs", data);
  MainWindowView window;
  ui::SingleInstance running(socketName);
  QStringList received;
  ASSERT_TRUE(running.Listen([&](const QString& d) {
    received << d;
    Lifecycle::OpenDocument(d.toStdString());
  }));

  const QString missing = QString::fromStdString((dir / "gone.dcs").string());
  ASSERT_TRUE(HandOverFromThread({missing, QString::fromStdString(data.string())}));
  SpinUntil([&] { return received.size() == 2; }, 3000);
  EXPECT_EQ(received, (QStringList{missing, QString::fromStdString(data.string())}));
  int missingMessages = 0;
  for (const auto& shown : notices->shown)
    if (shown.kind == "message" && shown.text == Lifecycle::MissingDocumentMessage) ++missingMessages;
  EXPECT_EQ(missingMessages, 1);
  EXPECT_EQ(Stats1::Count1, 3);
}

TEST_F(DesktopIntegration, ABusyOrAbsentProgramLeavesTheFileToTheSecondStart) {
  // Nobody listening.
  EXPECT_FALSE(HandOverFromThread({QStringLiteral("/tmp/x.dcs")}));

  // A modal window waits for the user.
  ui::SingleInstance running(socketName);
  bool opened = false;
  ASSERT_TRUE(running.Listen([&](const QString&) { opened = true; }));
  QDialog question;
  question.setWindowModality(Qt::ApplicationModal);
  question.show();
  ASSERT_NE(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(HandOverFromThread({QStringLiteral("/tmp/x.dcs")}));
  question.hide();
  QApplication::processEvents();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(HandOverFromThread({QStringLiteral("/tmp/x.dcs")}));
}

TEST_F(DesktopIntegration, ACrashedProgramsSocketDoesNotBlockTheStart) {
  // A socket bound and never removed, as a killed program leaves it.
  const std::string path = socketName.toStdString();
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  ASSERT_TRUE(fs::exists(path));

  ui::SingleInstance running(socketName);
  ASSERT_TRUE(running.Listen([](const QString&) {}));
  EXPECT_TRUE(HandOverFromThread({QStringLiteral("/tmp/x.dcs")}));

  // A second program on the same name does not take the socket away from the first.
  ui::SingleInstance another(socketName);
  EXPECT_FALSE(another.Listen([](const QString&) {}));
  EXPECT_TRUE(HandOverFromThread({QStringLiteral("/tmp/x.dcs")}));
}

// The shared-mime-info package, read by Qt's own MIME database from a private data folder.
// The database reads its folders once per process, so the check runs in a child process.
TEST(DesktopFileType, TheDataFileIsKnownByNameAndByContent) {
  if (qEnvironmentVariableIsSet("QUILMET_MIME_CHILD")) {
    QMimeDatabase db;
    const QString dir = qEnvironmentVariable("QUILMET_MIME_CHILD");
    EXPECT_EQ(db.mimeTypeForFile(QStringLiteral("survey.dcs"), QMimeDatabase::MatchExtension).name(),
              QStringLiteral("application/x-quilmet-data"));
    EXPECT_EQ(db.mimeTypeForName(QStringLiteral("application/x-quilmet-data")).comment(),
              QStringLiteral("Quilmet data file"));
    // By content: a data file without the extension, and a plain text file that is not one.
    EXPECT_EQ(db.mimeTypeForFile(dir + QStringLiteral("/survey"), QMimeDatabase::MatchContent).name(),
              QStringLiteral("application/x-quilmet-data"));
    EXPECT_EQ(db.mimeTypeForFile(dir + QStringLiteral("/notes"), QMimeDatabase::MatchContent).name(),
              QStringLiteral("text/plain"));
    EXPECT_TRUE(db.mimeTypeForName(QStringLiteral("application/x-quilmet-data")).inherits(QStringLiteral("text/plain")));
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("quilmet-mime-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "share" / "mime" / "packages");
  fs::copy_file(fs::path(QUILMET_SOURCE_DIR) / "desktop" / "quilmet-mime.xml",
                dir / "share" / "mime" / "packages" / "quilmet.xml");
  // The system's own types (text/plain and the rest) come with the package of the system.
  std::ofstream(dir / "survey") << "1200 16 Quilmet data\n\x01\x01\n";
  std::ofstream(dir / "notes") << "Quilmet data files hold the cases.\n";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((dir / "home").string()));
  env.insert(QStringLiteral("XDG_DATA_DIRS"), QString::fromStdString((dir / "share").string()) + ":/usr/share");
  QProcess update;
  update.setProcessEnvironment(env);
  update.start(QStringLiteral("update-mime-database"), {QString::fromStdString((dir / "share" / "mime").string())});
  ASSERT_TRUE(update.waitForStarted(5000)) << "update-mime-database (shared-mime-info) is needed";
  ASSERT_TRUE(update.waitForFinished(30000));
  ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();

  QProcess child;
  env.insert(QStringLiteral("QUILMET_MIME_CHILD"), QString::fromStdString(dir.string()));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=DesktopFileType.TheDataFileIsKnownByNameAndByContent")});
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
  fs::remove_all(dir);
}

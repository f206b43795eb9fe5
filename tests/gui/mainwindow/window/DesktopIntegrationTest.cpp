// The program on a Linux desktop: documents handed from a second start to the running
// program, a crashed program's socket, and the data file type known to the desktop.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/FileTestSupport.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/SingleInstanceQt.h"

namespace fs = std::filesystem;

namespace {

// A socket address for the path; a path that does not fit is refused, never cut to another.
bool SocketAddress(const std::string& path, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    ADD_FAILURE() << "a socket path of " << path.size() << " bytes does not fit: " << path;
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int BoundSocket(const std::string& path) {
  sockaddr_un addr;
  if (!SocketAddress(path, addr)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

int ConnectedSocket(const std::string& path) {
  sockaddr_un addr;
  if (!SocketAddress(path, addr)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Something other than the user's running program listening on the socket's name: it
// takes each connection and then never answers, or answers a byte at a time and never
// ends the line.
class Squatter {
 public:
  enum Kind { Silent, Dripping };
  Squatter(const std::string& path, Kind kind) : fd_(BoundSocket(path)) {
    if (fd_ >= 0 && ::listen(fd_, 4) == 0) thread_ = std::thread([this, kind] { Serve(kind); });
  }
  ~Squatter() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
  }
  // Closes the connections taken.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool Listening() const { return fd_ >= 0 && thread_.joinable(); }

 private:
  void Serve(Kind kind) {
    std::vector<int> clients;
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 200) == 1) clients.push_back(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      char sink[256];
      for (int c : clients) {
        while (::recv(c, sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
        if (kind == Dripping) (void)!::send(c, "o", 1, MSG_NOSIGNAL);
      }
    }
    for (int c : clients) ::close(c);
  }
  int fd_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Environment variables unset for a test and given back as they were after it.
class UnsetEnvironment {
 public:
  explicit UnsetEnvironment(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      const char* v = std::getenv(n);
      saved_.push_back({n, v ? v : "", v != nullptr});
      ::unsetenv(n);
    }
  }
  ~UnsetEnvironment() {
    for (const Saved& e : saved_) {
      if (e.set) ::setenv(e.name, e.value.c_str(), 1);
      else ::unsetenv(e.name);
    }
  }

 private:
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved_;
};

// A test's own folder for its sockets and files, "d-" and six letters in the temporary
// folder; in /tmp where the temporary folder is too long for the longest socket path a test
// makes there (the program's "quilmet-<user id>" folder and its socket
// "quilmet-<user id>-<16 hex digits>" in it). Empty when it cannot be made.
fs::path SocketFolder() {
  constexpr std::size_t kLongestBelow = std::char_traits<char>::length("/d-XXXXXX/quilmet-4294967295/quilmet-4294967295-") + 16;
  fs::path base = fs::temp_directory_path();
  if (base.native().size() + kLongestBelow + 2 > sizeof(sockaddr_un::sun_path)) base = "/tmp";
  std::string pattern = (base / "d-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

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
    dir = SocketFolder();
    ASSERT_FALSE(dir.empty());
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

  // HandOver blocks, so the "second start" runs on a thread while this one serves; it
  // hands over on the test's socket unless given another name.
  bool HandOverFromThread(const QStringList& documents, std::optional<QString> name = std::nullopt) {
    std::atomic<int> result{-1};
    std::thread second([&] {
      ui::SingleInstance other(name.value_or(socketName));
      result = other.HandOver(documents, 2000) ? 1 : 0;
    });
    SpinUntil([&] { return result >= 0; }, 5000);
    second.join();
    return result == 1;
  }

  // The real program started again in the test's folder with the arguments, handing over
  // on the test's socket, until it ends; false when it did not start or went on.
  bool SecondStartEnds(const QStringList& arguments, QProcess& second) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILMET_INSTANCE_SOCKET"), socketName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(dir.string()));
    second.start(QStringLiteral(QUILMET_PROGRAM), arguments);
    return second.waitForStarted(5000) && SpinUntil([&] { return second.state() == QProcess::NotRunning; }, 20000);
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
  ASSERT_TRUE(SecondStartEnds({QStringLiteral("my survey.dcs")}, second)) << "the second start went on";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);

  ASSERT_TRUE(SpinUntil([] { return Stats1::Count1 == 3; }, 5000));
  EXPECT_EQ(Tools1::FileItem1, data.string());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("my survey.dcs"));
}

// "--" ends the options: a file whose name starts with "-" is handed over and opened.
TEST_F(DesktopIntegration, AFileNamedLikeAnOptionOpensAfterTheEndOfTheOptions) {
  fs::copy_file(fs::path(QUILMET_FIXTURES) / "datafile" / "good.dcs", dir / "-x.dcs");
  MainWindowView window;
  ui::SingleInstance running(socketName);
  ASSERT_TRUE(running.Listen([](const QString& d) { Lifecycle::OpenDocument(d.toStdString()); }));

  QProcess second;
  ASSERT_TRUE(SecondStartEnds({QStringLiteral("--"), QStringLiteral("-x.dcs")}, second)) << "the second start went on";
  EXPECT_EQ(second.exitCode(), 0);
  ASSERT_TRUE(SpinUntil([] { return Stats1::Count1 == 3; }, 5000));
  EXPECT_EQ(Tools1::FileItem1, (dir / "-x.dcs").string());
}

// "--help", "--version" and an unknown option answer on the terminal and end, before any
// window could start: the platform named here does not exist, so a start that reached Qt
// would fail.
TEST(CommandLineAnswers, HelpVersionAndUnknownOptionsAnswerOnTheTerminal) {
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* out;
    const char* err;
  } cases[] = {
      {{QStringLiteral("--help")}, 0, "Usage: quilmet [OPTION]... [FILE]...\n", ""},
      {{QStringLiteral("--version")}, 0, "Quilmet ", ""},
      {{QStringLiteral("-x.dcs")}, 2, "", "quilmet: unrecognized option '-x.dcs'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILMET_PROGRAM), c.arguments);
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.exitCode);
    const QByteArray out = p.readAllStandardOutput(), err = p.readAllStandardError();
    EXPECT_TRUE(out.startsWith(c.out)) << out.toStdString();
    EXPECT_TRUE(err.startsWith(c.err)) << err.toStdString();
    EXPECT_EQ(out.isEmpty(), *c.out == '\0');
  }
}

// A file handed in is read as a Quilmet data file whatever its name: the help and the manual
// page promise that, and send a text file of data to File > Import, which reads it.
TEST_F(DesktopIntegration, AHandedInFileIsReadAsADataFileAsTheHelpAndManualPageSay) {
  QProcess help;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
  help.setProcessEnvironment(env);
  help.start(QStringLiteral(QUILMET_PROGRAM), {QStringLiteral("--help")});
  ASSERT_TRUE(help.waitForFinished(20000));
  std::ifstream manual(fs::path(QUILMET_SOURCE_DIR) / "desktop" / "quilmet.1");
  const std::string page{std::istreambuf_iterator<char>(manual), {}};
  // The manual page's roff, read as words: font changes and line ends fall away.
  const std::string manualWords =
      std::regex_replace(std::regex_replace(page, std::regex(R"(\\f[BIR])"), ""), std::regex(R"(\s+)"), " ");
  const std::string helpWords =
      std::regex_replace(help.readAllStandardOutput().toStdString(), std::regex(R"(\s+)"), " ");
  for (const std::string& text : {helpWords, manualWords}) {
    EXPECT_NE(text.find("as a Quilmet data file (.dcs)"), std::string::npos) << text;
    EXPECT_NE(text.find("A text file of data (tab, comma or other delimited) is read through File > Import"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("or a text file of data"), std::string::npos) << text;
  }

  const fs::path data = dir / "a.dcs", comma = dir / "mtcars.csv";
  fs::copy_file(fs::path(QUILMET_FIXTURES) / "datafile" / "good.dcs", data);
  std::ofstream(comma) << "mpg,cyl\n21,6\n22.8,4\n";
  MainWindowView window;
  Lifecycle::OpenDocument(data.string());
  ASSERT_EQ(Stats1::Count1, 3);
  notices->shown.clear();
  Lifecycle::OpenDocument(comma.string());
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_NE(notices->shown[0].text.find("The file is not a Quilmet data file"), std::string::npos)
      << notices->shown[0].text;
  EXPECT_EQ(Stats1::Count1, 3);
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

TEST_F(DesktopIntegration, AListenerThatHoldsTheNameWithoutAnsweringLeavesTheDocumentsToTheStart) {
  for (Squatter::Kind kind : {Squatter::Silent, Squatter::Dripping}) {
    SCOPED_TRACE(kind == Squatter::Silent ? "silent" : "dripping");
    fs::remove(socketName.toStdString());
    Squatter squatter(socketName.toStdString(), kind);
    ASSERT_TRUE(squatter.Listening());
    std::atomic<int> result{-1};
    std::thread start([&] { result = ui::SingleInstance(socketName).HandOver({QStringLiteral("/tmp/x.dcs")}, 2000); });
    // The hand-over's own limit is two seconds; the wait here is generous for a busy machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (result < 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(result, 0) << "the start waited on past its limit";
    squatter.Stop();
    start.join();
  }
}

// A listener of another user (the peer's credentials are those of its listen call) is
// never handed the documents, even when it answers as the program would.
TEST_F(DesktopIntegration, DocumentsAreNotHandedToAnotherUsersListener) {
  if (::getuid() != 0) GTEST_SKIP() << "taking another user's id needs root";
  const int fd = BoundSocket(socketName.toStdString());
  ASSERT_GE(fd, 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 4) != 0) ::_exit(1);
    for (;;) {
      const int c = ::accept(fd, nullptr, nullptr);
      char buf[4096];
      (void)!::read(c, buf, sizeof buf);
      (void)!::send(c, "ok\n", 3, MSG_NOSIGNAL);
      ::close(c);
    }
  }
  ::close(fd);
  // The other user's listener is up once a connection to it succeeds.
  int probe = -1;
  for (int i = 0; i < 600 && probe < 0; ++i) {
    probe = ConnectedSocket(socketName.toStdString());
    if (probe < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(probe, 0);
  ::close(probe);
  EXPECT_FALSE(ui::SingleInstance(socketName).HandOver({QStringLiteral("/tmp/x.dcs")}, 20000));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

TEST_F(DesktopIntegration, TheRunningProgramCutsOffAMessageThatNeverEnds) {
  ui::SingleInstance running(socketName);
  bool opened = false;
  ASSERT_TRUE(running.Listen([&](const QString&) { opened = true; }));
  const int fd = ConnectedSocket(socketName.toStdString());
  ASSERT_GE(fd, 0);
  // A path line, then a byte now and then, never the empty line that ends the message.
  ASSERT_EQ(::send(fd, "/tmp/x.dcs\n", 11, MSG_NOSIGNAL), 11);
  QElapsedTimer sinceDrip;
  sinceDrip.start();
  const bool cutOff = SpinUntil(
      [&] {
        char c;
        if (::recv(fd, &c, 1, MSG_DONTWAIT) == 0) return true;
        if (sinceDrip.elapsed() > 300) {
          (void)::send(fd, "x", 1, MSG_NOSIGNAL);
          sinceDrip.restart();
        }
        return false;
      },
      60000);
  ::close(fd);
  EXPECT_TRUE(cutOff);
  EXPECT_FALSE(opened);
  // The program still takes a whole message.
  EXPECT_TRUE(HandOverFromThread({QStringLiteral("/tmp/x.dcs")}));
}

// Without a runtime folder the socket lives in a folder of the temporary folder that only
// the user may enter; a folder of that name that is not the user's own is never used.
TEST_F(DesktopIntegration, WithoutARuntimeFolderTheSocketLivesInTheUsersOwnPrivateFolder) {
  const UnsetEnvironment env{"XDG_RUNTIME_DIR", "QUILMET_INSTANCE_SOCKET", "TMPDIR", "WAYLAND_DISPLAY", "DISPLAY"};
  ::setenv("TMPDIR", dir.c_str(), 1);
  const std::string uid = std::to_string(::getuid());
  const fs::path folder = dir / ("quilmet-" + uid);

  const QString name = ui::SingleInstance().ServerName();
  EXPECT_EQ(name.toStdString(), (folder / ("quilmet-" + uid)).string());
  struct stat st {};
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Opened up to others, the user's own folder is made private again.
  fs::permissions(folder, fs::perms::all);
  EXPECT_EQ(ui::SingleInstance().ServerName(), name);
  ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directory(elsewhere);
  const std::vector<std::pair<std::string, std::function<bool()>>> foreign = {
      {"a link to another folder", [&] { fs::create_directory_symlink(elsewhere, folder); return true; }},
      {"a file", [&] { std::ofstream(folder) << "x"; return true; }},
      // Only root can give a folder to another user.
      {"another user's folder",
       [&] { return fs::create_directory(folder) && ::chown(folder.c_str(), 65534, 65534) == 0; }},
  };
  for (const auto& [what, make] : foreign) {
    SCOPED_TRACE(what);
    fs::remove_all(folder);
    if (!make()) continue;
    ui::SingleInstance other;
    EXPECT_TRUE(other.ServerName().isEmpty());
    EXPECT_FALSE(other.Listen([](const QString&) {}));
    EXPECT_FALSE(other.HandOver({QStringLiteral("/tmp/x.dcs")}));
    EXPECT_TRUE(fs::is_empty(elsewhere));
  }
  fs::remove_all(folder);
}

// The socket is named for the user and the screen: a start on another display of the same
// user (a second seat, a VNC or an ssh -X session) finds no program to hand its file to. The
// display's text never reaches the path: the name is as long for any display, within the
// system's limit for a socket's path, and holds only the user's id and hex digits.
TEST_F(DesktopIntegration, TheSocketIsNamedForTheUserAndTheDisplay) {
  const UnsetEnvironment env{"XDG_RUNTIME_DIR", "QUILMET_INSTANCE_SOCKET", "WAYLAND_DISPLAY", "DISPLAY"};
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  const auto on = [](const char* wayland, const char* x) {
    for (const auto& [name, value] : {std::pair{"WAYLAND_DISPLAY", wayland}, std::pair{"DISPLAY", x}}) {
      if (value) ::setenv(name, value, 1);
      else ::unsetenv(name);
    }
  };
  const std::string longText(4000, 'w');
  const std::pair<const char*, const char*> displays[] = {
      {nullptr, ":0"},
      {nullptr, ":1"},
      {nullptr, "localhost:10.0"},
      {"wayland-0", nullptr},
      {"wayland-1", nullptr},
      {"wayland-0", ":0"},
      {"wayland-0", ":1"},
      {"/run/user/0/wayland-0", nullptr},
      {"a", "bc"},
      {"ab", "c"},
      {"../../../etc/x", "/tmp/y\n:0"},
      {longText.c_str(), longText.c_str()},
  };
  const std::regex shape("quilmet-" + std::to_string(::getuid()) + "-[0-9a-f]{16}");
  std::set<std::string> names;
  for (const auto& [wayland, x] : displays) {
    on(wayland, x);
    const std::string name = ui::SingleInstance().ServerName().toStdString();
    SCOPED_TRACE(std::string(wayland ? wayland : "-").substr(0, 40) + " " + std::string(x ? x : "-").substr(0, 40));
    EXPECT_EQ(fs::path(name).parent_path(), dir);
    EXPECT_TRUE(std::regex_match(fs::path(name).filename().string(), shape)) << name;
    EXPECT_LT(name.size(), sizeof(sockaddr_un::sun_path));
    EXPECT_EQ(ui::SingleInstance().ServerName().toStdString(), name);  // the same display, the same name
    names.insert(name);
  }
  EXPECT_EQ(names.size(), std::size(displays));

  // One X server however its display is spelt; another screen of it or another host apart.
  on(nullptr, ":617");
  const QString server617 = ui::SingleInstance().ServerName();
  for (const char* same : {":617.0", "unix:617", "localhost:617", "unix:617.0", "localhost:617.0"}) {
    on(nullptr, same);
    EXPECT_EQ(ui::SingleInstance().ServerName(), server617) << same;
  }
  for (const char* other : {":617.1", "otherhost:617", ":6170", ":61"}) {
    on(nullptr, other);
    EXPECT_NE(ui::SingleInstance().ServerName(), server617) << other;
  }

  // A program on :0; a start on :1 opens its file itself, one on :0 hands it over.
  on(nullptr, ":0");
  ui::SingleInstance running;
  std::vector<QString> opened;
  ASSERT_TRUE(running.Listen([&](const QString& d) { opened.push_back(d); }));
  on(nullptr, ":1");
  EXPECT_FALSE(HandOverFromThread({QStringLiteral("/tmp/a.dcs")}, ui::SingleInstance().ServerName()));
  on(nullptr, ":0");
  EXPECT_TRUE(HandOverFromThread({QStringLiteral("/tmp/b.dcs")}, ui::SingleInstance().ServerName()));
  SpinUntil([&] { return !opened.empty(); }, 2000);
  EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("/tmp/b.dcs")});
}

// A socket's address holds 108 bytes, of which Qt's local sockets take a path of 106: a
// name whose path is longer is no name, so the program runs on its own rather than listen
// on, or hand over to, a path cut to another.
TEST_F(DesktopIntegration, ASocketPathThatDoesNotFitIsRefused) {
  const UnsetEnvironment env{"QUILMET_INSTANCE_SOCKET"};
  const std::size_t room = sizeof(sockaddr_un::sun_path) - 2;
  const auto in = [&](std::size_t bytes) {
    const std::string folder = dir.string() + "/";
    return QString::fromStdString(folder + std::string(bytes - folder.size(), 'n'));
  };
  ui::SingleInstance fits(in(room));
  EXPECT_EQ(fits.ServerName(), in(room));
  EXPECT_TRUE(fits.Listen([](const QString&) {}));

  ::setenv("QUILMET_INSTANCE_SOCKET", in(room + 1).toStdString().c_str(), 1);
  for (const QString& name : {in(room + 1), in(room + 200), QString(300, QLatin1Char('r')), QString()}) {
    SCOPED_TRACE(name.size());
    ui::SingleInstance longer(name);
    EXPECT_TRUE(longer.ServerName().isEmpty());
    EXPECT_FALSE(longer.Listen([](const QString&) {}));
    EXPECT_FALSE(longer.HandOver({QStringLiteral("/tmp/x.dcs")}, 500));
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().string());
  EXPECT_EQ(left, std::vector<std::string>{in(room).toStdString()});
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

#include "ui/SingleInstanceQt.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include "ui/ConnectQt.h"

namespace ui {
namespace {

// The message: one absolute path per line, then an empty line. The answer: "ok\n"
// when the documents were taken, "busy\n" when the sender should open them itself.
constexpr qint64 MaxMessage = 1 << 20;
// A later start that has not sent its whole message by then is cut off, so a connection
// that never ends cannot hold a socket open for ever.
constexpr int MessageTimeLimitMs = 5000;

// Whether the program at the other end of a connected local socket runs as this user:
// documents are handed only to the user's own program, and taken only from it.
bool PeerIsThisUser(qintptr fd) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  if (fd < 0 || ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
}

// Without a runtime folder the socket lives in "quilmet-<user id>" in the temporary folder,
// made private to the user. Another user may have put something there first: the folder is
// used only when it is a real folder (not a link) that this user owns; empty otherwise.
QString PrivateFolder() {
  const QByteArray dir = QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("quilmet-%1").arg(::getuid())));
  if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
  if ((st.st_mode & 077) != 0 && ::chmod(dir.constData(), 0700) != 0) return {};
  return QFile::decodeName(dir);
}

// The screen the program shows on: the Wayland and X displays the session names (a second
// seat, a VNC or an ssh -X session names others), as a short run of hex digits, so no text
// of theirs can steer the socket's path or stretch it past the system's limit. Empty where
// no display is named.
// An X display named in any of its spellings as the one server it reaches: ":617", ":617.0",
// "unix:617" and "localhost:617" are display 617 of this machine on its first screen. Another
// screen (":617.1") or another host stays apart; a text that is no display name is kept whole.
QByteArray XServerOf(const QByteArray& display) {
  const qsizetype colon = display.lastIndexOf(':');
  if (colon < 0) return display;
  QByteArray host = display.left(colon), number = display.mid(colon + 1);
  if (number.endsWith(".0")) number.chop(2);
  if (host == "unix" || host == "localhost") host.clear();
  return host + ':' + number;
}

QString DisplayTag() {
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY"), x = XServerOf(qgetenv("DISPLAY"));
  if (wayland.isEmpty() && x.isEmpty()) return {};
  const QByteArray digest = QCryptographicHash::hash(wayland + '\0' + x, QCryptographicHash::Sha256);
  return QStringLiteral("-") + QString::fromLatin1(digest.left(8).toHex());
}

QString DefaultName() {
  const QByteArray env = qgetenv("QUILMET_INSTANCE_SOCKET");
  QString name =
      env.isEmpty() ? QStringLiteral("quilmet-%1").arg(::getuid()) + DisplayTag() : QString::fromLocal8Bit(env);
  if (QDir::isAbsolutePath(name)) return name;
  // The runtime folder is private to the user.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
    return QDir(QString::fromLocal8Bit(runtime)).filePath(name);
  const QString folder = PrivateFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// A socket's address holds sizeof(sockaddr_un::sun_path) bytes, and Qt's local sockets take
// a path of two bytes less; a longer one is no name at all, never a path cut to another. A
// relative name lies in the temporary folder, as the local socket classes put it.
QString FittingName(const QString& name) {
  if (name.isEmpty()) return {};
  const QString path = QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name);
  return static_cast<std::size_t>(QFile::encodeName(path).size()) + 2 <= sizeof(sockaddr_un::sun_path) ? name : QString();
}

// What is left of the hand-over's time, for one wait.
int Remaining(const QDeadlineTimer& deadline) { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); }

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(FittingName(name.isEmpty() ? DefaultName() : name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const QStringList& documents, int timeoutMs) const {
  if (documents.isEmpty() || name_.isEmpty()) return false;
  // One limit for the whole exchange: a listener that answers slowly, byte by byte, or
  // not at all leaves this start to open its documents itself.
  const QDeadlineTimer deadline(std::max(timeoutMs, 0));
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(Remaining(deadline))) return false;
  if (!PeerIsThisUser(socket.socketDescriptor())) return false;
  QByteArray message;
  for (const QString& d : documents) {
    QString path = QFileInfo(d).absoluteFilePath();
    path.replace(QLatin1Char('\n'), QLatin1Char(' '));  // a line break cannot stand in a path line
    message += path.toUtf8() + '\n';
  }
  message += '\n';
  if (message.size() > MaxMessage) return false;
  socket.write(message);
  while (socket.bytesToWrite() > 0)
    if (deadline.hasExpired() || !socket.waitForBytesWritten(Remaining(deadline))) return false;
  QByteArray answer;
  while (!answer.contains('\n')) {
    if (deadline.hasExpired() || answer.size() > 16 || !socket.waitForReadyRead(Remaining(deadline))) return false;
    answer += socket.read(16);
  }
  return answer.startsWith("ok\n");
}

bool SingleInstance::Listen(std::function<void(const QString&)> open) {
  open_ = std::move(open);
  if (name_.isEmpty()) return false;
  // A program that answers on the name is running: this start keeps to itself. Otherwise
  // a socket file there is a crashed program's left-over. (Listening with access options
  // would silently take the name over, so the question is asked first.)
  {
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) return false;
  }
  QLocalServer::removeServer(name_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) return false;
  Connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
  return true;
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    LaterQuietly(MessageTimeLimitMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    auto buffer = std::make_shared<QByteArray>();
    QPointer<QLocalSocket> guard(socket);
    ui::Connect(socket, &QLocalSocket::readyRead, this, [this, guard, buffer] {
      if (!guard) return;
      *buffer += guard->readAll();
      if (buffer->size() > MaxMessage) {
        guard->abort();
        return;
      }
      if (!buffer->endsWith("\n\n") && *buffer != "\n") return;
      // While a modal window waits for the user a load cannot start; the sender opens
      // its documents itself.
      if (QApplication::activeModalWidget()) {
        guard->write("busy\n");
        guard->flush();
        guard->disconnectFromServer();
        return;
      }
      QStringList documents;
      for (const QByteArray& line : buffer->split('\n'))
        if (!line.isEmpty()) documents << QString::fromUtf8(line);
      guard->write("ok\n");
      guard->flush();
      guard->disconnectFromServer();
      OpenWhenFree(documents);
    });
  }
}

void SingleInstance::OpenWhenFree(const QStringList& documents, int delayMs) {
  // Opened from the event loop, after the answer has gone: a load may ask questions. A
  // modal window that came up meanwhile (a run's progress notice, a question) is waited
  // for: no load starts in the middle of another command.
  Later(delayMs, this, [this, documents] {
    if (QApplication::activeModalWidget()) return OpenWhenFree(documents, 200);
    for (const QString& d : documents)
      if (open_) open_(d);
  });
}

}  // namespace ui

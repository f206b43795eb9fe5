#include "ui/SingleInstanceQt.h"

#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace ui {
namespace {

// The message: one absolute path per line, then an empty line. The answer: "ok\n"
// when the documents were taken, "busy\n" when the sender should open them itself.
constexpr qint64 MaxMessage = 1 << 20;

QString DefaultName() {
  const QByteArray env = qgetenv("QUILMET_INSTANCE_SOCKET");
  QString name = env.isEmpty() ? QStringLiteral("quilmet-%1").arg(getuid()) : QString::fromLocal8Bit(env);
  if (QDir::isAbsolutePath(name)) return name;
  // The runtime folder is private to the user; without one Qt puts the socket in the
  // temporary folder, where Listen() limits it to the user.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
    return QDir(QString::fromLocal8Bit(runtime)).filePath(name);
  return name;
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(name.isEmpty() ? DefaultName() : std::move(name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const QStringList& documents, int timeoutMs) const {
  if (documents.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray message;
  for (const QString& d : documents) {
    QString path = QFileInfo(d).absoluteFilePath();
    path.replace(QLatin1Char('\n'), QLatin1Char(' '));  // a line break cannot stand in a path line
    message += path.toUtf8() + '\n';
  }
  message += '\n';
  if (message.size() > MaxMessage) return false;
  socket.write(message);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  QByteArray answer;
  while (!answer.contains('\n')) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    answer += socket.readAll();
  }
  return answer.startsWith("ok\n");
}

bool SingleInstance::Listen(std::function<void(const QString&)> open) {
  open_ = std::move(open);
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
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
  return true;
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    QPointer<QLocalSocket> guard(socket);
    connect(socket, &QLocalSocket::readyRead, this, [this, guard, buffer] {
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
      // Opened from the event loop, after the answer has gone: a load may ask questions.
      QTimer::singleShot(0, this, [this, documents] {
        for (const QString& d : documents)
          if (open_) open_(d);
      });
    });
  }
}

}  // namespace ui

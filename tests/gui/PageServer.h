/*
 * Answers HTTP requests on the loopback address from a table of canned replies. A test stores
 * whole raw replies in the table, which Http can build, and gives the client an address from Url.
 * Replies are sent from Qt signal handlers, so the event loop must run while a client waits.
 */
#pragma once
// A small web server of a test on 127.0.0.1: each path answers as its table says; "/silent"
// never answers.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>

namespace testsupport {

class PageServer : public QObject {
 public:
  std::map<QString, QByteArray> pages;
  PageServer() {
    // With no port given the system picks a free one, which Url reads back.
    server.listen(QHostAddress::LocalHost);
    connect(&server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          const QByteArray request = s->readAll();
          const QString path = QString::fromLatin1(request.split(' ').value(1));
          if (path == QLatin1String("/silent")) return;
          // A path missing from the table gets no bytes: operator[] adds an empty entry and the
          // connection just closes.
          s->write(pages[path]);
          s->disconnectFromHost();
        });
      }
    });
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(server.serverPort()) + path;
  }
  QTcpServer server;
};

inline QByteArray Http(int status, const QByteArray& body) {
  return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/html\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace testsupport

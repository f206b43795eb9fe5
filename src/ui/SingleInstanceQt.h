#pragma once
// One running program per user and screen for documents opened from the desktop.
//
// The first start listens on a local socket named for the user and the display it shows
// on; a later start on the same display that was handed documents sends their absolute
// paths to it and ends, and the running program opens them in order and comes to the
// front. A start on another display of the same user (a second seat, a VNC or an ssh -X
// session) finds no program there and runs on its own. When no program
// answers, or the running one is busy (a modal window is up), or it does not
// answer in time, the later start opens the documents itself.
//
// The socket lives in the user's runtime folder when the system has one, otherwise
// in a folder of the temporary folder that only the user may enter (a folder of that
// name that is not the user's own is never used). Documents go only to a program of
// the same user and are taken only from one (the peer's user id is checked on every
// connection); the whole hand-over has one time limit, and the running program cuts
// off a later start whose message does not end within a few seconds. A socket left
// by a program that crashed is removed before listening, so it never blocks a start.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

namespace ui {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // name: the socket's name; empty takes the default, "quilmet-<user id>-<display>" (the
  // display as 16 hex digits of a hash of WAYLAND_DISPLAY and DISPLAY; "quilmet-<user id>"
  // where neither is set), or the environment variable QUILMET_INSTANCE_SOCKET where it is set.
  explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Hands the documents to a running program; true when it took them (this start
  // should then end). Paths are made absolute against the current folder first.
  bool HandOver(const QStringList& documents, int timeoutMs = 3000) const;

  // Listens for later starts. Each document received is passed to open, later, from
  // the event loop (which also brings the window to the front). Returns false when the socket could not be set up (the program
  // then simply runs on its own).
  bool Listen(std::function<void(const QString& document)> open);

  // The full name of the socket in use; empty when there is no private place for one or
  // its path does not fit in a socket address (HandOver and Listen then do nothing).
  QString ServerName() const { return name_; }

 private:
  void Accept();
  void OpenWhenFree(const QStringList& documents, int delayMs = 0);

  QString name_;
  QLocalServer* server_ = nullptr;
  std::function<void(const QString&)> open_;
};

}  // namespace ui

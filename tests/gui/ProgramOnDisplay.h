#pragma once
// For the tests that work a program of the window's from outside on a display server of
// their own: the program run there as a user's session would start it, and what it said.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <filesystem>
#include <string>

namespace testsupport {

struct ProgramRun {
  bool ended = false;  // within its time, else killed
  bool normalExit = false;
  int code = -1;
  std::string out;  // its standard output and error, merged
};

// Runs `program FOLDER/files` on `display` with the xcb platform, its home, settings and
// runtime folder under `folder` and without the desktop's session bus, for at most `ms`.
inline ProgramRun RunOnDisplay(const std::string& display, const std::filesystem::path& folder, const QString& program,
                               int ms) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("HOME"), QString::fromStdString(folder.string()));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((folder / "runtime").string()));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, {QString::fromStdString((folder / "files").string())});
  ProgramRun run;
  if (!process.waitForStarted(10000)) {
    run.out = "did not start";
    return run;
  }
  run.ended = process.waitForFinished(ms);
  if (!run.ended) {
    process.kill();
    process.waitForFinished();
  }
  run.out = process.readAll().toStdString();
  run.normalExit = process.exitStatus() == QProcess::NormalExit;
  run.code = process.exitCode();
  return run;
}

}  // namespace testsupport

#pragma once
// The screens of the offscreen platform the gui tests run on: a desktop's 1920 x 1200, on
// which the windows open at their design sizes, and beside it two smaller screens, found by
// their names, for the tests of a window that must fit the room a screen gives it.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

namespace testsupport {

struct TestScreen {
  const char* name;
  int x, width, height;
};
inline constexpr TestScreen kTestScreens[] = {
    {"Desktop", 0, 1920, 1200}, {"Screen1600x1000", 1920, 1600, 1000}, {"Screen1366x768", 3520, 1366, 768}};

// Writes the screens into `folder` and returns the offscreen platform's name with them.
inline QByteArray OffscreenWithTestScreens(const QString& folder) {
  const QString path = folder + QStringLiteral("/screens.json");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return "offscreen";
  QByteArray json = "{\"screens\":[";
  for (const TestScreen& s : kTestScreens)
    json += (json.endsWith('[') ? "" : ",") + QStringLiteral("{\"name\":\"%1\",\"x\":%2,\"y\":0,\"width\":%3,\"height\":%4}")
                                                  .arg(QLatin1String(s.name))
                                                  .arg(s.x)
                                                  .arg(s.width)
                                                  .arg(s.height)
                                                  .toUtf8();
  f.write(json + "]}");
  return "offscreen:configfile=" + path.toUtf8();
}

// The screen of that name, or null on a platform without it.
inline QScreen* TestScreenNamed(const char* name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == QLatin1String(name)) return s;
  return nullptr;
}

}  // namespace testsupport

#pragma once
// The dark palette the window tests grab their second screenshot in, and the grab of a
// window in both appearances.
#include <optional>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "ui/Appearance.h"

namespace testsupport {

inline QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, r, QColor(120, 120, 120));
  return dark;
}

// Runs check(false) in the light palette, then check(true) in the dark one, and gives the
// light palette and the system's appearance back.
template <class Check>
void InLightAndDark(Check&& check) {
  check(false);
  const QPalette light = QApplication::palette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(DarkPalette());
  QApplication::processEvents();
  check(true);
  ui::ForceDarkMode(std::nullopt);
  QApplication::setPalette(light);
  QApplication::processEvents();
}

// Saves w as stem + "-light.png", then in the dark palette as stem + "-dark.png", and
// gives the light palette back.
inline void GrabLightAndDark(QWidget& w, const QString& stem) {
  QApplication::processEvents();
  w.grab().save(stem + QStringLiteral("-light.png"));
  const QPalette light = QApplication::palette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(DarkPalette());
  QApplication::processEvents();
  w.grab().save(stem + QStringLiteral("-dark.png"));
  ui::ForceDarkMode(false);
  QApplication::setPalette(light);
  QApplication::processEvents();
}

}  // namespace testsupport

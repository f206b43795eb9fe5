#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing,
# then configures and builds Quilmet in ./build (with GCC, the system compiler).
# fonts-noto-core makes Noto Sans the interface font and fonts-noto-mono Noto Sans Mono the
# fixed-width font, as on a Debian desktop, so the window tests run with them; clang builds
# the fuzz targets and CI's sanitizer build; appstream and man-db check the installed
# software-centre description and manual page; xvfb and xdotool run the window on a display
# server of its own and type into it, as a user does; twm is the window manager that gives
# the keyboard to the window under the pointer, under which a test runs the window too;
# libxcb1-dev lets the program ask the size of another program's clipboard before Qt
# fetches it, and xclip holds such a clipboard for the tests; dbus-daemon, dbus-bin and
# at-spi2-core give a test a D-Bus session with the accessibility bus, where a screen
# reader reads the window.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev googletest
          libbenchmark-dev poppler-utils desktop-file-utils shared-mime-info
          libxml2-utils appstream man-db fonts-noto-core fonts-noto-mono clang xvfb xdotool twm
          libxcb1-dev xclip dbus-daemon dbus-bin at-spi2-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"

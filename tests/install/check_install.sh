#!/usr/bin/env bash
# Installs the built program into a temporary folder (DESTDIR) and checks what a desktop
# needs of it: the files in their places, a valid menu entry, MIME package, software-centre
# description and manual page, and the installed program running, taking a sample data file
# handed to a second start.
# Usage: check_install.sh <build folder>
set -euo pipefail
build=$1
root=$(mktemp -d)
# A socket's path holds at most 107 bytes: where the temporary folder is longer than that
# leaves room for, the program's socket goes to a short folder of its own in /tmp.
sockets=$root
[ ${#root} -le 80 ] || sockets=$(mktemp -d /tmp/quilmet-install.XXXXXX)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$root" "$sockets"; }
trap cleanup EXIT

DESTDIR="$root" cmake --install "$build" --prefix /opt/quilmet >/dev/null
p="$root/opt/quilmet"
for f in bin/quilmet \
         share/applications/quilmet.desktop \
         share/mime/packages/quilmet.xml \
         share/icons/hicolor/48x48/apps/quilmet.png \
         share/icons/hicolor/256x256/apps/quilmet.png \
         share/icons/hicolor/scalable/apps/quilmet.svg \
         share/icons/hicolor/48x48/mimetypes/application-x-quilmet-data.png \
         share/quilmet/resources/samples/CityMgr.dcs \
         share/metainfo/com.quilmet.Quilmet.metainfo.xml \
         share/man/man1/quilmet.1; do
  [ -f "$p/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -x "$p/bin/quilmet" ] || { echo "the program is not executable"; exit 1; }
[ ! -e "$p/share/quilmet/resources/pictures" ] || { echo "pictures are built into the program, not installed"; exit 1; }
desktop-file-validate "$p/share/applications/quilmet.desktop"
xmllint --noout "$p/share/mime/packages/quilmet.xml"
appstreamcli validate --no-net "$p/share/metainfo/com.quilmet.Quilmet.metainfo.xml"
# The manual page reads without a warning from the formatter.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$p/share/man/man1/quilmet.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "the manual page has faults: $warnings"; exit 1; }

# The installed program runs; a second start hands it a sample data file and ends.
export QT_QPA_PLATFORM=offscreen QUILMET_INSTANCE_SOCKET="$sockets/instance"
"$p/bin/quilmet" &
pid=$!
for _ in $(seq 100); do [ -S "$sockets/instance" ] && break; sleep 0.1; done
[ -S "$sockets/instance" ] || { echo "the installed program did not start"; exit 1; }
timeout 30 "$p/bin/quilmet" "$p/share/quilmet/resources/samples/CityMgr.dcs" ||
  { echo "the second start did not hand its file over"; exit 1; }
kill -0 "$pid" || { echo "the installed program ended"; exit 1; }
echo "installed and running"

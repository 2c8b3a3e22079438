#!/usr/bin/env bash
# Builds the Debian package and checks its file list.
set -euo pipefail
build=$1
cd "$build"
cpack -G DEB >/dev/null
deb=$(ls -t pemmy_*.deb | head -n 1)
list=$(dpkg-deb -c "$deb")
for f in ./usr/bin/pemmy ./usr/share/pemmy/settings.json ./usr/share/pemmy/assets/shell/ \
         ./usr/share/pemmy/assets/Welcome/ ./usr/share/pemmy/assets/Step2/level6.lib \
         ./usr/share/applications/pemmy.desktop ./usr/share/icons/hicolor/scalable/apps/pemmy.svg \
         ./usr/share/icons/hicolor/64x64/apps/pemmy.png ./usr/share/icons/hicolor/128x128/apps/pemmy.png; do
  grep -q " $f" <<<"$list" || { echo "$deb lacks $f"; echo "$list"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 fonts-dejavu-core; do
  grep -q "$p" <<<"$depends" || { echo "$deb does not declare $p: $depends"; exit 1; }
done
echo "$deb holds its files"

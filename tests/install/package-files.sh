#!/usr/bin/env bash
# Builds the Debian package and checks its file list, its fields, its hardening, its software-centre
# entry (rating, screenshots), what it tells parents and, where lintian is installed, that lintian
# finds no error or warning in it.
#   tests/install/package-files.sh BUILD SOURCE
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Packaged in a folder of its own: a second run at the same time stages and packs in its own too.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/pemmy_*.deb)
list=$(dpkg-deb -c "$deb")
for f in ./usr/games/pemmy ./usr/lib/games/pemmy/pemmy-window.so ./usr/share/games/pemmy/settings.json ./usr/share/games/pemmy/assets/shell/ \
         ./usr/share/games/pemmy/screenshots/title.png \
         ./usr/share/games/pemmy/assets/Welcome/ ./usr/share/games/pemmy/assets/Step2/level6.lib \
         ./usr/share/applications/pemmy.desktop ./usr/share/icons/hicolor/scalable/apps/pemmy.svg \
         ./usr/share/icons/hicolor/64x64/apps/pemmy.png ./usr/share/icons/hicolor/128x128/apps/pemmy.png \
         ./usr/share/man/man6/pemmy.6.gz ./usr/share/metainfo/org.example.pemmy.metainfo.xml \
         ./usr/share/doc/pemmy/copyright ./usr/share/doc/pemmy/changelog.gz; do
  grep -q " $f\$" <<<"$list" || { echo "$deb lacks $f"; echo "$list" | grep -v assets/; exit 1; }
done
# The game's files lie apart from where a player's progress is kept (~/.local/share/pemmy).
if grep -q ' \./usr/share/pemmy/' <<<"$list"; then echo "$deb installs files into /usr/share/pemmy"; exit 1; fi
depends=$(dpkg-deb -f "$deb" Depends)
# The libraries with the versions the program and its module were linked against, and the font it
# reads by path.
for p in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0; do
  grep -Eq "(^|, )$p \(>= [0-9]" <<<"$depends" || { echo "$deb does not declare $p with a version: $depends"; exit 1; }
done
grep -Eq "(^|, )fonts-dejavu-core(,|$)" <<<"$depends" || { echo "$deb does not declare the font: $depends"; exit 1; }
# The launcher a link goes through to the web browser.
[ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || { echo "$deb does not recommend xdg-utils"; exit 1; }
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' <<<"$maintainer" || { echo "the maintainer has no address: $maintainer"; exit 1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "not in the games section"; exit 1; }
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || { echo "no extended description"; exit 1; }
dpkg-deb -x "$deb" "$work"
grep -q "All rights reserved by the Pemmy authors" "$work/usr/share/doc/pemmy/copyright" ||
  { echo "the copyright file does not state the terms"; exit 1; }
for part in DejaVu espeak-ng sox CLI11 nlohmann-json; do
  grep -q "$part" "$work/usr/share/doc/pemmy/copyright" || { echo "the copyright file does not name $part"; exit 1; }
done
# The parts compiled into the program come with their notices and licences' texts, which binary
# copies must carry.
for terms in "^License: BSD-3-clause$" "Redistributions in binary form must reproduce the above copyright" \
             "^License: Expat$" "The above copyright notice and this permission notice shall be included in all" \
             "University of Cincinnati" "Niels Lohmann"; do
  grep -q "$terms" "$work/usr/share/doc/pemmy/copyright" || { echo "the copyright file lacks \"$terms\""; exit 1; }
done
# Built as a distribution builds: position-independent, its relocations read-only after every symbol
# is bound at start, a stack protector, and the C library's checked calls in place of the plain ones
# (the program's: a call is checked only where the compiler knows the buffer's size, and clang's
# module has no such call).
for binary in usr/games/pemmy usr/lib/games/pemmy/pemmy-window.so; do
  elf=$work/$binary
  # (Read whole before they are searched: a search that stops at the first match would cut the pipe.)
  segments=$(readelf -lW "$elf") dynamic=$(readelf -dW "$elf") symbols=$(readelf --dyn-syms -W "$elf")
  grep -q GNU_RELRO <<<"$segments" || { echo "$binary has no read-only relocations"; exit 1; }
  grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || { echo "$binary binds its symbols lazily"; exit 1; }
  grep -q ' __stack_chk_fail@' <<<"$symbols" || { echo "$binary has no stack protector"; exit 1; }
  if [ "$binary" = usr/games/pemmy ]; then
    grep -Eq ' __[a-z]+_chk@' <<<"$symbols" || { echo "the program calls no fortified function"; exit 1; }
    grep -q '(FLAGS_1).*PIE' <<<"$dynamic" || { echo "the program is not position-independent"; exit 1; }
  fi
done
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { grep -v "running with root privileges" "$work/lintian.log"; echo "lintian finds faults in $deb"; exit 1; }
else
  echo "lintian is not installed: the package's policy checks are skipped"
fi
metainfo=$work/usr/share/metainfo/org.example.pemmy.metainfo.xml
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; echo "the AppStream metadata is not valid"; exit 1; }
fi
# The rating says what the game has: a spin wheel turned with coins, and stand-in adverts; nothing
# bought with money, no chat.
rating=$(sed -n '/<content_rating type="oars-1.1">/,/<\/content_rating>/p' "$metainfo")
for attribute in money-gambling money-advertising; do
  grep -q "id=\"$attribute\">mild<" <<<"$rating" || { echo "the rating does not declare $attribute: $rating"; exit 1; }
done
if grep -E 'id="(money-purchasing|social-chat|social-audio|social-contacts|social-info|social-location)">[a-z]+<' <<<"$rating" | grep -qv '>none<'; then
  echo "the rating declares what the game does not have: $rating"; exit 1
fi
# Each screenshot the entry names is one the package installs, as a picture of the named size.
mapfile -t shots < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">[^<]*/\([^/<]*\)</image>.*|\3 \1 \2|p' "$metainfo")
[ ${#shots[@]} -ge 3 ] || { echo "the entry names ${#shots[@]} screenshots"; exit 1; }
for shot in "${shots[@]}"; do
  read -r name width height <<<"$shot"
  file=$work/usr/share/games/pemmy/screenshots/$name
  [ -f "$file" ] || { echo "the package does not install the screenshot $name"; exit 1; }
  [ "$(od -An -tx1 -j12 -N12 "$file" | tr -d ' \n')" = "$(printf '49484452%08x%08x' "$width" "$height")" ] ||
    { echo "the screenshot $name is not a ${width}x${height} picture"; exit 1; }
done
# The packaged menu entry starts the installed program.
grep -qx 'Exec=/usr/games/pemmy' "$work/usr/share/applications/pemmy.desktop" ||
  { echo "the menu entry does not start /usr/games/pemmy: $(grep Exec "$work/usr/share/applications/pemmy.desktop")"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/usr/share/applications/pemmy.desktop" || { echo "the packaged menu entry fails its checks"; exit 1; }
fi
# The manual page and the README tell parents where the progress and the window's state are kept.
zcat "$work/usr/share/man/man6/pemmy.6.gz" >"$work/pemmy.6"
for text in "$work/pemmy.6" "$source/README.md"; do
  for folder in 'XDG_DATA_HOME/pemmy' '~/.local/share/pemmy' 'XDG_STATE_HOME/pemmy' '~/.local/state/pemmy' /usr/games/pemmy; do
    grep -qF "$folder" "$text" || { echo "$(basename "$text") does not name $folder"; exit 1; }
  done
done
# Every apt-get line of the README runs as root the one way: through sudo where there is one.
if grep -n 'apt-get \(install\|remove\)' "$source/README.md" | grep -v '\$(command -v sudo) apt-get'; then
  echo "the README runs apt-get as root in another way"; exit 1
fi
grep -q '^\.SH FOR PARENTS' "$work/pemmy.6" || { echo "the manual page has no section for parents"; exit 1; }
grep -q '^## For grown-ups' "$source/README.md" || { echo "the README has no section for grown-ups"; exit 1; }
echo "$deb holds its files and passes the checks"

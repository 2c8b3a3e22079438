#!/usr/bin/env bash
# Runs a command on a virtual display of its own, a 1024x768 screen with no window manager, and ends
# with the command's status. The server picks a free display number itself as it starts: a number
# looked for beforehand (as xvfb-run -a does) can be taken by a second run starting at the same
# moment, and the two would share one server, which the first to end takes away from the other.
#   tests/support/virtual-display.sh COMMAND [ARG...]
set -uo pipefail
command -v Xvfb >/dev/null || { echo "virtual-display: Xvfb is not installed" >&2; exit 127; }
dir=$(mktemp -d)
server=""
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -rf "$dir"' EXIT
# The server writes its display's number once it takes connections. It does not reset when its last
# client goes: one resetting between two windows of a test refuses the second while it does.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
for _ in $(seq 300); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
number=$(tr -dc 0-9 <"$dir/display")
if [ -z "$number" ]; then
  echo "virtual-display: the virtual display did not start within 30 s:" >&2
  cat "$dir/log" >&2
  exit 1
fi
status=0
env -u XAUTHORITY DISPLAY=":$number" "$@" || status=$?
exit $status

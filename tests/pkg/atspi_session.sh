#!/bin/bash
# Runs inside a private session bus (dbus-run-session): starts a virtual X display that Xvfb
# numbers itself, so that runs at the same time never share one, then the client with its
# accessibility bridge on, and writes what the reader script (atspi_read.py: the Connect
# dialog; atspi_events.py: what the output pane says arrived) reads into TMP_DIR/read.out. The
# client is given the file that the reader makes once it listens.
# Usage: atspi_session.sh CLIENT TMP_DIR READER
set -euo pipefail
client="$1"
tmp="$2"
reader="$3"
xvfb=""
app=""
cleanup() {
    # Either may have ended already; the script's result is what it read.
    if [[ -n "$app" ]]; then kill "$app" 2>/dev/null || true; fi
    if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for ((i = 0; i < 100; i++)); do
    [[ -s "$tmp/display" ]] && break
    sleep 0.1
done
[[ -s "$tmp/display" ]] || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$tmp/display")"

mkdir -p "$tmp/data"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    XDG_DATA_HOME="$tmp/data" "$client" "$tmp/listening" >"$tmp/client.log" 2>&1 &
app=$!
rc=0
/usr/bin/python3 "$(dirname "$0")/$reader" 30 "$tmp/read.out" "$tmp/listening" || rc=$?
if [[ "$rc" != 0 ]]; then
    cat "$tmp/client.log" >&2
fi
exit "$rc"

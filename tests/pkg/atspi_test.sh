#!/bin/bash
# A screen reader's view of the client: it runs on a virtual X display with a session bus of its
# own, and over AT-SPI, the desktop's accessibility bus, the Connect To Server dialog's fields
# and buttons are read by the names they announce, and a channel's output pane tells of the
# lines that arrive (without their formatting codes) and of the oldest it drops.
# Usage: atspi_test.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
require_tool Xvfb dbus-run-session /usr/bin/python3 /usr/libexec/at-spi-bus-launcher
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    [[ "${CI:-}" == "true" ]] && fail "the AT-SPI bindings (gir1.2-atspi-2.0, python3-gi) are missing"
    echo "SKIP: the AT-SPI bindings are missing" >&2
    exit 77
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The accessibility bus puts its socket under XDG_RUNTIME_DIR, or else the home folder: both
# are the run's own, so that runs at the same time never meet on one bus.
mkdir -m 0700 "$tmp/runtime" "$tmp/home"
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home"
# Runs one client with one reader in a session of its own: CLIENT READER NAME.
session() {
    mkdir -p "$tmp/$3"
    local rc=0
    dbus-run-session -- "$here/atspi_session.sh" "$1" "$tmp/$3" "$2" \
        >"$tmp/$3/session.log" 2>&1 || rc=$?
    [[ "$rc" == 0 ]] || fail "reading over AT-SPI ($3) failed ($rc): $(cat "$tmp/$3/session.log")"
}

session "$build/tests/tolmaven_connect_dialog" atspi_read.py dialog
expected="button: OK
button: Cancel
text: Server
text: Port
text: Your Nickname
text: Join Channel"
[[ "$(cat "$tmp/dialog/read.out")" == "$expected" ]] || fail "read over AT-SPI:
$(cat "$tmp/dialog/read.out")"

# The first line arrives in an empty pane; the pane drops its first lines once it is full.
session "$build/tests/tolmaven_output_pane" atspi_events.py pane
expected="insert 0 'alice: line 0\r\n'
delete 0 'alice: line 0\r\n'"
events="$(cat "$tmp/pane/read.out")"
[[ "$events" == "$expected" ]] || fail "the output pane told over AT-SPI:
$events"
echo "atspi: ok"

#!/bin/bash
# A screen reader's view of the Connect To Server dialog: the client runs on a virtual X display
# with a session bus of its own, and the dialog's fields and buttons are read over AT-SPI, the
# desktop's accessibility bus, by the names they announce.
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
rc=0
dbus-run-session -- "$here/atspi_session.sh" "$build/tests/tolmaven_connect_dialog" "$tmp" \
    >"$tmp/session.log" 2>&1 || rc=$?
[[ "$rc" == 0 ]] || fail "reading over AT-SPI failed ($rc): $(cat "$tmp/session.log")"
expected="button: OK
button: Cancel
text: Server
text: Port
text: Your Nickname
text: Join Channel"
[[ "$(cat "$tmp/read.out")" == "$expected" ]] || fail "read over AT-SPI:
$(cat "$tmp/read.out")"
echo "atspi: ok"

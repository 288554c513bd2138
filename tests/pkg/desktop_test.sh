#!/bin/bash
# The client under a window manager (openbox on a virtual X display): a line in a channel that
# names the user's nickname asks the desktop for attention while the main window is not the
# active one (the window manager then marks it as demanding attention); a line that does not
# name it asks nothing. A message box's caption shows whole in the title bar that the window
# manager draws.
# Usage: desktop_test.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$1"
require_tool Xvfb openbox xprop

tmp="$(mktemp -d)"
xvfb=""
wm=""
app=""
cleanup() {
    exec 7>&- 2>/dev/null || true
    for pid in "$app" "$wm" "$xvfb"; do
        if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -m 0700 "$tmp/runtime" "$tmp/home"
export XDG_RUNTIME_DIR="$tmp/runtime" HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" \
    XDG_CONFIG_HOME="$tmp/home/config"

# Xvfb numbers its display itself, so that runs at the same time never share one.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for ((i = 0; i < 100; i++)); do
    [[ -s "$tmp/display" ]] && break
    sleep 0.1
done
[[ -s "$tmp/display" ]] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n 1 "$tmp/display")"
openbox >"$tmp/openbox.log" 2>&1 &
wm=$!
# The window manager is up once it names itself on the root window.
for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
    fail "openbox did not start: $(cat "$tmp/openbox.log")"

mkfifo "$tmp/input"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$build/tests/tolmaven_desktop" <"$tmp/input" \
    >"$tmp/client.out" 2>"$tmp/client.log" &
app=$!
exec 7>"$tmp/input"

# Waits until the client has written its Nth "done" line; its window id.
arrived() {
    for ((i = 0; i < 100; i++)); do
        if [[ "$(grep -c '^done ' "$tmp/client.out" || true)" -ge "$1" ]]; then
            awk '/^done /{id=$2} END{print id}' "$tmp/client.out"
            return 0
        fi
        sleep 0.1
    done
    fail "the client did not take line $1: $(cat "$tmp/client.log")"
}
# The window manager's state of the window, once it has had a moment to act.
state() {
    sleep 0.3
    xprop -id "$1" _NET_WM_STATE
}
# The window manager's state of the window once it holds the word, or after ten seconds.
state_with() {
    local out i
    for ((i = 0; i < 200; i++)); do
        out="$(xprop -id "$1" _NET_WM_STATE)"
        [[ "$out" == *"$2"* ]] && break
        sleep 0.05
    done
    echo "$out"
}

for ((i = 0; i < 100; i++)); do
    grep -q '^ready' "$tmp/client.out" 2>/dev/null && break
    sleep 0.1
done
grep -q '^ready' "$tmp/client.out" || fail "the client did not start: $(cat "$tmp/client.log")"

echo plain >&7
id="$(arrived 1)"
out="$(state "$id")"
[[ "$out" == "_NET_WM_STATE(ATOM) ="* ]] || fail "the window manager keeps no state of the window: $out"
[[ "$out" != *_NET_WM_STATE_DEMANDS_ATTENTION* ]] || fail "a plain line asked for attention: $out"
echo named >&7
arrived 2 >/dev/null
out="$(state_with "$id" _NET_WM_STATE_DEMANDS_ATTENTION)"
[[ "$out" == *_NET_WM_STATE_DEMANDS_ATTENTION* ]] ||
    fail "a line naming the nickname did not ask for attention: $out"
echo box >&7
# The client tries for up to ten seconds before it calls the caption cut.
for ((i = 0; i < 250; i++)); do
    grep -q '^caption ' "$tmp/client.out" && break
    sleep 0.1
done
caption="$(grep '^caption ' "$tmp/client.out" || true)"
[[ "$caption" == "caption whole" ]] ||
    fail "the message box's caption under the window manager: ${caption:-no answer} $(cat "$tmp/client.log")"
echo "desktop: ok"

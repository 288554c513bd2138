#!/bin/bash
# Only the client started by its user writes a desktop entry into the user's data folder: every
# benchmark, run in a session like a user's (HOME set, no XDG folders), leaves that folder empty,
# while the client itself, run the same way, writes its entry there.
# Usage: user_folders_test.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$1"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
TMP_OUT="$tmp/out"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_DATA_DIRS

check_home="$(dirname "$0")/../../tools/check-home.sh"
shopt -s nullglob
benches=("$build"/bench/*_bench)
((${#benches[@]} > 0)) || fail "no benchmarks in $build/bench"
# The pace of sending is off: it decides when lines go, not which files are written, and paced,
# the JOINs of the many-window benchmark alone take a minute and a half.
for bench in "${benches[@]}"; do
    "$check_home" "$tmp/home" env QT_QPA_PLATFORM=offscreen TOLMAVEN_SEND_INTERVAL_MS=0 \
        "$bench" >"$tmp/bench.log" 2>&1 ||
        fail "$(basename "$bench"): $(cat "$tmp/bench.log")"
done

# The same session for the client: its entry appears where the benchmarks wrote none.
# Waits for the entry itself (up to 30 s) rather than a fixed time: a loaded machine may take
# longer than a second to start the client and sync the file.
entry="$tmp/home/.local/share/applications/tolmaven.desktop"
env QT_QPA_PLATFORM=offscreen HOME="$tmp/home" "$build/tolmaven" >"$tmp/client.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    [[ -f "$entry" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null || fail "the client does not run: $(cat "$tmp/client.log")"
kill "$pid"
wait "$pid" 2>/dev/null || true
[[ -f "$entry" ]] || fail "the client wrote no entry: $(cd "$tmp/home" && find . -type f)"
echo "user folders: ok"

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
for bench in "${benches[@]}"; do
    "$check_home" "$tmp/home" env QT_QPA_PLATFORM=offscreen "$bench" >"$tmp/bench.log" 2>&1 ||
        fail "$(basename "$bench"): $(cat "$tmp/bench.log")"
done

# The same session for the client: its entry appears where the benchmarks wrote none.
starts_and_runs HOME="$tmp/home" "$build/tolmaven" || fail "the client does not run"
[[ -f "$tmp/home/.local/share/applications/tolmaven.desktop" ]] ||
    fail "the client wrote no entry: $(cd "$tmp/home" && find . -type f)"
echo "user folders: ok"

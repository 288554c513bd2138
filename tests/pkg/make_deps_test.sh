#!/bin/bash
# Missing Debian packages without root and without sudo: make says which packages are missing
# and the apt-get line to run as root, instead of failing on a sudo that is not there.
# Usage: make_deps_test.sh SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
src="$1"
require_tool make

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# A search path with the few tools the rule uses, no sudo, and a package query that finds
# nothing installed.
mkdir "$tmp/bin"
for tool in sh grep id cat; do
    ln -s "$(command -v "$tool")" "$tmp/bin/$tool"
done
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
chmod +x "$tmp/bin/dpkg-query"

rc=0
out="$(PATH="$tmp/bin" "$(command -v make)" -C "$src" --no-print-directory deps SUDO=sudo 2>&1)" ||
    rc=$?
[[ "$rc" != 0 ]] || fail "make deps succeeded: $out"
grep -q '^  apt-get install cmake make g++ ' <<<"$out" || fail "no apt-get line: $out"
grep -q 'as root' <<<"$out" || fail "does not say to run it as root: $out"
! grep -q 'not found' <<<"$out" || fail "ran a missing program: $out"
echo "make deps: ok"

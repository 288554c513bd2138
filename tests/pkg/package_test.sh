#!/bin/bash
# The Debian package: its name and control fields, dependencies derived from the libraries the
# program really loads, exactly the installed files under /usr, a program that runs from it, and
# no error from lintian, Debian's package checker.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$1"
require_tool cpack dpkg-deb dpkg-shlibdeps dpkg file ldd objdump lintian

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
TMP_OUT="$tmp/out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out-dir" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$tmp/cpack.log")"
arch="$(dpkg --print-architecture)"
deb="$tmp/out-dir/tolmaven_1.0.0.1_${arch}.deb"
[[ -f "$deb" ]] || fail "no $deb: $(ls "$tmp/out-dir")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == tolmaven ]] || fail "Package $(field Package)"
[[ "$(field Version)" == 1.0.0.1 ]] || fail "Version $(field Version)"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture $(field Architecture)"
[[ "$(field Section)" == net ]] || fail "Section $(field Section)"
[[ "$(field Maintainer)" =~ ^Tolmaven\ developers\ \<[^@\ ]+@[^@\ ]+\.[a-z]+\>$ ]] ||
    fail "Maintainer $(field Maintainer)"
depends="$(field Depends)"
echo "Depends: $depends"

# Every library the program links comes from a package the control file names, with a version.
dpkg-deb -x "$deb" "$tmp/root"
program="$tmp/root/usr/bin/tolmaven"
needed="$(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}')"
grep -q '^libQt6Widgets' <<<"$needed" || fail "program does not link Qt 6 Widgets: $needed"
declare -A versioned=()
while read -r name rest; do
    [[ "$rest" == "(>= "*")" ]] && versioned["$name"]=1
done < <(sed 's/, /\n/g' <<<"$depends")
for lib in $needed; do
    # The dynamic loader is listed by its path alone, without "=>".
    path="$(ldd "$program" | awk -v lib="$lib" '
        $1 == lib && $2 == "=>" {print $3}
        $2 != "=>" && $1 ~ ("/" lib "$") {print $1}')"
    [[ -n "$path" ]] || fail "$lib not found"
    owner="$(dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path")"
    pkg="${owner%%:*}"
    [[ -n "${versioned[$pkg]:-}" ]] || fail "$lib ($pkg) not in Depends with a version"
done
grep -Eq '(^|, )libqt6widgets6 \(>= 6' <<<"$depends" || fail "no libqt6widgets6 dependency"
grep -Eq '(^|, )libssl3 \(>= 3' <<<"$depends" || fail "no libssl3 dependency"
grep -Eq '(^|, )qt6-qpa-plugins(,|$)' <<<"$depends" || fail "no platform plugins dependency"
grep -Eq '(^|, )fonts-freefont-ttf(,|$)' <<<"$depends" || fail "no dependency on the symbol fonts"
for dep in $(tr ',' '\n' <<<"$depends" | awk '{print $1}'); do
    dpkg-query -W "$dep" >/dev/null 2>&1 || fail "dependency $dep is no installed package"
done

expected="$(sed 's|^|./usr/|' <<<"$INSTALLED_FILES")"
actual="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"
[[ "$actual" == "$expected" ]] || fail "package files differ:
$actual"
grep -qxF 'Exec=/usr/bin/tolmaven' "$tmp/root/usr/share/applications/tolmaven.desktop" ||
    fail "desktop entry: $(cat "$tmp/root/usr/share/applications/tolmaven.desktop")"
file -b "$program" | grep -q 'stripped' && ! file -b "$program" | grep -q 'not stripped' ||
    fail "program not stripped: $(file -b "$program")"

starts_and_runs XDG_DATA_HOME="$tmp/data" "$program" || fail "packaged program does not run"

# lintian: no error (E:). It exits 1 when it found errors and 2 when it could not check the
# package. It warns when run as root, which CI does; that line is no finding.
lintian_status=0
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$tmp/lintian.log" >&2 || true
[[ $lintian_status != 2 ]] || fail "lintian did not run: $(cat "$tmp/lintian.log")"
[[ $lintian_status == 0 ]] && ! grep -q '^E:' "$tmp/lintian.log" || fail "lintian reports errors"
echo "package: ok"

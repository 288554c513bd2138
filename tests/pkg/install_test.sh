#!/bin/bash
# An install into a temporary prefix holds exactly the program, its desktop entry, its AppStream
# metadata, its icons, its manual page, its copyright and changelog; the entry validates and
# starts the installed program; the metadata validates; the page renders and tells what a user
# needs to know; `make install` installs the program stripped.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
build="$1"
src="$2"
require_tool desktop-file-validate man file gio appstreamcli make

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
TMP_OUT="$tmp/out"
# A prefix with characters the desktop entry must quote.
prefix="$tmp/pre fix/it's \$HOME (\"x\")"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

actual="$(files_below "$prefix")"
[[ "$actual" == "$INSTALLED_FILES" ]] || fail "installed files differ:
$actual"
[[ -x "$prefix/bin/tolmaven" ]] || fail "program not executable"

# Icons: PNG images of the right sizes, and the scalable drawing.
for size in 16 32 48 128; do
    info="$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/tolmaven.png")"
    [[ "$info" == "PNG image data, $size x $size,"* ]] || fail "icon $size: $info"
done
cmp "$src/res/icons/tolmaven.svg" "$prefix/share/icons/hicolor/scalable/apps/tolmaven.svg"
file -b "$prefix/share/icons/hicolor/scalable/apps/tolmaven.svg" | grep -q SVG || fail "not SVG"

# Desktop entry.
entry="$prefix/share/applications/tolmaven.desktop"
out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $out"
[[ -z "$out" ]] || fail "desktop-file-validate warns: $out"
for line in 'Type=Application' 'Name=Tolmaven' 'Icon=tolmaven' 'Categories=Network;Chat;IRCClient;'; do
    grep -qxF "$line" "$entry" || fail "no line $line"
done
[[ "$(grep -c '^Comment=.' "$entry")" == 1 ]] || fail "no one-line comment"
! grep -q '^MimeType' "$entry" || fail "claims a file type"

# The installed program starts; with its entry installed, it writes none for the user.
starts_and_runs XDG_DATA_HOME="$tmp/data" XDG_DATA_DIRS="$prefix/share" "$prefix/bin/tolmaven" ||
    fail "installed program does not run"
[[ ! -e "$tmp/data/applications/tolmaven.desktop" ]] || fail "user entry written beside installed one"
# Without it, the program writes one for the user that names the program and validates.
starts_and_runs XDG_DATA_HOME="$tmp/data" XDG_DATA_DIRS="$tmp/none" "$prefix/bin/tolmaven" ||
    fail "installed program does not run"
user_entry="$tmp/data/applications/tolmaven.desktop"
[[ -f "$user_entry" ]] || fail "no user entry written"
out="$(desktop-file-validate "$user_entry" 2>&1)" || fail "user entry: $out"
[[ -z "$out" ]] || fail "user entry warns: $out"
grep -qxF "TryExec=$prefix/bin/tolmaven" "$user_entry" || fail "user entry: $(cat "$user_entry")"
! grep -q '^MimeType' "$user_entry" || fail "user entry claims a file type"

# A launcher reads the Exec line back as the installed program, despite the awkward prefix.
marker="$tmp/started"
printf '#!/bin/sh\nprintf "%%s" "$0" > "%s"\n' "$marker" >"$prefix/bin/tolmaven"
gio launch "$entry" || fail "gio launch failed"
for ((i = 0; i < 100; i++)); do
    [[ -s "$marker" ]] && break
    sleep 0.05
done
[[ "$(cat "$marker" 2>/dev/null)" == "$prefix/bin/tolmaven" ]] || fail "Exec started: $(cat "$marker" 2>/dev/null)"

# AppStream metadata: valid on its own and together with the desktop entry it names, and it
# says what software centres show.
metainfo="$prefix/share/metainfo/org.example.tolmaven.metainfo.xml"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli validate: $out"
out="$(appstreamcli validate-tree --no-net "$prefix" 2>&1)" || fail "appstreamcli validate-tree: $out"
# The README's own check of the metadata passes as written.
readme_check="$(grep -E '^ +appstreamcli validate' "$src/README.md" | sed 's/^ *//')"
[[ -n "$readme_check" ]] || fail "the README gives no appstreamcli check"
read -ra readme_words <<<"$readme_check"
out="$(cd "$src" && "${readme_words[@]}" 2>&1)" || fail "the README's $readme_check: $out"
for pattern in '<id>org.example.tolmaven</id>' '<name>Tolmaven</name>' '<summary>.' '<description>' \
    '<screenshot type="default">' '<category>IRCClient</category>' \
    '<content_rating type="oars-1.1">'; do
    grep -q "$pattern" "$metainfo" || fail "metadata lacks $pattern"
done
# The newest release is the version being built, and the launchable is the installed entry.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
release="$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | sed 's/.*="\(.*\)"/\1/')"
[[ -n "$version" && "$release" == "$version" ]] ||
    fail "newest release '$release' is not the version built, '$version'"
launchable="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
[[ -n "$launchable" && -f "$prefix/share/applications/$launchable" ]] ||
    fail "launchable '$launchable' is no installed desktop entry"

# Manual page: compressed, renders without warnings, names the program and tells what a user
# trips over: the keys, what Disconnect does with a window open, the own lines, the marks of
# unrecognised lines and the socket error numbers.
page_file="$prefix/share/man/man1/tolmaven.1.gz"
gzip -t "$page_file" || fail "man page is not gzipped"
page="$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page_file" 2>"$tmp/man.err")"
[[ ! -s "$tmp/man.err" ]] || fail "man warns: $(cat "$tmp/man.err")"
grep -q 'tolmaven - a small IRC chat client' <<<"$page" || fail "man page: $page"
grep -q 'Connect To Server' <<<"$page" || fail "man page lacks usage"
flat="$(tr -s ' \n' ' ' <<<"$page")"
for key in Ctrl+N Ctrl+D Ctrl+S Ctrl+C Ctrl+V Ctrl+X Ctrl+Z Ctrl+O Alt+Backspace Shift+Delete \
    Ctrl+Insert Shift+Insert F5 F6 Shift+F6; do
    [[ " $flat " == *" $key"[\ ,]* ]] || fail "man page lacks the key $key"
done
for text in 'closes that window' 'not shown' '(?]' 'Error: N -- file line' 10061 10054 10057 \
    10060 'ircs://host' 'Connect anyway?' 'did not answer with TLS'; do
    grep -qF -- "$text" <<<"$flat" || fail "man page lacks: $text"
done

# make install: the same files, the program stripped of its debugging information.
make -s -C "$src" install-built BUILD="$build" PREFIX="$tmp/make-prefix" >"$tmp/make.log" 2>&1 ||
    fail "make install-built: $(cat "$tmp/make.log")"
actual="$(files_below "$tmp/make-prefix")"
[[ "$actual" == "$INSTALLED_FILES" ]] || fail "make install: installed files differ:
$actual"
info="$(file -b "$tmp/make-prefix/bin/tolmaven")"
[[ "$info" == *", stripped"* ]] || fail "make install: program not stripped: $info"
echo "install: ok"

# Shared by the packaging tests. A missing tool skips a test (exit 77), except under CI=true,
# where it fails it.
set -euo pipefail

# What an install holds under its prefix, sorted; the package holds the same under /usr.
INSTALLED_FILES="bin/tolmaven
share/applications/tolmaven.desktop
share/doc/tolmaven/changelog.gz
share/doc/tolmaven/copyright
share/icons/hicolor/128x128/apps/tolmaven.png
share/icons/hicolor/16x16/apps/tolmaven.png
share/icons/hicolor/32x32/apps/tolmaven.png
share/icons/hicolor/48x48/apps/tolmaven.png
share/icons/hicolor/scalable/apps/tolmaven.svg
share/man/man1/tolmaven.1.gz
share/metainfo/org.example.tolmaven.metainfo.xml"

# The files and links below a folder, relative to it, sorted.
files_below() {
    (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

require_tool() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            if [[ "${CI:-}" == "true" ]]; then
                fail "$tool is missing"
            fi
            echo "SKIP: $tool is missing" >&2
            exit 77
        fi
    done
}

# Starts the program on the offscreen platform and checks that it is still running after a
# while, then ends it. Extra environment assignments may come first: VAR=value ... program.
starts_and_runs() {
    local pid
    env QT_QPA_PLATFORM=offscreen "$@" >"$TMP_OUT" 2>&1 &
    pid=$!
    sleep 1.5
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || true
        cat "$TMP_OUT" >&2
        return 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

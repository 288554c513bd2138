# Shared by the packaging tests. A missing tool skips a test (exit 77), except under CI=true,
# where it fails it.
set -euo pipefail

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

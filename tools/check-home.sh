#!/bin/sh
# Runs a command with HOME pointed at an empty folder and the user's XDG folders unset, as a user's
# session would have them, then fails when anything was written into that home's data folder
# (~/.local/share): tests and benchmarks must keep to their own temporary folders.
#   check-home.sh HOME_DIR COMMAND...
home="$1"
shift
rm -rf "$home"
mkdir -p "$home"
status=0
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME -u XDG_DATA_DIRS \
    HOME="$home" "$@" ||
    status=$?
written="$(cd "$home" && find .local/share -type f 2>/dev/null)"
if [ -n "$written" ]; then
    echo "Written into the user's data folder (HOME=$home):" >&2
    echo "$written" >&2
    [ "$status" != 0 ] || status=1
fi
exit "$status"

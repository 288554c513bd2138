#!/bin/bash
# The demo server script: ngircd starts on a free port the client accepts; a raw client is
# welcomed, sees the message of the day, joins #tolmaven and sees its topic; two clients chat;
# stop ends the server and leaves nothing behind; run stops it after its command. The server
# takes the port it prefers (DEMO_PORT, 6667 by default) when that is free, another one when not.
# Usage: demo_server_test.sh SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
script="$1/tools/demo-server.sh"
require_tool ngircd openssl

export TMPDIR
TMPDIR="$(mktemp -d)"
dir=""
trap '[[ -n "$dir" && -d "$dir" ]] && "$script" stop "$dir"; rm -rf "$TMPDIR"' EXIT

# Reads server lines from fd $1 until one matches the pattern; fails after a few seconds.
expect() {
    local fd="$1" pattern="$2" line
    while IFS= read -r -t 5 line <&"$fd"; do
        line="${line%$'\r'}"
        if [[ "$line" =~ $pattern ]]; then
            return 0
        fi
    done
    fail "no line matching $pattern"
}

# A port nothing listens on, for the server to prefer.
free_port() {
    local p
    while :; do
        p=$((20000 + RANDOM % 12000))
        (exec 5<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || break
    done
    echo "$p"
}
preferred="$(free_port)"
export DEMO_PORT="$preferred"
# The TLS port too, so that a server on 6697 elsewhere on the machine does not move both.
tls_preferred="$(free_port)"
while [[ "$tls_preferred" == "$preferred" ]]; do
    tls_preferred="$(free_port)"
done
export DEMO_TLS_PORT="$tls_preferred"

dir="$("$script" start)"
[[ -d "$dir" && "$dir" == "$TMPDIR"/* ]] || fail "server folder: $dir"
port="$("$script" port "$dir")"
[[ "$port" =~ ^[0-9]+$ ]] && ((port >= 1 && port <= 32766)) || fail "port $port"
[[ "$port" == "$preferred" ]] || fail "port $port, not the free preferred port $preferred"
pid="$(cat "$dir/pid")"
kill -0 "$pid" || fail "server not running"
tls_port="$("$script" tls-port "$dir")"
[[ "$tls_port" =~ ^[0-9]+$ && "$tls_port" != "$port" ]] || fail "TLS port $tls_port"

# The TLS port answers with TLS and the certificate made for the run, which is self-signed.
tls="$(openssl s_client -connect "127.0.0.1:$tls_port" -servername localhost </dev/null 2>&1)" ||
    fail "no TLS on port $tls_port: $tls"
grep -q 'Verify return code: 18 (self-signed certificate)' <<<"$tls" ||
    fail "not the self-signed certificate: $tls"

# A second server finds the preferred port taken and falls back to another one.
dir2="$("$script" start)"
port2="$("$script" port "$dir2")"
"$script" stop "$dir2"
[[ "$port2" =~ ^[0-9]+$ && "$port2" != "$preferred" ]] || fail "second server on port $port2"
((port2 >= 1 && port2 <= 32766)) || fail "second server on port $port2"

exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'NICK alice\r\nUSER alice 0 * :Alice\r\n' >&3
expect 3 '^:[^ ]+ 001 alice '
expect 3 '^:[^ ]+ 372 alice :- Welcome to the Tolmaven demo server\.'
expect 3 '^:[^ ]+ 376 alice '
printf 'JOIN #tolmaven\r\n' >&3
expect 3 '^:alice![^ ]+ JOIN :?#tolmaven$'
expect 3 '^:[^ ]+ 332 alice #tolmaven :Welcome to the Tolmaven demo channel$'
expect 3 '^:[^ ]+ 366 alice #tolmaven '

exec 4<>"/dev/tcp/127.0.0.1/$port"
printf 'NICK bob\r\nUSER bob 0 * :Bob\r\nJOIN #tolmaven\r\n' >&4
expect 4 '^:[^ ]+ 366 bob #tolmaven '
printf 'PRIVMSG #tolmaven :hello from alice\r\n' >&3
expect 4 '^:alice![^ ]+ PRIVMSG #tolmaven :hello from alice$'
exec 3>&- 4>&-

"$script" stop "$dir"
for ((i = 0; i < 40; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
! kill -0 "$pid" 2>/dev/null || fail "server still running"
! (exec 5<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || fail "port still open"
[[ ! -e "$dir" ]] || fail "server folder left behind"
dir=""

# run: the server is up while the command runs, and gone after it, even when the command fails.
rc=0
out="$("$script" run bash -c \
    '(exec 3<>"/dev/tcp/127.0.0.1/$TOLMAVEN_DEMO_PORT") && echo "up $TOLMAVEN_DEMO_PORT"; exit 3' \
    </dev/null)" || rc=$?
[[ "$rc" == 3 ]] || fail "run returned $rc, not the command's status"
port="$(sed -n 's/^ *Port: *\([0-9]*\)\( (already filled in)\)\{0,1\}$/\1/p' <<<"$out")"
[[ -n "$port" ]] || fail "run printed no port: $out"
grep -q '^ *Server: *127\.0\.0\.1$' <<<"$out" || fail "run printed no server: $out"
grep -Eq 'Server: ircs://localhost:[0-9]+ instead' <<<"$out" || fail "run printed no TLS server: $out"
grep -q 'Tolmaven asks whether to connect anyway' <<<"$out" || fail "run did not tell of the question"
grep -qx "up $port" <<<"$out" || fail "server not up while the command ran: $out"
! (exec 5<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || fail "port still open after run"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "run left files behind: $(ls -A "$TMPDIR")"
echo "demo server: ok"

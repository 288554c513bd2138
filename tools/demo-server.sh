#!/bin/bash
# A local IRC server for trying the client: Debian's ngircd on 127.0.0.1, with a channel
# #tolmaven that has a topic, and a message of the day. It takes port 6667, the port the Connect
# To Server dialog offers, when that is free (DEMO_PORT chooses another), and otherwise a free
# port the dialog accepts. A TLS port (6697 when free, DEMO_TLS_PORT chooses another) serves a
# self-signed certificate made for the run, so the client asks before it connects there.
# Everything it needs lives in a temporary folder that `stop` removes.
#
#   demo-server.sh start         starts the server; prints its folder (for port and stop)
#   demo-server.sh port DIR      prints the server's port
#   demo-server.sh tls-port DIR  prints the server's TLS port
#   demo-server.sh stop DIR      stops the server and removes its folder
#   demo-server.sh run CMD...    starts the server, runs CMD (with TOLMAVEN_DEMO_PORT set), stops
#                                the server when CMD exits; exits with CMD's status
set -euo pipefail

NGIRCD="${NGIRCD:-ngircd}"
# Below Linux's ephemeral ports (32768 and up) and within what the client's dialog takes.
PORT_MIN=20000
PORT_MAX=32766
DIALOG_PORT=6667  # the port the Connect dialog offers
DEMO_PORT="${DEMO_PORT:-$DIALOG_PORT}"
DEMO_TLS_PORT="${DEMO_TLS_PORT:-6697}"

die() {
    echo "demo-server: $*" >&2
    exit 1
}

port_open() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

random_port() {
    echo $((PORT_MIN + RANDOM % (PORT_MAX - PORT_MIN + 1)))
}

# A self-signed certificate for localhost and 127.0.0.1, made for this run.
make_certificate() {
    local dir="$1"
    command -v openssl >/dev/null || die "openssl is missing (Debian package openssl)"
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
        -keyout "$dir/tls.key" -out "$dir/tls.pem" -days 30 -subj /CN=localhost \
        -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" >"$dir/openssl.log" 2>&1 ||
        die "could not make the certificate: $(cat "$dir/openssl.log")"
}

write_config() {
    local dir="$1" port="$2" tls_port="$3"
    cat >"$dir/ngircd.conf" <<EOF
[Global]
Name = demo.tolmaven.test
Info = Tolmaven demo server
AdminInfo1 = Tolmaven demo server
AdminInfo2 = a temporary server on this machine
AdminEMail = nobody@demo.tolmaven.test
Listen = 127.0.0.1
Ports = $port
MotdFile = $dir/motd

[Options]
PAM = no
Ident = no
DNS = no

[Channel]
Name = #tolmaven
Topic = Welcome to the Tolmaven demo channel
Modes = +tn

[SSL]
CertFile = $dir/tls.pem
KeyFile = $dir/tls.key
Ports = $tls_port
EOF
    cat >"$dir/motd" <<EOF
Welcome to the Tolmaven demo server.
This server runs on your own machine and stops when the client exits.
Join #tolmaven to chat; open a second client to talk to yourself.
EOF
    chmod 0644 "$dir/ngircd.conf" "$dir/motd"
}

# Starts ngircd in the foreground of a background job; TRUE once it listens on the port.
start_on() {
    local dir="$1" port="$2" tls_port="$3" pid i
    write_config "$dir" "$port" "$tls_port"
    "$NGIRCD" --nodaemon --config "$dir/ngircd.conf" >"$dir/ngircd.log" 2>&1 </dev/null &
    pid=$!
    # The server makes its key exchange parameters first, which takes a moment.
    for ((i = 0; i < 400; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
            return 1
        fi
        if grep -qs 'ready' "$dir/ngircd.log" && port_open "$port" && port_open "$tls_port"; then
            echo "$pid" >"$dir/pid"
            echo "$port" >"$dir/port"
            echo "$tls_port" >"$dir/tls_port"
            return 0
        fi
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
}

cmd_start() {
    command -v "$NGIRCD" >/dev/null || die "ngircd is missing (Debian package ngircd)"
    local dir port tls_port attempt
    dir="$(mktemp -d "${TMPDIR:-/tmp}/tolmaven-demo.XXXXXX")"
    # Readable to the unprivileged user ngircd switches to when started as root.
    chmod 0755 "$dir"
    make_certificate "$dir"
    for ((attempt = 0; attempt < 21; attempt++)); do
        if ((attempt == 0)); then
            port="$DEMO_PORT"
            tls_port="$DEMO_TLS_PORT"
        else
            port="$(random_port)"
            tls_port="$(random_port)"
        fi
        [[ "$port" == "$tls_port" ]] && continue
        port_open "$port" && continue
        port_open "$tls_port" && continue
        if start_on "$dir" "$port" "$tls_port"; then
            echo "$dir"
            return 0
        fi
    done
    cat "$dir/ngircd.log" >&2 || true
    rm -rf "$dir"
    die "could not start ngircd"
}

check_dir() {
    [[ -n "${1:-}" && -f "$1/pid" && -f "$1/ngircd.conf" ]] || die "not a demo server folder: ${1:-}"
}

cmd_port() {
    check_dir "${1:-}"
    cat "$1/port"
}

cmd_tls_port() {
    check_dir "${1:-}"
    cat "$1/tls_port"
}

cmd_stop() {
    check_dir "${1:-}"
    local dir="$1" pid i
    pid="$(cat "$dir/pid")"
    if kill "$pid" 2>/dev/null; then
        for ((i = 0; i < 100; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    fi
    rm -rf "$dir"
}

cmd_run() {
    [[ $# -gt 0 ]] || die "usage: demo-server.sh run CMD..."
    local port tls_port note=""
    RUN_DIR="$(cmd_start)"
    port="$(cat "$RUN_DIR/port")"
    tls_port="$(cat "$RUN_DIR/tls_port")"
    [[ "$port" == "$DIALOG_PORT" ]] && note=" (already filled in)"
    trap 'cmd_stop "$RUN_DIR"' EXIT
    trap 'exit 130' INT TERM
    cat <<EOF

  A local IRC server is running. In Tolmaven choose File > Connect To Server and type:

      Server:    127.0.0.1
      Port:      $port$note
      Nickname:  any nickname
      Channel:   #tolmaven

  For TLS, type Server: ircs://localhost:$tls_port instead. Its certificate is self-signed,
  made for this run, so Tolmaven asks whether to connect anyway: answer Yes to try it.

  The server stops when the client exits.

EOF
    local status=0
    TOLMAVEN_DEMO_PORT="$port" "$@" || status=$?
    return "$status"
}

case "${1:-}" in
    start) shift; cmd_start "$@" ;;
    port) shift; cmd_port "$@" ;;
    tls-port) shift; cmd_tls_port "$@" ;;
    stop) shift; cmd_stop "$@" ;;
    run) shift; cmd_run "$@" ;;
    *) die "usage: demo-server.sh start | port DIR | tls-port DIR | stop DIR | run CMD..." ;;
esac

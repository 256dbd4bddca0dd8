# shellcheck shell=bash
# Sourced by tools/play.sh and tools/soak.sh: what both need to run the reference peers in a
# private folder ($work): its account and link folder, the server on a free port, and stopping
# processes.

# The last lines of a log, when it has any, on the error output.
show_tail() {
  [ -s "$2" ] || return 0
  echo "--- $1 (last lines) ---" >&2
  tail -n 15 "$2" >&2
}

# The player's account with a one-time credential: "player" with 100000 coins in
# $work/accounts for the server, the credential alone in $work/credential for the lobby. The
# credential is kept in no variable.
make_account() {
  account="player"
  local credential
  credential="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
  printf '%s\n' "$credential" >"$work/credential"
  printf '%s %s 100000 1 m1 玩家\n' "$account" "$credential" >"$work/accounts"
}

# The private folder the lobby and the client share their link in (KESTRA_LINK_DIR).
make_link_dir() {
  mkdir -m 700 "$work/link"
  export KESTRA_LINK_DIR="$work/link"
}

# Waits up to about five seconds for a process (or, with a leading "-", a group) to go.
gone_within_5s() {
  local _
  for _ in $(seq 50); do
    kill -0 -- "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Ends a process (or a group, "-pgid"): TERM, then KILL after five seconds.
stop() {
  kill -TERM -- "$1" 2>/dev/null || return 0
  gone_within_5s "$1" || kill -KILL -- "$1" 2>/dev/null || true
}

# Starts $server_bin with the options given on a free-looking loopback port (the client takes
# ports up to 32767), its input from $server_input (default: none), its output in
# server.out and server.err of $logs (default: $work). Sets $port and $server_pid. Returns 1 when the server
# did not start for another reason than a port in use, 2 when no port was free.
start_on_free_port() {
  local candidate _
  port="" server_pid=""
  for _ in $(seq 20); do
    candidate=$((20000 + RANDOM % 12768))
    : >"${logs:-$work}/server.out"
    "$server_bin" --port "$candidate" "$@" <"${server_input:-/dev/null}" \
      >"${logs:-$work}/server.out" 2>"${logs:-$work}/server.err" &
    server_pid=$!
    for _ in $(seq 100); do
      grep -q '^listening on' "${logs:-$work}/server.out" && break
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    if grep -q '^listening on' "${logs:-$work}/server.out"; then
      port="$candidate"
      return 0
    fi
    stop "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
    grep -q 'cannot listen' "${logs:-$work}/server.err" || return 1
  done
  return 2
}

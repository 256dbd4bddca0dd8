#!/usr/bin/env bash
# Plays at one table: the reference server with three bots on a free loopback port, the
# reference lobby and the client it starts.
#
# With a display (DISPLAY or WAYLAND_DISPLAY) the lobby opens its window and starts the client,
# and a person plays; when the lobby is closed, the server is stopped. Without a display, or
# with --headless, the client plays in automatic mode offscreen, the server shortens its waits,
# each hand is printed as it is played (the server's progress lines) and after the games the
# server's summary.
#
#   tools/play.sh [--games N] [--hands N] [--headless]
#
#   --games N   games to play; headless default 1, with a window: until the lobby is closed
#   --hands N   hands in a game (server default 16; headless default 4)
#   --headless  play headless even when there is a display
#
# KESTRA_DIST names the built tree to use (default: dist/ of this project). Everything the
# script starts is stopped when it ends, and its private folder (the one-time credential, the
# link folder) is removed. The logs of the server, the lobby and the client stay in the user's
# state folder, ${XDG_STATE_HOME:-~/.local/state}/kestra/logs/, for the last five runs.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=lib/peers.sh
. "$here/tools/lib/peers.sh"
# shellcheck source-path=SCRIPTDIR source=lib/runlogs.sh
. "$here/tools/lib/runlogs.sh"
dist="${KESTRA_DIST:-$here/dist}"
server_bin="$dist/bin/kestra-server"
lobby_bin="$dist/bin/kestra-lobby"
client_bin="$dist/kst/kestra"

usage() {
  cat <<'EOF'
tools/play.sh [--games N] [--hands N] [--headless]
  --games N   games to play; headless default 1, with a window: until the lobby is closed
  --hands N   hands in a game (server default 16; headless default 4)
  --headless  play headless even when there is a display
EOF
}

die() {
  echo "play: $*" >&2
  exit 1
}

games=""
hands=""
headless=0
while [ $# -gt 0 ]; do
  case "$1" in
    --games | --hands)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then die "$1 needs a whole number"; fi
      if [ "$1" = --games ]; then games="$2"; else hands="$2"; fi
      shift 2
      ;;
    --headless)
      headless=1
      shift
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      usage >&2
      die "unknown argument: $1"
      ;;
  esac
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then headless=1; fi
if [ -n "$hands" ] && [ "$hands" -lt 1 ]; then die "--hands must be at least 1"; fi
if [ "$headless" = 1 ]; then
  games="${games:-1}"
  [ "$games" -ge 1 ] || die "--games must be at least 1 when playing headless"
  hands="${hands:-4}"
fi

for program in "$server_bin" "$lobby_bin" "$client_bin"; do
  [ -x "$program" ] || die "$program is missing: build first (scripts/play builds)"
done
command -v setsid >/dev/null || die "setsid (util-linux) is needed"

# --- the private folder and what is stopped on the way out ---------------------------------

umask 077
work="$(mktemp -d "${TMPDIR:-/tmp}/kestra-play.XXXXXXXX")"
server_pid=""
lobby_group=""
progress_pid=""

cleanup() {
  set +e
  # The lobby and the client it started share a process group of their own.
  [ -n "$lobby_group" ] && stop "-$lobby_group"
  [ -n "$server_pid" ] && stop "$server_pid"
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# --- one account with a one-time credential, and the link folder ---------------------------

make_account
make_link_dir
open_run_logs || die "cannot make a folder for the logs under ${XDG_STATE_HOME:-~/.local/state}"
echo "Logs: $logs"

# --- the server ------------------------------------------------------------------------------

server_options=(--accounts "$work/accounts" --log "$logs/frames.log")
[ -n "$games" ] && [ "$games" -gt 0 ] && server_options+=(--games "$games")
[ -n "$hands" ] && server_options+=(--hands-per-game "$hands")
if [ "$headless" = 1 ]; then
  # Short waits for the bots, long ones for the client, which answers by itself when its own
  # countdowns run out (10 s to stake, 5 s to keep the bank, 15 s to continue). The first bank
  # goes to a bot, so the client stakes from the first hand on.
  server_options+=(--ready-wait 1000 --start-delay 500 --bot-delay 200 --hand-pause 1500
    --stake-wait 30000 --decision-wait 30000 --continue-wait 30000 --first-bank-seat 1
    --progress)
else
  # A person at the table: the bots chat now and then.
  server_options+=(--bot-chat 25)
fi

status=0
start_on_free_port "${server_options[@]}" || status=$?
case "$status" in
  0) ;;
  2) die "no free port found between 20000 and 32767" ;;
  *)
    show_tail "server" "$logs/server.err"
    die "the server did not start"
    ;;
esac

# --- the lobby, which starts the client ------------------------------------------------------

lobby_options=(--account "$account" --credential-file "$work/credential"
  --server 127.0.0.1 --port "$port" --location "东厅1号桌" --log "$logs/lobby.log")
if [ "$headless" = 1 ]; then
  plural=""
  [ "$games" = 1 ] || plural="s"
  echo "Playing $games game$plural of $hands hands headless on 127.0.0.1:$port: you and three bots."
  # The server's line for each hand as it is settled ("game G hand H/N banker=...: player
  # stake=... result=... coins=..."), until the server ends.
  tail -n +2 -f --pid="$server_pid" "$logs/server.out" 2>/dev/null | while IFS= read -r line; do
    case "$line" in "game "*) printf '  %s\n' "$line" ;; esac
  done &
  progress_pid=$!
  # Automatic mode: the client plays by itself; the lobby waits until it has connected and then
  # for as long as it runs.
  QT_QPA_PLATFORM=offscreen setsid "$lobby_bin" "${lobby_options[@]}" \
    --mode 1 --title "Kestra play" --caption "kst-play" \
    --script "start; wait 771 30; expect-exit 86400" \
    >"$logs/client.log" 2>&1 </dev/null &
else
  echo "Table on 127.0.0.1:$port: you and three bots. Close the lobby window to stop."
  # The client's messages reach the lobby's error output.
  setsid "$lobby_bin" "${lobby_options[@]}" >"$logs/client.log" 2>&1 </dev/null &
fi
lobby_group=$!

# --- until the games are over or the lobby ends ------------------------------------------------

ended=""
set +e
wait -n -p ended "$server_pid" "$lobby_group"
status=$?
set -e
if [ "$ended" = "$server_pid" ]; then
  server_pid=""
  if [ "$status" -ne 0 ] || [ "$(wc -l <"$logs/server.out")" -lt 2 ]; then
    show_tail "server" "$logs/server.err"
    die "the server ended unexpectedly (exit $status)"
  fi
  # The last hand's line first, then the summary (every line but the hands').
  [ -n "$progress_pid" ] && { wait "$progress_pid" 2>/dev/null || true; }
  echo "Summary (coins after the house cut):"
  tail -n +2 "$logs/server.out" | grep -v '^game ' | sed 's/^/  /'
  exit 0
fi

# The lobby ended first (or the wait was cut short).
if [ "$headless" = 1 ]; then
  show_tail "lobby" "$logs/lobby.log"
  die "the client stopped before the games were over"
fi
echo "The lobby was closed; the server is stopped."

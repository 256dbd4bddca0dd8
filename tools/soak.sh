#!/usr/bin/env bash
# Soak: the reference server with three bots and the real client, offscreen and in automatic
# mode, for a long time, with faults injected through the server's control channel. Checks
# that the client comes through every one of them and prints the figures (tools/README.md).
#
#   tools/soak.sh [--minutes N | --games N] [--hands N] [--drops-every N] [--endings N]
#                 [--client BINARY] [--short] [--keep]
#
# The run has two phases.
#
# 1. One client process plays for --minutes (default 60) or --games. Every --drops-every hands
#    (default 2) its connection is dropped while the game goes on: it must come back by itself
#    and be taken back, with a reconnect login that echoes the token of the last frame it
#    processed (held against the server's frame log and the client's own frame trace). Most
#    drops have a second one: the connection the client comes back on drops too, while the
#    server holds its answer back, a moment after the answer, or (in a hand the player banks)
#    while the answer waits behind the show-down; the client must come back again. On the
#    other hands (with --drops-every 1, after the recovery) it gets a burst of filler frames
#    (flood) or its frames are held back for a few seconds (lag). After every settlement the
#    coins the client shows for the player must equal the server's books. Its resident memory
#    is printed every minute, with the figures so far.
# 2. --endings rounds (default 1) of the faults that end a client by design, each followed by a
#    fresh client that must sit down and play: a refused reconnection (the client shows its
#    message, restores the lobby and ends with 1), a departure (it ends with 0), a coin
#    shortage (it returns to the lobby and says why) and an exit notice (it shows the text);
#    after the last two the lobby closes it. Then the lobby is killed (SIGKILL) under its
#    client, at the table and back at the lobby: the client must end as for a lost lobby (1)
#    and free its lock for the next lobby's client, which must sit down and play.
#
# No client may end otherwise, by a signal, with a core file or with a sanitizer report.
# The exit status is 0 when every check held, 1 otherwise (the reasons are printed), 2 for
# bad arguments. KESTRA_DIST names the built tree (default: dist/ of this project), --client
# another client binary (the asan build's, for instance). Unless already set, the sanitizers
# stop at the first error and use the project's leak suppressions. The run's folder is removed
# at the end, its logs kept (and named) when a check failed or with --keep; the account file
# and the credential never are.
#
# The helpers live in tools/soak/: common.sh (clock, messages, private files, processes),
# server.sh (the server, its control channel and frame log), client.sh (the client and what it
# shows) and checks.sh (the faults, the endings, the checks and the figures).
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
dist="${KESTRA_DIST:-$here/dist}"
client_bin=""

usage() {
  cat <<'EOF'
tools/soak.sh [--minutes N | --games N] [--hands N] [--drops-every N] [--endings N]
              [--client BINARY] [--short] [--keep]
  --minutes N      length of the first phase (default 60)
  --games N        or: games to settle in the first phase
  --hands N        hands in a game (default 4)
  --drops-every N  drop the connection in every Nth hand (default 2; 0: never; 1: every
                   hand, the flood or the lag after the recovery)
  --endings N      rounds of refused reconnection, departure, coin shortage, exit notice and
                   the lobby killed at the table and at the lobby (default 1)
  --client BINARY  the client to soak (default: kst/kestra of the dist tree)
  --short          the CI form: 1 game of 3 hands, a drop in the second (and a second
                   drop while its answer is held back), one round of endings and killed
                   lobbies (later options still apply)
  --keep           keep the run's logs even when every check held
EOF
}

die() {
  echo "soak: $*" >&2
  exit 2
}

# --- the arguments --------------------------------------------------------------------------

minutes="" games="" hands=4 drops_every=2 endings=1 keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes | --games | --hands | --drops-every | --endings)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then die "$1 needs a whole number"; fi
      case "$1" in
        --minutes) minutes="$2" games="" ;;
        --games) games="$2" minutes="" ;;
        --hands) hands="$2" ;;
        --drops-every) drops_every="$2" ;;
        --endings) endings="$2" ;;
      esac
      shift 2
      ;;
    --client)
      [ $# -ge 2 ] || die "--client needs a program"
      client_bin="$2"
      shift 2
      ;;
    --short)
      games=1 minutes="" hands=3 drops_every=2 endings=1
      shift
      ;;
    --keep)
      keep=1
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
[ -n "$games" ] || minutes="${minutes:-60}"
[ -z "$games" ] || [ "$games" -ge 1 ] || die "--games must be at least 1"
# The lobby waits a day at most for its client.
if [ -n "$minutes" ] && { [ "$minutes" -lt 1 ] || [ "$minutes" -gt 1380 ]; }; then
  die "--minutes must be 1 to 1380"
fi
[ "$hands" -ge 1 ] || die "--hands must be at least 1"
# The programs run from the run's own folder: every path becomes absolute.
[ -d "$dist" ] || die "$dist is missing: build first"
dist="$(cd "$dist" && pwd)"
server_bin="$dist/bin/kestra-server"
lobby_bin="$dist/bin/kestra-lobby"
client_bin="${client_bin:-$dist/kst/kestra}"
[[ "$client_bin" = /* ]] || client_bin="$PWD/$client_bin"
for program in "$server_bin" "$lobby_bin" "$client_bin"; do
  [ -x "$program" ] || die "$program is missing: build first"
done
command -v setsid >/dev/null || die "setsid (util-linux) is needed"

# Sanitized builds stop at the first report and know which leaks are not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/sanitizers/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# shellcheck source=lib/peers.sh
. "$here/tools/lib/peers.sh"
# shellcheck source=soak/common.sh
. "$here/tools/soak/common.sh"
# shellcheck source=soak/server.sh
. "$here/tools/soak/server.sh"
# shellcheck source=soak/client.sh
. "$here/tools/soak/client.sh"
# shellcheck source=soak/checks.sh
. "$here/tools/soak/checks.sh"

# --- the private folder, and what is stopped on the way out ---------------------------------

umask 077
work="$(mktemp -d "${TMPDIR:-/tmp}/kestra-soak.XXXXXXXX")"
log="$work/frames.log" # the server's frame log
server_pid="" lobby_pid="" client_pid=""
failures=()
soak_done=0
now_ms
started_ms=$now
next_minute_ms=$((started_ms + 60000))

cleanup() {
  set +e
  [ -n "$client_pid" ] && stop "$client_pid"
  [ -n "$lobby_pid" ] && stop "-$lobby_pid"
  [ -n "$server_pid" ] && stop "$server_pid"
  exec 3>&-
  wait 2>/dev/null
  rm -f "$work/accounts" "$work/credential"
  if [ ${#failures[@]} -eq 0 ] && [ "$soak_done" = 1 ] && [ "$keep" = 0 ]; then
    rm -rf "$work"
  else
    echo "soak: the run's logs are kept in $work" >&2
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Ends the run at once after a failure that leaves nothing more to check.
aborting=0
abort() {
  [ "$aborting" = 0 ] || exit 1
  aborting=1
  fail "$*"
  show_tail "frame log" "$log"
  if [ "$instances" -gt 0 ]; then
    show_tail "lobby" "$work/lobby-$instances.log"
    show_tail "lobby and client errors" "$work/lobby-$instances.err"
  fi
  report
  exit 1
}

make_account
make_link_dir
start_server

# --- phase 1: one client, drops, floods and lags --------------------------------------------

if [ -n "$minutes" ]; then length="$minutes min of games"; else length="$games game(s)"; fi
say "soak on 127.0.0.1:$port: $length of $hands hands, a drop every $drops_every hands," \
  "then $endings round(s) of endings"

start_client
memory_pid=$client_pid long_pid=$client_pid
expect_login 60 || abort "the client's login was not accepted"
sample_memory

phase_one_over() {
  if [ -n "$minutes" ]; then
    now_ms
    [ $((now - started_ms)) -ge $((minutes * 60000)) ]
  else
    # A game may pass without a hand fit for a drop (a slow client, a banker's game): the
    # first phase goes on until one drop at least was made, for two more games at most.
    [ "$settlements_seen" -ge "$games" ] &&
      { [ "$drops_every" = 0 ] || [ "$drops" -ge 1 ] || [ "$settlements_seen" -ge $((games + 2)) ]; }
  fi
}

while ! phase_one_over; do
  tick
  minute_report
  # The table must go on: a hand at least every three minutes.
  if [ $((now - hand_started)) -gt 180000 ] && [ $((now - started_ms)) -gt 180000 ]; then
    abort "no hand started for three minutes"
  fi
  note_warm_memory
  fault_in_hand
  sleep 0.3
done
# A settlement that came with the last game is still compared.
read_log
[ "$settlement_pending" = 0 ] || check_coins
sample_memory
memory_pid="" # the long-running client's phase is over; the figures keep its memory
say "first phase over: $settlements_seen games, $drops drops, $recovered recovered"
[ "$drops_every" = 0 ] || [ "$drops" -ge 1 ] || fail "no hand was fit for a drop"

# --- phase 2: the endings -------------------------------------------------------------------

for round in $(seq "$endings"); do
  for ending in refused_reconnection departure coin_shortage exit_notice; do
    if ! into_a_hand; then
      fail "round $round: no hand for the ${ending//_/ }"
      continue
    fi
    "$ending" "$round"
    # A fresh client after the ending: seated and playing.
    start_client
    if expect_login 60; then
      expect_hand 180 || fail "client $instances: no hand started"
    else
      fail "client $instances: its login was not accepted"
    fi
  done
  for where in table lobby; do
    [ -z "$client_pid" ] || close_client
    lobby_gone "$where"
    # The lock is free: the next lobby's client sits down and plays.
    start_client
    if expect_login 60; then
      expect_hand 180 || fail "client $instances: no hand started after the lobby was killed"
    else
      fail "client $instances: its login was not accepted after the lobby was killed"
    fi
  done
done

# --- the end: the client closes, the server quits -------------------------------------------

read_log
[ "$settlement_pending" = 0 ] || check_coins
played
final_games=$played_games final_hands=$played_hands
[ -z "$client_pid" ] || close_client
quit_server
sanitizer_check "server" "$work/server.err"
if ls "$work"/core* >/dev/null 2>&1; then fail "a core file was written"; fi

judge_memory
[ "$drops" = "$recovered" ] || fail "$((drops - recovered)) of $drops drops were not recovered"
[ "$second_drops" = "$second_recovered" ] ||
  fail "$((second_drops - second_recovered)) of $second_drops second drops were not recovered"

soak_done=1
report
[ ${#failures[@]} -eq 0 ]

# shellcheck shell=bash
# Sourced by tools/soak.sh: the reference server, its control channel and its frame log.

# Starts the server with the control channel on its standard input (the pipe $work/control,
# held open on descriptor 3).
#
# Short waits for the bots, long ones for the client, which answers by itself (10 s to stake,
# 5 s to keep the bank, 15 s to continue) once it has shown what came before. The pause after
# a hand is about the client's show-down, so that the server does not run ahead of a client
# that banks. The first bank goes to a bot.
start_server() {
  mkfifo "$work/control"
  exec 3<>"$work/control"
  local status=0
  server_input="$work/control" start_on_free_port --accounts "$work/accounts" --log "$log" \
    --control-stdin --hands-per-game "$hands" --ready-wait 1000 --start-delay 500 \
    --bot-delay 200 --hand-pause 9000 --stake-wait 60000 --decision-wait 60000 \
    --continue-wait 60000 --first-bank-seat 1 || status=$?
  case "$status" in
    0) ;;
    2) abort "no free port found between 20000 and 32767" ;;
    *)
      show_tail "server" "$work/server.err"
      abort "the server did not start"
      ;;
  esac
}

# Asks the server to quit and waits for it; fails unless it ends cleanly within ten seconds.
quit_server() {
  local status=0 _
  printf 'quit\n' >&3
  for _ in $(seq 100); do
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$server_pid" 2>/dev/null; then
    fail "the server did not quit"
    stop "$server_pid"
  fi
  wait "$server_pid" || status=$?
  server_pid=""
  [ "$status" = 0 ] || fail "the server ended with $status"
}

# Runs one control command; its answer lines land in $answer. A marker line (an unknown
# command, answered with an error naming it) ends every answer, however many lines it has.
control_seq=0
control() {
  control_seq=$((control_seq + 1))
  local marker="soak-mark-$control_seq" before _
  before=$(wc -l <"$work/server.out")
  printf '%s\n%s\n' "$1" "$marker" >&3
  for _ in $(seq 300); do
    grep -q "unknown command $marker " "$work/server.out" && break
    kill -0 "$server_pid" 2>/dev/null || abort "the server ended (command: $1)"
    sleep 0.05
  done
  grep -q "unknown command $marker " "$work/server.out" || abort "no answer to: $1"
  answer="$(tail -n +"$((before + 1))" "$work/server.out" | sed "/unknown command $marker /,\$d")"
}

# The table's phase ($phase) and the player's coins in the server's books ($books).
table_status() {
  control status
  phase="${answer#ok phase=}"
  phase="${phase%% *}"
  books="$(printf '%s\n' "$answer" | sed -n "s/^seat [0-3] human $account coins=\([0-9-]*\) .*/\1/p")"
}

# Games and hands played so far ($played_games, $played_hands), from the server's summary.
played() {
  control summary
  played_games="$(printf '%s' "$answer" | sed -n 's/^ok games=\([0-9]*\) .*/\1/p')"
  played_hands="$(printf '%s' "$answer" | sed -n 's/^ok games=[0-9]* hands=\([0-9]*\) .*/\1/p')"
}

# --- the frame log, read as it grows --------------------------------------------------------
#
# Lines read "hh:mm:ss.mmm -> peer/account [token] code name fields" for a frame sent (stamped
# with its token) and "hh:mm:ss.mmm <- peer [token] code name fields" for one received.

log_lines=0
hands_seen=0         # hand starts sent to the player
hand_started=0       # when the last one was sent (ms)
settlements_seen=0   # settlements sent to the player
settlement_pending=0 # one of them not compared yet
reconnect_peer="" reconnect_token="" reconnect_result=""
login_result=""
player_left=0 shortage_seen=0

# Reads the frame log's new lines and notes what concerns the player.
read_log() {
  local lines line rest
  mapfile -t lines < <(tail -n +"$((log_lines + 1))" "$log" 2>/dev/null)
  log_lines=$((log_lines + ${#lines[@]}))
  for line in "${lines[@]}"; do
    case "$line" in
      *" -> "*"/$account ["*)
        case "$line" in
          *"] 1 hand-start "*)
            hands_seen=$((hands_seen + 1))
            now_ms
            hand_started=$now
            ;;
          *"] 9 settlement "*)
            settlements_seen=$((settlements_seen + 1))
            settlement_pending=1
            ;;
          *"] 21 player-left account=$account") player_left=1 ;;
          *"] 16 coin-shortage "*) shortage_seen=1 ;;
        esac
        ;;
      *" <- "*" 28 reconnect-login account=$account "*)
        rest="${line#* <- }"
        reconnect_peer="${rest%% *}"
        reconnect_token="${line##*token=}"
        ;;
      *" -> "*" 29 reconnect-answer result="*)
        rest="${line#* -> }"
        if [ "${rest%% *}" = "$reconnect_peer" ]; then reconnect_result="${line##*result=}"; fi
        ;;
      *" -> "*" 18 login-answer result="*)
        login_result="${line#* login-answer result=}"
        login_result="${login_result%% *}"
        ;;
    esac
  done
  return 0
}

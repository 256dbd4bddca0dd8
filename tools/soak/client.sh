# shellcheck shell=bash
# Sourced by tools/soak.sh: the client, started by the reference lobby, and what it shows.
#
# Client number n writes $work/lobby-n.log (the lobby's messages with the client, one a line:
# "time message wParam lParam name", and how the client ended) and $work/lobby-n.err (the
# lobby's and the client's error output, with the client's frame trace).

instances=0 # clients started so far; the current one is number $instances

# Starts client number $((instances + 1)) through the lobby and waits for its process. With
# $1, the lobby runs these script steps after its client's login instead of waiting for it to
# end; with $2, the client runs under tools/soak/exit-status.pl, which writes how it ended to
# that file (the client is then the lobby's grandchild).
start_client() {
  read_log
  instances=$((instances + 1))
  instance_hands=$hands_seen instance_settlements=$settlements_seen
  local n=$instances _ steps="${1:-expect-exit 86400}" exit_file="${2:-}" program=$client_bin
  [ -z "$exit_file" ] || program="$here/tools/soak/exit-status.pl"
  (
    cd "$work" || exit
    export KESTRA_SOAK_CLIENT="$client_bin" KESTRA_SOAK_EXIT_FILE="$exit_file"
    # Every frame the client takes in and writes goes to its error output (the credential
    # masked), so that the token it echoes can be held against the frames it processed.
    QT_QPA_PLATFORM=offscreen KESTRA_SCENE_DUMP="$work/scene.json" KESTRA_SCENE_DUMP_PICTURE=0 \
      KESTRA_DIALOG_LOG="$work/dialogs.jsonl" QT_LOGGING_RULES="kestra.frames.debug=true" \
      exec setsid "$lobby_bin" \
      --account "$account" --credential-file "$work/credential" --server 127.0.0.1 \
      --port "$port" --location "东厅1号桌" --mode 1 --title "Kestra soak" \
      --caption "kst-soak" --client "$program" --log "$work/lobby-$n.log" \
      --script "start; wait 771 60; $steps" \
      >"$work/lobby-$n.out" 2>"$work/lobby-$n.err" </dev/null
  ) &
  lobby_pid=$!
  client_pid=""
  for _ in $(seq 300); do
    client_pid="$(child_of "$lobby_pid" || true)"
    [ -n "$client_pid" ] && break
    kill -0 "$lobby_pid" 2>/dev/null || break
    [ -z "$(client_end)" ] || abort "client $n ended at once ($(client_end))"
    sleep 0.1
  done
  [ -n "$client_pid" ] || abort "the lobby did not start the client"
  if [ -n "$exit_file" ]; then
    local wrapper=$client_pid
    client_pid=""
    for _ in $(seq 100); do
      client_pid="$(child_of "$wrapper" || true)"
      [ -n "$client_pid" ] && break
      sleep 0.1
    done
    [ -n "$client_pid" ] || abort "client $n did not start under its exit-status wrapper"
  fi
  say "client $n started (pid $client_pid)"
}

# How the current client ended, from its lobby's log: "code N", "signal", or "" (running).
client_end() {
  local line
  line="$(grep -a -m1 -E '# the client (ended with exit code|was ended by a signal)' \
    "$work/lobby-$instances.log" 2>/dev/null || true)"
  case "$line" in
    *"exit code "*) echo "code ${line##*exit code }" ;;
    *signal*) echo signal ;;
    *) echo "" ;;
  esac
}

# Waits up to $2 seconds for the current client to end; true when it ended with $1.
expect_client_end() {
  local expected="$1" seconds="$2" ended="" _
  for _ in $(seq $((seconds * 10))); do
    ended="$(client_end)"
    [ -n "$ended" ] && break
    sleep 0.1
  done
  if [ -z "$ended" ]; then
    fail "client $instances did not end within $seconds s"
    return 1
  fi
  # The lobby ends with its script once the client is gone.
  gone_within_5s "$lobby_pid" || stop "-$lobby_pid"
  wait "$lobby_pid" 2>/dev/null || true
  lobby_pid=""
  client_pid=""
  sanitizer_check "client $instances" "$work/lobby-$instances.err"
  if [ "$ended" != "$expected" ]; then
    fail "client $instances ended with $ended, expected $expected"
    return 1
  fi
}

# Closes the current client as the lobby would (TERM); it must end with 0.
close_client() {
  kill -TERM "$client_pid"
  expect_client_end "code 0" 30 || true
}

# Ends the run when the client ended and nothing asked it to.
watch_client() {
  [ -n "$client_pid" ] || return 0
  kill -0 "$client_pid" 2>/dev/null && return 0
  sleep 0.5
  local ended
  ended="$(client_end)"
  sanitizer_check "client $instances" "$work/lobby-$instances.err"
  abort "client $instances ended unexpectedly (${ended:-unknown})"
}

sanitizer_reports=0
sanitizer_check() {
  if grep -a -q -E '(Address|Leak|UndefinedBehavior)Sanitizer|runtime error:' "$2" 2>/dev/null; then
    sanitizer_reports=$((sanitizer_reports + 1))
    fail "$1: sanitizer report in $2"
    grep -a -m5 -E 'ERROR: |runtime error:|SUMMARY: ' "$2" >&2 || true
  fi
}

# Waits up to $1 seconds for a fresh login of the player to be answered; true when accepted.
# A client seated in the middle of a game learns the coins as they are then, not as they were
# when the game began: that game's settlement is not comparable ($skip_next_settlement).
expect_login() {
  local _
  login_result=""
  for _ in $(seq $(($1 * 5))); do
    read_log
    [ -n "$login_result" ] && break
    watch_client
    sleep 0.2
  done
  [ "$login_result" = 1 ] || return 1
  table_status
  case "$phase" in
    empty | seating | starting | continuing) skip_next_settlement=0 ;;
    *) skip_next_settlement=1 ;;
  esac
}

# Waits up to $1 seconds for the next hand to start for the player.
expect_hand() {
  local from=$hands_seen _
  for _ in $(seq $(($1 * 5))); do
    tick
    [ "$hands_seen" -gt "$from" ] && return 0
    sleep 0.2
  done
  return 1
}

# Whether the client has taken the start of every hand the server sent it (it tells the lobby
# with 1127): a client still showing an earlier game may be past its settlement.
in_step() {
  local started
  started="$(grep -a -c ' 1127 0 0 ' "$work/lobby-$instances.log" || true)"
  [ "$started" -ge $((hands_seen - instance_hands)) ]
}

# Whether the client has restored the lobby's window (274 with SC_RESTORE).
lobby_restored() {
  grep -a -q ' 274 61728 0 ' "$work/lobby-$instances.log"
}

# Asks the client for a scene dump ($work/scene.json); false when none came.
dump_scene() {
  local _
  rm -f "$work/scene.json"
  kill -USR1 "$client_pid" 2>/dev/null || return 1
  for _ in $(seq 50); do
    [ -s "$work/scene.json" ] && return 0
    sleep 0.1
  done
  return 1
}

# The coins the table shows for the player (the caption of MainForm's Cash[0]) in a fresh
# scene dump; nothing when none came.
shown_coins() {
  local _
  for _ in 1 2 3; do
    dump_scene || continue
    awk '
      /"MainForm": \{/ { main = 1 }
      main && /"Cash\[0\]": \{/ { cash = 1 }
      cash && /"caption":/ {
        sub(/.*"caption": "/, ""); sub(/[^0-9.-].*/, "")
        if ($0 != "") { print; found = 1 }
        exit
      }
      END { exit !found }
    ' "$work/scene.json" 2>/dev/null && return 0
  done
  return 0
}

# Frames of a command the current client has taken in, from its frame trace.
frames_taken() {
  grep -a -c "in  cmd $1:" "$work/lobby-$instances.err" || true
}

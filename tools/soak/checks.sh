# shellcheck shell=bash
# Sourced by tools/soak.sh: the faults that the client must come through, the checks made on
# the way, and the figures.

drops=0 recovered=0 streak=0 best_streak=0 token_lag=0 token_lag_max=0 recovery_ms_max=0
second_drops=0 second_recovered=0 seconds_after_answer=0 seconds_held=0 seconds_showdown=0
floods=0 lags=0 other_faults=0 coins_checked=0 coins_skipped=0 skip_next_settlement=0
refusals=0 departures=0 shortages=0 notices=0 lobby_gone_table=0 lobby_gone_lobby=0
final_games="" final_hands=""

# One look at what happened: the log, the client, a settlement to compare.
tick() {
  read_log
  watch_client
  if [ "$settlement_pending" = 1 ] && [ -n "$client_pid" ]; then check_coins; fi
}

# Whether the player is in the middle of a game that goes on, on both sides: the client has
# taken the hand's start, and the server is at staking, the banker's decision, or the pause
# after a hand that is not the game's last (a banker's show-down, say). After the last hand
# comes the settlement, and a connection lost then is not a reconnection.
mid_hand() {
  read_log
  in_step || return 1
  table_status
  case "$phase" in
    staking | deciding) return 0 ;;
    between-hands)
      local played_in_game="${answer#* hands=}"
      [ "${played_in_game%% *}" -lt "$hands" ]
      return
      ;;
  esac
  return 1
}

# A moment into each hand (so that the client has taken its start), one fault: a drop every
# --drops-every hands, a flood or a lag in turn on the others (with --drops-every 1, after the
# drop's recovery). While the table is not in the middle of the hand on both sides, it is tried
# again a second later, for ten seconds; a drop not made then is owed by the next hand.
acted_hand=0 # the last hand a fault was made in or given up on
fault_hand=0 # the hand fault_at belongs to
fault_at=0   # when to try (ms)
drop_owed=0
fault_in_hand() {
  [ "$hands_seen" -gt "$acted_hand" ] || return 0
  if [ "$fault_hand" != "$hands_seen" ]; then
    fault_hand=$hands_seen
    fault_at=$((hand_started + 1200 + RANDOM % 2000))
  fi
  now_ms
  [ "$now" -ge "$fault_at" ] || return 0
  local in_hand=0 drop_due=0
  if mid_hand; then in_hand=1; fi
  if [ "$drops_every" -gt 0 ] && { [ "$drop_owed" = 1 ] || [ $((hands_seen % drops_every)) = 0 ]; }; then
    drop_due=1
  fi
  if [ "$in_hand" = 1 ]; then
    acted_hand=$hands_seen
    if [ "$drop_due" = 1 ]; then
      drop_owed=0
      # With a drop in every hand, the flood or the lag follows the recovery.
      drop_kind
      if drop_connection "$kind" && [ "$drops_every" = 1 ]; then other_fault; fi
    else
      other_fault
    fi
  elif [ $((now - hand_started)) -lt 10000 ]; then
    fault_at=$((now + 1000))
  else
    acted_hand=$hands_seen
    drop_owed=$drop_due
  fi
}

# Whether the player banks the hand under way (the server's status).
player_banks() {
  local banker seat
  banker="${answer#* banker=}"
  banker="${banker%% *}"
  seat="$(printf '%s\n' "$answer" | sed -n "s/^seat \([0-3]\) human $account .*/\1/p")"
  [ -n "$seat" ] && [ "$seat" = "$banker" ]
}

# Whether another hand of the game follows the one under way (or the pause after it), from the
# last table_status: a second drop needs the game to go on meanwhile.
hand_not_last() {
  local played_in_game="${answer#* hands=}"
  played_in_game="${played_in_game%% *}"
  case "$phase" in
    staking | deciding) [ $((played_in_game + 1)) -lt "$hands" ] ;;
    *) [ "$played_in_game" -lt "$hands" ] ;;
  esac
}

# The kind of the drop about to be made, in $kind (mid_hand has just read the table's status),
# for its second half. None in the game's last hand: the game must go on meanwhile. A banker
# is not waited for, so while the player banks a long absence can run through the next hand:
# none either when that one is the game's last (its settlement would be lost). Between two
# hands the player banks, when two more follow, "showdown" (the drop comes as the next
# hand's result reaches the client, and the connection it comes back on drops 3.5 s after
# the answer, which may wait in the client behind the banker's show-down); else in turn
# "held" (the server holds back its answer and that connection drops meanwhile),
# "after-answer" (it drops a moment after the answer) and nothing (a single drop).
kinds_made=0 kind=""
drop_kind() {
  kind=""
  hand_not_last || return 0
  local played="${answer#* hands=}"
  played="${played%% *}"
  if player_banks; then
    # Hands still to come after the next one ends.
    local after=$((hands - played - 1))
    [ "$phase" != staking ] || after=$((after - 1))
    [ "$after" -gt 0 ] || return 0
    if [ "$phase" != staking ] && [ "$after" -gt 1 ]; then
      kind=showdown
      return 0
    fi
  fi
  kinds_made=$((kinds_made + 1))
  case $((kinds_made % 3)) in
    1) kind=held ;;
    2) kind="after-answer" ;;
  esac
}

# The faults that keep the client at the table: a flood or a lag in turn.
other_fault() {
  other_faults=$((other_faults + 1))
  if [ $((other_faults % 2)) = 1 ]; then flood; else lag; fi
}

flood() {
  control "flood $account 60"
  case "$answer" in ok*) floods=$((floods + 1)) ;; *) fail "flood: $answer" ;; esac
}

lag() {
  control "hold $account"
  sleep 3
  control "release $account"
  case "$answer" in ok*) lags=$((lags + 1)) ;; *) fail "lag: $answer" ;; esac
}

# Drops the connection and follows the reconnection; with "refused" the server refuses it.
# With a second-drop kind (drop_kind), the connection the client comes back on is dropped
# too, and it must come back again.
drop_connection() {
  local refused="" kind="${1:-}" dropped_at errors_at
  if [ "$kind" = refused ]; then refused=1 kind=""; fi
  reconnect_peer="" reconnect_token="" reconnect_result=""
  errors_at=$(wc -l <"$work/lobby-$instances.err")
  [ -z "$refused" ] || control refuse-reconnect
  [ "$kind" != showdown ] || hold_until_result
  drop_now
  now_ms
  dropped_at=$now
  [ -n "$refused" ] || drops=$((drops + 1))
  if [ "$kind" = held ]; then
    # The answer to the client's next reconnect login waits in the server.
    control "hold $account"
    case "$answer" in ok*) ;; *) abort "hold while away: $answer" ;; esac
  fi
  await_reconnection "$refused" "$kind"
  now_ms
  if [ -n "$refused" ]; then
    [ "$reconnect_result" = 0 ] || fail "refused reconnection: the server took the client back"
    return 0
  fi
  if [ "$kind" = held ]; then
    second_drop held "$errors_at" || return 1
  else
    checked_return "drop $drops" "$errors_at" || return 1
    case "$kind" in
      after-answer) second_drop after-answer "" || return 1 ;;
      showdown) second_drop showdown "" || return 1 ;;
    esac
  fi
  now_ms
  local took=$((now - dropped_at))
  recovered=$((recovered + 1))
  streak=$((streak + 1))
  [ "$streak" -le "$best_streak" ] || best_streak=$streak
  [ "$took" -le "$recovery_ms_max" ] || recovery_ms_max=$took
  say "drop $drops${kind:+ ($kind)}: back in $(seconds "$took") s, token $reconnect_token" \
    "($token_lag frames behind the last one stamped)"
}

drop_now() {
  control "drop $account"
  case "$answer" in ok*) ;; *) abort "drop: $answer" ;; esac
}

# Before a drop between two hands the player banks: the player's frames wait in the server
# until the next hand's result is among them, then go out at once, and the drop follows a
# moment later, while the client works through them toward the result and its show-down.
# (Whether the reconnection's answer then waits behind the show-down depends on whether the
# client notices the loss before it takes the result; often it does not.)
hold_until_result() {
  local played played_now _
  table_status
  played="${answer#* hands=}"
  played="${played%% *}"
  control "hold $account"
  for _ in $(seq 150); do
    table_status
    played_now="${answer#* hands=}"
    [ "${played_now%% *}" -le "$played" ] || break
    sleep 0.2
  done
  printf 'release %s\n' "$account" >&3
  sleep 0.05
}

# Waits for the client's reconnect login to be answered ($reconnect_result); with "held" as
# $2, only for it to be read (its answer is held back). Without one the client is no longer
# at the table: nothing more can be soaked.
await_reconnection() {
  local refused="$1" waited=0
  while [ -z "$reconnect_result" ] && { [ "$2" != held ] || [ -z "$reconnect_peer" ]; }; do
    read_log
    [ -n "$refused" ] || watch_client
    [ $waited -lt 600 ] || abort "drop $drops: no answered reconnect login within 120 s"
    waited=$((waited + 1))
    sleep 0.2
  done
}

# Whether the reconnect login just answered was accepted and carried the right token (checked
# against the server's log and the client's trace from line $2 of its error output).
checked_return() {
  if [ "$reconnect_result" != 1 ]; then
    streak=0
    fail "$1: the reconnect login was refused"
    return 1
  fi
  if ! check_token "$1" "$reconnect_token" || ! check_echo "$1" "$2"; then
    streak=0
    return 1
  fi
  token_floor=$reconnect_token token_floor_instance=$instances
}

# The second half of a drop: the connection the client came back on drops too, before the
# client has taken the server's answer ("held": the server holds it back, and this waits a
# moment first; $2 is where the client's trace was when the first drop came), right after it
# ("after-answer") or while it waits behind the banker's show-down ("showdown"). The client
# must come back again with the token it holds.
second_drop() {
  local kind="$1" errors_at
  if [ "$kind" = held ]; then
    # The token of the login whose answer is held is checked like any other.
    if ! { check_token "drop $drops" "$reconnect_token" && check_echo "drop $drops" "$2"; }; then
      streak=0
      return 1
    fi
    # In turn past the client's next attempt tick (it has then seen the connection up and
    # waits for the answer) and before it.
    if [ $((seconds_held % 2)) = 0 ]; then sleep "3.$((5 + RANDOM % 5))"; else
      sleep "1.$((RANDOM % 9))"
    fi
    read_log
    if [ -n "$reconnect_result" ]; then
      fail "drop $drops: the answer to the reconnect login was not held back"
      control "release $account"
      return 1
    fi
  elif [ "$kind" = showdown ]; then
    # Past the client's next attempt tick, within the show-down (about ten seconds).
    sleep "3.$((5 + RANDOM % 5))"
  else
    sleep "0.$((3 + RANDOM % 7))"
  fi
  errors_at=$(wc -l <"$work/lobby-$instances.err")
  reconnect_peer="" reconnect_token="" reconnect_result=""
  drop_now
  [ "$kind" != held ] || control "release $account"
  second_drops=$((second_drops + 1))
  case "$kind" in
    held) seconds_held=$((seconds_held + 1)) ;;
    after-answer) seconds_after_answer=$((seconds_after_answer + 1)) ;;
    showdown) seconds_showdown=$((seconds_showdown + 1)) ;;
  esac
  await_reconnection "" ""
  checked_return "second drop $second_drops ($kind)" "$errors_at" || return 1
  second_recovered=$((second_recovered + 1))
}

# Whether the reconnect login's token ($2) is one the server stamped to the player, on
# whichever connection, no older than the token of its last accepted reconnection (the
# server's own rule; the reconnect answer's token is never echoed); notes how many frames the
# server had stamped to the player after it when the login came ($token_lag).
token_floor="" token_floor_instance=0
check_token() {
  local token="$2" lag floor=""
  if [ "$token" = 0 ]; then
    fail "$1: the reconnect login carried no token"
    return 1
  fi
  [ "$token_floor_instance" != "$instances" ] || floor=$token_floor
  lag="$(awk -v t="$token" -v floor="$floor" -v to="/$account [" \
    -v login=" 28 reconnect-login account=$account " '
    index($0, " -> ") && index($0, to) && !index($0, "] 29 reconnect-answer") {
      s = substr($0, index($0, to) + length(to))
      sub(/\].*/, "", s)
      n++
      if (s == floor) from = n
      if (s == t) found = n
    }
    index($0, login) { at = n }
    END { print ((found && found >= from) ? at - found : -1) }' "$log")"
  if ! [ "${lag:--1}" -ge 0 ]; then
    fail "$1: token $token was not stamped to the player since its last return"
    return 1
  fi
  token_lag=$lag
  [ "$lag" -le "$token_lag_max" ] || token_lag_max=$lag
}

# Whether the client's reconnect login (the first one it wrote after line $2 of its error
# output) echoes the token of the last frame it processed before it, command 29 aside, and
# whether that is the token the server read. Trace lines read "kestra.frames: in  cmd N: "
# or "... out cmd N: " and the frame's 272 bytes in hex; the token is bytes 260 and 261.
check_echo() {
  local echoed
  echoed="$(awk -v from="$2" '
    function byte(s) { return (index(digits, substr(s, 1, 1)) - 1) * 16 + index(digits, substr(s, 2, 1)) - 1 }
    BEGIN { digits = "0123456789abcdef"; last = "none" }
    {
      if (match($0, /in  cmd [0-9]+:/)) direction = "in"
      else if (match($0, /out cmd [0-9]+:/)) direction = "out"
      else next
      code = substr($0, RSTART, RLENGTH)
      gsub(/[^0-9]/, "", code)
      if (split(substr($0, RSTART + RLENGTH), b, " ") < 262) next
      token = byte(b[261]) * 256 + byte(b[262])
      if (direction == "in" && code != 29) last = token
      if (direction == "out" && code == 28 && NR > from) { print last, token; exit }
    }' "$work/lobby-$instances.err")"
  if [ -z "$echoed" ]; then
    fail "$1: the client's frame log shows no reconnect login"
    return 1
  fi
  if [ "${echoed% *}" != "${echoed#* }" ] || [ "${echoed#* }" != "$reconnect_token" ]; then
    fail "$1: the reconnect login carried ${echoed#* } (server read $reconnect_token)," \
      "the last frame processed before it ${echoed% *}"
    return 1
  fi
}

# After a settlement: the server's books for the player (read at once, before the next game
# can move them) against the coins the table shows once the client has taken the settlement
# (its frame trace says so).
check_coins() {
  settlement_pending=0
  local shown taken _ wanted=$((settlements_seen - instance_settlements))
  table_status
  if [ "$phase" != continuing ] || [ -z "$books" ]; then
    say "settlement $settlements_seen: not compared (the table moved on: $phase)"
    coins_skipped=$((coins_skipped + 1))
    return 0
  fi
  for _ in $(seq 120); do
    taken="$(frames_taken 9)"
    [ "$taken" -ge "$wanted" ] && break
    watch_client
    sleep 0.5
  done
  if [ "$taken" -lt "$wanted" ]; then
    fail "settlement $settlements_seen: the client did not take it within a minute"
    return 0
  fi
  # The frame trace is written as the frame comes in: the table may show it a moment later.
  for _ in 1 2 3 4 5; do
    shown="$(shown_coins)"
    [ "$shown" != "$books" ] || break
    sleep 0.5
  done
  if [ "$skip_next_settlement" = 1 ]; then
    skip_next_settlement=0
    coins_skipped=$((coins_skipped + 1))
    say "settlement $settlements_seen: not compared (client seated mid-game): the table shows" \
      "${shown:-nothing} coins, the server's books $books"
  elif [ "$shown" = "$books" ]; then
    coins_checked=$((coins_checked + 1))
  else
    fail "settlement $settlements_seen: the table shows ${shown:-nothing} coins," \
      "the server's books $books"
  fi
}

# --- the endings: faults that end a client by design ----------------------------------------

# A moment into a hand while the table is in the middle of it: the hand that has just started
# (the one a fresh client waited for), else the next one.
hand_used=0
into_a_hand() {
  local _
  for _ in 1 2 3 4 5 6; do
    now_ms
    if [ "$hands_seen" -le "$hand_used" ] || [ $((now - hand_started)) -gt 4000 ]; then
      expect_hand 180 || return 1
    fi
    hand_used=$hands_seen
    sleep "1.$((RANDOM % 9))"
    for _ in 1 2 3 4 5 6 7 8; do
      mid_hand && return 0
      sleep 1
    done
  done
  return 1
}

# The server refuses the reconnection: the client shows its message, restores the lobby and
# ends with 1.
refused_reconnection() {
  : >"$work/dialogs.jsonl"
  drop_connection refused || true
  expect_client_end "code 1" 30 || return 0
  refusals=$((refusals + 1))
  grep -a -q '重连服务器失败' "$work/dialogs.jsonl" ||
    fail "refused reconnection: the client did not show its message"
  lobby_restored || fail "refused reconnection: the lobby was not restored"
}

# The server says the player left: the client ends with 0.
departure() {
  player_left=0
  control "depart $account"
  expect_client_end "code 0" 30 || return 0
  read_log
  if [ "$player_left" = 1 ]; then departures=$((departures + 1)); else
    fail "departure: the client ended without its departure"
  fi
}

# The player's coins are short: the client returns to the lobby, says why ("您的金币不够，退出
# 游戏！游戏结束！" in its notice window) and stays until the lobby closes it.
coin_shortage() {
  local _
  shortage_seen=0
  control "shortage $account"
  for _ in $(seq 100); do
    read_log
    watch_client
    [ "$shortage_seen" = 1 ] && lobby_restored && break
    sleep 0.2
  done
  sleep 2
  watch_client
  if [ "$shortage_seen" = 1 ] && lobby_restored; then
    shortages=$((shortages + 1))
    if ! dump_scene || ! grep -q '金币不够' "$work/scene.json"; then
      fail "coin shortage: the client did not say the coins were short"
    fi
  else
    fail "coin shortage: the client did not return to the lobby"
  fi
  close_client
}

# An exit notice: the game ends without a settlement and the client shows the server's text;
# it stays until the lobby closes it.
exit_notice() {
  local text="soak notice $1" shown=0 _
  control "notice $text"
  for _ in $(seq 30); do
    watch_client
    if dump_scene && grep -q "$text" "$work/scene.json"; then
      shown=1
      break
    fi
    sleep 1
  done
  if [ "$shown" = 1 ]; then notices=$((notices + 1)); else
    fail "exit notice: the client did not show it"
  fi
  close_client
}

# The lobby killed (SIGKILL: it cannot stop its client, and its socket file stays) while its
# client sits at the table ($1 "table": in a hand) or back at the lobby ("lobby": the lobby has
# sent 1024 and the player has left the table). The client must end by itself with the exit
# code of a lost lobby (1), and free its single-instance lock: the next lobby's client then
# starts and plays (checked by the caller). The client runs under exit-status.pl, since its
# lobby can no longer say how it ended.
lobby_gone() {
  local where="$1" steps="expect-exit 86400" exit_file ended="" _
  exit_file="$work/client-$((instances + 1)).exit"
  [ "$where" != lobby ] || steps="wait 1127 300; sleep 2; send 1024; expect-exit 86400"
  start_client "$steps" "$exit_file"
  if ! expect_login 60; then
    fail "lobby gone ($where): client $instances: its login was not accepted"
    return 0
  fi
  if [ "$where" = table ]; then
    into_a_hand || { fail "lobby gone at the table: no hand" && return 0; }
  else
    for _ in $(seq 400); do
      tick
      grep -a -q '# sent 1024 ' "$work/lobby-$instances.log" && break
      sleep 1
    done
    for _ in $(seq 40); do
      table_status
      [ -n "$books" ] || break
      sleep 0.5
    done
    if [ -n "$books" ]; then
      fail "lobby gone at the lobby: the client did not leave the table"
      return 0
    fi
    sleep 1
    watch_client
  fi
  kill -KILL "$lobby_pid"
  wait "$lobby_pid" 2>/dev/null || true
  for _ in $(seq 300); do
    [ -s "$exit_file" ] && break
    sleep 0.1
  done
  ended="$(cat "$exit_file" 2>/dev/null || true)"
  # Whatever is left of the lobby's group (a client that did not end) goes.
  stop "-$lobby_pid"
  lobby_pid="" client_pid=""
  sanitizer_check "client $instances" "$work/lobby-$instances.err"
  if [ "$ended" != "code 1" ]; then
    fail "lobby gone ($where): client $instances ended with ${ended:-nothing within 30 s}," \
      "expected code 1"
    return 0
  fi
  if [ "$where" = table ]; then
    lobby_gone_table=$((lobby_gone_table + 1))
  else
    lobby_gone_lobby=$((lobby_gone_lobby + 1))
  fi
  say "lobby gone at the $where: client $instances ended with ${ended#code }"
}

# --- the figures ----------------------------------------------------------------------------

# The long-running client's memory ($memory_pid, while it runs): at its start, now, highest.
rss_start="" rss_first="" rss_warm="" rss_end="" rss_max=0 memory_pid="" long_pid="" sanitized=0
rss_first_ms=0 rss_warm_ms=0 rss_end_ms=0 warm_after_settlement=""
sample_memory() {
  [ -n "$memory_pid" ] || return 0
  local kib now
  kib="$(rss_kib "$memory_pid")"
  [ -n "$kib" ] || return 0
  if [ -z "$rss_start" ]; then
    rss_start=$kib
    if grep -q libasan "/proc/$memory_pid/maps" 2>/dev/null; then sanitized=1; fi
  fi
  now_ms
  rss_end=$kib rss_end_ms=$now
  [ "$kib" -le "$rss_max" ] || rss_max=$kib
}

# The memory the growth is judged from: at the end of the first game played after the client
# has met every kind of fault the run makes (a drop; a second drop with the answer held back,
# right after it and behind a show-down; a flood; a lag). What a path takes the first time it
# runs (its pictures decoded, its windows made, its pages of the libraries read in) stays with
# the client and is no leak, and the first game does not run them all: a show-down drop waits
# for a hand the player banks (at minute 24 in one long soak). The memory at the end of the
# first game is kept too; a run that never meets every kind is judged from it.
note_warm_memory() {
  [ -z "$rss_warm" ] && [ "$settlements_seen" -ge 1 ] || return 0
  if [ -z "$rss_first" ]; then
    sample_memory
    rss_first=$rss_end rss_first_ms=$rss_end_ms
  fi
  if [ -z "$warm_after_settlement" ]; then
    every_fault_met || return 0
    warm_after_settlement=$settlements_seen
  fi
  [ "$settlements_seen" -gt "$warm_after_settlement" ] || return 0
  sample_memory
  rss_warm=$rss_end rss_warm_ms=$rss_end_ms
}
every_fault_met() {
  [ "$drops" -ge 1 ] && [ "$seconds_held" -ge 1 ] && [ "$seconds_after_answer" -ge 1 ] &&
    [ "$seconds_showdown" -ge 1 ] && [ "$floods" -ge 1 ] && [ "$lags" -ge 1 ]
}
# The base of the judgement, "KIB MS WHAT": the warm memory, or else the first game's.
memory_base() {
  if [ -n "$rss_warm" ]; then
    echo "$rss_warm $rss_warm_ms every kind of fault and a game after it"
  else
    echo "$rss_first $rss_first_ms its first game"
  fi
}

# The memory target: from that base to the end of the first part, the client's memory grows by
# at most 1 MiB an hour, pro rata, with a floor of $memory_floor_kib for short runs: resident
# memory moves in steps (the allocator grows its heap by 128 KiB or more at a time, a path used
# for the first time maps its pages), and a step or two must not fail a run of a few minutes.
# From half an hour on, the hourly rate alone decides. A sanitized client keeps freed memory in
# quarantine, so its figures are printed but not judged.
memory_floor_kib=512
memory_limit_kib() {
  local base_ms=$1 limit
  limit=$(((rss_end_ms - base_ms) * 1024 / 3600000))
  echo $((limit > memory_floor_kib ? limit : memory_floor_kib))
}
judge_memory() {
  [ -n "$rss_first" ] && [ "$sanitized" = 0 ] || return 0
  local base base_ms what growth limit
  read -r base base_ms what < <(memory_base)
  growth=$((rss_end - base))
  limit="$(memory_limit_kib "$base_ms")"
  [ "$growth" -le "$limit" ] ||
    fail "the client's memory grew by $growth KiB in $(seconds $((rss_end_ms - base_ms))) s" \
      "after $what (at most $limit KiB: 1 MiB an hour)"
}

# Once a minute: the memory and what has been played so far; the memory is kept for the
# figures' trend.
rss_by_minute=()
minute_report() {
  now_ms
  [ "$now" -ge "$next_minute_ms" ] || return 0
  next_minute_ms=$((next_minute_ms + 60000))
  sample_memory
  rss_by_minute+=("$(mib "${rss_end:-0}")")
  played
  say "games $played_games hands $played_hands | drops $drops recovered $recovered |" \
    "floods $floods lags $lags | coins checked $coins_checked |" \
    "client RSS $(mib "${rss_end:-0}") MiB (start $(mib "${rss_start:-0}"), max" \
    "$(mib "$rss_max")$(rss_parts "$memory_pid"))"
}

# The run's figures and its result.
report() {
  set +e
  echo
  echo "Soak figures"
  if [ -z "$final_games" ] && [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    played
    final_games=$played_games final_hands=$played_hands
  fi
  echo "  games ${final_games:-?}, hands ${final_hands:-?} (the server's count)"
  echo "  drops $drops, recovered $recovered (longest run $best_streak in a row); reconnect" \
    "tokens at most $token_lag_max frames behind the last one stamped; slowest recovery" \
    "$(seconds "$recovery_ms_max") s"
  echo "  second drops $second_drops, recovered $second_recovered ($seconds_held while the" \
    "answer was held back, $seconds_after_answer right after it, $seconds_showdown behind a" \
    "banker's show-down)"
  echo "  floods $floods, lags $lags"
  echo "  settlements: coins equal to the server's books $coins_checked times," \
    "$coins_skipped not comparable (client seated mid-game or the table moved on)"
  echo "  refused reconnections $refusals, departures $departures, coin shortages $shortages," \
    "exit notices $notices; client processes $instances, sanitizer reports $sanitizer_reports"
  echo "  lobbies killed under their client: at the table $lobby_gone_table, at the lobby" \
    "$lobby_gone_lobby (each client ended as for a lost lobby and the next one played)"
  if [ -n "$rss_start" ]; then
    echo "  memory of the long-running client (pid $long_pid): start $(mib "$rss_start") MiB," \
      "after its first game $(mib "${rss_first:-$rss_start}") MiB, end $(mib "$rss_end") MiB," \
      "highest $(mib "$rss_max") MiB"
  fi
  if [ -n "$rss_first" ]; then
    echo "  its growth after the first game: $((rss_end - rss_first)) KiB in" \
      "$(seconds $((rss_end_ms - rss_first_ms))) s"
  fi
  if [ -n "$rss_warm" ]; then
    echo "  after every kind of fault and a game after it ($(mib "$rss_warm") MiB at" \
      "$(seconds $((rss_warm_ms - started_ms))) s): $((rss_end - rss_warm)) KiB in" \
      "$(seconds $((rss_end_ms - rss_warm_ms))) s (at most $(memory_limit_kib "$rss_warm_ms") KiB)"
  elif [ -n "$rss_first" ]; then
    echo "  (not every kind of fault was met: judged from the first game, at most" \
      "$(memory_limit_kib "$rss_first_ms") KiB)"
  fi
  if [ ${#rss_by_minute[@]} -gt 0 ]; then
    echo "  its memory minute by minute (MiB):"
    echo "${rss_by_minute[*]}" | fold -s -w 90 | sed 's/ *$//; s/^/    /'
  fi
  if [ ${#failures[@]} -eq 0 ]; then
    echo "RESULT: every check held"
  else
    echo "RESULT: ${#failures[@]} check(s) failed:"
    printf '  - %s\n' "${failures[@]}"
  fi
}

# shellcheck shell=bash
# Sourced by tools/soak.sh: the faults that the client must come through, the checks made on
# the way, and the figures.

drops=0 recovered=0 streak=0 best_streak=0 token_lag=0 token_lag_max=0 recovery_ms_max=0
floods=0 lags=0 other_faults=0 coins_checked=0 coins_skipped=0 skip_next_settlement=0
refusals=0 departures=0 shortages=0 notices=0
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
      if drop_connection && [ "$drops_every" = 1 ]; then other_fault; fi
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
drop_connection() {
  local refused="${1:-}" peer="$player_peer" dropped_at waited=0 errors_at
  reconnect_peer="" reconnect_token="" reconnect_result=""
  errors_at=$(wc -l <"$work/lobby-$instances.err")
  [ -z "$refused" ] || control refuse-reconnect
  control "drop $account"
  case "$answer" in ok*) ;; *) abort "drop: $answer" ;; esac
  now_ms
  dropped_at=$now
  [ -n "$refused" ] || drops=$((drops + 1))
  while [ -z "$reconnect_result" ]; do
    read_log
    [ -n "$refused" ] || watch_client
    # Without a reconnection the client is no longer at the table: nothing more can be soaked.
    [ $waited -lt 600 ] || abort "drop $drops: no answered reconnect login within 120 s"
    waited=$((waited + 1))
    sleep 0.2
  done
  now_ms
  if [ -n "$refused" ]; then
    [ "$reconnect_result" = 0 ] || fail "refused reconnection: the server took the client back"
    return 0
  fi
  if [ "$reconnect_result" != 1 ]; then
    streak=0
    fail "drop $drops: the reconnect login was refused"
    return 1
  fi
  if ! check_token "$peer" "$reconnect_token" || ! check_echo "$errors_at"; then
    streak=0
    return 1
  fi
  local took=$((now - dropped_at))
  recovered=$((recovered + 1))
  streak=$((streak + 1))
  [ "$streak" -le "$best_streak" ] || best_streak=$streak
  [ "$took" -le "$recovery_ms_max" ] || recovery_ms_max=$took
  say "drop $drops: back in $(seconds "$took") s, token $reconnect_token" \
    "($token_lag frames behind the last one stamped)"
}

# Whether the reconnect login's token is one the server stamped on the dropped connection;
# notes how many frames it had stamped there after that one ($token_lag).
check_token() {
  local peer="$1" token="$2" lag
  if [ "$token" = 0 ]; then
    fail "drop $drops: the reconnect login carried no token"
    return 1
  fi
  lag="$({ grep -a -F " -> $peer/$account [" "$log" || true; } | sed 's/^[^[]*\[\([0-9]*\)\].*/\1/' |
    awk -v t="$token" '$1 == t { found = NR } END { print found ? NR - found : -1 }')"
  if [ "$lag" -lt 0 ]; then
    fail "drop $drops: token $token was not stamped on the dropped connection $peer"
    return 1
  fi
  token_lag=$lag
  [ "$lag" -le "$token_lag_max" ] || token_lag_max=$lag
}

# Whether the client's reconnect login (the first one it wrote after line $1 of its error
# output) echoes the token of the last frame it processed before it, command 29 aside, and
# whether that is the token the server read. Trace lines read "kestra.frames: in  cmd N: "
# or "... out cmd N: " and the frame's 272 bytes in hex; the token is bytes 260 and 261.
check_echo() {
  local echoed
  echoed="$(awk -v from="$1" '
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
    fail "drop $drops: the client's frame log shows no reconnect login"
    return 1
  fi
  if [ "${echoed% *}" != "${echoed#* }" ] || [ "${echoed#* }" != "$reconnect_token" ]; then
    fail "drop $drops: the reconnect login carried ${echoed#* } (server read $reconnect_token)," \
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

# --- the figures ----------------------------------------------------------------------------

# The long-running client's memory ($memory_pid, while it runs): at its start, now, highest.
rss_start="" rss_warm="" rss_end="" rss_max=0 memory_pid="" long_pid="" sanitized=0
rss_warm_ms=0 rss_end_ms=0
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

# The memory once the first game is over (the client has shown every kind of screen): the
# base the growth is judged from.
note_warm_memory() {
  [ -z "$rss_warm" ] && [ "$settlements_seen" -ge 1 ] || return 0
  sample_memory
  rss_warm=$rss_end rss_warm_ms=$rss_end_ms
}

# The memory target: from the end of the first game to the end of the first part, the client's
# memory grows by at most 1 MiB an hour, pro rata, with a floor of $memory_floor_kib for short
# runs: resident memory moves in steps (the allocator grows its heap by 128 KiB or more at a
# time, a path used for the first time maps its pages), and a step or two must not fail a run
# of a few minutes. From half an hour on, the hourly rate alone decides. A sanitized client
# keeps freed memory in quarantine, so its figures are printed but not judged.
memory_floor_kib=512
memory_limit_kib() {
  local limit=$(((rss_end_ms - rss_warm_ms) * 1024 / 3600000))
  echo $((limit > memory_floor_kib ? limit : memory_floor_kib))
}
judge_memory() {
  [ -n "$rss_warm" ] && [ "$sanitized" = 0 ] || return 0
  local growth=$((rss_end - rss_warm)) limit
  limit="$(memory_limit_kib)"
  [ "$growth" -le "$limit" ] ||
    fail "the client's memory grew by $growth KiB in $(seconds $((rss_end_ms - rss_warm_ms))) s" \
      "after its first game (at most $limit KiB: 1 MiB an hour)"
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
    "client RSS $(mib "${rss_end:-0}") MiB (start $(mib "${rss_start:-0}"), max $(mib "$rss_max"))"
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
  echo "  floods $floods, lags $lags"
  echo "  settlements: coins equal to the server's books $coins_checked times," \
    "$coins_skipped not comparable (client seated mid-game or the table moved on)"
  echo "  refused reconnections $refusals, departures $departures, coin shortages $shortages," \
    "exit notices $notices; client processes $instances, sanitizer reports $sanitizer_reports"
  if [ -n "$rss_start" ]; then
    echo "  memory of the long-running client (pid $long_pid): start $(mib "$rss_start") MiB," \
      "after its first game $(mib "${rss_warm:-$rss_start}") MiB, end $(mib "$rss_end") MiB," \
      "highest $(mib "$rss_max") MiB"
  fi
  if [ -n "$rss_warm" ]; then
    echo "  its growth after the first game: $((rss_end - rss_warm)) KiB in" \
      "$(seconds $((rss_end_ms - rss_warm_ms))) s (at most $(memory_limit_kib) KiB)"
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

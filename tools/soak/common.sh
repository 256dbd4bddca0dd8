# shellcheck shell=bash
# Sourced by tools/soak.sh: the clock, messages, and what the soak reads of processes (the
# helpers it shares with tools/play.sh are in tools/lib/peers.sh).

# Milliseconds since the epoch, in $now (no subshell: it is read many times a second).
now_ms() {
  local t="${EPOCHREALTIME/./}"
  now=$((t / 1000))
}

# Time since the run began, hh:mm:ss.
stamp() {
  now_ms
  local s=$(((now - started_ms) / 1000))
  printf '%02d:%02d:%02d' $((s / 3600)) $((s / 60 % 60)) $((s % 60))
}

say() {
  echo "[$(stamp)] $*"
}

# A failed check: noted for the end, and the run goes on.
fail() {
  failures+=("$*")
  say "FAILED: $*"
}

# Milliseconds as seconds with one decimal; KiB as MiB with one decimal.
seconds() { awk -v m="$1" 'BEGIN { printf "%.1f", m / 1000 }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The pid of a child of a process, found in /proc (procps may not be installed). A stat line
# reads "pid (name) state ppid ...".
child_of() {
  local parent="$1" stat line rest
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    rest="${line##*) }"
    rest="${rest#* }"
    if [ "${rest%% *}" = "$parent" ]; then
      stat="${stat#/proc/}"
      echo "${stat%/stat}"
      return 0
    fi
  done
  return 1
}

# A process's resident memory in KiB; nothing once it has ended.
rss_kib() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true
}
# Its two parts, in MiB, after "; " (nothing without the process): private memory (the heap and
# other anonymous pages) and mapped files (the program's and libraries' pages, read in as they
# are first used, which the kernel may drop and read again).
rss_parts() {
  awk '/^RssAnon:/ { a = $2 } /^RssFile:/ { f = $2 }
       END { if (a != "") printf "; private %.1f, files %.1f", a / 1024, f / 1024 }' \
    "/proc/$1/status" 2>/dev/null || true
}

# shellcheck shell=bash
# Sourced by tools/play.sh, and built into the installed kestra-play: the logs of the last few
# runs (the server's output and frame log, the lobby's log, the client's messages) kept where
# the user can find them, in the per-user state folder:
#   ${XDG_STATE_HOME:-~/.local/state}/kestra/logs/<start time>-<process id>/
# open_run_logs makes this run's folder (private to the user), sets $logs to it and removes
# the oldest runs' folders beyond the last KESTRA_KEEP_RUNS (default 5), this one counted.
open_run_logs() {
  local keep="${KESTRA_KEEP_RUNS:-5}" state="${XDG_STATE_HOME:-}" base old
  # A relative XDG_STATE_HOME is ignored and the default used, as other programs do.
  case "$state" in /*) ;; *) state="$HOME/.local/state" ;; esac
  base="$state/kestra/logs"
  mkdir -p "$base" && chmod 700 "$base" || return 1
  logs="$base/$(date -u +%Y%m%d-%H%M%S)-$$"
  mkdir -m 700 "$logs" || return 1
  # Names sort by start time; only folders this function names are touched.
  while IFS= read -r old; do
    rm -rf -- "$old"
  done < <(find "$base" -mindepth 1 -maxdepth 1 -type d -name '[0-9]*-[0-9]*-[0-9]*' |
    LC_ALL=C sort | head -n "-$keep")
}

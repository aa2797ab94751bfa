#!/usr/bin/env bash
# A quiet start in the window prints nothing (whatever the sound system thinks of a machine without a
# sound card), and a player's quit reaches the game once: with --log its quit lines show once.
#
# usage: quiet_start.sh GAME LEVEL
set -u
game=$1
level=$2
work=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- standard error"; cat "$work/err"; exit 1; }

# The sound driver is left to the system, as a player's start leaves it.
export SDL_VIDEODRIVER=offscreen
unset SDL_AUDIODRIVER

"$game" --level-file "$level" --frames 30 --home "$work/home" >"$work/out" 2>"$work/err" || fail "the game failed"
[ -s "$work/out" ] && fail "a quiet start printed on standard output: $(cat "$work/out")"
[ -s "$work/err" ] && fail "a quiet start printed on standard error"

# A quit from outside (the window system's close, here a TERM signal) while the level runs.
"$game" --level-file "$level" --home "$work/home" --log >"$work/out" 2>"$work/err" &
game_pid=$!
for _ in $(seq 400); do
  grep -q '^Action: Cancel' "$work/err" && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
  sleep 0.05
done
sleep 0.5 # a few frames of play
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game failed on quit"
game_pid=
quits=$(grep -c '^On Quit$' "$work/err")
[ "$quits" -eq 1 ] || fail "the level heard the quit $quits times"
echo "quiet start; one quit"

#!/usr/bin/env bash
# Real key taps in a real window: the game runs under a virtual X display and reads its script from a
# pipe, so it waits between lines while xdotool taps keys. A tap (down and up) sent while the game waits
# reaches it inside one frame: the quickest tap there is. Each tap must move the snake one cell its way.
#
# usage: quick_taps.sh GAME LEVEL        exit 77 (skipped) without Xvfb or xdotool
set -u
game=$1
level=$2
fail() { echo "FAIL: $*"; echo "--- game output"; cat "$work/out"; echo "--- game errors"; cat "$work/err"; exit 1; }
. "$(dirname "$0")/window_game.sh"

mkfifo "$work/script"
SDL_AUDIODRIVER=dummy "$game" --level-file "$level" --script - --home "$work/home" \
  <"$work/script" >"$work/out" 2>"$work/err" &
game_pid=$!
exec 3>"$work/script"

# Waits until the game has printed N dumps (it then waits for the next script line).
dumps_seen() { grep -c '^step:' "$work/out" 2>/dev/null || true; }
await_dumps() {
  for _ in $(seq 1200); do
    [ "$(dumps_seen)" -ge "$1" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
    sleep 0.05
  done
  fail "no dump $1 within 60 s"
}

echo dump >&3
await_dumps 1
window=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no game window"
xdotool windowfocus --sync "$window" || fail "cannot focus the game window"
echo "wait 5" >&3 # the focus reaches the game
echo dump >&3
await_dumps 2

n=2
for key in Right Right Up Left; do
  xdotool key --window 0 "$key" # down and up at once, while the game waits for its next line
  sleep 0.2
  n=$((n + 1))
  printf 'settle\ndump\n' >&3
  await_dumps "$n"
done
exec 3>&-
wait "$game_pid" || fail "the game failed"
game_pid=

last=$(awk '/^step:/{d=""} {d=d $0 "\n"} END{printf "%s", d}' "$work/out")
echo "$last"
echo "$last" | grep -q '^step: 4 of 4' || fail "four taps did not make four moves"
echo "$last" | grep -q '^snake R: 6,2 7,2 7,1$' || fail "the snake is not where four taps take it"
echo "four quick taps, four moves"

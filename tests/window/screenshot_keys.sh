#!/usr/bin/env bash
# F12 in play: presses in quick succession each write a picture of their own into the save folder's
# Screenshots/ (none overwrites another).
#
# usage: screenshot_keys.sh GAME LEVEL        exit 77 (skipped) without Xvfb or xdotool
set -u
game=$1
level=$2
fail() { echo "FAIL: $*"; echo "--- game errors"; cat "$work/err"; ls -l "$work/home/Screenshots" 2>&1; exit 1; }
. "$(dirname "$0")/window_game.sh"

open_game_window --level-file "$level"
sleep 0.5
# Each press as soon as the game has written the picture before: five presses within about a second
# (two at least share a second), and still each in a frame of its own however loaded the machine is.
presses=5
written() { grep -c '^Screenshot written to ' "$work/err" || true; }
for i in $(seq "$presses"); do
  xdotool key --window 0 F12
  for _ in $(seq 400); do [ "$(written)" -ge "$i" ] && break; sleep 0.05; done
  [ "$(written)" -ge "$i" ] || fail "press $i wrote no picture"
done
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game failed"
game_pid=
names=$(grep '^Screenshot written to ' "$work/err" | sort -u | wc -l)
[ "$names" -eq "$presses" ] || fail "$presses presses of F12 used $names names"
shots=$(ls "$work/home/Screenshots" 2>/dev/null | grep -c '\.png$')
[ "$shots" -eq "$presses" ] || fail "$presses presses of F12 left $shots pictures"
echo "$presses presses, $presses pictures"

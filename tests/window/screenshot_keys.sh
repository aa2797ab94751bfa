#!/usr/bin/env bash
# F12 in play: presses in quick succession (four within 1.2 s, so at least two share a second) each
# write a picture of their own into the save folder's Screenshots/ (none overwrites another).
#
# usage: screenshot_keys.sh GAME LEVEL        exit 77 (skipped) without Xvfb or xdotool
set -u
game=$1
level=$2
work=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  stop_virtual_display
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- game errors"; cat "$work/err"; ls -l "$work/home/Screenshots" 2>&1; exit 1; }
. "$(dirname "$0")/virtual_display.sh"

SDL_AUDIODRIVER=dummy "$game" --level-file "$level" --home "$work/home" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no game window"
xdotool windowfocus --sync "$window" || fail "cannot focus the game window"
sleep 0.5
presses=4
for _ in $(seq "$presses"); do
  xdotool key --window 0 F12
  sleep 0.3 # frames apart even while a picture is being written, so each press is one of its own
done
for _ in $(seq 40); do
  [ "$(ls "$work/home/Screenshots" 2>/dev/null | wc -l)" -ge "$presses" ] && break
  sleep 0.05
done
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game failed"
game_pid=
shots=$(ls "$work/home/Screenshots" 2>/dev/null | grep -c '\.png$')
[ "$shots" -eq "$presses" ] || fail "$presses presses of F12 left $shots pictures"
echo "$presses presses, $presses pictures"

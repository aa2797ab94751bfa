#!/usr/bin/env bash
# "Copy solution" with a real window and the X clipboard: the level is played with real keys (a
# switch, a move, an undo, a switch back and the moves to the end), the level-complete panel's button
# is clicked with the mouse, and what another program pastes from the clipboard is the solution text
# with its switches; then Enter on the focused button copies again.
#
# usage: copy_solution.sh GAME LEVEL        exit 77 (skipped) without Xvfb, xdotool or xclip
set -u
game=$1
level=$2
fail() { echo "FAIL: $*"; echo "--- game errors"; cat "$work/err"; exit 1; }
. "$(dirname "$0")/window_game.sh"
command -v xclip >/dev/null || { echo "skipped: xclip is not installed"; exit 77; }

open_game_window --level-file "$level"
eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT
sleep 2.5 # the clouds part
scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 1280; if (h / 720 < s) s = h / 720; print s }')
at() { awk -v s="$scale" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, y * s }'; }
# A move is taken only once the board is at rest (no queue): each key waits for the one before.
press_key() { xdotool windowfocus --sync "$window" && xdotool key --window 0 "$1" && sleep 1; }
pasted() { xclip -o -selection clipboard 2>/dev/null; }

printf 'none' | xclip -selection clipboard
for k in Tab Left z Tab Left Left Left Left Left Left Left Left Left; do press_key "$k"; done
sleep 1.5 # the last snake goes in; the panel shows
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(at 456 240) && sleep 0.2 && xdotool click 1 && sleep 0.5
[ "$(pasted)" = "LLLLLLLLL" ] || fail "the click copied '$(pasted)', not LLLLLLLLL (the undone move and its switch are not in it)"
grep -q '^Solution copied: LLLLLLLLL$' "$work/err" || fail "no log line of the copy"

printf 'none' | xclip -selection clipboard
press_key Return
[ "$(pasted)" = "LLLLLLLLL" ] || fail "Enter on the focused button copied '$(pasted)'"

kill -TERM "$game_pid"
wait "$game_pid" || fail "the game failed"
game_pid=
echo "copied by a click and by Enter, pasted by another program"

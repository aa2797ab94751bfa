#!/usr/bin/env bash
# The level's buttons with a real mouse: a move, then a click on "Undo" puts the snake back; a click on
# "Menu" opens the menu, under which a move key does not reach the board; "Resume" closes it. Each
# state is checked on a picture the game writes itself (F12).
#
# usage: mouse_buttons.sh GAME LEVEL        exit 77 (skipped) without Xvfb or xdotool
#        KEEP_PICTURES=DIR copies the pictures there for a look
set -u
game=$1
level=$2
fail() { [ -n "${KEEP_PICTURES:-}" ] && cp -r "$work" "$KEEP_PICTURES"; echo "FAIL: $*"; echo "--- game errors"; cat "$work/err"; exit 1; }
. "$(dirname "$0")/window_game.sh"
compare=/usr/bin/compare
[ -x "$compare" ] || { echo "skipped: ImageMagick's compare is not installed"; exit 77; }

open_game_window --level-file "$level"
eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT
sleep 2.5 # the clouds part

# Layouts are written for 1280 x 720 and scale with the window.
scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 1280; if (h / 720 < s) s = h / 720; print s }')
at() { awk -v s="$scale" -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * s, y * s }'; }
# A key for the game window (focused again first: on a busy machine the focus can come late).
press_key() { xdotool windowfocus --sync "$window" && xdotool key --window 0 "$1" && settle; }
# The camera glides after the snake: give it time to come to rest.
settle() { sleep 2; }
click() { # click X Y in layout pixels
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(at "$1" "$2") && sleep 0.2 && xdotool click 1 && settle
}
# Pixels that differ between two pictures in the board's middle (the backdrop's clouds stay out of it).
differ() {
  local crop
  crop=$(awk -v s="$scale" 'BEGIN { printf "%dx%d+%d+%d", 360 * s, 260 * s, 460 * s, 220 * s }')
  "$compare" -fuzz 12% -metric AE "$work/$1.png[$crop]" "$work/$2.png[$crop]" null: 2>&1 | sed 's/[^0-9.].*//'
}
# A glide of a pixel or a blink stays well under a tenth of the area; a snake moved by a cell does not.
same() { [ "$(differ "$1" "$2" | cut -d. -f1)" -lt 9000 ]; }

# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(at 100 600) # the cursor out of the board's middle
settle
shot start
press_key Up
shot moved
same start moved && fail "the move did not change the board ($(differ start moved) pixels)"

click 792 52 # Undo
shot undone
same start undone || fail "the undo button did not put the snake back ($(differ start undone) pixels differ)"

click 1208 52 # Menu
shot menu
same undone menu && fail "the menu did not open"
press_key Up
shot menu_up
same menu menu_up || fail "a move reached the board under the menu"

click 640 142 # Resume
shot resumed
same undone resumed || fail "Resume did not close the menu ($(differ undone resumed) pixels differ)"

[ -n "${KEEP_PICTURES:-}" ] && cp -r "$work" "$KEEP_PICTURES"
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game failed"
game_pid=
echo "move, undo button, menu and resume checked on $shots pictures"

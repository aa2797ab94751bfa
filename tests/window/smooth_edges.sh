#!/usr/bin/env bash
# Smooth edges switched on the settings screen of a running game, with real keys: the pause menu, then
# Settings, then "Smooth edges (HQ)" toggled on, and the menus closed; the ground's rounded corners in
# the game's own picture (F12) now blend into the sky in many more colours. Switched off again, the
# corners are as hard as before. No restart in between.
#
# usage: smooth_edges.sh GAME LEVEL        exit 77 (skipped) without Xvfb, xdotool or ImageMagick
set -u
game=$1
level=$2
fail() { echo "FAIL: $*"; echo "--- game errors"; cat "$work/err"; exit 1; }
. "$(dirname "$0")/window_game.sh"
convert=/usr/bin/convert
[ -x "$convert" ] || { echo "skipped: ImageMagick's convert is not installed"; exit 77; }

open_game_window --level-file "$level"
eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT
sleep 2.5 # the clouds part
scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 1280; if (h / 720 < s) s = h / 720; print s }')
press_key() { xdotool windowfocus --sync "$window" && xdotool key --window 0 "$1" && sleep 0.4; }
# The colours around the ground's two left corners (the level's ground spans 485 ... 990 x 403 ... 515
# in layout pixels).
corner_colours() {
  local total=0 n crop
  for at in "60 60 480 400" "60 40 480 478"; do
    # shellcheck disable=SC2086
    crop=$(echo $at | awk -v s="$scale" '{ printf "%dx%d+%d+%d", $1 * s, $2 * s, $3 * s, $4 * s }')
    n=$("$convert" "$work/$1.png" -crop "$crop" +repage -unique-colors -format %k info:) || fail "no picture $1"
    total=$((total + n))
  done
  echo "$total"
}
toggle_smooth_edges() {
  press_key Escape                                 # the menu, on Resume
  for _ in 1 2 3 4 5 6 7 8; do press_key Down; done # down to Settings
  press_key Return                                 # the settings screen, on Resolution
  for _ in 1 2 3 4; do press_key Down; done        # Quality, Screen size, Full screen, Smooth edges
  press_key Return
  press_key Escape # every panel closes
  sleep 1.5
}

# shellcheck disable=SC2046
xdotool mousemove --window "$window" 10 10 # the cursor away from the board
sleep 1
shot hard
toggle_smooth_edges
shot smooth
toggle_smooth_edges
shot hard_again
hard=$(corner_colours hard) smooth=$(corner_colours smooth) again=$(corner_colours hard_again)
[ "$smooth" -ge $((hard * 2)) ] || fail "smoothing did not show: $hard colours before, $smooth with it"
[ $((again * 2)) -le "$smooth" ] || fail "smoothing stayed on: $smooth colours with it, $again after"

kill -TERM "$game_pid"
wait "$game_pid" || fail "the game failed"
game_pid=
echo "corner colours: $hard hard, $smooth smooth, $again hard again"

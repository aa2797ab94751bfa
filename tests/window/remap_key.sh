#!/usr/bin/env bash
# Remapping a key with real key input: in a level, Escape opens the menu, the keys lead to Settings,
# Controls and the "Up" row; its Clear button unbinds Up, its Change button listens and J becomes
# Up's only binding. The player's bindings file holds it at once, and after the menus are closed J
# moves the snake up and the old Up arrow does not (checked on pictures the game writes itself, F12).
#
# usage: remap_key.sh GAME LEVEL        exit 77 (skipped) without Xvfb or xdotool
#        KEEP_PICTURES=DIR copies the pictures there for a look
set -u
game=$1
level=$2
fail() { [ -n "${KEEP_PICTURES:-}" ] && cp -r "$work" "$KEEP_PICTURES"; echo "FAIL: $*"; echo "--- game errors"; cat "$work/err"; exit 1; }
. "$(dirname "$0")/window_game.sh"
compare=/usr/bin/compare
[ -x "$compare" ] || { echo "skipped: ImageMagick's compare is not installed"; exit 77; }

open_game_window --level-file "$level"
sleep 2.5 # the clouds part

press_key() { xdotool windowfocus --sync "$window" && xdotool key --window 0 "$1" && sleep 0.4; }
# Pixels that differ in the board's middle (the drifting clouds stay out of it); layouts are for
# 1280 x 720 and scale with the window.
eval "$(xdotool getwindowgeometry --shell "$window")" # WIDTH, HEIGHT
scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 1280; if (h / 720 < s) s = h / 720; print s }')
differ() {
  local crop
  crop=$(awk -v s="$scale" 'BEGIN { printf "%dx%d+%d+%d", 360 * s, 260 * s, 460 * s, 220 * s }')
  "$compare" -fuzz 12% -metric AE "$work/$1.png[$crop]" "$work/$2.png[$crop]" null: 2>&1 | sed 's/[^0-9.].*//'
}
bindings="$work/home/SavesDir/Mappings.dat"

sleep 1.5
shot start
press_key Escape # the menu, on Resume
for _ in 1 2 3 4 5 6 7 8; do press_key Down; done # down to Settings
press_key Return # the settings screen, on Resolution
press_key Up     # Back
press_key Up     # Controls
press_key Return # the controls screen, on Left's Change
press_key Down   # Right's
press_key Down   # Up's
press_key Right  # Up's Clear
press_key Return # Up has no binding now; the focus is on Change
for _ in $(seq 40); do [ -f "$bindings" ] && break; sleep 0.1; done
[ -f "$bindings" ] || fail "no bindings file after clearing"
grep -q '^Up = ' "$bindings" && fail "Up still has bindings: $(grep '^Up' "$bindings")"
press_key Return # listening
press_key j
sleep 0.5
[ "$(grep -c '^Up = ' "$bindings")" = 1 ] && grep -q '^Up = Key:J$' "$bindings" ||
  fail "Up is not bound to J alone: $(grep '^Up' "$bindings")"
press_key Escape # every panel closes
sleep 1
shot closed
press_key Up # no longer a binding of Up
sleep 2
shot old_key
[ "$(differ closed old_key | cut -d. -f1)" -lt 9000 ] || fail "the old Up key still moved the snake"
press_key j
sleep 2
shot moved
[ "$(differ old_key moved | cut -d. -f1)" -gt 9000 ] || fail "J did not move the snake ($(differ old_key moved) pixels)"
echo "remap_key: ok"

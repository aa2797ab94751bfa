# Sourced by the window tests that play the game in a real window, after they set `game`: a work
# folder, a cleanup on exit that ends the game and the virtual display (virtual_display.sh, sourced
# here: exit 77 without Xvfb or xdotool), and the helpers below. The caller defines fail() first.
work=$(mktemp -d)
game_pid=
cleanup() {
  exec 3>&- 2>/dev/null # a script pipe, where the test opened one
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  stop_virtual_display
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"

# open_game_window ARGS...: starts the game with ARGS and its own save folder, silent, in the
# background; waits for its window and focuses it (sets `window`).
open_game_window() {
  SDL_AUDIODRIVER=dummy "$game" "$@" --home "$work/home" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no game window"
  xdotool windowfocus --sync "$window" || fail "cannot focus the game window"
}

# shot NAME: F12, then waits for the game to write the picture and keeps it as $work/NAME.png.
shots=0
shot() {
  shots=$((shots + 1))
  xdotool key --window 0 F12
  for _ in $(seq 400); do [ "$(grep -c '^Screenshot written to ' "$work/err")" -ge "$shots" ] && break; sleep 0.05; done
  local path
  path=$(grep '^Screenshot written to ' "$work/err" | sed -n "${shots}p" | sed 's/^Screenshot written to //')
  [ -f "$path" ] || fail "no picture for $1"
  cp "$path" "$work/$1.png"
}

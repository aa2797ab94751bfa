# Sourced by the window tests that need a real X display: starts Xvfb on a display it picks itself
# (so that tests running side by side never share one) and exports DISPLAY, or exits 77 (skipped)
# when Xvfb or xdotool is missing. The caller's EXIT trap must call stop_virtual_display.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
xvfb_pid=
xvfb_number=$(mktemp)
stop_virtual_display() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  rm -f "$xvfb_number"
}
Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp 5>"$xvfb_number" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$xvfb_number" ] && break; sleep 0.05; done
display=$(head -n 1 "$xvfb_number" 2>/dev/null)
[ -n "$display" ] || { stop_virtual_display; echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$display"
unset SDL_VIDEODRIVER

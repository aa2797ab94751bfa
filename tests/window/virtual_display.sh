# Sourced by the window tests that need a real X display: starts Xvfb on a free display number and
# exports DISPLAY, or exits 77 (skipped) when Xvfb or xdotool is missing. The caller's EXIT trap
# must call stop_virtual_display.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
xvfb_pid=
stop_virtual_display() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; xvfb_pid=; }
display=
for n in $(seq 150 250); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "skipped: no free X display number"; exit 77; }
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
[ -e "/tmp/.X11-unix/X$display" ] || { stop_virtual_display; echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$display"
unset SDL_VIDEODRIVER

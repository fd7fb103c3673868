# Sourced by the end-to-end tests: starts an Xvfb of its own on a free display number, with the
# given dpi, and stops it (and everything started here) when the test ends.
#   start_xvfb DPI
start_xvfb() {
  local dpi=$1 n
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -dpi "$dpi" -noreset -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=:$n
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    if xdpyinfo >/dev/null 2>&1; then
      echo "Xft.dpi: $dpi" | xrdb -merge
      trap 'kill $(jobs -p) 2>/dev/null; kill $XVFB_PID 2>/dev/null; wait 2>/dev/null' EXIT
      return 0
    fi
    kill $XVFB_PID 2>/dev/null
  done
  echo "no free X display" >&2
  return 1
}

# Waits up to $2 seconds (default 5) for a visible window whose name matches $1; prints its id.
wait_window() {
  local deadline=$(( $(date +%s%N) + ${2:-5} * 1000000000 )) id
  while [ "$(date +%s%N)" -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

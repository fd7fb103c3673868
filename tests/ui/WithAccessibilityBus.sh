#!/usr/bin/env bash
# Runs a widget test as with a screen reader listening: on an X server and a D-Bus session of its
# own, with the accessibility bus switched on (Qt passes accessibility events on only then).
# Exits 77 (skipped) when they cannot start here; otherwise with the test's own exit code.
#   WithAccessibilityBus.sh TEST [ARGUMENTS...]
set -uo pipefail
skip() { echo "skipped: $*"; exit 77; }
for tool in Xvfb dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

dir=$(mktemp -d)
pids=()
cleanup() {
  local pid
  # The accessibility bus launcher leaves the D-Bus daemon's process tree; it and what it started
  # are known by the session address they were given.
  if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    for pid in $(pgrep -f '^/usr/libexec/at-spi' 2>/dev/null); do
      tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" \
        && kill "$pid" 2>/dev/null
    done
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

# Waits up to 60 s for COMMAND to succeed.
wait_for() {
  local deadline=$(( $(date +%s) + 60 ))
  until "$@"; do
    [ "$(date +%s)" -lt $deadline ] || return 1
    sleep 0.05
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
pids+=($!)
wait_for grep -q . "$dir/display" || skip "Xvfb did not start: $(tail -n 3 "$dir/xvfb.log")"
export DISPLAY=:$(head -n1 "$dir/display")

mkdir -m 700 "$dir/run"
export XDG_RUNTIME_DIR=$dir/run
dbus-daemon --session --nofork --nopidfile --address="unix:dir=$dir/run" --print-address=3 \
  3>"$dir/address" >/dev/null 2>"$dir/dbus.log" &
pids+=($!)
wait_for test -s "$dir/address" || skip "the D-Bus session did not start: $(cat "$dir/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$dir/address")
unset AT_SPI_BUS_ADDRESS
wait_for dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
  >/dev/null 2>&1 || skip "the accessibility bus did not start"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"

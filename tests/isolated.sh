#!/usr/bin/env bash
# Runs one test with a home, XDG folders, a runtime folder and a temporary folder of its own, and
# without the caller's D-Bus session, so tests that run side by side share nothing through them.
# The test's exit code passes through (including the skip code).
#   isolated.sh COMMAND [ARGUMENTS...]
set -uo pipefail
root=$(mktemp -d "${TMPDIR:-/tmp}/pk-test.XXXXXX") || exit 1
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
chmod 755 "$root"
mkdir -p "$root/home" "$root/config" "$root/cache" "$root/data" "$root/runtime" "$root/tmp"
chmod 700 "$root/runtime"
chmod 1777 "$root/tmp"
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_CACHE_HOME=$root/cache \
       XDG_DATA_HOME=$root/data XDG_RUNTIME_DIR=$root/runtime TMPDIR=$root/tmp
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
"$@"

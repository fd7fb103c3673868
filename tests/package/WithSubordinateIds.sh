#!/usr/bin/env bash
# Runs COMMAND where the user has subordinate user and group ids (/etc/subuid, /etc/subgid), which
# sbuild's and autopkgtest's unshare mode map into their chroot. A user who has them runs COMMAND
# as it is. root without them gets them in a mount namespace of the command's own: copies of the
# two files with an entry for root (65536 ids above every range already given) are mounted over
# them there, and the machine's files stay as they are. Anyone else without them: skipped (77).
#   WithSubordinateIds.sh COMMAND [ARGUMENTS...]
set -euo pipefail
user=$(id -un)
has_ids() { grep -qE "^($user|$(id -u)):" "$1" 2>/dev/null; }
if has_ids /etc/subuid && has_ids /etc/subgid; then exec "$@"; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: $user has no subordinate ids in /etc/subuid and /etc/subgid, which unshare mode needs"
  exit 77
fi
if [ ! -f /etc/subuid ] || [ ! -f /etc/subgid ]; then
  echo "SKIP: this machine has no /etc/subuid or /etc/subgid to put root's subordinate ids over"
  exit 77
fi
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
# The first id above every range in either file (at least 100000).
start=$(cat /etc/subuid /etc/subgid 2>/dev/null | awk -F: 'NF == 3 && $2 + $3 > m { m = $2 + $3 } END { print (m > 100000 ? m : 100000) }')
for f in subuid subgid; do
  cat "/etc/$f" >"$files/$f" 2>/dev/null || true
  echo "root:$start:65536" >>"$files/$f"
  chmod 644 "$files/$f"
done
unshare --mount --propagation private -- bash -c \
  'mount --bind "$0/subuid" /etc/subuid && mount --bind "$0/subgid" /etc/subgid && exec "${@}"' "$files" "$@"

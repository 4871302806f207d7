#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need
# (tools/packages.txt). Installing needs root or sudo; when every package is
# there already nothing is installed and neither is needed. While another
# install holds the package manager's lock, it waits for it (up to
# VEXA_APT_LOCK_WAIT seconds, 600 by default) instead of failing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t packages < <(grep -v '^#' "$here/packages.txt" | grep -v '^[[:space:]]*$')

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ "${#missing[@]}" -eq 0 ]; then
    echo "setup: every package of tools/packages.txt is installed"
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "setup: installing packages needs root or sudo, and this user has neither." >&2
        echo "setup: run tools/setup.sh as root, or install: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi

lock_wait=${VEXA_APT_LOCK_WAIT:-600}
wait_lock=(-o "DPkg::Lock::Timeout=$lock_wait")
# Passed through env: sudo drops the caller's environment. Untranslated
# messages, so a lock failure is recognised below.
apt_env=(env DEBIAN_FRONTEND=noninteractive LC_ALL=C)

# apt-get waits for dpkg's lock when told to, but not for the package lists'
# lock (taken by "update") nor the download cache's: a run that fails on one
# of those is tried again until the wait is over.
apt_get() {
    local deadline=$((SECONDS + lock_wait)) errors status
    errors=$(mktemp)
    while true; do
        status=0
        "${sudo[@]}" "${apt_env[@]}" apt-get "${wait_lock[@]}" "$@" 2>"$errors" || status=$?
        if [ "$status" -eq 0 ]; then
            cat "$errors" >&2 # warnings
            break
        fi
        if ! grep -q 'Could not get lock' "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
            cat "$errors" >&2
            rm -f "$errors"
            return "$status"
        fi
        echo "setup: another install holds the package manager's lock; waiting" >&2
        sleep 5
    done
    rm -f "$errors"
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null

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

wait_lock=(-o "DPkg::Lock::Timeout=${VEXA_APT_LOCK_WAIT:-600}")
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get "${wait_lock[@]}" update -qq
"${sudo[@]}" apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${packages[@]}" >/dev/null

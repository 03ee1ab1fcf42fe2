# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by scripts/run and scripts/test: installs missing packages and builds.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${KWENTRA_BUILD_DIR:-$ROOT/build}

# install_missing_packages LIST...: installs the packages named in the lists
# (scripts/packages*.txt, one a line, # starts a comment) that are missing. A
# name counts as installed when an installed package is called so or provides
# it, as Debian 13's libqt6core6t64 provides libqt6core6.
install_missing_packages() {
    local wanted installed missing=()
    wanted=$(sed 's/#.*//' "$@")
    installed=$(dpkg-query -W -f='${db:Status-Abbrev}|${Package}, ${Provides}\n' 2>/dev/null |
                sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/^ *//; s/[ :(].*//' | sort -u)
    for p in $wanted; do
        grep -qxF "$p" <<<"$installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# debian_mirror: the Debian archive that this machine's own apt sources name
# (the first deb source that is not the security archive), for making roots.
debian_mirror() {
    local uri
    uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
          awk '/^URIs:/ {u=$2} /^Suites:/ {if (u != "" && $0 !~ /-security/) {print u; exit}}')
    [ -n "$uri" ] || uri=$(sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) [^ ]* .*/\2/p' /etc/apt/sources.list 2>/dev/null |
                           grep -v security | head -n 1)
    if [ -z "$uri" ]; then
        echo "No Debian mirror in this machine's apt sources; set KWENTRA_DEBIAN_MIRROR." >&2
        return 1
    fi
    echo "$uri"
}

# configure CMAKE_ARGS...: configures $BUILD_DIR.
configure() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# build [TARGET...]: builds the given targets in $BUILD_DIR, or all of them.
build() {
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${1:+--target "$@"}
}

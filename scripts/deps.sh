#!/usr/bin/env bash
# Installs the Debian packages a task needs; quiet and quick when they are already there.
# Usage: scripts/deps.sh build|test|run
set -euo pipefail
base=(cmake make g++ clang clang-format libgtest-dev libgmock-dev googletest libbenchmark-dev
      libclang-rt-14-dev valgrind mingw-w64)
windows=(wine wine64 xvfb xdotool fonts-wine x11-utils imagemagick)
peers=(libfparser-dev libmuparser-dev)
case "${1:-build}" in
    build) want=("${base[@]}") ;;
    run) want=("${base[@]}" "${windows[@]}") ;;
    test) want=("${base[@]}" "${windows[@]}" "${peers[@]}") ;;
    *) echo "usage: $0 build|test|run" >&2; exit 2 ;;
esac
missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Installs the Debian packages a task needs; quiet and quick when they are already there.
# Usage: scripts/deps.sh build|test|run|web
set -euo pipefail
cd "$(dirname "$0")/.."

base=(cmake make g++ clang clang-format libgtest-dev libgmock-dev googletest libbenchmark-dev
      libclang-rt-14-dev valgrind mingw-w64)
windows=(wine wine64 xvfb xdotool fonts-wine x11-utils imagemagick)
peers=(libfparser-dev libmuparser-dev)
web=(emscripten chromium)
case "${1:-build}" in
    build) want=("${base[@]}") ;;
    run) want=("${base[@]}" "${windows[@]}") ;;
    test) want=("${base[@]}" "${windows[@]}" "${peers[@]}" "${web[@]}") ;;
    web) want=(cmake make "${web[@]}") ;;
    *) echo "usage: $0 build|test|run|web" >&2; exit 2 ;;
esac
missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm: any that is on the PATH (some node packages bring their own npm).
case "${1:-build}" in
    test | web)
        command -v node >/dev/null || missing+=(nodejs)
        command -v npm >/dev/null || missing+=(npm)
        ;;
esac
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The browser tests' one npm package, exactly as locked; it drives Debian's chromium, so its own
# browser download is skipped.
case "${1:-build}" in
    test | web)
        if [ ! -d tests/web/node_modules/puppeteer-core ]; then
            (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
        fi
        ;;
esac

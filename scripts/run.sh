#!/usr/bin/env bash
# Starts the Windows program under Wine on the user's display (a private Xvfb when there is none).
set -euo pipefail
exe=$(realpath "$1"); shift
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: starting Xvfb on :77 (view it with a VNC server or take screenshots)"
    Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    trap 'kill $! 2>/dev/null || true' EXIT
    export DISPLAY=:77
    sleep 1
fi
case "$(uname -s)" in
    Linux) wine "$exe" "$@" ;;
    *) "$exe" "$@" ;;
esac

#!/usr/bin/env bash
# Starts the Windows program under Wine on the user's display (a private Xvfb when there is none),
# in the project's own Wine prefix build/wine-prefix, readied once by wine-prefix.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1"); shift
case "$(uname -s)" in
    Linux) ;;
    *) exec "$exe" "$@" ;;
esac
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export WINEPREFIX=${VL_WINEPREFIX:-"$here/../build/wine-prefix"}
if [ -z "${DISPLAY:-}" ]; then
    echo "no DISPLAY: starting Xvfb on :77 (view it with a VNC server or take screenshots)"
    Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    trap 'kill $! 2>/dev/null || true' EXIT
    export DISPLAY=:77
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
# Without a window manager nobody draws the caption and frame: Wine then draws them itself.
decorated=Y
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || decorated=N
"$here/wine-prefix.sh" "$WINEPREFIX" "$decorated"
wine "$exe" "$@"

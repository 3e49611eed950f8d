#!/usr/bin/env bash
# Readies a Wine prefix of the project's own (never the user's ~/.wine) so that the program looks
# as it does on Windows. Debian's Wine 8 never loads the fonts of the fonts-wine package (it looks
# for them in a folder that does not exist) and a new prefix's Fonts folder is empty, so every face
# would fall back to DejaVu Sans: the files are copied into the prefix once. The Cyrillic
# "MS Sans Serif" (sserifer.fon) is also copied as sserife.fon, the file the face's registry entry
# names for a Western code page; Wine rewrites that entry whenever the code page changes, the file
# stays, so the face has Cyrillic glyphs whatever the locale.
#
# Usage: scripts/wine-prefix.sh PREFIX [Y|N]
#   Y|N  Wine's "Decorated" setting: N where no window manager runs (a bare Xvfb), so that Wine
#        draws the caption and frame itself; Y leaves them to the window manager. Default: keep.
# The caller's environment (DISPLAY, WINEDEBUG ...) is passed on to Wine; WINEPREFIX is PREFIX.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 PREFIX [Y|N]" >&2; exit 2; }
prefix=$1
decorated=${2:-}
case "$decorated" in "" | Y | N) ;; *) echo "$0: the second argument is Y or N" >&2; exit 2 ;; esac
fonts_from=/usr/share/wine/fonts
marker=fonts-wine-copied

export WINEPREFIX
WINEPREFIX=$(mkdir -p "$prefix" && cd "$prefix" && pwd)
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

# Every Wine command below ends within its own limit: a hung Wine must not hang the build.
in_time() { timeout --kill-after=10 "$@"; }

if [ ! -f "$WINEPREFIX/$marker" ]; then
    [ -d "$fonts_from" ] || { echo "$0: $fonts_from is missing: install fonts-wine" >&2; exit 1; }
    in_time 180 wineboot --init >/dev/null 2>&1 || { echo "$0: wineboot failed" >&2; exit 1; }
    fonts_to="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts_to"
    cp "$fonts_from"/*.fon "$fonts_from"/*.ttf "$fonts_to"/
    cp "$fonts_from/sserifer.fon" "$fonts_to/sserife.fon"
    touch "$WINEPREFIX/$marker"
fi

if [ -n "$decorated" ]; then
    # Read from the registry file itself: asking Wine would start it for nothing.
    if ! grep -qs "^\"Decorated\"=\"$decorated\"" "$WINEPREFIX/user.reg"; then
        in_time 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d "$decorated" /f \
            >/dev/null 2>&1 || { echo "$0: wine reg add failed" >&2; exit 1; }
    fi
fi

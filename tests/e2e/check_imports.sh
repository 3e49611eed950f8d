#!/usr/bin/env bash
# Checks that the Windows program needs no DLL beyond Windows' own: every DLL in its import
# table must be a system DLL (no libstdc++, libgcc or winpthread beside the exe). Prints the
# size and the imports. Exit 77 (skipped) when the exe or objdump is not there.
set -euo pipefail
exe=${1:?usage: check_imports.sh path/to/program.exe}
objdump=$(command -v x86_64-w64-mingw32-objdump || true)
[ -f "$exe" ] || { echo "skipped: $exe not built (build the windows preset)"; exit 77; }
[ -n "$objdump" ] || { echo "skipped: x86_64-w64-mingw32-objdump not installed"; exit 77; }

system_dll='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|shlwapi|ole32|oleaut32|uxtheme|version|imm32|winmm|ntdll|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
dlls=$(timeout 30 "$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p')
echo "$(basename "$exe"): $(stat -c %s "$exe") bytes; imports: $(echo $dlls)"
[ -n "$dlls" ] || { echo "FAIL: no import table found"; exit 1; }
bad=0
while read -r dll; do
    if ! echo "$dll" | tr 'A-Z' 'a-z' | grep -Eq "$system_dll"; then
        echo "FAIL: $dll is not a Windows system DLL"
        bad=1
    fi
done <<< "$dlls"
[ $bad -eq 0 ] && echo "only Windows system DLLs"
exit $bad

#!/usr/bin/env bash
# Checks that every `#include "..."` in the sources below ROOT points in an allowed direction:
# programs -> form and components -> seam and core; the evaluator needs only the core; a window
# system never includes the components; nothing below app/ knows app/. Tests may use anything.
# Usage: check_layering.sh [ROOT]    exit 0 clean, 1 violations (listed on stderr), 2 usage.
set -uo pipefail
set -f  # the table's patterns are matched, never expanded to file names

# A file's folder: two levels under platform/ and app/, one level elsewhere.
folder_of() {
    local path=$1
    case $path in
        platform/*/* | app/*/*) echo "${path%%/*}/$(cut -d/ -f2 <<<"$path")" ;;
        */*) echo "${path%%/*}" ;;
        *) echo "." ;;
    esac
}

# The table: a folder (a pattern), then the folders it may include besides its own. The first
# row whose pattern matches the including file's folder holds. A folder with no row is an error:
# a new folder states its place here.
allowed_for() {
    case $1 in
        platform/core) echo "" ;;
        platform/seam) echo "platform/core" ;;
        platform/components) echo "platform/seam platform/core" ;;
        platform/memory | platform/win32 | platform/web) echo "platform/seam platform/core" ;;
        platform/fatal) echo "platform/win32 platform/core" ;;  # its Windows half's handle owners
        evaluator) echo "platform/core" ;;
        app/conversion) echo "evaluator platform/core" ;;  # vlconv's conversions, no windows
        app/form) echo "platform/components platform/seam platform/core evaluator" ;;
        app/* | web) echo "app/form app/conversion platform/* evaluator" ;;  # the programs
        resources) echo "platform/components platform/seam platform/core" ;;  # the icon's maker
        tests | bench | fuzz) echo "*" ;;
        *) return 1 ;;
    esac
}

root=${1:-.}
[ $# -le 1 ] && [ -d "$root" ] || { echo "usage: $0 [ROOT]" >&2; exit 2; }
cd "$root" || exit 2

violations=0
while IFS= read -r file; do
    file=${file#./}
    from=$(folder_of "$file")
    if ! allowed=$(allowed_for "$from"); then
        echo "$file: folder $from has no row in the layering table of $0" >&2
        violations=$((violations + 1))
        continue
    fi
    while IFS=: read -r line target; do
        to=$(folder_of "$target")
        [ "$to" = "$from" ] && continue
        ok=0
        for pattern in $allowed; do
            [[ $to == $pattern ]] && ok=1 && break
        done
        if [ $ok = 0 ]; then
            echo "$file:$line: includes \"$target\": $from may not include $to" >&2
            violations=$((violations + 1))
        fi
    done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]+)"$/\1:\2/')
done < <(find . \( -path ./build -o -path './build-*' -o -name .git -o -name node_modules \) -prune \
             -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) \
             -print | sort)

[ $violations = 0 ] || { echo "$violations layering violation(s)" >&2; exit 1; }

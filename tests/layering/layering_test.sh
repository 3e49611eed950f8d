#!/usr/bin/env bash
# The layering check on small trees of one file each: every row says where a file stands, what it
# includes and whether the check must pass it. Exit 0 when the check answers every row as expected.
set -uo pipefail
check=$(dirname "$0")/check_layering.sh

cases=(
    # file                               includes                               expected
    "platform/win32/x.cpp                platform/components/control.h          fail"
    "platform/memory/x.cpp               platform/components/edit.h             fail"
    "platform/web/x.cpp                  platform/components/control.h          fail"
    "platform/core/x.h                   platform/seam/window_system.h          fail"
    "platform/seam/x.h                   platform/components/control.h          fail"
    "evaluator/x.cpp                     platform/seam/window_system.h          fail"
    "platform/components/x.cpp           app/form/converter_form.h              fail"
    "platform/components/x.cpp           evaluator/math_parse.h                 fail"
    "app/form/x.cpp                      platform/win32/win32_window_system.h   fail"
    "app/form/x.cpp                      app/main/first_argument.h              fail"
    "newfolder/x.cpp                     platform/core/data.h                   fail"
    "platform/win32/x.cpp                platform/seam/window_system.h          pass"
    "platform/components/x.h             platform/core/link.h                   pass"
    "evaluator/x.cpp                     platform/core/data.h                   pass"
    "app/form/x.cpp                      evaluator/math_parse.h                 pass"
    "app/main/x.cpp                      platform/win32/win32_window_system.h   pass"
    "app/main/x.cpp                      app/form/converter_form.h              pass"
    "tests/app/x.cpp                     app/form/converter_form.h              pass"
    "bench/flow/x.cpp                    platform/memory/memory_windows.h       pass"
)

failures=0
for row in "${cases[@]}"; do
    read -r file include expected <<<"$row"
    tree=$(mktemp -d)
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include <string>\n  #  include "%s"\n' "$include" >"$tree/$file"
    if timeout 60 bash "$check" "$tree" 2>/dev/null; then actual=pass; else actual=fail; fi
    rm -rf "$tree"
    if [ "$actual" != "$expected" ]; then
        echo "$file including $include: expected $expected, the check said $actual" >&2
        failures=$((failures + 1))
    fi
done
[ $failures = 0 ] || { echo "$failures of ${#cases[@]} rows wrong" >&2; exit 1; }
echo "${#cases[@]} rows as expected"

#!/usr/bin/env bash
# Compares the evaluator of the working tree with the one of a reference commit on thousands of
# formulas: results bit for bit, error codes, error positions and argument reads.
#   tests/evaluator/differential/differential.sh [REF] [COUNT]     (defaults: main, 6000)
# Both builds compile replay.cpp against their own evaluator/ and platform/core/ sources; the
# formulas come from generate.py with a fixed seed. Exits 1 on the first mode that differs.
set -euo pipefail
cd "$(dirname "$0")/../../.."
ref=${1:-main}
count=${2:-6000}
out=build/differential
mkdir -p "$out/ref-src"
rm -rf "$out/ref-src"/*
git archive "$ref" evaluator platform/core | tar -x -C "$out/ref-src"
build() {  # build SOURCE_ROOT OUTPUT
    g++ -std=c++20 -O2 -I"$1" -I. -o "$2" tests/evaluator/differential/replay.cpp \
        "$1"/evaluator/*.cpp "$1"/platform/core/*.cpp
}
build "$out/ref-src" "$out/replay-ref" &
build . "$out/replay-new"
wait
python3 tests/evaluator/differential/generate.py "$count" >"$out/formulas.txt"
status=0
for mode in "" --degrees --integer --linked "--linked --integer"; do
    # shellcheck disable=SC2086
    timeout 600 "$out/replay-ref" $mode <"$out/formulas.txt" >"$out/ref.out"
    # shellcheck disable=SC2086
    timeout 600 "$out/replay-new" $mode <"$out/formulas.txt" >"$out/new.out"
    if cmp -s "$out/ref.out" "$out/new.out"; then
        echo "mode '${mode}': $(wc -l <"$out/ref.out") formulas, no difference"
    else
        echo "mode '${mode}': differences (line: formula / reference / new):"
        paste -d '\n' <(diff <(cat -n "$out/ref.out") <(cat -n "$out/new.out") | grep '^<' | head -20) /dev/null | head -40
        diff "$out/ref.out" "$out/new.out" | grep -E '^[0-9]+' | head -10 | while read -r range; do
            n=${range%%[acd,]*}
            printf '%s: %s\n   ref %s\n   new %s\n' "$n" "$(sed -n "${n}p" "$out/formulas.txt" | head -c 200)" \
                "$(sed -n "${n}p" "$out/ref.out")" "$(sed -n "${n}p" "$out/new.out")"
        done
        status=1
    fi
done
exit $status

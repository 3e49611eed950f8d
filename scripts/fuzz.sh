#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build for the given number of seconds each, on its seed
# corpus; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shopt -s nullglob
found=0
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    mkdir -p "$corpus"
    [ -d "fuzz/seeds/$name" ] && cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix=build/fuzz/ "$corpus" 2>build/fuzz/"$name".log || {
        tail -n 60 build/fuzz/"$name".log
        exit 1
    }
    tail -n 12 build/fuzz/"$name".log
    found=1
done
[ $found -eq 1 ] || echo "no fuzz targets built"

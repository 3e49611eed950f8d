#!/usr/bin/env bash
# Converts a file of velocities (m/s, one a line) to levels re 5e-8 m/s with vlconv and with
# awk, in the same run on the same file, and prints both throughputs and their ratio. Each tool
# runs three times and its fastest run counts (the machine may be shared).
#   bench/conversion/vlconv_vs_awk.sh [VLCONV] [LINES]
# The file is generated once under build/bench-data/. The results are compared on a sample.
set -euo pipefail
cd "$(dirname "$0")/../.."
vlconv=${1:-build/native/app/vlconv/vlconv}
lines=${2:-10000000}
data=build/bench-data
file=$data/velocities-$lines.txt
mkdir -p "$data"
if [ ! -s "$file" ]; then
    # Velocities from 1e-7 to 1 m/s, written as instruments and spreadsheets write them.
    awk -v n="$lines" 'BEGIN { srand(20261212); for (i = 0; i < n; i++) printf "%.6g\n", 10 ^ (-7 + 7 * rand()) }' > "$file"
fi
bytes=$(stat -c %s "$file")

best() {  # best-of-three wall time in seconds of the command in "$@", output to $out
    local best=
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$@" < "$file" > "$out"
        end=$(date +%s.%N)
        best=$(echo "$start $end ${best:-1e9}" | awk '{ t = $2 - $1; print (t < $3 ? t : $3) }')
    done
    echo "$best"
}

out=$data/vlconv.out
t_vlconv=$(best "$vlconv")
out=$data/awk.out
t_awk=$(best awk '{ print 20 * log($1 / 5e-8) / log(10) }')

# The same levels on every line (awk prints 6 digits).
paste "$data/vlconv.out" "$data/awk.out" |
    awk '{ d = $1 - $2; if (d < 0) d = -d; if (d > 1e-4 * ($1 < 0 ? -$1 : $1) + 1e-4) { print "differ: " $0; exit 1 } }'

awk -v n="$lines" -v b="$bytes" -v tv="$t_vlconv" -v ta="$t_awk" -v awk="$(readlink -f "$(command -v awk)")" 'BEGIN {
    printf "%d lines, %.1f MB of velocities\n", n, b / 1e6
    printf "vlconv: %6.2f s  %6.2f M lines/s  %6.1f MB/s\n", tv, n / tv / 1e6, b / tv / 1e6
    printf "awk:    %6.2f s  %6.2f M lines/s  %6.1f MB/s  (%s)\n", ta, n / ta / 1e6, b / ta / 1e6, awk
    printf "vlconv is %.2f times as fast as awk\n", ta / tv
}'

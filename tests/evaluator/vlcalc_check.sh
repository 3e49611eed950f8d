#!/bin/sh
# Runs vlcalc and compares its standard output and exit code with the expected ones.
# Usage: vlcalc_check.sh VLCALC EXPECTED_EXIT EXPECTED_OUTPUT [VLCALC ARGS...]
vlcalc=$1 expected_exit=$2 expected=$3
shift 3
output=$(timeout 10 "$vlcalc" "$@")
status=$?
if [ "$output" != "$expected" ] || [ "$status" -ne "$expected_exit" ]; then
    printf 'vlcalc %s\nexpected (exit %s):\n%s\ngot (exit %s):\n%s\n' "$*" "$expected_exit" "$expected" "$status" "$output"
    exit 1
fi

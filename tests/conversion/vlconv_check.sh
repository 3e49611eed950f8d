#!/bin/sh
# Runs vlconv with an input and compares its standard output byte for byte, its exit code, and
# one line that its standard error must hold.
# Usage: vlconv_check.sh VLCONV INPUT EXPECTED_EXIT EXPECTED_OUTPUT EXPECTED_MESSAGE [ARGS...]
# INPUT and EXPECTED_OUTPUT are printf formats (\r, \n); EXPECTED_OUTPUT "-" is not compared,
# and then the message is looked for in the output as well. EXPECTED_MESSAGE may be empty.
vlconv=$1 input=$2 expected_exit=$3 expected=$4 message=$5
shift 5
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
printf "$input" > "$dir/in"
printf "$expected" > "$dir/expected"
timeout 10 "$vlconv" "$@" < "$dir/in" > "$dir/out" 2> "$dir/err"
status=$?
fail=0
if [ "$expected" = - ]; then cat "$dir/out" >> "$dir/err"; else cmp -s "$dir/out" "$dir/expected" || fail=1; fi
[ "$status" -eq "$expected_exit" ] || fail=1
if [ -n "$message" ] && ! grep -qF -- "$message" "$dir/err"; then fail=1; fi
if [ $fail -ne 0 ]; then
    printf 'vlconv %s\nexpected exit %s, output:\n' "$*" "$expected_exit"
    od -c "$dir/expected"
    printf 'and on standard error: %s\ngot exit %s, output:\n' "$message" "$status"
    od -c "$dir/out"
    printf 'standard error:\n'
    cat "$dir/err"
    exit 1
fi

#!/usr/bin/env bash
# Builds every configuration and runs every test: the Windows cross build (its import table
# checked), the native suite with the end-to-end tests under Wine, the web build (its unit tests
# under node, the page in chromium), a clang build for warnings, the whole suite again under
# ASan+UBSan, and the formula fuzzer for a bounded time. Every build treats compiler warnings as
# errors (VL_WERROR).
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${VL_FUZZ_SECONDS:-60}

step() { printf '\n==== %s\n' "$*"; }

step "Windows cross build"
cmake --preset windows -DVL_WERROR=ON >/dev/null
cmake --build --preset windows

step "native build and tests (end-to-end under Wine included)"
cmake --preset native -DVL_WERROR=ON >/dev/null
cmake --build --preset native
ctest --preset native

step "web build: the portable suites in WebAssembly under node, the page in chromium"
cmake --preset web -DVL_WERROR=ON >/dev/null
cmake --build --preset web
ctest --preset web

step "clang build (warnings)"
cmake --preset clang -DVL_WERROR=ON >/dev/null
cmake --build --preset clang

step "tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset sanitize -DVL_WERROR=ON >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

step "formula fuzzer, ${fuzz_seconds} s"
cmake --preset fuzz -DVL_WERROR=ON >/dev/null
cmake --build --preset fuzz --target fuzz_math_parse
scripts/fuzz.sh "$fuzz_seconds"

step "all tests passed"

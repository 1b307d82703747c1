#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them headless.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"

build="$top/build-test"
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTUISKURI_SANITIZE=ON -DTUISKURI_WERROR="$werror" -DTUISKURI_TESTS=ON >/dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The log-file readers under libFuzzer, for a bounded time each.
FUZZ_BUILD="$top/build-fuzz" sh "$top/fuzz/run.sh" "${FUZZ_SECONDS:-10}"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

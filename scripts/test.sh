#!/usr/bin/env bash
# Checks the include directions of the layers, builds every test with AddressSanitizer,
# UndefinedBehaviorSanitizer and warnings as errors, fuzzes the log readers and runs the tests
# headless. The real contest logs come from the folder of the CMake setting TUISKURI_TESTDATA,
# set from the environment variable of that name when it is given; without it the tests that
# read them are skipped (failed when CI is set).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
python3 "$top/scripts/check_layers.py"

build="$top/build-test"
testdata_setting=()
[[ -n "${TUISKURI_TESTDATA:-}" ]] && testdata_setting=(-DTUISKURI_TESTDATA="$TUISKURI_TESTDATA")
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTUISKURI_SANITIZE=ON -DTUISKURI_WERROR=ON -DTUISKURI_TESTS=ON "${testdata_setting[@]}" \
    >/dev/null
cmake --build "$build"
testdata=$(sed -n 's/^TUISKURI_TESTDATA:PATH=//p' "$build/CMakeCache.txt")

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The log-file readers under libFuzzer, for a bounded time each.
FUZZ_BUILD="$top/build-fuzz" FUZZ_TESTDATA="$testdata" sh "$top/fuzz/run.sh" "${FUZZ_SECONDS:-10}"

ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"

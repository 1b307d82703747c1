#!/usr/bin/env bash
# Builds the benchmarks in a release build and runs them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
build="$top/build-bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUISKURI_BENCH=ON \
    -DTUISKURI_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_logbook bench_startup bench_io bench_report bench_map \
    bench_keyer bench_locator_lists bench_radio bench_server bench_bare_window
"$build/bench/bench_logbook" "$@"
"$build/bench/bench_startup" "$@"
"$build/bench/bench_io" "$@"
"$build/bench/bench_report" "$@"
"$build/bench/bench_map" "$@"
"$build/bench/bench_keyer" "$@"
"$build/bench/bench_locator_lists" "$@"
"$build/bench/bench_radio" "$@"
"$build/bench/bench_server" "$@"

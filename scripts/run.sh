#!/usr/bin/env bash
# Builds the program and starts it in a working directory (default ~/Tuiskuri, or the first
# argument, or TUISKURI_DIR). On first use the directory is made from the delivered tables;
# an existing directory is never overwritten.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"

build="$top/build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target tuiskuri paivitys delivered_tables

# The program makes the directory itself from the build's tables (app/working_directory.h).
dir="${1:-${TUISKURI_DIR:-$HOME/Tuiskuri}}"
exec "$build/app/tuiskuri" --dir "$dir"

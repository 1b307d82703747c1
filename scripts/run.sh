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

dir="${1:-${TUISKURI_DIR:-$HOME/Tuiskuri}}"
mkdir -p "$dir"
tables=(kisa.db kisarivi.db asema.db ruudut.db kunnat.db varustus.db)
has_any=no
for t in "${tables[@]}"; do [ -e "$dir/$t" ] && has_any=yes; done
if [ "$has_any" = no ]; then
    echo "Luodaan työhakemisto $dir"
    for t in "${tables[@]}"; do cp "$build/tables/$t" "$dir/$t"; done
fi
cd "$dir"
exec "$build/app/tuiskuri"

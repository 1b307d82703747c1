#!/usr/bin/env bash
# Fails when the program links a library that it opens only on first use (libpq, Hamlib, Qt
# Multimedia), or when the sound module does not link Qt Multimedia, which it holds instead.
#   needed_libraries.sh PROGRAM SOUND_MODULE
set -euo pipefail
on_demand='libpq\.so|libhamlib\.so|libQt6Multimedia\.so'

needed() {
    readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
}

program=$(needed "$1")
[ -n "$program" ] || { echo "needed_libraries: $1 has no NEEDED entries" >&2; exit 1; }
if grep -E "$on_demand" <<<"$program"; then
    echo "needed_libraries: $1 links the libraries above, which it should open on first use" >&2
    exit 1
fi
grep -q 'libQt6Multimedia\.so' <<<"$(needed "$2")" || {
    echo "needed_libraries: $2 does not link Qt Multimedia" >&2
    exit 1
}

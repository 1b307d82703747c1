#!/usr/bin/env bash
# Runs an installed Tuiskuri (ROOT/usr/bin/tuiskuri, as the package or `cmake --install`
# places it) as an operator meets it the first time: tuiskuri --help, and a command-line export
# started from a folder without tables in an empty home directory, where the first use makes
# ~/Tuiskuri from the installed tables ROOT/usr/share/tuiskuri/tables. The program links none of
# the libraries that it opens on first use, and the voice keyer's sound module is installed, in
# ROOT/usr/lib/tuiskuri (or ROOT/usr/lib/<triplet>/tuiskuri, as the package has it).
#   scripts/installed_test.sh ROOT
set -euo pipefail
root=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "installed_test: $*" >&2
    exit 1
}

export HOME="$scratch/home"
unset TUISKURI_DIR
mkdir -p "$HOME" "$scratch/elsewhere"
cd "$scratch/elsewhere"
# Read whole: grep -q would end the pipe early and the program on a broken pipe.
usage=$("$root/usr/bin/tuiskuri" --help)
grep -q "tuiskuri --export edi|txt|adi" <<<"$usage" || fail "--help"
"$root/usr/bin/tuiskuri" --export edi --contest 1 --output loki.edi >/dev/null
for table in kisa kisarivi asema ruudut kunnat varustus; do
    cmp -s "$HOME/Tuiskuri/$table.db" "$root/usr/share/tuiskuri/tables/$table.db" ||
        fail "~/Tuiskuri/$table.db ei ole asennettu taulu"
done
grep -q "^\[REG1TEST;1\]" loki.edi || fail "vienti ei kirjoittanut EDI-tiedostoa"
[ -z "$(ls "$scratch/elsewhere" | grep -v '^loki.edi$')" ] || fail "tauluja tehtiin nykyiseen hakemistoon"
needed=$(readelf --dynamic "$root/usr/bin/tuiskuri" | grep "(NEEDED)")
grep -q "libQt6Core" <<<"$needed" || fail "tuiskurin kirjastoja ei voitu lukea"
! grep -E "libpq|libhamlib|libQt6Multimedia" <<<"$needed" || fail "tuiskuri linkittää yllä olevat"
find "$root/usr/lib" -path "*/tuiskuri/tuiskuri_sound.so" | grep -q . ||
    fail "äänimoduuli tuiskuri_sound.so puuttuu kansiosta $root/usr/lib"
echo "installed_test: $root/usr/bin/tuiskuri toimii"

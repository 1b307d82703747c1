#!/usr/bin/env bash
# Tries out the Debian package without installing it: checks its file list and dependencies,
# unpacks it into a throwaway root and runs the unpacked program there (scripts/installed_test.sh:
# tuiskuri --help, and an export in a fresh home directory, where the first use makes
# ~/Tuiskuri from the package's tables).
#   scripts/package_test.sh build-deb/tuiskuri_<version>_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "package_test: $*" >&2
    exit 1
}

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
for file in /usr/bin/tuiskuri /usr/bin/paivitys \
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tuiskuri/tuiskuri_sound.so" \
    /usr/share/tuiskuri/tables/{kisa,kisarivi,asema,ruudut,kunnat,varustus}.db \
    /usr/share/applications/tuiskuri.desktop \
    /usr/share/icons/hicolor/scalable/apps/tuiskuri.svg \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,256x256}/apps/tuiskuri.png \
    /usr/share/man/man1/tuiskuri.1.gz /usr/share/man/man1/paivitys.1.gz \
    /usr/share/man/fi/man1/tuiskuri.1.gz /usr/share/man/fi/man1/paivitys.1.gz \
    /usr/share/doc/tuiskuri/copyright /usr/share/doc/tuiskuri/changelog.gz; do
    grep -qx "$file" <<<"$listing" || fail "paketista puuttuu $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-translations-l10n gstreamer1.0-plugins-good fonts-liberation2 libqt6widgets6 \
    libsqlite3-0 libqt6multimedia6; do
    grep -q "$package" <<<"$depends" || fail "riippuvuus $package puuttuu: $depends"
done
# What the program opens only when first used is recommended, not required.
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in libpq5 libhamlib4 libhamlib-utils; do
    grep -q "$package" <<<"$recommends" || fail "suositus $package puuttuu: $recommends"
    ! grep -q "$package" <<<"$depends" || fail "$package on riippuvuus eikä suositus: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
[[ $(file "$root/usr/bin/tuiskuri") == *", stripped"* ]] || fail "tuiskuri ei ole riisuttu"

"$(dirname "$0")/installed_test.sh" "$root"
echo "package_test: $(basename "$deb") toimii purettuna"

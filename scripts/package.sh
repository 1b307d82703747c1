#!/usr/bin/env bash
# Builds the Debian package build-deb/tuiskuri_<version>_amd64.deb from a release build
# (CPack's DEB generator, with the dependencies of the shared libraries from dpkg-shlibdeps),
# checks it with lintian, and tries it out unpacked (scripts/package_test.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"

out="$top/build-deb"
build="$out/build"
# Debian's own hardened compiler and linker flags. The sound module goes to Debian's place for a
# program's private libraries, /usr/lib/<triplet>/tuiskuri (directly below /usr/lib, CPack would
# call ldconfig for it, which a module that nothing links needs not).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTUISKURI_TESTS=OFF \
    -DTUISKURI_SANITIZE=OFF -DCMAKE_INSTALL_LIBDIR="lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build"
rm -f "$out"/tuiskuri_*.deb
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/tuiskuri_*_amd64.deb)
echo "$deb"

# Errors fail the package; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"
"$top/scripts/package_test.sh" "$deb"

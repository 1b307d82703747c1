#!/usr/bin/env bash
# Makes sure the Debian packages that building, running and testing need are installed.
# As root the missing ones are installed; otherwise the one install line is printed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config python3
    qt6-base-dev qt6-multimedia-dev qt6-serialport-dev qt6-svg-dev libgl-dev
    qt6-charts-dev libqt6opengl6-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    qt6-translations-l10n
    libsqlite3-dev libjpeg62-turbo-dev
    postgresql libpq-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 poppler-utils
    clang libclang-rt-14-dev
    libhamlib-dev libhamlib-utils
    lintian
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Asennetaan puuttuvat paketit: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Puuttuvia paketteja. Asenna ne ensin:"
    echo "  sudo apt-get install ${missing[*]}"
    exit 1
fi

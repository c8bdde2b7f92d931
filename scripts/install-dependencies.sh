#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the host checks need.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source
    libflac-dev libvorbis-dev libogg-dev
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxtst-dev
    libasound2-dev libcurl4-openssl-dev libgtk-3-dev libwebkit2gtk-4.0-dev libjack-jackd2-dev ladspa-sdk
    libgtest-dev googletest libbenchmark-dev
    xvfb xauth
    ardour python3
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -q
    $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

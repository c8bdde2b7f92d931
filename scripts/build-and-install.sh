#!/usr/bin/env bash
# Builds ORVANTEAU.vst3, installs it where VST3 hosts look (~/.vst3) and shows
# what a real host (Ardour's VST3 scanner) finds in it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-dependencies.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTEAU_BUILD_TESTS=OFF
cmake --build "$build" --target ORVANTEAU_VST3 -j"$(nproc)"

bundle="$build/ORVANTEAU_artefacts/Release/VST3/ORVANTEAU.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/ORVANTEAU.vst3"
cp -r "$bundle" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/ORVANTEAU.vst3"

scanner=/usr/lib/ardour7/ardour-vst3-scanner
LD_LIBRARY_PATH="/usr/lib/ardour7${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    "$scanner" -f -v "$HOME/.vst3/ORVANTEAU.vst3" 2>&1 | grep -E "Found Plugin|<VST3Info"

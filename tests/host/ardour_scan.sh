#!/usr/bin/env bash
# Ardour's VST3 scanner must find ORVANTEAU as a stereo effect from Tarnwick Audio.
set -euo pipefail
scanner="$1"
bundle="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$bundle" "$scratch/ORVANTEAU.vst3"

output="$(HOME="$scratch" LD_LIBRARY_PATH="$(dirname "$scanner")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
          "$scanner" -f -v "$scratch/ORVANTEAU.vst3" 2>&1)"
echo "$output"

expect() { grep -qF -- "$1" <<<"$output" || { echo "missing: $1"; exit 1; }; }
expect 'Found Plugin: ORVANTEAU'
expect 'name="ORVANTEAU" vendor="Tarnwick Audio" category="Fx|Mastering|Spatial" version="2.51"'
expect 'n_inputs="2" n_outputs="2" n_aux_inputs="0" n_aux_outputs="0" n_midi_inputs="0" n_midi_outputs="0"'

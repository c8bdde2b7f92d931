#!/usr/bin/env bash
# Runs the whole test suite twice: a normal build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build. Either failing fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-dependencies.sh"

jobs="$(nproc)"

run_suite() {
    local name="$1"; shift
    local build="$root/build/$name"
    echo "=== $name build ==="
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$build" -j"$jobs"
    echo "=== $name tests ==="
    # The editor and JUCE's hosting want a display; a virtual one serves.
    xvfb-run -a ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

run_suite normal
ASAN_OPTIONS="detect_leaks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp" \
    run_suite sanitized -DORVANTEAU_SANITIZE=ON

#!/usr/bin/env bash
# Runs the whole test suite three times: a normal build, a build with
# AddressSanitizer + UndefinedBehaviorSanitizer, and a ThreadSanitizer build
# for the suites in which the audio thread, the window's timer and its worker
# threads run together. Any failure fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/install-dependencies.sh"

jobs="$(nproc)"

# run_suite <name> <ctest label regex or ""> [cmake options...]
run_suite() {
    local name="$1" labels="$2"; shift 2
    local build="$root/build/$name"
    echo "=== $name build ==="
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$build" -j"$jobs"
    echo "=== $name tests ==="
    # The editor and JUCE's hosting want a display; a virtual one serves.
    xvfb-run -a ctest --test-dir "$build" --output-on-failure -j"$jobs" ${labels:+-L "$labels"}
}

run_suite normal ""
ASAN_OPTIONS="detect_leaks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp" \
    run_suite sanitized "" -DORVANTEAU_SANITIZE=ON
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
    run_suite threads "^(analysis_tests|processor_tests|crossfeed_tests|editor_tests|editor_host_tests|soundstage_tests)$" -DORVANTEAU_TSAN=ON

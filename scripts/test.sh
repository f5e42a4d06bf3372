#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then one under AddressSanitizer and UBSan.
source "$(dirname "$0")/common.sh"
ensure_packages
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for preset in dev asan; do
  # The test programs and what they run: the program itself and the benchmarks are built elsewhere.
  phase "$preset build" build_preset "$preset" test_programs
  # Most tests wait on servers, timers and the network: four times as many as cores keep the cores
  # busy (twice as many left a normal run's cores half idle).
  phase "$preset tests" ctest --preset "$preset" -j "$(($(nproc) * 4))"
done

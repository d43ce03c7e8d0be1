#!/usr/bin/env bash
# Sets up and builds everything, then runs every test: the plain build, the
# ASan+UBSan build, and each fuzzer for a bounded time on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --fuzz

jobs=$(nproc)
ctest --test-dir build --output-on-failure -j"$jobs" </dev/null
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" </dev/null
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
echo "All tests passed."

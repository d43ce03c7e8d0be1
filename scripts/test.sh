#!/usr/bin/env bash
# Sets up and builds everything, then runs every test: the plain build, the
# ASan+UBSan build, and each fuzzer for a bounded time on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --fuzz

jobs=$(nproc)
ctest --test-dir build --output-on-failure -j"$jobs" </dev/null
# The Python package, with Debian's own Python whatever PATH finds first.
# Their temporary files stay in the build folder (pytest empties it at each run).
KV_BINARY_DIR="$PWD/build" /usr/bin/python3 -m pytest -q -p no:cacheprovider \
  --basetemp="$PWD/build/pytest-python" python/tests </dev/null
# SKETRAN's web page in a real browser (headless chromium).
KV_BINARY_DIR="$PWD/build" /usr/bin/python3 -m pytest -q -p no:cacheprovider \
  --basetemp="$PWD/build/pytest-browser" e2e/browser </dev/null
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" </dev/null
# Permissions do not bind root, so the tests that need them skip there; run
# them once more as an unprivileged user where we can.
# (Only where that user can reach the build folder.)
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v runuser >/dev/null &&
  runuser -u nobody -- test -x build/data/data_test 2>/dev/null; then
  mkdir -p build/data_test_files && chmod 1777 build/data_test_files
  runuser -u nobody -- build/data/data_test '--gtest_filter=SaveTest.AFolderWithoutWritePermissionFails:SavePermissionTest.*' </dev/null
  runuser -u nobody -- build/screens/screens_test '--gtest_filter=OpenfileTest.AnUnreadableDirectorySaysWhy' </dev/null
  runuser -u nobody -- build/graphics/graphics_test '--gtest_filter=*ReplaceTargetTest*' </dev/null
  runuser -u nobody -- build/system/system_test '--gtest_filter=ReplaceTest.*' </dev/null
fi
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
echo "All tests passed."

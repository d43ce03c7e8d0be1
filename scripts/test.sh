#!/usr/bin/env bash
# Sets up and builds everything, then runs every test: the plain build, the
# ASan+UBSan build, and each fuzzer for a bounded time on its seed corpus.
# Each step is a function called at the end; a new kind of test is one more
# function and one more line there.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
jobs=$(nproc)

# The tests of one build folder through CTest (the e2e tests run one at a time).
ctest_run() {
  ctest --test-dir "$1" --output-on-failure -j"$jobs" </dev/null
}

plain_tests() { ctest_run build; }

# The Python package, with Debian's own Python whatever PATH finds first; its
# temporary folders in the build, where the next run clears them.
python_tests() {
  KV_BINARY_DIR="$top/build" /usr/bin/python3 -m pytest -q -p no:cacheprovider \
    --basetemp="$top/build/pytest-python" python/tests </dev/null
}

# SKETRAN's web page in a real browser (headless chromium); the browser's own
# temporary files in the build too.
browser_tests() {
  mkdir -p "$top/build/browser-tmp"
  KV_BINARY_DIR="$top/build" TMPDIR="$top/build/browser-tmp" /usr/bin/python3 -m pytest -q \
    -p no:cacheprovider --basetemp="$top/build/pytest-browser" e2e/browser </dev/null
}

# Segmentation faults are left to the programs' own handlers, which some tests
# raise on purpose (a real one still ends the test with that signal).
sanitizer_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:handle_segv=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest_run build-asan
}

# Permissions do not bind root, so the tests that need them skip there; run
# them once more as an unprivileged user where it can reach the build by the
# absolute paths the tests use (a clone in a private folder, such as one made
# by mktemp -d, is out of its reach: then they stay skipped, and we say so).
unprivileged_tests() {
  [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v runuser >/dev/null || return 0
  if ! runuser -u nobody -- test -x "$top/build/data/data_test" 2>/dev/null; then
    echo "test.sh: the unprivileged user cannot reach $top; its permission tests are skipped"
    return 0
  fi
  local tmp=$top/build/test-tmp/nobody
  mkdir -p "$top/build/data_test_files" "$tmp" && chmod 1777 "$top/build/data_test_files" "$tmp"
  as_nobody() { runuser -u nobody -- env TMPDIR="$tmp" "$@" </dev/null; }
  as_nobody build/data/data_test '--gtest_filter=SaveTest.AFolderWithoutWritePermissionFails:SavePermissionTest.*'
  as_nobody build/screens/screens_test '--gtest_filter=OpenfileTest.AnUnreadableDirectorySaysWhy'
  as_nobody build/graphics/graphics_test '--gtest_filter=*ReplaceTargetTest*'
  as_nobody build/system/system_test '--gtest_filter=ReplaceTest.*'
  rmdir "$tmp"
}

fuzzing() { scripts/fuzz.sh "${FUZZ_SECONDS:-60}"; }

# Every test keeps its temporary files below <build>/test-tmp (CTest sets
# TMPDIR) and removes them: anything left there is a fault of the test.
nothing_left_behind() {
  local left
  left=$(find build/test-tmp build-asan/test-tmp -mindepth 1 -maxdepth 1 2>/dev/null | head -n 20)
  if [ -n "$left" ]; then
    echo "test.sh: the tests left these behind:"
    echo "$left"
    return 1
  fi
}

scripts/setup.sh
plain_tests
python_tests
browser_tests
unprivileged_tests
# Further tests of the plain build go here.
sanitizer_tests
fuzzing
nothing_left_behind
echo "All tests passed."

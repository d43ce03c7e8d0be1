#!/usr/bin/env bash
# Installs every Debian package the project needs (idempotent), then configures
# and builds.
#   (no option)  the plain build build/ (Release, tests and benchmarks) and the
#                sanitizer build build-asan/ (clang, ASan+UBSan, tests and the
#                libFuzzer harnesses): what scripts/test.sh runs
#   --plain      build/ only, with its tests
#   --programs   vardelo, sketran and kvi in build/ and what they need, nothing
#                else (no tests, benchmarks or fuzzers; no compiler of its own
#                for them): the quick start of scripts/run-vardelo.sh
set -euo pipefail
cd "$(dirname "$0")/.."

mode=all
for arg in "$@"; do
  case "$arg" in
    --plain) mode=plain ;;
    --programs) mode=programs ;;
    --fuzz) ;;  # the harnesses are part of the sanitizer build now
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

# What the three programs need to build.
packages=(
  build-essential cmake ninja-build pkg-config
  libncurses-dev libfreetype-dev libpng-dev zlib1g-dev libchafa-dev libglib2.0-dev libgif-dev
  nlohmann-json3-dev
)
# What the tests, benchmarks and fuzzers need besides.
if [ "$mode" != programs ]; then
  packages+=(
    clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    tmux procps bsdutils util-linux xfonts-75dpi xfonts-100dpi fonts-wine gnuplot-nox netpbm
    librsvg2-bin python3
    pybind11-dev python3-dev python3-numpy python3-pytest
    chromium chromium-driver python3-selenium python3-pil
    man-db groff-base dpkg-dev lintian bash-completion binutils git
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
# A folder configured before keeps its generator; a new one gets Ninja.
generator() { [ -f "$1/CMakeCache.txt" ] || echo "-GNinja"; }

if [ "$mode" = programs ]; then
  # A build/ made by the other modes keeps its tests; only the three programs
  # are brought up to date.
  [ -f build/CMakeCache.txt ] ||
    cmake -S . -B build -GNinja -DKV_WERROR=ON -DKV_TESTS=OFF -DKV_BENCH=OFF -DKV_PYTHON=OFF \
      >/dev/null
  cmake --build build -j"$jobs" --target vardelo sketran kvi
  exit 0
fi

# The plain build is a Release build: what users get, without debug
# information (a third of the compile time), and -Werror holds at -O3 too.
cmake -S . -B build $(generator build) -DKV_WERROR=ON -DKV_TESTS=ON -DKV_BENCH=ON -DKV_PYTHON=ON \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
[ "$mode" = plain ] && exit 0

# One clang build for both the sanitizer test run and the fuzzers: every
# library instrumented for libFuzzer and ASan+UBSan, line tables only for the
# reports' stack traces.
CC=clang CXX=clang++ cmake -S . -B build-asan $(generator build-asan) -DKV_WERROR=ON \
  -DKV_TESTS=ON -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" >/dev/null
cmake --build build-asan -j"$jobs"

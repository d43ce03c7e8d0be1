#!/usr/bin/env bash
# Installs every Debian package the project needs (idempotent), then configures
# and builds the plain build (build/) and the sanitizer build (build-asan/).
#   --plain  builds build/ only (enough to run the programs)
#   --fuzz   also builds the libFuzzer harnesses with clang (build-fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."

plain=0
fuzz=0
for arg in "$@"; do
  case "$arg" in
    --plain) plain=1 ;;
    --fuzz) fuzz=1 ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

packages=(
  nlohmann-json3-dev
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libncurses-dev libfreetype-dev libpng-dev zlib1g-dev libchafa-dev libglib2.0-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  tmux procps bsdutils util-linux xfonts-75dpi xfonts-100dpi fonts-wine gnuplot-nox netpbm
  librsvg2-bin python3
  pybind11-dev python3-dev python3-numpy python3-pytest
  chromium chromium-driver python3-selenium python3-pil
  man-db groff-base dpkg-dev lintian bash-completion binutils git
)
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
cmake -S . -B build -DKV_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
[ "$plain" -eq 1 ] && exit 0
cmake -S . -B build-asan -DKV_WERROR=ON -DKV_SANITIZE=ON -DKV_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
if [ "$fuzz" -eq 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKV_WERROR=ON -DKV_FUZZ=ON -DKV_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzzers
fi

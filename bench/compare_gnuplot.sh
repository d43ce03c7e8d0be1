#!/usr/bin/env bash
# SKETRAN against gnuplot on the same 150 PNG frames (50 blocks of 200 points,
# three passes), both measured in one run of bench_plotter; prints the time
# per frame of each and the ratio.
#   bench/compare_gnuplot.sh [BUILD_DIR]     (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
json=$("$build/bench/bench_plotter" --benchmark_filter='BM_(SketranPng|GnuplotPng)' \
  --benchmark_format=json 2>/dev/null)
ms() {  # real time of one benchmark, in milliseconds per 150 frames
  echo "$json" | awk -v name="$1" '
    index($0, "\"name\": \"" name) { found = 1 }
    found && /"real_time"/ { gsub(/[",]/, "", $2); print $2; exit }'
}
sketran=$(ms BM_SketranPng)
gnuplot=$(ms BM_GnuplotPng)
awk -v s="$sketran" -v g="$gnuplot" 'BEGIN {
  printf "sketran --png: %.3f ms per frame\n", s / 150
  printf "gnuplot png:   %.3f ms per frame\n", g / 150
  printf "ratio:         %.1f times faster\n", g / s
}'

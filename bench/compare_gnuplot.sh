#!/usr/bin/env bash
# SKETRAN against gnuplot on the same 150 PNG frames (50 blocks of 200 points,
# three passes): each program one process for all frames, wall time, every run
# from an empty output folder. The repetitions of the two are interleaved, so
# that both see the same load on a shared machine; the median and the fastest
# repetition are printed, per frame, with the ratio of each.
#   bench/compare_gnuplot.sh [BUILD_DIR [REPETITIONS]]   (default build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
repetitions=${2:-5}
json=$("$build/bench/bench_plotter" --benchmark_filter='BM_(SketranPng|GnuplotPng)' \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null)
ms() {  # real time of one aggregate of one benchmark, in ms per 150 frames
  echo "$json" | awk -v name="$1" -v aggregate="$2" '
    /"name": / { mine = index($0, "\"name\": \"" name "/") > 0 }
    /"aggregate_name": / { gsub(/[",]/, "", $2); kind = $2 }
    mine && kind == aggregate && /"real_time"/ { gsub(/[",]/, "", $2); print $2; exit }'
}
for aggregate in median min; do
  sketran=$(ms BM_SketranPng "$aggregate")
  gnuplot=$(ms BM_GnuplotPng "$aggregate")
  if [ -z "$sketran" ] || [ -z "$gnuplot" ]; then
    echo "no $aggregate figures (did both programs write their 150 frames?)" >&2
    exit 1
  fi
  awk -v a="$aggregate" -v n="$repetitions" -v s="$sketran" -v g="$gnuplot" 'BEGIN {
    printf "%s of %d repetitions:\n", a, n
    printf "  sketran --png: %.3f ms per frame\n", s / 150
    printf "  gnuplot png:   %.3f ms per frame\n", g / 150
    printf "  ratio:         %.1f times faster\n", g / s
  }'
done

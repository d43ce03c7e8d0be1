#!/usr/bin/env bash
# SKETRAN against gnuplot on equal content, in the three workloads of
# bench/bench_plotter.cpp (Frames150, Blocks500, Pile100), and SKETRAN's SVG,
# GIF and web page of Blocks500, with the physical
# floor (small compressed frames each written to a file of its own) measured
# in the same run. Each program is one process for all frames of a workload,
# wall time, every run from an empty output folder; the repetitions are
# interleaved, so that all see the same load on a shared machine. Prints per
# frame the median and the fastest repetition of each, SKETRAN's lead over
# gnuplot, and SKETRAN's distance from the floor.
#   bench/compare_gnuplot.sh [BUILD_DIR [REPETITIONS]]   (default build, 5)
# With SKETRAN_BEFORE=PROGRAM, another build of sketran (the one before a
# change) is measured in the same run and printed beside.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
repetitions=${2:-5}
json=$("$build/bench/bench_plotter" --benchmark_filter='BM_(SketranPng|BeforePng|GnuplotPng|FloorPng|SketranFiles|BeforeFiles)' \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null)
ms() {  # real time of one aggregate of one benchmark, in ms per run
  echo "$json" | awk -v name="$1" -v aggregate="$2" '
    /"name": / { mine = index($0, "\"name\": \"" name "/") > 0 }
    /"aggregate_name": / { gsub(/[",]/, "", $2); kind = $2 }
    mine && kind == aggregate && /"real_time"/ { gsub(/[",]/, "", $2); print $2; exit }'
}
for aggregate in median min; do
  floor=$(ms BM_FloorPng "$aggregate")
  if [ -z "$floor" ]; then
    echo "no $aggregate figure of the floor" >&2
    exit 1
  fi
  echo "$aggregate of $repetitions repetitions, per frame:"
  awk -v f="$floor" 'BEGIN { printf "  floor (one small PNG file):  %.3f ms\n", f / 1500 }'
  for workload in Frames150:150 Blocks500:1500 Pile100:300; do
    name=${workload%%:*}
    frames=${workload##*:}
    sketran=$(ms "BM_SketranPng/$name" "$aggregate")
    gnuplot=$(ms "BM_GnuplotPng/$name" "$aggregate")
    if [ -z "$sketran" ] || [ -z "$gnuplot" ]; then
      echo "no $aggregate figures for $name (did both programs write their frames?)" >&2
      exit 1
    fi
    line() {
      awk -v n="$1" -v k="$frames" -v s="$2" -v g="$gnuplot" -v f="$floor" 'BEGIN {
        printf "  %-10s sketran --png %.3f ms   gnuplot %.3f ms   %.1f times faster   %.1f x the floor\n",
          n, s / k, g / k, g / s, (s / k) / (f / 1500)
      }'
    }
    line "$name" "$sketran"
    if [ -n "${SKETRAN_BEFORE:-}" ]; then
      line "  before" "$(ms "BM_BeforePng/$name" "$aggregate")"
    fi
  done
  for output in svg gif html; do
    files() {
      [ -n "$2" ] || return 0
      awk -v n="$1" -v o="$output" -v s="$2" -v f="$floor" 'BEGIN {
        printf "  %-10s sketran --%-4s %.3f ms   %.1f x the floor\n", n, o, s / 1500, s / f
      }'
    }
    files Blocks500 "$(ms "BM_SketranFiles/$output" "$aggregate")"
    files "  before" "$(ms "BM_BeforeFiles/$output" "$aggregate")"
  done
done

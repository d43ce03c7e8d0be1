#!/usr/bin/env bash
# Runs each libFuzzer harness of build-fuzz/ for the given number of seconds on
# a copy of its seed corpus (fuzz/corpus/<name>/). Any crash or sanitizer
# report fails the run and leaves the reproducer in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shopt -s nullglob
harnesses=(build-fuzz/fuzz/fuzz_*)
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "fuzz: no harnesses built"
  exit 0
fi
mkdir -p build-fuzz/artifacts
for h in "${harnesses[@]}"; do
  [ -x "$h" ] || continue
  name=$(basename "$h")
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  echo "fuzz: $name for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/artifacts/"$name"- -print_final_stats=1 "$work" </dev/null \
    > "build-fuzz/$name.log" 2>&1 || { tail -n 40 "build-fuzz/$name.log"; exit 1; }
  grep -E '^(stat::number_of_executed_units|Done )' "build-fuzz/$name.log" | sed "s/^/fuzz: $name: /" || true
done

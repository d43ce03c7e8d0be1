#!/usr/bin/env bash
# Runs each libFuzzer harness of build-asan/fuzz/ for the given number of
# seconds on a copy of its seed corpus (fuzz/corpus/<name>/), as many side by
# side as there are cores (each harness gets its full time whatever the
# count). Any crash or sanitizer report fails the run and leaves the
# reproducer in build-asan/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-asan
shopt -s nullglob
harnesses=()
for h in "$out"/fuzz/fuzz_*; do [ -f "$h" ] && [ -x "$h" ] && harnesses+=("$h"); done
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "fuzz: no harnesses built"
  exit 0
fi
mkdir -p "$out/fuzz-artifacts"

# One harness: its log in build-asan/<name>.log, status 1 on any finding.
fuzz_one() {
  local h=$1 name work
  name=$(basename "$h")
  work=$out/fuzz-corpus/$name
  mkdir -p "$work"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  ASAN_OPTIONS=detect_leaks=1 "$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/fuzz-artifacts/$name-" -print_final_stats=1 "$work" </dev/null \
    >"$out/$name.log" 2>&1
}

slots=$(nproc)
echo "fuzz: ${#harnesses[@]} harnesses for ${seconds}s each, $slots at a time"
declare -A running=()  # pid -> harness
failed=()
wait_one() {
  local pid
  wait -n -p pid "${!running[@]}" && status=0 || status=$?
  [ "$status" -eq 0 ] || failed+=("${running[$pid]}")
  unset "running[$pid]"
}
for h in "${harnesses[@]}"; do
  while [ ${#running[@]} -ge "$slots" ]; do wait_one; done
  fuzz_one "$h" &
  running[$!]=$h
done
while [ ${#running[@]} -gt 0 ]; do wait_one; done

for h in "${harnesses[@]}"; do
  name=$(basename "$h")
  grep -E '^(stat::number_of_executed_units|Done )' "$out/$name.log" | sed "s/^/fuzz: $name: /" || true
done
for h in "${failed[@]}"; do
  name=$(basename "$h")
  echo "fuzz: $name found a fault:"
  tail -n 40 "$out/$name.log"
done
[ ${#failed[@]} -eq 0 ]
